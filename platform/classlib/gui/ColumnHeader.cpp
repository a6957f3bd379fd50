#include "classlib/gui/ColumnHeader.h"

#include <QPainter>

namespace classlib {

TColumnHeader::TColumnHeader(QWidget* parent) : QWidget(parent)
{
    color_ = palette().color(QPalette::Base);
}

void TColumnHeader::SetTransparent(bool value)
{
    if (value == transparent_)
        return;
    transparent_ = value;
    setAttribute(Qt::WA_OpaquePaintEvent, !value);
    update();
}

void TColumnHeader::SetColor(const QColor& value)
{
    color_ = value;
    update();
}

// Visits the columns in bar order with their left edge and width, until
// visit says stop or a left edge lies beyond the bar.
template <typename Visit>
void TColumnHeader::forEachColumn(Visit visit) const
{
    const int count = HeaderColCount();
    const int fixed = std::min(HeaderFixedCols(), count);
    int x = 0;
    auto step = [&](int col) {
        if (x > width())
            return false;
        const int w = HeaderColWidth(col);
        if (!visit(col, x, w))
            return false;
        x += w;
        return true;
    };
    for (int col = 0; col < fixed; ++col)
        if (!step(col))
            return;
    for (int col = std::max(HeaderLeftCol(), fixed); col < count; ++col)
        if (!step(col))
            return;
}

std::vector<TColumnHeader::Cell> TColumnHeader::Cells() const
{
    std::vector<Cell> cells;
    forEachColumn([&](int col, int x, int w) {
        cells.push_back({col, QRect(x, 0, w, height())});
        return true;
    });
    return cells;
}

int TColumnHeader::ColumnAt(int x) const
{
    int found = -1;
    forEachColumn([&](int col, int left, int w) {
        if (left + w > x)
            found = col;
        return found < 0;
    });
    return found;
}

void TColumnHeader::PaintBackground(QPainter& painter)
{
    painter.fillRect(rect(), color_);
}

void TColumnHeader::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!transparent_)
        PaintBackground(painter);
    canvas_ = &painter;
    for (const Cell& cell : Cells())
        DrawCell(cell.col, cell.rect);
    canvas_ = nullptr;
}

}  // namespace classlib
