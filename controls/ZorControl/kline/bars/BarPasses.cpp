/*
 * Draws the bars in view with their volume bars. DrawBars builds a TBarPass, which fixes the
 * clipped window, the scale and the colours for one drawing, and runs the pass for the chart's
 * line type if CanDraw allows it. Each pass goes through the bars by rising index and calls onBar
 * after a bar's own drawing, so what the visitor paints lies over that bar. CandlePassCodeNum in
 * the chart state carries over from one candle pass to the next.
 */
#include "ZorControl/kline/bars/BarPasses.h"

#include "ZorControl/kline/bars/PixelSink.h"
#include "ZorControl/kline/bars/detail/BarScale.h"
#include "ZorControl/kline/chartstate/KLineChartState.h"

#include <algorithm>
#include <vector>

namespace ZorControl::KLineBars {

namespace {

QRgb rgbOf(TColor color)
{
    return colorOf(color).rgb();
}

// Rises on close above open; a doji rises as the first bar or at or above the previous close.
bool candleRises(const THisData& bars, int i)
{
    const THisDataItem& bar = bars[std::size_t(i)];
    // i == 0 is tested first so that no bar before the start is read. Open and close both at 10
    // count as falling after a close of 10.2 and as rising after 9.9.
    return bar.Close > bar.Open || (bar.Close == bar.Open && (i == 0 || bar.Close >= bars[std::size_t(i) - 1].Close));
}

class TBarPass {
public:
    TBarPass(TPixelSink& sink, const TKLineChartState& chart)
        : sink_(sink),
          chart_(chart),
          scale_(chart),
          bars_(chart.Data.HisData),
          first_(std::max(chart.Data.View.ViewStartPos, 0)),
          last_(std::min(chart.Data.View.ViewEndPos, int(bars_.size()) - 1)),
          thin_(chart.Data.View.BarSpacing8 < 9),
          volumes_(chart.Data.GetKLineDisplayMode() == kdmKVT || chart.Data.GetKLineDisplayMode() == kdmKV),
          volumeBottom_(chart.Geometry.VolumeRect.Bottom),
          up_(rgbOf(chart.Colors.Color_CandleUpColor)),
          down_(rgbOf(chart.Colors.Color_CandleDownColor))
    {
    }

    // The passes rely on this: PriceY divides by the price range, and CloseLine reserves last_ -
    // first_ + 1 points. Without bars last_ is at most -1, so the window test fails.
    bool CanDraw() const { return chart_.HasKPane() && first_ <= last_ && scale_.HasPrices(); }
    bool IsSingleFirstBar() const { return first_ == 0 && last_ == 0; }

    void Candles(const TBarVisitor& onBar) const
    {
        for (int i = first_; i <= last_; ++i) {
            Candle(i, candleRises(bars_, i));
            if (onBar)
                onBar(i);
        }
    }

    void AmericanBars(const TBarVisitor& onBar) const
    {
        for (int i = first_; i <= last_; ++i) {
            const THisDataItem& bar = bars_[std::size_t(i)];
            // A close equal to the open rises here whatever the previous close was, unlike in
            // candleRises. This affects only the volume bar's colour and shape.
            American(i, !(bar.Close < bar.Open));
            if (onBar)
                onBar(i);
        }
    }

    void CloseLine(const TBarVisitor& onBar) const
    {
        std::vector<QPoint> points;
        points.reserve(std::size_t(last_ - first_ + 1));
        for (int i = first_; i <= last_; ++i)
            points.emplace_back(chart_.BarX(i), scale_.PriceY(bars_[std::size_t(i)].Close));
        // The line is drawn before the second loop, so volume bars and anything onBar paints come
        // over it. A single bar in view gives one point and therefore no segment.
        sink_.Polyline(points, rgbOf(chart_.Colors.Color_PriceLineColor));
        for (int i = first_; i <= last_; ++i) {
            const THisDataItem& bar = bars_[std::size_t(i)];
            VolumeBar(i, bar.Close >= bar.Open);
            if (onBar)
                onBar(i);
        }
    }

private:
    struct TColumn {
        int x;      // the wick
        int left;   // the body, Windows edges
        int right;
    };

    TColumn Column(int i) const
    {
        const int x = chart_.BarX(i);
        // right is an exclusive edge: x = 100 with CandleHalf 3 and CandleWidth 7 gives 97 and
        // 104, which covers pixels 97 to 103.
        const int left = x - chart_.Data.View.CandleHalf;
        return {x, left, left + chart_.Data.View.CandleWidth};
    }

    void Candle(int i, bool rises) const
    {
        const THisDataItem& bar = bars_[std::size_t(i)];
        const TColumn column = Column(i);
        const QRgb color = rises ? up_ : down_;
        const int high = scale_.PriceY(bar.High);
        const int low = scale_.PriceY(bar.Low);
        if (thin_) {
            sink_.VertLine(column.x, high, low, color);
        } else {
            const int open = scale_.PriceY(bar.Open);
            const int close = scale_.PriceY(bar.Close);
            if (rises) {
                // A rising body is hollow, so the wick is split to keep it out of the frame. Lines
                // leave out their end row: the upper part stops just above the body, and the lower
                // part starts at row open, the first one below the frame.
                sink_.VertLine(column.x, high, close, color);
                sink_.VertLine(column.x, open, low, color);
            } else {
                sink_.VertLine(column.x, high, low, color);
            }
            // Different prices can round to the same row, and a box of zero height has no rows to
            // fill, so a line stands in for the body.
            if (open == close)
                sink_.HorzLine(column.left, column.right, open, color);
            else
                Box(column, std::min(open, close), std::max(open, close), color, !rises);
        }
        VolumeBar(i, rises);
    }

    void American(int i, bool rises) const
    {
        const THisDataItem& bar = bars_[std::size_t(i)];
        const TColumn column = Column(i);
        const int high = scale_.PriceY(bar.High);
        const int low = scale_.PriceY(bar.Low);
        if (thin_) {
            sink_.VertLine(column.x, high, low, rgbOf(KLineThinAmericanColor));
        } else {
            const QRgb color = rgbOf(chart_.Colors.Color_AmericanColor);
            const int close = scale_.PriceY(bar.Close);
            sink_.VertLine(column.x, high, low, color);
            sink_.HorzLine(column.x, column.x + chart_.Data.View.CandleWidth, close, color);
        }
        VolumeBar(i, rises);
    }

    // Thin: a line to the pane's bottom, one pixel further for falling bars;
    // wide: a box to one pixel below the bottom, hollow when rising.
    void VolumeBar(int i, bool rises) const
    {
        if (!volumes_)
            return;
        const int top = scale_.VolumeY(bars_[std::size_t(i)].Volume);
        // This also catches the -1 that VolumeY returns without a usable volume scale.
        if (top <= 0)
            return;
        const TColumn column = Column(i);
        const QRgb color = rises ? up_ : down_;
        // A volume of 0 has its top at volumeBottom_: the rising line is then empty, the falling
        // one a single pixel, and the wide box one row.
        if (thin_)
            sink_.VertLine(column.x, top, rises ? volumeBottom_ : volumeBottom_ + 1, color);
        else
            Box(column, top, volumeBottom_ + 1, color, !rises);
    }

    void Box(const TColumn& column, int top, int bottom, QRgb color, bool filled) const
    {
        if (filled)
            sink_.FillRect(column.left, top, column.right, bottom, color);
        else
            sink_.FrameRect(column.left, top, column.right, bottom, color);
    }

    TPixelSink& sink_;
    const TKLineChartState& chart_;
    const TBarScale scale_;
    // Must stay declared above last_, whose initialiser reads bars_.size().
    const THisData& bars_;
    const int first_;
    const int last_;
    const bool thin_;
    const bool volumes_;
    const int volumeBottom_;
    const QRgb up_;
    const QRgb down_;
};

}  // namespace

void DrawBars(TPixelSink& sink, TKLineChartState& chart, const TBarVisitor& onBar)
{
    const TBarPass pass(sink, chart);
    // Returning here leaves CandlePassCodeNum as it was, so a drawing without bars does not count
    // as a candle pass.
    if (!pass.CanDraw())
        return;
    switch (chart.Data.GetKLineType()) {
    case ktCandle: {
        // A lone first bar of a security the last pass did not draw is not shown yet.
        const int code = chart.Data.GetCodeNum();
        const bool otherSecurity = chart.CandlePassCodeNum != code;
        // Stored after the comparison and even when the bar is held back, so the next candle pass
        // for the same security draws it.
        chart.CandlePassCodeNum = code;
        if (!(otherSecurity && pass.IsSingleFirstBar()))
            pass.Candles(onBar);
        break;
    }
    case ktAmerican: pass.AmericanBars(onBar); break;
    case ktSingle: pass.CloseLine(onBar); break;
    }
}

}  // namespace ZorControl::KLineBars
