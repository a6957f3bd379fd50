/*
 * Paints and drives a two-column pop-up grid whose row 0 is a title. Init must run before the
 * owner fills the other cells, because it sets the row and column counts and the title; ShowX then
 * shows the list and starts the watch that hides it. The grid's current row serves as the
 * highlight: pointer moves change it and painting reads it back through the cell state. A press
 * hides the list and then hands the row's code to the owner.
 */
#include "GraphKit/newsgrids/StringgridRela.h"

#include "GraphKit/gridbase/detail/GuardedHandler.h"
#include "ZorControl/general/paint/Canvas.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace GraphKit {

using ZorControl::BottomEdge;
using ZorControl::RightEdge;

namespace {

// Each unit's own name: the library is compiled in unity batches.
void guardedRela(const char* routine, auto&& body)
{
    GuardedHandler("unTStringgridRela", routine, std::forward<decltype(body)>(body));
}

// A Hong Kong code number modulo this is its six-digit local code.
constexpr int LocalCodeModulus = 1000000;

// RelaColorCount is also the size of colors_, so a slot that passes here is a valid index into it.
bool validSlot(TRelaColorType2 type) { return type >= 0 && type < ZorControl::RelaColorCount; }

}  // namespace

TStringgridRela::TStringgridRela(QWidget* parent) : TSGridExBase(parent)
{
    SetFixedCols(0);
    // The title is an ordinary row to the grid, so the code here has to keep it apart itself,
    // through isDataRow or a test for row 0.
    SetFixedRows(0);
    SetOptions(classlib::goRowSelect);
}

void TStringgridRela::Init()
{
    SetGridLineWidth(0);
    resize(ClientWidth, ClientHeight);
    SetDefaultRowHeight(RowHeight);
    SetColCount(2);
    SetColWidths(0, CodeColWidth);
    // The second column takes what is left: 152 - 52 = 100 pixels.
    SetColWidths(1, ClientWidth - CodeColWidth);
    // One title and four data rows. Five rows of 22 pixels need 110, two more than ClientHeight,
    // so the last one is slightly cut off.
    SetRowCount(InitialRowCount);
    SetCells(0, 0, QStringLiteral("关联品种"));
}

TColor TStringgridRela::GetThemeColor(TRelaColorType2 type) const
{
    return validSlot(type) ? colors_[std::size_t(type)] : 0;
}

void TStringgridRela::SetThemeColor(TRelaColorType2 type, TColor color)
{
    if (validSlot(type))
        colors_[std::size_t(type)] = color;
}

void TStringgridRela::ShowX()
{
    show();
    awayHide_.Start();
}

// Column 0 of a data row shows the security's display code.
QString TStringgridRela::shownText(int col, int row) const
{
    const QString text = GetCells(col, row);
    if (!isDataRow(row) || col != 0)
        return text;
    // The cell itself keeps the raw code, which clickedCode reads later; only the painted text is
    // converted. Without the service the raw code is shown.
    const auto codes = ZorPlugInterface::CodeNumServices.get();
    return codes ? codes->GetCodeCNum(text) : text;
}

void TStringgridRela::DrawCell(int col, int row, const QRect& rect, classlib::TGridDrawState state)
{
    // The base draws first. paintCell then fills the whole rectangle, so the theme's colours end
    // up on top.
    TSGridExBase::DrawCell(col, row, rect, state);
    guardedRela("DrawCell", [&] { paintCell(col, row, rect, state); });
}

void TStringgridRela::paintCell(int col, int row, const QRect& rect, classlib::TGridDrawState state)
{
    TRelaColorType2 back = rctColor;
    TRelaColorType2 text = rctFont;
    // Row 0 is tested before the state, so the title keeps its own colours even while it is the
    // grid's current row.
    if (row == 0) {
        back = rctTitleColor;
        text = rctTitleFont;
    } else if (state & (classlib::gdSelected | classlib::gdFocused)) {
        back = rctSelectColor;
        text = rctSelectFont;
    }
    QPainter& canvas = Canvas();
    ZorControl::Canvas::FillRect(canvas, rect, GetThemeColor(back));
    canvas.setBrush(Qt::NoBrush);
    canvas.setPen(ZorControl::colorOf(GetThemeColor(text)));
    ZorControl::textOut(canvas, rect.left() + 4, rect.top() + 4, shownText(col, row));
    // The lines come last because the fill above would cover them.
    paintLines(rect, col, row);
}

void TStringgridRela::paintLines(const QRect& rect, int col, int row)
{
    QPainter& canvas = Canvas();
    const TColor line = GetThemeColor(rctLineColor);
    // Data rows draw their line at the bottom, the title at its top. Each row thus adds one line,
    // and the title gets none below it from here.
    const int y = row > 0 ? BottomEdge(rect) - 1 : rect.top();
    ZorControl::Canvas::HorzLine(canvas, rect.left(), line, RightEdge(rect), y);
    if (col == 0)
        ZorControl::Canvas::VertLine(canvas, rect.left(), line, rect.top(), BottomEdge(rect));
    // Only the outer edges get vertical lines: column 0 on its left, the last column on its right.
    // Nothing is drawn between the two columns.
    if (col == GetColCount() - 1)
        ZorControl::Canvas::VertLine(canvas, RightEdge(rect) - 1, line, rect.top(), BottomEdge(rect));
}

int TStringgridRela::rowAt(QPoint point) const { return MouseToCell(point.x(), point.y()).Y; }

// The list never scrolls: it shows the owner's few rows as they are, also
// when the last one is cut off at the bottom.
void TStringgridRela::selectRow(int row)
{
    MoveCurrent(GetCol(), row, true, false);
}

void TStringgridRela::mouseMoveEvent(QMouseEvent* event)
{
    TSGridExBase::mouseMoveEvent(event);
    guardedRela("MouseMove", [&] {
        const int row = rowAt(event->position().toPoint());
        // Leaves the selection alone over the title or outside the rows, and saves a repaint while
        // the pointer stays within the current row.
        if (!isDataRow(row) || row == GetRow())
            return;
        setCursor(Qt::PointingHandCursor);
        selectRow(row);
        InvalidateGrid();
    });
}

QString TStringgridRela::clickedCode(int row) const
{
    const QString code = GetCells(0, row);
    if (!isHCode_)
        return code;
    bool isNumber = false;
    // With isHCode_ set, "1123456" gives 1123456 % 1000000 = "123456". Text that is no number
    // gives "0".
    const int codeNum = code.toInt(&isNumber);
    return QString::number(isNumber ? codeNum % LocalCodeModulus : 0);
}

// The row is taken where the user saw it, and selected without scrolling.
void TStringgridRela::mousePressEvent(QMouseEvent* event)
{
    // Accepted first, so the press does not travel on to the parent widget. The base handler is
    // not called; selecting is done here.
    event->accept();
    guardedRela("MouseDown", [&] {
        const int row = rowAt(event->position().toPoint());
        if (isDataRow(row))
            selectRow(row);
        // A press on the title or below the rows hides the list too, but reports nothing. Hiding
        // comes before the event, so the owner's handler already runs with the list gone.
        hide();
        if (isDataRow(row))
            ZorControl::fireEvent(onClickRow_, this, clickedCode(row));
    });
}

void TStringgridRela::keyPressEvent(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Escape) {
        TSGridExBase::keyPressEvent(event);
        return;
    }
    // Esc ends here and is not passed on to the parent; other keys keep the base grid's handling.
    event->accept();
    guardedRela("KeyPress", [this] { hide(); });
}

}  // namespace GraphKit
