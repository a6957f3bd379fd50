/*
 * Lays out, hit-tests and paints a bar of column titles from the counts and widths its subclass
 * reports. One walk over the columns, forEachColumn, feeds both Cells and ColumnAt, so painting
 * and hit testing agree on positions, and no layout is kept between calls. A paint fills the
 * background unless the bar is transparent, then hands the cells to DrawCell while the canvas
 * pointer is set.
 */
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
    // This attribute keeps Qt from erasing the bar before a paint, so it may be on just while
    // paintEvent fills the background itself.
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
    int bandLeft = 0;
    auto step = [&](int col) {
        if (x > width())
            return false;
        const int w = HeaderColWidth(col);
        // With a fixed band of 50 pixels and a scroll offset of 30, a 20 pixel cell starting at 20
        // ends at 40 and is skipped; the next ends at 60 and is visited.
        const bool underFixedBand = col >= fixed && x < bandLeft && x + w <= bandLeft;
        if (!underFixedBand && !visit(col, x, w))
            return false;
        x += w;
        return true;
    };
    for (int col = 0; col < fixed; ++col)
        if (!step(col))
            return;
    bandLeft = x;
    x -= HeaderScrollOffset();
    for (int col = std::max(HeaderLeftCol(), fixed); col < count; ++col)
        if (!step(col))
            return;
}

int TColumnHeader::fixedBandRight() const
{
    const int fixed = std::min(HeaderFixedCols(), HeaderColCount());
    int right = 0;
    for (int col = 0; col < fixed; ++col)
        right += HeaderColWidth(col);
    return right;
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
        // Fixed cells are visited first, so they win over a scrolling cell that reaches under
        // them.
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
    // Only a band scrolled by pixels has cells reaching under the fixed band.
    const bool clipScrolling = HeaderScrollOffset() != 0;
    const int fixed = HeaderFixedCols();
    const QRect scrollingBand(QPoint(fixedBandRight(), 0), QPoint(width() - 1, height() - 1));
    for (const Cell& cell : Cells()) {
        if (clipScrolling && cell.col >= fixed)
            painter.setClipRect(scrollingBand);
        else
            painter.setClipping(false);
        DrawCell(cell.col, cell.rect);
    }
    painter.setClipping(false);
    canvas_ = nullptr;
}

}  // namespace classlib
