/*
 * Computes statistics over a run of bars and turns dates, volumes and amounts into display text.
 * RangeFigures makes one pass over the span for extremes, sums and counts, then derives the mean,
 * change, amplitude and turnover from them. IndexRangeFigures maps the same span onto the index
 * series through date keys, because positions in the two series need not agree. Both start from
 * zeroed results and return them early when the input does not fit, so a zero can also mean that
 * no figure was available.
 */
#include "GraphKit/klinefigures/RangeFigures.h"

#include "GraphKit/klinemarks/KLineTexts.h"
#include "GraphKit/klinemodel/BaseKLine.h"
#include "ZorControl/kline/klinedata/KLineDates.h"
#include "ZorShare100/TimeUtil.h"
#include "classlib/DelphiFormat.h"

#include <algorithm>

namespace GraphKit {

namespace {

// Relies on the enumerators from Min5 to Min60 standing together in THistoryPeriod.
bool IsMinute(THistoryPeriod period) { return period >= THistoryPeriod::Min5 && period <= THistoryPeriod::Min60; }

// A bar's key for matching two series: its date, or for minute bars the day
// of its stamp (MMddhhmm in its last eight digits) in currentYear.
std::int64_t KeyOf(const THisDataItem& bar, THistoryPeriod period, int currentYear)
{
    if (!IsMinute(period))
        return bar.Date;
    // A stamp ending in 03151030 with currentYear 2024 gives 20240000 + 300 + 15 = 20240315. The
    // time of day drops out, so all minute bars of one day share a key.
    const std::uint32_t stamp = bar.Date % 100000000;
    return std::int64_t(currentYear) * 10000 + stamp / 1000000 * 100 + stamp % 1000000 / 10000;
}

float PercentOf(double part, double whole) { return float(part / whole * 100); }

bool BaseDateWithin(std::int32_t useQuanDate, std::uint32_t firstDate, std::uint32_t lastDate)
{
    // Both ends count as within. A date of 0 lies before any real first date, so it gives false.
    const auto baseDate = std::uint32_t(useQuanDate);
    return firstDate <= baseDate && baseDate <= lastDate;
}

QString Units(double value, const char* unit)
{
    // The format has no decimals, so the value is shown as a whole number.
    return classlib::formatFloat(u"#######0", value) + QString::fromUtf8(unit);
}

}  // namespace

TRangeFigures RangeFigures(const TBaseKLine& kline, TRangeSpan span, float circulation)
{
    return RangeFigures(
        kline.GetBars(), kline.UseQuanDate, [&kline](std::int32_t pos) { return kline.GetIsUpAtPos(pos); }, span,
        circulation);
}

TRangeFigures RangeFigures(const THisData& bars, std::int32_t useQuanDate,
                           const std::function<bool(std::int32_t)>& isUpAt, TRangeSpan span, float circulation)
{
    TRangeFigures figures;
    // Last is compared as 64-bit so that the bar count is not narrowed. Past this check the span
    // holds at least one bar, which the reads of first and last below need.
    if (span.First < 0 || span.Last < span.First || span.Last >= std::int64_t(bars.size()))
        return figures;
    const THisDataItem& first = bars[std::size_t(span.First)];
    // The bar before the span is read only when First is at least 1; otherwise the first bar's own
    // open stands in.
    figures.PrevClose = span.StartIndex < 1 || span.First < 1 ? first.Open : bars[std::size_t(span.First) - 1].Close;
    figures.Open = first.Open;
    figures.High = first.High;
    figures.Low = first.Low;
    figures.HighPos = figures.LowPos = span.First;
    double sumClose = 0;
    for (std::int32_t j = span.First; j <= span.Last; ++j) {
        const THisDataItem& bar = bars[std::size_t(j)];
        sumClose += bar.Close;
        // The comparison is strict, so among equal highs the earliest bar keeps HighPos; LowPos
        // works the same way.
        if (figures.High < bar.High) {
            figures.High = bar.High;
            figures.HighPos = j;
        }
        if (figures.Low > bar.Low) {
            figures.Low = bar.Low;
            figures.LowPos = j;
        }
        figures.Close = bar.Close;
        figures.Volume += bar.Volume;
        figures.Amount += bar.Amount;
        // Open and close cannot settle a flat bar, so isUpAt decides it. Each bar lands in exactly
        // one count, and the two counts add up to the span's length.
        const bool rising = bar.Close == bar.Open ? isUpAt(j) : bar.Close > bar.Open;
        ++(rising ? figures.UpCount : figures.DownCount);
    }
    const THisDataItem& last = bars[std::size_t(span.Last)];
    // With the ex-rights date inside the range the mean is the plain average of the closes: 10, 11
    // and 12 give 11. Otherwise it is amount over volume, and a range without volume keeps 0.
    if (BaseDateWithin(useQuanDate, first.Date, last.Date))
        figures.Mean = float(sumClose / (std::int64_t(span.Last) - span.First + 1));
    else if (figures.Volume > 0)
        figures.Mean = float(figures.Amount / figures.Volume);
    // With a previous close of 10, a close of 11, a high of 11.5 and a low of 9.5, the change is
    // 1, or 10 percent, and the amplitude 20 percent.
    if (figures.PrevClose > 0) {
        figures.Change = figures.Close - figures.PrevClose;
        figures.ChangePercent = PercentOf(figures.Change, figures.PrevClose);
        figures.AmplitudePercent = PercentOf(double(figures.High) - figures.Low, figures.PrevClose);
    }
    // A circulation of 1 or less, such as the 0 of an index, leaves Turnover at 0 and avoids a
    // division by zero.
    if (circulation > 1)
        figures.Turnover = float(figures.Volume / circulation);
    return figures;
}

TIndexRangeFigures IndexRangeFigures(const THisData& stockBars, TRangeSpan span, const THisData& indexBars,
                                     THistoryPeriod period, float stockPrevClose, int currentYear)
{
    TIndexRangeFigures figures;
    if (indexBars.empty() || span.First < 0 || span.Last < span.First || span.Last >= std::int64_t(stockBars.size()))
        return figures;
    const auto key = [&](const THisDataItem& bar) { return KeyOf(bar, period, currentYear); };
    const std::int64_t firstKey = key(stockBars[std::size_t(span.First)]);
    const std::int64_t lastKey = key(stockBars[std::size_t(span.Last)]);
    // The index must reach the last key. Only for periods other than minutes must it also begin no
    // later than the first key.
    if (key(indexBars.back()) < lastKey || (!IsMinute(period) && key(indexBars.front()) > firstKey))
        return figures;

    // Takes the first match from the front, which relies on the index bars running in ascending
    // date order.
    const auto found = std::find_if(indexBars.begin(), indexBars.end(),
                                    [&](const THisDataItem& bar) { return key(bar) >= firstKey; });
    if (found == indexBars.end())
        return figures;
    const std::size_t s = std::size_t(found - indexBars.begin());
    // A first date the index has no bar for starts at the index bar before it;
    // near the index's start, at its own bar after bar 0's open.
    const bool exact = key(*found) == firstKey;
    // With index bars dated 3, 5 and 8 and a first date of 6, the search stops at bar 2; the range
    // then starts at bar 1 and the previous close is that of bar 0.
    const std::size_t firstBar = !exact && s > 1 ? s - 1 : s;
    const float prevClose = exact ? (s > 0 ? indexBars[s - 1].Close : indexBars[0].Open)
                                  : (s > 1 ? indexBars[s - 2].Close : indexBars[0].Open);

    std::size_t e = s;
    while (e + 1 < indexBars.size() && key(indexBars[e]) < lastKey)
        ++e;
    // The walk stops at the first bar not before the last key. If that bar lies beyond it, the one
    // before is used: dates 3, 5 and 8 with a last date of 6 end at bar 1. At positions 0 and 1
    // there is no step back.
    const std::size_t lastBar = key(indexBars[e]) == lastKey || e <= 1 ? e : e - 1;
    const float lastClose = indexBars[lastBar].Close;
    float high = indexBars[firstBar].High;
    float low = indexBars[firstBar].Low;
    for (std::size_t j = firstBar; j <= std::max(firstBar, lastBar); ++j) {
        high = std::max(high, indexBars[j].High);
        low = std::min(low, indexBars[j].Low);
    }
    // stockPrevClose and the first open enter no formula here; a 0 in either just blanks the index
    // figures.
    if (indexBars[firstBar].Open == 0 || lastClose == 0 || prevClose == 0 || stockPrevClose == 0)
        return figures;
    figures.Change = lastClose - prevClose;
    figures.ChangePercent = PercentOf(figures.Change, prevClose);
    if (high > 0 && low > 0) {
        // A range wholly on one side of the previous close is measured from that close. With a
        // close of 100, a high of 106 and a low of 102, the swing is 6, not 4.
        const double swing = low > prevClose ? double(high) - prevClose
                             : high < prevClose ? double(prevClose) - low
                                                : double(high) - low;
        figures.AmplitudePercent = PercentOf(swing, prevClose);
    }
    return figures;
}

QString RangeDateText(std::int32_t date, THistoryPeriod period)
{
    // Relies on the enumerators from Day to Month standing together, with the week between them.
    if (period >= THistoryPeriod::Day && period <= THistoryPeriod::Month)
        return ZorShare100::TTimeUtil::TDateStr(ZorControl::KLineDates::TDateDate(date), QLatin1Char('.'));
    if (period < THistoryPeriod::Min5 || period > THistoryPeriod::Min60)
        return {};
    const std::uint32_t mmddhhmm = std::uint32_t(date) % 100000000;
    // Month and day are not padded: 03151030 starts as "3月15日 ", and MinuteDayLineTitleString adds
    // the rest.
    return QStringLiteral("%1月%2日 ").arg(mmddhhmm / 1000000).arg(mmddhhmm % 1000000 / 10000) +
           MinuteDayLineTitleString(date);
}

int RangePriceDecimals(bool isIndex, int marketType)
{
    if (isIndex)
        return 2;
    switch (marketType) {
    // The same market types have a tick of 0.001 in OverlayRange::Tick.
    case 1: case 2: case 8: case 11: case 12: case 18: return 3;
    case 40: return 4;
    default: return 2;
    }
}

QString VolumeText(double volume, TVolumeUnits units)
{
    const bool box = units == TVolumeUnits::RangeBox;
    // Each larger unit starts only above ten of itself: 250,000,000,000 shares read 25亿手, while
    // exactly 100,000,000,000 still reads 100000万手.
    if (volume > 100'000'000'000.0)
        return Units(volume / 10'000'000'000.0, box ? "亿手" : "亿");
    if (volume > 10'000'000.0)
        return Units(volume / 1'000'000.0, box ? "万手" : "万");
    return Units(volume / 100, "手");
}

QString AmountText(double amount)
{
    // The steps again lie at ten units: 2,500,000,000 gives 25亿 and 250,000 gives 25万.
    if (amount > 1'000'000'000.0)
        return Units(amount / 100'000'000.0, "亿");
    if (amount > 100'000.0)
        return Units(amount / 10'000.0, "万");
    return Units(amount / 100, "");
}

}  // namespace GraphKit
