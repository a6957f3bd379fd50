/*
 * Lays out and paints a list whose row 0 is a title assembled from pieces of a picture, while the
 * other rows show cell text on alternating colours. DrawCell clears each cell's rectangle, sends
 * row 0 to the title painters and other rows to drawDataCell, then fires the after-draw event. The
 * constructor sets counts and default colours; captions and final column widths come from
 * CheckLayout, which works from the grid's width at the time of the call. The title picture also
 * supplies the colour of the vertical lines between data cells.
 */
#include "GraphKit/infogrids/SGridDeco.h"

#include "GraphKit/infogrids/detail/TitlePicture.h"

#include "ZorControl/general/paint/Canvas.h"
#include "ZorControl/general/paint/Colors.h"
#include "ZorControl/general/paint/Fonts.h"
#include "ZorControl/general/paint/Pictures.h"
#include "ZorPlugInterface/contract/Guard.h"

#include <QPainter>

namespace GraphKit::SGridDeco {

namespace {

using ZorControl::ClampToInt;
using ZorControl::clBlack;
using ZorControl::clBtnFace;
using ZorControl::clWhite;
using ZorControl::fireEvent;
using ZorControl::hasPicture;
using ZorControl::pixelColor;
using ZorControl::tcolorOf;
using ZorControl::textOut;

constexpr int DecoRowHeight = 17;
constexpr int DecoTitleHeight = 22;
constexpr int DecoDateWidth = 98;
constexpr int DecoCapPixels = 16;   // the title picture's left and right caps

}  // namespace

TStringGrid::TStringGrid(QWidget* parent) : TSGridExBase(parent)
{
    SetDefaultRowHeight(DecoRowHeight);
    SetOptions({classlib::goFixedVertLine, classlib::goFixedHorzLine, classlib::goVertLine, classlib::goHorzLine,
                classlib::goRowSelect});
    FDecoColor.FontColor = clBlack;
    FDecoColor.SelectColor = 0x706463;
    FDecoColor.OddColor = clWhite;
    FDecoColor.EvenColor = 0xEBEBEB;
    resize(485, height());
    SetRowCount(8);
    SetColCount(2);
    SetFixedCols(0);
}

void TStringGrid::CheckLayout()
{
    SetRowHeights(0, DecoTitleHeight);
    if (GetColCount() > 1)
        SetColWidths(1, DecoDateWidth);
    if (const QWidget* parent = parentWidget())
        SetColor(parent->palette().color(parent->backgroundRole()));
    SetCells(0, 0, QStringLiteral("标    题"));
    if (GetColCount() > 1)
        SetCells(1, 0, QStringLiteral("日  期"));
    // With a title of 22 and rows of 17 the height becomes 22 + 7 * 17 = 141, so the title height
    // has to be set before this.
    resize(width(), ClampToInt(std::int64_t(GetRowHeights(0)) + 7 * std::int64_t(GetDefaultRowHeight())));
    // The first column takes what the date column and the scroll bar leave: at width 485 that is
    // 387 less the bar. The date width must already be set.
    SetColWidths(0, ClampToInt(std::int64_t(width()) - GetColWidths(1) - OwnVerticalScrollBarWidth(*this)));
}

void TStringGrid::SetDecoColor(const TDecoColor& AColor)
{
    FDecoColor = AColor;
    InvalidateGrid();
}

QString TStringGrid::ShownText(int col, const QString& cell)
{
    if (col != 1)
        return cell;
    // "2024-01-05 09:30" has its space at index 10 and shows "2024-01-05"; a date without a time
    // gives -1 and shows nothing.
    const qsizetype space = cell.indexOf(QLatin1Char(' '));
    return space < 0 ? QString() : cell.left(space);
}

TColor TStringGrid::titleLineColor() const { return pixelColor(FTitleBk, 8, 0); }

void TStringGrid::DrawCell(int col, int row, const QRect& rect, classlib::TGridDrawState state)
{
    TSGridExBase::DrawCell(col, row, rect, state);
    ZorPlugInterface::RunGuarded(QStringLiteral("GraphKit"), QStringLiteral("unTSGridDeco"),
                                 QStringLiteral("DrawCell"), [&] {
                                     // The fill covers what the base class painted, and the event
                                     // comes last so that its handler draws on top of the finished
                                     // cell.
                                     Canvas::FillRect(Canvas(), rect, tcolorOf(GetColor()));
                                     if (row > 0)
                                         drawDataCell(col, row, rect, state);
                                     else
                                         drawTitleCell(col, rect);
                                     fireEvent(FAfterDrawCell, this, col, row, rect, state);
                                 });
}

void TStringGrid::drawDataCell(int col, int row, const QRect& rect, classlib::TGridDrawState state)
{
    QPainter& canvas = Canvas();
    const bool selected = state & (classlib::gdSelected | classlib::gdFocused);
    // Selection wins over the stripes; otherwise row 1 takes OddColor and row 2 EvenColor.
    const TColor back = selected ? FDecoColor.SelectColor : row % 2 ? FDecoColor.OddColor : FDecoColor.EvenColor;
    Canvas::FillRect(canvas, rect, back);
    Canvas::VertLine(canvas, rect.left(), titleLineColor(), rect.top() - 1, BottomEdge(rect));
    SetMiniCaptionFont(selected ? tcolorOf(GetColor()) : FDecoColor.FontColor);
    textOut(canvas, rect.left() + 6, rect.top() + 2, ShownText(col, GetCells(col, row)));
}

void TStringGrid::drawTitleCell(int col, const QRect& rect)
{
    // Column 0 is tested first, so a grid with a single column gets the left cap and no right one.
    // Columns in between get a caption on the plain grid colour.
    if (col == 0)
        drawFirstTitle(rect);
    else if (col == GetColCount() - 1)
        drawLastTitle(rect);
    SetMiniCaptionFont(FDecoColor.FontColor);
    Canvas().drawText(rect.translated(0, 7), Qt::AlignCenter, GetCells(col, 0));
}

void TStringGrid::drawFirstTitle(const QRect& rect)
{
    QPainter& canvas = Canvas();
    if (hasPicture(FBackground))
        canvas.drawImage(rect, FBackground);
    const int height = GetRowHeights(0);
    CopyTitleCap(canvas, FTitleBk, QRect(0, 0, DecoCapPixels, height), rect.topLeft());
    // Picture columns 16 to 31 fill the space after the cap. The target runs from x 16 to the
    // column's width, not from rect.left(), so it fits only while column 0 starts at x 0.
    StretchTitleColumns(canvas, FTitleBk, DecoCapPixels, 2 * DecoCapPixels - 1,
                        EdgeRect(DecoCapPixels, rect.top(), GetColWidths(0), BottomEdge(rect)));
}

void TStringGrid::drawLastTitle(const QRect& rect)
{
    QPainter& canvas = Canvas();
    if (hasPicture(FBackground))
        canvas.drawImage(rect, FBackground);
    const int right = RightEdge(rect);
    const int bottom = BottomEdge(rect);
    // The right cap is cut from the picture's last 16 columns and set against the cell's right
    // edge: in a cell from 387 to 485 it starts at 469, and the stretched part fills 387 to 469.
    CopyTitleCap(canvas, FTitleBk, QRect(FTitleBk.width() - DecoCapPixels, 0, DecoCapPixels, rect.height()),
                 QPoint(right - DecoCapPixels, rect.top()));
    StretchTitleColumns(canvas, FTitleBk, 8, 23, EdgeRect(rect.left(), rect.top(), right - DecoCapPixels, bottom));
    // Drawn after the stretched picture, which would otherwise cover this two-pixel divider.
    Canvas::VertLine(canvas, rect.left(), titleLineColor(), rect.top() + 1, bottom - 2);
    Canvas::VertLine(canvas, rect.left() + 1, clBtnFace, rect.top() + 1, bottom - 2);
}

}  // namespace GraphKit::SGridDeco
