/*
 * Checks how deal lists from replies and snapshots are combined into one list for the day.
 * MergeDealData is tested alone through a table of cases, then through a stock object, where
 * NowToBaseDeal brings in snapshots and SetDealData brings in replies. Most comparisons go through
 * Moments, which reduces a list to its FlagMoment values, so they check order and membership but
 * not price or volume. Where the volume of the last deal matters, DeltaVol is read back as well.
 */
#include "QuoteTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace QuoteStore {
namespace {

using storetest::Deal;
using storetest::MakeStock;

// Keeps FlagMoment as stored, side flag included, so 1093005 and 93005 count as different values
// in an expected list.
std::vector<std::uint32_t> Moments(const TDealDataList& deals)
{
    std::vector<std::uint32_t> moments;
    for (const TDealDataItem& deal : deals)
        moments.push_back(deal.FlagMoment);
    return moments;
}

struct MergeCase {
    const char* name;
    TDealDataList incoming;
    TDealDataList held;
    std::vector<std::uint32_t> expected;
};

class DealMerge : public ::testing::TestWithParam<MergeCase> {};

TEST_P(DealMerge, Merges)
{
    // The merge writes its result into its second argument, and the parameter is const, so the
    // held list is copied first.
    TDealDataList held = GetParam().held;
    TStockData::MergeDealData(GetParam().incoming, held);
    EXPECT_EQ(Moments(held), GetParam().expected);
}

// In the older-reply case the incoming list ends at 93003, so held deals up to that time go, even
// 93000 which the reply lacks, and only 93010 follows. In the side-flag case the held 1093005
// stands for the time 93005, so the incoming 93005 is not later and only 93010 is appended.
// Invalid held deals are dropped when something valid arrives; with only invalid incoming deals
// the held list stays as it was, zero time included.
INSTANTIATE_TEST_SUITE_P(
    Cases, DealMerge,
    ::testing::Values(
        MergeCase{"NothingNewChangesNothing", {}, {Deal(93000, 10, 1)}, {93000}},
        MergeCase{"IntoAnEmptyList", {Deal(93000, 10, 1), Deal(93005, 10, 1)}, {}, {93000, 93005}},
        MergeCase{"LaterDealsAreAppended",
                  {Deal(93005, 10, 1), Deal(93010, 10, 1)},
                  {Deal(93000, 10, 1), Deal(93005, 10, 1)},
                  {93000, 93005, 93010}},
        MergeCase{"OlderReplyGoesFirstAndKeepsOnlyLaterHeldDeals",
                  {Deal(92500, 10, 1), Deal(93003, 10, 1)},
                  {Deal(93000, 10, 1), Deal(93003, 10, 1), Deal(93010, 10, 1)},
                  {92500, 93003, 93010}},
        MergeCase{"SideFlagDoesNotCountAsTime",
                  {Deal(1093005, 10, 1), Deal(93010, 10, 1)},
                  {Deal(93000, 10, 1), Deal(1093005, 10, 1)},
                  {93000, 1093005, 93010}},
        MergeCase{"InvalidDealsAreDropped",
                  {Deal(93005, 10, 0), Deal(93010, 0, 1), Deal(93020, 10, 1)},
                  {Deal(93000, 10, 1), Deal(0, 10, 1)},
                  {93000, 93020}},
        MergeCase{"OnlyInvalidDealsLeaveTheListAlone", {Deal(93005, 10, 0)}, {Deal(0, 10, 1)}, {0}}),
    [](const auto& info) { return std::string(info.param.name); });

// The deals go into a fixed array inside the record, so the list must not be longer than that
// array. The slots after them stay zero, which reads as no deal.
TStockNowData WithDeals(const TDealDataList& deals)
{
    TStockNowData r{};
    std::copy(deals.begin(), deals.end(), r.DealData);
    return r;
}

TEST(SnapshotDealsIntoTheObject, KeepsDealsWithTimeAndPrice)
{
    auto stock = MakeStock(0);
    // One good deal, then one each without time, price and volume. The last snapshot's list needs
    // only time and price and so keeps 93002, while the day's list refuses it.
    stock->NowToBaseDeal(WithDeals({Deal(93000, 10, 100), Deal(0, 10, 5), Deal(93001, 0, 5), Deal(93002, 11, 0)}));
    EXPECT_EQ(Moments(*stock->GetLastSnapshotDeals()), (std::vector<std::uint32_t>{93000, 93002}));
    // The merge itself wants a volume too.
    EXPECT_EQ(Moments(*stock->GetDealData()), (std::vector<std::uint32_t>{93000}));
}

TEST(SnapshotDealsIntoTheObject, AnEmptySnapshotChangesNothing)
{
    auto stock = MakeStock(0);
    stock->NowToBaseDeal(WithDeals({Deal(93000, 10, 100)}));
    const auto before = stock->GetDealData();
    stock->NowToBaseDeal(TStockNowData{});
    // Compares the pointers, not the contents: an empty snapshot must not even swap in an equal
    // copy of the list.
    EXPECT_EQ(stock->GetDealData(), before);
    EXPECT_EQ(stock->GetLastSnapshotDeals()->size(), 1u);
}

TEST(SnapshotDealsIntoTheObject, AReaderKeepsTheListItTook)
{
    auto stock = MakeStock(0);
    stock->NowToBaseDeal(WithDeals({Deal(93000, 10, 100)}));
    const auto taken = stock->GetDealData();
    stock->NowToBaseDeal(WithDeals({Deal(93010, 10, 100)}));
    // The second snapshot makes the day's list two deals long, but the pointer taken before it
    // still sees one.
    EXPECT_EQ(taken->size(), 1u);
    EXPECT_EQ(stock->GetDealData()->size(), 2u);
}

// A deal reply (none when empty), then snapshots one after the other: the
// day's list ends as MergeDealData would make it, whoever holds the list.
struct SnapshotsCase {
    const char* name;
    TDealDataList reply;
    std::vector<TDealDataList> snapshots;
    std::vector<std::uint32_t> expected;
};

class SnapshotsIntoTheDaysList : public ::testing::TestWithParam<SnapshotsCase> {};

TEST_P(SnapshotsIntoTheDaysList, MergeAsTheListWouldBeMerged)
{
    // Each case runs with and without an outside pointer to the list, because sharing must not
    // alter the merged result.
    for (const bool readerHolds : {false, true}) {
        auto stock = MakeStock(0);
        if (!GetParam().reply.empty())
            stock->SetDealData(GetParam().reply);
        // Lives outside the snapshot loop so that the pointers stay held until the result has been
        // checked.
        std::vector<TDealDataListPtr> taken;
        for (const TDealDataList& deals : GetParam().snapshots) {
            if (readerHolds)
                taken.push_back(stock->GetDealData());
            stock->NowToBaseDeal(WithDeals(deals));
        }
        EXPECT_EQ(Moments(*stock->GetDealData()), GetParam().expected) << "a reader holds the list: " << readerHolds;
    }
}

// In the second case the held 93010 is lost: the snapshot starts earlier, at 93000, and ends at
// 93020, so nothing held is later than its end. In the third, the 93005 deal without volume is
// gone once the next snapshot has been merged.
INSTANTIATE_TEST_SUITE_P(
    Cases, SnapshotsIntoTheDaysList,
    ::testing::Values(
        SnapshotsCase{"LaterDealsAreAppendedOnce",
                      {},
                      {{Deal(93000, 10, 1)}, {Deal(93000, 10, 1), Deal(93005, 10, 1)}, {Deal(93010, 10, 1)}},
                      {93000, 93005, 93010}},
        SnapshotsCase{"AnEarlierSnapshotGoesFirst",
                      {},
                      {{Deal(93010, 10, 1)}, {Deal(93000, 10, 1), Deal(93020, 10, 1)}},
                      {93000, 93020}},
        SnapshotsCase{"InvalidDealsOfAReplyAreDroppedByTheNextSnapshot",
                      {Deal(93000, 10, 1), Deal(93005, 10, 0)},
                      {{Deal(93010, 10, 1)}},
                      {93000, 93010}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DealReply, KeepsSnapshotDealsLaterThanTheReply)
{
    auto stock = MakeStock(0);
    stock->NowToBaseDeal(WithDeals({Deal(93000, 10, 1), Deal(93020, 10, 7)}));
    // The reply ends at 93010, so of the snapshot deals only 93020 is later and is kept behind it.
    // DeltaVol is then 7, the volume of that last merged deal, and not 4 from the end of the
    // reply.
    stock->SetDealData({Deal(92500, 10, 1), Deal(93000, 10, 3), Deal(93010, 10, 4)});
    EXPECT_EQ(Moments(*stock->GetDealData()), (std::vector<std::uint32_t>{92500, 93000, 93010, 93020}));
    EXPECT_EQ(stock->GetNowData().DeltaVol, 7);
}

TEST(DealReply, LooksBackSixDealsAtLevelOne)
{
    auto stock = MakeStock(0);
    TDealDataList held;
    for (std::uint32_t i = 0; i < 8; ++i)
        held.push_back(Deal(100000 + i, 10, 1));
    stock->SetDealData(held);
    // A reply that ends before every held deal: only the last six held survive.
    stock->SetDealData({Deal(93000, 10, 2)});
    const auto moments = Moments(*stock->GetDealData());
    // One deal from the reply plus the held 100002 to 100007; 100000 and 100001 lie outside the
    // six-deal window.
    ASSERT_EQ(moments.size(), 7u);
    EXPECT_EQ(moments.front(), 93000u);
    EXPECT_EQ(moments[1], 100002u);
}

TEST(DealReply, AnEmptyReplyKeepsTheRecentDeals)
{
    auto stock = MakeStock(0);
    stock->SetDealData({Deal(93000, 10, 1), Deal(93001, 10, 9)});
    // With nothing in the reply, both held deals are within the look-back and stay, and DeltaVol
    // is the last one's 9.
    stock->SetDealData({});
    EXPECT_EQ(Moments(*stock->GetDealData()), (std::vector<std::uint32_t>{93000, 93001}));
    EXPECT_EQ(stock->GetNowData().DeltaVol, 9);
}

TEST(DealReply, DeltaVolumeOfAnEmptyListIsZero)
{
    auto stock = MakeStock(0);
    TLocadStockNowData now{};
    // Starts from a value other than zero, so the check shows that SetDeltaVolume resets the field
    // and does not merely leave it.
    now.DeltaVol = 5;
    stock->SetNowData(now);
    stock->SetDeltaVolume();
    EXPECT_EQ(stock->GetNowData().DeltaVol, 0);
}

}  // namespace
}  // namespace QuoteStore
