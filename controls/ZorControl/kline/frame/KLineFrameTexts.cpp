/*
 * Works out the texts of the title band, the moving-average read-outs and the date span, without
 * painting them. Widths come in through a callback, so the caller decides the font and no painter
 * is needed here. KLineTitleLayout yields the title's end; ValueReadOuts takes such an end,
 * settles the bar with ReadOutBar and each average with ReadOutLength, then sets the price texts
 * one after another and the volume texts in fixed columns.
 */
#include "ZorControl/kline/frame/KLineFrameTexts.h"

#include "ZorControl/general/paint/Canvas.h"
#include "ZorControl/kline/chartstate/KLineChartState.h"
#include "ZorControl/kline/klinedata/KLineDates.h"
#include "classlib/DelphiFormat.h"

#include <cmath>

namespace ZorControl::KLineFrame {

namespace {

constexpr int TitleTextTop = 6;     // y0 below the client's top
constexpr int ReadOutGap = 8;       // between two read-outs
constexpr int VolumeReadOutStep = 100;
constexpr int VolumeReadOutRise = 13;  // above the volume pane
constexpr int CrowdedPriceMAs = 5;     // more averages than this sit one pixel lower

bool showsPriceReadOuts(TKLineDisplayMode mode)
{
    return mode == kdmKVT || mode == kdmKV || mode == kdmKT;
}

double finiteOr0(double value)
{
    // An infinite or NaN average is shown as 0 instead of reaching the formatter.
    return std::isfinite(value) ? value : 0;
}

// The length of an average that has a read-out at bar pos; 0 for none.
int minutesPerBar(THistoryPeriod period)
{
    // Minute periods other than hpMin5 are multiples of five minutes: a fold factor of 3 gives 15.
    return period == hpMin5 ? 5 : 5 * KLineFoldFactor(period);
}

QString slashDate(std::int64_t date)
{
    return KLineDates::TDateStr(QStringLiteral("/"), KLineDates::TDateDate(date));
}

}  // namespace

QString QuanCaption(int method)
{
    switch (method) {
    case quanForward: return QStringLiteral("(前复权)");
    case quanBackward: return QStringLiteral("(后复权)");
    case quanFixedForward: return QStringLiteral("(定点前复权)");
    case quanFixedBackward: return QStringLiteral("(定点后复权)");
    default: return {};
    }
}

TKLineTitle KLineTitleLayout(const TKLineChartState& chart, const TTextWidth& width, int textHeight)
{
    const TKLineData& data = chart.Data;
    const int left = chart.Geometry.TitleRect.Left;
    const int y0 = chart.Geometry.ClientRect.Top + TitleTextTop;
    const QString period = KLinePeriodName(data.GetPeriod());
    const int nameWidth = width(chart.CodeName);
    const int periodWidth = width(period);
    TKLineTitle title;
    title.Box = EdgeRect(left + 2, y0 - 1, left + nameWidth + periodWidth + 6, y0 + textHeight);
    const TColor captionColor = chart.Colors.Color_NormalTitleColor;
    title.Texts.push_back({period, left + nameWidth + 12, y0 - 2, captionColor});
    title.Texts.push_back({chart.CodeName, left + 4, y0 - 2, chart.Colors.Color_PriceSameColor});
    // With left at 50, a name 60 wide and a period 30 wide, End is 144. A caption 70 wide then
    // starts at 152 and moves End to 210.
    title.End = left + nameWidth + periodWidth + 4;
    // An index or a period without ex-rights gets an empty caption, as does a method QuanCaption
    // does not know; End then stays put.
    const QString quan = IsQuanPeriod(data.GetPeriod()) && !data.IsIndex ? QuanCaption(data.GetUseQuanMethod()) : QString();
    if (!quan.isEmpty()) {
        title.Texts.push_back({quan, title.End + 8, y0 - 2, captionColor});
        title.End += width(quan) - 4;
    }
    return title;
}

QString PriceMAText(int length, double value, bool threeDecimals)
{
    return classlib::format(threeDecimals ? u"MA%d: %.3f" : u"MA%d: %.2f", {length, finiteOr0(value)});
}

QString VolumeMAText(int length, double value, bool isIndex)
{
    // An average of 123400 reads 1234 for a stock and 12 for an index.
    const double shown = finiteOr0(value) / (isIndex ? 10000 : 100);
    return classlib::format(u"MA%d: %s", {length, classlib::formatFloat(u"#########0", shown)});
}

int ReadOutBar(const TKLineData& data, int pos)
{
    return ReadOutBar(pos, data.View.ViewStartPos, data.View.ViewEndPos);
}

int ReadOutBar(int pos, int viewStartPos, int viewEndPos)
{
    return pos < viewStartPos || pos > viewEndPos ? viewEndPos : pos;
}

int ReadOutLength(const TBaseMA* ma, int pos)
{
    // ValueReadOuts passes the results of GetMA and GetVMA unchecked, so null has to be handled
    // here. A nonzero result therefore also tells the caller that ma can be dereferenced.
    if (!ma || pos >= ma->GetLength())
        return 0;
    // At bar 20 an average over 5 gives 5, while one over 20 gives 0 because N must be below pos,
    // and one over 1 gives 0 as well.
    return ma->N > 1 && ma->N < pos ? ma->N : 0;
}

TKLineReadOuts ValueReadOuts(const TKLineChartState& chart, int pos, int titleEnd, const TTextWidth& width)
{
    const TKLineData& data = chart.Data;
    pos = ReadOutBar(data, pos);
    // Bar 0 has no read-outs, and a window end of -1 stops here too, before any average is read.
    if (pos <= 0)
        return {};
    const TKLineGeometry& g = chart.Geometry;
    const TKLineDisplayMode mode = data.GetKLineDisplayMode();
    TKLineReadOuts readOuts;
    int x = g.TitleRect.Left + titleEnd + 2;
    if (showsPriceReadOuts(mode)) {
        const int y = g.TitleRect.Top + 3 + (data.GetValidPMANum() > CrowdedPriceMAs ? 1 : 0);
        for (int slot = 0; slot < data.GetMAX_MA_IN_GROUP(); ++slot) {
            const TBaseMA* ma = data.GetMA(slot);
            const int length = ReadOutLength(ma, pos);
            if (length == 0)
                continue;
            const QString text = PriceMAText(length, ma->GetData(pos), chart.ISBStock);
            const int textWidth = width(text);
            // Leaving the loop, not just the slot, means that later averages are dropped as well,
            // even a shorter one that would still fit.
            if (x + textWidth > g.TitleRect.Right)
                break;
            readOuts.Price.push_back({text, x, y, data.GetTechColor(slot), slot});
            x += textWidth + ReadOutGap;
        }
    }
    // Takes back the gap added after the last text; when none was placed, this is the starting x
    // less 8.
    readOuts.EndX = x - ReadOutGap;
    if (chart.HasVolumePane()) {
        for (int k = 0; k < KLineVolumeMASlots; ++k) {
            const TBaseMA* ma = data.GetVMA(k);
            const int length = ReadOutLength(ma, pos);
            if (length == 0)
                continue;
            // Columns are fixed by slot, so an average without a read-out leaves its place empty
            // and the others do not shift: slot 2 starts 202 pixels right of the pane's left. This
            // x is separate from the price row's running x.
            const int x = g.KLineRect.Left + VolumeReadOutStep * k + 2;
            readOuts.Volume.push_back({VolumeMAText(length, ma->GetData(pos), data.IsIndex), x,
                                       g.VolumeRect.Top - VolumeReadOutRise, data.GetTechColor(k), k});
        }
    }
    return readOuts;
}

QString DateSpanText(const TKLineData& data)
{
    // The lookups in HisData below need a valid window.
    if (!data.HasWindow())
        return {};
    const auto& v = data.View;
    // Both ends count, so bars 10 to 34 make 25. The count is 64 bits wide, as is its product with
    // the minutes per bar.
    return DateSpanText(data.GetPeriod(), data.HisData[v.ViewStartPos].Date, data.HisData[v.ViewEndPos].Date,
                        std::int64_t(v.ViewEndPos) - v.ViewStartPos + 1, KLineDates::MinuteDayLineTitleString);
}

QString DateSpanText(THistoryPeriod period, std::int64_t firstDate, std::int64_t lastDate, std::int64_t count,
                     TMinuteText minuteText)
{
    // Each later arg call fills the lowest place left, so the count must be given before the unit.
    // 48 five-minute bars read as 240 minutes.
    const QString pattern = QStringLiteral("%1-%2(%3%4)");
    if (IsMinutePeriod(period))
        return pattern.arg(minuteText(firstDate), minuteText(lastDate))
            .arg(count * minutesPerBar(period))
            .arg(QStringLiteral("分钟"));
    if (period != hpDay && period != hpWeek && period != hpMonth)
        return {};
    return pattern.arg(firstDate == 0 ? QString() : slashDate(firstDate), slashDate(lastDate))
        .arg(count)
        .arg(KLinePeriodUnit(period));
}

}  // namespace ZorControl::KLineFrame
