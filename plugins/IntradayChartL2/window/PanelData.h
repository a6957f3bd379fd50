#pragma once

#include "sharedtypes/Structure.h"

class QObject;

namespace GraphKit {
class TMinuteGraphDM;
}
namespace ZorControl {
class TL1Vcl;
}

namespace IntradayChartL2 {

// The data the price panels ask of the window: a stock's financial figures
// and the latest deals (an index's latest minutes).
class TPanelData {
public:
    // secondPanel is L1VclLTwo, whose security is slot 1 of the data module.
    TPanelData(GraphKit::TMinuteGraphDM& dm, const ZorControl::TL1Vcl& secondPanel);

    void FOnGetAccount(QObject* sender, TUIFinacyList& finance) const;
    // The last count deals, oldest first; fewer when fewer exist.
    void FOnGetDealData(QObject* sender, int count, bool isIndex, TDealDataParams& deals) const;

private:
    int slotOf(QObject* sender) const;
    void indexMinutes(int slot, int count, TDealDataParams& deals) const;
    void stockDeals(int slot, int count, TDealDataParams& deals) const;

    GraphKit::TMinuteGraphDM& dm_;
    const ZorControl::TL1Vcl& secondPanel_;
};

}  // namespace IntradayChartL2
