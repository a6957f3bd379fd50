/*
 * Checks how replies are read into points, days and details, and how new five-point data joins a
 * stored series. The readers tell a reply that holds nothing from one that holds an empty result,
 * and throw when an entry cannot be read. Entries are built with amounts that rise field by field,
 * so a value read into the wrong field is noticed.
 */
#include "QuoteStore/flowdetail/detail/FlowDetailReplies.h"

#include "FlowDetailTestSupport.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using namespace QuoteStore;

using quotestoretest::AmountNames;

// The first field gets the given value and each next one a value higher: from 1, BuyBigOrder is 1
// and SelLargeOrder, the eighth, is 8.
void AddRisingAmounts(qpl::TDFieldSet& entry, double first)
{
    double value = first;
    for (const char* name : AmountNames)
        entry.AddDecimal(QString::fromLatin1(name), value++);
}

qpl::TDFieldSet DayEntry(std::uint32_t date, std::uint32_t stopBit, double amount = 1)
{
    qpl::TDFieldSet entry;
    entry.AddUInt32(QStringLiteral("Date"), date);
    entry.AddUInt32(QStringLiteral("StopBit"), stopBit);
    AddRisingAmounts(entry, amount);
    return entry;
}

qpl::TDFieldSet PointEntry(std::uint32_t moment)
{
    qpl::TDFieldSet entry;
    entry.AddUInt32(QStringLiteral("Moment"), moment);
    AddRisingAmounts(entry, 1);
    return entry;
}

// An empty vector still adds the list, so a reply without one has to be built by hand.
qpl::TDFieldSet WithList(const QString& list, std::vector<qpl::TDFieldSet> entries)
{
    qpl::TDFieldSet reply;
    reply.AddUInt32(QStringLiteral("ErrCode"), 0);
    reply.AddSequence(list, qpl::TDSequence(std::move(entries)));
    return reply;
}

// The amounts are fillers; the merge tests compare moments only.
std::vector<TStockOneFinaItem> Points(std::initializer_list<std::uint32_t> moments)
{
    std::vector<TStockOneFinaItem> points;
    for (std::uint32_t moment : moments)
        points.push_back({moment, 1, 2, 3, 4, 5, 6, 7, 8});
    return points;
}

std::vector<std::uint32_t> Moments(const std::vector<TStockOneFinaItem>& points)
{
    std::vector<std::uint32_t> moments;
    for (const TStockOneFinaItem& point : points)
        moments.push_back(point.Moment);
    return moments;
}

struct MergeCase {
    const char* what;
    std::vector<TStockOneFinaItem> stored;
    std::vector<TStockOneFinaItem> received;
    std::vector<std::uint32_t> expected;
};

TEST(FivePointMerge, TakesOnlyPointsAStepPastTheLastOne)
{
    // The step is a plain difference of hhmmss numbers. From 94000, the point 94300 is 300 on and
    // skipped, while 94500 is 500 on and taken; from 95500, the point 95900 is 400 on and skipped,
    // while 100000 is 4500 on. An empty list received clears the series, but one holding only
    // older points leaves it as it was.
    const MergeCase cases[] = {
        {"first points after the session start", {}, Points({93000, 93500, 93600}), {93500}},
        {"points at, shortly and well after the last", Points({93500, 94000}), Points({94000, 94300, 94500}),
         {93500, 94000, 94500}},
        {"the step counts on hhmmss numbers across the hour", Points({95500}), Points({95900, 100000}),
         {95500, 100000}},
        {"the step counts on hhmmss numbers across noon", Points({112500}), Points({113000, 130000, 130500}),
         {112500, 113000, 130000, 130500}},
        {"no points received empties the series", Points({93500, 94000}), {}, {}},
        {"points older than the last are never taken", Points({100000}), Points({93500, 95500}), {100000}},
    };
    for (const MergeCase& c : cases)
        EXPECT_EQ(Moments(MergeFivePoints(c.stored, c.received)), c.expected) << c.what;
}

TEST(FivePointReply, ReadsMomentsAndAmountsInOrder)
{
    const auto points = ReadFivePoints(
        WithList(QStringLiteral("GGFINAFIVE_MoneyDataList"), {PointEntry(93500), PointEntry(94000)}));
    ASSERT_TRUE(points);
    EXPECT_EQ(Moments(*points), (std::vector<std::uint32_t>{93500, 94000}));
    // The first and the eighth amount together show that the fields are read in their order.
    EXPECT_FLOAT_EQ((*points)[0].BuyBigOrder, 1);
    EXPECT_FLOAT_EQ((*points)[0].SelLargeOrder, 8);
}

TEST(FivePointReply, WithoutTheListReadsNothing)
{
    qpl::TDFieldSet reply;
    reply.AddUInt32(QStringLiteral("ErrCode"), 0);
    // No result, rather than an empty one, because an empty list means that the stored points are
    // to be cleared.
    EXPECT_FALSE(ReadFivePoints(reply));
}

TEST(FivePointReply, RefusesAMomentBeyondTheDay)
{
    // 240000 is the first hhmmss value past the end of the day.
    EXPECT_THROW(ReadFivePoints(WithList(QStringLiteral("GGFINAFIVE_MoneyDataList"), {PointEntry(240000)})),
                 std::range_error);
}

TEST(FlowDays, StopFlagsRideOnTheDate)
{
    const auto days =
        ReadFlowDays(WithList(QStringLiteral("HISLIST"), {DayEntry(20240305, 0), DayEntry(20240304, 1)}),
                     TFlowDateForm::WithStopFlag);
    ASSERT_TRUE(days);
    ASSERT_EQ(days->size(), 2u);
    EXPECT_EQ((*days)[0].Date, 20240305);
    // The flag is added as 1 times 100000000, so 20240304 becomes 120240304.
    EXPECT_EQ((*days)[1].Date, 120240304);
    EXPECT_FLOAT_EQ((*days)[0].SelLargeOrder, 8);
    EXPECT_EQ((*days)[0].Extra, 0);
}

TEST(FlowDays, StatisticsKeepThePlainDate)
{
    // Built without a stop bit, which this form does not need. The date arrives with a flag
    // already in it, and the hundred millions are dropped: 120240304 becomes 20240304.
    qpl::TDFieldSet entry;
    entry.AddUInt32(QStringLiteral("Date"), 120240304);
    AddRisingAmounts(entry, 1);
    const auto days = ReadFlowDays(WithList(QStringLiteral("HISLIST"), {entry}), TFlowDateForm::PlainDate);
    ASSERT_TRUE(days);
    EXPECT_EQ(days->at(0).Date, 20240304);
}

TEST(FlowDays, AnEmptyListReadsNothingAndAMissingListNoDays)
{
    // For days the two cases are the other way round from the five points: an empty list gives no
    // result, and a missing list gives a result with no days.
    EXPECT_FALSE(ReadFlowDays(WithList(QStringLiteral("HISLIST"), {}), TFlowDateForm::WithStopFlag));
    qpl::TDFieldSet bare;
    bare.AddUInt32(QStringLiteral("ErrCode"), 0);
    const auto days = ReadFlowDays(bare, TFlowDateForm::WithStopFlag);
    ASSERT_TRUE(days);
    EXPECT_TRUE(days->empty());
}

TEST(FlowDays, AnEntryThatCannotBeReadFailsTheReply)
{
    const qpl::TDFieldSet negative = DayEntry(20240305, 0, -3);
    // Has its date and stop bit but none of the amounts.
    qpl::TDFieldSet missing;
    missing.AddUInt32(QStringLiteral("Date"), 20240305);
    missing.AddUInt32(QStringLiteral("StopBit"), 0);
    const qpl::TDFieldSet bad[] = {
        DayEntry(20240305, 21),  // the flagged date would not fit the date field
        DayEntry(120240305, 0),  // no date
        negative,
        missing,
    };
    // A good entry stands before each bad one, to show that a single bad entry fails the whole
    // reply and no partial list comes back.
    for (const qpl::TDFieldSet& entry : bad)
        EXPECT_ANY_THROW(
            ReadFlowDays(WithList(QStringLiteral("HISLIST"), {DayEntry(20240304, 0), entry}),
                         TFlowDateForm::WithStopFlag));
}

TEST(FlowDays, DayPointsCarryTheirDates)
{
    // The same entries as a day history, but read into points: the date with its stop flag goes
    // into Moment.
    const auto points = ReadFlowDayPoints(WithList(QStringLiteral("HISLIST"), {DayEntry(20240305, 1)}));
    ASSERT_TRUE(points);
    EXPECT_EQ(Moments(*points), (std::vector<std::uint32_t>{120240305}));
}

TEST(FlowDetail, ReadsTheDateAndTheEightAmounts)
{
    // A detail is read straight from the reply, not from a list. Starting at 10, the eight amounts
    // run from 10 to 17.
    qpl::TDFieldSet reply;
    reply.AddUInt32(QStringLiteral("Date"), 20240305);
    AddRisingAmounts(reply, 10);
    const TStockOneFinaItem detail = ReadFlowDetail(reply);
    EXPECT_EQ(detail.Moment, 20240305u);
    EXPECT_FLOAT_EQ(detail.BuyBigOrder, 10);
    EXPECT_FLOAT_EQ(detail.SelBigOrder, 11);
    EXPECT_FLOAT_EQ(detail.BuyMinOrder, 12);
    EXPECT_FLOAT_EQ(detail.SelLargeOrder, 17);
}

}  // namespace
