/*
 * Checks how deal lists become rows of a quote cell: the texts of time, volume and repeat counter,
 * the top of each row, and which deals are left out. Nothing is painted; dealRows and
 * indexDetailRows return plain row data whose fields the tests read. Rows stand 19 pixels apart,
 * so a cell of 100 holds five. dealRows also takes a memo of the last row shown, which links one
 * call to the next for the same panel; rowsOf starts with a fresh memo each time, so its calls do
 * not affect one another.
 */
#include "ZorControl/quote/l1cells/DealRows.h"
#include "ZorControl/quote/panel/L1Vcl.h"
#include "DealLists.h"

#include <gtest/gtest.h>

#include <limits>
#include <tuple>

using namespace ZorControl;

namespace {

using deallists::deal;
using deallists::seconds;

std::vector<int> tops(const std::vector<TDealRow>& rows)
{
    std::vector<int> result;
    for (const TDealRow& row : rows)
        result.push_back(row.y);
    return result;
}

std::vector<QString> times(const std::vector<TDealRow>& rows)
{
    std::vector<QString> result;
    for (const TDealRow& row : rows)
        result.push_back(row.timeText);
    return result;
}

std::vector<TDealRow> rowsOf(const TUIDealL2ListDynArray& list, const TDealListStyle& style = {}, int cellHeight = 100)
{
    TDealRowMemo last;
    return dealRows(list, cellHeight, cellHeight - 1, style, last);
}

struct TimeCase {
    std::int32_t moment;
    const char* text;
};

class DealTimeTextTest : public testing::TestWithParam<TimeCase> {};

TEST_P(DealTimeTextTest, ShowsTheTimeOfDay)
{
    EXPECT_EQ(dealTimeText(GetParam().moment), GetParam().text);
}

// Moments are times written as HHMMSS in one number; whole millions are dropped, so 2'235'959
// reads as 235959.
INSTANTIATE_TEST_SUITE_P(Moments, DealTimeTextTest,
                         testing::Values(TimeCase{93015, "09:30:15"}, TimeCase{1'093'015, "09:30:15"},
                                         TimeCase{150000, "15:00:00"}, TimeCase{5, "00:00:05"},
                                         TimeCase{2'235'959, "23:59:59"}));

TEST(RepeatCounterTextTest, RightAlignedInEightPlaces)
{
    EXPECT_EQ(repeatCounterText(2), "       2");
    // Nine digits exceed the eight places and are kept whole.
    EXPECT_EQ(repeatCounterText(123456789), "123456789");
}

struct VolumeCase {
    double volume;
    int marketType;
    const char* text;
};

class DealVolumeTextTest : public testing::TestWithParam<VolumeCase> {};

TEST_P(DealVolumeTextTest, CountsLotsOfTheMarket)
{
    EXPECT_EQ(dealVolumeText(GetParam().volume, GetParam().marketType), QString::fromUtf8(GetParam().text));
}

// Types 0 and 1 count 100 to a lot, type 3 counts 10 and type 13 counts 1. A result of 0 is raised
// to one lot. 100000 lots are still written out; 100001 turn into tens of thousands, 10万, and
// 2'000'000'000 into hundreds of millions, 20亿.
INSTANTIATE_TEST_SUITE_P(
    Lots, DealVolumeTextTest,
    testing::Values(VolumeCase{40, 0, "1"},  // rounds to no lot: one lot
                    VolumeCase{0, 0, "1"}, VolumeCase{40, 3, "4"}, VolumeCase{40, 13, "40"},
                    VolumeCase{10'000'000, 1, "100000"}, VolumeCase{10'000'100, 1, "10万"},
                    VolumeCase{200'000'000'000, 0, "20亿"}, VolumeCase{-500, 0, "-5"},
                    VolumeCase{std::numeric_limits<double>::quiet_NaN(), 0, "—"}));

TEST(DealRowsTest, EmptyListsAndListsStartingWithoutAMomentShowNothing)
{
    EXPECT_TRUE(rowsOf({}).empty());
    // The first deal ends the list, so the deal after it does not appear either.
    EXPECT_TRUE(rowsOf({deal(0), deal(93000)}).empty());
}

TEST(DealRowsTest, NewestDealsFillTheBottomAndAShortListMovesUp)
{
    const std::vector<TDealRow> full = rowsOf(seconds(10));  // five rows of 19 pixels
    EXPECT_EQ(tops(full), (std::vector<int>{2, 21, 40, 59, 78}));
    EXPECT_EQ(full.front().timeText, "09:30:05");
    EXPECT_EQ(full.back().timeText, "09:30:09");

    const std::vector<TDealRow> shortList = rowsOf(seconds(3));
    EXPECT_EQ(tops(shortList), (std::vector<int>{2, 21, 40}));
    EXPECT_EQ(shortList.front().timeText, "09:30:00");
}

TEST(DealRowsTest, ADealWithoutAMomentEndsTheList)
{
    TUIDealL2ListDynArray list = seconds(4);
    list[2].Moment = 0;
    EXPECT_EQ(times(rowsOf(list)), (std::vector<QString>{"09:30:00", "09:30:01"}));
}

TEST(DealRowsTest, RowsBelowTheBitmapAreLeftOut)
{
    TDealRowMemo last;
    // The fifth row would start at 78, two pixels above the end of the 80-pixel bitmap, and is
    // dropped although the cell has room for it.
    const std::vector<TDealRow> rows = dealRows(seconds(10), 100, 80, {}, last);
    EXPECT_EQ(tops(rows), (std::vector<int>{2, 21, 40, 59}));
}

TEST(DealRowsTest, CellsLowerThanARowShowNothing)
{
    // 18 divided by 19 gives no row, and a negative height must not turn into a row count.
    EXPECT_TRUE(rowsOf(seconds(3), {}, 18).empty());
    EXPECT_TRUE(rowsOf(seconds(3), {}, -40).empty());
}

TEST(DealRowsTest, ADealWithoutPriceOrVolumeLeavesItsRowEmpty)
{
    TUIDealL2ListDynArray list = seconds(5);
    list[1].Price = 0;
    list[3].Volume = 0;
    // Rows 1 and 3 would stand at 21 and 59; the others keep their places instead of moving up.
    EXPECT_EQ(tops(rowsOf(list)), (std::vector<int>{2, 40, 78}));
}

TEST(DealRowsTest, DealsOfOneMomentShowTheTimeOnceThenACounter)
{
    const TUIDealL2ListDynArray list{deal(93015, 10, 500, 1), deal(93015, 10, 500, 2), deal(93015, 10, 500, 3),
                                     deal(93016, 10, 500, 4), deal(93016, 10, 500, 5)};
    // The counter starts at 2 with the second deal of a moment and gives way to the clock time
    // when the moment changes.
    EXPECT_EQ(times(rowsOf(list)),
              (std::vector<QString>{"09:30:15", "       2", "       3", "09:30:16", "       2"}));
}

TEST(DealRowsTest, ADealRepeatingTheLastRowIsLeftOutOutsideLevelTwo)
{
    const TUIDealL2ListDynArray list{deal(93015, 10, 500, 7), deal(93015, 10, 500, 7), deal(93016, 10, 500, 8)};
    // The second deal has the moment and deal count of the row before it, so the place at 21 stays
    // empty; with level2 the same list is shown in full.
    EXPECT_EQ(tops(rowsOf(list)), (std::vector<int>{2, 40}));
    EXPECT_EQ(tops(rowsOf(list, {.level2 = true})), (std::vector<int>{2, 21, 40}));
}

TEST(DealRowsTest, TheLastRowIsKeptPerPanel)
{
    const TUIDealL2ListDynArray first{deal(93000, 10, 500, 6), deal(93015, 10, 500, 7)};
    const TUIDealL2ListDynArray second{deal(93015, 10, 500, 7), deal(93020, 10, 500, 9)};

    TDealRowMemo panelA;
    TDealRowMemo panelB;
    dealRows(first, 100, 99, {}, panelA);
    EXPECT_EQ(panelA.DealCnt, 7);
    EXPECT_EQ(panelA.DealMoment, 93015);
    EXPECT_EQ(dealRows(second, 100, 99, {}, panelB).size(), 2u);  // another panel's last row hides nothing
    // The memo still holds count 7 and moment 93015 from the first list, which match the first
    // deal here.
    EXPECT_EQ(dealRows(second, 100, 99, {}, panelA).size(), 1u);  // its own last row is not repeated
}

TEST(DealRowsTest, AOneDealListAlwaysShowsItsDeal)
{
    // The memo matches the only deal, yet it is shown: hiding it would leave the panel empty.
    TDealRowMemo last{7, 93015};
    EXPECT_EQ(dealRows({deal(93015, 10, 500, 7)}, 100, 99, {}, last).size(), 1u);
}

TEST(DealRowsTest, RowsCarryVolumeDirectionPriceAndBigOrder)
{
    TUIDealL2List up = deal(93015, 10.5f, 1'234'500, 3);
    up.UpFlag = 1;
    up.BigOrder = 1;
    const TUIDealL2List down = deal(93016, 9.5f, 40, 4);
    const TUIDealL2ListDynArray list{up, down};

    // UpFlag sets the direction, while the trend compares the price with preClose: 10.5 is above
    // 10 and 9.5 below it.
    const std::vector<TDealRow> rows = rowsOf(list, {.showBigOrder = true, .preClose = 10});
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].volumeText, "12345");
    EXPECT_TRUE(rows[0].up);
    EXPECT_TRUE(rows[0].bigOrder);
    EXPECT_FLOAT_EQ(rows[0].price, 10.5);
    EXPECT_EQ(rows[0].trend, TPriceTrend::Up);
    EXPECT_EQ(rows[1].volumeText, "1");
    EXPECT_FALSE(rows[1].up);
    EXPECT_EQ(rows[1].trend, TPriceTrend::Down);
    EXPECT_FALSE(rows[0].dealCount);

    EXPECT_FALSE(rowsOf(list, {.showBigOrder = false})[0].bigOrder);
}

TEST(DealRowsTest, ShenzhenCodesShowTheDealCountInHundredsOrThousands)
{
    const TUIDealL2ListDynArray list{deal(93015, 10, 500, 12345)};
    // 12345 / 100 = 123.45 by default, 12345 / 1000 = 12.345 with the second flag set. Without
    // showsDealCount the value is absent, and * on it would be undefined.
    EXPECT_DOUBLE_EQ(*rowsOf(list, {.showsDealCount = true})[0].dealCount, 123.45);
    EXPECT_DOUBLE_EQ(*rowsOf(list, {.showsDealCount = true, .isWarrantFundOrBShare = true})[0].dealCount, 12.345);
}

TEST(DealRowsTest, ALongListShowsItsNewestDeals)
{
    const std::vector<TDealRow> rows = rowsOf(seconds(5000), {}, 400);
    // 400 div 19 gives 21 rows.
    ASSERT_EQ(rows.size(), 21u);
    EXPECT_EQ(rows.back().timeText, dealTimeText(seconds(5000).back().Moment));
}

TEST(DealListOfDetailTest, MomentsFromAMillionUpAreDownDeals)
{
    TDealDataParam upDeal{.Moment = 93014, .Price = 10, .Volume = 300, .TimeText = {}, .DealCount = 5};
    TDealDataParam downDeal{.Moment = 1'093'015, .Price = 9.9f, .Volume = 200, .TimeText = {}, .DealCount = 6};
    const TUIDealL2ListDynArray list = dealListOfDetail({upDeal, downDeal});
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].UpFlag, 1);
    EXPECT_EQ(list[1].UpFlag, 0);
    // The extra million stays in the stored moment; it falls away when the time text is made.
    EXPECT_EQ(list[1].Moment, 1'093'015);
    EXPECT_FLOAT_EQ(list[1].Price, 9.9f);
    EXPECT_FLOAT_EQ(list[1].Volume, 200);
    EXPECT_EQ(list[1].DealCount, 6);

    const std::vector<TDealRow> rows = rowsOf(list);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].timeText, "09:30:15");
    EXPECT_FALSE(rows[1].up);
}

TEST(DealListOfTicksTest, TicksReadLikeDetails)
{
    const TDealDataList ticks{{93014, 10, 300, 5}, {1'093'015, 9.9f, 200, 6}};
    const TDealDataParams details{{.Moment = 93014, .Price = 10, .Volume = 300, .TimeText = {}, .DealCount = 5},
                                  {.Moment = 1'093'015, .Price = 9.9f, .Volume = 200, .TimeText = {}, .DealCount = 6}};
    const auto fields = [](const TUIDealL2List& d) {
        return std::tuple(d.Moment, d.Price, d.Volume, d.UpFlag, d.BigOrder, d.DealCount);
    };
    const TUIDealL2ListDynArray fromTicks = dealListOfTicks(ticks);
    const TUIDealL2ListDynArray fromDetails = dealListOfDetail(details);
    ASSERT_EQ(fromTicks.size(), fromDetails.size());
    for (std::size_t i = 0; i < fromTicks.size(); ++i)
        EXPECT_EQ(fields(fromTicks[i]), fields(fromDetails[i])) << i;
}

TEST(IndexDetailRowsTest, RowsStayInPlaceAndShowTheVolumeOfEachDeal)
{
    const TDealDataParams details{
        {.Moment = 93000, .Price = 3000, .Volume = 2'000'000, .PreVolume = 500'000, .TimeText = "09:30"},
        {.Moment = 93100, .Price = 0, .Volume = 3'000'000, .PreVolume = 2'000'000, .TimeText = "09:31"},
        {.Moment = 93200, .Price = 2990, .Volume = 3'000'000, .PreVolume = 3'500'000, .TimeText = "09:32"},
    };
    const std::vector<TIndexDetailRow> rows = indexDetailRows(details, 2995, 200);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].y, 3);
    EXPECT_EQ(rows[0].timeText, "09:30");
    // 2'000'000 - 500'000 = 1'500'000, written in units of ten thousand; there is no division into
    // lots here.
    EXPECT_EQ(rows[0].volumeText, "150万");
    EXPECT_EQ(rows[0].trend, TPriceTrend::Up);
    // The detail with price 0 leaves its place at 22 empty, so the third one stands at 3 + 2 * 19
    // = 41.
    EXPECT_EQ(rows[1].y, 41);
    EXPECT_EQ(rows[1].volumeText, "0");  // a falling total shows no volume
    EXPECT_EQ(rows[1].trend, TPriceTrend::Down);
}

TEST(IndexDetailRowsTest, OnlyRowsStartingInsideTheCell)
{
    TDealDataParams details(100, TDealDataParam{.Moment = 93000, .Price = 3000, .TimeText = {}});
    // A fourth row would start at 60, which is no longer inside the cell.
    EXPECT_EQ(indexDetailRows(details, 3000, 60).size(), 3u);  // tops 3, 22, 41
    EXPECT_TRUE(indexDetailRows({}, 3000, 60).empty());
    EXPECT_TRUE(indexDetailRows(details, 3000, 0).empty());
}

}  // namespace
