// The events of the chart controls: Escape, double clicks, the view kept in
// step between the charts and the information markers.
#include "WindowFixture.h"
#include "../package/ChartFakes.h"

#include "IntradayChartL2/parts/ChartEventsWindow.h"
#include "IntradayChartL2/window/ChartEvents.h"

#include "QuoteStore/quotes/BaseData.h"
#include "classlib/DataFields.h"

#include "GraphKit/tabs/CompositeTabs.h"
#include "ZorControl/general/markers/HintPrompt.h"

#include <QApplication>
#include <QTimer>

namespace {

using IntradayChartL2::TChartEvents;
using IntradayChartL2::TTransPanelType;
using windowtest::Pufa;

// Stands in for the window behind TChartEvents. Queries are answered from the public fields, which
// a test sets, while commands append their name and arguments to calls in order, so a test can
// compare a whole reaction as a list of strings. Commands change none of the fields: after
// FreeAreaStat, for instance, AreaStatShown still answers what the test had set.
class EventsWindow : public IntradayChartL2::IChartEventsWindow {
public:
    bool IsKLineDisplay() const override { return kLineDisplay; }
    bool IsMultKLine() override { return multKLine; }
    void FocusEdit() override { calls << QStringLiteral("FocusEdit"); }
    // QString::arg takes the bool as an integer, so the recorded text ends in 0 or 1, as in
    // "SetKeyPressActive 0"; expected strings must be written that way.
    void SetKeyPressActive(bool active) override { calls << QStringLiteral("SetKeyPressActive %1").arg(active); }
    void ResetCursor() override { calls << QStringLiteral("ResetCursor"); }
    bool CursorIsDefault() override { return true; }
    void TechUpdateData() override { calls << QStringLiteral("TechUpdateData"); }
    void SetTechPanleSize(bool active) override { calls << QStringLiteral("SetTechPanleSize %1").arg(active); }
    ZorControl::TL1Vcl* CurPricePanel() override { return panel; }
    bool AreaStatShown() override { return areaStat; }
    void FreeAreaStat() override { calls << QStringLiteral("FreeAreaStat"); }
    void HideTransPanel() override { calls << QStringLiteral("HideTransPanel"); }
    void HideKLineFlyWindows() override { calls << QStringLiteral("HideKLineFlyWindows"); }
    void HideMinuteFlyWindow() override { calls << QStringLiteral("HideMinuteFlyWindow"); }
    // Only the position is recorded; the bool is dropped, so a test cannot tell the two values
    // apart from calls.
    void ShowKLineFly(bool, int pos) override { calls << QStringLiteral("ShowKLineFly %1").arg(pos); }
    void ShowKLineFlyTwo(bool, int pos) override { calls << QStringLiteral("ShowKLineFlyTwo %1").arg(pos); }
    void ShowMinuteFly() override { calls << QStringLiteral("ShowMinuteFly"); }
    void ShowScopeAggr(bool show) override { calls << QStringLiteral("ShowScopeAggr %1").arg(show); }
    void ShowQuanInfo(int code, int quan) override { calls << QStringLiteral("ShowQuanInfo %1 %2").arg(code).arg(quan); }
    void ShowTechParam(const QString& name) override { calls << QStringLiteral("ShowTechParam ") + name; }
    void ShowTechNotes(const QString& file) override { calls << QStringLiteral("ShowTechNotes ") + file; }
    // The panel kind is recorded as its enum number and the second argument is ignored, which is
    // why the expected texts are "ShowTransPanel 0" and "ShowTransPanel 1".
    void ShowTransPanel(TTransPanelType kind, int) override { calls << QStringLiteral("ShowTransPanel %1").arg(kind); }

    // The defaults describe the K-line page with a single chart; tests of the intraday page clear
    // this flag and the test of the combination sets multKLine.
    bool kLineDisplay = true;
    bool multKLine = false;
    bool areaStat = false;
    ZorControl::TL1Vcl* panel = nullptr;
    QStringList calls;
};

// Makes flat bars that differ only in their date. The date is 20240101 plus the index by plain
// integer addition, so bar 20 carries 20240121, while from index 31 on the number is no calendar
// day any more. That is enough for tests that only need positions.
THisData EventsBars(int count)
{
    THisData bars(std::size_t(count), THisDataItem{});
    for (int i = 0; i < count; ++i) {
        bars[std::size_t(i)].Date = 20240101 + i;
        bars[std::size_t(i)].Open = bars[std::size_t(i)].Close = 10;
        bars[std::size_t(i)].High = 11;
        bars[std::size_t(i)].Low = 9;
    }
    return bars;
}

// Each test gets its own charts, window and event object. Members are built in the order of
// declaration and destroyed in reverse, so events, declared last, goes before the parts, the
// window and the charts it works on.
class ChartEventsTest : public ::testing::Test {
protected:
    ChartEventsTest()
    {
        parts.KLineOne = &one;
        parts.KLineTwo = &two;
        parts.TechVcl1 = &tech;
        parts.MinuteVcl1 = &minute;
        // Wire comes after the four chart pointers are in place. Tests fill in further pointers
        // later, such as FCompositeTabs or L2Vcl1, and expect events to see them, so parts has to
        // be read when an event arrives and not copied here.
        events.Wire();
    }

    windowtest::DataCentre centre;
    QWidget form;
    // The charts are members and children of form at once. They must stay declared after it: they
    // are then destroyed first and leave its child list, whereas a form destroyed earlier would
    // delete its children, which are not on the heap.
    ZorControl::TKLineVcl one{&form};
    ZorControl::TKLineVcl two{&form};
    ZorControl::TTechVcl tech{&form};
    ZorControl::TMinuteVcl minute{&form};
    IntradayChartL2::TChartParts parts;
    EventsWindow window;
    TChartEvents events{parts, window};
};

TEST_F(ChartEventsTest, EscapeTakesTheRangeStatisticFirstThenTheCursor)
{
    // Both the range statistic and the cursor are on, so the order in which Escape takes them
    // shows: the first press ends only the statistic, the second takes the cursor.
    one.ScopeStatType = ZorControl::sstStockInfo;
    one.Cursor.ShowCursor = true;
    int key = Qt::Key_Escape;
    events.AfterESC(key);
    EXPECT_EQ(one.ScopeStatType, ZorControl::sstNone);
    EXPECT_TRUE(one.Cursor.ShowCursor);
    events.AfterESC(key);
    EXPECT_FALSE(one.Cursor.ShowCursor);
    EXPECT_FALSE(one.Cursor.IsCrossCursor);
    // The key is passed by reference and a handler may consume it. Here it stays Escape after both
    // presses, unlike when a drawing is ended, where it becomes 0.
    EXPECT_EQ(key, int(Qt::Key_Escape));
    // Each of the two presses hides the range grid, whatever else it ended, hence the count of
    // two.
    EXPECT_EQ(window.calls.count(QStringLiteral("ShowScopeAggr 0")), 2);
}

// The cursor Escape takes off leaves no cross in the indicator pane and no data
// window over the chart.
TEST_F(ChartEventsTest, EscapeTakesTheCursorOffEverywhere)
{
    one.SetHisData(EventsBars(10));
    // The double click is the quickest way to have the cursor on in chart and pane together. The
    // assertion guards the precondition, and clearing calls afterwards leaves only what Escape
    // causes.
    events.KLineOneDblClick();
    ASSERT_TRUE(tech.GetShowCursor());
    window.calls.clear();
    int key = Qt::Key_Escape;
    events.AfterESC(key);
    EXPECT_FALSE(one.Cursor.ShowCursor);
    EXPECT_FALSE(tech.GetShowCursor());
    EXPECT_TRUE(window.calls.contains(QStringLiteral("HideKLineFlyWindows"))) << window.calls.join(u',').toStdString();
    EXPECT_TRUE(window.calls.contains(QStringLiteral("HideTransPanel")));
}

TEST_F(ChartEventsTest, EscapeEndsADrawingAndTakesTheKey)
{
    one.SetDrawingMode(ZorControl::TDrawingMode::dmLine);
    int key = Qt::Key_Escape;
    events.AfterESC(key);
    EXPECT_EQ(one.GetDrawingMode(), ZorControl::TDrawingMode::dmNone);
    // Setting the key to 0 marks it as used, so the same press does not go on to act on anything
    // else.
    EXPECT_EQ(key, 0);
}

TEST_F(ChartEventsTest, EscapeOnTheIntradayPageOnlyHidesTheRangeGrid)
{
    window.kLineDisplay = false;
    one.ScopeStatType = ZorControl::sstStockInfo;
    int key = Qt::Key_Escape;
    events.AfterESC(key);
    EXPECT_EQ(one.ScopeStatType, ZorControl::sstStockInfo);
    // The whole list is compared, so any further command to the window on this page would fail the
    // test, as would ending the statistic of the K-line chart, which is not the chart in use.
    EXPECT_EQ(window.calls, QStringList{"ShowScopeAggr 0"});
}

TEST_F(ChartEventsTest, DoubleClickOnAWeekCandleTellsTheUserAndStays)
{
    one.SetCodeNum(Pufa);
    one.SetHisData(EventsBars(10));
    one.Data.SetPeriod(ZorControl::hpWeek);
    // A double click acts on a bar only while InCandle is set; without it the same click toggles
    // the cursor, as the test after this one shows.
    one.InCandle = true;
    QString shown;
    // The message box is modal and holds up KLineOneDblClick until it is closed. The timer must
    // therefore be queued before the click; it fires inside the box's own event loop, notes the
    // title and closes the box. Otherwise the test would hang.
    QTimer::singleShot(0, [&] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            shown = box->windowTitle();
            box->close();
        }
    });
    events.KLineOneDblClick();
    EXPECT_EQ(shown, QStringLiteral("提示"));
    EXPECT_TRUE(centre.addresses->entered.isEmpty());

    // The same click with the day period does open the page of the historical intraday chart,
    // which shows that the period alone stopped the first one.
    one.Data.SetPeriod(ZorControl::hpDay);
    events.KLineOneDblClick();
    EXPECT_EQ(centre.addresses->entered, QStringList{"历史分时|"});
    // The list covers both double clicks, as it is not cleared between them: key handling is
    // switched off once and on again once in all.
    EXPECT_EQ(window.calls, (QStringList{"SetKeyPressActive 0", "SetKeyPressActive 1"}));
}

TEST_F(ChartEventsTest, DoubleClickElsewhereTogglesTheCursorOfChartAndPane)
{
    one.SetHisData(EventsBars(10));
    events.KLineOneDblClick();
    EXPECT_TRUE(one.Cursor.ShowCursor);
    EXPECT_TRUE(tech.GetShowCursor());
    events.KLineOneDblClick();
    EXPECT_FALSE(one.Cursor.ShowCursor);
    EXPECT_FALSE(tech.GetShowCursor());
    // The cursor is placed on the last bar of the view, and that position stays after the second
    // click has hidden it.
    EXPECT_EQ(one.Cursor.CursorPos, one.Data.View.ViewEndPos);
    // These are the commands of both clicks together, each appearing once although the handler ran
    // twice.
    EXPECT_EQ(window.calls, (QStringList{"HideTransPanel", "HideKLineFlyWindows", "FocusEdit"}));
}

TEST_F(ChartEventsTest, ClickMakesTheChartActiveInTheCombination)
{
    window.multKLine = true;
    window.areaStat = true;
    // Chart one starts with a range statistic, so the click has something to end besides changing
    // the active chart.
    one.ScopeStatType = ZorControl::sstHugeBill;
    events.KLineOneClick();
    EXPECT_TRUE(one.Active);
    EXPECT_FALSE(two.Active);
    EXPECT_EQ(one.ScopeStatType, ZorControl::sstNone);
    events.KLineTwoClick();
    EXPECT_TRUE(two.Active);
    EXPECT_FALSE(one.Active);
    // Each click gives the focus back to the edit. The area statistic is freed once only, before
    // the first FocusEdit, even though the fake goes on answering that it is shown.
    EXPECT_EQ(window.calls, (QStringList{"FreeAreaStat", "FocusEdit", "FocusEdit"}));
}

TEST_F(ChartEventsTest, TheSecondChartAndThePaneMoveTheFirstChartsView)
{
    one.SetHisData(EventsBars(50));
    // The first chart's own MoveOffset is handed back, so the event changes just the visible
    // range. Positions 10 to 30 lie within the 50 bars loaded above.
    events.KLineTwoKLineDrawPosEvent(10, 30, one.Data.View.MoveOffset);
    EXPECT_EQ(one.Data.View.ViewStartPos, 10);
    EXPECT_EQ(one.Data.View.ViewEndPos, 30);
    // For the pane's event the test checks that the pane itself takes over the range 5 to 25.
    events.TechVcl1KLineDrawPosEvent(5, 25, one.Data.View.MoveOffset);
    EXPECT_EQ(tech.ViewStartPos, 5);
    EXPECT_EQ(tech.ViewEndPos, 25);
}

TEST_F(ChartEventsTest, ThePanesCursorMovesTheTranslucentPanelOfItsLinkageTab)
{
    GraphKit::TCompositeTabs tabs(&form);
    // A tab group is added by hand and made the active one, because the handler decides by the tab
    // selected in the active group.
    tabs.TabParams.push_back(std::make_unique<GraphKit::TTabParam>(tabs));
    GraphKit::TTabParam& group = *tabs.GetTabParam(0);
    tabs.SetActiveTabParam(&group);
    group.SetTabList({QStringLiteral("MACD"), QStringLiteral("联动系数"), QStringLiteral("ICI")});
    parts.FCompositeTabs = &tabs;
    one.SetHisData(EventsBars(50));
    const struct {
        int tab;
        QStringList calls;
    } cases[] = {{0, {}}, {1, {"ShowTransPanel 0"}}, {2, {"ShowTransPanel 1"}}};
    // The three tabs give three answers: MACD shows no panel, 联动系数 shows kind 0 and ICI kind 1.
    // The calls are cleared in each round so that one tab's panel is not counted for the next.
    for (const auto& c : cases) {
        window.calls.clear();
        group.SetTabIndex(c.tab);
        // Position and date must belong together: bar 20 of EventsBars has the date 20240101 + 20
        // = 20240121.
        events.TechVcl1MouseMovePosEvent(20, 20240121, 0);
        EXPECT_EQ(window.calls, c.calls) << c.tab;
    }
    // The tabs die with this function, while parts and events live until the fixture is torn down,
    // so the pointer must not be left behind.
    parts.FCompositeTabs = nullptr;
}

TEST_F(ChartEventsTest, DisplayModeLaysOutChartAndPane)
{
    // The intraday chart's 600 by 400 area is the measure: whichever of chart or pane is shown
    // alone has to fill exactly that rectangle.
    minute.resize(600, 400);
    const struct {
        ZorControl::TKLineDisplayMode mode;
        bool chartShown;
        bool paneShown;
        bool sized;
    } cases[] = {
        {ZorControl::kdmKVT, true, true, true}, {ZorControl::kdmKV, true, false, false},
        {ZorControl::kdmK, true, false, false}, {ZorControl::kdmKT, true, true, true},
        {ZorControl::kdmT, false, true, false},
    };
    for (const auto& c : cases) {
        window.calls.clear();
        // Both start each round at 10 by 10, so a full size left over from the mode before cannot
        // pass for a result of this one.
        one.setGeometry(0, 0, 10, 10);
        tech.setGeometry(0, 0, 10, 10);
        one.Data.SetKLineDisplayMode(c.mode);
        events.ChangKLineType();
        // The form is never shown, so isVisible would be false for all its children. isHidden
        // reports the widget's own state and works here.
        EXPECT_EQ(!one.isHidden(), c.chartShown) << c.mode;
        EXPECT_EQ(!tech.isHidden(), c.paneShown) << c.mode;
        // The chart draws its own date strip just when no pane stands below it to carry the dates.
        EXPECT_EQ(one.ShowRectDate, !c.paneShown) << c.mode;
        // The split between chart and pane is asked of the window only in the modes that show
        // both; a chart or pane alone is sized by the handler itself.
        EXPECT_EQ(window.calls, c.sized ? QStringList{"SetTechPanleSize 0"} : QStringList()) << c.mode;
        if (!c.paneShown) {
            EXPECT_EQ(one.geometry(), QRect(0, 0, 600, 400)) << c.mode;
        }
        if (!c.chartShown) {
            EXPECT_EQ(tech.geometry(), QRect(0, 0, 600, 400)) << c.mode;
        }
    }
}

TEST_F(ChartEventsTest, ShapeClickShowsTheInformationTabOfThePanelInUse)
{
    ZorControl::TL1Vcl level1{&form};
    ZorControl::TL1Vcl level2{&form};
    parts.L2Vcl1 = &level2;
    // The tab number depends on which panel is in use: 8 when the current panel is the one in
    // parts.L2Vcl1, 4 otherwise. Running both through one handler shows that it asks the window
    // for the panel each time.
    for (ZorControl::TL1Vcl* panel : {&level1, &level2}) {
        window.panel = panel;
        events.FOnKShapeClick(1, 0);
        EXPECT_EQ(panel->GetTabIndex(), panel == &level2 ? 8 : 4);
    }
}

TEST_F(ChartEventsTest, PaneDoubleClickTakesTheChartAlong)
{
    // No bars are loaded, so this also covers the cursor being switched on in an empty chart.
    events.TechVcl1DblClick();
    EXPECT_TRUE(tech.GetShowCursor());
    EXPECT_TRUE(one.Cursor.ShowCursor);
}

TEST_F(ChartEventsTest, IndicatorNotesOnlyForTheirIndicators)
{
    const struct {
        const char* name;
        const char* file;
    } cases[] = {{"mainhold", "mainhold.rtf"}, {"retailLine", "retailLine.rtf"}, {"DDX", "DDX.rtf"},
                 {"DDZ", "DDZ.rtf"},           {"MACD", ""}};
    // The file is the indicator's name with ".rtf" added, and an empty string stands for an
    // indicator without notes.
    for (const auto& c : cases)
        EXPECT_EQ(IntradayChartL2::TechNotesFile(QString::fromLatin1(c.name)), QString::fromLatin1(c.file));
    events.TechVcl1TechInfoClickEvent(QStringLiteral("MACD"));
    events.TechVcl1TechInfoClickEvent(QStringLiteral("DDY"));
    // Only DDY reaches the window; the click on MACD has no notes file and must not open an empty
    // one.
    EXPECT_EQ(window.calls, QStringList{"ShowTechNotes DDY.rtf"});
}

TEST_F(ChartEventsTest, RedGreenSetsTheTradingLineColoursOfChartAndPane)
{
    // The order true, then false matters: the second round proves that the settings are taken back
    // to -1 and true and do not merely keep their defaults.
    for (const bool shown : {true, false}) {
        events.ShowRedGreen(shown);
        EXPECT_EQ(one.IndiFirstDate, shown ? 1 : -1);
        EXPECT_EQ(tech.IndiFirstDate, shown ? 1 : -1);
        EXPECT_EQ(one.IndiKingAlert, !shown);
        EXPECT_EQ(tech.IndiKingAlert, !shown);
    }
}

TEST_F(ChartEventsTest, HintListsTheMarkersOfTheMinuteOnce)
{
    ZorControl::TPricePanHint hint{&form};
    hint.hide();
    minute.FPricePanHint = &hint;
    const QDateTime ten(QDate(2024, 1, 3), QTime(10, 0));
    const auto add = [&](const QString& id, const QDateTime& at) {
        auto entry = std::make_unique<ZorControl::TMineEntry>();
        entry->Id = id;
        entry->DateTime = at;
        entry->Text2 = QStringLiteral("公告");
        minute.MineList.push_back({id, std::move(entry)});
    };
    add(QStringLiteral("a"), ten);
    // This marker lies an hour after the first, at 11:00, so a click for 10:00 must leave it out.
    add(QStringLiteral("b"), ten.addSecs(3600));
    events.FOnHintClick(QStringLiteral("提示"), 50, 60, ten);
    EXPECT_FALSE(hint.isHidden());
    // The hint opens 10 pixels right of and below the click: (50, 60) becomes (60, 70).
    EXPECT_EQ(hint.pos(), QPoint(60, 70));
    // The count of 2 is the heading row plus one marker, so the first marker stands in row 1, with
    // its id in column 0 and its text in column 1. The height follows the same two rows.
    ASSERT_EQ(hint.GetCellCount(), 2);
    EXPECT_EQ(hint.GetCells(0, 1), QStringLiteral("a"));
    EXPECT_EQ(hint.GetCells(1, 1), QStringLiteral("公告"));
    EXPECT_EQ(hint.height(), 2 * hint.GetDefaultRowHeight());

    // While the hint is open, a further click changes neither its title nor its place.
    events.FOnHintClick(QStringLiteral("again"), 0, 0, ten);
    EXPECT_EQ(hint.title, QStringLiteral("提示"));
    EXPECT_EQ(hint.pos(), QPoint(60, 70));
}

TEST_F(ChartEventsTest, TheKeyWizardRestsWhileADrawingsTextIsEdited)
{
    class KeySwitch : public chartfakes::FakeKeyCodes {
    public:
        void SetKeyEnabled(bool enabled) override { states.push_back(enabled); }
        std::vector<bool> states;
    };
    // The two handlers are static and have no chart or window to go through, so the switch is
    // observed at the global KeyCodeServices, where this object is put in.
    const auto keys = std::make_shared<KeySwitch>();
    servicefakes::Assigned<ZorPlugInterface::IKeyCodeServices> assigned{ZorPlugInterface::KeyCodeServices, keys};
    TChartEvents::OnEditVisible();
    TChartEvents::OnEditNotVisible();
    EXPECT_EQ(keys->states, (std::vector<bool>{false, true}));
}

TEST_F(ChartEventsTest, MarkerTextIsTheMiddleField)
{
    // The text between the first and the second bar is taken; a string without bars is returned
    // whole and not lost.
    EXPECT_EQ(IntradayChartL2::MarkerText(QStringLiteral("12|利好|rest")), QStringLiteral("利好"));
    EXPECT_EQ(IntradayChartL2::MarkerText(QStringLiteral("plain")), QStringLiteral("plain"));
}

TEST_F(ChartEventsTest, MarkerNoticeRebuildsOnlyTheChartOfItsCode)
{
    one.SetCodeNum(Pufa);
    // The old marker is the witness: it must survive a notice for another code and be replaced,
    // not added to, by a notice for the chart's own code.
    one.MineList.push_back({QStringLiteral("old"), {}, 0});
    // Marker times are kept as Delphi date values, whole days with the time of day as the
    // fraction, so the QDateTime has to be converted first.
    const double day = classlib::toDelphiDateTime(QDateTime(QDate(2024, 1, 3), QTime(10, 0)));
    centre.store->GetStockData(Pufa)->SetMineHint(1, {{QuoteStore::HintMine, QStringLiteral("new"), day, {}}});

    events.CKKLineMineDataChange(windowtest::PingAn);
    ASSERT_EQ(one.MineList.size(), 1U);
    EXPECT_EQ(one.MineList[0].MineId, QStringLiteral("old"));

    events.CKKLineMineDataChange(Pufa);
    ASSERT_EQ(one.MineList.size(), 1U);
    EXPECT_EQ(one.MineList[0].MineId, QStringLiteral("new"));
}

TEST_F(ChartEventsTest, KLineHintListsTheMarkersOfTheDayWithTheirTexts)
{
    ZorControl::TPricePanHint hint{&form};
    hint.hide();
    one.PricePanHint = &hint;
    one.SetCodeNum(Pufa);
    const QDateTime morning(QDate(2024, 1, 3), QTime(9, 0));
    // The markers of the K-line chart are stored under 1, those of the intraday chart under 0 as
    // in the next test. The second marker falls on the following day and must not be listed.
    centre.store->GetStockData(Pufa)->SetMineHint(
        1, {{QuoteStore::HintMine, QStringLiteral("a"), classlib::toDelphiDateTime(morning), QStringLiteral("7|业绩|x")},
            {QuoteStore::HintMine, QStringLiteral("b"), classlib::toDelphiDateTime(morning.addDays(1)), {}}});
    // The notice has to come first: it builds the chart's marker list from the store, and the hint
    // is filled from that list.
    events.CKKLineMineDataChange(Pufa);
    // The click carries 10:00 and the marker 9:00. It is still found, since a day bar is matched
    // by its day and not by the minute as on the intraday chart.
    events.FOnHisHintClick(&one, QStringLiteral("资讯"), 0, 0, morning.addSecs(3600));
    ASSERT_EQ(hint.GetCellCount(), 2);
    EXPECT_EQ(hint.GetCells(0, 1), QStringLiteral("a"));
    EXPECT_EQ(hint.GetCells(1, 1), QStringLiteral("业绩"));
}

TEST_F(ChartEventsTest, IntradayMarkersAreTheDaysOnesOfOtherKinds)
{
    // On the intraday page the notice fills the minute chart, with the store's current code and
    // the chart's RecDate deciding what belongs to it.
    window.kLineDisplay = false;
    centre.store->SetCurCodeNum(QString::number(Pufa));
    minute.RecDate = 20240103;
    const auto at = [](int day) { return classlib::toDelphiDateTime(QDateTime(QDate(2024, 1, day), QTime(10, 0))); };
    // Three markers, each testing one condition: the first fits, the second has the right day but
    // the kind HintZYGPDx, and the third has the right kind but is from the day before. One must
    // remain.
    centre.store->GetStockData(Pufa)->SetMineHint(
        0, {{QuoteStore::HintMine, QStringLiteral("today"), at(3), QStringLiteral("1|公告|x")},
            {QuoteStore::HintZYGPDx, QStringLiteral("kind1"), at(3), {}},
            {QuoteStore::HintMine, QStringLiteral("before"), at(2), {}}});
    events.CKKLineMineDataChange(Pufa);
    ASSERT_EQ(minute.MineList.size(), 1U);
    EXPECT_EQ(minute.MineList[0].Entry->Id, QStringLiteral("today"));
    EXPECT_EQ(minute.MineList[0].Entry->Text2, QStringLiteral("公告"));
}

}  // namespace
