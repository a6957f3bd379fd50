/*
 * Tests the services for paired mainland and Hong Kong shares on a running server: snapshots, type
 * lists, minutes, deals, price tables and the pushes to subscribers. The fixture holds the China
 * clock at 10:30 on a Friday, so the expected values can be worked out here from MarketSeed with
 * the same price and deal functions. Small builders make well-formed requests, which the error
 * test then distorts. Each test logs its client in before it asks. The push tests run without the
 * fixture, one on a replayed market clock and one that moves the China clock itself.
 */
#include "FullMarket.h"
#include "TestServer.h"

#include "ZorCommandKey/HqCommandType.h"

#include "classlib/ChinaClock.h"
#include "classlib/DataPacket.h"
#include "DataServer/market/AhPairs.h"
#include "DataServer/market/DayPath.h"
#include "DataServer/market/MarketClock.h"
#include "DataServer/market/OtherMarkets.h"
#include "DataServer/market/OtherPrices.h"
#include "DataServer/market/OtherQuote.h"
#include "DataServer/market/TradingCalendar.h"

#include <gtest/gtest.h>

#include <QSet>

#include <limits>

using namespace dataserver;
using namespace dataserver::test;

namespace {

// Each side is a service of its own, chosen by where the A share is listed. A code of one side is
// not found at the other.
const QString Shanghai = QStringLiteral("AH_SH_DIST");
const QString Shenzhen = QStringLiteral("AH_SZ_DIST");
// Both services take the same message ids; the service name and the market type select the side.
constexpr std::uint32_t AhNow = 60004;
constexpr std::uint32_t AhType = 60002;
constexpr std::uint32_t AhReal = 60013;
constexpr std::uint32_t AhDeal = 60017;
constexpr std::uint32_t AhDealEx = 60009;
constexpr std::uint32_t AhPriceDeal = 60019;
constexpr std::uint32_t ShanghaiAh = 0x30001;  // market type 30 on the wire
constexpr std::uint32_t ShenzhenAh = 0x30004;  // 33
const QString Seq = QStringLiteral("AH_SECUCODESEQ");

// The code travels as text of six digits, the five-digit Hong Kong code with a zero in front:
// 01398 is sent as 001398. A shorter text or an integer is refused.
qpl::TDFieldSet code(const QString& codeNum, std::uint32_t marketType)
{
    qpl::TDFieldSet entry;
    entry.AddAscii(QStringLiteral("CodeNum"), codeNum);
    entry.AddUInt32(QStringLiteral("MarketType"), marketType);
    return entry;
}

// std::nullopt leaves CommandType out altogether, which is not the same as 0: snapshots are
// refused without the field, while the deals of AhDealEx are asked for without it.
qpl::TDFieldSet codeList(const std::vector<qpl::TDFieldSet>& codes, std::optional<std::uint32_t> command = 0)
{
    qpl::TDFieldSet request;
    if (command)
        request.AddUInt32(QStringLiteral("CommandType"), *command);
    qpl::TDSequence sequence;
    for (const qpl::TDFieldSet& entry : codes)
        sequence.AddEntry(entry);
    request.AddSequence(Seq, sequence);
    return request;
}

// Times are HHMM numbers, 930 being half past nine. The defaults span the whole Hong Kong trading
// day.
qpl::TDFieldSet minuteRequest(const QString& codeNum, std::uint32_t marketType, std::uint32_t begin = 930,
                              std::uint32_t end = 1600)
{
    qpl::TDFieldSet request = code(codeNum, marketType);
    request.AddUInt32(QStringLiteral("BeginTime"), begin);
    request.AddUInt32(QStringLiteral("EndTime"), end);
    return request;
}

qpl::TDFieldSet dealRequest(const QString& codeNum, std::uint32_t marketType, std::uint32_t fileId = 0)
{
    qpl::TDFieldSet request;
    request.AddUInt32(QStringLiteral("FileID"), fileId);
    request.AddAscii(QStringLiteral("CodeNum"), codeNum);
    request.AddUInt32(QStringLiteral("MarketType"), marketType);
    return request;
}

// Checks that the fields are present, not what they hold, and names each missing one.
void expectFields(const qpl::TDFieldSet& set, const QStringList& names)
{
    for (const QString& name : names)
        EXPECT_TRUE(set.IsHasField(name)) << name.toStdString();
}

const QStringList SnapshotFields{"ErrCode", "CodeNum", "MarketType", "Moment", "NowPrice", "PrevClose",
                                 "TodayOpen", "TodayHigh", "TodayLow", "Amount", "Volume", "LastVolume",
                                 "BuyLevel", "SellLevel", "TotalBuyVol", "TotalSellVol", "DealData_List",
                                 "Premium"};
const QStringList RowFields{"CodeNum", "PrevClose", "NowPrice", "TodayOpen", "TodayHigh", "TodayLow",
                            "BuyPrice1", "SellPrice1", "Volume", "Amount", "DeltaVol", "BuyVol1", "SellVol1",
                            "Premium"};
const QStringList DealFields{"FlagMoment", "Price", "Volume", "DealCount"};

class AhServiceTest : public testing::Test {
protected:
    // Runs after server_ has been built, so the tests rely on the server reading the clock when it
    // answers and not when it starts.
    void SetUp() override { setTime(QTime(10, 30)); }
    // The clock holds for the whole process; without this a later test would still run on the
    // fixed Friday.
    void TearDown() override { classlib::setChinaClock({}); }

    static void setTime(QTime time)
    {
        // Captures the time by copy, since the clock function is called long after setTime has
        // returned.
        classlib::setChinaClock([=] { return QDateTime(Friday, time, classlib::chinaZone()); });
    }

    static RawClient& loggedIn(RawClient& client)
    {
        client.logIn(QString::fromLatin1(Active));
        return client;
    }

    // Must stay ahead of client_: members are built in the order of declaration, and client_ needs
    // the port of a running server.
    TestServer server_;
    RawClient client_{server_.port()};
};

TEST_F(AhServiceTest, SnapshotsCarryTheQuoteOfTheHongKongShare)
{
    loggedIn(client_);
    const struct {
        QString service;
        QString codeNum;
        std::uint32_t marketType;
    } cases[] = {{Shanghai, QStringLiteral("001398"), ShanghaiAh}, {Shenzhen, QStringLiteral("001211"), ShenzhenAh}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.codeNum.toStdString());
        const qpl::TDFieldSet reply = client_.ask(c.service, AhNow, codeList({code(c.codeNum, c.marketType)}), 7);
        ASSERT_EQ(reply.GetUInt32("ErrCode"), 0u);
        expectFields(reply, SnapshotFields);
        EXPECT_EQ(reply.GetAscii("CodeNum"), c.codeNum);
        EXPECT_EQ(reply.GetUInt32("MarketType"), c.marketType);
        // The moment is HHMMSS as one number, so 10:30:00 is 103000.
        EXPECT_EQ(reply.GetUInt32("Moment"), 103000u);
        EXPECT_EQ(reply.GetSequence("BuyLevel").Size(), 5);
        EXPECT_EQ(reply.GetSequence("SellLevel").Size(), 5);
        const qpl::TDSequence deals = reply.GetSequence("DealData_List");
        // A snapshot carries exactly six deals; longer lists come from the deal messages.
        ASSERT_EQ(deals.Size(), 6);
        for (const qpl::TDFieldSet& deal : deals.entries())
            expectFields(deal, DealFields);
        EXPECT_GT(reply.GetDecimal("NowPrice"), 0);
    }
}

TEST_F(AhServiceTest, TheSnapshotAgreesWithTheSnapshotFile)
{
    loggedIn(client_);
    const qpl::TDFieldSet reply =
        client_.ask(Shanghai, AhNow, codeList({code(QStringLiteral("002318"), ShanghaiAh)}), 7);
    qpl::TDFieldSet fileRequest;
    // The file is named by market type 31 and the five-digit code, the request by the market type
    // of the pair's side and six digits. 31_02318 and 002318 are the same share.
    fileRequest.AddUtf8(QStringLiteral("Path"), QStringLiteral("KTLV\\GG\\Minute\\Real\\31_02318.Dat"));
    const qpl::TDFieldSet file = client_.ask(QStringLiteral("FILE"), 1, fileRequest);
    ASSERT_EQ(file.GetUInt32("ErrCode"), static_cast<std::uint32_t>(ZorCommandKey::GFE_NoError));
    const classlib::DataPacket packet = classlib::readDataPacket(file.GetBytes(QStringLiteral("Data")));
    for (const char* name : {"NowPrice", "PrevClose", "TodayOpen", "TodayHigh", "TodayLow", "Volume", "Amount",
                             "TotalBuyVol", "TotalSellVol"}) {
        // Finds the column by name, so the test does not depend on the order of the file's fields.
        // A missing column gives -1, which the assertion below stops before it is used as an
        // index.
        const qsizetype column = [&] {
            for (qsizetype i = 0; i < packet.fields.size(); ++i)
                if (packet.fields[i].name == QLatin1String(name))
                    return i;
            return qsizetype(-1);
        }();
        ASSERT_GE(column, 0) << name;
        EXPECT_DOUBLE_EQ(packet.rows.front()[column].toDouble(), reply.GetDecimal(QString::fromLatin1(name))) << name;
    }
}

// The premium itself is tested with the pairs; here, what it is taken from.
TEST_F(AhServiceTest, ThePremiumTakesTheAShareAndTheRateOfTheMoment)
{
    loggedIn(client_);
    const qpl::TDFieldSet reply =
        client_.ask(Shanghai, AhNow, codeList({code(QStringLiteral("000939"), ShanghaiAh)}), 7);
    // 601939 is the A share paired with Hong Kong's 00939, asked for above as 000939.
    const Security* aShare = fullMarket().findByCodeNumber(601939);
    ASSERT_TRUE(aShare);
    // Works the A price out anew from the seed and the day. This agrees with the server only while
    // both use MarketSeed.
    const DayPath aPath = DayPath::make(*aShare, Friday, MarketSeed);
    const double aPrice = aPath.minutes()[*minuteSlotAt(QTime(10, 30))].price;
    const OtherPrices prices(MarketSeed, TradingCalendar::shipped());
    const OtherDayPath rate = *prices.day(*OtherMarkets::shipped().byShortCode(u"HKDCNY"), Friday);
    // The rate has a value for each minute from midnight, so 10:30 is entry 10 x 60 + 30 = 630.
    // The A share counts trading minutes instead, which is why its slot comes from minuteSlotAt.
    const double hkd = rate.minutes()[10 * 60 + 30].price;
    // Taken from the reply, so that what is tested is the choice of the A price and of the rate,
    // not the Hong Kong price.
    const double hPrice = reply.GetDecimal("NowPrice");
    EXPECT_DOUBLE_EQ(reply.GetDecimal("Premium"), ahPremium(aPrice, hPrice, hkd));
}

TEST_F(AhServiceTest, TheTypeListHoldsRowsOfTheSide)
{
    loggedIn(client_);
    const qpl::TDFieldSet named = client_.ask(
        Shanghai, AhType,
        codeList({code(QStringLiteral("001398"), ShanghaiAh), code(QStringLiteral("000857"), ShanghaiAh)}), 8);
    ASSERT_EQ(named.GetUInt32("ErrCode"), 0u);
    const qpl::TDSequence rows = named.GetSequence("HQ_AHTYPE_LIST");
    ASSERT_EQ(rows.Size(), 2);
    // The rows keep the order of the request: 000857 was asked for second and stays second,
    // although its code is the smaller.
    EXPECT_EQ(rows.GetEntryByIndex(1).GetAscii("CodeNum"), QStringLiteral("000857"));
    for (const qpl::TDFieldSet& row : rows.entries())
        expectFields(row, RowFields);

    std::size_t shanghaiPairs = 0;
    // Shanghai code numbers lie below 1,000,000 and Shenzhen ones from there on, so this one count
    // splits the pairs between the two services.
    for (const AhPair& pair : AhPairs::shipped().pairs())
        shanghaiPairs += pair.aCodeNumber < 1'000'000 ? 1 : 0;
    // A type request without a code list means every pair of the side, whereas a snapshot request
    // without one is an error.
    qpl::TDFieldSet everyPair;
    everyPair.AddUInt32(QStringLiteral("CommandType"), 0);
    EXPECT_EQ(std::size_t(client_.ask(Shanghai, AhType, everyPair, 9).GetSequence("HQ_AHTYPE_LIST").Size()),
              shanghaiPairs);
    EXPECT_EQ(std::size_t(client_.ask(Shenzhen, AhType, everyPair, 10).GetSequence("HQ_AHTYPE_LIST").Size()),
              AhPairs::shipped().pairs().size() - shanghaiPairs);
}

TEST_F(AhServiceTest, MinutesFollowTheHongKongDayOf302Slots)
{
    loggedIn(client_);
    const qpl::TDFieldSet morning = client_.ask(Shanghai, AhReal, minuteRequest(QStringLiteral("001398"), ShanghaiAh));
    ASSERT_EQ(morning.GetUInt32("ErrCode"), 0u);
    expectFields(morning, {"CodeNum", "MarketType", "AHREAL_STOCKDATALIST"});
    // Only minutes already reached are sent: 09:30 to 10:30 with both ends is 61, although the
    // request runs to 16:00.
    EXPECT_EQ(morning.GetSequence("AHREAL_STOCKDATALIST").Size(), 61);

    // Past the close, so that the whole day has been reached.
    setTime(QTime(17, 0));
    const qpl::TDSequence day =
        client_.ask(Shanghai, AhReal, minuteRequest(QStringLiteral("001398"), ShanghaiAh)).GetSequence(
            "AHREAL_STOCKDATALIST");
    // Morning and afternoon each have 150 minutes and count both ends: 151 slots from 09:30 to
    // 12:00 and 151 from 13:30 to 16:00. The break has no slots, so 12:00 at index 150 is followed
    // directly by 13:30.
    ASSERT_EQ(day.Size(), 302);
    // The reply gives times as HHMMSS, the request as HHMM.
    EXPECT_EQ(day.GetEntryByIndex(0).GetUInt32("Time"), 93000u);
    EXPECT_EQ(day.GetEntryByIndex(150).GetUInt32("Time"), 120000u);
    EXPECT_EQ(day.GetEntryByIndex(151).GetUInt32("Time"), 133000u);
    EXPECT_EQ(day.GetEntryByIndex(301).GetUInt32("Time"), 160000u);
    for (const qpl::TDFieldSet& entry : day.entries())
        expectFields(entry, {"Time", "Price", "AvePrice", "Volume"});

    const qpl::TDSequence afternoon =
        client_.ask(Shanghai, AhReal, minuteRequest(QStringLiteral("001398"), ShanghaiAh, 1330, 1600))
            .GetSequence("AHREAL_STOCKDATALIST");
    // A begin time cuts the morning off and leaves the 151 slots of the afternoon.
    EXPECT_EQ(afternoon.Size(), 151);
}

TEST_F(AhServiceTest, DealsComeNewestLastInBothForms)
{
    loggedIn(client_);
    const qpl::TDFieldSet plain = client_.ask(Shanghai, AhDeal, dealRequest(QStringLiteral("003988"), ShanghaiAh));
    ASSERT_EQ(plain.GetUInt32("ErrCode"), 0u);
    const qpl::TDSequence deals = plain.GetSequence("DealData_List");
    ASSERT_GT(deals.Size(), 6);
    EXPECT_LE(deals.Size(), 100);
    for (const qpl::TDFieldSet& deal : deals.entries())
        expectFields(deal, DealFields);
    // The moment is HHMMSS plus a possible 1,000,000 for the seller. The remainder drops that flag
    // and the division the seconds: 1103012 becomes 103012 and then 1030.
    EXPECT_EQ(deals.GetEntryByIndex(deals.Size() - 1).GetUInt32("FlagMoment") % 1'000'000 / 100, 1030u);

    const qpl::TDFieldSet ex = client_.ask(Shanghai, AhDealEx, codeList({code(QStringLiteral("003988"), ShanghaiAh)},
                                                                      std::nullopt));
    ASSERT_EQ(ex.GetUInt32("ErrCode"), 0u);
    const qpl::TDSequence newest = ex.GetSequence("AH_DealDataSeq");
    // This form may hold more deals than the page of the plain one, so only as many from its end
    // are compared.
    ASSERT_GE(newest.Size(), deals.Size());
    qpl::TDSequence newestPage;
    for (int i = newest.Size() - deals.Size(); i < newest.Size(); ++i)
        newestPage.AddEntry(newest.GetEntryByIndex(i));
    EXPECT_EQ(newestPage, deals);
}

// The trade pages from 1 on hold the shown day's deals once each, oldest
// first, page 0 the newest hundred; the price table sums the same deals by side.
TEST_F(AhServiceTest, DealPagesAndThePriceTableHoldTheDaysDeals)
{
    loggedIn(client_);
    setTime(QTime(17, 0));
    const OtherSecurity& hongKong = *OtherMarkets::shipped().hongKongStock(u"03988");
    const OtherPrices prices(MarketSeed, TradingCalendar::shipped());
    const ShownDay shown = *prices.shownAt(hongKong, MarketClock(TradingCalendar::shipped()).now());
    // The largest int as limit asks for all deals of the day, which then serve as the expected
    // list for the pages and for the table.
    const std::vector<OtherDeal> day = latestDeals(MarketSeed, hongKong, shown, std::numeric_limits<int>::max());
    // Makes sure that the day is much longer than the hundred deals of page 0, so that paging is
    // really put to use.
    ASSERT_GT(day.size(), 250u);
    const auto pageOf = [this](std::uint32_t fileId) {
        return client_.ask(Shanghai, AhDeal, dealRequest(QStringLiteral("003988"), ShanghaiAh, fileId));
    };
    std::vector<std::uint32_t> fromPages;
    for (std::uint32_t fileId = 0;; ++fileId) {
        const qpl::TDFieldSet reply = pageOf(fileId);
        ASSERT_EQ(reply.GetUInt32("ErrCode"), 0u);
        EXPECT_EQ(reply.GetUInt32("FileID"), fileId);
        // Total is the number of deals of the whole day on each page, also on page 0 and on the
        // empty one at the end.
        EXPECT_EQ(reply.GetUInt32("Total"), day.size());
        const qpl::TDSequence deals = reply.GetSequence("DealData_List");
        if (fileId == 0) {
            ASSERT_EQ(deals.Size(), 100);
            // The last of the hundred is the day's newest deal, so page 0 runs from older to newer
            // like the numbered pages.
            EXPECT_EQ(deals.GetEntryByIndex(99).GetUInt32("FlagMoment"), flagMoment(day.back().side, day.back().moment));
            continue;
        }
        // The page after the last is no error: it is answered with code 0 and an empty list, and
        // that ends the loop.
        if (deals.Size() == 0)
            break;
        // Leaves out page 0, which was skipped above, because its deals come again on the numbered
        // pages and would be counted twice.
        for (const qpl::TDFieldSet& deal : deals.entries())
            fromPages.push_back(deal.GetUInt32("FlagMoment"));
    }
    std::vector<std::uint32_t> expected;
    for (const OtherDeal& deal : day)
        expected.push_back(flagMoment(deal.side, deal.moment));
    EXPECT_EQ(fromPages, expected);

    qint64 buy = 0;
    qint64 sell = 0;
    // Picks the sum to add to by the side of the deal; whatever is not a sale counts as bought.
    for (const OtherDeal& deal : day)
        (deal.side == DealSide::Sell ? sell : buy) += deal.volume;
    const qpl::TDFieldSet table =
        client_.ask(Shanghai, AhPriceDeal, code(QStringLiteral("003988"), ShanghaiAh));
    ASSERT_EQ(table.GetUInt32("ErrCode"), 0u);
    qint64 buySum = 0;
    qint64 sellSum = 0;
    double lastPrice = 0;
    for (const qpl::TDFieldSet& entry : table.GetSequence("PriceDealList").entries()) {
        // Strictly rising, so a price has a single row; starting at 0 also demands that the first
        // price is positive.
        EXPECT_GT(entry.GetDecimal("Price"), lastPrice);
        lastPrice = entry.GetDecimal("Price");
        buySum += entry.GetInt32("BuyVolume");
        sellSum += entry.GetInt32("SelVolume");
    }
    EXPECT_EQ(buySum, buy);
    EXPECT_EQ(sellSum, sell);
    EXPECT_EQ(client_.ask(Shanghai, AhPriceDeal, code(QStringLiteral("099999"), ShanghaiAh)).GetUInt32("ErrCode"),
              404u);
}

// As on the exchanges' deal lists, 1,000,000 is added to the moment of a deal
// the seller made: here one in a minute whose price fell.
TEST_F(AhServiceTest, DealsOfAFallingMinuteCarryTheSellersFlag)
{
    loggedIn(client_);
    const OtherSecurity& hongKong = *OtherMarkets::shipped().hongKongStock(u"03988");
    const OtherDayPath day = *OtherPrices(MarketSeed, TradingCalendar::shipped()).day(hongKong, Friday);
    const qpl::TDSequence deals =
        client_.ask(Shanghai, AhDeal, dealRequest(QStringLiteral("003988"), ShanghaiAh)).GetSequence("DealData_List");
    int sells = 0;
    for (const qpl::TDFieldSet& deal : deals.entries()) {
        const std::uint32_t flagMoment = deal.GetUInt32("FlagMoment");
        const std::uint32_t hhmm = flagMoment % 1'000'000 / 100;
        // 10:05 gives (10 - 9) x 60 + 5 - 30 = 35, and 12:00 gives 150, the last slot of the
        // morning.
        const int slot = int(hhmm / 100 - 9) * 60 + int(hhmm % 100) - 30;  // a morning minute of 09:30..12:00
        ASSERT_TRUE(slot >= 0 && slot <= 150) << flagMoment;
        // The first minute has none before it and is measured against the previous close.
        const double before = slot > 0 ? day.minutes()[slot - 1].price : day.previousClose();
        // Only a fall makes a sale; a minute whose price did not change carries no flag.
        const bool sold = day.minutes()[slot].price < before;
        EXPECT_EQ(flagMoment / 1'000'000, sold ? 1u : 0u) << flagMoment;
        sells += sold;
    }
    // Both kinds must occur among the deals, otherwise the comparison above would also pass with a
    // flag that never changes.
    EXPECT_GT(sells, 0);
    EXPECT_LT(sells, deals.Size());
}

TEST_F(AhServiceTest, BadInputGetsAnError)
{
    loggedIn(client_);
    // The code as an integer, a form that loses the leading zeros and must not be accepted in
    // place of the text.
    qpl::TDFieldSet numericCode;
    numericCode.AddUInt32(QStringLiteral("CodeNum"), 1398);
    numericCode.AddUInt32(QStringLiteral("MarketType"), ShanghaiAh);
    // One code past a thousand, which a single list may not hold.
    std::vector<qpl::TDFieldSet> tooMany(1001, code(QStringLiteral("001398"), ShanghaiAh));
    qpl::TDFieldSet noFileId = dealRequest(QStringLiteral("001398"), ShanghaiAh);
    noFileId = code(QStringLiteral("001398"), ShanghaiAh);
    qpl::TDFieldSet textFileId = code(QStringLiteral("001398"), ShanghaiAh);
    textFileId.AddUtf8(QStringLiteral("FileID"), QStringLiteral("first"));
    qpl::TDFieldSet noCommand = codeList({code(QStringLiteral("001398"), ShanghaiAh)}, std::nullopt);
    constexpr std::uint32_t BadRequest = 400;
    constexpr std::uint32_t NotFound = 404;
    // 404 is for a well-formed request whose pair does not exist at that service, 400 for one that
    // is malformed. 001211 does exist, but on the Shenzhen side, so Shanghai does not find it, and
    // Shenzhen does not find it under Shanghai's market type.
    const struct {
        const char* what;
        QString service;
        std::uint32_t messageId;
        qpl::TDFieldSet request;
        std::uint32_t errCode;
    } cases[] = {
        {"unknown code", Shanghai, AhNow, codeList({code(QStringLiteral("099999"), ShanghaiAh)}), NotFound},
        {"code of the other side", Shanghai, AhNow, codeList({code(QStringLiteral("001211"), ShanghaiAh)}), NotFound},
        {"market type of the other side", Shenzhen, AhNow, codeList({code(QStringLiteral("001211"), ShanghaiAh)}),
         NotFound},
        {"short code", Shanghai, AhNow, codeList({code(QStringLiteral("1398"), ShanghaiAh)}), BadRequest},
        {"code with letters", Shanghai, AhReal, minuteRequest(QStringLiteral("HK1398"), ShanghaiAh), BadRequest},
        {"numeric code", Shanghai, AhNow, codeList({numericCode}), BadRequest},
        {"no codes", Shanghai, AhNow, codeList({}), BadRequest},
        {"no list", Shanghai, AhNow, qpl::TDFieldSet(), BadRequest},
        {"no command", Shanghai, AhNow, noCommand, BadRequest},
        {"command 2", Shanghai, AhType, codeList({code(QStringLiteral("001398"), ShanghaiAh)}, 2), BadRequest},
        {"too many codes", Shanghai, AhType, codeList(tooMany), BadRequest},
        {"begin after end", Shanghai, AhReal, minuteRequest(QStringLiteral("001398"), ShanghaiAh, 1500, 1000),
         BadRequest},
        {"no times", Shanghai, AhReal, code(QStringLiteral("001398"), ShanghaiAh), BadRequest},
        {"no file id", Shanghai, AhDeal, noFileId, BadRequest},
        {"file id as text", Shanghai, AhDeal, textFileId, BadRequest},
        {"no codes for deals", Shanghai, AhDealEx, codeList({}, std::nullopt), BadRequest},
    };
    for (const auto& c : cases) {
        // The cases follow each other on one connection and one channel, so an error may neither
        // close the connection nor disturb the next answer.
        const qpl::TDFieldSet reply = client_.ask(c.service, c.messageId, c.request, 11);
        EXPECT_EQ(reply.GetUInt32("ErrCode"), c.errCode) << c.what;
        EXPECT_TRUE(reply.IsHasField(QStringLiteral("ErrMsg"))) << c.what;
    }
    // The service still answers afterwards.
    EXPECT_EQ(client_.ask(Shanghai, AhReal, minuteRequest(QStringLiteral("001398"), ShanghaiAh)).GetUInt32("ErrCode"),
              0u);
}

// Compares whole replies of two servers that run at the same time, so no field may depend on the
// server's own run. The cases cover both services and four kinds of message.
TEST_F(AhServiceTest, TwoServersWithOneSeedAnswerAlike)
{
    loggedIn(client_);
    TestServer other;
    RawClient otherClient(other.port());
    loggedIn(otherClient);
    const struct {
        QString service;
        std::uint32_t messageId;
        qpl::TDFieldSet request;
    } cases[] = {
        {Shanghai, AhNow, codeList({code(QStringLiteral("000386"), ShanghaiAh)})},
        {Shenzhen, AhType, codeList({code(QStringLiteral("000763"), ShenzhenAh)})},
        {Shanghai, AhReal, minuteRequest(QStringLiteral("000386"), ShanghaiAh)},
        {Shenzhen, AhDeal, dealRequest(QStringLiteral("002338"), ShenzhenAh)},
    };
    std::uint32_t channel = 20;
    for (const auto& c : cases) {
        // A new channel for each case, the same at both servers, keeps the cases apart from one
        // another.
        ++channel;
        EXPECT_EQ(client_.ask(c.service, c.messageId, c.request, channel),
                  otherClient.ask(c.service, c.messageId, c.request, channel))
            << c.messageId;
    }
}

// A replayed day at high speed: the subscriber gets the other codes at once
// and then pushes as prices move. Not so fast that a slow run sees the day
// end first: at 600 times real speed a market minute takes 100 ms.
TEST(AhServicePushTest, PushesMovingSnapshotsToSubscribers)
{
    TestServer server([](ServerConfig& config) {
        QString error;
        std::optional<MarketClock> replay =
            MarketClock::replay(TradingCalendar::shipped(), QStringLiteral("2024-06-14"), 600, &error);
        ASSERT_TRUE(replay) << error.toStdString();
        config.marketClock = *replay;
        // Five intervals fit into the 100 ms of a replayed market minute, so pushes can keep up
        // with the price.
        config.pushInterval = std::chrono::milliseconds(20);
    });
    RawClient client(server.port());
    client.logIn(QString::fromLatin1(Active));
    const std::vector<qpl::TDFieldSet> codes{code(QStringLiteral("001398"), ShanghaiAh),
                                             code(QStringLiteral("003988"), ShanghaiAh)};
    const qpl::TDFieldSet reply = client.ask(Shanghai, AhNow, codeList(codes), 3);
    ASSERT_EQ(reply.GetUInt32("ErrCode"), 0u);
    // Until Hong Kong opens in the replay only the rate of the premium moves.
    QSet<QString> pushed;
    QSet<double> prices;
    // Four different prices prove that the snapshots move. If the pushes stop, waitForPublications
    // ends the loop and the checks below fail, so the test does not hang.
    while (prices.size() < 4 && client.waitForPublications(1)) {
        for (const qpl::Frame& frame : client.takePublications()) {
            EXPECT_EQ(frame.service, Shanghai);
            EXPECT_EQ(frame.messageId, AhNow);
            // Pushes come on the channel of the request that subscribed, which is how a client
            // tells its subscriptions apart.
            EXPECT_EQ(frame.channel, 3u);
            pushed.insert(frame.fields.GetAscii("CodeNum"));
            prices.insert(frame.fields.GetDecimal("NowPrice"));
        }
    }
    // Both codes must have been pushed, although the reply itself is the snapshot of a single one.
    EXPECT_EQ(pushed, (QSet<QString>{QStringLiteral("001398"), QStringLiteral("003988")}));
    EXPECT_GE(prices.size(), 4);

    EXPECT_EQ(client.ask(Shanghai, AhNow, codeList(codes, 1), 3).GetUInt32("ErrCode"), 0u);
}

// A subscribed price table is pushed again as the Hong Kong day trades on.
TEST(AhServicePushTest, PushesAMovingPriceTable)
{
    // There is no fixture here, so the test sets the China clock itself and takes it back in its
    // last line.
    const auto setTime = [](QTime time) {
        classlib::setChinaClock([=] { return QDateTime(Friday, time, classlib::chinaZone()); });
    };
    setTime(QTime(10, 30));
    TestServer server([](ServerConfig& config) { config.pushInterval = std::chrono::milliseconds(20); });
    RawClient client(server.port());
    client.logIn(QString::fromLatin1(Active));
    // Adds up both sides over all prices. The sum grows with every further deal, so it shows
    // whether a table is later than another.
    const auto volumeOf = [](const qpl::TDFieldSet& table) {
        qint64 volume = 0;
        for (const qpl::TDFieldSet& entry : table.GetSequence("PriceDealList").entries())
            volume += entry.GetInt32("BuyVolume") + entry.GetInt32("SelVolume");
        return volume;
    };
    qpl::TDFieldSet subscribe = code(QStringLiteral("003988"), ShanghaiAh);
    // The command turns the request into a subscription; the price table was asked for without it
    // above, for a single answer.
    subscribe.AddUInt32(QStringLiteral("CommandType"), 0);
    const qpl::TDFieldSet first = client.ask(Shanghai, AhPriceDeal, subscribe, 4);
    ASSERT_EQ(first.GetUInt32("ErrCode"), 0u);
    // The client sends nothing more: moving the clock by half an hour is what brings new deals and
    // with them the push.
    setTime(QTime(11, 0));
    qint64 pushedVolume = 0;
    // Goes on until a table holds more than the first one did, so a push that still shows the old
    // volume does not end the wait too early.
    while (pushedVolume <= volumeOf(first) && client.waitForPublications(1))
        for (const qpl::Frame& frame : client.takePublications()) {
            EXPECT_EQ(frame.messageId, AhPriceDeal);
            EXPECT_EQ(frame.channel, 4u);
            pushedVolume = volumeOf(frame.fields);
        }
    EXPECT_GT(pushedVolume, volumeOf(first));
    classlib::setChinaClock({});
}

}  // namespace
