/*
 * Keeps the ruled rows of a panel as a cached picture and draws it, the background below it and
 * the alternating bands. A change of row count or height empties the picture, and the next paint
 * that has a background and is not in title-only mode builds it anew. The bands are not part of
 * the picture: PaintBands draws them straight on the caller's painter.
 */
#include "ZorControl/general/panel/PanelRows.h"

#include "ZorControl/general/paint/Pictures.h"
#include "ZorControl/general/panel/PanelPaint.h"

#include <QPainter>

#include <algorithm>

namespace ZorControl {

void TPanelRows::SetRowCount(int value)
{
    if (rowCount_ == value)
        return;
    rowCount_ = value;
    rows_ = QImage();
}

void TPanelRows::SetRowHeight(int value)
{
    if (rowHeight_ == value)
        return;
    rowHeight_ = value;
    rows_ = QImage();
}

// Two negatives would make a height that rules never reach.
int TPanelRows::Height() const
{
    if (rowCount_ <= 0 || rowHeight_ <= 0)
        return 0;
    // Multiplied in 64 bits: 100000 rows of 30000 make 3000000000, past int, and come out as
    // 32767.
    return int(std::min<qint64>(qint64(rowCount_) * rowHeight_, MaxHeight));
}

bool TPanelRows::hasBitmap() const { return bitmap_ && hasPicture(*bitmap_); }

bool TPanelRows::hasBackground() const { return hasBitmap() || bkColor_ != clBlack; }

void TPanelRows::fillBackground(QPainter& painter, const QRect& area) const
{
    if (area.isEmpty())
        return;
    if (hasBitmap())
        painter.drawImage(area, *bitmap_);
    else
        painter.fillRect(area, colorOf(bkColor_));
}

bool TPanelRows::Paint(QPainter& painter, int top, int width, int height)
{
    if (titleOnly_) {
        if (!rows_.isNull()) {
            QPainter rows(&rows_);
            if (hasBitmap())
                rows.drawImage(rows_.rect(), *bitmap_);
            else
                rows.fillRect(rows_.rect(), Qt::red);
        }
        painter.drawImage(QPoint(0, top), rows_);
        return false;
    }
    if (!hasBackground())
        return false;
    const bool building = rows_.width() == 0;
    if (building)
        build(width);
    painter.drawImage(QPoint(0, top), rows_);
    if (marginBottom_) {
        const int rowsBottom = top + rows_.height();
        fillBackground(painter, QRect(0, rowsBottom, width, height - rowsBottom));
    }
    return building;
}

// The background with a rule under every row and the row icon in it.
void TPanelRows::build(int width)
{
    rows_ = QImage();
    if (width > 0 && Height() > 0)
        rows_ = QImage(width, Height(), QImage::Format_RGB32);
    // Null for an empty size or a failed allocation; Paint then has no rows to draw and tries
    // again next time.
    if (rows_.isNull())
        return;
    QPainter rows(&rows_);
    fillBackground(rows, rows_.rect());
    rows.setPen(colorOf(RuleColor));
    // With a row height of 25 the rules lie at y = 24, 49, 74 and the first icon's top at 24 - 25
    // + 8 = 7.
    for (int y = rowHeight_ - 1; y < rows_.height(); y += rowHeight_) {
        panelLine(rows, QPoint(0, y), QPoint(width - 1, y));
        if (hasPicture(rowIcon_))
            drawPanelIcon(rows, QPoint(10, y - rowHeight_ + 8), rowIcon_);
    }
}

void TPanelRows::PaintBands(QPainter& painter, int top, int width, int height, TColor band1, TColor band2) const
{
    if (rowHeight_ <= 0 || width <= 3)
        return;
    // One more than the whole rows that fit, for a row cut off by the bottom edge: 110 pixels at
    // 25 each give 4 + 1 = 5.
    const qint64 visibleRows = std::min<qint64>(rowCount_, (height - top) / rowHeight_ + 1);
    for (int i = 0; i < visibleRows; ++i)
        painter.fillRect(QRect(1, top + i * rowHeight_, width - 3, rowHeight_), colorOf(i % 2 == 0 ? band1 : band2));
}

}  // namespace ZorControl
