#pragma once

#include "IntradayChartL2/control/ControlCenter.h"
#include "IntradayChartL2/control/State.h"

namespace ZorControl {
class TL1Vcl;
}

namespace L2QuoteStore {
class TL2StockData;
}

namespace IntradayChartL2 {

// The right-pane state: sets the price panels L1VclLOne, L1VclLTwo (the
// second security of the two-chart layout) and L2Vcl1 up for the current
// security and copies the quote figures into them. The window calls it
// directly, never through the centre's forwarding.
class TRightControl : public TState {
public:
    // The panel parts, bit i for cell i.
    static constexpr unsigned AllParts = 0xFFFFFFFFU;
    static constexpr unsigned IdentityPart = 0x1U;
    static constexpr unsigned TicksPart = 0x80U;
    static constexpr unsigned MoneyFlowPart = 0x200U;
    // The parts that show the level-2 quote figures.
    static constexpr unsigned Level2QuoteParts = 0xFC3EU;

    TRightControl(TMControlCenter& centre, TStateContext context);

    void InitData() override;
    void SysInitData() override {}
    // All parts, outside the call auction.
    void UpdateData() override;
    void Dispense() override {}
    // Copies the current figures into the panels for the parts asked.
    void UpdateData(unsigned parts, bool callAuction);

private:
    void Identify(ZorControl::TL1Vcl& panel, int slot) const;
    void FillLevel1(ZorControl::TL1Vcl& panel, int slot, bool callAuction) const;
    void FillIndex(ZorControl::TL1Vcl& panel, int slot) const;
    void FillStock(ZorControl::TL1Vcl& panel, int slot, bool callAuction) const;
    void FillLevel2(unsigned parts) const;
    void FillTicks(ZorControl::TL1Vcl& panel, L2QuoteStore::TL2StockData& stock) const;

    TMControlCenter& centre_;
    TStateContext context_;
};

}  // namespace IntradayChartL2
