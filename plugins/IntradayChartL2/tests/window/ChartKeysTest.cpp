/*
 * Sends key strokes and wheel turns to the chart page and checks what they cause. Strokes go
 * through a real TZorKeyPress and wheel turns through Qt's event delivery to TChartKeys, which
 * works on real chart widgets. Its requests end in recording fakes for the window, the pages, the
 * code list, the history store, the notice bus and the debug log. The fakes are installed as
 * global services for the length of a test. Press and release are separate steps, because paging
 * through codes pauses the notice bus on the press and resumes it on the release.
 */
#include "IntradayChartL2/window/ChartKeys.h"

#include "IntradayChartL2/parts/ChartKeysWindow.h"
#include "IntradayChartL2/parts/ChartParts.h"

#include "GraphKit/datamodule/MinuteGraphDM.h"
#include "GraphKit/gridbase/ZorScrollBarX.h"
#include "GraphKit/newsgrids/PanelRelaInfo.h"
#include "QuoteStore/module/QuoteStore.h"
#include "CodeNumFakes.h"
#include "ServiceFakes.h"
#include "ZorControl/general/address/ZorKeyPress.h"
#include "ZorControl/kline/tech/vcl/TechVcl.h"
#include "ZorControl/kline/vcl/KLineVcl.h"
#include "ZorControl/quote/intraday/vcl/MinuteVcl.h"
#include "window/RecordingNoticeBus.h"

#include <QCoreApplication>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>
#include <vector>

namespace IntradayChartL2 {
namespace {

using namespace ZorPlugInterface;
using IntradayChartL2Test::RecordingNoticeBus;

// A date written as the number yyyymmdd. The code list reports it as the record date, and the
// forward ex-rights adjustment is expected to take it over.
constexpr int Today = 20261216;

// The window and its control centre, recording what the keys ask of them.
class FakeKeysWindow : public IChartKeysWindow {
public:
    int GetDisplayType() override { return displayType; }
    bool IsMultKLine() override { return multKLine; }
    void UpdateData() override { calls << "UpdateData"; }
    void TechUpdateData() override { calls << "TechUpdateData"; }
    void PriorTech() override { calls << "PriorTech"; }
    void NextTech() override { calls << "NextTech"; }
    // The flag and the timer state are kept as values and not as calls, so the tests can ask for
    // the state between press and release. No timer really runs.
    void SetL2FlagUpdate(bool value) override { l2FlagUpdate = value; }
    void StopDelayTimers() override { delayTimersRunning = false; }
    void StartDelayTimers() override { delayTimersRunning = true; }
    void BeforeESC() override { calls << "BeforeESC"; }
    void AfterESC() override { calls << "AfterESC"; }
    void AltRight() override { calls << "AltRight"; }
    void SetFQCheck(const QString& method) override { calls << "SetFQCheck " + method; }
    void FixedQuanClick() override { calls << "FixedQuanClick"; }
    void ReflushRight() override { calls << "ReflushRight"; }
    void ReqParaL2Data(const QString& techName) override { calls << "ReqParaL2Data " + techName; }
    void ReqDDEL2Data(const QString& techName) override { calls << "ReqDDEL2Data " + techName; }
    void tmrMajorHoldReqTimerTimer() override { calls << "MajorHold"; }
    void tmrIsPersonHoldTimerTimer() override { calls << "PersonHold"; }
    void WheelChangeCodeNum(int wheelDelta) override { calls << QStringLiteral("WheelChangeCodeNum %1").arg(wheelDelta); }
    bool HaveMultMin() override { return haveMultMin; }
    void ChangeToMinuteDisplay(int codeNum) override { calls << QStringLiteral("ChangeToMinuteDisplay %1").arg(codeNum); }
    void FOnTechChange() override { calls << "FOnTechChange"; }

    // In these tests 0 means the intraday page and 1 the K-line page.
    int displayType = 0;
    bool multKLine = false;
    bool haveMultMin = false;
    // Starts true, so that a test can see Page Down take it away and the release bring it back.
    bool l2FlagUpdate = true;
    bool delayTimersRunning = false;
    QStringList calls;
};

class Page : public TAddressItem {
public:
    // Just enough of a page to carry a name, which is what the key handling compares; entering it
    // does nothing.
    explicit Page(const QString& name) : TAddressItem(1, name, NoHotKey, QString(), false, false) {}
    void EnterAddress(const QString&) override {}
};

// The host's pages: which one is in front, which were entered and when the
// pages were told of a new code.
class RecordingAddresses : public servicefakes::NullAddressServices {
public:
    // An empty front stands for no current page and gives a null pointer, so the keys are also
    // tried in that situation.
    IAddressItemPtr GetCurrentAddress() override { return front.isEmpty() ? nullptr : std::make_shared<Page>(front); }
    void EnterAddressByName(const QString& name, const QString& param) override
    {
        // Name and parameter are joined by a blank, as in "工具条 D2"; without a parameter the name
        // stands alone.
        entered << (param.isEmpty() ? name : name + " " + param);
    }
    void ChangeCurCode(const QString& code, int a, int b) override
    {
        // The quotes make an empty code visible in the record, as in "ChangeCurCode '' 1 0".
        entered << QStringLiteral("ChangeCurCode '%1' %2 %3").arg(code).arg(a).arg(b);
    }

    QString front;
    QStringList entered;
};

// A browse list of three codes.
class BrowsedCodes : public servicefakes::NullCodeNumServices {
public:
    using NullCodeNumServices::GetCodeName;
    QString GetCurCodeNum() override { return list[current]; }
    QString GetCodeName(const QString& code) override { return "名称" + code; }
    void NextCodeNum() override
    {
        // The error is thrown before the position moves, so a failed step leaves the current code
        // as it was.
        if (failing)
            throw std::runtime_error("代码表未就绪");
        current = (current + 1) % list.size();
    }
    // The size is added before subtracting so that the index never becomes negative: from 0 it is
    // (0 + 3 - 1) % 3 = 2, the last code.
    void PriorCodeNum() override { current = (current + list.size() - 1) % list.size(); }
    int GetRecDate() override { return Today; }

    // Browsing starts at 600000, so one step forward gives 600036 and one step back wraps round to
    // the index 1399001.
    QStringList list{"600000", "600036", "1399001"};
    qsizetype current = 0;
    bool failing = false;
};

struct THistoryRequest {
    int codeNum;
    int countFlag;
    // Lets whole vectors of requests be compared in one expectation.
    bool operator==(const THistoryRequest&) const = default;
};

class RecordingStore : public QuoteStore::TQuoteStore {
public:
    // Keeps the code and the count flag, ignores the period and the two switches, and answers true
    // as if the request had gone out.
    bool SendHistoryData(int codeNum, THistoryPeriod, int countFlag, bool, bool) override
    {
        requests.push_back({codeNum, countFlag});
        return true;
    }
    std::vector<THistoryRequest> requests;
};

class ChartKeysTest : public ::testing::Test {
protected:
    ChartKeysTest()
    {
        // The global store is set before TChartKeys is created and taken back in the destructor,
        // so that no test finds the store of another.
        QuoteStore::QuoteStore5.set(store);
        panel.resize(1000, 600);
        minute->setGeometry(0, 0, 800, 500);
        kline->setGeometry(0, 0, 800, 350);
        klineTwo->setGeometry(0, 350, 800, 250);
        tech->setGeometry(0, 350, 800, 150);
        news->setGeometry(800, 0, 200, 100);
        // The panel has to be on screen: a child of a hidden parent does not count as visible, and
        // the ex-rights keys act only on a K-line chart that is shown.
        panel.show();
        // Names the indicator that turns up again in the requests of the Down key, "ReqParaL2Data
        // DDX" and "ReqDDEL2Data DDX".
        tech->SetTechName(QStringLiteral("DDX"));
        parts.Panel1 = &panel;
        parts.MinuteVcl1 = minute;
        parts.KLineOne = kline;
        parts.KLineTwo = klineTwo;
        parts.TechVcl1 = tech;
        parts.FPanelRelaInfo = news;
        parts.zorkyprs1 = &keyPress;
        // Created last, when the parts are complete. It is held by pointer so that a test can
        // destroy it early, in the middle of a key press.
        keys = std::make_unique<TChartKeys>(parts, window);
    }
    ~ChartKeysTest() override { QuoteStore::QuoteStore5.reset(); }

    // Press and release are kept apart because many keys act on only one of them: Enter on the
    // press, Space and Tab on the release.
    void down(std::uint16_t key, TShiftState shift = 0) { keyPress.ExecuteKeyDown(key, shift); }
    void up(std::uint16_t key, TShiftState shift = 0) { keyPress.ExecuteKeyUp(key, shift); }
    void press(std::uint16_t key, TShiftState shift = 0)
    {
        down(key, shift);
        up(key, shift);
    }
    // A turn of the wheel as the window system delivers it; true when taken.
    static bool wheelAt(QWidget& widget, QPoint at, int delta)
    {
        // Only the angle delta is filled in, vertically; 120 is one notch of a usual wheel and a
        // negative value turns towards the user. The position is given both in the widget's and in
        // screen coordinates.
        QWheelEvent event(at, widget.mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        // The event is handled before sendEvent returns, so its accepted state can be read
        // straight away.
        QCoreApplication::sendEvent(&widget, &event);
        return event.isAccepted();
    }

    std::shared_ptr<RecordingNoticeBus> bus = std::make_shared<RecordingNoticeBus>();
    std::shared_ptr<RecordingAddresses> addresses = std::make_shared<RecordingAddresses>();
    std::shared_ptr<BrowsedCodes> codes = std::make_shared<BrowsedCodes>();
    std::shared_ptr<servicefakes::RecordingDebug> debug = std::make_shared<servicefakes::RecordingDebug>();
    std::shared_ptr<RecordingStore> store = std::make_shared<RecordingStore>();
    // Declared after the fakes they install, so on teardown the assignments end first and the
    // fakes after them.
    servicefakes::Assigned<INoticeItems> assignedBus{DownDataNoticeServices, bus};
    servicefakes::Assigned<IAddressServices> assignedAddresses{AddressServices, addresses};
    servicefakes::Assigned<ICodeNumServices> assignedCodes{CodeNumServices, codes};
    servicefakes::Assigned<IDebugServers> assignedDebug{DebugServers, debug};
    std::shared_ptr<GraphKit::TMinuteGraphDM> module = GraphKit::AcquireMinuteGraphDM();

    QWidget panel;
    // The charts are created without being deleted here: they are children of panel, which
    // destroys them. The key object is declared after panel and therefore goes first.
    ZorControl::TMinuteVcl* minute = new ZorControl::TMinuteVcl(&panel);
    ZorControl::TKLineVcl* kline = new ZorControl::TKLineVcl(&panel);
    ZorControl::TKLineVcl* klineTwo = new ZorControl::TKLineVcl(&panel);
    ZorControl::TTechVcl* tech = new ZorControl::TTechVcl(&panel);
    GraphKit::TPanelRelaInfo* news = new GraphKit::TPanelRelaInfo(&panel);
    ZorControl::TZorKeyPress keyPress;
    TChartParts parts;
    FakeKeysWindow window;
    std::unique_ptr<TChartKeys> keys;
};

// --- The key table ---

enum TStroke { Down, Up };

// One row of the key table: the page state before the stroke, the stroke itself, then the window
// calls and the pages entered that it must cause. Empty lists mean that nothing may happen.
struct TKeyCase {
    const char* name;
    int displayType;
    bool multKLine;
    const char* front;
    TStroke stroke;
    std::uint16_t key;
    TShiftState shift;
    QStringList calls;
    QStringList entered;
};

TEST_F(ChartKeysTest, KeysActAsTheTableSays)
{
    // The keys are given as virtual-key codes, 38 for Up and 40 for Down, for example. Several
    // rows differ in a single condition to show what blocks a key: Enter and Space change the
    // page, but not in the combination, and Tab acts only without Shift. Up does nothing on an
    // intraday chart that already shows one day.
    const TKeyCase cases[] = {
        {"Enter on the intraday page", 0, false, "分时走势", Down, 13, 0, {}, {"K线走势"}},
        {"Enter on the K-line page", 1, false, "K线走势", Down, 13, 0, {}, {"分时走势"}},
        {"Enter with the combination", 1, true, "K线走势", Down, 13, 0, {}, {}},
        {"Esc down", 0, false, "", Down, 27, 0, {"BeforeESC"}, {}},
        {"Esc up", 1, false, "", Up, 27, 0, {"AfterESC"}, {}},
        {"Tab up", 0, false, "", Up, 9, 0, {"AltRight"}, {}},
        {"Shift+Tab up", 0, false, "", Up, 9, ssShift, {}, {}},
        {"Alt up", 0, false, "", Up, 18, ssAlt, {}, {}},
        {"Ctrl+Z", 1, false, "", Down, 90, ssCtrl, {}, {"自定义板块"}},
        {"Z alone", 1, false, "", Down, 90, 0, {}, {}},
        {"Space on the intraday page", 0, false, "分时走势", Up, 32, 0, {}, {"K线走势"}},
        {"Space with the K-line page in front", 0, false, "K线走势", Up, 32, 0, {}, {}},
        {"Space on a day K-line without cursor", 1, false, "K线走势", Up, 32, 0, {}, {"分时走势"}},
        {"Space with the combination", 1, true, "K线走势", Up, 32, 0, {}, {}},
        {"Up over one-day intraday codes", 0, false, "", Down, 38, 0, {}, {}},
        {"Up on the K-line", 1, false, "", Down, 38, 0, {"TechUpdateData"}, {}},
        {"Up on the combination", 1, true, "", Down, 38, 0, {}, {}},
        {"Down on the K-line", 1, false, "", Down, 40, 0,
         {"ReqParaL2Data DDX", "ReqDDEL2Data DDX", "MajorHold", "PersonHold", "TechUpdateData"}, {}},
        {"End without the K-line cursor", 1, false, "", Up, 35, 0, {"NextTech", "FOnTechChange"}, {}},
        {"Home without the K-line cursor", 1, false, "", Up, 36, 0, {"PriorTech", "FOnTechChange"}, {}},
        {"Page Down with the combination", 1, true, "", Down, 34, 0, {}, {}},
    };
    for (const TKeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The window and the pages are set afresh for each row, but the charts are shared by all
        // of them, so a change a key makes to a chart is carried into the rows that follow.
        window.displayType = c.displayType;
        window.multKLine = c.multKLine;
        window.haveMultMin = true;
        window.calls.clear();
        addresses->front = QString::fromUtf8(c.front);
        addresses->entered.clear();
        c.stroke == Down ? down(c.key, c.shift) : up(c.key, c.shift);
        EXPECT_EQ(window.calls, c.calls);
        EXPECT_EQ(addresses->entered, c.entered);
    }
    // An exception in a key handler is caught and reported to the debug log. Without this check, a
    // row that expects nothing would pass even if its handler had failed.
    EXPECT_TRUE(debug->lines().isEmpty());
}

TEST_F(ChartKeysTest, ReleasingAltLeavesTheCodeWhereItIs)
{
    // The release is sent both with and without the Alt state, since the key being let go may or
    // may not still be counted in the shift state.
    up(18, ssAlt);
    up(18);
    EXPECT_TRUE(window.calls.isEmpty());
    EXPECT_TRUE(addresses->entered.isEmpty());
    EXPECT_TRUE(debug->lines().isEmpty());
}

TEST_F(ChartKeysTest, CtrlMovesTheIntradayCursorFiveSlotsAndAnArrowAloneOne)
{
    minute->SetShowCursor(true);
    minute->CursorOffset = 100;
    // Traced from 100: Left alone gives 99, Ctrl+Left gives 94 and Ctrl+Right brings it back to
    // 99.
    down(37);
    EXPECT_EQ(minute->CursorOffset, 99);
    down(37, ssCtrl);
    EXPECT_EQ(minute->CursorOffset, 94);
    down(39, ssCtrl);
    EXPECT_EQ(minute->CursorOffset, 99);
}

TEST_F(ChartKeysTest, DownShowsOneIntradayDayMoreAndUpOneLess)
{
    minute->SetCodeNum(QStringLiteral("600000"));
    // The chart starts with one day, so two presses give three and Up then returns to two. Each
    // change selects the matching toolbar entry, D2, D3 and D2 again, and updates the data and the
    // display, which makes three calls of each.
    down(40);
    down(40);
    EXPECT_EQ(minute->GetMinuteGraphDays(), 3);
    down(38);
    EXPECT_EQ(minute->GetMinuteGraphDays(), 2);
    EXPECT_EQ(addresses->entered, (QStringList{"工具条 D2", "工具条 D3", "工具条 D2"}));
    EXPECT_EQ(window.calls.count("UpdateData"), 3);
    EXPECT_EQ(window.calls.count("ChangeToMinuteDisplay 600000"), 3);
}

TEST_F(ChartKeysTest, LeftOnTheKLineAsksForOlderBarsAndTheIndexBars)
{
    window.displayType = 1;
    kline->IsSHCode = true;
    kline->SetCodeNum(600000);
    // Two requests go out, first for the chart's own code and then for the index belonging to it:
    // 1 when IsSHCode is set, 1399001 when it is not.
    down(37);
    EXPECT_EQ(store->requests, (std::vector<THistoryRequest>{{600000, 1}, {1, 1}}));

    store->requests.clear();
    // In the combination the active chart decides the code, so the request is for 1000001 of the
    // second chart. Its count flag is 0 where the stock above had 1.
    window.multKLine = true;
    klineTwo->SetCodeNum(1000001);
    klineTwo->Active = true;
    kline->IsSHCode = false;
    down(37);
    EXPECT_EQ(store->requests, (std::vector<THistoryRequest>{{1000001, 0}, {1399001, 1}}));
    EXPECT_TRUE(window.calls.isEmpty());
}

TEST_F(ChartKeysTest, SpaceOnAnOlderDayBarOpensThatDaysIntradayChart)
{
    window.displayType = 1;
    addresses->front = QStringLiteral("K线走势");
    keyPress.SetActive(true);
    kline->Cursor.ShowCursor = true;
    // Five less than Today gives 20261211, an older day than the record date, so Space opens the
    // historical intraday page and not the current one.
    kline->Cursor.CursorDate = Today - 5;
    up(32);
    EXPECT_EQ(addresses->entered, QStringList{"历史分时"});
    // Key handling must still be active after the page change, or the next key would be lost.
    EXPECT_TRUE(keyPress.GetActive());

    addresses->entered.clear();
    // Any period other than the day will do here: such a bar does not stand for a single day, so
    // there is no intraday chart to open.
    kline->Data.SetPeriod(ZorControl::hpDay + 1);
    up(32);
    EXPECT_TRUE(addresses->entered.isEmpty());
}

// --- Code paging ---

TEST_F(ChartKeysTest, PageDownHoldsTheBusAndTheLevel2FlagsUntilTheKeyIsReleased)
{
    // The press alone already moves everything that shows the code: the code list, both charts and
    // the shared graph module, with the right side refreshed and the delay timers started. The
    // other pages are not told yet.
    down(34);
    EXPECT_EQ(codes->current, 1);
    EXPECT_EQ(minute->GetCodeNum(), "600036");
    EXPECT_EQ(minute->CodeName, "名称600036");
    EXPECT_EQ(kline->GetCodeNum(), 600036);
    EXPECT_EQ(module->GetCodeNum(0), 600036);
    EXPECT_EQ(window.calls, QStringList{"ReflushRight"});
    EXPECT_TRUE(window.delayTimersRunning);
    EXPECT_FALSE(window.l2FlagUpdate);
    EXPECT_FALSE(bus->active);
    EXPECT_TRUE(addresses->entered.isEmpty());

    // Only the release passes the new code on, with a single ChangeCurCode, and ends the pause. A
    // key held down therefore pages through many codes without notifying the other pages of each.
    up(34);
    EXPECT_TRUE(window.l2FlagUpdate);
    EXPECT_TRUE(bus->active);
    EXPECT_EQ(addresses->entered, QStringList{"ChangeCurCode '' 1 0"});
}

TEST_F(ChartKeysTest, APagingWhoseReleaseNeverComesResumesTheBusWhenTheKeysGo)
{
    down(34);
    EXPECT_FALSE(bus->active);
    // The release is what normally resumes the bus, so the destructor has to do it when a paging
    // is still open.
    keys.reset();  // the window goes, or the page is left, before the key is released
    EXPECT_TRUE(bus->active) << "else the whole terminal's notices stay paused and queue up";
}

TEST_F(ChartKeysTest, PageUpKeepsTheLevel2FlagsUpdated)
{
    // The step back wraps from the first code to 1399001, and with IsIndex set the chart can
    // recognise it as an index without volume.
    minute->IsIndex = true;
    down(33);
    EXPECT_EQ(codes->current, 2);
    EXPECT_TRUE(minute->IsNoQuanIndex);  // the Shenzhen component index
    // Unlike Page Down, Page Up leaves the Level-2 flag alone, though it pauses the bus in the
    // same way.
    EXPECT_TRUE(window.l2FlagUpdate);
    EXPECT_FALSE(bus->active);
    up(33);
    EXPECT_TRUE(bus->active);
    EXPECT_TRUE(window.l2FlagUpdate);
}

TEST_F(ChartKeysTest, APagingStepThatFailsResumesTheBusAndIsReported)
{
    codes->failing = true;
    down(34);
    // The bus is paused and resumed within the one press, with no release sent: after an error
    // nobody may rely on the key still coming up.
    EXPECT_EQ(bus->changes, (std::vector<bool>{false, true}));
    EXPECT_TRUE(window.l2FlagUpdate);
    ASSERT_EQ(debug->lines().size(), 1);
    // The report names the handler in which the error was caught.
    EXPECT_TRUE(debug->lines().front().contains("zorkyprs1KeyDown"));
}

// --- Ex-rights ---

struct TQuanCase {
    const char* name;
    int method;  // before the key
    std::uint16_t key;
    // The adjustment method and date expected after the key, read back from the chart.
    int expected;
    std::int32_t date;
    QStringList calls;
};

TEST_F(ChartKeysTest, CtrlVBNSwitchTheExRightsAdjustment)
{
    // The methods are 0 forward, 1 backward, 2 and 3 forward and backward from a fixed date, and 4
    // none. A key switches its own method on, or back to 4 if it is already on. Ctrl+V from 1
    // gives 0 with the date Today, but from 0 gives 4 and leaves the date. Ctrl+N from 4 changes
    // nothing itself and asks the window, through FixedQuanClick.
    const TQuanCase cases[] = {
        {"Ctrl+V from none", 4, 86, 0, Today, {"SetFQCheck 0"}},
        {"Ctrl+V from backward", 1, 86, 0, Today, {"SetFQCheck 0"}},
        {"Ctrl+V from forward", 0, 86, 4, 20200101, {"SetFQCheck 4"}},
        {"Ctrl+B from none", 4, 66, 1, 19910101, {"SetFQCheck 1"}},
        {"Ctrl+B from backward", 1, 66, 4, 20200101, {"SetFQCheck 4"}},
        {"Ctrl+N from fixed-date forward", 2, 78, 4, 20200101, {"SetFQCheck 4"}},
        {"Ctrl+N from fixed-date backward", 3, 78, 4, 20200101, {"SetFQCheck 4"}},
        {"Ctrl+N from none", 4, 78, 4, 20200101, {"FixedQuanClick"}},
    };
    window.displayType = 1;
    for (const TQuanCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row starts from the date 20200101, so the date read back shows whether the key set
        // a new one or left it.
        kline->Data.SetUseQuanDate(20200101);
        kline->Data.SetUseQuanMethod(c.method);
        window.calls.clear();
        press(c.key, ssCtrl);
        EXPECT_EQ(kline->Data.GetUseQuanMethod(), c.expected);
        EXPECT_EQ(kline->Data.UseQuanDate, c.date);
        EXPECT_EQ(window.calls, c.calls);
    }
}

TEST_F(ChartKeysTest, TheExRightsKeysNeedAShownKLineAndCtrl)
{
    kline->Data.SetUseQuanDate(20200101);
    kline->Data.SetUseQuanMethod(4);
    // Each press breaks one condition only: first V without Ctrl on the visible chart, then Ctrl+V
    // with the chart hidden. The method must still be 4 after both.
    press(86);
    kline->hide();
    press(86, ssCtrl);
    EXPECT_EQ(kline->Data.GetUseQuanMethod(), 4);
    EXPECT_TRUE(window.calls.isEmpty());
}

// --- The wheel ---

TEST_F(ChartKeysTest, TheWheelScrollsTheNewsPanelUnderTheMouse)
{
    // Ten entries, each a title and a time separated by a tab, give the 100 pixel high panel
    // something to scroll.
    QStringList lines;
    for (int i = 0; i < 10; ++i)
        lines << QStringLiteral("标题%1\t2012-05-06 9:30:00").arg(i);
    news->SetData(std::make_shared<const QStringList>(lines));
    EXPECT_TRUE(wheelAt(*news, {50, 50}, -120));
    // One notch towards the user moves the list by one line. The calls stay empty, as the wheel
    // must not also change the code.
    EXPECT_EQ(news->findChild<GraphKit::TZorScrollBarX*>()->GetPosition(), 1);
    EXPECT_TRUE(window.calls.isEmpty());
}

TEST_F(ChartKeysTest, TheWheelOverTheChartChangesTheCode)
{
    EXPECT_TRUE(wheelAt(*minute, {400, 200}, -120));
    EXPECT_TRUE(wheelAt(*kline, {400, 200}, 120));
    // The delta is handed on unchanged with its sign, so the window decides the direction of the
    // step.
    EXPECT_EQ(window.calls, (QStringList{"WheelChangeCodeNum -120", "WheelChangeCodeNum 120"}));
}

TEST_F(ChartKeysTest, TheWheelOutsideThePageIsLeftAlone)
{
    // A window of its own, not a child of the page's panel, so the wheel handling must neither
    // accept the event nor act on it.
    QWidget elsewhere;
    elsewhere.show();
    EXPECT_FALSE(wheelAt(elsewhere, {5, 5}, -120));
    EXPECT_TRUE(window.calls.isEmpty());
}

}  // namespace
}  // namespace IntradayChartL2
