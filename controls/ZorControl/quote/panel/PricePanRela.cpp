/*
 * Keeps a small popup list as "name=value" strings in items_ and, in parallel, one rectangle per
 * row in cells_. SetCellCount builds both together, SetCells fills in the text, and painting and
 * mouse handling go through the rectangles to find a row. Row 0 is the caption: it is drawn in its
 * own colours, and neither hovering nor clicking picks it. Hovering moves the selection, while a
 * press hides the list and reports the row's name part to the owner.
 */
#include "ZorControl/quote/panel/PricePanRela.h"

#include "ZorControl/general/paint/Fonts.h"

#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <stdexcept>

namespace ZorControl {

namespace {

// The part of a "name=value" entry before its first "=" (the whole entry without one).
QString namePart(const QString& entry)
{
    const auto at = entry.indexOf(QLatin1Char('='));
    return at < 0 ? entry : entry.left(at);
}

// Only the first "=" splits, so "A=b=c" gives "b=c"; an entry without one has no value.
QString valuePart(const QString& entry)
{
    const auto at = entry.indexOf(QLatin1Char('='));
    return at < 0 ? QString() : entry.mid(at + 1);
}

}  // namespace

TPricePanRela::TPricePanRela(QWidget* parent)
    : QWidget(parent)
{
    // Qt does not clear the background before paintEvent with this attribute set.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, moves would arrive only while a button is held, and the hover selection
    // would stop working.
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
}

TPricePanRela::~TPricePanRela() = default;

void TPricePanRela::Init()
{
    // The size has to come first, because SetCellCount takes the row width from width().
    resize(152, 108);
    defaultRowHeight_ = RowHeight;
    SetCellCount(2);
}

void TPricePanRela::SetCellCount(int count)
{
    count = std::max(0, count);
    // The same count keeps the existing texts and rectangles.
    if (count == GetCellCount())
        return;
    ClearCells();
    items_ = QStringList(count, QString());
    if (count > 0)
        items_[0] = QStringLiteral("关联品种");
    cells_.SetCount(count);
    // Rows stack without gaps: row 2 covers y 44 to 65. Their width is the widget's width at this
    // moment.
    for (int k = 0; k < count; ++k)
        cells_.SetRect(k, rectLTRB(0, RowHeight * k, width(), RowHeight * k + RowHeight));
}

void TPricePanRela::SetCells(bool append, int index, const QString& text)
{
    if (index < 0 || index >= items_.size())
        return;
    QString& entry = items_[index];
    // The "=" must come with the text: on "A=1", append with "=2" gives "A=2", while "B" without
    // append gives "BA=1".
    entry = append ? namePart(entry) + text : text + entry;
}

QString TPricePanRela::GetCells(int column, int row) const
{
    // ClearCells drops the rectangles but leaves items_ alone, so both sizes are checked.
    if ((column != 0 && column != 1) || row < 0 || row >= GetCellCount() || row >= items_.size())
        return {};
    const QString& entry = items_[row];
    if (row == 0)
        return entry;
    return column == 1 ? valuePart(entry) : namePart(entry);
}

void TPricePanRela::SetRow(int row)
{
    if (row == row_)
        return;
    row_ = row;
    update();
}

TColor TPricePanRela::GetThemeColor(TRelaColorType kind) const
{
    return kind >= 0 && kind < RelaColorCount ? themeColors_[static_cast<std::size_t>(kind)] : clBlack;
}

void TPricePanRela::SetThemeColor(TRelaColorType kind, TColor color)
{
    if (kind >= 0 && kind < RelaColorCount)
        themeColors_[static_cast<std::size_t>(kind)] = color;
}

QRect TPricePanRela::GetCellRect(int index) const
{
    return cells_.Rect(index);
}

void TPricePanRela::SetCellRect(int index, const QRect& rect)
{
    cells_.SetRect(index, rect);
}

TPanCell& TPricePanRela::GetPanCells(int index)
{
    return cells_.Cell(index);
}

int TPricePanRela::MouseToCell(int x, int y) const
{
    return cells_.CellAt(x, y);
}

void TPricePanRela::ClearCells()
{
    cells_.Clear();
}

void TPricePanRela::ShowX()
{
    show();
    raise();
    awayHide_.Start();
}

QString TPricePanRela::shownName(int row) const
{
    // The handler works on this local copy; the stored entry, which a click reports, stays
    // unchanged.
    QString text = GetCells(0, row);
    if (row > 0)
        fireEvent(onGetCodeCNum_, text);
    return text;
}

void TPricePanRela::drawCell(QPainter& painter, int row) const
{
    const QRect cell = GetCellRect(row);
    TColor background = GetThemeColor(rctColor);
    TColor text = GetThemeColor(rctFont);
    // The caption test comes first, so row 0 keeps its caption colours even when row_ is 0.
    if (row == 0) {
        background = GetThemeColor(rctTitleColor);
        text = GetThemeColor(rctTitleFont);
    } else if (row == row_) {
        background = GetThemeColor(rctSelectColor);
        text = GetThemeColor(rctSelectFont);
    }
    painter.fillRect(cell, colorOf(background));
    painter.setPen(colorOf(text));
    textOut(painter, cell.left() + 4, cell.top() + 4, shownName(row));
    if (row > 0)
        textOut(painter, cell.left() + 56, cell.top() + 4, GetCells(1, row));
    painter.setPen(colorOf(GetThemeColor(rctLineColor)));
    // The caption has its line on its top edge, other rows on their last pixel: row 1, from y 22
    // to 43, has it at 43.
    const int y = row == 0 ? cell.top() : bottomOf(cell) - 1;
    if (cell.width() > 0)
        painter.drawLine(cell.left(), y, rightOf(cell) - 1, y);
}

void TPricePanRela::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    for (int r = 0; r < GetCellCount(); ++r)
        drawCell(painter, r);
    painter.setPen(colorOf(GetThemeColor(rctLineColor)));
    // The side lines stop one pixel above the bottom row, at y 106 for a height of 108.
    const int last = height() - 2;
    if (last >= 0) {
        painter.drawLine(0, 0, 0, last);
        painter.drawLine(width() - 1, 0, width() - 1, last);
    }
}

// Mouse input and Escape end at the list: the window beneath must not act on
// them as well (the base handlers would pass them on to the parent).
void TPricePanRela::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    const int row = MouseToCell(point.x(), point.y());
    // The caption and the space outside the rows leave the last selection standing; the second
    // test avoids a repaint for moves within one row.
    if (row > 0 && row != row_) {
        setCursor(Qt::PointingHandCursor);
        SetRow(row);
    }
}

void TPricePanRela::mousePressEvent(QMouseEvent* event)
{
    // The list is hidden before the handler runs. The hit test still works afterwards because it
    // needs only the stored rectangles.
    hide();
    const QPoint point = event->position().toPoint();
    const int row = MouseToCell(point.x(), point.y());
    if (row > 0)
        fireEvent(onClickRow_, this, GetCells(0, row));
}

void TPricePanRela::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape)
        hide();
    else
        QWidget::keyPressEvent(event);
}

}  // namespace ZorControl
