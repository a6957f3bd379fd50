// The price range of each overlay of the intraday chart.
#include "IntradayChartL2/states/MinuteControl.h"

#include "IntradayChartL2/parts/ChartParts.h"

#include "GraphKit/datamodule/MinuteGraphDM.h"
#include "GraphKit/intraday/OverlayRange.h"
#include "L2QuoteStore/minutes/L2MinuteData.h"
#include "L2QuoteStore/quotes/L2QuoteData.h"
#include "QuoteStore/module/QuoteStore.h"
#include "ZorControl/quote/intraday/scale/RangeRules.h"
#include "ZorControl/quote/intraday/vcl/MinuteVcl.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"

#include <algorithm>
#include <array>
#include <span>

namespace IntradayChartL2 {

namespace Range = GraphKit::OverlayRange;

namespace {

constexpr int NameLength = 10;

// The overlay's code, short name, previous close and kind on its range record.
void Identify(ZorControl::TMultMaxMinItem& record, int codeNum, float preClose, bool isIndex)
{
    const auto codes = ZorPlugInterface::CodeNumServices.get();
    record.CodeNum = codeNum;
    // Without the code service the name stays empty, while the other three fields are still
    // filled, so the record can be used either way.
    record.Name = codes ? codes->GetCodeName(codeNum).left(NameLength) : QString();
    record.PreClose = preClose;
    record.IsIndex = isIndex;
}

// Turns a missing item list into an empty span, so the range helpers can be called without a null
// test. GetMultStockMaxMin relies on this when it checks for empty items.
template <typename TItems>
std::span<const typename TItems::value_type> ItemsOf(const std::shared_ptr<const TItems>& items)
{
    return items ? std::span(*items) : std::span<const typename TItems::value_type>();
}

// The shown days of an overlay table as spans of their items.
template <typename TDays>
auto DaySpans(const TDays& days, int shown)
{
    using TItem = typename decltype(days[0].Items)::value_type;
    // Entries past the returned count stay empty spans, which is why the callers cut the array
    // with first(shown) before passing it on.
    std::array<std::span<const TItem>, ZorControl::MinuteMaxDays> spans{};
    // The smallest of three limits wins: with 5 days shown, 4 days in the table and room for more
    // in the array, count is 4. A negative shown counts as 0.
    const std::size_t count = std::min({std::size_t(std::max(shown, 0)), days.size(), spans.size()});
    for (std::size_t d = 0; d < count; ++d)
        spans[d] = days[d].Items;
    return std::pair{spans, count};
}

// The chart's per-day price rows, each at least as long as its day's perDay.
std::array<std::span<float>, ZorControl::MinuteMaxDays> PriceRows(ZorControl::TMinuteVcl& chart,
                                                                  const std::vector<int>& perDay)
{
    // The rows are views into the chart's own FMultDayPrices, so whatever a range helper writes
    // through them lands in the chart. Days beyond perDay keep an empty row.
    std::array<std::span<float>, ZorControl::MinuteMaxDays> rows{};
    for (std::size_t d = 0; d < perDay.size() && d < rows.size(); ++d) {
        auto& row = chart.FMultDayPrices[d];
        // Rows grow but are not cut here, so a row can be longer than its day. The resize has to
        // come before the span is taken, because growing may move the storage.
        if (row.size() < std::size_t(perDay[d]))
            row.resize(std::size_t(perDay[d]));
        rows[d] = row;
    }
    return rows;
}

}  // namespace

std::vector<int> TMinuteControl::DaySlots() const
{
    const ZorControl::TMinuteVcl& chart = Chart();
    std::vector<int> perDay(std::size_t(std::clamp(chart.GetMinuteGraphDays(), 0, ZorControl::MinuteMaxDays)));
    for (std::size_t d = 0; d < perDay.size(); ++d) {
        // With LastOffset 120, a session of 241, OffSet 0 and three days shown, the result is
        // {120, 241, 241}, as long as DayMinuteSlots is at least 241.
        const int count = d == 0 ? chart.LastOffset : chart.SessionCount() + chart.OffSet;
        // Keeps each count within one day's slots, and turns a negative LastOffset into 0, so that
        // the later conversions to size_t cannot wrap.
        perDay[d] = std::clamp(count, 0, QuoteStore::DayMinuteSlots);
    }
    return perDay;
}

// Works out an index overlay's range in steps that build on each other: the day's high and low,
// centring on the quote, the minutes, the earlier days when more than one is shown, and last the
// mirrored bottom. The result goes to the slot's range record.
void TMinuteControl::GetMultIndexMaxMin(int codeNum, int slot)
{
    if (slot < 0 || slot >= ZorControl::MinuteSlotCount)
        return;
    ZorControl::TMinuteVcl& chart = Chart();
    const auto index = QuoteStore::QuoteStore5.get()->GetIndexData(codeNum);
    const Range::TQuote quote = Range::QuoteOf(index->GetNowData());
    ZorControl::TMultMaxMinItem& record = chart.FMultMaxMin[std::size_t(slot)];
    Identify(record, codeNum, quote.PrevClose, true);
    // The range starts from what the record already holds. It is a local copy, so nothing reaches
    // the record until the two assignments at the end, which also run when CentreIndex returns
    // false and the widening is skipped.
    Range::TRange range{record.TopPrice, record.BottomPrice};
    Range::TakeHighLow(range, quote);
    if (Range::CentreIndex(range, quote)) {
        Range::WidenByMinutes(range, ItemsOf(index->GetMinuteDataItems()), IsNoQuanIndex2(codeNum));
        if (chart.GetMinuteGraphDays() > 1) {
            const std::vector<int> perDay = DaySlots();
            const auto [days, shown] = DaySpans(chart.FMultStockMultDayIndexData[std::size_t(slot)].Days,
                                                int(perDay.size()));
            const auto rows = PriceRows(chart, perDay);
            Range::ScanIndexDays(range, std::span(days).first(shown), perDay, std::span(rows).first(shown));
        }
        // An index passes 0 where GetMultStockMaxMin passes the tick of the stock's market.
        Range::MirrorLowerBottom(range, quote.PrevClose, 0);
    }
    record.TopPrice = range.Top;
    record.BottomPrice = range.Bottom;
}

// Follows the same path as GetMultIndexMaxMin, with the market's tick, a seed taken from the shown
// days, and a last step that can widen the chart's own range.
void TMinuteControl::GetMultStockMaxMin(int codeNum, int slot)
{
    if (slot < 0 || slot >= ZorControl::MinuteSlotCount)
        return;
    ZorControl::TMinuteVcl& chart = Chart();
    const auto stock = QuoteStore::QuoteStore5.get()->GetStockData(codeNum);
    const Range::TQuote quote = Range::QuoteOf(stock->GetNowData());
    const double tick = Range::Tick(stock->MarketType);
    ZorControl::TMultMaxMinItem& record = chart.FMultMaxMin[std::size_t(slot)];
    Identify(record, codeNum, quote.PrevClose, false);
    Range::TRange range{record.TopPrice, record.BottomPrice};
    Range::TakeHighLow(range, quote);
    // Captures range by reference, so each exit stores the range as it stands at that moment.
    const auto store = [&] {
        record.TopPrice = range.Top;
        record.BottomPrice = range.Bottom;
    };
    if (!Range::CentreStock(range, quote, chart.YGridNum, tick))
        return store();
    const auto items = ItemsOf(stock->GetMinuteDataItems());
    Range::WidenByMinutes(range, items);
    // Without minutes today, the earlier days and the mirrored bottom are skipped, and the range
    // from the centring step is kept.
    if (items.empty())
        return store();
    if (chart.GetMinuteGraphDays() > 1) {
        // The seed follows the shown security's market, the days the overlay's own.
        const GraphKit::TMinuteGraphDM* module = GraphKit::MinuteGraphDM();
        const std::vector<int> perDay = DaySlots();
        const auto [days, shown] = DaySpans(chart.FMultStockMultDayStockData[std::size_t(slot)].Days,
                                            int(perDay.size()));
        const auto rows = PriceRows(chart, perDay);
        Range::SeedFromDays(range, std::span(days).first(shown),
                            Range::TakesAnyPrice(module ? module->GetMarkType(0) : 0));
        Range::WidenByDays(range, std::span(days).first(shown), perDay, Range::TakesAnyPrice(stock->MarketType),
                           std::span(rows).first(shown));
    }
    Range::MirrorLowerBottom(range, quote.PrevClose, tick);
    store();
    // The record is finished by now. What follows changes the chart's own TopPrice and
    // BottomPrice, and applies just to the main security on the mtBuySaleAvgPrice tab with TechNA
    // off.
    if (chart.TechNA || chart.GetTabIndex() != ZorControl::mtBuySaleAvgPrice || chart.MainCodeNumber() != codeNum)
        return;
    const auto level2 = L2QuoteStore::FindL2Stock(*QuoteStore::QuoteStore5.get(), codeNum);
    const auto infos = level2 ? level2->L2MinuteData()->GetL2RealMinInfoItems() : nullptr;
    if (!infos)
        return;
    // LastOffset is an index, so the count is one more: 119 gives 120 minutes and -1 gives none.
    // The list's own size caps it, since first(count) must not exceed the span.
    const std::size_t count = std::min(infos->size(), std::size_t(std::max(chart.LastOffset + 1, 0)));
    ZorControl::RangeRules::WidenByAverages(chart.TopPrice, chart.BottomPrice, std::span(*infos).first(count));
}

}  // namespace IntradayChartL2
