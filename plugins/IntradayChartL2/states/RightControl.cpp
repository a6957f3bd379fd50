/*
 * Fills the quote panels beside the charts from the chart data module and the quote stores.
 * InitData sets what depends on the security, such as market type and title style; UpdateData then
 * copies the current figures into a panel and refreshes it. Slot 0 feeds L1VclLOne when that panel
 * is shown and L2Vcl1 otherwise, while slot 1 feeds L1VclLTwo when two charts are open. A bit mask
 * of parts limits the work for slot 0. The fill methods use the data module without a null test,
 * so they must be reached through UpdateData, which makes that test.
 */
#include "IntradayChartL2/states/RightControl.h"

#include "IntradayChartL2/parts/ChartParts.h"
#include "IntradayChartL2/parts/detail/Shown.h"
#include "IntradayChartL2/states/StateWindow.h"

#include "GraphKit/datamodule/MinuteGraphDM.h"
#include "GraphKit/gridbase/ZorScrollBarX.h"
#include "GraphKit/l2lower/StringgridL2Bot.h"
#include "L2QuoteStore/quotes/L2QuoteData.h"
#include "L2QuoteStore/streams/L2DealDataItems.h"
#include "QuoteStore/history/HisData2.h"
#include "QuoteStore/module/QuoteStore.h"
#include "ZorControl/kline/vcl/KLineVcl.h"
#include "ZorControl/quote/panel/L1Vcl.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"
#include "ZorShare100/DigitUtils.h"

#include <algorithm>

namespace IntradayChartL2 {

namespace {

// The title of a panel is set small for the securities with long names.
bool LongTitle(const GraphKit::TMinuteGraphDM& module, int slot)
{
    return module.GetIsAHCode(slot) || module.GetIsForiegnExchange(slot) || module.GetIsInternationIndex(slot) ||
           module.GetIsHCode(slot) || module.GetIsHIndexCode(slot);
}

void SetTitleFlags(ZorControl::TL1Vcl& panel, const GraphKit::TMinuteGraphDM& module, int slot)
{
    const bool longTitle = LongTitle(module, slot);
    panel.SetIsMiniTitleFont(longTitle);
    // Futures get the short tab captions but keep the normal title font.
    panel.SetIsAbbrTabCap(longTitle || module.GetIsFuture(slot));
}

float NotNegative(float value)
{
    return std::max(value, 0.0F);
}

// Tick rows are 19 pixels high.
constexpr int TickRowHeight = 19;
// The cell that holds the tick list differs between the two panel forms; FillTicks measures its
// height to find how many rows fit.
constexpr int TicksCell = 5;
constexpr int Level2FormTicksCell = 7;

// The newest deals that fit the rows, oldest first, the newest in the last
// filled row; the rows after it empty.
TUIDealL2ListDynArray TickRows(const L2QuoteStore::TL2DealDataItemsArray& deals, int rows)
{
    // Has one entry for each row, even when there are fewer deals. A negative row count gives an
    // empty list.
    TUIDealL2ListDynArray list(std::size_t(std::max(rows, 0)));
    const std::size_t shown = std::min(list.size(), deals.size());
    // With 100 deals and 12 rows this points at deal 88, so row 0 shows deal 88 and row 11 deal
    // 99. With 3 deals and 12 rows, it points at the first deal and rows 3 to 11 stay empty.
    const auto first = deals.end() - std::ptrdiff_t(shown);
    for (std::size_t row = 0; row < shown; ++row) {
        const L2QuoteStore::TL2DealDataItem& deal = first[std::ptrdiff_t(row)];
        list[row].Moment = std::int32_t(deal.FlagMoment);
        list[row].Price = deal.Price;
        list[row].Volume = deal.Volume;
        // Direction 1 sets the flag; any other direction gives 0.
        list[row].UpFlag = deal.Direction == 1 ? 1 : 0;
        list[row].BigOrder = L2QuoteStore::IsBigDeal(deal) ? 1 : 0;
    }
    return list;
}

template <typename TItem>
std::vector<int> PieFigures(const TItem& item)
{
    // The order is fixed, as the panel receives bare numbers: four buy sizes from large to small,
    // then four sell sizes the same way. SetNowReal in FillLevel2 is given the reverse order
    // within each side.
    std::vector<int> figures;
    for (const float value : {item.BuyLargeOrder, item.BuyBigOrder, item.BuyMidOrder, item.BuyMinOrder,
                              item.SelLargeOrder, item.SelBigOrder, item.SelMidOrder, item.SelMinOrder})
        figures.push_back(int(ZorShare100::TDigitUtils::RoundReal(value)));
    return figures;
}

}  // namespace

TRightControl::TRightControl(TMControlCenter& centre, TStateContext context)
    : centre_(centre),
      context_(context)
{
}

// Prepares the panels for the security in slot 0, and for slot 1 when two charts are open. It
// copies no prices; UpdateData does that.
void TRightControl::InitData()
{
    const GraphKit::TMinuteGraphDM* module = GraphKit::MinuteGraphDM();
    if (!module)
        return;
    TChartParts& parts = context_.Parts;
    const int marketType = module->GetMarkType(0);
    parts.L1VclLOne->SetMarketType(marketType);
    parts.L2Vcl1->SetMarketType(marketType);
    parts.L1VclLOne->SetIsABStock(module->GetISAStock(0) || module->GetISBStock(0));
    // The level 2 flag is touched just while that panel is on screen, whereas the market type
    // above is set on both panels.
    if (IsShown(parts.L2Vcl1))
        parts.L2Vcl1->SetIsL2(module->GetIsLevle2(0));
    context_.Window.SetAccuracyThree();
    context_.Window.StopTmrIndustIdx();
    SetTitleFlags(*parts.L1VclLOne, *module, 0);
    if (!centre_.MultKLine) {
        // The bottom grid is emptied only if the security really changed, so that a repeated
        // InitData for the same code keeps its rows.
        if (module->GetCodeNum(0) != context_.Window.LastChangedCode())
            parts.FStringgridL2Bot->ClearData();
        return;
    }
    // Two-chart mode can be on before a second security is loaded; slot 1 must exist before it is
    // read below.
    if (module->SlotCount() < 2)
        return;
    // KLineTwo may be null, so it is tested before its Active flag.
    if (parts.KLineTwo && parts.KLineTwo->Active)
        SetTitleFlags(*parts.L1VclLTwo, *module, 1);
    parts.L1VclLTwo->SetMarketType(module->GetMarkType(1));
}

void TRightControl::UpdateData()
{
    // A full update outside the call auction, so the first price level is shown as it comes.
    UpdateData(AllParts, false);
}

// Fills first and refreshes afterwards, so a panel draws the new values. At most one of the two
// slot 0 panels is updated in a call.
void TRightControl::UpdateData(unsigned parts, bool callAuction)
{
    const GraphKit::TMinuteGraphDM* module = GraphKit::MinuteGraphDM();
    if (!module)
        return;
    TChartParts& panels = context_.Parts;
    // The second panel ignores parts: its figures are filled and the whole panel is refreshed. Its
    // code and name are not set here.
    if (centre_.MultKLine && module->SlotCount() > 1) {
        FillLevel1(*panels.L1VclLTwo, 1, callAuction);
        panels.L1VclLTwo->RefreshInterface(int(AllParts));
    }
    ZorControl::TL1Vcl& levelOne = *panels.L1VclLOne;
    if (IsShown(&levelOne)) {
        if (parts & IdentityPart)
            Identify(levelOne, 0);
        // Skips the quotes only when identity is the sole part asked for; a mask that combines
        // identity with another part does both steps.
        if (parts != IdentityPart)
            FillLevel1(levelOne, 0, callAuction);
        levelOne.RefreshInterface(int(parts));
        return;
    }
    // An index has no level 2 fill, so with L1VclLOne hidden there is nothing to update.
    if (module->GetIsIndex(0))
        return;
    // FillLevel2 may return early when the stock has no level 2 data; the refresh below still
    // runs.
    FillLevel2(parts);
    panels.L2Vcl1->RefreshInterface(int(parts));
}

void TRightControl::Identify(ZorControl::TL1Vcl& panel, int slot) const
{
    const GraphKit::TMinuteGraphDM& module = *GraphKit::MinuteGraphDM();
    const auto codes = ZorPlugInterface::CodeNumServices.get();
    const int codeNum = module.GetCodeNum(slot);
    // Without the code service both texts are cleared, so the name of an earlier security does not
    // remain on the panel.
    panel.SetCodeNum(codes ? codes->GetCodeCNum(codeNum) : QString());
    panel.SetCodeName(codes ? codes->GetCodeName(codeNum) : QString());
    panel.SetIsIndex(module.GetIsIndex(slot));
}

void TRightControl::FillLevel1(ZorControl::TL1Vcl& panel, int slot, bool callAuction) const
{
    if (GraphKit::MinuteGraphDM()->GetIsIndex(slot))
        FillIndex(panel, slot);
    else
        FillStock(panel, slot, callAuction);
}

// Places an index's figures where a stock's would stand, and works out the order ratio itself from
// the total buy and sell volumes.
void TRightControl::FillIndex(ZorControl::TL1Vcl& panel, int slot) const
{
    const auto index = GraphKit::MinuteGraphDM()->GetIndexData(slot);
    const TLocadIndexNowData now = index->GetNowData();
    panel.NowMoment = index->GetMoment();
    panel.SetPreClose(now.PrevClose);
    panel.SetNowPriceArea({now.NowPrice, now.DeltaPrice, now.DeltaPercent, now.Amount, now.Volume});
    panel.SetPreCloseArea({now.PrevClose, now.TodayOpen, now.TodayHigh, now.TodayLow});
    // Negative totals count as 0, which also makes the ratio test below fail, so both ratio places
    // show 0.
    const float buy = NotNegative(now.TotalBuyVol);
    const float sell = NotNegative(now.TotalSellVol);
    std::vector<float> left = panel.GetNowPriceAreaLeft();
    std::vector<float> right = panel.GetNowPriceAreaRight();
    // The lists are read back, extended to nine places if shorter, changed at places 7 and 8, and
    // set again as a whole. Taking the maximum keeps a longer list from being cut.
    left.resize(std::max<std::size_t>(left.size(), 9));
    right.resize(std::max<std::size_t>(right.size(), 9));
    left[7] = buy;
    right[7] = sell;
    // Both volumes must be above 0, which also rules out a division by zero, and there must be a
    // previous close or a current price.
    const bool ratio = (now.PrevClose > 0 || now.NowPrice != 0) && buy > 0 && sell > 0;
    // Buy 3000 and sell 1000 give 2000 / 4000 * 100 = 50 here and 2000 / 100 = 20 on the right.
    left[8] = ratio ? (buy - sell) / (buy + sell) * 100 : 0;
    right[8] = ratio ? (buy - sell) / 100 : 0;
    panel.SetNowPriceAreaLeft(std::move(left));
    panel.SetNowPriceAreaRight(std::move(right));
    panel.SetUpNumArea({float(now.UpNum), float(now.SameNum), float(now.DownNum)});
}

void TRightControl::FillStock(ZorControl::TL1Vcl& panel, int slot, bool callAuction) const
{
    const auto stock = GraphKit::MinuteGraphDM()->GetStockData(slot);
    const TLocadStockNowData now = stock->GetNowData();
    panel.NowMoment = stock->GetMoment();
    panel.SetPreClose(now.PrevClose);
    panel.SetDeltaVol(now.DeltaVol);
    // Position is the price level, starting with level 1, and each volume list must keep the order
    // of its price list.
    std::vector<float> sellPrices{now.SellPrice1, now.SellPrice2, now.SellPrice3, now.SellPrice4, now.SellPrice5};
    std::vector<float> sellVolumes{now.SellVol1, now.SellVol2, now.SellVol3, now.SellVol4, now.SellVol5};
    std::vector<float> buyPrices{now.BuyPrice1, now.BuyPrice2, now.BuyPrice3, now.BuyPrice4, now.BuyPrice5};
    std::vector<float> buyVolumes{now.BuyVol1, now.BuyVol2, now.BuyVol3, now.BuyVol4, now.BuyVol5};
    // In the call auction without a second level the first is only indicative.
    if (callAuction && now.SellPrice2 == 0)
        sellPrices[0] = sellVolumes[0] = buyPrices[0] = buyVolumes[0] = 0;
    panel.SetSaleTop10Price(std::move(sellPrices));
    panel.SetSaleTop10Volum(std::move(sellVolumes));
    panel.SetBuyTop10Price(std::move(buyPrices));
    panel.SetBuyTop10Volum(std::move(buyVolumes));
    // A value's place in the list decides where the panel shows it, so the order may not change.
    // Place 8 of both lists matches what FillIndex writes there, including the division by 100 on
    // the right.
    panel.SetNowPriceAreaLeft({now.NowPrice, now.TodayOpen, now.DeltaPrice, now.DeltaPercent, now.Volume, now.Amount,
                               now.TotalBuyVol, now.BuyVol, now.Weibi});
    panel.SetNowPriceAreaRight({now.AvePrice, now.PrevClose, now.TodayHigh, now.TodayLow, now.Liangbi,
                                now.ChangeRate, now.TotalSellVol, now.SellVol, now.Weicha / 100});
}

// Each block runs only if its bit is in parts, so a new batch of ticks does not force the ten
// price levels to be copied again.
void TRightControl::FillLevel2(unsigned parts) const
{
    const GraphKit::TMinuteGraphDM& module = *GraphKit::MinuteGraphDM();
    const auto store = QuoteStore::QuoteStore5.get();
    // Either a missing store or a stock without level 2 data ends the method, leaving the panel's
    // old values in place.
    const auto level2 = store ? L2QuoteStore::FindL2Stock(*store, module.GetCodeNum(0)) : nullptr;
    if (!level2)
        return;
    ZorControl::TL1Vcl& panel = *context_.Parts.L2Vcl1;
    if (parts & MoneyFlowPart) {
        const auto history = level2->GetHisData2();
        const bool shares = module.GetISAStock(0) || module.GetISBStock(0);
        // For securities that are neither A nor B shares, or have no history, a fresh item is
        // used, so the figures of an earlier security are overwritten rather than kept.
        const auto flow = shares && history ? history->GetL2GGNowRealItem() : QuoteStore::TStockOneFinaItem{};
        panel.SetNowReal({flow.BuyMinOrder, flow.BuyMidOrder, flow.BuyBigOrder, flow.BuyLargeOrder, flow.SelMinOrder,
                          flow.SelMidOrder, flow.SelBigOrder, flow.SelLargeOrder});
    }
    if (parts & TicksPart)
        FillTicks(panel, *level2);
    if (parts & IdentityPart)
        Identify(panel, 0);
    // Money flow, ticks and identity are done by now; the rest is needed only when a quote part
    // was requested.
    if (!(parts & Level2QuoteParts))
        return;
    // Works on one copy for all the fields below. Levels 1 to 5 come from the embedded level 1
    // quote q, and levels 6 to 10 from l2 itself.
    const TL2LocadStockNowData l2 = level2->GetL2NowData();
    const TLocadStockNowData& q = l2.NowData;
    panel.NowMoment = level2->GetMoment();
    panel.SetPreClose(q.PrevClose);
    panel.SetSaleTop10Price({q.SellPrice1, q.SellPrice2, q.SellPrice3, q.SellPrice4, q.SellPrice5, l2.SellPrice6,
                             l2.SellPrice7, l2.SellPrice8, l2.SellPrice9, l2.SellPrice10});
    panel.SetSaleTop10Volum({q.SellVol1, q.SellVol2, q.SellVol3, q.SellVol4, q.SellVol5, l2.SellVol6, l2.SellVol7,
                             l2.SellVol8, l2.SellVol9, l2.SellVol10});
    panel.SetBuyTop10Price({q.BuyPrice1, q.BuyPrice2, q.BuyPrice3, q.BuyPrice4, q.BuyPrice5, l2.BuyPrice6,
                            l2.BuyPrice7, l2.BuyPrice8, l2.BuyPrice9, l2.BuyPrice10});
    panel.SetBuyTop10Volum({q.BuyVol1, q.BuyVol2, q.BuyVol3, q.BuyVol4, q.BuyVol5, l2.BuyVol6, l2.BuyVol7,
                            l2.BuyVol8, l2.BuyVol9, l2.BuyVol10});
    // These lists hold ten places, against nine in FillStock: from place 7 on, they carry the
    // totals and averages over all orders, so the two layouts are not interchangeable.
    panel.SetNowPriceAreaLeft({q.NowPrice, q.TodayOpen, q.DeltaPrice, q.DeltaPercent, q.Volume, q.Amount,
                               q.TotalBuyVol, l2.SellPriceAll, l2.BuyPriceAll, l2.VolAll});
    panel.SetNowPriceAreaRight({q.AvePrice, q.PrevClose, q.TodayHigh, q.TodayLow, q.Liangbi, q.ChangeRate,
                                q.TotalSellVol, l2.SellPriceAve, l2.BuyPriceAve, l2.VolAve});
    panel.SellVolTrend = int(l2.SellPriceAllDir);
    panel.SellAvgTrend = int(l2.SellPriceAveDir);
    panel.BuyVolTrend = int(l2.BuyPriceAllDir);
    panel.BuyAvgTrend = float(l2.BuyPriceAveDir);
}

void TRightControl::FillTicks(ZorControl::TL1Vcl& panel, L2QuoteStore::TL2StockData& stock) const
{
    const bool level2Form = panel.GetIsCurL2Form();
    // With two charts open, the tick list is filled only in the level 2 form; otherwise the method
    // stops before measuring or copying anything.
    if (!level2Form && centre_.MultKLine)
        return;
    // Whole rows only: a cell 200 pixels high gives 200 / 19 = 10 rows, and the remaining 10
    // pixels stay unused.
    const int rows = panel.GetCellRect(level2Form ? Level2FormTicksCell : TicksCell).height() / TickRowHeight;
    const auto deals = stock.DealItems().GetData();
    panel.SetDealL2Lists(TickRows(*deals, rows));
    // Shows the volume of the newest deal, the last in the list; back() on an empty list is
    // undefined, hence the test.
    panel.SetDeltaVol(deals->empty() ? 0 : deals->back().Volume);
    // Big deals come from a list of their own but are laid out with the same row count as the full
    // list.
    panel.SetDealL2LargeLists(TickRows(*stock.DealItems().GetBigData(), rows));
    // Feeds the second pie and both order counts; the first pie, set at the end, comes from a
    // different item of the stock.
    const TL2DDEOneItem dde = stock.GetL2DDEParaOneItem();
    panel.SetPieBillData2(PieFigures(dde));
    panel.BuyOrderCount = int(ZorShare100::TDigitUtils::RoundReal(dde.BuyCount));
    panel.SellOrderCount = int(ZorShare100::TDigitUtils::RoundReal(dde.SellCount));
    panel.SetPieBillData(PieFigures(stock.GetL2ParaOneItem()));
}

}  // namespace IntradayChartL2
