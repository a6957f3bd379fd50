/*
 * Turns what the user does on the price panels and the lower level-2 grid into page changes,
 * timers and data subscriptions. Page changes go through the global address service, usually after
 * the terminal's current code is set, while timers and requests go through the window interface.
 * Mouse events on the level-2 panel share shortLineHit, which finds the row under the cursor, and
 * markShortLine, which highlights it. The one state kept between events is the grid's last view,
 * needed to cancel its streams when another view is chosen.
 */
#include "IntradayChartL2/window/PanelEvents.h"

#include "IntradayChartL2/parts/PricePanelWindow.h"
#include "IntradayChartL2/shortline/ShortLineKinds.h"
#include "IntradayChartL2/window/PricePanels.h"
#include "IntradayChartL2/window/detail/TechModules.h"

#include "GraphKit/datamodule/MinuteGraphDM.h"
#include "GraphKit/l2lower/StringgridL2Bot.h"
#include "ZorControl/kline/vcl/KLineVcl.h"
#include "ZorControl/quote/panel/L1Vcl.h"
#include "ZorControl/quote/panel/PricePanRela.h"
#include "ZorControl/quote/panelcharts/PricePanChart.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"
#include "ZorShare100/SendKeys.h"

#include <QPoint>

#include <algorithm>
#include <array>
#include <utility>

namespace IntradayChartL2 {

using ZorControl::TL1Vcl;
using ZorPlugInterface::AddressServices;
using ZorPlugInterface::CodeNumServices;

namespace {

const QString DealDetailPage = QStringLiteral("成交明细(F1)");
const QString IntradayPage = QStringLiteral("分时走势");
const QString CodeResponsePage = QStringLiteral("响应Codenum");
constexpr int DetailCell = 5;  // the tab content of the level-1 panel
// The short-line rows' right edge where a click only scrolls.
constexpr int ShortLineEdge = 17;

// Which short-line kinds are shown: bits 1 to 6.
unsigned ShortLineFilter()
{
    // Bit k stands for kind k, with no shift, which is what the test in FOnShortLineOptClick
    // expects.
    return unsigned(EnabledShortLineKinds().to_ulong());
}

// The lower grid's streams of each view, Shanghai names; Shenzhen ones start with "SZ_".
const std::array<QStringList, 3> ViewStreams = {
    QStringList{QStringLiteral("HQ_ORDERQUEUELB2"), QStringLiteral("HQ_ORDERQUEUELS2")},
    QStringList{QStringLiteral("HQ_LEAVEORDERL2")},
    QStringList{QStringLiteral("HQ_ORDERQUEUELBigB2"), QStringLiteral("HQ_ORDERQUEUELBigS2")},
};

}  // namespace

TPanelEvents::TPanelEvents(TChartParts& parts, GraphKit::TMinuteGraphDM& dm, IPricePanelWindow& window,
                           TPricePanelSwitch& panels)
    : parts_(parts), dm_(dm), window_(window), panels_(panels)
{
}

void TPanelEvents::FOnRelaClick(QObject* sender)
{
    auto* panel = dynamic_cast<TL1Vcl*>(sender);
    if (!panel || !panel->PricePanRela)
        return;
    ZorControl::TPricePanRela& rela = *panel->PricePanRela;
    panel->SetRelaVisible(true);
    rela.SetIsHCode(CodeNumServices->IsAHCode(CodeNumServices->GetCurCodeNum()));
    const QStringList codes = rela.GetRelaList();
    // Cell 0 is left free and the codes start at 1: three codes make four cells, rows 1 to 3, and
    // a height of four rows.
    rela.SetCellCount(int(codes.size()) + 1);
    for (int i = 0; i < codes.size(); ++i)
        rela.SetCells(false, i + 1, codes[i] + u'=' + CodeNumServices->GetCodeName(codes[i]));
    rela.resize(rela.width(), ZorControl::TPricePanRela::RowHeight * rela.GetCellCount());
    // The first code is selected, which needs at least one code in the list.
    if (!codes.isEmpty())
        rela.SetRow(1);
}

void TPanelEvents::FOnRelaGetVarStrProc(QString& code)
{
    // The parameter is both input and output: the code passed in is replaced by the converted one.
    code = CodeNumServices->GetCodeCNum(code);
}

void TPanelEvents::FOnClickRow(const QString& code)
{
    // The code is set before the pages are entered, because both are given an empty parameter
    // instead of a code.
    CodeNumServices->SetCurCodeNum(code);
    AddressServices->EnterAddressByName(IntradayPage, QString());
    AddressServices->EnterAddressByName(CodeResponsePage, QString());
}

void TPanelEvents::FOnShortLineGetStrProc(const QString& code)
{
    CodeNumServices->SetCurCodeNum(code);
    AddressServices->ChangeCurCode(QString(), 0, 0);
    AddressServices->EnterAddressByName(CodeResponsePage, QString());
}

void TPanelEvents::FOnShortLineOptClick()
{
    // When the options are not confirmed, the list and the subscription stay as they are.
    if (!window_.ShowShortLineOptions())
        return;
    // Read after the options have been shown, so that the new choice counts.
    const unsigned kinds = ShortLineFilter();
    TUIBillShortLineDynArray shown;
    for (const TUIBillShortLine& line : parts_.L2Vcl1->GetShortLineList())
        if (line.Kind >= 1 && line.Kind <= 6 && (kinds & (1U << line.Kind)) != 0)
            shown.push_back(line);
    parts_.L2Vcl1->SetShortLineList(shown);
    window_.SendShortLineCommand(true);
}

void TPanelEvents::FOnTabChange(QObject*, int newTab, QPainter*, bool&)
{
    if (window_.IsMajorHoldTechIndex()) {
        for (TWindowTimer timer : {TWindowTimer::tmrCKMAINHOLDSTATL2, TWindowTimer::tmrCKDISPERSEHOLDSTATL2}) {
            window_.StartTimer(timer);
            window_.RunTimer(timer);
        }
    } else {
        window_.StopTimer(TWindowTimer::tmrCKMAINHOLDSTATL2);
        window_.StopTimer(TWindowTimer::tmrCKDISPERSEHOLDSTATL2);
    }
    // Two conditions need this timer, DDE on a level-2 code and the statistics tab, so it is
    // stopped only when neither holds.
    if (DDEOnLevel2Code(*parts_.KLineOne, dm_) || newTab == TL1Vcl::L2StatisticsTab) {
        window_.StartTimer(TWindowTimer::tmrCKOREDERSTATL2);
        window_.RunTimer(TWindowTimer::tmrCKOREDERSTATL2);
    } else {
        window_.StopTimer(TWindowTimer::tmrCKOREDERSTATL2);
    }
    // Sent on every tab change; leaving the short-line tab, or a code without level-2 data, passes
    // false.
    window_.SendShortLineCommand(dm_.GetIsLevle2(0) && newTab == TL1Vcl::L2ShortLineTab);
}

void TPanelEvents::FOnBillReviewChanged()
{
    TL1Vcl* panel = parts_.L2Vcl1;
    // Unlike FOnTabChange this does not stop the timer when the condition fails, and the run below
    // happens either way.
    if (DDEOnLevel2Code(*parts_.KLineOne, dm_) || panel->GetBillReviewMode() == TL1Vcl::OrderIncludingMode)
        window_.StartTimer(TWindowTimer::tmrCKOREDERSTATL2);
    window_.RunTimer(TWindowTimer::tmrCKOREDERSTATL2);
    // The old figures are cleared before the redraw, so the chart is not painted with them. The
    // panel may have no pie chart.
    if (ZorControl::TPricePanChart* pie = panel->GetPieChart())
        pie->ClearData();
    panel->DrawInterface(-1);
}

void TPanelEvents::ChangOrderTotal()
{
    // The level-2 panel has to be the current one before its statistics tab is selected;
    // FOnBillReviewChanged then starts the data and repaints.
    if (panels_.GetCurPricePanel() != parts_.L2Vcl1)
        panels_.FOnChangeToL2Click();
    parts_.L2Vcl1->SetTabIndex(TL1Vcl::L2StatisticsTab);
    FOnBillReviewChanged();
}

void TPanelEvents::FOnZBWTClick()
{
    AddressServices->EnterAddressByName(QStringLiteral("逐笔委托"), QString());
}

void TPanelEvents::FOnCheckMinuteGraph()
{
    AddressServices->EnterAddressByNo(window_.IntradayChartL2AddressNo(), QString());
}

void TPanelEvents::L1VclLOneDblClick(const QPoint& cursor)
{
    level1DoubleClick(*parts_.L1VclLOne, 0, cursor);
}

void TPanelEvents::L1VclLTwoDblClick(const QPoint& cursor)
{
    level1DoubleClick(*parts_.L1VclLTwo, 1, cursor);
}

// The level-1 tabs: 0 deals, 1 the stock's intraday page, 2 the market.
void TPanelEvents::level1DoubleClick(TL1Vcl& panel, int slot, const QPoint& cursor)
{
    if (panel.MouseToCell(cursor.x(), cursor.y()) != DetailCell)
        return;
    switch (panel.GetTabIndex()) {
    // The deals page gets the code of the panel's own slot, whereas the intraday page below gets
    // the terminal's current code.
    case 0: AddressServices->EnterAddressByName(DealDetailPage, QString::number(dm_.GetCodeNum(slot))); break;
    case 1: AddressServices->EnterAddressByName(IntradayPage, CodeNumServices->GetCurCodeNum()); break;
    case 2: sendMarketKey(slot); break;
    default: break;
    }
}

// The level-2 tabs: 1 deals, 2 the stock's intraday page, 5 the market, 7 the short-line list.
void TPanelEvents::L2Vcl1DblClick(const QPoint& cursor)
{
    TL1Vcl& panel = *parts_.L2Vcl1;
    if (panel.MouseToCell(cursor.x(), cursor.y()) != TL1Vcl::L2TabContentCell)
        return;
    switch (panel.GetTabIndex()) {
    case 1: AddressServices->EnterAddressByName(DealDetailPage, CodeNumServices->GetCurCodeNum()); break;
    case 2: AddressServices->EnterAddressByName(IntradayPage, CodeNumServices->GetCurCodeNum()); break;
    case 5: sendMarketKey(0); break;
    case TL1Vcl::L2ShortLineTab: {
        const std::optional<TShortLineHit> hit = shortLineHit(cursor);
        // the panel selects the row and hands its code to its handler itself
        if (hit && !hit->nearRightEdge && panel.GetOnDblClickShortLine())
            markShortLine(hit->row);
        break;
    }
    default: break;
    }
}

void TPanelEvents::sendMarketKey(int slot)
{
    // Shenzhen is mapped to F4 and Shanghai to F3; for a code of another market no key is sent.
    if (dm_.GetIsSZ(slot))
        ZorShare100::SendKeys(QStringLiteral("{F4}"), false);
    else if (dm_.GetIsSH(slot))
        ZorShare100::SendKeys(QStringLiteral("{F3}"), false);
}

void TPanelEvents::L1VclLOneMouseDown()
{
    // Exactly one of the two level-1 panels is made active; L1VclLTwoMouseDown is the mirror
    // image.
    parts_.L1VclLOne->SetActive(true);
    parts_.L1VclLTwo->SetActive(false);
}

void TPanelEvents::L1VclLTwoMouseDown()
{
    parts_.L1VclLOne->SetActive(false);
    parts_.L1VclLTwo->SetActive(true);
}

void TPanelEvents::L2Vcl1MouseDown(const QPoint& cursor)
{
    const std::optional<TShortLineHit> hit = shortLineHit(cursor);
    if (hit && !hit->nearRightEdge)
        markShortLine(hit->row);
    // A click beside the list or on another tab gives no hit and still reports the tab change;
    // only a click at the right edge of a valid row holds it back.
    if (!(hit && hit->nearRightEdge))
        window_.RTabIndexChange();
}

void TPanelEvents::L1VclLTwoClick()
{
    window_.FocusEdit();
}

void TPanelEvents::L2Vcl1Click()
{
    window_.FocusEdit();
}

// The short-line row under the cursor on the level-2 form's short-line tab;
// a valid row repaints the panel.
std::optional<TPanelEvents::TShortLineHit> TPanelEvents::shortLineHit(const QPoint& cursor)
{
    TL1Vcl& panel = *parts_.L2Vcl1;
    // The row height is part of the test because it is the divisor below.
    if (!panel.GetIsCurL2Form() || panel.GetTabIndex() != TL1Vcl::L2ShortLineTab ||
        panel.MouseToCell(cursor.x(), cursor.y()) != TL1Vcl::L2TabContentCell || panel.GetShortLineRowHeight() <= 0)
        return std::nullopt;
    const QRect cell = panel.GetCellRect(TL1Vcl::L2TabContentCell);
    // The row within the view is added to the first visible one: with the cell's top at 100, rows
    // 20 high, the cursor at 145 and a top row of 3, 45 / 20 gives 2 and the result is 5. A
    // negative top row counts as 0.
    const int row = (cursor.y() - cell.top()) / panel.GetShortLineRowHeight() + std::max(0, panel.GetShortLineTop());
    if (row < 0 || row >= int(panel.GetShortLineList().size()))
        return std::nullopt;
    panel.DrawInterface(-1);
    // The distance to the right edge must be under 17: for a cell ending at 210, a cursor at 195
    // is 15 away and near the edge, one at 193 is not.
    return TShortLineHit{row, cell.x() + cell.width() - cursor.x() < ShortLineEdge};
}

void TPanelEvents::markShortLine(int row)
{
    // The row is not checked here; callers pass one that shortLineHit has found within the list.
    const TUIBillShortLine& line = parts_.L2Vcl1->GetShortLineList()[std::size_t(row)];
    parts_.L2Vcl1->SetDrawTime(line.Moment);
    parts_.L2Vcl1->SetCheckedCodeName(line.CodeName);
}

void TPanelEvents::LTabIndexChange()
{
    const int view = parts_.FStringgridL2Bot->GetFocusSaleIndex();
    // Choosing the same view again must not cancel and request its streams anew.
    if (view == FLastL2BotTab)
        return;
    // The old view's streams are cancelled while FLastL2BotTab still names it; the new view is
    // requested afterwards.
    cancelStreams(FLastL2BotTab);
    FLastL2BotTab = view;
    window_.RequestL2NowDataEx();
}

void TPanelEvents::cancelStreams(int view)
{
    // A view outside the table has no streams to cancel.
    if (view < 0 || view >= int(ViewStreams.size()))
        return;
    const int code = parts_.FStringgridL2Bot->GetCodeNum();
    QString prefix;
    // For a Shenzhen code the second view's stream becomes "SZ_HQ_LEAVEORDERL2"; Shanghai codes
    // keep the empty prefix, and other markets cancel nothing.
    if (CodeNumServices->IsSz(code))
        prefix = QStringLiteral("SZ_");
    else if (!CodeNumServices->IsSh(code))
        return;
    for (const QString& stream : ViewStreams[std::size_t(view)])
        window_.UnsubscribeCommand(prefix + stream);
}

}  // namespace IntradayChartL2
