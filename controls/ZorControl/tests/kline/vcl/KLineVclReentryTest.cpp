// The owner's handlers may push or drop the bars from inside the chart's
// drawing and dragging: the chart must stay sound and end up drawing them.
#include "KLineVclFixture.h"

#include "ZorControl/kline/vcl/KLineHitTests.h"
#include "ZorControl/kline/vcl/KLinePositions.h"

#include <QtGlobal>

#include <functional>

namespace ZorControl {
namespace {

using KLineVclFixture::TKLineVclTest;

// Collects Qt's warnings (a painter misused on the back buffer says so).
class WarningTrap {
public:
    WarningTrap() { previous_ = qInstallMessageHandler(&WarningTrap::collect); }
    ~WarningTrap() { qInstallMessageHandler(previous_); }
    static QStringList& warnings()
    {
        static QStringList list;
        return list;
    }

private:
    static void collect(QtMsgType type, const QMessageLogContext&, const QString& text)
    {
        if (type != QtDebugMsg && type != QtInfoMsg)
            warnings().append(text);
    }
    QtMessageHandler previous_;
};

enum class THandler { FlyData, FetchShapeData, ShowScopeStat };
enum class TAction { PushFewerBars, ClearData };

struct TReentryCase {
    const char* name;
    THandler handler;
    TAction action;
};

class ReentryTest : public TKLineVclTest, public testing::WithParamInterface<TReentryCase> {
protected:
    // Installs the handler; it acts once.
    void arm(const TReentryCase& c)
    {
        const std::function<void()> act = [this, c] {
            if (acted_)
                return;
            acted_ = true;
            if (c.action == TAction::PushFewerBars)
                chart.SetHisData(KLineBarsFixture::RandomWalkBars(5));
            else
                chart.Data.ClearData();
        };
        switch (c.handler) {
        case THandler::FlyData:
            chart.OnDrawFlyDataEvent = [act](QObject*, int) { act(); };
            break;
        case THandler::FetchShapeData:
            chart.KShapeEngineType = KSDialyse;
            chart.OnFetchShapeData = [act](QObject*, int, TStockShape&) { act(); };
            break;
        case THandler::ShowScopeStat:
            chart.OnShowScopeStat = [act](bool) { act(); };
            break;
        }
    }
    bool acted_ = false;
};

TEST_P(ReentryTest, HandlerChangingTheBarsWhileDrawing)
{
    const auto& c = GetParam();
    chart.SetShowCursor(true);
    hover(atBar(250));
    WarningTrap trap;
    WarningTrap::warnings().clear();
    arm(c);
    hover(atBar(251));  // a cursor redraw, or a full one with the chips
    chart.DrawInterface();
    ASSERT_TRUE(acted_);
    EXPECT_TRUE(WarningTrap::warnings().isEmpty()) << WarningTrap::warnings().join('\n').toStdString();
    const TKLineView& view = chart.Data.View;
    const int bars = c.action == TAction::PushFewerBars ? 5 : 0;
    EXPECT_EQ(view.KLineLen, bars);
    EXPECT_EQ(chart.BackBuffer.size(), chart.size());
    if (bars > 0) {
        EXPECT_GE(chart.Cursor.CursorPos, view.ViewStartPos);
        EXPECT_LE(chart.Cursor.CursorPos, view.ViewEndPos);
        // The last full picture shows the five bars: the pane right of them is empty.
        const TPixelRect& pane = chart.Geometry.KLineRect;
        const TPixelRect pastTheBars{chart.BarX(view.ViewEndPos) + 40, pane.Top + 1, pane.Right - 1, pane.Bottom - 1};
        EXPECT_FALSE(holdsColor(pastTheBars, {chart.Colors.Color_CandleUpColor, chart.Colors.Color_CandleDownColor}));
    }
}

INSTANTIATE_TEST_SUITE_P(
    KLineVcl, ReentryTest,
    testing::Values(TReentryCase{"FlyDataPushesBars", THandler::FlyData, TAction::PushFewerBars},
                    TReentryCase{"FlyDataClearsBars", THandler::FlyData, TAction::ClearData},
                    TReentryCase{"ShapeDataPushesBars", THandler::FetchShapeData, TAction::PushFewerBars},
                    TReentryCase{"ShapeDataClearsBars", THandler::FetchShapeData, TAction::ClearData},
                    TReentryCase{"ScopeStatPushesBars", THandler::ShowScopeStat, TAction::PushFewerBars},
                    TReentryCase{"ScopeStatClearsBars", THandler::ShowScopeStat, TAction::ClearData}),
    [](const testing::TestParamInfo<TReentryCase>& info) { return info.param.name; });

// An owner that asks for a full redraw from every drawing's events is served
// once per drawing: the chart neither recurses without end nor misuses its painter.
TEST_F(TKLineVclTest, AnOwnerAskingForARedrawFromEveryDrawingIsServedOnce)
{
    chart.SetShowCursor(true);
    hover(atBar(250));
    WarningTrap trap;
    for (const THandler handler : {THandler::FlyData, THandler::FetchShapeData, THandler::ShowScopeStat}) {
        WarningTrap::warnings().clear();
        int asked = 0;
        const auto redraw = [this, &asked] {
            ++asked;
            chart.DrawInterface();
        };
        chart.OnBeforePaint = [redraw](QObject*) { redraw(); };
        chart.OnDrawFlyDataEvent = nullptr;
        chart.OnFetchShapeData = nullptr;
        chart.OnShowScopeStat = nullptr;
        chart.KShapeEngineType = KSNone;
        switch (handler) {
        case THandler::FlyData:
            chart.OnDrawFlyDataEvent = [redraw](QObject*, int) { redraw(); };
            break;
        case THandler::FetchShapeData:
            chart.KShapeEngineType = KSDialyse;
            chart.OnFetchShapeData = [redraw](QObject*, int, TStockShape&) { redraw(); };
            break;
        case THandler::ShowScopeStat:
            chart.OnShowScopeStat = [redraw](bool) { redraw(); };
            break;
        }
        chart.DrawInterface();
        EXPECT_GT(asked, 0) << int(handler);
        EXPECT_LE(asked, 8) << int(handler);
        EXPECT_TRUE(WarningTrap::warnings().isEmpty()) << WarningTrap::warnings().join('\n').toStdString();
        EXPECT_EQ(chart.BackBuffer.size(), chart.size());
    }
    chart.OnBeforePaint = nullptr;
    chart.OnDrawFlyDataEvent = nullptr;
    chart.OnFetchShapeData = nullptr;
    chart.OnShowScopeStat = nullptr;
}

// The owner drops the bars while the date strip is dragged: the release ends
// the drag, and hovering over the next bars scrolls nothing.
TEST_F(TKLineVclTest, BarsDroppedDuringADragEndItAtTheRelease)
{
    chart.ShowRectDate = true;
    chart.Data.SetMoveOffset(-100);
    chart.DrawInterface();
    chart.OnKLineDrawPosEvent = [&](QObject*, int, int, int) { chart.Data.ClearData(); };
    const int stripY = chart.Geometry.DateRect.Top + 8;
    const QPoint from(chart.BarX(100), stripY);
    hover(from);
    press(from);
    ASSERT_EQ(chart.MouseDragMode, mdmKLIne);
    drag(QPoint(chart.BarX(90), stripY));
    release(QPoint(chart.BarX(90), stripY));
    EXPECT_EQ(chart.MouseDragMode, mdmNone);
    chart.OnKLineDrawPosEvent = nullptr;
    chart.SetHisData(KLineBarsFixture::RandomWalkBars(300));
    const int offset = chart.Data.View.MoveOffset;
    hover(QPoint(chart.BarX(120), stripY));
    EXPECT_EQ(chart.Data.View.MoveOffset, offset);
}

// A selection begun before the bars went is not still in progress afterwards.
TEST_F(TKLineVclTest, BarsDroppedDuringASelectionEndIt)
{
    hover(atBar(250));
    press(atBar(250));
    ASSERT_TRUE(chart.Data.AreaStat.Creating);
    chart.Data.ClearData();
    release(atBar(260));
    EXPECT_FALSE(chart.Data.AreaStat.Creating);
}

// Every mouse and key operation on a chart of no size, with many bars and with one.
TEST_F(TKLineVclTest, ZeroSizeChartTakesEveryOperation)
{
    for (const int barCount : {300, 1}) {
        chart.resize(0, 0);
        chart.SetHisData(KLineBarsFixture::RandomWalkBars(barCount));
        chart.SetShowCursor(true);
        for (const QPoint at : {QPoint(0, 0), QPoint(-5, 7), QPoint(3000, 3000)}) {
            hover(at);
            press(at);
            drag(at + QPoint(3, 3));
            release(at + QPoint(3, 3));
        }
        chart.MoveLeft(Qt::ControlModifier, 5);
        chart.MoveRight(Qt::NoModifier, 1);
        chart.HomeKey();
        chart.EndKey();
        chart.ZoomIn();
        chart.ZoomOut();
        EXPECT_GE(chart.HoverBar, 0) << barCount;
        EXPECT_LT(chart.HoverBar, barCount) << barCount;
        EXPECT_FALSE(chart.BackBuffer.isNull()) << barCount;
        chart.resize(300, 200);
        EXPECT_EQ(chart.BackBuffer.size(), QSize(300, 200)) << barCount;
    }
}

// The hovered bar is a bar, wherever the mouse is.
TEST_F(TKLineVclTest, HoveredBarIsLimitedToTheBars)
{
    chart.SetHisData(KLineBarsFixture::RandomWalkBars(20));  // 20 bars fill a seventh of the pane
    const TPixelRect& pane = chart.Geometry.KLineRect;
    const int y = (pane.Top + pane.Bottom) / 2;
    const struct {
        int x;
        int bar;
    } cases[] = {{pane.Left - 40, 0}, {chart.BarX(7), 7}, {pane.Right - 5, 19}};
    for (const auto& c : cases) {
        hover(QPoint(c.x, y));
        EXPECT_EQ(chart.HoverBar, c.bar) << c.x;
    }
}

// A click on a day mine names it to the owner, whose handler may refill the mine list.
TEST_F(TKLineVclTest, MineClickNamesTheMineWhileTheListIsRefilled)
{
    chart.DrawMine = true;
    chart.MineList = {TMineRecord{QStringLiteral("mine-1"), {}, 1}};
    QString heard;
    chart.OnMineHintClickEvent = [&](QObject*, int code, const QString& id) {
        chart.MineList.clear();
        chart.MineList.push_back(TMineRecord{QStringLiteral("refilled"), {}, 1});
        heard = QStringLiteral("%1 %2").arg(code).arg(id);
    };
    // As the hover over its mark left it.
    chart.HoverMineIndex = 0;
    chart.HoverMineKind = 1;
    chart.ScreenCursor = Qt::PointingHandCursor;
    press(atBar(250));
    release(atBar(250));
    EXPECT_EQ(heard, QStringLiteral("600000 mine-1"));
}

// The owner answers the drag's report at the oldest bar with older bars: the
// grabbed bar stays under the mouse, and the drag goes on from it.
TEST_F(TKLineVclTest, OlderBarsPushedDuringADragKeepTheGrabbedBar)
{
    const THisData newer = KLineBarsFixture::RandomWalkBars(300);
    THisData older = KLineBarsFixture::RandomWalkBars(350);
    for (std::size_t i = 0; i < newer.size(); ++i)
        older[50 + i] = newer[i];
    for (int i = 0; i < 50; ++i)
        older[i].Date = newer[0].Date - 50 + i;
    chart.ShowRectDate = true;
    chart.Data.SetMoveOffset(-150);  // the window starts at bar 4
    chart.DrawInterface();
    bool pushed = false;
    chart.OnKLineDrawPosEvent = [&](QObject*, int start, int, int) {
        if (start == 0 && !pushed) {
            pushed = true;
            chart.SetHisData(older);
        }
    };
    const int stripY = chart.Geometry.DateRect.Top + 8;
    const QPoint from(chart.BarX(20), stripY);
    const std::uint32_t grabbedDate = chart.Data.HisData[20].Date;
    hover(from);
    press(from);
    ASSERT_EQ(chart.MouseDragMode, mdmKLIne);
    const int toX = from.x() + 10 * chart.Data.View.BarSpacing8 / 8;
    drag(QPoint(toX, stripY));  // ten bars right: the window reaches bar 0
    ASSERT_TRUE(pushed);
    drag(QPoint(toX, stripY));  // the mouse stays: so does the window
    const int under = KLineInteraction::SlotAt(chart, toX);
    EXPECT_EQ(chart.Data.HisData[under].Date, grabbedDate);
    drag(QPoint(toX + 5 * chart.Data.View.BarSpacing8 / 8, stripY));  // five bars further
    EXPECT_EQ(chart.Data.HisData[KLineInteraction::SlotAt(chart, toX + 5 * chart.Data.View.BarSpacing8 / 8)].Date,
              grabbedDate);
    release(QPoint(toX, stripY));
}

// Shape labels and mine marks of an earlier picture take no clicks where the
// chart no longer draws them.
TEST_F(TKLineVclTest, MarksNotDrawnTakeNoClicks)
{
    const QPoint at(330, 50);
    const struct {
        const char* name;
        THistoryPeriod period;
        TKLineDisplayMode mode;
    } cases[] = {{"WeekBars", hpWeek, kdmKVT}, {"IndicatorLayout", hpDay, kdmT}};
    for (const auto& c : cases) {
        chart.Data.SetPeriod(c.period);
        chart.Data.SetKLineDisplayMode(c.mode);
        chart.KShapeEngineType = KSDialyse;
        chart.DrawMine = true;
        chart.KShapeInfoPos = {TKShapeInfoPosItem{1, 42, 300, 360, 60, 45}};
        chart.MineRect = {TKLineMineBox{QRect(300, 45, 60, 15), 0, 1}};
        chart.DrawInterface();
        bool clicked = false;
        chart.OnKShapeClick = [&](QObject*, int, int) { clicked = true; };
        int kind = 0;
        int index = -1;
        EXPECT_FALSE(KLineInteraction::IsInMine(chart, at.x(), at.y(), kind, index)) << c.name;
        hover(at);
        press(at);
        release(at);
        EXPECT_FALSE(clicked) << c.name;
    }
}

}  // namespace
}  // namespace ZorControl
