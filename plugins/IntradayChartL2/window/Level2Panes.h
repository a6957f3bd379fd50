#pragma once

#include "IntradayChartL2/window/BigOrderKeys.h"

namespace IntradayChartL2 {

struct TChartParts;
class ILevel2PanesWindow;

// The buy and sell volumes of big, small, middle and large orders of the
// current security's latest order statistics, kept for the DDE indicator
// template while it shows. Main thread only.
extern float GBuyBigOrder;
extern float GSelBigOrder;
extern float GBuyMinOrder;
extern float GSelMinOrder;
extern float GBuyMidOrder;
extern float GSelMidOrder;
extern float GBuyLargeOrder;
extern float GSelLargeOrder;

// The level-2 panes of the chart window: copies the level-2 data centre's order
// queues, big orders and cancelled orders into the lower grid, refreshes
// regions of the level-2 panel, moves the panel's deal streams with its tab and
// brings a pane or tab to front. For a security that is not level-2 the copies
// leave the panes alone. Main thread only.
class TLevel2Panes {
public:
    // Region masks of the panel's refreshes (cells of its level-2 layout).
    static constexpr unsigned TitleParts = 0x1;
    static constexpr unsigned StepDealParts = 0xC0;
    static constexpr unsigned PieBillParts = 0x1000C0;
    static constexpr unsigned DDEParts = 0x101000C0;
    // The indicator module of the K-line chart that is the DDE template.
    static constexpr int DDETemplateModule = 2;

    TLevel2Panes(TChartParts& parts, ILevel2PanesWindow& window);

    // The first-level queue and the big orders of one side into the lower
    // grid. The stock's big-order lists are emptied once copied, so that each
    // reaches the grid once.
    void ReflushL2OrderBuyQueue();
    void ReflushL2OrderSelQueue();
    // The cancelled orders into the lower grid; a side without new ones keeps
    // those it shows.
    void ReflushL2BuySelLeaveOrderBill();
    // The panel's DDE regions, and with the DDE template the order-size globals.
    void ReflushL2DDEData();
    void ReflushL2StepDealData();
    void FillPieBillData();
    void ReflushRight();

    // The panel's tab changed: the stream of the tab left is cancelled, the
    // new tab's subscribed.
    void RTabIndexChange();
    int FPriorRightTab() const { return FPriorRightTab_; }

    void ShowL2Bot();
    void ShowHugeBill();
    void ShowDrawBillInstance();
    void ShowEveryBill();
    void ShowPercentBill();
    void ShowRightHugeBill();

private:
    struct TQueueSide;
    void reflushQueue(const TQueueSide& side);
    void refreshLevel2Panel(unsigned parts);

    TChartParts& parts_;
    ILevel2PanesWindow& window_;
    // The pairs of the big orders the grid holds, per side.
    TBigOrderKeys gridBuyKeys_;
    TBigOrderKeys gridSellKeys_;
    int FPriorRightTab_ = 0;
};

}  // namespace IntradayChartL2
