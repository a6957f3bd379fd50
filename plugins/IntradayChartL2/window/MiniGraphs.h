#pragma once

#include <QRect>

#include <cstdint>
#include <functional>
#include <memory>

class QObject;

namespace GraphKit {
class TGraphMinuteBase;
class TMinuteGraphDM;
}  // namespace GraphKit

namespace ZorControl {
class TL1Vcl;
}

namespace IntradayChartL2 {

struct TChartParts;
class TPriceAccuracy;

// The small intraday graph in the tab area of each of the three price panels:
// the current security on the panel's stock tab, its market's index otherwise.
// Main thread only.
class TMiniGraphs {
public:
    static constexpr int LeftMargin = 48;
    static constexpr int WideLeftMargin = 68;  // room for four decimals
    static constexpr int ShanghaiIndex = 1;
    static constexpr int ShenzhenIndex = 1399001;

    // Holds the chart data module while it lives.
    TMiniGraphs(TChartParts& parts, const TPriceAccuracy& accuracy);

    // Makes the graphs of L2Vcl1, L1VclLOne and L1VclLTwo (owned by their
    // panels) and binds their panels' draw events.
    void InitMiniGraphs();
    void InitMiniGraph(ZorControl::TL1Vcl& panel, GraphKit::TGraphMinuteBase*& graph,
                       std::function<void(const QRect&)> drawEvent);

    void FDrawL1GraphRect(const QRect& rect);
    void FDrawL2GraphRect(const QRect& rect);
    void FDrawTwoGraphRect(const QRect& rect);
    void DoGraphMinuteCodeNumChange(QObject* sender, std::int32_t codeNum);

private:
    void drawGraph(ZorControl::TL1Vcl& panel, GraphKit::TGraphMinuteBase& graph, int slot, bool onStockTab,
                   const QRect& rect);

    TChartParts& parts_;
    const TPriceAccuracy& accuracy_;
    std::shared_ptr<GraphKit::TMinuteGraphDM> module_;
};

}  // namespace IntradayChartL2
