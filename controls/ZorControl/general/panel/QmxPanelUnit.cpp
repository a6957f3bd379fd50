#include "ZorControl/general/panel/detail/QmxPanelUnit.h"

#include "ZorControl/general/paint/Pictures.h"

#include <QPainter>

#include <algorithm>

namespace ZorControl {

namespace {

// The rules between rows: red 232, green 206, blue 205.
constexpr TColor RowLineColor = 0xCDCEE8;
// The tallest window a display takes; rows beyond it are never seen.
constexpr qint64 MaxPanelHeight = 32767;

// A line as the desktop draws it: from `from` up to, not including, `to`
// (horizontal or vertical).
void lineTo(QPainter& painter, QPoint from, QPoint to)
{
    if (from == to)
        return;
    const QPoint step((to.x() > from.x()) - (to.x() < from.x()), (to.y() > from.y()) - (to.y() < from.y()));
    painter.drawLine(from, to - step);
}

// The picture at its own size, keyed by its bottom-left pixel.
void drawIcon(QPainter& painter, QPoint at, const QImage& icon)
{
    drawPicture(painter, QRect(at, icon.size()), icon, pixelColor(icon, 0, icon.height() - 1));
}

}  // namespace

TQmxPanel::TQmxPanel(QWidget* parent) : QWidget(parent)
{
    resize(185, 41);
}

TQmxPanel::~TQmxPanel() = default;

void TQmxPanel::SetTitleCaption(const QString& value)
{
    titleCaption_ = value;
    update();
}

void TQmxPanel::SetTitleFont(const TFont& value)
{
    titleFont_ = value;
    update();
}

void TQmxPanel::SetRowCount(int value)
{
    if (rowCount_ == value)
        return;
    rowCount_ = value;
    rows_ = QImage();
}

void TQmxPanel::SetRowHeight(int value)
{
    if (rowHeight_ == value)
        return;
    rows_ = QImage();
    rowHeight_ = value;
}

void TQmxPanel::SetRowIcon(const QImage& value)
{
    rowIcon_ = value;
    update();
}

int TQmxPanel::titleHeight() const
{
    return hasPicture(title_) ? title_.height() : 0;
}

// RowCount x RowHeight, never taller than a window can be; none unless both
// are positive (two negatives would make a height that rules never reach).
int TQmxPanel::rowsHeight() const
{
    if (rowCount_ <= 0 || rowHeight_ <= 0)
        return 0;
    return int(std::min<qint64>(qint64(rowCount_) * rowHeight_, MaxPanelHeight));
}

void TQmxPanel::AdjustHeight()
{
    resize(width(), int(std::min<qint64>(qint64(titleHeight()) + rowsHeight(), MaxPanelHeight)));
}

bool TQmxPanel::hasBackground() const
{
    return (bitmap_ && hasPicture(*bitmap_)) || bkColor_ != clBlack;
}

void TQmxPanel::fillBackground(QPainter& painter, const QRect& area) const
{
    if (area.isEmpty())
        return;
    if (bitmap_ && hasPicture(*bitmap_))
        painter.drawImage(area, *bitmap_);
    else
        painter.fillRect(area, colorOf(bkColor_));
}

void TQmxPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    canvas_ = &painter;
    paintTitle(painter);
    paintTitleIcon(painter);
    paintRowsArea(painter);
    paintHighlights(painter);
    paintBorders(painter);
    fireEvent(onDraw_, this);
    canvas_ = nullptr;
}

void TQmxPanel::paintTitle(QPainter& painter) const
{
    const int height = titleHeight();
    if (height > 0)
        painter.drawImage(QRect(0, 0, width(), height), title_);
    const QFont& font = titleFont_.font;
    painter.setFont(font);
    painter.setPen(colorOf(titleFont_.color));
    const int x = hasPicture(titleIcon_) ? titleIcon_.width() + 10 : 5;
    const int fontSize = font.pointSize() > 0 ? font.pointSize() : font.pixelSize() * 3 / 4;
    textOut(painter, x, (height - fontSize) / 2, titleCaption_);
    if (titleBotLine_) {
        painter.setPen(colorOf(pixelColor(title_, 0, 0)));
        lineTo(painter, QPoint(0, height - 1), QPoint(width() - 1, height - 1));
    }
}

void TQmxPanel::paintTitleIcon(QPainter& painter) const
{
    if (hasPicture(titleIcon_))
        drawIcon(painter, QPoint(3, 3), titleIcon_);
}

void TQmxPanel::paintRowsArea(QPainter& painter)
{
    const int top = titleHeight();
    if (titleOnly_) {
        // The rows picture as it stands (empty until some paint built it).
        if (!rows_.isNull()) {
            QPainter rows(&rows_);
            if (bitmap_ && hasPicture(*bitmap_))
                rows.drawImage(rows_.rect(), *bitmap_);
            else
                rows.fillRect(rows_.rect(), Qt::red);
        }
        painter.drawImage(QPoint(0, top), rows_);
        return;
    }
    if (!hasBackground())
        return;
    if (rows_.width() == 0)
        rebuildRows();
    painter.drawImage(QPoint(0, top), rows_);
    if (marginBottom_) {
        const int rowsBottom = top + rows_.height();
        fillBackground(painter, QRect(0, rowsBottom, width(), height() - rowsBottom));
    }
}

// The background with a rule under every row and the row icon in it; then,
// unless a bottom margin is kept, the panel takes the height of its rows.
void TQmxPanel::rebuildRows()
{
    rows_ = QImage();
    if (width() > 0 && rowsHeight() > 0)
        rows_ = QImage(width(), rowsHeight(), QImage::Format_RGB32);
    if (!rows_.isNull()) {
        QPainter rows(&rows_);
        fillBackground(rows, rows_.rect());
        rows.setPen(colorOf(RowLineColor));
        for (int y = rowHeight_ - 1; y < rows_.height(); y += rowHeight_) {
            lineTo(rows, QPoint(0, y), QPoint(width() - 1, y));
            if (hasPicture(rowIcon_))
                drawIcon(rows, QPoint(10, y - rowHeight_ + 8), rowIcon_);
        }
    }
    if (!marginBottom_)
        AdjustHeight();
}

// Rows alternate between the two highlight colours, leaving a column free at
// the left and two at the right. Rows below the panel are not visited.
void TQmxPanel::paintHighlights(QPainter& painter) const
{
    if (rowHeight_ <= 0 || width() <= 3)
        return;
    const int top = titleHeight();
    const qint64 visibleRows = std::min<qint64>(rowCount_, (height() - top) / rowHeight_ + 1);
    for (int i = 0; i < visibleRows; ++i)
        painter.fillRect(QRect(1, top + i * rowHeight_, width() - 3, rowHeight_),
                         colorOf(i % 2 == 0 ? highLightBKColor1_ : highLightBKColor2_));
}

void TQmxPanel::paintBorders(QPainter& painter) const
{
    const int right = width() - 1;
    const int bottom = height() - 1;
    painter.setPen(colorOf(borderColor_));
    if (borderLines_ & blLeft)
        lineTo(painter, QPoint(0, 0), QPoint(0, bottom));
    if (borderLines_ & blRight)
        lineTo(painter, QPoint(right, 0), QPoint(right, bottom));
    if (borderLines_ & blTop)
        lineTo(painter, QPoint(0, 0), QPoint(right, 0));
    if (borderLines_ & blBottom)
        lineTo(painter, QPoint(0, bottom), QPoint(width(), bottom));
}

}  // namespace ZorControl
