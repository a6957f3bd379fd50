/*
 * Places, paints and removes the cursor's three read-out boxes. Each drawing function copies the
 * back buffer's pixels under its box into state, records the box in the Drawn fields and then
 * paints; the matching erasing function copies the pixels back and clears both. Drawing a box
 * twice with no erase between would save the first box as if it were background. Where boxes or
 * lines overlap, they must be erased in the reverse order of drawing.
 */
#include "ZorControl/kline/overlays/CursorBoxes.h"

#include "ZorControl/general/paint/Canvas.h"
#include "ZorControl/general/paint/Fonts.h"
#include "ZorControl/kline/chartstate/KLineChartState.h"
#include "ZorControl/kline/frame/KLineNumbers.h"
#include "ZorControl/kline/klinedata/KLineDates.h"
#include "classlib/DelphiFormat.h"

#include <QPainter>

#include <cstring>

namespace ZorControl::KLineOverlays {

namespace {

constexpr TColor ReadOutEdgeColor = 0x0100FA;
constexpr TColor ReadOutFillColor = 0x810000;
constexpr int DateBoxWidth = 66;
constexpr int DateBoxHeight = 16;
constexpr int PriceBoxHeight = 18;

bool readOutsShown(const TKLineChartState& state)
{
    return state.IsDrawLeaf && state.MouseDragMode == mdmNone;
}

// The pixels of rect (clipped to the image), remembering where they came from.
QImage saveUnder(const QImage& image, const QRect& rect)
{
    const QRect part = rect & image.rect();
    // A box wholly outside the image gives a null image, which putBack skips.
    if (part.isEmpty())
        return {};
    // The copy has its own pixels, so painting the box afterwards does not change it. The offset
    // tells putBack where they belong.
    QImage under = image.copy(part);
    under.setOffset(part.topLeft());
    return under;
}

// Rows are copied as raw bytes, so nothing is restored when the two formats differ. The rectangle
// is clipped again because image may have another size than when the pixels were saved. The saved
// pixels are released in either case.
void putBack(QImage& image, QImage& under)
{
    if (!under.isNull() && under.format() == image.format()) {
        const QRect part = QRect(under.offset(), under.size()) & image.rect();
        const int bytes = part.width() * image.depth() / 8;
        for (int y = part.top(); y <= part.bottom(); ++y) {
            // Rows and columns of the saved image count from its offset: for a box saved at (10,
            // 20), image row 20 is saved row 0. At 32 bits a pixel, column 10 starts at byte 40 of
            // the image row.
            const uchar* from = under.constScanLine(y - under.offset().y());
            std::memcpy(image.scanLine(y) + part.left() * image.depth() / 8,
                        from + (part.left() - under.offset().x()) * image.depth() / 8, bytes);
        }
    }
    under = QImage();
}

// Keeps a box's drawing inside the pixels saved under it, whatever the font.
class TClipTo {
public:
    // saved_ is built before the body narrows the clip, so the state it holds has the earlier one.
    TClipTo(QPainter& canvas, const QRect& rect) : saved_(canvas) { canvas.setClipRect(rect); }

private:
    Canvas::TSavedState saved_;
};

// Filled in the edge colour with the inside, one pixel in, in the fill colour.
void fillReadOutBox(QPainter& canvas, const QRect& box)
{
    Canvas::FillRect(canvas, box, ReadOutEdgeColor);
    Canvas::FillRect(canvas, box.adjusted(1, 1, -1, -1), ReadOutFillColor);
}

// Dots every 4 pixels from x1 to x2, both included, flipped by the pen.
void xorDots(QImage& image, int x1, int x2, int y, const XorCanvas::TXorPen& pen)
{
    for (int x = x1; x <= x2; x += 4)
        XorCanvas::Line(image, {x, y}, {x + 1, y}, pen);
}

}  // namespace

XorCanvas::TXorPen CursorPen(const TKLineChartState& state)
{
    return XorCanvas::XorPen(colorOf(state.Colors.Color_CursorColor).rgb());
}

QString CursorDateText(std::int64_t barDate, bool minutePeriod)
{
    if (minutePeriod)
        return KLineDates::MinuteDayLineTitleString(barDate);
    // 20130905 splits into 2013, 9 and 5, and the patterns pad them to 2013-09-05.
    const double year = double(barDate / 10000);
    const double month = double(barDate / 100 % 100);
    const double day = double(barDate % 100);
    return classlib::formatFloat(u"0000", year) + QLatin1Char('-') + classlib::formatFloat(u"00", month) +
           QLatin1Char('-') + classlib::formatFloat(u"00", day);
}

std::optional<TChipShareTexts> ChipShareTexts(float above, float below)
{
    const double sum = double(above) + below;
    // Written as a negated test so that a NaN sum also gives no texts.
    if (!(sum > 0))
        return std::nullopt;
    // Chips of 3 above and 1 below read 75% and 25%.
    return TChipShareTexts{classlib::formatFloat(u"##0%", above / sum * 100),
                           classlib::formatFloat(u"##0%", below / sum * 100)};
}

QRect DateBoxRect(const TKLineChartState& state)
{
    const TPixelRect& pane = state.Geometry.KLineRect;
    int x = std::max(pane.Left, state.Cursor.CursorX);
    // With the pane's right at 800, x 733 stays and the box ends at 799, while x 734 moves to 668.
    if (x >= pane.Right - DateBoxWidth)
        x -= DateBoxWidth;
    const int top = state.Geometry.ClientRect.Bottom - state.TITLE_HEIGHT;
    return {x, top, DateBoxWidth, DateBoxHeight};
}

QRect PriceBoxRect(const TKLineChartState& state)
{
    const int left = state.Geometry.ClientRect.Left;
    return EdgeRect(left, state.Cursor.CursorY - PriceBoxHeight, state.Geometry.KLineRect.Left, state.Cursor.CursorY);
}

TChipBoxPlace ChipBoxPlace(int x, int y, int paneRight)
{
    // With paneRight at 800, x 744 still gets the right-hand box and 745 the left-hand one.
    return ChipBoxPlaceOnSide(x, y, x > paneRight - ChipBoxReach);
}

TChipBoxPlace ChipBoxPlaceOnSide(int x, int y, bool leftOfCursor)
{
    TChipBoxPlace place;
    place.LeftOfCursor = leftOfCursor;
    if (place.LeftOfCursor) {
        // For x 100 and y 50 the fill spans 58 to 99 across and 37 to 63 down. The closing line at
        // 56, on the side away from the cursor, and the lower dots at y 63 fall outside it, so
        // Outline reaches further.
        place.Fill = EdgeRect(x - 42, y - 13, x - 1, y + 13);
        place.Outline = EdgeRect(x - 44, y - 13, x, y + 14);
        place.DotFromX = x - 42;
        place.DotToX = x - 1;
        place.SideX = x - 44;
        place.TextX = x - 5;
    } else {
        place.Fill = EdgeRect(x + 2, y - 13, x + 45, y + 13);
        place.Outline = EdgeRect(x + 1, y - 13, x + 46, y + 14);
        // For x 100 the dots run from 101 to 145 in steps of 4, which makes 12 of them.
        place.DotFromX = x + 1;
        place.DotToX = x + 45;
        place.SideX = x + 45;
        place.TextX = x + 10;
    }
    return place;
}

void DrawDateBox(TKLineChartState& state, QPainter& canvas)
{
    const auto& bars = state.Data.HisData;
    const int bar = state.Cursor.CursorPos;
    // The bar is checked against the data here because it indexes bars below.
    if (!readOutsShown(state) || bar < 0 || bar >= int(bars.size()))
        return;
    const QRect box = DateBoxRect(state);
    // Must come before any painting, or the box itself would be saved as background.
    state.CursorDateBoxUnder = saveUnder(state.BackBuffer, box);
    // Its right edge: the left one is 0 for a box at the client's left, and 0 means none.
    state.Cursor.DrawnDateBoxX = box.left() + box.width();
    const TClipTo clip(canvas, box);
    fillReadOutBox(canvas, box);
    Canvas::SelectFont(canvas, QStringLiteral("宋体"), 9, false, state.Colors.Color_Highlight);
    textOut(canvas, box.left() + 2, box.top() + 1,
            CursorDateText(bars[bar].Date, IsMinutePeriod(state.Data.GetPeriod())));
}

void DrawPriceBox(TKLineChartState& state, QPainter& canvas)
{
    if (!readOutsShown(state))
        return;
    const QRect box = PriceBoxRect(state);
    state.CursorPriceBoxUnder = saveUnder(state.BackBuffer, box);
    state.Cursor.DrawnPriceBoxY = state.Cursor.CursorY;
    const TClipTo clip(canvas, box);
    fillReadOutBox(canvas, box);
    KLineFrame::DrawTwoPartsFloatPointNotBold(canvas, state.Cursor.CursorPrice, state.Geometry.KLineRect.Left - 2,
                                              state.Cursor.CursorY - 16, state.Colors.Color_Highlight, state.Accuracy,
                                              false, false);
}

void DrawChipBox(TKLineChartState& state, QPainter& canvas)
{
    // The totals come from DrawChip, which has to run first; while both are 0 there are no texts
    // and no box is drawn.
    const auto texts = ChipShareTexts(state.Cursor.ChipsAbove, state.Cursor.ChipsBelow);
    if (!state.ShowChip || !state.Cursor.IsCrossCursor || !texts)
        return;
    const int x = state.BarX(state.Cursor.CursorPos);
    const int y = state.Cursor.CursorY;
    const TChipBoxPlace place = ChipBoxPlace(x, y, state.Geometry.KLineRect.Right);
    // Outline is saved, not Fill, because the lower dots and the closing line lie outside the fill
    // and have to vanish with the box.
    state.CursorChipBoxUnder = saveUnder(state.BackBuffer, place.Outline);
    state.Cursor.DrawnChipBoxX = x;
    state.Cursor.DrawnChipBoxY = y;

    const TChipBoxLook look{state.Colors.Color_Backgd, state.Colors.Color_PriceUpColor,
                            state.Colors.Color_PriceDownColor, CursorPen(state)};
    PaintChipBox(canvas, state.BackBuffer, place, y, *texts, look);
}

void XorChipBoxEdges(QImage& image, const TChipBoxPlace& place, int y, const XorCanvas::TXorPen& pen)
{
    xorDots(image, place.DotFromX, place.DotToX, y - 13, pen);
    xorDots(image, place.DotFromX, place.DotToX, y + 13, pen);
    XorCanvas::Line(image, {place.SideX, y - 11}, {place.SideX, y + 12}, pen);
}

void PaintChipBox(QPainter& canvas, QImage& image, const TChipBoxPlace& place, int y, const TChipShareTexts& texts,
                  const TChipBoxLook& look)
{
    Canvas::FillRect(canvas, place.Fill, look.Background);
    // Comes after the fill: the upper dots lie inside Fill and would be painted over, and flipped
    // pixels take their colour from what is beneath them.
    XorChipBoxEdges(image, place, y, look.Edge);
    const TClipTo clip(canvas, place.Fill);
    Canvas::SelectFont(canvas, QStringLiteral("System"), 7, false, look.Up);
    const auto write = [&](const QString& text, int top) {
        if (place.LeftOfCursor)
            Canvas::TextOutRight(canvas, place.TextX, text, top);
        else
            textOut(canvas, place.TextX, top, text);
    };
    write(texts.Above, y - 12);
    // Just the colour changes for the second share; the font selected above stays.
    canvas.setPen(colorOf(look.Down));
    write(texts.Below, y);
}

// With no box recorded nothing is copied, so a repeated call leaves the buffer as it is.
void EraseDateBox(TKLineChartState& state)
{
    if (state.Cursor.DrawnDateBoxX != 0)
        putBack(state.BackBuffer, state.CursorDateBoxUnder);
    state.CursorDateBoxUnder = QImage();
    state.Cursor.DrawnDateBoxX = 0;
}

void ErasePriceBox(TKLineChartState& state)
{
    if (state.Cursor.DrawnPriceBoxY != 0)
        putBack(state.BackBuffer, state.CursorPriceBoxUnder);
    state.CursorPriceBoxUnder = QImage();
    state.Cursor.DrawnPriceBoxY = 0;
}

void EraseChipBox(TKLineChartState& state)
{
    // One coordinate of a drawn box may be 0, so either being nonzero counts as drawn.
    if (state.Cursor.DrawnChipBoxX != 0 || state.Cursor.DrawnChipBoxY != 0)
        putBack(state.BackBuffer, state.CursorChipBoxUnder);
    state.CursorChipBoxUnder = QImage();
    state.Cursor.DrawnChipBoxX = 0;
    state.Cursor.DrawnChipBoxY = 0;
}

}  // namespace ZorControl::KLineOverlays
