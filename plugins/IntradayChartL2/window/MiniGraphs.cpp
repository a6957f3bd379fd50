/*
 * Places a small intraday graph in each of three price panels and feeds it when its panel draws.
 * InitMiniGraphs must run first, since it creates the graphs and hooks the draw events. From then
 * on a panel's event goes through its FDraw method to drawGraph, which sets canvas, bounds and
 * code and then paints. A code change reported by a graph comes back to
 * DoGraphMinuteCodeNumChange, which adjusts price digits and left margin.
 */
#include "IntradayChartL2/window/MiniGraphs.h"

#include "IntradayChartL2/parts/ChartParts.h"
#include "IntradayChartL2/window/PriceAccuracy.h"

#include "GraphKit/datamodule/MinuteGraphDM.h"
#include "GraphKit/intraday/PanelMiniGraph.h"
#include "ZorControl/quote/panel/L1Vcl.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"
#include "ZorShare100/TradeTime.h"

namespace IntradayChartL2 {

namespace {

constexpr int L2StockTab = 2;

// The terminal's current security; the Shanghai composite when it is no number.
std::int32_t currentCodeNum()
{
    // Without the service number stays false, so that case and text that does not parse both end
    // at the Shanghai index.
    const auto codes = ZorPlugInterface::CodeNumServices.get();
    bool number = false;
    const int code = codes ? codes->GetCurCodeNum().toInt(&number) : 0;
    return number ? code : TMiniGraphs::ShanghaiIndex;
}

bool onOwnStockTab(const ZorControl::TL1Vcl& panel) { return panel.GetTabIndex() == panel.GetStockTabIndex(); }

}  // namespace

TMiniGraphs::TMiniGraphs(TChartParts& parts, const TPriceAccuracy& accuracy)
    : parts_(parts), accuracy_(accuracy), module_(GraphKit::AcquireMinuteGraphDM())
{
}

void TMiniGraphs::InitMiniGraphs()
{
    InitMiniGraph(*parts_.L2Vcl1, parts_.FL2MiniGraph, [this](const QRect& rect) { FDrawL2GraphRect(rect); });
    InitMiniGraph(*parts_.L1VclLOne, parts_.FL1MiniGraph, [this](const QRect& rect) { FDrawL1GraphRect(rect); });
    InitMiniGraph(*parts_.L1VclLTwo, parts_.FL1TwoMiniGraph, [this](const QRect& rect) { FDrawTwoGraphRect(rect); });
    // The graph pointers are filled by the InitMiniGraph calls above, so these settings have to
    // follow them.
    parts_.FL1MiniGraph->SetIsMajor(true);
    parts_.FL1TwoMiniGraph->TradeTimeFactory = &ZorShare100::GTradeTimeFactory2();
}

// The panel paints into its back buffer only while it redraws, so the graph
// takes the panel's canvas at each draw event.
void TMiniGraphs::InitMiniGraph(ZorControl::TL1Vcl& panel, GraphKit::TGraphMinuteBase*& graph,
                                std::function<void(const QRect&)> drawEvent)
{
    // The graph parameter is a reference to the pointer in parts_, so this assignment is what
    // makes the graph reachable from the draw methods.
    graph = new GraphKit::TPanelMiniGraph(panel.GetCanvasX(), ShanghaiIndex);
    graph->setParent(&panel);
    // The handler captures this, so this object has to outlive the code changes its graphs report.
    graph->OnAfterCodeNumChanged = [this](QObject* sender, std::int32_t codeNum) {
        DoGraphMinuteCodeNumChange(sender, codeNum);
    };
    panel.SetOnDrawMinuteGraph(std::move(drawEvent));
    graph->SetMargin(0, LeftMargin);
    graph->SetMargin(1, 0);
    graph->SetMargin(2, -1);
    graph->SetMargin(3, -2);
    graph->SetOutlineOptions({GraphKit::oloShortVolTitle});
}

void TMiniGraphs::FDrawL1GraphRect(const QRect& rect)
{
    drawGraph(*parts_.L1VclLOne, *parts_.FL1MiniGraph, 0, onOwnStockTab(*parts_.L1VclLOne), rect);
}

void TMiniGraphs::FDrawL2GraphRect(const QRect& rect)
{
    drawGraph(*parts_.L2Vcl1, *parts_.FL2MiniGraph, 0, parts_.L2Vcl1->GetTabIndex() == L2StockTab, rect);
}

void TMiniGraphs::FDrawTwoGraphRect(const QRect& rect)
{
    drawGraph(*parts_.L1VclLTwo, *parts_.FL1TwoMiniGraph, 1, onOwnStockTab(*parts_.L1VclLTwo), rect);
}

// Slot 0 serves L2Vcl1 and L1VclLOne, slot 1 serves L1VclLTwo. The slot decides the index flag and
// the market; on the stock tab the code is the terminal's current one whatever the slot.
void TMiniGraphs::drawGraph(ZorControl::TL1Vcl& panel, GraphKit::TGraphMinuteBase& graph, int slot, bool onStockTab,
                            const QRect& rect)
{
    graph.Canvas = panel.GetCanvasX();
    graph.SetBoundsRect(rect);
    graph.SetIsIndex(module_->GetIsIndex(slot));
    if (onStockTab) {
        graph.SetCodeNum(currentCodeNum());
    } else {
        // Overrides the flag set from the slot, because a market index is shown here even when the
        // slot holds a stock.
        graph.SetIsIndex(true);
        // Any code that is not a Shanghai one gets the Shenzhen index.
        graph.SetCodeNum(module_->GetIsSHCode(slot) ? ShanghaiIndex : ShenzhenIndex);
    }
    graph.Draw();
}

void TMiniGraphs::DoGraphMinuteCodeNumChange(QObject* sender, std::int32_t codeNum)
{
    auto* graph = dynamic_cast<GraphKit::TGraphMinuteBase*>(sender);
    if (!graph)
        return;
    graph->PriceDigits = accuracy_.getValue(codeNum);
    // Prices with four decimals need the wider margin, 68 instead of 48; other digit counts go
    // back to 48, so a graph can switch both ways.
    graph->SetMargin(0, graph->PriceDigits == 4 ? WideLeftMargin : LeftMargin);
}

}  // namespace IntradayChartL2
