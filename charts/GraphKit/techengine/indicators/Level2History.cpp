/*
 * Finds the level-2 history of the security being calculated and lays its records on the
 * calculation's bars. Find returns nothing when there is no history; Require goes through Find and
 * throws instead. The resulting object shares ownership of the history and keeps the circulation
 * read at lookup, while its record methods query the history on each call.
 */
#include "GraphKit/techengine/indicators/detail/Level2History.h"

#include "GraphKit/types/detail/Level2Figures.h"

#include "L2QuoteStore/quotes/L2QuoteData.h"

#include "ZorPlugInterface/contract/ServiceGlobals.h"

#include <mutex>

namespace GraphKit {

namespace {

// The security the terminal shows now; 0 when there is none.
std::int32_t CurrentCodeNum()
{
    const auto codes = ZorPlugInterface::CodeNumServices.get();
    if (!codes)
        return 0;
    bool ok = false;
    const std::int32_t codeNum = codes->GetCurCodeNum().toInt(&ok);
    // Text that does not parse as a number counts as no security.
    return ok ? codeNum : 0;
}

float CirculationOf(const L2QuoteStore::TL2StockData& stock)
{
    // The lock covers the read, and the caller gets a copy of the figure.
    const std::lock_guard lock(stock.ObjectLock());
    return stock.Circulation;
}

}  // namespace

std::optional<TLevel2History> TLevel2History::Find(const TTechCalcInput& input)
{
    // A code given in the input wins; CurrentCode falls back to the security on display, which may
    // be 0.
    const std::int32_t codeNum = input.CodeNum != ITechCalcEngine::CurrentCode ? input.CodeNum : CurrentCodeNum();
    const auto stock = Level2Stock(codeNum);
    if (!stock || !stock->L2HisData())
        return std::nullopt;
    return TLevel2History(input, stock->L2HisData(), CirculationOf(*stock));
}

TLevel2History TLevel2History::Require(const TTechCalcInput& input)
{
    std::optional<TLevel2History> history = Find(input);
    if (!history)
        throw ETechCalcError("the security has no level-2 history");
    return *std::move(history);
}

TLevel2History::TLevel2History(const TTechCalcInput& input, std::shared_ptr<L2QuoteStore::IL2HisData2> history,
                               float circulation)
    : bars_(input.Bars), period_(input.Period), history_(std::move(history)), circulation_(circulation)
{
}

std::vector<TL2ParaItem> TLevel2History::OrderStatistics() const
{
    const auto records = history_->GetL2HisData(period_);
    if (records->empty())
        return {};
    return LayOnBars<TL2ParaItem>(bars_, *records);
}

std::vector<TL2DDEItem> TLevel2History::DDE() const
{
    const auto records = history_->GetL2DDEData(period_);
    // Without records the result is empty, and the DDE routines test for that before they size
    // their lines.
    if (records->empty())
        return {};
    return LayOnBars<TL2DDEItem>(bars_, *records);
}

std::vector<TBigOrderEnergyItem> TLevel2History::DayIncrements() const
{
    return LayOnBars<TBigOrderEnergyItem>(bars_, *history_->GetL2DayIncData(period_));
}

std::shared_ptr<const std::vector<TStockMainHoldItem>> TLevel2History::MainHold() const
{
    // Holdings are requested by day whatever period_ is; the holding routines then match them to
    // the bars by date.
    return history_->GetL2MainHoldItems(THistoryPeriod::Day);
}

std::shared_ptr<const std::vector<TStockMainHoldItem>> TLevel2History::DisperseHold() const
{
    return history_->GetL2DispHoldItems(THistoryPeriod::Day);
}

}  // namespace GraphKit
