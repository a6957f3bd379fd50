/*
 * Answers the price panels' requests for data by copying from the data module into the panels' own
 * structures. A request is first mapped to slot 0 or 1 of the module by its sender. Financial
 * figures are then scaled and copied, while deal lists are built by indexMinutes or stockDeals.
 * Both of those size the list for the most entries wanted, fill it from the back with the newest
 * first, and cut off the unused front, so the result runs oldest to newest.
 */
#include "IntradayChartL2/window/PanelData.h"

#include "IntradayChartL2/parts/detail/Shown.h"

#include "GraphKit/datamodule/MinuteGraphDM.h"
#include "GraphKit/pricepanel/Finance.h"
#include "QuoteStore/quotes/BaseData.h"
#include "ZorControl/quote/panel/L1Vcl.h"
#include "ZorShare100/TradeTime.h"

#include <QDebug>

#include <algorithm>
#include <exception>

namespace IntradayChartL2 {

namespace {

// The data module keeps the total shares in ten thousands.
constexpr double SharesPerTotalStockUnit = 10000;

// The account information keeps its figures with four implied decimals.
double CurrencyValue(std::int64_t value)
{
    // The stored integer 12345 stands for 1.2345.
    return double(value) / 10000.0;
}

// Keeps the last filled entries, moved to the front.
void DropUnfilled(TDealDataParams& deals, std::size_t firstFilled)
{
    // With five entries wanted and three found, firstFilled is 2: entries 0 and 1 go and the three
    // filled ones remain.
    deals.erase(deals.begin(), deals.begin() + std::ptrdiff_t(firstFilled));
}

}  // namespace

TPanelData::TPanelData(GraphKit::TMinuteGraphDM& dm, const ZorControl::TL1Vcl& secondPanel)
    : dm_(dm), secondPanel_(secondPanel)
{
}

void TPanelData::FOnGetAccount(QObject* sender, TUIFinacyList& finance) const
{
    // The panel is recognised by its object name, so renaming that widget would send its requests
    // to slot 0. A null sender is slot 0 as well.
    const int slot = sender && sender->objectName() == QStringLiteral("L1VclLTwo") ? 1 : 0;
    const auto stock = dm_.GetStockData(slot);
    const std::optional<GraphKit::TFinanceFigures> figures = GraphKit::AccountFiguresOf(stock.get());
    if (!figures) {
        finance.ReportPeriod.clear();
        finance.PE = 0;
        return;
    }
    finance.ReportPeriod = figures->reportDateName;
    finance.PE = CurrencyValue(figures->pe);
    finance.EPS = CurrencyValue(figures->eps);
    finance.NetAssetPerShare = CurrencyValue(figures->netAssetPS);
    finance.CapitalReservePerShare = CurrencyValue(figures->accumulationFundPS);
    finance.UndistributedProfitPerShare = CurrencyValue(figures->undividedProfit);
    finance.OperatingCashFlowPerShare = CurrencyValue(figures->operCashFlowPS);
    finance.MainRevenueGrowth = CurrencyValue(figures->mainIncomeGrowRate);
    finance.NetProfitGrowth = CurrencyValue(figures->netProfitGrowRate);
    finance.ROE = CurrencyValue(figures->roe);
    // A count of 5 from the module becomes 50000 shares; the circulation below is taken over
    // unscaled.
    finance.TotalShares = double(dm_.GetTotalStockAmount(slot)) * SharesPerTotalStockUnit;
    finance.FloatShares = dm_.GetCirculation(slot);
}

void TPanelData::FOnGetDealData(QObject* sender, int count, bool isIndex, TDealDataParams& deals) const
{
    // The second panel's slot is used only while that panel is shown; a request from it when
    // hidden is answered from slot 0.
    const int slot = sender == &secondPanel_ && IsShown(&secondPanel_) ? 1 : 0;
    // Standard exceptions are logged and end here, so they do not reach the panel that asked.
    try {
        if (isIndex)
            indexMinutes(slot, count, deals);
        else
            stockDeals(slot, count, deals);
    } catch (const std::exception& error) {
        qDebug().noquote() << QString::fromUtf8(error.what());
    }
}

// The index's minutes with a price, newest last, up to its current minute.
void TPanelData::indexMinutes(int slot, int count, TDealDataParams& deals) const
{
    const auto index = dm_.GetIndexData(slot);
    if (!index)
        return;
    const ZorShare100::TAnceTradeTime* session = ZorShare100::GTradeTimeFactory().GetActiveTradeTime();
    // Offsets count from 0, so an offset of 30 allows 31 minutes at most. Without an active
    // session -1 makes wanted 0 or less, and deals is left as it was.
    const int current = session ? session->GetMomentOffset(index->GetMoment()) : -1;
    const int wanted = std::min(count, current + 1);
    if (wanted <= 0)
        return;
    const auto minutes = index->GetMinuteDataItems();
    const ZorShare100::TAnceTradeTime& clock = ZorShare100::ActiveSessionOrAShareDay(ZorShare100::GTradeTimeFactory2());
    deals.assign(std::size_t(wanted), TDealDataParam{});
    std::size_t next = deals.size();
    for (int minute = int(minutes->size()) - 1; minute >= 0 && next > 0; --minute) {
        const TIndexMinuteDataItem& item = (*minutes)[std::size_t(minute)];
        // Minutes without a price take no place in the list; the scan goes further back to find
        // another, which is why it may run out before the list is full.
        if (item.Price == 0)
            continue;
        TDealDataParam& deal = deals[--next];
        deal.Price = item.Price;
        deal.Volume = item.Volume;
        // Taken from the minute directly before, even if that one was skipped for having no price.
        // The first minute has no predecessor and gets 0.
        deal.PreVolume = minute > 0 ? (*minutes)[std::size_t(minute - 1)].Volume : 0;
        deal.TimeText = clock.GetOffSetStr(minute);
    }
    DropUnfilled(deals, next);
}

void TPanelData::stockDeals(int slot, int count, TDealDataParams& deals) const
{
    const auto stock = dm_.GetStockData(slot);
    if (!stock)
        return;
    const auto list = stock->GetDealData();
    // A null list counts as empty, and the return below then keeps it from being dereferenced.
    const int wanted = std::min(count, list ? int(list->size()) : 0);
    if (wanted <= 0)
        return;
    deals.assign(std::size_t(wanted), TDealDataParam{});
    std::size_t next = deals.size();
    // Walking the source backwards while filling backwards keeps its order and picks its last
    // entries.
    for (auto item = list->rbegin(); item != list->rend() && next > 0; ++item) {
        TDealDataParam& deal = deals[--next];
        deal.Moment = std::int32_t(item->FlagMoment);
        deal.Price = item->Price;
        deal.Volume = item->Volume;
        deal.DealCount = std::int32_t(item->DealCount);
    }
    DropUnfilled(deals, next);
}

}  // namespace IntradayChartL2
