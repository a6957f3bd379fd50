// The chart window's code helpers over a small data centre.
#include "window/WindowFixture.h"

#include "IntradayChartL2/parts/CodeHelpers.h"
#include "IntradayChartL2/window/MultDayMinutes.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace windowtest;
namespace CodeHelpers = IntradayChartL2::CodeHelpers;

// Dates are whole numbers in the form yyyymmdd.
constexpr int Today = 20261216;
constexpr int Yesterday = 20261215;

TMultDayStockData Days(std::initializer_list<TMultDayStockDataItem> items) { return TMultDayStockData(items); }

TMultDayStockDataItem Day(int loaded, int codeNum, int date)
{
    // The braces zero the fields that are not set below.
    TMultDayStockDataItem day{};
    day.Loaded = loaded;
    day.CodeNum = codeNum;
    day.Date = date;
    return day;
}

// One call of DateToSend: the expected value is the date to request, or 0 when nothing needs to be
// sent.
struct SendCase {
    const char* name;
    TMultDayStockData days;
    int date;
    int expected;
};

TEST(CheckSendCommand, AsksOnlyTheDaysNotLoadedAndNotToday)
{
    // The order of the checks shows in the cases. An empty array asks for any date, even today;
    // only with entries in the array does today give 0. A past day gives 0 only if one entry has
    // the same code, the same date and its loaded mark set.
    const SendCase cases[] = {
        {"empty array, today", {}, Today, Today},
        {"empty array, past day", {}, Yesterday, Yesterday},
        {"today comes live whatever the array holds", Days({Day(0, PingAn, 0)}), Today, 0},
        {"the day loaded", Days({Day(0, Pufa, 0), Day(1, Pufa, Yesterday)}), Yesterday, 0},
        {"the day reserved, not loaded", Days({Day(0, Pufa, Yesterday)}), Yesterday, Yesterday},
        {"another code's day", Days({Day(1, PingAn, Yesterday)}), Yesterday, Yesterday},
    };
    for (const SendCase& c : cases)
        EXPECT_EQ(CodeHelpers::DateToSend(c.days, Pufa, c.date, Today), c.expected) << c.name;
}

// The members are built in this order and destroyed in reverse, so the data module goes first and
// the globals guard last.
class CodeHelpersTest : public ::testing::Test {
protected:
    ChartGlobalsGuard globals;
    DataCentre data;
    std::shared_ptr<GraphKit::TMinuteGraphDM> dm = GraphKit::AcquireMinuteGraphDM();
};

TEST_F(CodeHelpersTest, CheckSendCommandOnAnEmptyArrayAsksEvenToday)
{
    // The store's record date stands for today, so this is the empty-array case run through the
    // real data module.
    data.store->SetRecDate(Today);
    dm->ChangCodeNum(QString::number(Pufa), 0);
    EXPECT_EQ(CodeHelpers::CheckSendCommand(*dm, Pufa, Today), Today);
}

TEST_F(CodeHelpersTest, CodeTypeKindIsTheFirstKindThatMatches)
{
    using namespace ZorControl;
    const struct {
        int marketType;
        TCodeTypeKind kind;
    } cases[] = {
        {1, tkIsBStock},   {11, tkIsBStock},     {10, tkIsShCode},   {0, tkIsSZCode},  {30, tkIsCurAH},
        {40, tkIsCurWH},   {60, tkIsCurGJIndex}, {31, tkIsCurHK},    {32, tkIsCurHK},  {8, tkIsCurWarr},
        {50, tkIsCurFutu}, {2, tkIsCurFund},     {3, tkIsCurBond},   {7, tkIsBStock},
    };
    // Each case gets its own code number, from 5000001 up, so none reads the security that an
    // earlier case added.
    int code = 5000000;
    for (const auto& c : cases) {
        ++code;
        data.store->AddSecurity(c.marketType, code, QString::number(code), QStringLiteral("证券"));
        dm->ChangCodeNum(QString::number(code), 0);
        EXPECT_EQ(CodeHelpers::GetCodeTypeKind(*dm), c.kind) << "market type " << c.marketType;
    }
}

TEST_F(CodeHelpersTest, GridCodeListBecomesMarketTypeAndSixDigits)
{
    // The list is both input and output. Each known code becomes its market type and the last six
    // digits of its code number: 600000 of type 10 gives "10600000", and 1000001 of type 0 gives
    // "0000001".
    QString list = QStringLiteral("600000,1,abc,1000001");
    std::vector<int> codes;
    CodeHelpers::GetGridCodeNumList(list, codes);
    // An unknown code keeps its place here as 0 but is dropped from the text, so after "abc" the
    // two results no longer match by position.
    EXPECT_EQ(codes, (std::vector<int>{Pufa, Composite, 0, PingAn}));
    EXPECT_EQ(list, QStringLiteral("10600000,19000001,0000001"));
}

TEST_F(CodeHelpersTest, NoKnownCodeLeavesAnEmptyList)
{
    QString list = QStringLiteral("abc");
    std::vector<int> codes;
    CodeHelpers::GetGridCodeNumList(list, codes);
    EXPECT_EQ(codes, std::vector<int>{0});
    EXPECT_TRUE(list.isEmpty());
}

TEST_F(CodeHelpersTest, IndicesOfEveryKindAreIndices)
{
    EXPECT_TRUE(CodeHelpers::IsNowIndex(Composite));
    EXPECT_TRUE(CodeHelpers::IsNowIndex(HangSeng));
    EXPECT_FALSE(CodeHelpers::IsNowIndex(Pufa));
}

TEST_F(CodeHelpersTest, HongKongCodesShowOneDay)
{
    // HaveMultMin takes no argument and reads the store's current code, so that is set before each
    // check. It is true for the Hong Kong code and false for the Shanghai one.
    data.store->SetCurCodeNum(QString::number(HangSeng));
    EXPECT_TRUE(CodeHelpers::HaveMultMin());
    data.store->SetCurCodeNum(QString::number(Pufa));
    EXPECT_FALSE(CodeHelpers::HaveMultMin());
}

// Adds the chart widgets and a fake window that records what it is asked to do. The overlays are
// built from the other members, so they must be declared last.
class OverlayTest : public CodeHelpersTest {
protected:
    ChartWidgets widgets;
    FakeWindow window;
    IntradayChartL2::TMultDayMinutes overlays{*widgets.parts.MinuteVcl1, *widgets.parts.FTechIndexTabs, *dm, window};
};

TEST_F(OverlayTest, OverlayKeyIsSixDigitsAfterAOneInShenzhen)
{
    ZorControl::TMinuteVcl& minute = *widgets.parts.MinuteVcl1;
    minute.SetMultStock(0, QStringLiteral("600000"));
    minute.SetMultStock(2, QStringLiteral("1000002"));
    const struct {
        int codeNum;
        bool exists;
        int index;
    } cases[] = {{Vanke, true, 2}, {Pufa, true, 0}, {PingAn, false, 0}};
    for (const auto& c : cases) {
        // Starting from -1 shows that the index is written even when nothing is found. It is then
        // 0, which is also the slot of 600000 here, so a caller has to test the returned value and
        // not the index.
        int index = -1;
        EXPECT_EQ(overlays.CheckExistMultStock(c.codeNum, index), c.exists) << c.codeNum;
        EXPECT_EQ(index, c.index) << c.codeNum;
    }
}

TEST_F(OverlayTest, OverlaysOfSeveralDaysGoOffWhole)
{
    ZorControl::TMinuteVcl& minute = *widgets.parts.MinuteVcl1;
    minute.MultStockMultDays = true;
    minute.MultIndex = true;
    minute.SetMultStock(1, QStringLiteral("600000"));
    overlays.DelMultStockMultDays();
    // The switch for several days is turned off by asking the window, while the index overlay and
    // the stock slots are cleared on the chart directly.
    EXPECT_TRUE(window.Asked(QStringLiteral("SetMultStockMultDays(0)")));
    EXPECT_FALSE(minute.MultIndex);
    EXPECT_TRUE(minute.GetMultStock(1).isEmpty());
}

TEST_F(OverlayTest, MineRectanglesAreZeroedWithNoEntry)
{
    ZorControl::TMinuteVcl& minute = *widgets.parts.MinuteVcl1;
    minute.MineRect = {ZorControl::TMineBox{1, 2, 3, 4, 5}};
    overlays.DelMineRect();
    // The entry stays in the array and only its values are cleared. Index becomes -1 and not 0
    // like Right.
    ASSERT_EQ(minute.MineRect.size(), 1U);
    EXPECT_EQ(minute.MineRect[0].Right, 0);
    EXPECT_EQ(minute.MineRect[0].Index, -1);
}

TEST_F(OverlayTest, OneDayShownRequestsNothingAndLeavesTheCallAuction)
{
    ZorControl::TMinuteVcl& minute = *widgets.parts.MinuteVcl1;
    minute.SetTabIndex(ZorControl::mtGatherCompetePrice);
    overlays.ChangeToMinuteDisplay(Pufa);
    EXPECT_EQ(minute.GetTabIndex(), ZorControl::mtVolume);
    EXPECT_TRUE(window.Asked(QStringLiteral("SetMultDayCodeNum(600000)")));
    // Searching the joined calls for the bare name rules out a request for any code or date.
    EXPECT_FALSE(window.calls.join(u' ').contains(QStringLiteral("SendHisRealCommand")));
}

TEST_F(OverlayTest, SeveralDaysRequestThePastDaysAndTheOtherOverlays)
{
    data.store->SetRecDate(Today);
    dm->ChangCodeNum(QString::number(Pufa), 0);
    ZorControl::TMinuteVcl& minute = *widgets.parts.MinuteVcl1;
    minute.SetMinuteGraphDays(2);
    minute.MultStockMultDays = true;
    minute.SetMultStock(0, QStringLiteral("600000"));
    minute.SetMultStock(1, QStringLiteral("1000001"));
    // The window names the dates to load. The check below is for the past one, sent for the main
    // code.
    window.requestDates = {Today, Yesterday};
    overlays.ChangeToMinuteDisplay(Pufa);
    EXPECT_TRUE(window.Asked(QStringLiteral("SendHisRealCommand(600000,20261215)"))) << window.calls.join(u' ').toStdString();
    EXPECT_TRUE(window.Asked(QStringLiteral("MultDayMinuteReq(1000001)")));
    // Slot 0 holds the code that is already on the chart, so only the other overlay, 1000001 in
    // slot 1, is requested.
    EXPECT_FALSE(window.Asked(QStringLiteral("MultDayMinuteReq(600000)")));
}

}  // namespace
