/*
 * Draws a title bar over a string grid and reports clicks on its titles. It keeps no column layout
 * of its own: counts, widths and the scroll position are read from grid_ whenever they are asked
 * for, so a repaint is enough to follow the grid. The grid triggers that repaint through
 * DoDataChange, which SetGrid registers. With no grid the column count is 0.
 */
#include "ZorControl/general/grids/detail/HeadGridEh.h"

#include <QMouseEvent>
#include <QPainter>

namespace ZorControl {

THeadGridEh::THeadGridEh(QWidget* parent) : classlib::TColumnHeader(parent)
{
    font_.font = font();
}

THeadGridEh::~THeadGridEh()
{
    // Unregisters the handler, so the grid does not call a header that is gone.
    SetGrid(nullptr);
}

void THeadGridEh::SetGrid(TStringGridEh* grid)
{
    // A destroyed grid has already cleared the QPointer and is not touched. Removing before adding
    // keeps a grid that is set twice from being registered twice.
    if (grid_) {
        disconnect(gridGone_);
        grid_->RemoveDataChangedEvent(this, &THeadGridEh::DoDataChange);
    }
    grid_ = grid;
    if (grid_) {
        grid_->AddDataChangedEvent(this, &THeadGridEh::DoDataChange);
        gridGone_ = connect(grid_, &QObject::destroyed, this, [this] { update(); });
    }
    update();
}

void THeadGridEh::SetTitle(const QStringList& value)
{
    title_ = value;
    DoTitleChange();
}

QString THeadGridEh::GetTitleText(int col) const
{
    return col >= 0 && col < title_.size() ? title_[col] : QString();
}

void THeadGridEh::SetColor(TColor value)
{
    color_ = value;
    update();
}

void THeadGridEh::SetFont(const TFont& value)
{
    font_ = value;
    update();
}

void THeadGridEh::SetDefaultDrawing(bool value)
{
    defaultDrawing_ = value;
    update();
}

void THeadGridEh::SetOptions(THeadGridOptions value)
{
    options_ = value;
    update();
}

void THeadGridEh::DoDataChange(TChangeType)
{
    update();
}

void THeadGridEh::DoTitleChange()
{
    update();
}

int THeadGridEh::HeaderFixedCols() const
{
    return grid_ ? grid_->GetFixedCols() : 0;
}

int THeadGridEh::HeaderLeftCol() const
{
    return grid_ ? grid_->GetLeftCol() : 0;
}

int THeadGridEh::HeaderColCount() const
{
    return grid_ ? grid_->GetColCount() : 0;
}

int THeadGridEh::HeaderColWidth(int col) const
{
    return grid_ ? grid_->GetColWidths(col) : 0;
}

void THeadGridEh::PaintBackground(QPainter& painter)
{
    painter.fillRect(rect(), colorOf(color_));
}

void THeadGridEh::DrawCell(int col, const QRect& rect)
{
    QPainter& canvas = Canvas();
    canvas.setBrush(GetTransparent() ? QBrush(Qt::NoBrush) : QBrush(colorOf(color_)));
    canvas.setFont(font_.font);
    canvas.setPen(colorOf(font_.color));
    // Without hgPartialPaint a title is drawn only if FitsWidth accepts the cell; onDrawCell_
    // fires either way.
    if (defaultDrawing_ && ((options_ & hgPartialPaint) || FitsWidth(rect)))
        canvas.drawText(rect, Qt::AlignCenter | Qt::TextSingleLine, GetTitleText(col));
    const classlib::TGridDrawState state = col < HeaderFixedCols() ? classlib::gdFixed : classlib::TGridDrawState();
    fireEvent(onDrawCell_, this, col, 0, rect, state);
}

void THeadGridEh::mouseReleaseEvent(QMouseEvent* event)
{
    classlib::TColumnHeader::mouseReleaseEvent(event);
    const QPoint at = event->position().toPoint();
    // Qt also delivers a release outside the widget when the press was inside it; that is no
    // click.
    if (at.x() <= 0 || at.x() >= width() || at.y() <= 0 || at.y() >= height())
        return;
    const int col = ColumnAt(at.x());
    if (col >= 0)
        fireEvent(onCellClick_, this, event->button(), event->modifiers(), col);
}

}  // namespace ZorControl
