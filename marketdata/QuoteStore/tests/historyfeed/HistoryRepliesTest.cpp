/*
 * Checks how history replies and past-day file paths are read. Small helpers nest field sets into
 * a reply, which goes to a reader that returns data, returns an empty optional or throws. One bad
 * entry has to refuse the whole reply, so a caller does not get part of a list. For bar lists the
 * stop bits travel beside the items as marks, and ConvertQPLToHisData puts them into the state of
 * the period it was given, which must stay untouched if the list is refused.
 */
#include "QuoteStore/historyfeed/detail/HistoryReplies.h"

#include "HistoryFeedTestSupport.h"

#include "qpl/FieldSet.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using namespace QuoteStore;

using quotestoretest::Bar;

// An empty vector still adds HISLIST, which gives a list with no entries; a reply without the list
// has to be built by hand.
qpl::TDFieldSet BarReply(std::vector<qpl::TDFieldSet> bars)
{
    qpl::TDFieldSet reply;
    reply.AddUInt32(QStringLiteral("ErrCode"), 0);
    reply.AddSequence(QStringLiteral("HISLIST"), qpl::TDSequence(std::move(bars)));
    return reply;
}

// Average and volume are derived from the price so that a mixed-up field or slot shows: price 12
// gives average 11.5 and volume 1200.
qpl::TDFieldSet ReplyMinute(double price)
{
    qpl::TDFieldSet entry;
    entry.AddDecimal(QStringLiteral("Price"), price);
    entry.AddDecimal(QStringLiteral("AvgPrice"), price - 0.5);
    entry.AddDecimal(QStringLiteral("Volume"), 100 * price);
    return entry;
}

// The list name is a parameter because Hong Kong days keep their minutes under STOCKLIST and the
// others under MinList.
qpl::TDFieldSet Day(std::uint32_t date, const QString& listName, std::vector<qpl::TDFieldSet> minutes)
{
    qpl::TDFieldSet day;
    day.AddUInt32(QStringLiteral("Date"), date);
    day.AddSequence(listName, qpl::TDSequence(std::move(minutes)));
    return day;
}

qpl::TDFieldSet PastDaysReply(std::vector<qpl::TDFieldSet> days)
{
    qpl::TDFieldSet reply;
    reply.AddUInt32(QStringLiteral("ErrCode"), 0);
    reply.AddSequence(QStringLiteral("HISDATA_LIST"), qpl::TDSequence(std::move(days)));
    return reply;
}

const QString MinList = QStringLiteral("HISDATA_MIN_LIST");
constexpr int ReplyToday = 20240617;

TEST(HistoryList, EntriesComeInReplyOrderWithTheirStopBits)
{
    // The dates are out of order on purpose, since the reader must not sort them. The middle bar
    // has stop bits 0 and so leaves no mark, which is why three items give only two marks.
    const auto list = ReadHistoryList(BarReply({Bar(20240614, 10.5, 2), Bar(20240613, 10.2), Bar(20240617, 10.8, 4)}));
    ASSERT_TRUE(list);
    ASSERT_EQ(list->Items.size(), 3U);
    // The unary plus yields a value, so the macro binds its reference to a temporary and not to
    // the field itself.
    EXPECT_EQ(+list->Items[1].Date, 20240613U);
    EXPECT_FLOAT_EQ(+list->Items[2].Close, 10.8F);
    ASSERT_EQ(list->Marks.size(), 2U);
    EXPECT_EQ(list->Marks[0].Bits, 2U);
    EXPECT_EQ(list->Marks[1].Date, 20240617U);
}

TEST(HistoryList, NoListIsNothingAndAnEmptyListIsEmpty)
{
    qpl::TDFieldSet reply;
    reply.AddUInt32(QStringLiteral("ErrCode"), 0);
    // A caller has to tell these apart: without HISLIST the optional is empty, while an empty
    // HISLIST gives a list that holds no items.
    EXPECT_FALSE(ReadHistoryList(reply));
    const auto empty = ReadHistoryList(BarReply({}));
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->Items.empty());
}

TEST(HistoryList, AnEntryThatDoesNotReadRefusesTheWholeList)
{
    qpl::TDFieldSet noClose;
    noClose.AddUInt32(QStringLiteral("Date"), 20240614);
    EXPECT_ANY_THROW(ReadHistoryList(BarReply({Bar(20240613, 10), noClose})));
    // Bar copies its number into the prices, the amount and the volume, so this shows that a
    // negative bar is refused but not which field was the cause.
    EXPECT_ANY_THROW(ReadHistoryList(BarReply({Bar(20240613, -1)})));
    EXPECT_ANY_THROW(ReadHistoryList(BarReply({Bar(20240613, std::numeric_limits<double>::infinity())})));
}

struct TStopBitCase {
    const char* name;
    bool noOlderBefore;
    std::vector<TStopMark> marks;
    bool noOlderAfter;
    std::int32_t loadYear;
    bool upToDate;
};

TEST(StopBits, AreFlagsAppliedInOrder)
{
    // Bit 1 sets NoOlderData, bit 2 sets LoadYear to the year before the mark's date, and bit 4
    // sets UpToDate; they combine, so 6 on 20240614 gives 2023 and up to date. Once NoOlderData is
    // set, bits 1 and 2 of later marks do nothing, while 4 still counts. NoOlderDataMark is taken
    // off a date before its year is used, which leaves 2014 for a marked 20150105.
    const TStopBitCase cases[] = {
        {"1 sets no-older-data", false, {{1, 20150105}}, true, 0, false},
        {"2 asks for the year before", false, {{2, 20150105}}, false, 2014, false},
        {"4 marks up to date", false, {{4, 20240614}}, false, 0, true},
        {"1 and 4 on one entry", false, {{5, 20240614}}, true, 0, true},
        {"2 and 4 on one entry", false, {{6, 20240614}}, false, 2023, true},
        {"2 after 1 changes nothing", false, {{1, 20150105}, {2, 20160105}}, true, 0, false},
        {"a set no-older-data ignores 1 and 2", true, {{3, 20150105}}, true, 0, false},
        {"4 counts even with no-older-data set", true, {{4, 20240614}}, true, 0, true},
        {"the no-older-data mark is no year", false, {{2, NoOlderDataMark + 20150105}}, false, 2014, false},
    };
    for (const TStopBitCase& c : cases) {
        THisDataInfo state{};
        state.NoOlderData = c.noOlderBefore;
        ApplyStopBits(state, c.marks);
        EXPECT_EQ(state.NoOlderData, c.noOlderAfter) << c.name;
        EXPECT_EQ(+state.LoadYear, c.loadYear) << c.name;
        EXPECT_EQ(state.UpToDate, c.upToDate) << c.name;
    }
}

TEST(StopBits, GoToTheStateOfTheConvertedPeriod)
{
    struct TCase {
        THistoryPeriod period;
        // Names the getter of the state that the period should change, so one loop can check the
        // four of them.
        THisDataInfo (IHisData2::*state)() const;
        std::uint32_t first, second;
    };
    // Minute bars are dated by month, day, hour and minute without a year: 1050945 is 5 January,
    // 09:45.
    const TCase cases[] = {{THistoryPeriod::Day, &IHisData2::GetDayHisInfo, 20150105, 20150106},
                           {THistoryPeriod::Week, &IHisData2::GetWeekHisInfo, 20150105, 20150106},
                           {THistoryPeriod::Month, &IHisData2::GetMonthHisInfo, 20150105, 20150106},
                           {THistoryPeriod::Min15, &IHisData2::GetMinHisInfo, 1050945, 1051000}};
    for (const TCase& c : cases) {
        THisData2 his;
        const THisData items = ConvertQPLToHisData(BarReply({Bar(c.first, 3, 1), Bar(c.second, 4, 4)}), his, c.period);
        EXPECT_EQ(items.size(), 2U);
        const THisDataInfo state = (his.*c.state)();
        EXPECT_TRUE(state.NoOlderData) << static_cast<int>(c.period);
        EXPECT_TRUE(state.UpToDate) << static_cast<int>(c.period);
        // Outside the Day case the day state must not have picked up the mark.
        EXPECT_FALSE(his.GetDayHisInfo().UpToDate && c.period != THistoryPeriod::Day);
    }
}

TEST(StopBits, AListThatDoesNotReadLeavesTheStateAlone)
{
    THisData2 his;
    qpl::TDFieldSet bad = Bar(20150106, 4);
    bad.AddAscii(QStringLiteral("Close"), QStringLiteral("x"));
    // The good bar comes first and carries bit 1, so a reader that applied bits as it went would
    // have set NoOlderData before the second bar threw.
    EXPECT_ANY_THROW(ConvertQPLToHisData(BarReply({Bar(20150105, 3, 1), bad}), his, THistoryPeriod::Day));
    EXPECT_FALSE(his.GetDayHisInfo().NoOlderData);
}

TEST(StopBits, ABarDatedOutsideItsPeriodRefusesTheListAndItsMarks)
{
    struct TCase {
        THistoryPeriod period;
        std::uint32_t date;
        bool read;
    };
    // Day, week and month bars need a real calendar date with NoOlderDataMark added at most once,
    // so 29 February passes for 2024 and fails for 2023. Minute bars need a valid month, day, hour
    // and minute. 2291500 passes because no year is there to rule it out, 20240614 would be month
    // 20, 6142500 has hour 25 and 6140960 has minute 60.
    const TCase cases[] = {
        {THistoryPeriod::Day, 20240229, true},
        {THistoryPeriod::Day, NoOlderDataMark + 20240229, true},
        {THistoryPeriod::Day, 0, false},
        {THistoryPeriod::Day, 20241341, false},
        {THistoryPeriod::Day, 20230229, false},
        {THistoryPeriod::Day, 2 * NoOlderDataMark + 20240229, false},
        {THistoryPeriod::Week, 6140930, false},
        {THistoryPeriod::Month, 20240631, false},
        {THistoryPeriod::Min5, 2291500, true},
        {THistoryPeriod::Min5, 20240614, false},
        {THistoryPeriod::Min30, 6142500, false},
        {THistoryPeriod::Min60, 6140960, false},
    };
    for (const TCase& c : cases) {
        THisData2 his;
        const qpl::TDFieldSet reply = BarReply({Bar(c.date, 3, 1)});
        if (c.read) {
            EXPECT_EQ(ConvertQPLToHisData(reply, his, c.period).size(), 1U) << c.date;
            continue;
        }
        EXPECT_THROW(ConvertQPLToHisData(reply, his, c.period), std::range_error) << c.date;
        // The refused bar carried bit 1, so the flag is looked for in the four states, in case it
        // landed in that of another period.
        EXPECT_FALSE(his.GetDayHisInfo().NoOlderData || his.GetWeekHisInfo().NoOlderData ||
                     his.GetMonthHisInfo().NoOlderData || his.GetMinHisInfo().NoOlderData)
            << c.date;
    }
}

TEST(PastDays, TodayIsLeftOutAndEachDayStartsFromZeroedSlots)
{
    // Today sits in the middle, so the reader has to skip it and go on. The last day has one
    // minute after a day of three; a slot buffer that was not cleared would leave price 11 in its
    // second slot.
    const auto days = ReadPastStockDays(
        PastDaysReply({Day(20240613, MinList, {ReplyMinute(10), ReplyMinute(11), ReplyMinute(12)}),
                       Day(ReplyToday, MinList, {ReplyMinute(20)}),
                       Day(20240614, MinList, {ReplyMinute(13)})}),
        ReplyToday);
    ASSERT_EQ(days.size(), 2U);
    EXPECT_EQ(days[0].Date, 20240613);
    EXPECT_FLOAT_EQ(days[0].Slots[2].Price, 12);
    EXPECT_FLOAT_EQ(days[0].Slots[2].AvePrice, 11.5);
    EXPECT_EQ(days[1].Date, 20240614);
    EXPECT_FLOAT_EQ(days[1].Slots[0].Price, 13);
    EXPECT_FLOAT_EQ(days[1].Slots[1].Price, 0) << "nothing of the day before";
}

TEST(PastDays, IndexMinutesCarryAmountAndCounts)
{
    qpl::TDFieldSet minute = ReplyMinute(3000);
    minute.AddDecimal(QStringLiteral("Amount"), 5e8);
    minute.AddDecimal(QStringLiteral("UpCount"), 700);
    minute.AddDecimal(QStringLiteral("DownCount"), 300);
    const auto days = ReadPastIndexDays(PastDaysReply({Day(20240614, MinList, {minute, ReplyMinute(3001)})}), ReplyToday);
    ASSERT_EQ(days.size(), 1U);
    // NPrice is filled from AvgPrice, here 3000 less 0.5.
    EXPECT_FLOAT_EQ(days[0].Slots[0].NPrice, 2999.5);
    EXPECT_FLOAT_EQ(days[0].Slots[0].UpCount, 700);
    EXPECT_FLOAT_EQ(days[0].Slots[1].Amount, 0) << "absent is 0";
}

TEST(PastDays, HongKongDaysReadTheirOwnListUpTo302Minutes)
{
    // 302 minutes is exactly the limit and is kept whole; one more must throw and not be cut to
    // fit.
    const std::vector<qpl::TDFieldSet> full(302, ReplyMinute(300));
    const auto days = ReadPastHongKongDays(
        PastDaysReply({Day(ReplyToday, QStringLiteral("STOCKLIST"), {ReplyMinute(1)}),
                       Day(20240614, QStringLiteral("STOCKLIST"), full)}),
        ReplyToday);
    ASSERT_EQ(days.size(), 1U) << "today skipped, the rest kept";
    EXPECT_EQ(days[0].Slots.size(), 302U);
    const std::vector<qpl::TDFieldSet> tooMany(303, ReplyMinute(300));
    EXPECT_ANY_THROW(ReadPastHongKongDays(PastDaysReply({Day(20240614, QStringLiteral("STOCKLIST"), tooMany)}), ReplyToday));
}

TEST(PastDays, ADayThatDoesNotReadRefusesTheReply)
{
    // 243 minutes is too many for a stock day, though a Hong Kong day could hold them.
    const std::vector<qpl::TDFieldSet> tooMany(243, ReplyMinute(10));
    EXPECT_ANY_THROW(ReadPastStockDays(PastDaysReply({Day(20240614, MinList, tooMany)}), ReplyToday));
    qpl::TDFieldSet negative = ReplyMinute(10);
    negative.AddDecimal(QStringLiteral("Price"), -1);
    EXPECT_ANY_THROW(ReadPastStockDays(PastDaysReply({Day(20240614, MinList, {negative})}), ReplyToday));
    // A day without the expected list is refused, not read as a day without minutes.
    EXPECT_ANY_THROW(ReadPastStockDays(PastDaysReply({Day(20240614, QStringLiteral("OTHER"), {})}), ReplyToday));
}

TEST(PastDayPaths, NameTheSecurityAndTheDay)
{
    struct TCase {
        const char* path;
        std::optional<TPastDayFile> expected;
    };
    // A path is read from its end: file, market folder, date folder, then min for stocks or minEx
    // for indexes, with either kind of slash. Folder and kind together give the market type, so
    // 000001 is 19 under minEx and Sh but 0 under min and Sz. A seven-digit date, a five-digit
    // code, an unknown folder or a step upwards gives nothing.
    const TCase cases[] = {
        {"C:\\Zor\\Data\\minEx\\20240614\\Sh\\000001.dat", TPastDayFile{20240614, QStringLiteral("000001"), 19}},
        {"Data\\minEx\\20240614\\Sz\\399001.dat", TPastDayFile{20240614, QStringLiteral("399001"), 9}},
        {"Data\\min\\20240614\\Sh\\600000.dat", TPastDayFile{20240614, QStringLiteral("600000"), 10}},
        {"/data/min/20240613/Sz/000001.dat", TPastDayFile{20240613, QStringLiteral("000001"), 0}},
        {"Data\\max\\20240614\\Sh\\600000.dat", std::nullopt},
        {"Data\\min\\20240614\\Hk\\600000.dat", std::nullopt},
        {"Data\\min\\2024061\\Sh\\600000.dat", std::nullopt},
        {"Data\\min\\20240614\\Sh\\60000.dat", std::nullopt},
        {"Data\\min\\20240614\\Sh\\..\\600000.dat", std::nullopt},
        {"min\\20240614\\Sh", std::nullopt},
    };
    for (const TCase& c : cases) {
        const auto parsed = GetDateFromFilePath(QString::fromLatin1(c.path));
        // Has to be fatal: once both sides agree on having a value, a parsed path means that
        // expected can be dereferenced too.
        ASSERT_EQ(parsed.has_value(), c.expected.has_value()) << c.path;
        if (!parsed)
            continue;
        EXPECT_EQ(parsed->Date, c.expected->Date) << c.path;
        EXPECT_EQ(parsed->Code, c.expected->Code) << c.path;
        EXPECT_EQ(parsed->MarketType, c.expected->MarketType) << c.path;
    }
}

TEST(PastDayPaths, AnAHDayIsItsDateFolderAndCode)
{
    // This path has no market folder, and the folder before the file has to be a date.
    const auto parsed = AH_GetDateFromFilePath(QStringLiteral("AH\\20240614\\000700.dat"));
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->Date, 20240614);
    EXPECT_EQ(parsed->Code, u"000700");
    EXPECT_FALSE(AH_GetDateFromFilePath(QStringLiteral("AH\\latest\\000700.dat")));
    EXPECT_FALSE(AH_GetDateFromFilePath(QStringLiteral("000700.dat")));
}

}  // namespace
