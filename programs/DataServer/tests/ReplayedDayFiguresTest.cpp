// The figures the services serve for one replayed day agree with each other,
// each in the unit the terminal reads it in.
#include "DataServer/boardfiles/NavigationFiles.h"
#include "DataServer/companyfiles/MyStockFiles.h"
#include "DataServer/files/AccountFiles.h"
#include "DataServer/files/CompanyAccounts.h"
#include "DataServer/l2quotes/Level2QuoteFields.h"
#include "DataServer/market/DayDeals.h"
#include "DataServer/market/DayHistory.h"
#include "DataServer/market/IndexDay.h"
#include "DataServer/market/Market.h"
#include "DataServer/market/MarketQuotes.h"
#include "DataServer/market/MarketType.h"
#include "DataServer/market/TradingCalendar.h"
#include "DataServer/market/level2/Level2Quotes.h"
#include "DataServer/services/QuoteFields.h"

#include "classlib/ClientDataSet.h"

#include "FullMarket.h"
#include "ReplayedServices.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numeric>

using namespace dataserver;

namespace {

// The moments a replayed day is looked at: the opening match before the open,
// the first minute, the morning, the last minute before noon, the afternoon and the close.
const QTime figuresLookedAt[] = {QTime(9, 27), QTime(9, 30), QTime(10, 41, 30), QTime(11, 29), QTime(14, 2), QTime(15, 0)};

class ReplayedDayFigures : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        clock_ = new MarketClock(TradingCalendar::shipped());
        market_ = new Market(test::MarketSeed, *clock_);
        quotes_ = new MarketQuotes(*market_);
    }
    static void TearDownTestSuite()
    {
        delete quotes_;
        delete market_;
        delete clock_;
    }

    // A few well-known shares of both exchanges and a sample of the generated
    // ones, none suspended on the day.
    static std::vector<const Security*> shares()
    {
        std::vector<const Security*> found;
        for (const auto& [marketType, code] : {std::pair{10, "600019"}, {10, "600519"}, {0, "000001"}, {0, "300750"}})
            found.push_back(quotes_->find(marketType, QString::fromLatin1(code)));
        const auto& all = market_->universe().securities();
        for (std::size_t i = 0; i < all.size(); i += 211)
            if (market_type::isAShare(all[i].marketType))
                found.push_back(&all[i]);
        std::erase_if(found, [](const Security* security) {
            return !security || quotes_->securityDay(*security, test::replayDay)->path.suspended();
        });
        return found;
    }

    static const Security& index(const char* code)
    {
        return *quotes_->find(market_type::shanghaiIndex, QString::fromLatin1(code));
    }

    static MarketClock* clock_;
    static Market* market_;
    static MarketQuotes* quotes_;
};

MarketClock* ReplayedDayFigures::clock_ = nullptr;
Market* ReplayedDayFigures::market_ = nullptr;
MarketQuotes* ReplayedDayFigures::quotes_ = nullptr;

// The deals of the day up to the snapshot: those of its minute slot and before,
// or the opening match alone before the open.
struct ReplayedDealSums {
    qint64 volume = 0;
    double amount = 0;
    qint64 buyerVolume = 0;
};

ReplayedDealSums figuresDealsUpTo(const DayDeals& deals, const MarketMoment& moment)
{
    ReplayedDealSums sums;
    for (const Deal& deal : deals.all()) {
        const bool shown = moment.minuteSlot ? deal.slot <= *moment.minuteSlot : deal.time <= moment.time.time();
        if (!shown)
            continue;
        sums.volume += deal.volume;
        sums.amount += deal.price * double(deal.volume);
        if (deal.side == DealSide::Buy)
            sums.buyerVolume += deal.volume;
    }
    return sums;
}

TEST_F(ReplayedDayFigures, TicksAddUpToTheSnapshotAndTheOutsideAndInsideVolumesToItsVolume)
{
    const std::vector<const Security*> sample = shares();
    ASSERT_GE(sample.size(), 10U);
    for (const Security* share : sample) {
        const DayDeals deals = DayDeals::make(*share, test::replayDay, test::MarketSeed);
        for (const QTime time : figuresLookedAt) {
            const MarketMoment moment = test::momentAt(time);
            const QuoteSnapshot quote = quotes_->snapshot(*share, moment).value();
            const ReplayedDealSums sums = figuresDealsUpTo(deals, moment);
            const QString where = share->code + QLatin1Char(' ') + time.toString();
            EXPECT_EQ(sums.volume, quote.volume) << qPrintable(where);
            EXPECT_NEAR(sums.amount, quote.amount, 0.01 * double(deals.all().size())) << qPrintable(where);
            EXPECT_EQ(quote.outsideVolume, sums.buyerVolume) << qPrintable(where);
            EXPECT_EQ(quote.outsideVolume + quote.insideVolume, quote.volume) << qPrintable(where);

            // What the level-1 and level-2 snapshots send: 外盘 and 内盘 in shares.
            const qpl::TDFieldSet level1 = quote_fields::now(*share, quote);
            EXPECT_EQ(level1.GetDecimal(QStringLiteral("TotalBuyVol")) + level1.GetDecimal(QStringLiteral("TotalSellVol")),
                      double(quote.volume))
                << qPrintable(where);
            const Level2Quote level2 = Level2Quotes(*quotes_).at(*share, quote, moment);
            const qpl::TDFieldSet now = level2_fields::stockNow(*share, level2, "0");
            EXPECT_EQ(now.GetDecimal(QStringLiteral("TotalBuyVol")), double(quote.outsideVolume)) << qPrintable(where);
            // 总卖 and 总买: the shares of the whole sides, at least those of the five levels.
            EXPECT_EQ(now.GetDecimal(QStringLiteral("SellPriceAll")), double(quote.totalAskVolume)) << qPrintable(where);
            EXPECT_EQ(now.GetDecimal(QStringLiteral("BuyPriceAll")), double(quote.totalBidVolume)) << qPrintable(where);
            EXPECT_GE(now.GetDecimal(QStringLiteral("SellPriceAll")), now.GetDecimal(QStringLiteral("SellVol")))
                << qPrintable(where);
        }
    }
}

// The volume ratio compares the volume with the security's own five days
// before, the average the previous-close table sends ("LAST5AV"), not with its float.
TEST_F(ReplayedDayFigures, TheVolumeRatioIsAgainstTheFiveDaysBefore)
{
    int differingFromTurnover = 0;
    const std::vector<const Security*> sample = shares();
    for (const Security* share : sample) {
        const DayHistory history =
            DayHistory::make(*share, test::replayDay.addDays(-1), test::MarketSeed, TradingCalendar::shipped());
        const auto& days = history.days();
        ASSERT_GE(days.size(), 5U);
        const qint64 fiveDays = std::accumulate(days.end() - 5, days.end(), qint64(0),
                                                [](qint64 sum, const DayBar& bar) { return sum + bar.volume; });
        const MarketMoment close = test::momentAt(QTime(15, 0));
        const QuoteSnapshot quote = quotes_->snapshot(*share, close).value();
        const double expected = std::round(double(quote.volume) / (double(fiveDays) / 5) * 100) / 100;
        EXPECT_DOUBLE_EQ(quote.volumeRatio, expected) << qPrintable(share->code);
        const double turnover = std::round(quote_fields::turnoverPercent(*share, quote) * 100) / 100;
        differingFromTurnover += quote.volumeRatio != turnover ? 1 : 0;
    }
    EXPECT_GT(differingFromTurnover, int(sample.size()) / 2);
}

// An index's minutes add up to its day: each minute's own amount is the
// members' amount of that minute, and the last is the snapshot's whole day.
TEST_F(ReplayedDayFigures, AnIndexsMinuteAmountsSumToItsDay)
{
    for (const char* code : {"000001", "000016"}) {
        const Security& composite = index(code);
        const std::shared_ptr<const IndexDay> day = quotes_->indexDay(composite, test::replayDay);
        const QuoteSnapshot closed = quotes_->snapshot(composite, test::momentAt(QTime(15, 0))).value();
        double minutesSum = 0;
        double before = 0;
        for (const IndexDay::Minute& minute : day->minutes) {
            EXPECT_GE(minute.amount, before) << code;
            minutesSum += minute.amount - before;
            before = minute.amount;
        }
        EXPECT_NEAR(minutesSum, closed.amount, 1.0) << code;
        double members = 0;
        for (const Security* member : *quotes_->indexMembers().membersOf(composite.codeNumber()))
            members += quotes_->snapshot(*member, test::momentAt(QTime(15, 0)))->amount;
        EXPECT_NEAR(closed.amount, members, 1.0) << code;
    }
}

qint64 figuresCurrencyAt(const QByteArray& record, std::size_t offset)
{
    qint64 value = 0;
    std::memcpy(&value, record.constData() + offset, sizeof value);
    return value;
}

// Share capital counts at least the float; the account record holds shares
// and fractions (Currency), the main-trace file ten thousands of shares.
TEST_F(ReplayedDayFigures, ShareCapitalAndRatiosAreInTheirReadersUnits)
{
    constexpr std::size_t roeOffset = 64;
    constexpr std::size_t totalSharesOffset = 136;
    classlib::ClientDataSet mainTrace;
    mainTrace.loadFromPacket(mainTraceDataset(*market_, test::replayDay));
    int checked = 0;
    for (const Security* share : shares()) {
        const std::optional<CompanyAccounts> accounts = companyAccounts(*market_, *share, test::replayDay);
        ASSERT_TRUE(accounts) << qPrintable(share->code);
        EXPECT_GE(accounts->totalShares, share->circulatingShares) << qPrintable(share->code);

        const AccountFolder folder =
            market_type::isShenzhen(share->marketType) ? AccountFolder::Shenzhen : AccountFolder::Shanghai;
        const QString name = QString::number(share->marketType) + share->code + QStringLiteral(".dat");
        const QByteArray record = stockAccountFile(*market_, test::replayDay, folder, name).value();
        EXPECT_EQ(figuresCurrencyAt(record, totalSharesOffset), accounts->totalShares * currencyUnit)
            << qPrintable(share->code);
        const double roe = classlib::currencyToDouble(figuresCurrencyAt(record, roeOffset));
        // The record holds the fraction to four places: at most half its last place off, 0.005 percent.
        EXPECT_NEAR(roe * 100, classlib::currencyToDouble(accounts->returnOnEquity), 0.005 + 1e-9)
            << qPrintable(share->code);
        EXPECT_LT(std::abs(roe), 1) << qPrintable(share->code);

        ASSERT_TRUE(mainTrace.locate(QStringLiteral("StockCode"), {share->code})) << qPrintable(share->code);
        const double tenThousands = double(mainTrace.fieldByName(QStringLiteral("ZGB")).asInt64());
        EXPECT_NEAR(tenThousands * 10000, double(accounts->totalShares), 5000) << qPrintable(share->code);
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

TEST_F(ReplayedDayFigures, TheConfidenceIndexIsInPoints)
{
    classlib::ClientDataSet months;
    months.loadFromPacket(confidenceIndexFile(test::MarketSeed, TradingCalendar::shipped(), test::replayDay));
    double largest = 0;
    for (months.first(); !months.eof(); months.next())
        largest = std::max(largest, months.fieldByName(QStringLiteral("tzzxxzs")).asFloat());
    EXPECT_GT(largest, 10);
    EXPECT_LE(largest, 100);
}

}  // namespace
