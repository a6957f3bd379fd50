/*
 * Checks the conversion of A+H replies into minute series and grid rows, apart from any feed or
 * module. A minute's time decides its slot in the Hong Kong day, and the series runs up to the
 * newest slot reached. Times outside the day are skipped and reported in one debug line, whereas a
 * missing or impossible figure throws and so refuses the whole reply.
 */
#include "QuoteStore/ah/detail/AHReplies.h"

#include "AHReplyEntries.h"

#include "ServiceFakes.h"

#include "ZorPlugInterface/contract/ServiceGlobals.h"
#include "qpl/FieldSet.h"

#include <gtest/gtest.h>

namespace {

using namespace QuoteStore;

using quotestoretest::Minute;

qpl::TDFieldSet Series(const std::vector<qpl::TDFieldSet>& entries)
{
    qpl::TDFieldSet reply;
    reply.AddSequence(QStringLiteral("AHREAL_STOCKDATALIST"), qpl::TDSequence(entries));
    return reply;
}

// The minutes of a whole Hong Kong day, each priced by its slot.
std::vector<qpl::TDFieldSet> WholeDay()
{
    std::vector<qpl::TDFieldSet> entries;
    // m counts minutes from midnight: 570 gives time 93000 and price 0, 720 gives 120000 and price
    // 150, so the morning fills slots 0 to 150.
    for (int m = 9 * 60 + 30; m <= 12 * 60; ++m)
        entries.push_back(Minute(static_cast<std::uint32_t>(m / 60 * 10000 + m % 60 * 100), m - 570));
    // Starts at 13:31, where 811 - 810 + 151 gives slot 152, and ends at 16:00 with 301. Slot 151
    // is left for the caller to fill, so the list has 301 entries, not 302.
    for (int m = 13 * 60 + 31; m <= 16 * 60; ++m)
        entries.push_back(Minute(static_cast<std::uint32_t>(m / 60 * 10000 + m % 60 * 100), m - 810 + 151));
    return entries;
}

// The recorder takes the place of the global debug service for the length of a test, so the lines
// written can be counted.
class AHMinuteSeriesTest : public ::testing::Test {
protected:
    std::shared_ptr<servicefakes::RecordingDebug> debug_ = std::make_shared<servicefakes::RecordingDebug>();
    servicefakes::Assigned<ZorPlugInterface::IDebugServers> assignedDebug_{ZorPlugInterface::DebugServers, debug_};
};

TEST_F(AHMinuteSeriesTest, AWholeDayKeepsItsNewestMinuteAtSlot301)
{
    std::vector<qpl::TDFieldSet> entries = WholeDay();
    entries.insert(entries.begin() + 151, Minute(133000, 151));  // 13:30 opens slot 151
    ASSERT_EQ(entries.size(), 302U);

    const auto series = ConvertQPLToAHStockMinData(Series(entries));

    ASSERT_TRUE(series);
    ASSERT_EQ(series->items.size(), 302U);
    EXPECT_FLOAT_EQ(series->items[150].Price, 150);
    EXPECT_FLOAT_EQ(series->items[151].Price, 151);
    EXPECT_FLOAT_EQ(series->items[301].Price, 301);
    EXPECT_EQ(series->moment, 160000);
    EXPECT_TRUE(debug_->lines().isEmpty());
}

TEST_F(AHMinuteSeriesTest, TheSeriesRunsToTheNewestSlotReached)
{
    const auto series = ConvertQPLToAHStockMinData(
        Series({Minute(93000, 10), Minute(93100, 10.1), Minute(93200, 10.2)}));
    ASSERT_TRUE(series);
    ASSERT_EQ(series->items.size(), 3U);
    EXPECT_FLOAT_EQ(series->items.back().Price, 10.2F);
    EXPECT_EQ(series->moment, 93200);
}

TEST_F(AHMinuteSeriesTest, ASlotBeyondTheListsLengthIsTakenAsItsLastEntry)
{
    // 16:00 belongs to slot 301, but the list has two entries, so the slot is cut down to index 1
    // and the series does not grow to 302 items.
    const auto series = ConvertQPLToAHStockMinData(Series({Minute(93000, 10), Minute(160000, 11)}));
    ASSERT_TRUE(series);
    ASSERT_EQ(series->items.size(), 2U);
    EXPECT_FLOAT_EQ(series->items[1].Price, 11);
}

TEST_F(AHMinuteSeriesTest, EntriesOutsideTheDayAreSkippedWithOneLineAndTheRestIsKept)
{
    // 91500 is before the day and 256000 is no time of day. Both are counted in a single line, and
    // the other three keep slots 0, 1 and 2.
    const auto series = ConvertQPLToAHStockMinData(Series(
        {Minute(91500, 9), Minute(93000, 10), Minute(256000, 99), Minute(93100, 10.1), Minute(93200, 10.2)}));
    ASSERT_TRUE(series);
    EXPECT_FLOAT_EQ(series->items[0].Price, 10);
    EXPECT_FLOAT_EQ(series->items[2].Price, 10.2F);
    ASSERT_EQ(debug_->lines().size(), 1);
    EXPECT_TRUE(debug_->lines().front().contains(QStringLiteral("2 entries")));
}

TEST_F(AHMinuteSeriesTest, NoListIsNoSeriesAndAnEmptyListAnEmptyOne)
{
    // The two cases stay apart for the caller: no list gives no value, while an empty list gives a
    // series without items and with moment 0.
    EXPECT_FALSE(ConvertQPLToAHStockMinData(qpl::TDFieldSet()));
    const auto empty = ConvertQPLToAHStockMinData(Series({}));
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->items.empty());
    EXPECT_EQ(empty->moment, 0);
}

TEST_F(AHMinuteSeriesTest, AMissingOrImpossibleFigureRefusesTheWholeList)
{
    qpl::TDFieldSet noTime;
    noTime.AddDecimal(QStringLiteral("Price"), 1);
    // Unlike a time outside the day, an entry without a time is not skipped: the good minute
    // before it is lost as well.
    EXPECT_ANY_THROW(ConvertQPLToAHStockMinData(Series({Minute(93000, 1), noTime})));
    EXPECT_ANY_THROW(ConvertQPLToAHStockMinData(Series({Minute(93000, -1)})));
}

TEST(AHGridRowsTest, RowsCarryTheAHCodeNumberAndTheQuoteFigures)
{
    qpl::TDFieldSet row;
    row.AddAscii(QStringLiteral("CodeNum"), QStringLiteral("001398"));
    row.AddDecimal(QStringLiteral("PrevClose"), 4.5);
    row.AddDecimal(QStringLiteral("NowPrice"), 4.6);
    row.AddDecimal(QStringLiteral("SellVol1"), 2000);
    row.AddDecimal(QStringLiteral("Premium"), 30);
    qpl::TDFieldSet reply;
    reply.AddSequence(QStringLiteral("HQ_AHTYPE_LIST"), qpl::TDSequence({row}));

    const TStockGridData rows = ConvertQPLToAHStockGridData(reply);

    ASSERT_EQ(rows.size(), 1U);
    // The reply's 001398 comes back as the pair's number, 3000000 + 1398.
    EXPECT_EQ(rows[0].CodeNum, 3001398);
    EXPECT_FLOAT_EQ(rows[0].PrevClose, 4.5F);
    EXPECT_FLOAT_EQ(rows[0].NowPrice, 4.6F);
    EXPECT_FLOAT_EQ(rows[0].SellVol1, 2000);
    EXPECT_FLOAT_EQ(rows[0].TodayOpen, 0);
    // Figures the row does not carry stay 0. The change rate is not worked out from the prices
    // either, though 4.6 against 4.5 would give one.
    EXPECT_FLOAT_EQ(rows[0].ChangeRate, 0);
    EXPECT_TRUE(ConvertQPLToAHStockGridData(qpl::TDFieldSet()).empty());
}

TEST(AHGridRowsTest, ARowWithoutACodeRefusesTheRows)
{
    qpl::TDFieldSet row;
    // Five digits where a code has six: the conversion throws instead of leaving the row out.
    row.AddAscii(QStringLiteral("CodeNum"), QStringLiteral("13980"));
    qpl::TDFieldSet reply;
    reply.AddSequence(QStringLiteral("HQ_AHTYPE_LIST"), qpl::TDSequence({row}));
    EXPECT_ANY_THROW(ConvertQPLToAHStockGridData(reply));
}

}  // namespace
