/*
 * Checks how a day's deals are cut into pages and summed into a table by price, first on small
 * made-up lists and then through a running server. The service tests make the expected deals
 * themselves from the same security, day and seed as the server, then compare them with the
 * replies. The clock set by setTime decides how much of the day a reply may show, and moving it is
 * what brings a subscriber a new table.
 */
#include "ReplayedServer.h"

#include "ReplayedServices.h"

#include "DataServer/market/CallAuction.h"
#include "DataServer/market/DayDeals.h"
#include "DataServer/market/DayPath.h"
#include "DataServer/services/DealPages.h"

#include "FieldSetTesting.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <numeric>
#include <vector>

using namespace dataserver;
using namespace dataserver::test;

namespace {

const QString Level1Dist = QStringLiteral("L1_DIST");
constexpr std::uint32_t DealPage = 67036;
constexpr std::uint32_t PriceDeals = 67060;

// Copies the page out of the span so that it can be compared with a list. As the input is numbered
// by position, the result shows which deals were picked and in what order.
std::vector<int> pageOf(const std::vector<int>& day, quint32 page)
{
    const std::span<const int> deals = deal_pages::page(std::span<const int>(day), page);
    return {deals.begin(), deals.end()};
}

std::vector<int> numbered(int first, int count)
{
    std::vector<int> numbers(static_cast<size_t>(count), 0);
    std::iota(numbers.begin(), numbers.end(), first);
    return numbers;
}

TEST(DealPages, PageZeroIsTheNewestAndTheOthersCountFromTheOldest)
{
    // With 250 deals, page 0 is 150 to 249, page 1 is 0 to 99 and page 3 the remaining 200 to 249,
    // so page 0 overlaps the last pages. The largest page number checks that the start of a page
    // is not worked out in 32 bits, where a hundred times that number would wrap round.
    const struct {
        int dealCount;
        quint32 page;
        std::vector<int> expected;
    } cases[] = {
        {250, 0, numbered(150, 100)},
        {250, 1, numbered(0, 100)},
        {250, 2, numbered(100, 100)},
        {250, 3, numbered(200, 50)},
        {250, 4, {}},
        {250, std::numeric_limits<quint32>::max(), {}},
        {100, 0, numbered(0, 100)},
        {100, 1, numbered(0, 100)},
        {100, 2, {}},
        {30, 0, numbered(0, 30)},
        {0, 0, {}},
        {0, 1, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dealCount << " deals, page " << c.page);
        EXPECT_EQ(pageOf(numbered(0, c.dealCount), c.page), c.expected);
    }
}

TEST(DealPages, ThePriceTableSumsEachPricesVolumeBySide)
{
    // The deals at 10.02 are spread over two minutes and both sides: the buys add up to 300 + 500
    // = 800 and the one sell stays apart at 200. The lowest price comes last in the list, so the
    // ascending order has to come from the table.
    const std::vector<Deal> deals{
        {QTime(9, 30), 0, 10.02, 300, DealSide::Buy},  {QTime(9, 30), 0, 10.01, 100, DealSide::Sell},
        {QTime(9, 31), 1, 10.02, 200, DealSide::Sell}, {QTime(9, 31), 1, 10.02, 500, DealSide::Buy},
        {QTime(9, 32), 2, 9.99, 700, DealSide::Sell},
    };
    // The table reads price, volume and side through the three functions passed in, so it does not
    // depend on the Deal type.
    const std::vector<deal_pages::PriceVolumes> table = deal_pages::priceTable(
        std::span<const Deal>(deals), [](const Deal& deal) { return deal.price; },
        [](const Deal& deal) { return deal.volume; }, [](const Deal& deal) { return deal.side; });
    ASSERT_EQ(table.size(), 3u);
    const struct {
        double price;
        qint64 buy;
        qint64 sell;
    } expected[] = {{9.99, 0, 700}, {10.01, 0, 100}, {10.02, 800, 200}};
    for (size_t i = 0; i < table.size(); ++i) {
        EXPECT_DOUBLE_EQ(table[i].price, expected[i].price);
        EXPECT_EQ(table[i].buyVolume, expected[i].buy);
        EXPECT_EQ(table[i].sellVolume, expected[i].sell);
    }
    // A volume too large for the 32-bit field is held at the largest value instead of wrapping to
    // a wrong or negative one.
    EXPECT_EQ(deal_pages::int32Volume(qint64(5'000'000'000)), std::numeric_limits<qint32>::max());
}

// Asks a server that replays one day for deal pages and price tables. The clock starts at 15:00,
// so a test that leaves it alone sees the whole day.
class DealPagesServiceTest : public ReplayedServerTest {
protected:
    void SetUp() override { setTime(QTime(15, 0)); }

    // Goes through the same steps that lead to a day's deals: the path first, then the call
    // auction made from it, then the deals from both. Day and seed must match the server's, or no
    // comparison holds.
    static DayDeals dealsOf(const Security& stock)
    {
        const DayPath path = DayPath::make(stock, replayDay, MarketSeed);
        return DayDeals::make(stock, path, CallAuction::make(stock, path, replayDay, MarketSeed), replayDay,
                              MarketSeed);
    }

    qpl::TDFieldSet page(const char* code, int marketType, quint32 fileId)
    {
        qpl::TDFieldSet request = securityFields(code, marketType);
        request.AddUInt32(QStringLiteral("FileID"), fileId);
        return ask(Level1Dist, DealPage, request);
    }
};

// Every page echoes the request and the day's total; pages from 1 on hold each
// deal once, in time order, and page 0 the newest hundred.
TEST_F(DealPagesServiceTest, PagesCoverTheDayOnceAndEchoTheRequest)
{
    const DayDeals deals = dealsOf(security("600000", 10));
    const std::vector<Deal>& day = deals.all();
    // Ensures several pages, and that day.size() - 100 below cannot wrap below zero.
    ASSERT_GT(day.size(), 250u);
    // Rounds up so that a part-filled last page counts: 251 deals give (251 + 99) / 100 = 4 pages.
    const quint32 pages = quint32((day.size() + 99) / 100);
    std::vector<quint32> moments;
    // Runs one past the last page to see that it comes back empty and without an error.
    for (quint32 fileId = 0; fileId <= pages + 1; ++fileId) {
        SCOPED_TRACE(fileId);
        const qpl::TDFieldSet reply = page("600000", 10, fileId);
        ASSERT_EQ(reply.GetUInt32(QStringLiteral("ErrCode")), 0u);
        EXPECT_EQ(reply.GetAscii(QStringLiteral("CodeNum")), QStringLiteral("600000"));
        EXPECT_EQ(reply.GetUInt32(QStringLiteral("MarketType")), market_type::toServer(10));
        EXPECT_EQ(reply.GetUInt32(QStringLiteral("FileID")), fileId);
        EXPECT_EQ(reply.GetUInt32(QStringLiteral("Total")), day.size());
        const std::vector<qpl::TDFieldSet> entries = qpl_testing::entriesOf(reply.GetSequence("DealData_List"));
        // Page numbers from 1 on start at (fileId - 1) * 100. With 250 deals page 3 starts at 200
        // and holds 50. Page 4 would start at 300, past the end, so the size below is set to 0
        // before the unsigned subtraction could wrap.
        const size_t first = fileId == 0 ? day.size() - 100 : size_t(fileId - 1) * 100;
        const size_t expectedSize = fileId == 0 ? 100 : fileId > pages ? 0 : std::min<size_t>(100, day.size() - first);
        ASSERT_EQ(entries.size(), expectedSize);
        for (size_t i = 0; i < entries.size(); ++i) {
            const Deal& deal = day[first + i];
            // Side and time of a deal travel together in this one number, so a wrong side shows
            // here as well as a wrong time.
            EXPECT_EQ(entries[i].GetUInt32(QStringLiteral("FlagMoment")), flagMoment(deal.side, momentNumber(deal.time)));
            EXPECT_DOUBLE_EQ(entries[i].GetDecimal(QStringLiteral("Price")), deal.price);
            EXPECT_DOUBLE_EQ(entries[i].GetDecimal(QStringLiteral("Volume")), double(deal.volume));
            EXPECT_EQ(entries[i].GetUInt32(QStringLiteral("DealCount")), deal.tradeCount);
        }
    }
}

// During the day the pages hold the deals the snapshots show, no later ones.
TEST_F(DealPagesServiceTest, PagesRunToTheMinuteShown)
{
    // Half a minute past ten, yet deals up to 10:00:59 are expected: the minute being shown counts
    // as a whole.
    setTime(QTime(10, 0, 30));
    const DayDeals deals = dealsOf(security("600000", 10));
    // The count has to be larger than the number of deals so far, or the expected total would be
    // cut short.
    const std::span<const Deal> shown = deals.latest(QTime(10, 0, 59), 100'000);
    const qpl::TDFieldSet reply = page("600000", 10, 0);
    EXPECT_EQ(reply.GetUInt32(QStringLiteral("Total")), shown.size());
    const std::vector<qpl::TDFieldSet> entries = qpl_testing::entriesOf(reply.GetSequence("DealData_List"));
    ASSERT_FALSE(entries.empty());
    // Entries run from old to new within page 0 too, so the last one is the newest deal shown.
    EXPECT_EQ(entries.back().GetUInt32(QStringLiteral("FlagMoment")),
              flagMoment(shown.back().side, momentNumber(shown.back().time)));
}

// The price table holds the day's volume by who made each deal, one entry a
// price, in ascending price.
TEST_F(DealPagesServiceTest, PriceTableSumsToTheDaysVolumeBySide)
{
    for (const auto& [code, marketType] : {std::pair{"600000", 10}, std::pair{"300750", 0}}) {
        SCOPED_TRACE(code);
        const DayDeals deals = dealsOf(security(code, marketType));
        // Holds a key just for the sides that occur, while sums below gets both Buy and Sell. The
        // two maps are equal only if the day has deals on both sides and on no other.
        std::map<DealSide, qint64> expected;
        for (const Deal& deal : deals.all())
            expected[deal.side] += deal.volume;
        const qpl::TDFieldSet reply = ask(Level1Dist, PriceDeals, securityFields(code, marketType));
        ASSERT_EQ(reply.GetUInt32(QStringLiteral("ErrCode")), 0u);
        EXPECT_EQ(reply.GetAscii(QStringLiteral("CodeNum")), QString::fromLatin1(code));
        std::map<DealSide, qint64> sums;
        // Starting at zero makes the strict comparison check three things: prices are positive,
        // they ascend, and none comes twice.
        double lastPrice = 0;
        for (const qpl::TDFieldSet& entry : reply.GetSequence("PriceDealList").entries()) {
            const double price = entry.GetDecimal(QStringLiteral("Price"));
            EXPECT_GT(price, lastPrice);
            lastPrice = price;
            sums[DealSide::Buy] += entry.GetInt32(QStringLiteral("BuyVolume"));
            sums[DealSide::Sell] += entry.GetInt32(QStringLiteral("SelVolume"));
        }
        EXPECT_EQ(sums, expected);
    }
}

// A subscribed price table is pushed again once the minute moved, with the
// deals of the minutes shown since; an unsubscription gets the head alone.
TEST_F(DealPagesServiceTest, SubscribedPriceTablesArePushedAsTheMinuteMoves)
{
    const auto volumeOf = [](const qpl::TDFieldSet& table) {
        qint64 volume = 0;
        for (const qpl::TDFieldSet& entry : table.GetSequence("PriceDealList").entries())
            volume += entry.GetInt32(QStringLiteral("BuyVolume")) + entry.GetInt32(QStringLiteral("SelVolume"));
        return volume;
    };
    const DayDeals deals = dealsOf(security("600000", 10));
    // The expected volume runs from the start of the day up to the given time.
    const auto volumeUpTo = [&deals](QTime time) {
        qint64 volume = 0;
        for (const Deal& deal : deals.latest(time, 100'000))
            volume += deal.volume;
        return volume;
    };
    // CommandType 0 subscribes and 1 ends the subscription. The first reply already carries the
    // table as it stands.
    qpl::TDFieldSet subscribe = securityFields("600000", 10);
    subscribe.AddUInt32(QStringLiteral("CommandType"), 0);
    setTime(QTime(10, 0));
    EXPECT_EQ(volumeOf(ask(Level1Dist, PriceDeals, subscribe, 2)), volumeUpTo(QTime(10, 0, 59)));

    // Moving the clock to another minute sets off the push; the test sends no request for it.
    setTime(QTime(10, 5));
    ASSERT_TRUE(client_.waitForPublications(1));
    const std::vector<qpl::Frame> pushed = client_.takePublications();
    EXPECT_EQ(pushed.front().messageId, PriceDeals);
    EXPECT_EQ(pushed.front().channel, 2u);
    // The pushed table is complete, from the start of the day up to 10:05:59, and not just what
    // five minutes added. It arrives on channel 2, the one that subscribed.
    EXPECT_EQ(volumeOf(pushed.front().fields), volumeUpTo(QTime(10, 5, 59)));

    const qpl::TDFieldSet left = ask(Level1Dist, PriceDeals, qpl_testing::with(subscribe, "CommandType", std::uint32_t(1)), 2);
    // Comparing the exact list of names shows that the price list is left out altogether rather
    // than sent empty.
    EXPECT_EQ(qpl_testing::fieldNames(left), (QStringList{"ErrCode", "CodeNum", "MarketType"}));
}

TEST_F(DealPagesServiceTest, AnIndexHasNoDealsAndBadRequestsAreRefused)
{
    // An index is a known code, so it gets a normal reply with nothing in it, unlike the refused
    // requests below.
    const qpl::TDFieldSet index = page("000001", 19, 0);
    EXPECT_EQ(index.GetUInt32(QStringLiteral("ErrCode")), 0u);
    EXPECT_EQ(index.GetUInt32(QStringLiteral("Total")), 0u);
    EXPECT_EQ(index.GetSequence("DealData_List").Size(), 0);
    EXPECT_EQ(ask(Level1Dist, PriceDeals, securityFields("000001", 19)).GetSequence("PriceDealList").Size(), 0);

    // A valid request that the page cases alter in one field at a time, so a refusal can be put
    // down to that field.
    const qpl::TDFieldSet good = [] {
        qpl::TDFieldSet request = securityFields("600000", 10);
        request.AddUInt32(QStringLiteral("FileID"), 1);
        return request;
    }();
    // A page number must come as an unsigned integer: text and a signed -1 are refused like a
    // missing one. Price table requests may go without CommandType, but a value of 2 is refused.
    const struct {
        const char* what;
        std::uint32_t messageId;
        qpl::TDFieldSet fields;
    } cases[] = {
        {"unknown code", DealPage, qpl_testing::with(good, "CodeNum", QStringLiteral("999998"))},
        {"code of another market", DealPage, qpl_testing::with(good, "MarketType", market_type::toServer(0))},
        {"no page", DealPage, qpl_testing::without(good, "FileID")},
        {"page as text", DealPage, qpl_testing::with(good, "FileID", QStringLiteral("1"))},
        {"page negative", DealPage, qpl_testing::with(good, "FileID", std::int32_t(-1))},
        {"unknown code for prices", PriceDeals, securityFields("999998", 10)},
        {"no code for prices", PriceDeals, qpl::TDFieldSet()},
        {"command 2 for prices", PriceDeals, qpl_testing::with(securityFields("600000", 10), "CommandType",
                                                                std::uint32_t(2))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const qpl::TDFieldSet reply = ask(Level1Dist, c.messageId, c.fields, 3);
        EXPECT_NE(reply.GetUInt32(QStringLiteral("ErrCode")), 0u);
        EXPECT_TRUE(reply.IsHasField(QStringLiteral("ErrMsg")));
    }
}

}  // namespace
