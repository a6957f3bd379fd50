/*
 * Paints the fly-data box, which lists one bar's date, prices, volume, amount and percentages, and
 * tests whether a point lies in it. DrawFlyData chooses the bar and has a short-lived TFlyDataBox
 * paint frame, labels, date and values in that order, because the frame's filled background would
 * cover text painted before it. Labels and values are separate passes that meet only through their
 * row numbers, so both must use the same row distance and make the same one-row shift on minute
 * periods. Position and size come from the graph's FlyData fields.
 */
#include "GraphKit/klinegraph/GraphHistory.h"

#include "GraphKit/datamodule/MinuteGraphDM.h"
#include "GraphKit/drawing/TwoPartsNumbers.h"
#include "GraphKit/drawing/HQDrawColor.h"
#include "GraphKit/klinefigures/RangeFigures.h"
#include "GraphKit/klinegraph/detail/ReadOuts.h"
#include "GraphKit/klinemarks/KLineTexts.h"
#include "GraphKit/types/ChartGlobals.h"

#include "QuoteStore/module/QuoteStore.h"
#include "ZorControl/general/paint/Canvas.h"
#include "ZorControl/general/paint/Fonts.h"
#include "ZorControl/kline/overlays/CursorBoxes.h"
#include "ZorPlugInterface/contract/Guard.h"
#include "ZorShare100/DigitUtils.h"
#include "classlib/DelphiFormat.h"

#include <QPainter>

#include <array>

namespace GraphKit {

namespace {

using ZorControl::colorOf;

constexpr int FlyDataInset = 6;
constexpr int FlyDataPoints = 11;
constexpr int TurnoverPerCentMarketType = 18;   // its volume and circulation differ in unit

// The order is tied to DrawValues, which addresses these rows by number: row 1 is the first entry
// and row 9 the last. DrawLabels decodes the strings as UTF-8, so they must be compiled as UTF-8.
constexpr std::array<const char*, 9> FlyDataValueLabels{"开盘价", "最高价", "最低价", "收盘价", "成交量",
                                                 "成交额", "涨跌幅", "振  幅", "换手率"};

// Down when the previous close stands above the value, up below it, flat when
// equal. A value that is no number is neither above nor below and gets the
// flat colour; the comparison itself cannot fail, so there is nothing to report.
TColor ColorAgainst(float prevClose, float value, TColor up, TColor down, TColor flat)
{
    if (prevClose > value)
        return down;
    if (prevClose < value)
        return up;
    return flat;
}

void SelectSongTi(QPainter& canvas, TColor color)
{
    // The font and colour stay on the painter, and the text calls that follow rely on them because
    // they pass neither.
    ZorControl::Canvas::SelectFont(canvas, QStringLiteral("宋体"), FlyDataPoints, false, color);
}

// The box of the graph's fly-data fields, where its rows stand.
class TFlyDataBox {
public:
    // Keeps a reference to the graph, so the box must not outlive it. The minute and mini flags
    // are read once, which keeps all rows of one painting consistent.
    TFlyDataBox(const TGraphHistory& graph, int marketType)
        : graph_(graph), minute_(ZorControl::IsMinutePeriod(int(graph.GetPeriod()))), mini_(graph.GetMiniFlyData()),
          marketType_(marketType)
    {
    }

    void DrawFrame(QPainter& canvas, TColor background) const
    {
        // The time row of a minute period makes the box one row taller: 342 + 33 = 375 at normal
        // size, 255 + 24 = 279 at mini size.
        const std::int64_t extra = minute_ ? graph_.FlyDataRowDist : 0;
        const int right = OffsetPixel(graph_.FlyDataX, graph_.FlyDataWidth);
        const int bottom = OffsetPixel(graph_.FlyDataY, std::int64_t(graph_.FlyDataHeight) + extra);
        const QRect box = ZorControl::EdgeRect(graph_.FlyDataX, graph_.FlyDataY, right, bottom);
        ZorControl::Canvas::FillRect(canvas, box, background);
        ZorControl::Canvas::FrameRect(canvas, box, graph_.Colors.FlyDataBorder);
    }

    void DrawLabels(QPainter& canvas) const
    {
        SelectSongTi(canvas, graph_.Colors.NormalTitle);
        int row = 0;
        const auto label = [&](const QString& text) {
            // Each call uses up one row, so the time label pushes the nine value labels down by
            // one. ValueY makes the same shift by adding a row distance to its base.
            ZorControl::textOut(canvas, OffsetPixel(graph_.FlyDataX, FlyDataInset), RowY(LabelTop(), row++), text);
        };
        label(QStringLiteral("日  期"));
        if (minute_)
            label(QStringLiteral("时  间"));
        for (const char* text : FlyDataValueLabels)
            label(QString::fromUtf8(text));
    }

    void DrawDate(QPainter& canvas) const
    {
        const std::int32_t date = CursorDate();
        if (minute_)
            DrawMinuteDate(canvas, date);
        else
            DrawDayDate(canvas, date);
    }

    // Rows 1 to 9 of bar index.
    void DrawValues(QPainter& canvas, int index, float turnover) const
    {
        // A range of a single bar. The circulation is 0 because the turnover is worked out apart,
        // in FlyDataTurnover, and arrives as an argument.
        const TRangeFigures bar = RangeFigures(*graph_.KLine, {index, index, index}, 0);
        const TKLineColors& colors = graph_.Colors;
        const TColor same = ReadReadOutColors().PriceSame;
        // Used for the open price only: an open equal to the previous close takes the candle's
        // rising or falling colour, while the other three prices take the neutral one.
        const TColor flat = graph_.KLine->GetIsUpAtPos(graph_.CursorPos) ? colors.CandleUp : colors.CandleDown;
        const bool three = ThreeDecimalPrices(graph_.IsIndex, marketType_);
        const int xv = ValueRight();
        const auto price = [&](int row, float value, TColor color) {
            DrawTwoPartsFloat1Point(canvas, value, xv, ValueY(row), color, three, false);
        };
        price(1, bar.Open, ColorAgainst(bar.PrevClose, bar.Open, colors.CandleUp, colors.CandleDown, flat));
        price(2, bar.High, ColorAgainst(bar.PrevClose, bar.High, colors.CandleUp, colors.CandleDown, same));
        price(3, bar.Low, ColorAgainst(bar.PrevClose, bar.Low, colors.CandleUp, colors.CandleDown, same));
        price(4, bar.Close, ColorAgainst(bar.PrevClose, bar.Close, colors.CandleUp, colors.CandleDown, same));

        // Stays selected for both rows below, so the amount is painted in the volume colour too.
        ZorControl::Canvas::SelectFont(canvas, QStringLiteral("System"), FlyDataPoints, false, colors.Volume);
        ZorControl::Canvas::TextOutRight(canvas, xv, VolumeText(bar.Volume, TVolumeUnits::FlyData), ValueY(5));
        ZorControl::Canvas::TextOutRight(canvas, xv, AmountText(bar.Amount), ValueY(6));

        // The percentages end four pixels left of the prices' right end.
        const int xp = OffsetPixel(xv, -4);
        const TColor changeColor = THQDrawColor::ColorByPriceEx(bar.ChangePercent, 0);
        DrawTwoPartsFloat0Point(canvas, bar.ChangePercent, xp, ValueY(7), changeColor, 2, true);
        DrawTwoPartsFloat0Point(canvas, bar.AmplitudePercent, xp, ValueY(8), colors.Labels, 2, true);
        DrawTwoPartsFloat0Point(canvas, turnover, xp, ValueY(9), colors.Labels, 2, true);
    }

private:
    int LabelTop() const { return OffsetPixel(graph_.FlyDataY, mini_ ? FlyDataInset + 7 : FlyDataInset); }
    int RowY(int top, int row) const { return OffsetPixel(top, std::int64_t(row) * graph_.FlyDataRowDist); }
    int ValueRight() const { return OffsetPixel(graph_.FlyDataX, std::int64_t(graph_.FlyDataWidth) - FlyDataInset); }
    int ValueY(int row) const
    {
        // At normal size the first value stands at 22 and its label at 6, so a value sits 16 below
        // its label's top. At mini size they stand at 11 and 13, which puts both on one line. The
        // 16 and -2 in the date methods are these same differences. On a normal minute box the
        // open's label is row 2 at 6 + 66 = 72 and its value is at 22 + 33 + 33 = 88.
        const std::int64_t base = std::int64_t(mini_ ? 11 : 22) + (minute_ ? graph_.FlyDataRowDist : 0);
        return RowY(OffsetPixel(graph_.FlyDataY, base), row);
    }

    // The cursor bar's date; a minor graph of the two-graph page without a
    // bar there asks the major graph.
    std::int32_t CursorDate() const
    {
        std::int32_t date = std::int32_t(graph_.KLine->GetData(graph_.CursorPos).Date);
        if (!graph_.IsMajor && GHistKMult != 0 && date == 0)
            graph_.Fire(graph_.OnGetMajorCursorDate, graph_.CursorPos, date);
        return date;
    }

    void DrawDayDate(QPainter& canvas, std::int32_t date) const
    {
        ZorShare100::TDigitUtils::SetNormalFont(canvas, colorOf(graph_.Colors.Labels));
        // yy-mm-dd: the K-line control's cursor date without the century.
        const QString text = ZorControl::KLineOverlays::CursorDateText(date, false).mid(2);
        ZorControl::Canvas::TextOutRight(canvas, ValueRight(), text, OffsetPixel(LabelTop(), mini_ ? -2 : 16));
    }

    void DrawMinuteDate(QPainter& canvas, std::int32_t stamp) const
    {
        // The cast to unsigned restores stamps too large for a signed 32-bit number, which arrive
        // negative. The remainder then drops everything above the month: 2403151030 leaves
        // 03151030, so month 3 and day 15.
        const std::uint32_t mmddhhmm = std::uint32_t(stamp) % 100000000;
        const int month = int(mmddhhmm / 1000000);
        const int day = int(mmddhhmm % 1000000 / 10000);
        const bool twoGraphs = GHistKMult != 0;
        // The date is laid out from right to left, each piece by its right end: the day sign at x,
        // the day at x - 13, the month sign at x - 27 and the month at x - 41. The signs are
        // painted first because they need another font than the digits.
        const int x = OffsetPixel(ValueRight(), twoGraphs ? 3 : 0);
        const int y = OffsetPixel(LabelTop(), twoGraphs ? -2 : 16);
        SelectSongTi(canvas, graph_.Colors.Labels);
        ZorControl::Canvas::TextOutRight(canvas, x, QStringLiteral("日"), y);
        ZorControl::Canvas::TextOutRight(canvas, OffsetPixel(x, -27), QStringLiteral("月"), y);
        ZorShare100::TDigitUtils::SetNormalFont(canvas, colorOf(graph_.Colors.Labels));
        ZorControl::Canvas::TextOutRight(canvas, OffsetPixel(x, -13), classlib::formatFloat(u"00", day), y);
        ZorControl::Canvas::TextOutRight(canvas, OffsetPixel(x, -41), classlib::formatFloat(u"00", month), y);
        // One row lower, beside or below the time label, and still in the digits' font. It ends at
        // ValueRight without the shift of the two-graph page.
        ZorControl::Canvas::TextOutRight(canvas, ValueRight(), MinuteDayLineTitleString(stamp),
                                         OffsetPixel(y, graph_.FlyDataRowDist));
    }

    const TGraphHistory& graph_;
    bool minute_;
    bool mini_;
    int marketType_;
};

// Volume over circulating shares; none for an index, a period without
// volume, or a stock without circulating shares.
float FlyDataTurnover(const TGraphHistory& graph, int bar, int marketType)
{
    const THistoryPeriod period = graph.GetPeriod();
    // The range test relies on the order of the THistoryPeriod values, so a period inserted
    // between Day and Min60 would get a turnover as well.
    if (graph.IsIndex || period < THistoryPeriod::Day || period > THistoryPeriod::Min60)
        return 0;
    const auto store = QuoteStore::QuoteStore5.get();
    const float circulation = store ? CirculationOf(store->GetStockData(graph.CodeNum)) : 0;
    // Written as a negation so that a circulation that is no number also ends here, before the
    // division.
    if (!(circulation > 1))
        return 0;
    const double turnover = graph.KLine->GetData(bar).Volume / double(circulation);
    // A volume of 2,000,000 over a circulation of 40,000,000 is 0.05, which market type 18 returns
    // as 5 and the others as 0.05.
    return float(marketType == TurnoverPerCentMarketType ? turnover * 100 : turnover);
}

}  // namespace

void TGraphHistory::DrawFlyData(int index)
{
    if (!Canvas)
        return;
    RunGuardedStep(QStringLiteral("unTGraphHistory"),
                                 QStringLiteral("DrawValues"), [&] {
                                     QPainter& canvas = *Canvas;
                                     // An index outside the view on either side falls back to the
                                     // last bar in view: with bars 100 to 180 shown, 90 and 200
                                     // both give 180.
                                     const int bar = index < KLine->GetViewStartPos() || index > KLine->GetViewEndPos()
                                                         ? KLine->GetViewEndPos()
                                                         : index;
                                     const int marketType = DataModule().GetMarkType(0);
                                     const TFlyDataBox box(*this, marketType);
                                     box.DrawFrame(canvas, ReadReadOutColors().FlyDataBackgd);
                                     box.DrawLabels(canvas);
                                     box.DrawDate(canvas);
                                     box.DrawValues(canvas, bar, FlyDataTurnover(*this, bar, marketType));
                                 });
}

bool TGraphHistory::IsInFlyDataArea(int x, int y) const
{
    const std::int64_t left = FlyDataX;
    const std::int64_t top = FlyDataY;
    // The box can be hit only while the cursor is shown and no range statistic is active. The
    // edges do not count: with FlyDataX 2 and width 66, x runs from 3 to 67.
    return ShowCursor && GetScopeStatType() == sstNone && left < x && x < left + FlyDataWidth && top < y &&
           y < top + FlyDataHeight;
}

}  // namespace GraphKit
