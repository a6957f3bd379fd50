// What the price panels' and the lower grid's clicks, tabs and lists do.
#include "WindowFixture.h"

#include "IntradayChartL2/window/PanelEvents.h"
#include "IntradayChartL2/window/PricePanels.h"

#include "palettehub/ParamServices.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using namespace windowtest;
using ZorControl::TL1Vcl;

class PanelEventsTest : public WindowTest {
protected:
    // Works on the same widgets, data module and panels that the tests read, and its requests to
    // the window end up in the fake's call list.
    IntradayChartL2::TPanelEvents events{parts, *dm, window, panels};
};

// One line each of kinds 1, 5 and 6, the fourth field; the third is the time that a marked row
// hands to the chart.
TUIBillShortLineDynArray ShortLines()
{
    return {{QStringLiteral("浦发银行"), Pufa, 93001, 1, 1000},
            {QStringLiteral("平安银行"), PingAn, 93002, 5, 2000},
            {QStringLiteral("万科A"), Vanke, 93003, 6, 3000}};
}

class ShortLineFilterTest : public PanelEventsTest {
protected:
    // Character i of the string sets the parameter of kind i + 1, so 100001 shows kinds 1 and 6
    // and keeps Pufa and Vanke from the list above. The order of the keys must match the order of
    // the kinds.
    void SetKinds(const QString& values)
    {
        const QStringList keys{QStringLiteral("委买大单显示"), QStringLiteral("委卖大单显示"),
                               QStringLiteral("买入大单显示"), QStringLiteral("卖出大单显示"),
                               QStringLiteral("拖拉机单买显示"), QStringLiteral("拖拉机单卖显示")};
        for (int i = 0; i < keys.size(); ++i)
            params->SetMemParamValue(QStringLiteral("L2短线岳筒"), keys[i], values.mid(i, 1));
    }

    // Comes before the parameter service, which is built with a file path inside this folder.
    QTemporaryDir folder;
    std::shared_ptr<palettehub::TParamServices> params =
        std::make_shared<palettehub::TParamServices>(folder.filePath(QStringLiteral("User.Suc4")));
    servicefakes::Assigned<palettehub::IPlugInParamServices> userParams_{ZorPlugInterface::UserParamServices, params};
};

TEST_F(ShortLineFilterTest, OnlyTheChosenKindsStay)
{
    const struct {
        const char* kinds;  // parameters of bits 1 to 6
        std::vector<int> codes;
    } cases[] = {{"000000", {}}, {"100001", {Pufa, Vanke}}, {"111111", {Pufa, PingAn, Vanke}}};
    for (const auto& c : cases) {
        // Filtering removes lines from the panel's own list, so every row starts again from the
        // full three.
        parts.L2Vcl1->SetShortLineList(ShortLines());
        SetKinds(QString::fromLatin1(c.kinds));
        events.FOnShortLineOptClick();
        std::vector<int> codes;
        for (const TUIBillShortLine& line : parts.L2Vcl1->GetShortLineList())
            codes.push_back(line.CodeNum);
        EXPECT_EQ(codes, c.codes) << c.kinds;
    }
    // One command for each confirmed click, even for the row that leaves the list empty.
    EXPECT_EQ(window.calls.count(QStringLiteral("SendShortLineCommand(1)")), 3);
}

TEST_F(ShortLineFilterTest, CancelledOptionsKeepTheList)
{
    // Makes the fake window answer the options as cancelled; the parameters set below would
    // otherwise empty the list.
    window.shortLineConfirmed = false;
    parts.L2Vcl1->SetShortLineList(ShortLines());
    SetKinds(QStringLiteral("000000"));
    events.FOnShortLineOptClick();
    EXPECT_EQ(parts.L2Vcl1->GetShortLineList().size(), 3U);
    EXPECT_FALSE(window.Asked(QStringLiteral("SendShortLineCommand(1)")));
}

TEST_F(PanelEventsTest, LowerGridCancelsTheStreamsOfTheViewItLeaves)
{
    GraphKit::TStringgridL2Bot& grid = *parts.FStringgridL2Bot;
    // The rows build on each other, since what is cancelled belongs to the view shown before.
    // Going from 0 to 2 drops view 0's two queue streams, from 2 to 1 the two big-order streams,
    // with the SZ names because the grid now holds PingAn, and from 1 to 0 the leave-order stream.
    const struct {
        int codeNum;
        int view;
        QStringList cancelled;
    } cases[] = {
        {Pufa, 0, {}},  // the view already shown
        {Pufa, 2, {QStringLiteral("UnsubscribeCommand(HQ_ORDERQUEUELB2)"), QStringLiteral("UnsubscribeCommand(HQ_ORDERQUEUELS2)")}},
        {PingAn, 1, {QStringLiteral("UnsubscribeCommand(SZ_HQ_ORDERQUEUELBigB2)"), QStringLiteral("UnsubscribeCommand(SZ_HQ_ORDERQUEUELBigS2)")}},
        {Pufa, 0, {QStringLiteral("UnsubscribeCommand(HQ_LEAVEORDERL2)")}},
    };
    for (const auto& c : cases) {
        window.calls.clear();
        grid.SetCodeNum(c.codeNum);
        grid.SetFocusSaleIndex(c.view);
        events.LTabIndexChange();
        EXPECT_EQ(window.calls.filter(QStringLiteral("Unsubscribe")), c.cancelled) << c.view;
        // New data is asked for only when the view really changed; choosing the shown view again
        // costs no request.
        EXPECT_EQ(window.Asked(QStringLiteral("RequestL2NowDataEx")), !c.cancelled.isEmpty()) << c.view;
        // This remembered view is what the next change takes as the one being left.
        EXPECT_EQ(events.GetLastL2BotTab(), c.view);
    }
}

TEST_F(PanelEventsTest, ShortLineTabSubscribesOnlyForALevel2Code)
{
    QuoteStore::IsLevel2Power = true;
    const struct {
        bool level2;
        int tab;
        bool subscribed;
    } cases[] = {{true, TL1Vcl::L2ShortLineTab, true}, {false, TL1Vcl::L2ShortLineTab, false}, {true, 1, false}};
    for (const auto& c : cases) {
        window.calls.clear();
        dm->SetIsLevle2(0, c.level2);
        bool allow = true;
        events.FOnTabChange(parts.L2Vcl1, c.tab, nullptr, allow);
        // A command goes out in every case: 1 subscribes, and 0 stands for both a level-1 code and
        // a move to another tab.
        EXPECT_TRUE(window.Asked(QStringLiteral("SendShortLineCommand(%1)").arg(int(c.subscribed)))) << c.tab;
    }
}

TEST_F(PanelEventsTest, StatisticsTabRunsTheOrderStatistics)
{
    bool allow = true;
    // The two statistics exclude each other here: starting the order timer goes with stopping the
    // main-holding one.
    events.FOnTabChange(parts.L2Vcl1, TL1Vcl::L2StatisticsTab, nullptr, allow);
    EXPECT_TRUE(window.Asked(FakeWindow::Timer("StartTimer", TWindowTimer::tmrCKOREDERSTATL2)));
    EXPECT_TRUE(window.Asked(FakeWindow::Timer("StopTimer", TWindowTimer::tmrCKMAINHOLDSTATL2)));
}

TEST_F(PanelEventsTest, OrderTotalShowsTheLevel2StatisticsTab)
{
    // Brings up the level-2 panel as well as its tab, and uses RunTimer where the click on the tab
    // uses StartTimer.
    events.ChangOrderTotal();
    EXPECT_EQ(panels.GetCurPricePanel(), parts.L2Vcl1);
    EXPECT_EQ(parts.L2Vcl1->GetTabIndex(), TL1Vcl::L2StatisticsTab);
    EXPECT_TRUE(window.Asked(FakeWindow::Timer("RunTimer", TWindowTimer::tmrCKOREDERSTATL2)));
}

TEST_F(PanelEventsTest, RelatedListShowsEveryCodeWithItsName)
{
    parts.L1VclLOne->PricePanRela->SetRelaList({QStringLiteral("600000"), QStringLiteral("1000001")});
    events.FOnRelaClick(parts.L1VclLOne);
    ZorControl::TPricePanRela& rela = *parts.L1VclLOne->PricePanRela;
    // Two codes give three rows, because row 0 holds no code: the second code's name is in row 2.
    // The height follows the row count, and the selection starts on the first code.
    EXPECT_EQ(rela.GetCellCount(), 3);
    EXPECT_EQ(rela.GetCells(1, 2), QStringLiteral("平安银行"));
    EXPECT_EQ(rela.height(), 3 * ZorControl::TPricePanRela::RowHeight);
    EXPECT_EQ(rela.GetRow(), 1);
}

class ShortLineRowTest : public PanelEventsTest {
protected:
    // The cell's rectangle is read last, once the panel is shown, sized and on the short-line tab,
    // because every click point is worked out from it.
    void SetUp() override
    {
        TL1Vcl& panel = *parts.L2Vcl1;
        widgets.host.show();
        panel.show();
        panel.resize(TL1Vcl::L2Width, 700);
        panel.SetTabIndex(TL1Vcl::L2ShortLineTab);
        panel.SetShortLineList(ShortLines());
        cell = panel.GetCellRect(TL1Vcl::L2TabContentCell);
        ASSERT_FALSE(cell.isEmpty());
    }
    // Measures from the cell's right edge and lands two pixels below the top of the row, so row 1
    // is one row height plus 2 under the cell's top.
    QPoint RowPoint(int row, int fromRight) const
    {
        return {cell.x() + cell.width() - fromRight, cell.top() + row * parts.L2Vcl1->GetShortLineRowHeight() + 2};
    }
    QRect cell;
};

TEST_F(ShortLineRowTest, MouseDownMarksTheRowAwayFromTheRightEdge)
{
    // At 40 pixels from the right edge, row 1 gives the second line's time. At 10 pixels the click
    // neither marks a row nor checks the tabs. Row 5 lies beyond the three lines, so nothing is
    // marked, yet the tabs are still checked.
    const struct {
        const char* name;
        int row;
        int fromRight;
        int drawTime;
        bool tabsChecked;
    } cases[] = {{"row 1", 1, 40, 93002, true}, {"right edge", 2, 10, 0, false}, {"past the list", 5, 40, 0, true}};
    for (const auto& c : cases) {
        window.calls.clear();
        // Cleared so that a 0 afterwards means this click marked nothing, not that an older mark
        // was left.
        parts.L2Vcl1->SetDrawTime(0);
        events.L2Vcl1MouseDown(RowPoint(c.row, c.fromRight));
        EXPECT_EQ(parts.L2Vcl1->GetDrawTime(), c.drawTime) << c.name;
        EXPECT_EQ(window.Asked(QStringLiteral("RTabIndexChange")), c.tabsChecked) << c.name;
    }
    // Still the name from the first click; the two clicks that hit no line leave it alone.
    EXPECT_EQ(parts.L2Vcl1->GetCheckedCodeName(), QStringLiteral("平安银行"));
}

TEST_F(PanelEventsTest, DoubleClickOnTheDealTabOpensTheDealDetail)
{
    data.store->SetCurCodeNum(QString::number(Pufa));
    dm->ChangCodeNum(QString::number(Pufa), 0);
    TL1Vcl& panel = *parts.L1VclLOne;
    widgets.host.show();
    panel.resize(TL1Vcl::L1Width, 700);
    const QRect cell = panel.GetCellRect(5);
    // An empty rectangle has no usable centre, so the double clicks below would miss the cell.
    ASSERT_FALSE(cell.isEmpty());
    // The same point opens different pages, depending on the tab selected before the click: tab 0
    // the deal detail, tab 1 the intraday page, both with the current code after the bar.
    const struct {
        int tab;
        QString entered;
    } cases[] = {{0, QStringLiteral("成交明细(F1)|600000")}, {1, QStringLiteral("分时走势|600000")}};
    for (const auto& c : cases) {
        data.addresses->entered.clear();
        panel.SetTabIndex(c.tab);
        events.L1VclLOneDblClick(cell.center());
        EXPECT_EQ(data.addresses->entered, QStringList{c.entered}) << c.tab;
    }
}

TEST_F(PanelEventsTest, PageEntriesOfTheListsAndButtons)
{
    // A related row enters the intraday page before the code response, while a short-line row
    // enters only the response and also sends a notice.
    const struct {
        const char* name;
        std::function<void()> click;
        QStringList entered;
        QStringList notices;
    } cases[] = {
        {"order by order", [] { IntradayChartL2::TPanelEvents::FOnZBWTClick(); }, {QStringLiteral("逐笔委托|")}, {}},
        {"intraday page", [this] { events.FOnCheckMinuteGraph(); }, {QStringLiteral("7|")}, {}},
        {"related row", [] { IntradayChartL2::TPanelEvents::FOnClickRow(QStringLiteral("1000001")); },
         {QStringLiteral("分时走势|"), QStringLiteral("响应Codenum|")}, {}},
        {"short-line row", [] { IntradayChartL2::TPanelEvents::FOnShortLineGetStrProc(QStringLiteral("600000")); },
         {QStringLiteral("响应Codenum|")}, {QStringLiteral("|0|0")}},
    };
    for (const auto& c : cases) {
        data.addresses->entered.clear();
        data.addresses->notices.clear();
        c.click();
        EXPECT_EQ(data.addresses->entered, c.entered) << c.name;
        EXPECT_EQ(data.addresses->notices, c.notices) << c.name;
    }
    // The related row had chosen 1000001, so this value shows that the later short-line click
    // changed the current code too.
    EXPECT_EQ(data.store->GetCurCodeNum().toInt(), Pufa);
}

TEST_F(PanelEventsTest, ClickedLevel1PanelBecomesTheActiveOne)
{
    // Activating one panel must also deactivate the other, so exactly one is active after either
    // click.
    events.L1VclLTwoMouseDown();
    EXPECT_TRUE(parts.L1VclLTwo->GetActive());
    EXPECT_FALSE(parts.L1VclLOne->GetActive());
    events.L1VclLOneMouseDown();
    EXPECT_TRUE(parts.L1VclLOne->GetActive());
}

}  // namespace
