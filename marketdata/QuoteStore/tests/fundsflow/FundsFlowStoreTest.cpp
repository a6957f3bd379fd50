/*
 * Tests the funds-flow store by itself: rows are put in through its setters and read back by code,
 * by kind or as whole lists, with no feed or server involved. The store keeps rows, totals and
 * maxima apart, so clearing rows or receiving none leaves list lengths and totals standing.
 * Lookups return the last match and leave the caller's item untouched on a miss. The remaining
 * tests cover the free helpers around the store: the five-character code text, the mapping from
 * function id to kind, and the ordering and folding of day lists, which replace a shared list
 * instead of changing it.
 */
#include "QuoteStore/fundsflow/detail/FundsFlowStore.h"

#include "PackedFields.h"

#include <gtest/gtest.h>

#include <mutex>

using namespace QuoteStore;
using testsupport::aligned;

namespace {

// Only code and price vary. The price serves as a mark that tells rows with the same code apart.
TStockFinaExItem NetFlowRow(std::int32_t codeNum, float price)
{
    return {codeNum, 10, price, 1, 2, 3};
}

// Everything but PID and code is zero. The code is cut to five characters, so tests should use
// codes no longer than that if they look them up again.
TtradeFinaRecord BoardRow(const char* code, std::int32_t pid)
{
    TtradeFinaRecord row{};
    row.PID = pid;
    row.CID = TShortText5::From(QString::fromLatin1(code));
    return row;
}

TStockFinaItemnDay StoredDay(std::int32_t date, float buyBig = 0)
{
    return {date, buyBig, 0, 0, 0, 0, 0, 0, 0, 0};
}

// Returns the dates as they are stored, including any stop flag added to them, and in list order.
std::vector<std::int32_t> DatesOf(const std::vector<TStockFinaItemnDay>& days)
{
    std::vector<std::int32_t> dates;
    for (const TStockFinaItemnDay& day : days)
        dates.push_back(day.Date);
    return dates;
}

// The store takes its mutex by reference, so the lock must be declared first: it is then built
// before the store and destroyed after it.
class FundsFlowStoreTest : public ::testing::Test {
protected:
    std::recursive_mutex lock_;
    TFundsFlowStore store_{lock_};
};

TEST(ShortText5Test, KeepsAtMostFiveCharacters)
{
    EXPECT_EQ(TShortText5::From(QStringLiteral("BK0475")).ToString(), QStringLiteral("BK047"));
    EXPECT_EQ(TShortText5::From(QStringLiteral("A1")).ToString(), QStringLiteral("A1"));
    EXPECT_EQ(TShortText5::From({}).ToString(), QString());
    // A length beyond the capacity can only come from a damaged record. ToString must limit it to
    // five instead of trusting it.
    TShortText5 damaged{};
    damaged.Length = 200;  // never read past the five characters
    EXPECT_EQ(damaged.ToString().size(), 5);
}

// Only 103 to 110 name a ranking. 102 belongs to the per-stock list and has no ranking kind, 111
// lies just past the range, and -103 shows that the sign is not dropped.
TEST(ZjFlowsKindTest, FunctionIdsNameTheRankingKinds)
{
    const struct {
        int functionId;
        std::optional<TZjFlowsKind> kind;
    } cases[] = {
        {102, std::nullopt},          {103, TZjFlowsKind::ZLZC}, {104, TZjFlowsKind::ZLJC},
        {105, TZjFlowsKind::LXZC},    {106, TZjFlowsKind::LXJC}, {107, TZjFlowsKind::ZJLR},
        {108, TZjFlowsKind::ZJLC},    {109, TZjFlowsKind::LRLD}, {110, TZjFlowsKind::LCLD},
        {111, std::nullopt},          {-103, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ZjFlowsKindOfFunction(c.functionId), c.kind) << c.functionId;
}

TEST_F(FundsFlowStoreTest, TopCodesAreTenAlsoBeforeAnyReply)
{
    EXPECT_EQ(store_.TopCodes(), QStringList(10, QString()));
    EXPECT_TRUE(store_.BoardCodes().isEmpty());
}

TEST_F(FundsFlowStoreTest, ItemGettersCopyTheLastMatchAndLeaveTheItemOnAMiss)
{
    // The code 600000 appears twice, with prices 1 and 3, so the price found shows which of the
    // two rows was copied.
    store_.SetRanking(TZjFlowsKind::ZJLC, {NetFlowRow(600000, 1), NetFlowRow(1000001, 2), NetFlowRow(600000, 3)},
                      3, 9.5f);
    TStockFinaExItem item = NetFlowRow(7, 42);
    EXPECT_TRUE(store_.FindStock(TZjFlowsKind::ZJLC, 600000, item));
    EXPECT_EQ(aligned(item.Price), 3);

    // The item is filled with 7 and 42 again because the successful lookup overwrote it. These
    // values must survive all three misses below.
    item = NetFlowRow(7, 42);
    EXPECT_FALSE(store_.FindStock(TZjFlowsKind::ZJLC, 600001, item));
    EXPECT_FALSE(store_.FindStock(TZjFlowsKind::ZJLR, 600000, item));  // the other list of the pair
    EXPECT_FALSE(store_.FindStock(TZjFlowsKind::GGFX, 600000, item));  // a kind of another row type
    EXPECT_EQ(aligned(item.CodeNum), 7);
    EXPECT_EQ(aligned(item.Price), 42);

    // Duplicates are kept in the code list and in their original order; only the lookup picks one
    // of them.
    EXPECT_EQ(store_.CodeNums(TZjFlowsKind::ZJLC), (std::vector<std::int32_t>{600000, 1000001, 600000}));
    EXPECT_EQ(store_.Total(TZjFlowsKind::ZJLC), 3);
    EXPECT_EQ(store_.MaxValue(TZjFlowsKind::ZJLC), 9.5f);
    EXPECT_EQ(store_.MaxValue(TZjFlowsKind::ZJLR), 0);
}

TEST_F(FundsFlowStoreTest, BoardsAreFoundByTheirExactIndustryCode)
{
    // "BK01" and "bk01" differ only in case and must remain two boards. Of the two equal codes the
    // later one, PID 3, is found, and the prefix "BK0" finds nothing.
    store_.SetBoards({}, {BoardRow("BK01", 1), BoardRow("bk01", 2), BoardRow("BK01", 3)}, 3);
    TtradeFinaRecord found{};
    ASSERT_TRUE(store_.FindBoard(QStringLiteral("BK01"), found));
    EXPECT_EQ(found.PID, 3);
    EXPECT_FALSE(store_.FindBoard(QStringLiteral("BK0"), found));
    EXPECT_EQ(store_.BoardCodes(), (QStringList{"BK01", "bk01", "BK01"}));
}

// Fills every part of the store with values other than zero first, so that each expectation after
// Clear shows either a reset or a value that was kept.
TEST_F(FundsFlowStoreTest, ClearingZeroesEveryRowAndKeepsLengthsTotalsAndFixedIndexes)
{
    std::array<TToptradeFinaItem, TFundsFlowStore::TopCount> top{};
    top[0] = {5, TShortText5::From(QStringLiteral("BK05")), 1.5f};
    store_.SetBoards(top, {BoardRow("BK05", 5)}, 12);
    store_.SetRanking(TZjFlowsKind::LRLD, {NetFlowRow(600000, 1), NetFlowRow(600036, 2)}, 40, 3);
    store_.SetStockRows(TStockFinaItems{{600000, 10, 1, 2, 3, 4, 5, 6, 7, 8}}, 1);
    store_.SetMarketRows(TStockDPFXFinaItems{{QStringLiteral("SH"), 65536, 1, 2, 3, 4, 5, 6, 7, 8, 9}});
    TFixIndexOneItem index;
    index.NowItem.BuyBigOrder = 4;
    store_.SetFixIndex(399001, index);

    store_.Clear();

    EXPECT_EQ(store_.TopCodes(), QStringList(10, QString()));
    EXPECT_EQ(store_.BoardCodes(), QStringList{QString()});
    // Two rows went in and two zeroed rows remain, so code that walks the list by its old length
    // still finds its rows.
    EXPECT_EQ(store_.CodeNums(TZjFlowsKind::LRLD), (std::vector<std::int32_t>{0, 0}));
    EXPECT_EQ(store_.CodeNums(TZjFlowsKind::GGFX), std::vector<std::int32_t>{0});
    ASSERT_EQ(store_.MarketRows().size(), 1u);
    EXPECT_TRUE(store_.MarketRows()[0].MarketCode.isEmpty());
    EXPECT_EQ(store_.MarketRows()[0].TTLInput, 0);
    EXPECT_EQ(store_.Total(TZjFlowsKind::BKFX), 12);
    EXPECT_EQ(store_.Total(TZjFlowsKind::LRLD), 40);
    EXPECT_EQ(store_.MaxValue(TZjFlowsKind::LRLD), 3);
    // The fixed indexes are not part of what Clear resets.
    EXPECT_EQ(store_.FixIndex(399001).NowItem.BuyBigOrder, 4);
}

TEST_F(FundsFlowStoreTest, RepliesWithoutRowsZeroTheMarketAndStockListsInPlace)
{
    store_.SetStockRows(TStockFinaItems{{600000, 10, 1, 2, 3, 4, 5, 6, 7, 8}, {600036, 10, 0, 0, 0, 0, 0, 0, 0, 0}}, 2);
    // No value means a reply without a list: both rows are zeroed in place and the list keeps its
    // length, while the total changes to 500.
    store_.SetStockRows(std::nullopt, 500);
    EXPECT_EQ(store_.CodeNums(TZjFlowsKind::GGFX), (std::vector<std::int32_t>{0, 0}));
    EXPECT_EQ(store_.Total(TZjFlowsKind::GGFX), 500);

    store_.SetMarketRows(TStockDPFXFinaItems(3));
    store_.SetMarketRows(std::nullopt);
    EXPECT_EQ(store_.MarketRows().size(), 3u);
    // The total for this kind reads 5 although three rows are held.
    EXPECT_EQ(store_.Total(TZjFlowsKind::DPFX), 5);
}

TEST_F(FundsFlowStoreTest, FixedIndexesByCodeNumberOthersReadTheFirstAndWriteNothing)
{
    // Each index is marked with its own code number. All are written before any is read, so two
    // codes sharing a slot would show up as a wrong mark.
    for (const std::int32_t codeNum : TFundsFlowStore::FixIndexCodeNums) {
        TFixIndexOneItem item;
        item.NowItem.Moment = static_cast<std::uint32_t>(codeNum);
        store_.SetFixIndex(codeNum, item);
    }
    for (const std::int32_t codeNum : TFundsFlowStore::FixIndexCodeNums)
        EXPECT_EQ(store_.FixIndex(codeNum).NowItem.Moment, static_cast<std::uint32_t>(codeNum));

    TFixIndexOneItem other;
    other.NowItem.Moment = 600000;
    store_.SetFixIndex(600000, other);
    // An unknown code reads the first slot, which holds 899002. The write to 600000 just above
    // must not have landed there or in any other slot.
    EXPECT_EQ(store_.FixIndex(600000).NowItem.Moment, 899002u);
    for (const std::int32_t codeNum : TFundsFlowStore::FixIndexCodeNums)
        EXPECT_NE(store_.FixIndex(codeNum).NowItem.Moment, 600000u);
}

// The list is turned round only if its first date is later than its last. The second case is out
// of order in the middle but stays as it is, because 20240314 is before 20240315.
TEST(ZjFlowsDaysTest, AscendingOrderComparesOnlyTheEnds)
{
    const struct {
        std::vector<std::int32_t> dates;
        std::vector<std::int32_t> ordered;
    } cases[] = {
        {{20240316, 20240315, 20240314}, {20240314, 20240315, 20240316}},
        {{20240314, 20240316, 20240315}, {20240314, 20240316, 20240315}},
        {{20240316, 100000000 + 20240314}, {100000000 + 20240314, 20240316}},  // a stop flag does not count
        {{100000000 + 20240316, 20240317}, {100000000 + 20240316, 20240317}},
        {{20240316}, {20240316}},
        {{}, {}},
    };
    for (const auto& c : cases) {
        std::vector<TStockFinaItemnDay> days;
        for (const std::int32_t date : c.dates)
            days.push_back(StoredDay(date));
        EXPECT_EQ(DatesOf(AscendingZjFlowsDays(days)), c.ordered);
    }
}

// Folding a new day's detail into the list drops the oldest day and appends the new one, so two
// days stay two: 14 and 15 March become 15 and 18 March.
TEST(ZjFlowsDaysTest, FoldReplacesTheListWholeAndLeavesAnEmptyOneAlone)
{
    const TStockOneFinaItem detail{93000, 7, 0, 0, 0, 0, 0, 0, 0};
    const auto held = std::make_shared<const std::vector<TStockFinaItemnDay>>(
        std::vector<TStockFinaItemnDay>{StoredDay(20240314, 1), StoredDay(20240315, 2)});
    TStockFinaItemnDays days = held;
    // The pointer passed in is made to point to a new list. The list it shared with other holders
    // is not changed, so they can go on reading it.
    FoldZjFlowsDetail(detail, 20240318, days);
    EXPECT_EQ(DatesOf(*days), (std::vector<std::int32_t>{20240315, 20240318}));
    EXPECT_EQ(days->back().BuyBigOrder, 7);
    EXPECT_EQ(DatesOf(*held), (std::vector<std::int32_t>{20240314, 20240315}));  // a holder keeps its copy

    // With no list, or an empty one, there is no history to extend, so the detail is not added and
    // a null pointer stays null.
    TStockFinaItemnDays none;
    FoldZjFlowsDetail(detail, 20240318, none);
    EXPECT_FALSE(none);
    TStockFinaItemnDays empty = std::make_shared<const std::vector<TStockFinaItemnDay>>();
    FoldZjFlowsDetail(detail, 20240318, empty);
    EXPECT_TRUE(empty->empty());
}

}  // namespace
