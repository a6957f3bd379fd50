/*
 * Copies level-2 data from the current stock into the lower grid and the right-hand panel. A
 * refresh asks the window for the current stock, converts its records to the grid's own types, and
 * hands them over in one call. Buy and sell queues share a single routine, reflushQueue, steered
 * by a table of member pointers for each side. Between calls the object remembers the keys of the
 * big orders in the grid, to avoid listing an order again, and the panel tab last seen, to know
 * which stream to cancel. The order-size globals are filled for the indicator template alone.
 */
#include "IntradayChartL2/window/Level2Panes.h"

#include "IntradayChartL2/layout/LayoutGeometry.h"
#include "IntradayChartL2/notices/NoticeCentre.h"
#include "IntradayChartL2/parts/ChartParts.h"
#include "IntradayChartL2/parts/Level2PanesWindow.h"

#include "GraphKit/l2lower/StringgridL2Bot.h"
#include "GraphKit/tabs/CompositeTabs.h"
#include "GraphKit/techtabs/TechIndexTabs.h"

#include "L2QuoteStore/quotes/L2QuoteData.h"

#include "ZorControl/kline/vcl/KLineVcl.h"
#include "ZorControl/quote/panel/L1Vcl.h"

#include "ZorPlugInterface/contract/ServiceGlobals.h"

#include "classlib/DelphiMath.h"

#include <cmath>
#include <mutex>

namespace IntradayChartL2 {

// ReflushL2DDEData sets all eight together from one statistics item. While another indicator
// module shows, it leaves them as they were.
float GBuyBigOrder = 0;
float GSelBigOrder = 0;
float GBuyMinOrder = 0;
float GSelMinOrder = 0;
float GBuyMidOrder = 0;
float GSelMidOrder = 0;
float GBuyLargeOrder = 0;
float GSelLargeOrder = 0;

namespace {

using GraphKit::TStringgridL2Bot;
using GraphKit::TUIBillDrawn;
using GraphKit::TUIBillDrawnDynArray;
using GraphKit::TUIDayDealHugeBill;
using GraphKit::TUIDayDealHugeBillDynArray;
using L2QuoteStore::TL2StockData;

// Values of the Direction field in big orders and cancelled orders; ReflushL2BuySelLeaveOrderBill
// compares against both.
constexpr std::int32_t Level2PanesBuySide = 1;
constexpr std::int32_t Level2PanesSellSide = 2;

// Shares to whole hands, halves away from zero.
std::int32_t level2PanesHands(float shares)
{
    // 149 shares give 1.49 and so 1 hand; 150 give 1.5 and so 2.
    return std::int32_t(std::round(double(shares) / 100));
}

bool level2PanesIsBigOrder(std::uint32_t orderType)
{
    return orderType == 1 || orderType == 2;
}

float level2PanesPreClose(const TL2StockData& stock)
{
    // PrevClose is read under the stock's own lock, which is released on return, so no grid call
    // is made while it is held.
    std::scoped_lock lock(stock.ObjectLock());
    return stock.PrevClose;
}

// The stock's big-order list as the grid takes it; an item without a time
// leaves its entry empty.
TUIDayDealHugeBillDynArray level2PanesBigOrders(const L2QuoteStore::TL2OrderQueueItemsArray& items)
{
    // The array has its full length from the start, so entry i belongs to item i even when earlier
    // items have no time.
    TUIDayDealHugeBillDynArray bills(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        const L2QuoteStore::TL2OrderQueueItem item = items[i];
        if (item.Time != 0)
            bills[i] = {std::int32_t(item.Time), 0, item.Price, std::int32_t(item.Ordertype),
                        level2PanesHands(item.Volume), std::int32_t(item.Direction)};
    }
    return bills;
}

// One price level of a queue snapshot, its order volumes in whole shares.
GraphKit::TL2OrderQueuItem level2PanesLevel(const TL2OrderQueueLevel& level)
{
    GraphKit::TL2OrderQueuItem entry;
    // Two different counts: OrderCount is the total the level reports, Count the number of orders
    // that came with it and therefore the length of Volumes.
    entry.OrderCount = std::int32_t(level.AllOrderCount);
    entry.Price = level.Price;
    entry.Count = std::int32_t(level.Items.size());
    entry.Volumes.reserve(level.Items.size());
    for (const TL2OrderQueueItemArray& order : level.Items)
        entry.Volumes.push_back(classlib::roundToInt<std::int32_t>(order.Volume));
    return entry;
}

// The big orders of one pass: the stock's big-order list, then each order of
// the queue snapshot of type 1 or 2 unless its time and type are already
// listed. The reference is this pass's list once it has entries, else the
// grid's list; while both are empty no order is taken.
class TLevel2PanesBigOrderPass {
public:
    TLevel2PanesBigOrderPass(TUIDayDealHugeBillDynArray& bills, const TUIDayDealHugeBillDynArray& gridBills,
                             const TBigOrderKeys& gridKeys, std::int32_t direction)
        : bills_(bills), gridBills_(gridBills), gridKeys_(gridKeys), direction_(direction)
    {
        // The keys start from the stock's own list, so a snapshot order already in that list is
        // not added a second time.
        passKeys_.Follow(bills_);
    }

    // Suppose bills_ is empty and the grid lists time 93001 with type 1. An order with that pair
    // is dropped; one of type 2 at 93001 is appended, after which bills_ has an entry and
    // passKeys_ becomes the reference for the rest of the pass.
    void Offer(std::int32_t time, float price, const TL2OrderQueueItemArray& order)
    {
        const auto kind = std::int32_t(order.Ordertype);
        const TBigOrderKeys* reference = !bills_.empty() ? &passKeys_ : !gridBills_.empty() ? &gridKeys_ : nullptr;
        if (!reference || reference->Contains(time, kind))
            return;
        bills_.push_back({time, 0, price, kind, level2PanesHands(order.Volume), direction_});
        // Key and entry are added together. All orders of a snapshot carry the snapshot's time, so
        // a pass appends at most one order of each type: the first one offered.
        passKeys_.Add(bills_.back());
    }

private:
    // The caller's list, extended in place. It and the two grid references must outlive the pass.
    TUIDayDealHugeBillDynArray& bills_;
    const TUIDayDealHugeBillDynArray& gridBills_;
    const TBigOrderKeys& gridKeys_;
    TBigOrderKeys passKeys_;
    std::int32_t direction_;
};

GraphKit::TL2OrderQueuItemArr level2PanesQueue(const TL2OrderQueueItemsListEx& record, TLevel2PanesBigOrderPass& pass)
{
    GraphKit::TL2OrderQueuItemArr queue(record.Levels.size());
    for (std::size_t i = 0; i < record.Levels.size(); ++i) {
        const TL2OrderQueueLevel& level = record.Levels[i];
        // A level without orders keeps its default entry instead of being left out, so position i
        // in the queue remains price level i.
        if (level.Items.empty())
            continue;
        queue[i] = level2PanesLevel(level);
        // Big orders are offered while the levels are walked, so the caller's bills grow as a side
        // effect of building the queue.
        for (const TL2OrderQueueItemArray& order : level.Items)
            if (level2PanesIsBigOrder(order.Ordertype))
                pass.Offer(std::int32_t(record.Time), level.Price, order);
    }
    return queue;
}

}  // namespace

// Where the buy and the sell side differ.
struct TLevel2Panes::TQueueSide {
    std::int32_t Direction;
    // Returns the stock's live list, which reflushQueue empties by Take.
    L2QuoteStore::TL2OrderQueueItems& (TL2StockData::*BigOrders)();
    L2QuoteStore::TL2OrderQueueItemsNewEx& (TL2StockData::*Queue)();
    // Which of the object's two key sets belongs to this side; it has to match the list GridBills
    // returns.
    TBigOrderKeys TLevel2Panes::*GridKeys;
    const TUIDayDealHugeBillDynArray& (TStringgridL2Bot::*GridBills)() const;
    void (TStringgridL2Bot::*UpdateQueue)(const GraphKit::TL2OrderQueuItemArr&, float);
    void (TStringgridL2Bot::*AddBills)(const TUIDayDealHugeBillDynArray&);
    // A plain function pointer, so the lambda given here can't capture anything.
    float (*FirstLevelVolume)(const TL2LocadStockNowData&);
    // Without a snapshot the grid's queue is emptied, else it stays.
    bool ClearQueueWithoutSnapshot;
};

TLevel2Panes::TLevel2Panes(TChartParts& parts, ILevel2PanesWindow& window) : parts_(parts), window_(window) {}

// The table is static and holds pointers to members, not objects, so it serves any instance and
// any stock. A buy queue without a snapshot stays as it is.
void TLevel2Panes::ReflushL2OrderBuyQueue()
{
    static const TQueueSide buy{Level2PanesBuySide,
                                &TL2StockData::BigBuyOrderQueue,
                                &TL2StockData::BuyOrderQueue,
                                &TLevel2Panes::gridBuyKeys_,
                                &TStringgridL2Bot::DayDealHugeBillsBuy,
                                &TStringgridL2Bot::UpdateL2NumOneBuy,
                                &TStringgridL2Bot::AddDayDealHugeBillListsExBuy,
                                [](const TL2LocadStockNowData& now) { return now.NowData.BuyVol1; },
                                false};
    reflushQueue(buy);
}

void TLevel2Panes::ReflushL2OrderSelQueue()
{
    // The grid's names are uneven: the sell counterpart of AddDayDealHugeBillListsExBuy is
    // AddDayDealHugeBillListsEx. Unlike the buy side, a missing snapshot empties the sell queue.
    static const TQueueSide sell{Level2PanesSellSide,
                                 &TL2StockData::BigSellOrderQueue,
                                 &TL2StockData::SellOrderQueue,
                                 &TLevel2Panes::gridSellKeys_,
                                 &TStringgridL2Bot::DayDealHugeBillsSale,
                                 &TStringgridL2Bot::UpdateL2NumOneSale,
                                 &TStringgridL2Bot::AddDayDealHugeBillListsEx,
                                 [](const TL2LocadStockNowData& now) { return now.NowData.SellVol1; },
                                 true};
    reflushQueue(sell);
}

// Runs in a fixed order: take the stock's big orders, add those found in the front queue snapshot,
// update the grid's queue, and then add the collected bills to the grid.
void TLevel2Panes::reflushQueue(const TQueueSide& side)
{
    // The shared pointer keeps the stock alive for the whole copy, even if the window changes to
    // another security.
    const std::shared_ptr<TL2StockData> stock = window_.CurrentL2Stock();
    if (!stock)
        return;
    TStringgridL2Bot& grid = *parts_.FStringgridL2Bot;
    L2QuoteStore::TL2OrderQueueItems& bigOrders = (*stock.*side.BigOrders)();
    // Take empties the stock's list, so from here the entries exist only in bills. There must be
    // no early return before AddBills at the end, or they would never reach the grid.
    TUIDayDealHugeBillDynArray bills = level2PanesBigOrders(*bigOrders.Take());
    const float preClose = level2PanesPreClose(*stock);
    grid.SetPreClose(preClose);

    const L2QuoteStore::TL2OrderQueueSnapshots snapshots = (*stock.*side.Queue)().GetOrderList();
    if (!snapshots.empty()) {
        const TUIDayDealHugeBillDynArray& gridBills = (grid.*side.GridBills)();
        TBigOrderKeys& gridKeys = this->*side.GridKeys;
        // The key set has to match the grid's present list before the pass consults it, since the
        // grid has gained bills after earlier passes.
        gridKeys.Follow(gridBills);
        TLevel2PanesBigOrderPass pass(bills, gridBills, gridKeys, side.Direction);
        const GraphKit::TL2OrderQueuItemArr queue = level2PanesQueue(*snapshots.front(), pass);
        grid.SetPreClose(preClose);
        (grid.*side.UpdateQueue)(queue, side.FirstLevelVolume(stock->GetL2NowData()));
    } else if (side.ClearQueueWithoutSnapshot) {
        (grid.*side.UpdateQueue)({}, 0);
    }
    (grid.*side.AddBills)(bills);
}

// Setting the grid's list replaces it whole, so a side without new orders has to be carried over
// from what the grid shows. With 3 new buys and a grid of 5 buys and 4 sells, the result is the 3
// new buys followed by the 4 old sells. New orders on both sides replace everything, and none
// leaves the list alone.
void TLevel2Panes::ReflushL2BuySelLeaveOrderBill()
{
    const std::shared_ptr<TL2StockData> stock = window_.CurrentL2Stock();
    if (!stock)
        return;
    const L2QuoteStore::TL2LeaveOrderItemsArray orders = window_.LeaveOrderList();
    const auto codes = ZorPlugInterface::CodeNumServices.get();
    TUIBillDrawnDynArray bills;
    bills.reserve(orders.size());
    bool buyArrived = false;
    bool sellArrived = false;
    for (const L2QuoteStore::TL2LeaveOrderItem order : orders) {
        TUIBillDrawn bill;
        // Without the code service the rows are still made, with name and reference price left at
        // their defaults.
        if (codes) {
            bill.Name = codes->GetCodeName(order.CodeNum);
            bill.RefPrice = float(codes->GetLastPrevClose(QString::number(order.CodeNum)));
        }
        bill.Time = std::int32_t(order.Time);
        bill.OrderTime = std::int32_t(order.OrderTime);
        bill.Price = order.Price;
        bill.Volume = order.Volume / 100;
        bill.Direction = std::int32_t(order.Direction);
        buyArrived = buyArrived || bill.Direction == Level2PanesBuySide;
        sellArrived = sellArrived || bill.Direction == Level2PanesSellSide;
        bills.push_back(std::move(bill));
    }
    TStringgridL2Bot& grid = *parts_.FStringgridL2Bot;
    grid.SetPreClose(level2PanesPreClose(*stock));
    // True when exactly one side has new orders; the other side's rows are then the ones to keep.
    if (buyArrived != sellArrived) {
        const std::int32_t kept = buyArrived ? Level2PanesSellSide : Level2PanesBuySide;
        for (const TUIBillDrawn& shown : grid.BillDrawnList())
            if (shown.Direction == kept)
                bills.push_back(shown);
    }
    if (buyArrived || sellArrived)
        grid.SetBillDrawnList(bills);
    // The repaint is requested even when no list was set, because the previous close has been
    // handed over in any case.
    grid.update();
}

void TLevel2Panes::refreshLevel2Panel(unsigned parts)
{
    // Nothing is refreshed unless the current security has level-2 data. ReflushRight goes without
    // this check, so the title region is refreshed for other securities too.
    if (window_.CurrentL2Stock())
        window_.GetRightControlState().UpdateData(parts, false);
}

void TLevel2Panes::ReflushL2DDEData()
{
    const std::shared_ptr<TL2StockData> stock = window_.CurrentL2Stock();
    if (!stock)
        return;
    // DDEParts contains the bits of PieBillParts (0x1000C0 within 0x101000C0), so this one call
    // refreshes the step deal and pie regions as well.
    window_.GetRightControlState().UpdateData(DDEParts, false);
    if (parts_.KLineOne->TechModuleType != DDETemplateModule)
        return;
    const TL2DDEOneItem item = stock->GetL2DDEParaOneItem();
    GBuyBigOrder = item.BuyBigOrder;
    GSelBigOrder = item.SelBigOrder;
    GBuyMinOrder = item.BuyMinOrder;
    GSelMinOrder = item.SelMinOrder;
    GBuyMidOrder = item.BuyMidOrder;
    GSelMidOrder = item.SelMidOrder;
    GBuyLargeOrder = item.BuyLargeOrder;
    GSelLargeOrder = item.SelLargeOrder;
}

void TLevel2Panes::ReflushL2StepDealData()
{
    refreshLevel2Panel(StepDealParts);
}

void TLevel2Panes::FillPieBillData()
{
    refreshLevel2Panel(PieBillParts);
}

void TLevel2Panes::ReflushRight()
{
    window_.GetRightControlState().UpdateData(TitleParts, false);
}

void TLevel2Panes::RTabIndexChange()
{
    const int tab = parts_.L2Vcl1->GetTabIndex();
    // The remembered tab starts at 0, so a first call with tab 0 in front does nothing.
    if (tab == FPriorRightTab_)
        return;
    // The panel shows the security in front; its six-digit code alone does
    // not tell the market.
    const TCodeMarket market = window_.CurrentCodeMarket();
    // The stream to cancel depends on the tab being left, its prefix on the market: leaving the
    // tick tab gives "SZ_HQ_DEALL2" for Shenzhen and "HQ_DEALL2" for Shanghai. Tick and detail
    // tabs share a stream, so a move between them cancels it and relies on the request below to
    // renew it. For market Other nothing is cancelled.
    if (market != TCodeMarket::Other) {
        const QString prefix = market == TCodeMarket::Shanghai ? QString() : QStringLiteral("SZ_");
        if (FPriorRightTab_ == ZorControl::TL1Vcl::L2TickTab || FPriorRightTab_ == ZorControl::TL1Vcl::L2DetailTab)
            window_.UnsubscribeCommand(prefix + QStringLiteral("HQ_DEALL2"));
        else if (FPriorRightTab_ == ZorControl::TL1Vcl::L2BigOrderTab)
            window_.UnsubscribeCommand(prefix + QStringLiteral("HQ_BIGDEALL2"));
    }
    // Stored before the request, so code that reads FPriorRightTab() during it sees the new tab.
    FPriorRightTab_ = tab;
    window_.RequestL2NowDataEx();
}

void TLevel2Panes::ShowL2Bot()
{
    // isHidden tells whether the grid itself was hidden; a grid that is merely inside a hidden
    // parent doesn't count, and the docking below is skipped for it.
    if (!parts_.FStringgridL2Bot->isHidden())
        return;
    // Set ahead of SetDocked so that anything the docking triggers already finds the flag.
    parts_.FCompositeTabs->DockClicked = true;
    parts_.FTechIndexTabs->SetDocked(true);
}

void TLevel2Panes::ShowHugeBill()
{
    // The lower grid is docked first, so the tab chosen next is not on a hidden pane.
    ShowL2Bot();
    parts_.FStringgridL2Bot->ShowHugeBill();
}

void TLevel2Panes::ShowDrawBillInstance()
{
    ShowL2Bot();
    parts_.FStringgridL2Bot->ShowDrawBillInstance();
}

void TLevel2Panes::ShowEveryBill()
{
    parts_.L2Vcl1->ShowEveryBill();
}

void TLevel2Panes::ShowPercentBill()
{
    // The step deal regions are refreshed before the view is brought up, so it doesn't open on
    // older figures.
    ReflushL2StepDealData();
    parts_.L2Vcl1->ShowPercentBill();
}

// The panel's own big-order view; ShowHugeBill brings up the one in the lower grid.
void TLevel2Panes::ShowRightHugeBill()
{
    parts_.L2Vcl1->ShowHugeBill();
}

}  // namespace IntradayChartL2
