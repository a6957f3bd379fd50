#pragma once

namespace GraphKit {
class TMinuteGraphDM;
}

namespace IntradayChartL2 {

struct TChartParts;

// The lower-pane tabs the intraday chart offers for the current security, in
// the intraday tab strip. The strip's change event is held off while the tabs
// are rebuilt; the tab shown before stays selected when it is still offered,
// else the volume pane comes back.
class TMinuteTabLists {
public:
    TMinuteTabLists(TChartParts& parts, const GraphKit::TMinuteGraphDM& dm);

    // Volume, rise-fall count and, when the host has "指数买卖总量", buy-sell volume.
    void AddMinuteTabsIndex();
    // Volume; the level-2 buy-sell panes for a level-2 Shanghai or Shenzhen
    // code; volume ratio; the call auction for a Shanghai or Shenzhen code.
    void AddMinuteTabsStock();

private:
    template <typename Fill>
    void rebuild(Fill fill);

    TChartParts& parts_;
    const GraphKit::TMinuteGraphDM& dm_;
};

}  // namespace IntradayChartL2
