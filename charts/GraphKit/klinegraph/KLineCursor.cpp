// The K-line graph's cross cursor over the painted chart. Its kin are the
// intraday graph's cursor (MinuteCursor.cpp), whose tags it shares
// (CursorTags.h), and ZorControl's K-line chart cursor (overlays/CursorDraw.cpp),
// whose chip box it shares (CursorBoxes.h). All flip their lines on the back
// buffer's pixels, so drawing a line again takes it off. Unlike ZorControl's
// chart, which puts back the pixels saved under its boxes, this graph takes
// its labels off by having the drawing form repaint where they stood; and its
// vertical line runs through every area shown.
#include "GraphKit/klinegraph/GraphHistory.h"

#include "GraphKit/drawing/CursorTags.h"
#include "GraphKit/drawing/TwoPartsNumbers.h"
#include "GraphKit/types/ChartGlobals.h"

#include "ZorControl/general/paint/Canvas.h"
#include "ZorControl/general/paint/Fonts.h"
#include "ZorControl/general/paint/RoundReal.h"
#include "ZorControl/general/paint/XorPixels.h"
#include "ZorControl/kline/drawobjs/XorCanvas.h"
#include "ZorControl/kline/overlays/CursorBoxes.h"
#include "ZorControl/kline/tech/readouts/TechDates.h"
#include "ZorPlugInterface/contract/Guard.h"

#include <QPainter>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace GraphKit {

namespace {

using ZorControl::ClampToInt;
using ZorControl::EdgeRect;
namespace XorCanvas = ZorControl::XorCanvas;
namespace Overlays = ZorControl::KLineOverlays;

constexpr int PriceLabelWidth = 49;
constexpr int PriceLabelHeight = 17;
constexpr int DateLabelWidth = 66;
constexpr int DateLabelHeight = 14;
constexpr int DateLabelRise = 15;   // its top above the form's bottom edge
// No chip label within this many rows under the price area's top.
constexpr int ChipLabelTopGap = 7;

QRect QRectOf(const TPixelRect& r)
{
    return EdgeRect(r.Left, r.Top, r.Right, r.Bottom);
}


// One cursor drawing: lines on image (the canvas's back buffer), labels through canvas.
class TCursorDrawing {
public:
    TCursorDrawing(TGraphHistory& graph, QPainter& canvas, QImage& image)
        : g_(graph), canvas_(canvas), image_(image), pen_(XorCanvas::XorPen(ZorControl::colorOf(graph.CursorLineColor).rgb()))
    {
    }

    void Draw()
    {
        // Snapped before anything is drawn, unlike a cursor placed by the mouse:
        // the key may have put the cursor where the mouse never was, and the
        // labels and the price read-out are to follow it to the close.
        if (g_.KeyMoved)
            SnapToClose();
        g_.KeyMoved = false;
        DrawVerticalLine();
        if (LabelsShown())
            DrawDateLabel();
        DrawHorizontalLineAndLabels();
    }

private:
    const TPixelRect& Price() const { return g_.Areas.KLineRect; }
    bool RangeStatShown() const { return g_.GetScopeStatType() != sstNone; }
    bool LabelsShown() const { return g_.ShowTimeTags && !g_.GetDragFlyData(); }
    int FormHeight() const { return g_.DrawingForm ? g_.DrawingForm->height() : 0; }

    void XorVert(int x, int y1, int y2) { XorCanvas::Line(image_, {x, y1}, {x, y2}, pen_); }
    void XorHorz(int y) { XorCanvas::Line(image_, {Price().Left + 1, y}, {Price().Right - 1, y}, pen_); }

    void DrawVerticalLine()
    {
        const int x = g_.XOfCursorPos();
        if (g_.IsMajor) {
            for (const auto& [top, bottom] : VerticalSpans()) {
                if (g_.LastCursorLineX != 0)
                    XorVert(g_.LastCursorLineX, top, bottom);
                XorVert(x, top, bottom);
            }
        }
        g_.LastCursorLineX = x;
    }

    // The rows of every area shown, each from top to bottom (left out).
    std::vector<std::pair<int, int>> VerticalSpans() const
    {
        std::vector<std::pair<int, int>> spans;
        const TKLineDisplayMode mode = g_.KLineDisplayMode;
        if (mode == kdmKVT || mode == kdmKV || mode == kdmK || mode == kdmKT) {
            if (RangeStatShown())
                spans.emplace_back(Price().Top - 7, Price().Bottom - 6);
            else
                spans.emplace_back(Price().Top - 11, Price().Bottom);
        }
        if (mode == kdmKVT || mode == kdmKV)
            spans.emplace_back(g_.Areas.VolumeRect.Top + 1, g_.Areas.VolumeRect.Bottom);
        if ((mode == kdmKVT || mode == kdmKT || mode == kdmT) && !g_.TechNA)
            spans.emplace_back(g_.Areas.TechRect.Top + 1, g_.Areas.TechRect.Bottom);
        if (GHistKMult != 0 && g_.DrawingForm)   // the lower graph of the two-graph page
            spans.emplace_back(FormHeight() / 2 + 19, FormHeight());
        return spans;
    }

    // On the form's bottom edge, under the cursor; without a form there is no edge.
    void DrawDateLabel()
    {
        if (!g_.DrawingForm)
            return;
        const int y = FormHeight() - DateLabelRise;
        if (g_.LastDateLabelX != 0) {
            g_.DateLabelRect = {g_.LastDateLabelX, y - 1, g_.LastDateLabelX + DateLabelWidth + 1, y + DateLabelHeight};
            RepaintCursorTagArea(g_.DrawingForm, QRectOf(g_.DateLabelRect));
        }
        int x = std::max(Price().Left, g_.CursorX);
        if (x >= Price().Right - DateLabelWidth)
            x -= DateLabelWidth;
        g_.LastDateLabelX = x;
        FillCursorTag(canvas_, EdgeRect(x, y, x + DateLabelWidth, y + DateLabelHeight));
        SelectCursorTagFont(canvas_, ChartColor(QStringLiteral("Highlight")));
        const std::int32_t date = std::int32_t(g_.KLine->GetData(g_.CursorPos).Date);
        ZorControl::textOut(canvas_, x + 2, y + 1, ZorControl::TechReadouts::CursorTipText(date, int(g_.Period)));
    }

    void DrawHorizontalLineAndLabels()
    {
        const std::int64_t y = g_.CursorY;
        if (y < std::int64_t(Price().Top) + 1 || y > std::int64_t(Price().Bottom) - 1)
            return;
        if (y > std::int64_t(Price().Top) + ChipLabelTopGap && !g_.IsIndex)
            DrawChipLabel();
        if (g_.LastCursorLineY != 0)
            XorHorz(g_.LastCursorLineY);
        XorHorz(g_.CursorY);
        g_.LastCursorLineY = g_.CursorY;
        if (LabelsShown())
            DrawPriceLabel();
    }

    // A key moved the cursor: it goes to the close of its bar, or of the
    // view's last bar when its bar lies outside the view, and reads that close.
    void SnapToClose()
    {
        const ZorControl::TKLineView& view = g_.View;
        int bar = g_.CursorPos;
        if (bar < view.ViewStartPos || bar > view.ViewEndPos)
            bar = view.ViewEndPos;
        g_.CursorX = g_.XOfCursorPos();
        const double height = double(Price().Bottom) - Price().Top;
        if (height <= 0 || !(g_.MaxPrice > g_.MinPrice))
            return;
        const double close = g_.KLine->GetData(bar).Close;
        const double offset = (height * g_.MaxPrice - close * height) / (double(g_.MaxPrice) - g_.MinPrice);
        g_.CursorY = ClampToInt(std::int64_t(Price().Top) + ZorControl::RoundReal(offset));
        g_.CursorPrice = float(close);
    }

    void DrawPriceLabel()
    {
        const int left = Price().Left - PriceLabelWidth - 1;
        if (g_.LastPriceLabelY != 0) {
            g_.PriceLabelRect = {left - 1, g_.LastPriceLabelY - PriceLabelHeight, Price().Left + 1,
                                 g_.LastPriceLabelY + 1};
            RepaintCursorTagArea(g_.DrawingForm, QRectOf(g_.PriceLabelRect));
        }
        FillCursorTag(canvas_, EdgeRect(left, g_.CursorY - PriceLabelHeight, Price().Left, g_.CursorY));
        DrawTwoPartsFloatPointNotBold(canvas_, g_.CursorPrice, Price().Left - 5, g_.CursorY - 14,
                                      ChartColor(QStringLiteral("Highlight")), g_.GetISBStock(), false, false);
        g_.LastPriceLabelY = g_.CursorY;
    }

    // Which side the chip label takes; ZorControl's chart asks only the
    // pane's right (ChipBoxPlace). With a range shown it goes right only when
    // the range starts before the cursor bar.
    bool ChipLabelLeft(int x) const
    {
        const bool nearRight = x > Price().Right - Overlays::ChipBoxReach;
        if (!RangeStatShown())
            return nearRight;
        const bool rangeBefore = g_.AreaStat.GetIndex(false) < g_.CursorPos;
        return !(rangeBefore && x < Price().Right - Overlays::ChipBoxReach);
    }

    void DrawChipLabel()
    {
        if (!g_.ShowChip || !g_.CursorShown)
            return;
        const auto texts = Overlays::ChipShareTexts(g_.MaxChipValue, g_.MinChipValue);
        if (!texts)
            return;
        if (g_.LastChipLabelX != 0 && g_.LastChipLabelY != 0) {
            const bool wasLeft = g_.ChipLabelRect.Left < g_.LastChipLabelX;
            const Overlays::TChipBoxPlace last =
                Overlays::ChipBoxPlaceOnSide(g_.LastChipLabelX, g_.LastChipLabelY, wasLeft);
            Overlays::XorChipBoxEdges(image_, last, g_.LastChipLabelY, pen_);
            RepaintCursorTagArea(g_.DrawingForm, QRectOf(g_.ChipLabelRect));
        }
        const int x = g_.XOfCursorPos();
        const int y = g_.CursorY;
        const Overlays::TChipBoxPlace place = Overlays::ChipBoxPlaceOnSide(x, y, ChipLabelLeft(x));
        const TReadOutColors colors = ReadReadOutColors();
        Overlays::PaintChipBox(canvas_, image_, place, y, *texts,
                               {colors.Backgd, colors.PriceUp, colors.PriceDown, pen_});
        const QRect& box = place.Outline;
        g_.ChipLabelRect = {box.left(), box.top(), box.right() + 1, box.bottom() + 1};
        g_.LastChipLabelX = x;
        g_.LastChipLabelY = y;
    }

    TGraphHistory& g_;
    QPainter& canvas_;
    QImage& image_;
    const XorCanvas::TXorPen pen_;
};

}  // namespace

// Drawn only on a back buffer whose pixels can be flipped. No pause follows
// the drawing: mouse moves reach the graph one event at a time.
void TGraphHistory::DrawCursor()
{
    // Asked for by a handler while the chart is painted: after the painting.
    if (!redrawGate_.Defer(ZorControl::TRedrawGate::TKind::Cursor))
        PaintCursor();
}

void TGraphHistory::PaintCursor()
{
    ZorPlugInterface::RunGuarded(QStringLiteral("GraphKit"), QStringLiteral("unTGraphHistory"),
                                 QStringLiteral("DrawCursor"), [this] {
                                     if (!Canvas || !(CursorShown || TGraphBase::ShowCursor))
                                         return;
                                     QImage* image = ZorControl::XorTarget(*Canvas);
                                     if (!image)
                                         return;
                                     const ZorControl::Canvas::TSavedState keeper(*Canvas);
                                     TCursorDrawing(*this, *Canvas, *image).Draw();
                                 });
}

}  // namespace GraphKit
