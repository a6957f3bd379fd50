/*
 * Draws and runs a pop-up list whose row 0 is a title and whose later rows hold a text split at
 * its first '='. The strings in rows_ and the rectangles in cells_ run in parallel and are rebuilt
 * together by SetCellCount. Painting and mouse hits both go by the rectangles, so moving a cell
 * moves its text and its clickable area alike. Hovering selects a row; pressing hides the list and
 * reports the part before '='.
 */
#include "ZorControl/general/markers/HintPrompt.h"

#include "ZorControl/general/ehcommon/detail/ControlEhCommon.h"
#include "ZorControl/general/paint/Fonts.h"

#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace ZorControl {

namespace {

constexpr int RowHeight = 22;
constexpr int TextInset = 4;

}  // namespace

void TPanCellHint::SetBoundsRect(const QRect& value)
{
    if (rect_ == value)
        return;
    rect_ = value;
    fireEvent(onResize_, nullptr);
}

int TPanCellHint::GetBound(int kind) const
{
    switch (kind) {
    case bkLeft:
        return rect_.left();
    case bkTop:
        return rect_.top();
    case bkWidth:
        return rect_.width();
    case bkHeight:
        return rect_.height();
    default:
        return 0;
    }
}

void TPanCellHint::SetBound(int kind, int value)
{
    switch (kind) {
    case bkLeft:
        rect_.moveLeft(value);
        break;
    case bkTop:
        rect_.moveTop(value);
        break;
    case bkWidth:
        if (rect_.width() != value) {
            rect_.setWidth(value);
            fireEvent(onResize_, nullptr);
        }
        break;
    case bkHeight:
        if (rect_.height() != value) {
            rect_.setHeight(value);
            fireEvent(onResize_, nullptr);
        }
        break;
    default:
        break;
    }
}

TPricePanHint::TPricePanHint(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, move events arrive only while a button is held, and hovering could not
    // select a row.
    setMouseTracking(true);
}

TPricePanHint::~TPricePanHint() = default;

void TPricePanHint::Init()
{
    // The resize comes first because SetCellCount gives new cells the current width().
    resize(152, 108);
    defaultRowHeight_ = RowHeight;
    SetCellCount(1);
}

void TPricePanHint::SetWidth(int width)
{
    resize(width, height());
    update();
}

void TPricePanHint::SetCellCount(int count)
{
    count = std::max(count, 0);
    // An unchanged count keeps the texts. Any other count discards all texts and rectangles, so
    // rows must be filled after this call, and title, which is copied into row 0 here, must be set
    // before it. For a count of 3 the cells start at y = 0, 22 and 44.
    if (count == GetCellCount())
        return;
    cells_.clear();
    rows_.clear();
    for (int i = 0; i < count; ++i) {
        rows_.append(QString());
        auto cell = std::make_unique<TPanCellHint>();
        cell->SetBoundsRect(QRect(0, RowHeight * i, width(), RowHeight));
        cells_.push_back(std::move(cell));
    }
    if (count > 0)
        rows_[0] = title;
}

void TPricePanHint::SetRow(int row)
{
    if (row_ == row)
        return;
    row_ = row;
    update();
}

QString TPricePanHint::GetCells(int col, int row) const
{
    if ((col != 0 && col != 1) || row < 0 || row >= rows_.size() || !validRow(row))
        return {};
    const QString& text = rows_.at(row);
    if (row == 0)
        return text;
    // "A1=Up" gives "A1" for column 0 and "Up" for column 1. Without '=' the index is -1, so
    // column 0 is empty and column 1 starts at position 0 and returns the whole text.
    const qsizetype equals = text.indexOf(u'=');
    if (col == 0)
        return equals < 0 ? QString() : text.left(equals);
    return text.mid(equals + 1);
}

void TPricePanHint::SetCells(int col, int row, const QString& text)
{
    if (row < 0 || row >= rows_.size())
        return;
    if (col == 0)
        rows_[row] = text + rows_.at(row);
    else if (col == 1)
        rows_[row] = GetCells(0, row) + text;
}

QRect TPricePanHint::GetCellRect(int row) const
{
    return GetPanCells(row).GetBoundsRect();
}

void TPricePanHint::SetCellRect(int row, const QRect& rect)
{
    GetPanCells(row).SetBoundsRect(rect);
}

TPanCellHint& TPricePanHint::GetPanCells(int row) const
{
    // GetCellRect and SetCellRect rely on this check: the -1 that MouseToCell returns for a miss
    // throws here and never indexes the vector.
    if (!validRow(row))
        throw EAssertionFailed("无效的绘制区域索引！");
    return *cells_[std::size_t(row)];
}

int TPricePanHint::MouseToCell(int x, int y) const
{
    const QPoint point(x, y);
    for (int i = 0; i < GetCellCount(); ++i) {
        if (cells_[std::size_t(i)]->GetBoundsRect().contains(point))
            return i;
    }
    return -1;
}

void TPricePanHint::ClearCells()
{
    cells_.clear();
    rows_.clear();
}

void TPricePanHint::ShowX()
{
    show();
    awayHide_.Start();
}

void TPricePanHint::paintEvent(QPaintEvent*)
{
    QPainter canvas(this);
    Paint(canvas);
}

void TPricePanHint::Paint(QPainter& canvas)
{
    for (int i = 0; i < GetCellCount() && i < rows_.size(); ++i) {
        THintColorType back = hctColor;
        THintColorType font = hctFont;
        // The title is tested before the selection, so row 0 keeps its title colours even when
        // row_ is 0.
        if (i == 0) {
            back = hctTitleColor;
            font = hctTitleFont;
        } else if (i == row_) {
            back = hctSelectColor;
            font = hctSelectFont;
        }
        const QRect& r = cells_[std::size_t(i)]->GetBoundsRect();
        canvas.fillRect(r, colorOf(colors_[back]));
        canvas.setPen(colorOf(colors_[font]));
        textOut(canvas, r.left() + TextInset, r.top() + TextInset, i == 0 ? rows_.at(0) : GetCells(1, i));
    }
}

void TPricePanHint::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    const int row = MouseToCell(at.x(), at.y());
    // The title row and a miss (-1) both fail row > 0, so the last selection stays when the mouse
    // moves onto them.
    if (row > 0 && row != row_) {
        setCursor(Qt::PointingHandCursor);
        SetRow(row);
    }
}

void TPricePanHint::mousePressEvent(QMouseEvent* event)
{
    // The list is hidden before the handler runs. A press on the title or outside the cells only
    // closes it.
    hide();
    const QPoint at = event->position().toPoint();
    const int row = MouseToCell(at.x(), at.y());
    if (row > 0)
        fireEvent(onClickRow_, this, GetCells(0, row));
}

void TPricePanHint::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape)
        hide();
    else
        QWidget::keyPressEvent(event);
}

}  // namespace ZorControl
