/*
 * Paints the grid's title, header and data cells over what the base class draws, then the frame
 * around them. DrawCell sends a cell to the title, header or data painter, and except for the
 * title row the cell's lines and the custom-draw event follow. FPenColor is shared state that
 * passes from one cell to the next, so the order of cells affects the line colours. Links take
 * their colour from the hot cell that mouse tracking records together with the cursor's shape.
 */
#include "QMXSYShare/grid/StringGridEx.h"

#include "QMXSYShare/grid/detail/CellText.h"

#include "ZorControl/general/events/Events.h"
#include "ZorControl/general/paint/Canvas.h"
#include "ZorControl/general/paint/Pictures.h"

#include <QPainter>

namespace QMXSYShare {

using namespace ZorControl;

namespace {

// Marks a cell that is drawn as a link under the pointer wherever it is.
constexpr QChar StarMark(0x2605);  // "★"

// Centring sits after the switch, so a value outside the three cases is centred too.
Qt::Alignment horizontalFlags(TAlignment alignment)
{
    switch (alignment) {
    case taLeftJustify: return Qt::AlignLeft;
    case taRightJustify: return Qt::AlignRight;
    case taCenter: break;
    }
    return Qt::AlignHCenter;
}

}  // namespace

// The colour of a cell's text and whether it is underlined, by the first rule that applies.
struct TStringGrid::TCellInk {
    TColor color;
    bool underline = false;
};

// Title rows can match here as well, which is why cellInk picks between the title and link colours
// afterwards.
bool TStringGrid::isHotColumn(int col, int row) const
{
    return col == FColHotIndex || col == FColHotIndex2 || FColHotIndex == AllColumnsHot ||
           (FFirstCellHotOnly && col == 0 && row == (hasTitle() ? 1 : 0));
}

TStringGrid::TCellInk TStringGrid::cellInk(int col, int row, const QString& text) const
{
    // The hot cell alone is not enough: the cursor must also be the hand that trackHotCell sets
    // over the text.
    const bool handOverHotCell =
        row == FHotRow && col == FHotCol && viewport()->cursor().shape() == Qt::PointingHandCursor;
    // The underline keeps its default of false here, so a link loses its underline while the
    // pointer is on it.
    if (handOverHotCell || text.contains(StarMark))
        return {FHotColHotFontColor};
    if (isHotColumn(col, row))
        return {IsTitleRow(row) ? FTitleFontColor : FHotColDefFontColor, FHotUnderLine};
    return {FFont.color};
}

void TStringGrid::Paint(QPainter& painter)
{
    // Resets the pen left by the last paint, since the first cell's left line is drawn in whatever
    // colour FPenColor holds.
    FPenColor = FGridColor;
    classlib::TStringGrid::Paint(painter);
    if (FActiveEffect && FHaveBordLine)
        drawBorderLines(painter, clientWidth(), clientHeight(), FBorderSides, FBorderColor);
}

void TStringGrid::DrawCell(int col, int row, const QRect& rect, classlib::TGridDrawState state)
{
    // The base drawing is the final result when the effects are off; otherwise the fill below
    // covers it.
    classlib::TStringGrid::DrawCell(col, row, rect, state);
    if (!FActiveEffect)
        return;
    if (hasTitle() && row == 0) {
        DrawTitleRow(rect);
        return;
    }
    QPainter& canvas = Canvas();
    if (hasPicture(FTitleIcon))
        drawPanelIcon(canvas, QPoint(0, 0), FTitleIcon);
    const bool header = IsTitleRow(row);
    const bool selected = (state & classlib::gdSelected) && FCelCanSelect;
    // A header keeps its colour even when selected. Stripes go by the grid row, title and headers
    // included: row 3 takes FInturnColor, row 4 FInturnColor2.
    const TColor back = header     ? FTitleRowBKColor
                        : selected ? FRowSelectedColor
                        : row % 2  ? FInturnColor
                                   : FInturnColor2;
    canvas.fillRect(rect, colorOf(back));
    QString text = GetCells(col, row);
    // The filler replaces the empty text before the ink and layout steps, so it is coloured,
    // aligned and shortened like real text.
    if (text.isEmpty() && row >= firstDataRow() && titleRows() > 0)
        text = FSpaceChar;
    const TCellInk ink = cellInk(col, row, text);
    // Must precede the cell painters, which measure text with the canvas's font.
    canvas.setFont(FCellTexts->Font(ink.underline));
    if (header) {
        canvas.setPen(colorOf(ink.color));
        drawHeaderCell(col, rect, text);
    } else {
        drawDataCell(col, row, rect, state, text, ink);
    }
    drawCellLines(col, row, rect);
    // Fired after the text and lines, so what a handler draws lies on top. The title row returns
    // earlier and does not fire it.
    fireEvent(FOnCustomDrawCell, this, col, row, rect, state);
}

void TStringGrid::drawHeaderCell(int col, const QRect& rect, const QString& text)
{
    QPainter& canvas = Canvas();
    const Qt::Alignment across = horizontalFlags(GetHeadAlignment(col));
    // Wraps only when one line is too wide, keeping a pixel free on each side; a header that fits
    // stays on a single line.
    if (FTitleWrapped && textWidth(canvas, text) > rect.width())
        canvas.drawText(rect.adjusted(1, 1, -1, -1), across | Qt::AlignVCenter | Qt::TextWordWrap, text);
    else
        canvas.drawText(rect, across | Qt::AlignVCenter | Qt::TextSingleLine, text);
}

void TStringGrid::drawDataCell(int col, int row, const QRect& rect, classlib::TGridDrawState state,
                               const QString& text, const TCellInk& ink)
{
    QPainter& canvas = Canvas();
    const int textTop = rect.top() + (rect.height() - canvas.fontMetrics().height()) / 2;
    const bool rowIcon = hasPicture(FRowIcon);
    const QString dash = QStringLiteral("-");
    if (rowIcon && col == 0 && !text.isEmpty() && text != dash)
        drawPanelIcon(canvas, QPoint(rect.left() + 5, textTop + 2), FRowIcon);
    // With a row icon set, a lone dash leaves the cell blank, and the colour event is not fired
    // for it.
    if (rowIcon && text == dash)
        return;
    const int indent = rowIcon ? 16 : 5;
    TColor color = ink.color;
    // Selection overrides link colours too, but only in row-select mode; the selected background
    // in DrawCell does not depend on that mode.
    if ((state & classlib::gdSelected) && (GetOptions() & classlib::goRowSelect) && FCelCanSelect)
        color = FSelFontColor;
    // Comes before the lookup because the colour is part of the key the pictures are kept under.
    fireEvent(FOnDrawCellColor, this, col, row, color, state);
    const TCellPicture& fitted =
        FCellTexts->Fitted(text, rect.width() - indent, ink.underline, colorOf(color), canvas);
    // Centring ignores the indent: in a cell 80 wide at left 100, a 30-pixel text starts at 100 +
    // 25 = 125. The room it was shortened to is still 80 less the indent.
    int x = rect.left() + indent;
    if (GetColAlignment(col) == taCenter)
        x = rect.left() + (rect.width() - fitted.width) / 2;
    else if (GetColAlignment(col) == taRightJustify)
        x = RightEdge(rect) - fitted.width - 5;
    // The picture has a margin around its text, so it starts 2 pixels further left and up: text at
    // (105, 24) puts it at (103, 22).
    const QPoint at(x - TCellPicture::Margin, textTop - TCellPicture::Margin);
    if (!fitted.picture.isNull()) {
        canvas.drawImage(at, fitted.picture);
    } else {
        canvas.setPen(colorOf(color));
        textOut(canvas, x, textTop, fitted.shown);
    }
}

// The cell's lines, each one pixel wide: the left one runs in the pen the
// previous cell left, as the cell lines and the frame set it.
void TStringGrid::drawCellLines(int col, int row, const QRect& rect)
{
    QPainter& canvas = Canvas();
    const int right = RightEdge(rect);
    const int bottom = BottomEdge(rect);
    // Lies at the grid's left edge, not the cell's, and must come before the pen changes below.
    if (!FHideLeftVerLine)
        Canvas::FillRect(canvas, EdgeRect(0, rect.top(), 1, bottom), FPenColor);
    if (FColSeperator || (FColHeadSep && col == 0 && row > 0)) {
        FPenColor = hasTitle() ? pixelColor(FTitle, 0, 0) : FGridColor;
        Canvas::FillRect(canvas, EdgeRect(right - 1, rect.top(), right, bottom), FPenColor);
    }
    // Skipped when the line would have the grid's own background colour.
    if ((GetOptions() & classlib::goHorzLine) && colorOf(FGridColor) != GetColor() && !IsTitleRow(row)) {
        FPenColor = FGridColor;
        Canvas::FillRect(canvas, EdgeRect(rect.left(), bottom - 1, right, bottom), FPenColor);
    }
    if (FHaveBordLine)
        FPenColor = FBorderColor;  // the frame's pen; Paint draws the frame once the cells are drawn
}

// Stands in for all the other steps of DrawCell in row 0, so it also has to leave the pen ready
// for the next cell. The row takes the picture's height, and the caption is centred on that
// height: 24 high with a 14-pixel font starts 5 below the top.
void TStringGrid::DrawTitleRow(const QRect& Rect)
{
    if (GetRowHeights(0) != FTitle.height())
        SetRowHeights(0, FTitle.height());
    QPainter& canvas = Canvas();
    canvas.drawImage(Rect, FTitle);
    canvas.setFont(QFont(QStringLiteral("宋体"), 11));
    canvas.setPen(colorOf(FCaptionFontColor));
    textOut(canvas, FTitleIcon.width() + 4, Rect.top() + (FTitle.height() - canvas.fontMetrics().height()) / 2,
            FCaption);
    if (FShowMore) {
        // Index 1 is the hot picture. With a single picture in the list, nothing is drawn while
        // the link is hot.
        const int picture = FMoreHot ? 1 : 0;
        if (picture < FMoreImgList.size())
            canvas.drawImage(QPoint(FMoreRect.left() + 20, FMoreRect.top()), FMoreImgList[picture]);
        if (hasPicture(FTitleIcon))
            drawPanelIcon(canvas, QPoint(0, 0), FTitleIcon);
    }
    if (FHaveBordLine)
        FPenColor = FBorderColor;
}

}  // namespace QMXSYShare
