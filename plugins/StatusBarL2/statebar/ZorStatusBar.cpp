/*
 * Draws the strip into a back buffer, which paintEvent copies to the screen, and reacts to two
 * timers and the mouse. Setters store values and pictures; RebuildPictures derives layout_ and the
 * work pictures from them, and the Draw methods compose these in buffer_. Since layout_ is only as
 * fresh as the last rebuild, drawing first compares the buffer's size with the widget's, while the
 * mouse and rectangle queries call Layout() anew. Clicks, leaving and rotation are passed to
 * handlers, which may be unset.
 */
#include "StatusBarL2/statebar/ZorStatusBar.h"

#include "StatusBarL2/statebar/ThemeReads.h"

#include "ZorControl/general/paint/Canvas.h"
#include "ZorControl/general/paint/Fonts.h"
#include "palettehub/ColorThemeInterface.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScopeGuard>

#include <algorithm>

namespace StatusBarL2 {
namespace {

constexpr int RotationDelayMs = 30;
constexpr int MarqueeTextTop = 6;
constexpr int IconTop = 2;
constexpr int DefaultIconSize = 16;
const QString LabelEnd = QStringLiteral(":");

// The default speed 75 gives 25 ms. Speeds of 99 and more stay at 1, because a QTimer with
// interval 0 fires on every pass of the event loop.
int MarqueeIntervalOf(int speed)
{
    return std::max(1, 100 - speed);
}

// The picture stretched over a size; black without a picture.
QImage Stretched(const QImage& picture, int width, int height)
{
    if (width <= 0 || height <= 0)
        return {};
    // The result must be opaque: a marquee tick draws it over the previous frame, whose text would
    // otherwise stay visible.
    if (picture.isNull()) {
        QImage black(width, height, QImage::Format_RGB32);
        black.fill(Qt::black);
        return black;
    }
    return picture.scaled(width, height, Qt::IgnoreAspectRatio, Qt::FastTransformation)
        .convertToFormat(QImage::Format_RGB32);
}

// Gives the icon a width before SetRightTitle is called; the hit test and the marquee's wrap both
// count with it.
QImage BlankIcon()
{
    QImage icon(DefaultIconSize, DefaultIconSize, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::transparent);
    return icon;
}

}  // namespace

TZorStatusBar::TZorStatusBar(QWidget* parent) : QWidget(parent), icon_(BlankIcon())
{
    slots_[0].Kind = skFirst;
    slots_[1].Kind = skSecond;
    slots_[2].Kind = skThird;
    setMouseTracking(true);
    // Qt no longer clears the widget before painting, so paintEvent has to cover the whole area it
    // is asked for.
    setAttribute(Qt::WA_OpaquePaintEvent);
    marqueeTimer_.setInterval(MarqueeIntervalOf(scrollSpeed_));
    connect(&marqueeTimer_, &QTimer::timeout, this, [this] { MarqueeTick(); });
    timerLeft_.setInterval(RotationDelayMs);
    connect(&timerLeft_, &QTimer::timeout, this, [this] { RotationTick(); });
    // Comes last because it also measures the marquee and draws everything, which needs the slots
    // and the icon in place. The marquee timer is not started here.
    GetColor();
}

TZorStatusBar::~TZorStatusBar() = default;

// ---- Slots ------------------------------------------------------------------------

void TZorStatusBar::SetTextSH(const TZorStatusBarValues& values)
{
    SetSlot(0, values);
}

void TZorStatusBar::SetTextSZ(const TZorStatusBarValues& values)
{
    SetSlot(1, values);
}

void TZorStatusBar::SetText300(const TZorStatusBarValues& values)
{
    SetSlot(2, values);
}

// The kind belongs to the position, so the one in values is ignored. Nothing is drawn until a
// refresh.
void TZorStatusBar::SetSlot(int slot, const TZorStatusBarValues& values)
{
    const int kind = slots_[slot].Kind;
    slots_[slot] = values;
    slots_[slot].Kind = kind;
}

void TZorStatusBar::Refresh()
{
    RebuildPictures();
    repaint();
}

void TZorStatusBar::RefreshSlot(int slot)
{
    // After a size change layout_ and all pictures are out of date, so one slot alone cannot be
    // redrawn.
    if (buffer_.size() != size()) {
        Refresh();
        return;
    }
    PaintSlotPicture(slot);
    {
        // The painter ends with this block, before repaint runs paintEvent at once and reads the
        // buffer.
        QPainter canvas(&buffer_);
        DrawSlotPart(canvas, slot);
    }
    repaint(SlotRect(slot));
}

QRect TZorStatusBar::SlotRect(int slot) const
{
    const int partWidth = Layout().PartWidth;
    return {slot * partWidth, 0, std::max(partWidth, 0), height()};
}

// ---- Marquee ----------------------------------------------------------------------

void TZorStatusBar::SetRightText(const QString& text)
{
    rightText_ = MarqueeDisplayText(text);
    // An empty text clears the shown text but keeps the old items and their widths.
    if (std::optional<QStringList> items = MarqueeItems(text))
        items_ = std::move(*items);
    MeasureMarquee();
    marqueeTimer_.start();
    // Starts just beyond the right edge. Layout() is used because layout_ may still belong to an
    // earlier size.
    position_ = Layout().MarqueeWidth;
    RedrawMarquee();
}

// Needed after a change of text, items, caption font or scroll colour, since strip_ and
// itemWidths_ are made from them. Each width includes the gap, so that their running sum follows
// the shown text.
void TZorStatusBar::MeasureMarquee()
{
    strip_.SetText(rightText_, look_.CaptionFont, ZorControl::colorOf(look_.ScrollText));
    itemWidths_.clear();
    for (const QString& item : items_)
        itemWidths_.push_back(ZorControl::textWidth(look_.CaptionFont, item + MarqueeItemGap, &MeasureDevice()));
}

void TZorStatusBar::SetScrollSpeed(int speed)
{
    // Setting the interval of a running QTimer restarts its wait, which an unchanged speed should
    // not cause.
    if (speed == scrollSpeed_)
        return;
    scrollSpeed_ = speed;
    marqueeTimer_.setInterval(MarqueeIntervalOf(speed));
}

// Stopping keeps position_, so the text goes on from the same place.
void TZorStatusBar::SetMouseLeaveScrolling(bool scrolling)
{
    if (scrolling)
        marqueeTimer_.start();
    else
        marqueeTimer_.stop();
}

void TZorStatusBar::MarqueeTick()
{
    // Brings layout_ up to date before the new position is taken from its marquee width.
    if (buffer_.size() != size())
        RebuildPictures();
    position_ = NextMarqueePosition(position_, strip_.Width(), layout_.MarqueeWidth, icon_.width());
    RedrawMarquee();
}

void TZorStatusBar::RedrawMarquee()
{
    if (buffer_.size() != size())
        RebuildPictures();
    if (!layout_.HasMarquee())
        return;
    {
        QPainter canvas(&buffer_);
        DrawMarquee(canvas);
    }
    // Leaves the painting to the event loop, where pending updates merge, unlike the immediate
    // repaint of a slot.
    update(MarqueeRect());
}

QRect TZorStatusBar::MarqueeRect() const
{
    const TStatusBarLayout layout = Layout();
    return layout.HasMarquee() ? QRect(layout.MarqueeLeft(), 0, layout.MarqueeWidth, height()) : QRect();
}

// ---- Rotation ---------------------------------------------------------------------

int TZorStatusBar::GetNextCodeNum(int code) const
{
    return NextCodeNum(rotation_, code);
}

// A second call within the 30 ms restarts the wait, so both make one turn.
void TZorStatusBar::StartRotation()
{
    scrolling_ = true;
    timerLeft_.start();
}

void TZorStatusBar::RotationTick()
{
    // Makes the repeating timer fire once per StartRotation.
    timerLeft_.stop();
    // Becomes 0 when the current code is not in the list, and then stays 0 until SetCurrCodeNum,
    // unless the list holds a 0.
    currCodeNum_ = GetNextCodeNum(currCodeNum_);
    rowId_ = 1;
    // The handler still sees Scrolling() as true, with the new code and row 1 already set; the
    // guard clears the flag even if the handler throws.
    const auto done = qScopeGuard([this] { scrolling_ = false; });
    if (onDrawStatus_)
        onDrawStatus_();
}

// ---- Look -------------------------------------------------------------------------

void TZorStatusBar::SetAlignment(TAlignment alignment)
{
    alignment_ = alignment;
    Refresh();
}

void TZorStatusBar::SetBackground(const QImage& picture)
{
    background_ = picture;
    Refresh();
}

void TZorStatusBar::SetBackground2(const QImage& picture)
{
    background2_ = picture;
    Refresh();
}

void TZorStatusBar::SetRightTitle(const QImage& picture)
{
    icon_ = picture;
    Refresh();
}

void TZorStatusBar::GetColor()
{
    const auto theme = palettehub::ColorThemeServices.get();
    const auto colorSet = theme ? theme->GetCurColorSet() : nullptr;
    // Valid only while colorSet is held.
    palettehub::IColorSet* colors = colorSet.get();
    look_.PriceDown = ThemeColor(colors, "StBarPriceDown");
    look_.PriceSame = ThemeColor(colors, "StBarPriceSame");
    look_.PriceUp = ThemeColor(colors, "StBarPriceUp");
    look_.ScrollText = ThemeColor(colors, "StBarScrollText");
    look_.Volume = ThemeColor(colors, "Volume2");
    look_.Caption = ThemeColor(colors, "StBarCaptionFont");
    look_.VerLine = ThemeColor(colors, "StBarVerLine");
    look_.VerLineShadow = ThemeColor(colors, "StBarVerLineShadow");
    look_.CaptionFont = ThemeFont("CaptionFont9", font());
    look_.NormalFont = ThemeFont("NormalFont10", font());
    // The new font and colour go into the marquee's text and widths before Refresh draws them.
    MeasureMarquee();
    Refresh();
}

// ---- Drawing ----------------------------------------------------------------------

void TZorStatusBar::RebuildPictures()
{
    // Everything below is sized by this layout, so it comes first. Left aligned at 1000 x 23, the
    // backgrounds become 690 x 23 and 310 x 23.
    layout_ = LayoutOf(alignment_, width());
    const int h = height();
    // At least 1 x 1, because a QPainter cannot paint on an empty image.
    buffer_ = QImage(std::max(width(), 1), std::max(h, 1), QImage::Format_RGB32);
    indexBackground_ = Stretched(background_, layout_.MarqueeLeft(), h);
    marqueeBackground_ = Stretched(background2_, layout_.MarqueeWidth, h);
    for (int slot = 0; slot < 3; ++slot)
        PaintSlotPicture(slot);
    DrawAll();
}

void TZorStatusBar::PaintSlotPicture(int slot)
{
    // A part width of exactly 32 passes HasSlotValues yet leaves a picture 0 pixels wide, hence
    // the second test.
    if (!layout_.HasSlotValues() || layout_.SlotPictureWidth() == 0 || height() <= 0) {
        slotPictures_[slot] = QImage();
        return;
    }
    QImage& picture = slotPictures_[slot];
    if (picture.size() != QSize(layout_.SlotPictureWidth(), height()))
        picture = QImage(layout_.SlotPictureWidth(), height(), QImage::Format_RGB32);
    PaintSlot(picture, background_, slots_[slot], look_);
}

void TZorStatusBar::DrawAll()
{
    // A new QImage holds undefined pixels, and the parts and marquee may not reach the right edge.
    buffer_.fill(Qt::black);
    QPainter canvas(&buffer_);
    for (int slot = 0; slot < 3; ++slot)
        DrawSlotPart(canvas, slot);
    DrawMarquee(canvas);
}

void TZorStatusBar::DrawSlotPart(QPainter& canvas, int slot)
{
    const int partWidth = layout_.PartWidth;
    if (partWidth <= 0)
        return;
    const QRect part(slot * partWidth, 0, partWidth, height());
    // Takes the same rectangle from the stretched background, which wipes the old slot and keeps
    // the picture continuous across the slots.
    canvas.drawImage(part.topLeft(), indexBackground_, part);
    canvas.setFont(look_.CaptionFont);
    canvas.setPen(ZorControl::colorOf(look_.Caption));
    ZorControl::textOut(canvas, SlotLabelLeft(layout_, slot), height() / 2 - 5, slots_[slot].Name + LabelEnd);
    if (!layout_.HasSlotValues())
        return;
    canvas.drawImage(SlotPictureLeft(layout_, slot), 0, slotPictures_[slot]);
    // Dividers stand at the left of the second and third slot, at 230 and 460 for a part width of
    // 230.
    if (slot == 0)
        return;
    ZorControl::Canvas::VertLine(canvas, part.left(), look_.VerLine, 1, height() - 2);
    ZorControl::Canvas::VertLine(canvas, part.left() + 1, look_.VerLineShadow, 1, height() - 2);
}

void TZorStatusBar::DrawMarquee(QPainter& canvas)
{
    if (!layout_.HasMarquee())
        return;
    const int left = layout_.MarqueeLeft();
    const int width = layout_.MarqueeWidth;
    canvas.drawImage(left, 0, marqueeBackground_);
    strip_.Draw(canvas, left + position_, MarqueeTextTop, left, left + width);
    // Relative to the marquee, as it also picks the piece of background. Marquee 310 and icon 16
    // give 292 to 309: this is drawn again over the text, so that the text vanishes before the
    // icon, which goes on top at 294.
    const QRect iconPlace(width - icon_.width() - 2, 0, icon_.width() + 2, height());
    canvas.drawImage(QPoint(left + iconPlace.left(), 0), marqueeBackground_, iconPlace);
    canvas.drawImage(left + width - icon_.width(), IconTop, icon_);
}

void TZorStatusBar::paintEvent(QPaintEvent* event)
{
    if (buffer_.size() != size())
        RebuildPictures();
    QPainter canvas(this);
    canvas.drawImage(event->rect(), buffer_, event->rect());
}

void TZorStatusBar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    RebuildPictures();
}

// ---- Mouse ------------------------------------------------------------------------

TStatBarArea TZorStatusBar::MouseRectType(QPoint point) const
{
    const THitState state{width(), height(), icon_.width(), strip_.Width(), position_};
    // The qualified name is needed, as the member of the same name hides the free function.
    return StatusBarL2::MouseRectType(Layout(), state, point);
}

void TZorStatusBar::mouseMoveEvent(QMouseEvent* event)
{
    const TStatBarArea area = MouseRectType(event->position().toPoint());
    const bool overLink = area == TStatBarArea::sbaIcon || area == TStatBarArea::sbaScroll;
    setCursor(overLink ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // Holds the text still so an item can be clicked. Moving off the text does not restart it;
    // SetMouseLeaveScrolling(true) or SetRightText does.
    if (area == TStatBarArea::sbaScroll)
        marqueeTimer_.stop();
}

void TZorStatusBar::mousePressEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    const TStatBarArea area = MouseRectType(point);
    if (event->button() == Qt::RightButton) {
        if (onRightClick_)
            onRightClick_(*this, area);
    } else if (event->button() == Qt::LeftButton) {
        LeftClick(point, area);
    }
}

void TZorStatusBar::LeftClick(QPoint point, TStatBarArea area)
{
    if (area == TStatBarArea::sbaScroll && !items_.isEmpty()) {
        // Turns the click into pixels from the text's start: x = 800 with the marquee at 690 and
        // position 50 gives 60.
        const std::optional<int> item =
            StatusBarL2::ClickedItem(itemWidths_, point.x() - Layout().MarqueeLeft() - position_);
        // A dropped click does not reach onClick_ either.
        if (!item)
            return;
        // Set before onClick_, so the handler can read ClickedItem(). It may be one more than the
        // number of items, as the hit area reaches past the text's end.
        clickedItem_ = *item;
    }
    if (onClick_)
        onClick_(*this, area);
}

void TZorStatusBar::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    if (onMouseLeave_)
        onMouseLeave_();
}

}  // namespace StatusBarL2
