/*
 * Draws a header bar of captioned columns and turns mouse input on it into column and image
 * events. Painting is also the layout step: each paint walks the columns from left to right and
 * stores their rectangles in colRects_ and imageRects_, which the mouse handlers later test points
 * against. Until a first paint no point hits a column. Widths come from the bound grid when there
 * is one, else from colWidths_. A mouse move records the column under the pointer in hotCol_, and
 * the press handler reports that column.
 */
#include "ZorControl/general/grids/detail/HeadGrid.h"

#include "ZorControl/general/paint/Fonts.h"
#include "ZorControl/general/paint/Pictures.h"

#include "classlib/Gbk.h"
#include "classlib/StringList.h"

#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

#include <algorithm>

namespace ZorControl {

namespace {

constexpr const char* SOutOfIndex = "Out of Index";
constexpr const char* SOutOfIndexOrInvalid = "Out of Index or Value is invalid";
constexpr int NoImage = -1;

// The right and bottom edges lie just outside the rectangle, so 1 to 49 gives a width of 48.
QRect toQRect(int left, int top, int right, int bottom)
{
    return QRect(left, top, right - left, bottom - top);
}

int alignmentFlag(TAlignment alignment)
{
    switch (alignment) {
    case taLeftJustify: return Qt::AlignLeft;
    case taRightJustify: return Qt::AlignRight;
    case taCenter: break;
    }
    return Qt::AlignHCenter;
}

constexpr int SingleLine = Qt::TextSingleLine | Qt::AlignVCenter;

}  // namespace

qsizetype captionSplitPoint(const QByteArray& gbk)
{
    // Walks whole characters from the start, because a GBK trail byte can have the same value as a
    // lead byte and cannot be told apart on its own. Three double-byte characters are 6 bytes:
    // split is 3, at goes to 2 and then 4, past the split, so the cut falls at 2. An empty caption
    // gives 0.
    const qsizetype split = gbk.size() / 2;
    qsizetype at = 0;
    while (at < split)
        at += classlib::isGbkLeadByte(static_cast<unsigned char>(gbk[at])) && at + 1 < gbk.size() ? 2 : 1;
    return at > split ? split - 1 : split;
}

// One column of the running paint: its caption span and its image.
struct THeadGrid::Column {
    // The start values suit column 0, which has no predecessor to derive left from; right begins
    // at -1, so adding a width of 50 gives 49.
    int left = 1;
    int right = -1;
    const QImage* image = nullptr;
    int imageTop = 0;
    int imageRoom = 0;
};

THeadGrid::THeadGrid(QWidget* parent) : QWidget(parent)
{
    font_.font = font();
    // Without tracking, Qt sends moves only while a button is held, and hotCol_ would not follow
    // the pointer.
    setMouseTracking(true);
    resize(105, 25);
    colWidths_.assign(1, 0);
    imageIndexes_.assign(1, NoImage);
    imageRects_.resize(1);
    colRects_.resize(1);
    // Reads width(), so it has to come after the resize; the single column takes all 105 pixels.
    shareWidth();
}

THeadGrid::~THeadGrid() = default;

void THeadGrid::checkIndex(int index, const char* message) const
{
    if (index < 0 || index >= colCount_)
        throw EAssertionFailed(message);
}

// ---- captions ----

void THeadGrid::SetCommaText(const QString& text)
{
    captions_ = classlib::fromCommaText(text);
    update();
}

QString THeadGrid::GetCommaText() const
{
    return classlib::commaText(captions_);
}

QString THeadGrid::GetColCaption(int index) const
{
    checkIndex(index, SOutOfIndex);
    // captions_ is not tied to colCount_, so a valid column may have no caption; only a bad column
    // index throws.
    return index < captions_.size() ? captions_[index] : QString();
}

// ---- columns ----

void THeadGrid::SetColCount(int count)
{
    // An unchanged count keeps the widths set by SetColWidth; otherwise they are shared out anew.
    if (count == colCount_)
        return;
    colCount_ = std::max(count, 1);
    const auto size = std::size_t(colCount_);
    colWidths_.resize(size, 0);
    imageRects_.resize(size);
    colRects_.resize(size);
    // Never shrunk, so columns that are removed and added again get their old image index back.
    if (imageIndexes_.size() < size)
        imageIndexes_.resize(size, NoImage);
    shareWidth();
}

void THeadGrid::shareWidth()
{
    // The separators come off first and the last column takes the remainder: 105 pixels, 4 columns
    // and sepWidth_ 1 leave 102, which gives 25 each and 27 for the last.
    const int room = width() - (colCount_ - 1) * sepWidth_;
    std::fill(colWidths_.begin(), colWidths_.end(), room / colCount_);
    colWidths_.back() += room % colCount_;
}

int THeadGrid::GetColImageIndex(int index) const
{
    checkIndex(index, SOutOfIndex);
    return imageIndexes_[std::size_t(index)];
}

void THeadGrid::SetColImageIndex(int index, int imageIndex)
{
    // imageIndex has no upper limit here; columnImage treats one past the end of the list as no
    // image.
    if (index < 0 || index >= colCount_ || imageIndex < NoImage)
        throw EAssertionFailed(SOutOfIndexOrInvalid);
    imageIndexes_[std::size_t(index)] = imageIndex;
    // Clears the hit area at once, so the pointer cannot hit the removed image before the next
    // paint.
    if (imageIndex == NoImage)
        imageRects_[std::size_t(index)] = TRect();
    update();
}

int THeadGrid::GetColWidth(int index) const
{
    checkIndex(index, SOutOfIndex);
    return colWidths_[std::size_t(index)];
}

void THeadGrid::SetColWidth(int index, int width)
{
    if (index < 0 || index >= colCount_ || width < 0)
        throw EAssertionFailed(SOutOfIndexOrInvalid);
    colWidths_[std::size_t(index)] = width;
}

int THeadGrid::columnWidth(int index) const
{
    return strGrid_ ? strGrid_->GetColWidths(index) : colWidths_[std::size_t(index)];
}

// The pointer reaches into imageList_ and holds only as long as that list is kept. A missing list,
// an index outside it and a null image all count as no image.
const QImage* THeadGrid::columnImage(int index) const
{
    const int imageIndex = imageIndexes_[std::size_t(index)];
    if (!imageList_ || imageIndex < 0 || imageIndex >= imageList_->size())
        return nullptr;
    const QImage& image = (*imageList_)[imageIndex];
    return image.isNull() ? nullptr : &image;
}

// ---- the bound grid ----

void THeadGrid::SetStrGrid(classlib::TDrawGrid* grid)
{
    // Drops the old grid's connection first; otherwise its later destruction would make the header
    // forget the new grid.
    disconnect(gridGone_);
    strGrid_ = grid;
    if (grid)
        gridGone_ = connect(grid, &QObject::destroyed, this, [this] { forgetGrid(); });
    else
        sepWidth_ = 1;
    update();
}

void THeadGrid::forgetGrid()
{
    strGrid_ = nullptr;
    sepWidth_ = 1;
    update();
}

void THeadGrid::FitStrGrid()
{
    if (!strGrid_)
        return;
    SetColCount(strGrid_->GetColCount());
    resize(strGrid_->width(), height());
    // Widgets have no alignment, so the header always goes above the grid.
    QPoint gridAt = strGrid_->pos();
    // With different parents the grid's pos() is in another coordinate system, so its corner goes
    // through global coordinates into those of the header's parent.
    if (strGrid_->parentWidget() != parentWidget() && parentWidget())
        gridAt = parentWidget()->mapFromGlobal(strGrid_->mapToGlobal(QPoint(0, 0)));
    move(gridAt.x(), gridAt.y() - height());
}

void THeadGrid::SetAutoFixStrGrid(bool value)
{
    autoFitStrGrid_ = value;
    if (value && strGrid_)
        FitStrGrid();
}

// ---- looks ----

void THeadGrid::SetBorderColor(TColor value)
{
    if (value == borderColor_)
        return;
    borderColor_ = value;
    update();
}

void THeadGrid::SetBorderSides(TBorderSides value)
{
    if (value == borderSides_)
        return;
    borderSides_ = value;
    update();
}

void THeadGrid::SetSpaceing(int value)
{
    if (value == spaceing_)
        return;
    spaceing_ = value;
    update();
}

void THeadGrid::SetPicture(const QImage& value)
{
    picture_ = value;
    update();
}

void THeadGrid::SetImageList(TImageList value)
{
    imageList_ = std::move(value);
    update();
}

void THeadGrid::SetWordWrap(bool value)
{
    wordWrap_ = value;
    update();
}

void THeadGrid::SetImageLayOut(TImageLayOut value)
{
    imageLayOut_ = value;
    update();
}

void THeadGrid::SetColor(TColor value)
{
    color_ = value;
    update();
}

void THeadGrid::SetFont(const TFont& value)
{
    font_ = value;
    update();
}

// ---- painting ----

void THeadGrid::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setFont(font_.font);
    painter.setPen(colorOf(font_.color));
    painter.fillRect(rect(), colorOf(color_));
    // Must be settled before the columns are laid out, as their positions depend on it. A bound
    // grid without vertical lines leaves sepWidth_ at its earlier value.
    if (strGrid_ && strGrid_->GetGridLineWidth() > 0 && (strGrid_->GetOptions() & classlib::goVertLine))
        sepWidth_ = strGrid_->GetGridLineWidth();
    if (hasPicture(picture_))
        painter.drawImage(rect(), picture_);
    // One Column is carried through the loop, since each column is placed from the right edge of
    // the one before.
    Column column;
    for (int i = 0; i < colCount_; ++i)
        paintColumn(painter, i, column);
    paintBorders(painter);
    fireEvent(onPaint_, this);
}

void THeadGrid::paintColumn(QPainter& painter, int index, Column& column)
{
    const auto at = std::size_t(index);
    const int width = columnWidth(index);
    // A hidden column leaves column untouched, so the next one follows the last drawn. Its
    // rectangles are cleared to stop hits, and no draw event fires for it.
    if (width <= 0) {
        imageRects_[at] = colRects_[at] = TRect();
        return;
    }
    // With two columns of 50 and sepWidth_ 1, the first spans 1 to 49; the second gets left = 49 +
    // 1 + 2 = 52 and right = 49 + 50 = 99.
    if (index > 0)
        column.left = column.right + sepWidth_ + 2;
    column.right += width;
    const int bottom = height() - 2;
    column.image = columnImage(index);
    // Centred in the inner height but never above 1: in a header 25 high, bottom is 23 and a
    // 16-pixel image starts at (23 - 16) / 2 + 1 = 4.
    column.imageTop = column.image ? std::max((bottom - column.image->height()) / 2 + 1, 1) : 0;
    column.imageRoom = column.image ? column.image->width() + spaceing_ : 0;
    imageRects_[at] = TRect();

    const QString caption = index < captions_.size() ? captions_[index] : QString();
    const int textWidth = ZorControl::textWidth(painter, caption);
    // The image and its gap count towards the fit: a 40-pixel caption plus 20 for the image is 60,
    // over the 49 of a column from 1 to 49, so it wraps if wordWrap_ is on.
    if (textWidth + column.imageRoom > column.right - column.left + 1 && wordWrap_)
        paintTwoLines(painter, caption, column, index);
    else
        paintOneLine(painter, caption, column, index);

    // The hit area reaches back over the separator on the left, so a column whose left is 52 is
    // hit from 50 on when sepWidth_ is 1.
    colRects_[at] = {column.left - sepWidth_ - 1, 1, column.right, bottom};
    fireEvent(onCustomColDraw_, this, toQRect(column.left, 1, column.right, bottom), index);
}

// Places text and image as one block. In a column from 1 to 49, with 20 for the text and 20 for
// the image, 9 pixels are left: centred starts at 5, right-justified at 10. A block wider than the
// column starts at the left edge and runs over on the right.
int THeadGrid::blockStart(const Column& column, int textWidth) const
{
    const int room = column.right - column.left + 1 - textWidth - column.imageRoom;
    int x = column.left;
    if (alignment_ == taRightJustify)
        x = column.right + 1 - textWidth - column.imageRoom;
    else if (alignment_ == taCenter)
        x = column.left + room / 2;
    return std::max(x, column.left);
}

void THeadGrid::paintTwoLines(QPainter& painter, const QString& caption, const Column& column, int index)
{
    const QByteArray gbk = classlib::toGbk(caption);
    const qsizetype split = captionSplitPoint(gbk);
    const QString first = classlib::fromGbk(gbk.left(split));
    const QString second = classlib::fromGbk(gbk.mid(split));
    const int middle = (height() - 2) / 2;
    const int bottom = height() - 2;
    const int align = alignmentFlag(alignment_) | SingleLine;
    if (!column.image) {
        painter.drawText(toQRect(column.left, 1, column.right, middle), align, first);
        painter.drawText(toQRect(column.left, middle + 1, column.right, bottom), align, second);
        return;
    }
    // With an image, the second half sets the width of the text block: the first half is centred
    // above it, and the image stands beside both.
    const int secondWidth = textWidth(painter, second);
    const int x = blockStart(column, secondWidth);
    const int textStart = imageLayOut_ == glLeft ? x + column.imageRoom : x;
    if (imageLayOut_ == glLeft)
        placeImage(painter, index, x, column);
    painter.drawText(toQRect(textStart, 1, textStart + secondWidth, middle), Qt::AlignHCenter | SingleLine, first);
    painter.drawText(toQRect(textStart, middle + 1, column.right, bottom), Qt::AlignLeft | SingleLine, second);
    if (imageLayOut_ == glRight)
        placeImage(painter, index, x + secondWidth + spaceing_, column);
}

void THeadGrid::paintOneLine(QPainter& painter, const QString& caption, const Column& column, int index)
{
    const int bottom = height() - 2;
    if (!column.image) {
        const QRect box = toQRect(column.left, 1, column.right, bottom);
        // Only a caption without an image is elided; beside an image it is cut off at the column's
        // right edge.
        const QString shown = painter.fontMetrics().elidedText(caption, Qt::ElideRight, box.width());
        painter.drawText(box, alignmentFlag(alignment_) | SingleLine, shown);
        return;
    }
    const int textWidth = ZorControl::textWidth(painter, caption);
    const int x = blockStart(column, textWidth);
    if (imageLayOut_ == glLeft) {
        placeImage(painter, index, x, column);
        painter.drawText(toQRect(x + column.imageRoom, 1, column.right, bottom), Qt::AlignLeft | SingleLine, caption);
    } else {
        painter.drawText(toQRect(x, 1, column.right, bottom), Qt::AlignLeft | SingleLine, caption);
        placeImage(painter, index, x + textWidth + spaceing_, column);
    }
}

// Needs a non-null column.image. The image is drawn at full size, but its hit area ends at the
// column's edge; an image that starts beyond that edge gets an empty area that no point hits.
void THeadGrid::placeImage(QPainter& painter, int index, int x, const Column& column)
{
    const QImage& image = *column.image;
    painter.drawImage(QPoint(x, column.imageTop), image);
    imageRects_[std::size_t(index)] = {x, column.imageTop, std::min(x + image.width(), column.right),
                                       std::min(column.imageTop + image.height(), height() - 2)};
}

void THeadGrid::paintBorders(QPainter& painter) const
{
    // The strips do not overlap except at the top left; with all four sides on, only the bottom
    // right pixel gets no border colour.
    const QColor color = colorOf(borderColor_);
    const int w = width();
    const int h = height();
    // Lines from a point to a point, the end point left out.
    if (borderSides_ & sdLeft)
        painter.fillRect(0, 0, 1, h - 1, color);
    if (borderSides_ & sdTop)
        painter.fillRect(0, 0, w - 1, 1, color);
    if (borderSides_ & sdRight)
        painter.fillRect(w - 1, 0, 1, h - 1, color);
    if (borderSides_ & sdBottom)
        painter.fillRect(0, h - 1, w - 1, 1, color);
}

// ---- mouse ----

int THeadGrid::GetCol(int x, int y) const
{
    for (int i = 0; i < int(colRects_.size()); ++i)
        if (colRects_[std::size_t(i)].Contains(x, y))
            return i;
    return -1;
}

bool THeadGrid::IsInColRect(int x, int y, int index) const
{
    return index >= 0 && index < int(colRects_.size()) && colRects_[std::size_t(index)].Contains(x, y);
}

bool THeadGrid::IsInImageRect(int x, int y) const
{
    // hotCol_ can outlast its column when the count shrinks, hence the range check.
    if (mouseInside_)
        return hotCol_ >= 0 && hotCol_ < int(imageRects_.size()) && imageRects_[std::size_t(hotCol_)].Contains(x, y);
    return std::any_of(imageRects_.begin(), imageRects_.end(), [x, y](const TRect& r) { return r.Contains(x, y); });
}

void THeadGrid::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    const int col = GetCol(at.x(), at.y());
    // Over a gap or beyond the last column hotCol_ keeps its earlier value, and leaving the header
    // does not reset it.
    if (col >= 0)
        hotCol_ = col;
    setCursor(IsInImageRect(at.x(), at.y()) ? Qt::PointingHandCursor : Qt::ArrowCursor);
    fireEvent(onMouseMove_, this, event->buttons(), event->modifiers(), at.x(), at.y());
}

void THeadGrid::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    const QPointer<THeadGrid> self(this);
    fireEvent(onMouseDown_, this, event->button(), event->modifiers(), at.x(), at.y());
    // The handler may have closed the page that holds the header.
    if (!self)
        return;
    // hotCol_ comes from the last move, not from this press. The image lies inside its column, so
    // it is tested first and a press fires at most one of the two events. These handlers may
    // destroy the header too, so no member may be used after them.
    if (IsInImageRect(at.x(), at.y()))
        fireEvent(onColImageClick_, this, hotCol_);
    else if (IsInColRect(at.x(), at.y(), hotCol_))
        fireEvent(onColClick_, this, hotCol_);
}

void THeadGrid::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    fireEvent(onMouseUp_, this, event->button(), event->modifiers(), at.x(), at.y());
}

void THeadGrid::enterEvent(QEnterEvent* event)
{
    // Until leaveEvent, this narrows IsInImageRect to the hot column.
    mouseInside_ = true;
    QWidget::enterEvent(event);
}

void THeadGrid::leaveEvent(QEvent* event)
{
    mouseInside_ = false;
    QWidget::leaveEvent(event);
}

void THeadGrid::contextMenuEvent(QContextMenuEvent* event)
{
    bool handled = false;
    fireEvent(onContextPopup_, this, event->pos(), handled);
    // Qt passes an unaccepted context menu event on to the parent widget, so an unhandled popup
    // can still be served there.
    event->setAccepted(handled);
}

}  // namespace ZorControl
