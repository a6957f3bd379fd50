/*
 * Answers questions about the current security from three global sources: the chart data module,
 * the code services and the quote store. Each call fetches its source afresh and keeps nothing, so
 * answers follow the program's state and may differ between two calls. Two helpers hold the
 * fallback for a source that is absent, and the methods pass them just the question to ask.
 */
#include "IntradayChartL2/notices/ChartSecurity.h"

#include "IntradayChartL2/package/PageSwitch.h"

#include "GraphKit/datamodule/MinuteGraphDM.h"
#include "QuoteStore/module/QuoteStore.h"
#include "QuoteStore/quotes/BaseData.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"

namespace IntradayChartL2 {

namespace {

// Reads slot 0 only when the module exists and has a slot. Otherwise the answer is the
// value-initialised Result: false, 0, or the period whose value is zero.
template <typename Result, typename Read>
Result OfSlot0(Read read)
{
    const GraphKit::TMinuteGraphDM* module = GraphKit::MinuteGraphDM();
    return module && module->SlotCount() > 0 ? Result(read(*module)) : Result{};
}

// The local services variable holds the services during the call; without them the answer is false
// and read is not run.
template <typename Read>
bool OfCodes(Read read)
{
    const auto services = ZorPlugInterface::CodeNumServices.get();
    return services && read(*services);
}

}  // namespace

bool TModuleChartSecurity::GetPageLock()
{
    const GraphKit::TMinuteGraphDM* module = GraphKit::MinuteGraphDM();
    return module && module->GetLock() != 0;
}

int TModuleChartSecurity::GetDisplayType()
{
    const GraphKit::TMinuteGraphDM* module = GraphKit::MinuteGraphDM();
    // The display type belongs to the module and not to a slot, so this works with no slots too.
    // Without a module the answer is intraday.
    return module ? int(module->GetDisplayType()) : MinuteDisplay;
}

int TModuleChartSecurity::GetCurCodeNum()
{
    const auto services = ZorPlugInterface::CodeNumServices.get();
    // toInt gives 0 for text that is not a number, the same answer as without services, so callers
    // cannot tell the two apart.
    return services ? services->GetCurCodeNum().toInt() : 0;
}

bool TModuleChartSecurity::IsSameCodeSwitch()
{
    // The namespace is needed: the bare name would find this method and call itself without end.
    return IntradayChartL2::IsSameCodeSwitch();
}

bool TModuleChartSecurity::GetIsLevle2()
{
    return OfSlot0<bool>([](const GraphKit::TMinuteGraphDM& module) { return module.GetIsLevle2(0); });
}

bool TModuleChartSecurity::GetIsLevle2Index()
{
    return OfSlot0<bool>([](const GraphKit::TMinuteGraphDM& module) { return module.GetIsLevle2Index(0); });
}

bool TModuleChartSecurity::GetIsSZ()
{
    return OfSlot0<bool>([](const GraphKit::TMinuteGraphDM& module) { return module.GetIsSZ(0); });
}

int TModuleChartSecurity::GetMarkType()
{
    return OfSlot0<int>([](const GraphKit::TMinuteGraphDM& module) { return module.GetMarkType(0); });
}

THistoryPeriod TModuleChartSecurity::GetPeriod()
{
    return OfSlot0<THistoryPeriod>([](const GraphKit::TMinuteGraphDM& module) { return module.GetPeriod(0); });
}

bool TModuleChartSecurity::IsAHCode(int codeNum)
{
    return OfCodes([&](ZorPlugInterface::ICodeNumServices& codes) { return codes.IsAHCode(codeNum); });
}

bool TModuleChartSecurity::IsWarrant(int codeNum)
{
    return OfCodes([&](ZorPlugInterface::ICodeNumServices& codes) { return codes.IsWarrant(codeNum); });
}

bool TModuleChartSecurity::IsIndex(int codeNum)
{
    return OfCodes([&](ZorPlugInterface::ICodeNumServices& codes) { return codes.IsIndex(codeNum); });
}

bool TModuleChartSecurity::IsInternationalIndex(int codeNum)
{
    return OfCodes([&](ZorPlugInterface::ICodeNumServices& codes) { return codes.IsInternationalIndex(codeNum); });
}

bool TModuleChartSecurity::IsHIndexCode(int codeNum)
{
    return OfCodes([&](ZorPlugInterface::ICodeNumServices& codes) { return codes.IsHIndexCode(codeNum); });
}

std::vector<int> TModuleChartSecurity::MultDayDates()
{
    const auto store = QuoteStore::QuoteStore5.get();
    return store ? store->MultDayDates() : std::vector<int>{};
}

TRedGreenMarks TModuleChartSecurity::GetRedGreen(int codeNum)
{
    const auto store = QuoteStore::QuoteStore5.get();
    if (!store)
        return {};
    const auto stock = store->GetStockData(codeNum);
    const auto list = stock->GetRedGreenList();
    // A stock without a marker list still returns its forecast marker, beside an empty list. The
    // list is copied, so the caller's marks do not change when the store's do.
    return {list ? *list : TRedGreenTriangleDynArray{}, stock->GetForecastMarker()};
}

int TModuleChartSecurity::GetIndexMoment()
{
    // There are two ways to get 0: no slot to read, or a slot without index data.
    return OfSlot0<int>([](const GraphKit::TMinuteGraphDM& module) {
        const auto index = module.GetIndexData(0);
        return index ? index->GetMoment() : 0;
    });
}

}  // namespace IntradayChartL2
