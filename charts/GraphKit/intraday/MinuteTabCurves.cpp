// The curves of the bottom tabs, their scales, the level-2 average lines and
// the index lines over several days.
#include "GraphKit/intraday/GraphMinuteBase.h"

#include "GraphKit/datamodule/MinuteGraphDM.h"
#include "GraphKit/intraday/detail/MinuteFrame.h"

#include "L2QuoteStore/quotes/L2QuoteData.h"
#include "QuoteStore/module/QuoteStore.h"
#include "ZorControl/general/paint/RoundReal.h"
#include "ZorControl/quote/intraday/lines/PriceLines.h"
#include "ZorControl/quote/intraday/lowerpane/LowerPaneCurves.h"
#include "ZorControl/quote/intraday/lowerpane/LowerPaneScale.h"

#include <QPainter>

#include <algorithm>
#include <mutex>

namespace GraphKit {

namespace {

using ZorControl::RoundReal;

// The level-2 statistics of the quote's minutes 0 .. last; empty without them.
template <typename TInfo, typename TQuote, typename TMinutes>
std::vector<TInfo> Level2InfosOf(const std::shared_ptr<TQuote>& quote, int last, TInfo (TMinutes::*read)(int) const)
{
    // A null quote and a quote without minute data end the same way, in an empty list, so callers
    // only have to check the size.
    const auto minutes = quote ? quote->L2MinuteData() : nullptr;
    if (!minutes)
        return {};
    // The count is clamped before the cast, because a last of -2 or less would otherwise turn into
    // a huge unsigned size. A last of 3 gives four entries, a last of -1 none.
    std::vector<TInfo> infos(std::size_t(std::max(last + 1, 0)));
    for (std::size_t i = 0; i < infos.size(); ++i)
        infos[i] = ((*minutes).*read)(int(i));
    return infos;
}

// The buy and sell totals in hands, a minute without one taking the one before.
template <typename TInfo>
std::pair<std::vector<float>, std::vector<float>> BuySellLots(const std::vector<TInfo>& infos)
{
    std::vector<float> buys;
    std::vector<float> sells;
    for (const TInfo& info : infos) {
        // Dividing by 100 turns the total into hands, so 12300 becomes 123.
        buys.push_back(float(RoundReal(info.BuyPriceAll / 100)));
        sells.push_back(float(RoundReal(info.SelPriceAll / 100)));
    }
    // The gaps are filled after the rounding, so a total that rounds to 0 counts as a gap too.
    ZorControl::CarryOverZeros(buys);
    ZorControl::CarryOverZeros(sells);
    return {buys, sells};
}

// Copies the average while holding the quote's own lock and releases it on return, so the caller
// can calculate without blocking the quote.
template <typename TQuote>
float Last5AVOf(const TQuote& quote)
{
    std::lock_guard lock(quote.ObjectLock());
    return quote.Last5AV;
}

}  // namespace

// Without a store the lookup is skipped and the list comes back empty. Each call builds the whole
// list anew, so fetch it once per drawing rather than once per minute.
std::vector<TL2RealMinInfo> TGraphMinuteBase::Level2StockInfos()
{
    const auto store = QuoteStore::QuoteStore5.get();
    return Level2InfosOf(store ? L2QuoteStore::FindL2Stock(*store, DataModule().GetCodeNum(0)) : nullptr,
                         LastMinuteIdx, &L2QuoteStore::TL2StockMinuteData2::GetL2StockRealMinInfo);
}

std::vector<TL2IndexRealMinInfo> TGraphMinuteBase::Level2IndexInfos()
{
    const auto store = QuoteStore::QuoteStore5.get();
    return Level2InfosOf(store ? L2QuoteStore::FindL2Index(*store, DataModule().GetCodeNum(0)) : nullptr,
                         LastMinuteIdx, &L2QuoteStore::TL2IndexMinuteData2::GetL2IndexRealMinInfo);
}

// The pair holds the sell total first and the buy total second, the order in which BotTitlePieces
// passes it on; BuySellLots returns its lists the other way round. A minute outside the list and a
// code without level-2 data both give nullopt.
std::optional<std::pair<float, float>> TGraphMinuteBase::Level2Totals(int minute)
{
    const auto totalsOf = [minute](const auto& infos) -> std::optional<std::pair<float, float>> {
        if (minute < 0 || minute >= int(infos.size()))
            return std::nullopt;
        return std::pair(infos[std::size_t(minute)].SelPriceAll, infos[std::size_t(minute)].BuyPriceAll);
    };
    if (DataModule().GetIsLevel2Index(0))
        return totalsOf(Level2IndexInfos());
    if (DataModule().GetIsLevle2(0))
        return totalsOf(Level2StockInfos());
    return std::nullopt;
}

// Without the cursor the counts come from the live snapshot and the minute is ignored; with it
// they come from that minute's record. A missing index or record gives a value-initialised result.
TGraphMinuteBase::TUpDownCounts TGraphMinuteBase::UpDownCountsAt(int minute)
{
    const auto index = DataModule().GetIndexData(0);
    if (!index)
        return {};
    if (!ShowCursor) {
        const TLocadIndexNowData now = index->GetNowData();
        // Each count is cast before the subtraction so that the difference keeps its sign: 800 up
        // and 1200 down give -400.
        return {now.UpNum, now.DownNum, int(now.UpNum) - int(now.DownNum)};
    }
    const auto items = index->GetMinuteDataItems();
    if (!items || minute < 0 || minute >= int(items->size()))
        return {};
    const TIndexMinuteDataItem& item = (*items)[std::size_t(minute)];
    return {RoundReal(item.UpCount), RoundReal(item.DownCount), RoundReal(item.UpCount - item.DownCount)};
}

// Sets the top that DrawBuySaleVolCurves uses for its two curves, so it has to run before them.
// The index flag is tested first, as in the other level-2 methods.
void TGraphMinuteBase::CalcBuySaleVolMax()
{
    if (DataModule().GetIsLevel2Index(0))
        BuySaleVolMax = ZorControl::LargestBuySellTotal(Level2IndexInfos(), LastMinuteIdx);
    else if (DataModule().GetIsLevle2(0))
        BuySaleVolMax = ZorControl::LargestBuySellTotal(Level2StockInfos(), LastMinuteIdx);
    else
        BuySaleVolMax = 0;
}

// The ratio is TMinuteVcl's (ZorControl's VolumeRatio): the minutes gone by
// scale the five-day average, where dividing by them once more made every
// ratio (TimeCount - 1)^2 times too small.
void TGraphMinuteBase::CalcVolPercent()
{
    TMinuteGraphDM& module = DataModule();
    // The buffer is refilled with zeros on each call, so no ratio of an earlier code or a longer
    // day survives.
    VolPercentBuf.assign(std::size_t(std::max(LastMinuteIdx + 1, 0)), 0.0F);
    VolPercentMax = 0;
    const bool level2 = module.GetIsLevel2Index(0) || module.GetIsLevle2(0);
    // For a level-2 code the module's flag decides between index and stock; IsIndex decides only
    // for the rest.
    const bool index = level2 ? module.GetIsLevel2Index(0) : IsIndex;
    std::vector<float> volumes;
    float last5AV = 0;
    // Generic because index and stock quotes are different types. A null quote leaves the volumes
    // empty, so the loop below does nothing and the maximum stays 0.
    const auto take = [&](const auto& quote) {
        if (!quote)
            return;
        last5AV = Last5AVOf(*quote);
        if (const auto items = quote->GetMinuteDataItems())
            for (const auto& item : *items)
                volumes.push_back(item.Volume);
    };
    if (index)
        take(module.GetIndexData(0));
    else
        take(module.GetStockData(0));
    const int count = Session().GetTimeCount();
    // Starts at 1 because i is also passed as the number of minutes gone by. The ratio of minute i
    // goes to entry i - 1: with LastMinuteIdx 3, minutes 1 to 3 fill entries 0 to 2. The shorter
    // of buffer and volumes ends the loop.
    for (int i = 1; i < int(VolPercentBuf.size()) && i < int(volumes.size()); ++i) {
        const float ratio = ZorControl::VolumeRatio(volumes[std::size_t(i)], i, count, last5AV);
        VolPercentBuf[std::size_t(i - 1)] = ratio;
        VolPercentMax = std::max(VolPercentMax, ratio);
    }
}

void TGraphMinuteBase::CalcUpDownMax()
{
    const auto items = DataModule().GetIndexMinuteDataItems(0);
    // 0 stands for no data; DrawUpDownSamples draws nothing with it.
    UpDownMax = items ? ZorControl::LargestUpDown(*items, LastMinuteIdx) : 0;
}

// Draws from the buffers and maxima that the Calc methods left behind, so those must be up to date
// for the chosen tab.
void TGraphMinuteBase::DrawTabCurve()
{
    QRect area;
    GetBottomRectEx(area);
    switch (TabIndex) {
    // Without TechNA nothing is drawn here, since this tab's lines come from CheckSelBuyAvgPrice.
    case mtBuySaleAvgPrice:
        if (TechNA)
            DrawTechNA();
        break;
    case mtBuySaleVol:
        if (TechNA)
            DrawTechNA();
        else
            DrawBuySaleVolCurves(area);
        break;
    case mtVolPercent:
        DrawSamples(area, VolPercentBuf, GetPriceSameXColor(), true, true, true, VolPercentMax);
        DrawBottomBotTitle(mtVolPercent);
        break;
    case mtUpDownCount: DrawUpDownCountCurves(area); break;
    default: break;
    }
}

void TGraphMinuteBase::DrawBuySaleVolCurves(const QRect& area)
{
    std::pair<std::vector<float>, std::vector<float>> lots;
    if (DataModule().GetIsLevel2Index(0))
        lots = BuySellLots(Level2IndexInfos());
    else if (DataModule().GetIsLevle2(0))
        lots = BuySellLots(Level2StockInfos());
    // One top serves both curves, which keeps their heights comparable. A code without level-2
    // data arrives here with two empty lists.
    const float top = float(BuySaleVolMax);
    DrawSamples(area, lots.first, GetPriceUpXColor(), true, true, true, top);
    DrawSamples(area, lots.second, GetPriceDownXColor(), true, true, true, top);
}

void TGraphMinuteBase::DrawUpDownCountCurves(const QRect& area)
{
    const auto items = DataModule().GetIndexMinuteDataItems(0);
    if (!IsIndex || !items || area.height() <= 0)
        return;
    std::vector<float> ups;
    std::vector<float> downs;
    // Stops at the current minute even if the quote holds more records, and at the last record if
    // it holds fewer.
    for (int i = 0; i <= LastMinuteIdx && i < int(items->size()); ++i) {
        ups.push_back((*items)[std::size_t(i)].UpCount);
        downs.push_back((*items)[std::size_t(i)].DownCount);
    }
    ZorControl::CarryOverZeros(ups);
    ZorControl::CarryOverZeros(downs);
    ZorControl::DrawUpDownCounts(*Canvas, area, ups, downs, Session().GetTimeCount(), UpDownMax, GetUpDownZeroPos(),
                                 {GetPriceUpXColor(), GetPriceDownXColor()});
}

// The argument order differs from DrawSampleCurve's, where the top precedes the flags and the
// colour comes last. Bool and float convert silently, so a swapped argument would still compile.
void TGraphMinuteBase::DrawSamples(const QRect& rect, const std::vector<float>& values, TColor color, bool useTop,
                                   bool fromBottom, bool asLine, float top)
{
    ZorControl::DrawSampleCurve(*Canvas, rect, values, Session().GetTimeCount(), top, useTop, fromBottom, asLine,
                                color);
}

void TGraphMinuteBase::DrawUpDownSamples(double scale, const QRect& rect, const std::vector<float>& values,
                                         TColor color)
{
    // A maximum of 0 means there is no range to scale the curve by.
    if (UpDownMax != 0)
        ZorControl::DrawUpDownCurve(*Canvas, rect, values, Session().GetTimeCount(), color, scale);
}

void TGraphMinuteBase::CheckSelBuyAvgPrice(int x0, int width)
{
    if (TechNA || TabIndex != mtBuySaleAvgPrice)
        return;
    const TFrame f(*this);
    const auto stock = DataModule().GetStockData(Slot());
    const float base = stock ? stock->GetNowData().PrevClose : 0;
    const int count = Session().GetTimeCount();
    const ZorControl::TSelBuyAvgSpan span{x0, width, count, count, f.plotRight - 2, LastMinuteIdx};
    ZorControl::DrawSelBuyAvgLines(*Canvas, Level2StockInfos(), span,
                                   [scale = NowPriceScale(base, false)](float price) { return scale.Y(price); },
                                   ThemeColors.SelBuyAvg);
}

// Draws the days from the newest, day 0, which runs to the current minute; older days run over the
// full session. ShownDays must not exceed the entries of IndexDays.
void TGraphMinuteBase::DrawMultDaysIndexPrices()
{
    Mines.clear();
    MineX.clear();
    const auto index = DataModule().GetIndexData(0);
    const float base = index ? index->GetNowData().PrevClose : 0;
    const int count = Session().GetTimeCount();
    const auto y = [scale = NowPriceScale(base, true)](float price) { return scale.Y(price); };
    for (int d = 0; d < ShownDays(); ++d) {
        const TMultDayIndexDataItem& day = days_->IndexDays[std::size_t(d)];
        const TIndexMinuteDataItem* items = day.Items;
        const int last = std::min(LastMinuteIdx, int(MultDaySlotCount));
        // Looks at the minutes before LastMinuteIdx, not at that minute itself. The clamp to 0
        // keeps the range valid when LastMinuteIdx is -1.
        const bool priced = std::any_of(items, items + std::max(last, 0), [](const auto& item) { return item.Price != 0; });
        // A day without a date is an unfilled slot. Day 0 is also left out while it has no price,
        // as its line would be traced through zeros.
        if (day.Date == 0 || (d == 0 && !priced))
            continue;
        DayLastIdx = d == 0 ? LastMinuteIdx : count - 1;
        TraceDay(d, DayLastIdx, ThemeColors.PriceLine, [items](int minute) { return items[minute].Price; }, y);
        if (IsNoQuanIndex())
            TraceDay(d, DayLastIdx, GetAvePriceColor(), [items](int minute) {
                // An average of 0 in the first minute is replaced by the price, so with a price of
                // 3000 the line starts at 3000 instead of dropping to 0.
                return minute == 0 && items[0].NPrice == 0 ? items[0].Price : items[minute].NPrice;
            }, y);
    }
}

}  // namespace GraphKit
