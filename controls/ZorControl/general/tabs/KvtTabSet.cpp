/*
 * Lays out, paints and operates a strip of tabs along one of the four sides. Each unlocked paint
 * measures the tabs into positions_, draws the strip into bitmap_ and copies that to the screen;
 * mouse handling then hit-tests against the same positions_. A position counts the unhidden tabs
 * from firstTab_ on, while an index counts all entries of tabs_; AbsIndex and RelativeIndex
 * convert between them, and tabIndex_ and hotTab_ are compared with positions when painting.
 * Selection goes through SetTabIndex, which asks CanChange first and reports the click last.
 * Handlers can replace much of the drawing and may even destroy the control.
 */
#include "ZorControl/general/tabs/KvtTabSet.h"

#include "ZorControl/general/paint/Fonts.h"
#include "ZorControl/general/paint/Pictures.h"
#include "ZorControl/general/tabs/detail/VerticalText.h"

#include <QEnterEvent>
#include <QFontMetrics>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScopedValueRollback>
#include <QShortcutEvent>

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <utility>

namespace ZorControl {

namespace {

constexpr QStringView FlaggedCaption = u"/*";

// The miter join keeps the corners of a wide tab outline sharp.
QPen edgePen(TColor color, int width)
{
    return QPen(colorOf(color), width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
}

}  // namespace

TKvtTabSet::TKvtTabSet(QWidget* parent)
    : QWidget(parent),
      tabs_(this)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, move events arrive only while a button is held, and the hot tab could not
    // follow the pointer.
    setMouseTracking(true);
    resize(200, 30);
    // Any change made through the font set's own setters repaints the strip, which
    // SetOrientationFontSet relies on.
    orientationFontSet_.SetOnChange([this](QObject*) { update(); });
}

// ---- properties

template <typename T>
void TKvtTabSet::storeInvalidating(T& field, T value)
{
    if (field == value)
        return;
    field = value;
    update();
}

// Stores the value before calling Changed, so that Changed already works with it. If Changed
// throws, the exception goes on to the caller, and the old value is put back first when
// restoreOnError is set, as the tab height and width setters ask.
template <typename T>
void TKvtTabSet::storeChanging(T& field, T value, bool restoreOnError)
{
    if (field == value)
        return;
    const T old = std::exchange(field, value);
    try {
        Changed();
    } catch (...) {
        if (restoreOnError)
            field = old;
        throw;
    }
}

// The picture and font setters store without comparing, so setting an equal value repaints too.
void TKvtTabSet::SetGlaphNoSel(const QImage& value)
{
    glaphNoSel_ = value;
    Changed();
}

void TKvtTabSet::SetGlaphSel(const QImage& value)
{
    glaphSel_ = value;
    Changed();
}

void TKvtTabSet::SetGlaphHot(const QImage& value)
{
    glaphHot_ = value;
    Changed();
}

void TKvtTabSet::SetGlaphLastMouse(const QImage& value)
{
    glaphLastMouse_ = value;
    Changed();
}

void TKvtTabSet::SetGlaphDisEnabled(const QImage& value)
{
    glaphDisEnabled_ = value;
    Changed();
}

void TKvtTabSet::SetBKPicture(const QImage& value)
{
    bkPicture_ = value;
    Changed();
}

void TKvtTabSet::SetFontSel(const TFont& value)
{
    fontSel_ = value;
    Changed();
}

void TKvtTabSet::SetFontNoSel(const TFont& value)
{
    fontNoSel_ = value;
    Changed();
}

void TKvtTabSet::SetFontDisEanbled(const TFont& value)
{
    fontDisEnabled_ = value;
    Changed();
}

void TKvtTabSet::SetFontMouseMove(const TFont& value)
{
    fontMouseMove_ = value;
    Changed();
}

void TKvtTabSet::SetEdgeColor(TColor value)
{
    storeInvalidating(edgeColor_, value);
}

void TKvtTabSet::SetPicTransColor(TColor value)
{
    storeChanging(picTransColor_, value);
}

void TKvtTabSet::SetBackgroundColor(TColor value)
{
    storeInvalidating(backgroundColor_, value);
}

void TKvtTabSet::SetSelectedColor(TColor value)
{
    storeInvalidating(selectedColor_, value);
}

void TKvtTabSet::SetUnselectedColor(TColor value)
{
    storeInvalidating(unselectedColor_, value);
}

void TKvtTabSet::SetDisEnabledColor(TColor value)
{
    storeInvalidating(disEnabledColor_, value);
}

// Copies value by value through the setters, which leaves the change callback installed by the
// constructor in place.
void TKvtTabSet::SetOrientationFontSet(const TOrientationFontSet& value)
{
    orientationFontSet_.SetIsOrientationChar(value.GetIsOrientationChar());
    orientationFontSet_.SetLeft(value.GetLeft());
    orientationFontSet_.SetTop(value.GetTop());
    orientationFontSet_.SetOrientationDegree(value.GetOrientationDegree());
}

void TKvtTabSet::SetEdgeWidth(int value)
{
    // Widths below 1 are ignored and the old width stays.
    if (value >= 1)
        storeInvalidating(edgeWidth_, value);
}

void TKvtTabSet::SetSpaceGrap(int value)
{
    storeInvalidating(spaceGrap_, value);
}

void TKvtTabSet::SetFullTabs(bool value)
{
    storeChanging(fullTabs_, value);
}

void TKvtTabSet::SetStartMargin(int value)
{
    storeInvalidating(startMargin_, value);
}

void TKvtTabSet::SetEndMargin(int value)
{
    storeInvalidating(endMargin_, value);
}

void TKvtTabSet::SetTabHeight(int value)
{
    storeChanging(tabHeight_, value, true);
}

void TKvtTabSet::SetTabWidth(int value)
{
    storeChanging(tabWidth_, value, true);
}

void TKvtTabSet::SetTabHigher(int value)
{
    storeChanging(tabHigher_, value);
}

void TKvtTabSet::SetTabPosition(TTabPosition value)
{
    storeChanging(tabPosition_, value);
}

void TKvtTabSet::SetIdentWidth(int value)
{
    identWidth_ = value;
    update();
}

void TKvtTabSet::SetParentBackground(bool value)
{
    storeInvalidating(parentBackground_, value);
}

void TKvtTabSet::SetTabs(const QStringList& value)
{
    tabs_.Clear();
    tabs_.AddStrings(value);
    // With -1 in place SetTabIndex(0) cannot return early, so the first tab goes through CanChange
    // and reports a click even if 0 was selected before. If CanChange refuses, no tab is selected.
    tabIndex_ = -1;
    if (tabs_.Count() > 0)
        SetTabIndex(0);
    else
        Changed();
}

// Selecting the current value does nothing, an unselectable value throws, and a refusal by
// CanChange leaves everything as it was. The click is fired last, so its handler sees the new
// selection and nothing here touches the object after it.
void TKvtTabSet::SetTabIndex(int value)
{
    if (value == tabIndex_)
        return;
    if (!isSelectableTabIndex(value, tabs_.Count()))
        throw std::out_of_range("TKvtTabSet.SetTabIndex越界");
    if (!CanChange(value))
        return;
    tabIndex_ = value;
    Changed();
    fireEvent(onClick_, this);
}

// Needs no layout work of its own, since the next unlocked paint measures the tabs again.
void TKvtTabSet::Changed()
{
    update();
}

// ---- positions and indices

int TKvtTabSet::AbsIndex(int position) const
{
    // No position stands for no tab, whatever the offset.
    if (position < 0)
        return -1;
    // Added in 64 bits because a large position plus firstTab_ could overflow an int. With
    // firstTab_ = 2, position 1 becomes n = 3, the fourth unhidden tab.
    const qint64 n = qint64(position) + firstTab_;
    return tabs_.AbsIndex(int(std::min<qint64>(n, std::numeric_limits<int>::max())));
}

int TKvtTabSet::RelativeIndex(int index) const
{
    return tabs_.RelativeIndex(index, firstTab_);
}

bool TKvtTabSet::isVertical() const
{
    return tabPosition_ == TTabPosition::tpLeft || tabPosition_ == TTabPosition::tpRight;
}

// Where the band of tabs starts across the strip. For top tabs in a strip 30 high with tabHeight_
// 22 it is 8, and the 8 pixels above are the room into which a selected tab can rise; bottom and
// right tabs start at 0 and grow the other way.
int TKvtTabSet::bandOffset() const
{
    switch (tabPosition_) {
    case TTabPosition::tpTop: return height() - tabHeight_;
    case TTabPosition::tpLeft: return width() - tabHeight_;
    default: return 0;
    }
}

int TKvtTabSet::ItemAtPos(QPoint point, bool any)
{
    if (!rect().contains(point))
        return -1;
    // Swapping x and y for vertical strips lets the search below treat x as the direction along
    // the strip. The hit handler gets this swapped point as well.
    const QPoint along = isVertical() ? point.transposed() : point;
    const int band = bandOffset();
    int result = -1;
    // With any set, only the place along the strip counts and the band is not checked.
    if (any || (along.y() >= band && along.y() <= band + tabHeight_)) {
        const auto hit = std::ranges::find_if(positions_, [&](quint32 position) {
            return tabStartOf(position) <= along.x() && along.x() <= tabStartOf(position) + tabWidthOf(position);
        });
        if (hit != positions_.end())
            result = int(hit - positions_.begin());
    }
    // The handler also hears of a miss inside the control, as -1; a point outside the control
    // returned earlier without an event.
    fireEvent(onTabHitProc_, this, result, along);
    return result;
}

QRect TKvtTabSet::ItemRect(int position) const
{
    // A position that is not laid out, such as -1 for no hot tab, gives an empty rectangle, and an
    // update of that does nothing.
    if (position < 0 || position >= int(positions_.size()))
        return {};
    const int start = tabStartOf(positions_[position]);
    const int width = tabWidthOf(positions_[position]);
    const int band = bandOffset();
    return isVertical() ? QRect(band, start, tabHeight_, width) : QRect(start, band, width, tabHeight_);
}

// Moves only the outer edge of a selected tab and leaves the other three. A top tab starting at y
// 8 with tabHigher_ 3 is painted from y 5 down to its usual bottom.
QRect TKvtTabSet::paintedRect(int position, bool selected) const
{
    QRect rect = ItemRect(position);
    if (!selected)
        return rect;
    switch (tabPosition_) {
    case TTabPosition::tpLeft: rect.setLeft(rect.left() - tabHigher_); break;
    case TTabPosition::tpTop: rect.setTop(rect.top() - tabHigher_); break;
    case TTabPosition::tpRight: rect.setRight(rect.right() + tabHigher_); break;
    case TTabPosition::tpBottom: rect.setBottom(rect.bottom() + tabHigher_); break;
    }
    return rect;
}

// Takes a list index, while tabIndex_ is a position, hence the conversion. Disabled wins over
// selected, the same order as in paintTab, so a tab is measured in the font it is normally drawn
// in.
const TFont& TKvtTabSet::measuringFont(int index) const
{
    if (!tabs_.GetEnabled(index))
        return fontDisEnabled_;
    return index == AbsIndex(tabIndex_) ? fontSel_ : fontNoSel_;
}

int TKvtTabSet::ItemWidth(int index) const
{
    // A fixed width is used as it is, without identWidth_. Otherwise a text 40 wide with
    // identWidth_ 10 gives 50.
    if (tabWidth_ != 0)
        return tabWidth_;
    // Text is measured for the image it will be drawn on; the widget stands in until that image
    // exists.
    const QPaintDevice* device = bitmap_.isNull() ? static_cast<const QPaintDevice*>(this) : &bitmap_;
    return textWidth(measuringFont(index).font, tabs_.Get(index), device) + identWidth_;
}

// The handler can replace tabWidth, which comes in holding the computed width.
void TKvtTabSet::MeasureTab(int index, int& tabWidth)
{
    fireEvent(onMeasureTab_, this, index, tabWidth);
}

// Fills positions_ with the packed start and width of each tab that fits and returns their number.
// Hidden tabs are skipped without counting towards first, which makes entry p of positions_ the
// tab that AbsIndex(p) finds while first equals firstTab_. SetupTabPositions keeps the two equal.
int TKvtTabSet::CalcTabPositions(int start, int stop, int first)
{
    positions_.clear();
    firstIndex_ = -1;
    lastIndex_ = -1;
    // 64 bits: a measuring hook may answer any width.
    const qint64 end = qint64(stop) + spaceGrap_;
    qint64 pos = start;
    int count = 0;
    int i = 0;
    while (pos < end && i < tabs_.Count()) {
        if (!tabs_.GetVisibles(i)) {
            ++i;
            continue;
        }
        if (first > 0) {  // scrolled off
            --first;
            ++i;
            continue;
        }
        if (firstIndex_ < 0)
            firstIndex_ = i;
        int width = ItemWidth(i);
        MeasureTab(i, width);
        const quint32 position = packTabPosition(int(pos), width);
        pos += qint64(width) + spaceGrap_;
        // A tab that would run past the end is dropped and ends the layout, unless fullTabs_ is
        // set, which keeps that cut-off tab as the last one.
        if (end < pos && !fullTabs_)
            break;
        positions_.push_back(position);
        lastIndex_ = i;
        ++count;
        ++i;
    }
    return count;
}

void TKvtTabSet::SetupTabPositions()
{
    // The image is at least tabHeight_ thick even when the control is thinner; DoPaint copies only
    // the part that the control covers.
    const QSize size = isVertical() ? QSize(std::max(width(), tabHeight_), height())
                                    : QSize(width(), std::max(height(), tabHeight_));
    if (bitmap_.size() != size)
        bitmap_ = QImage(size, QImage::Format_RGB32);  // null for an empty size
    const int stripLength = isVertical() ? height() : width();
    visibleTabs_ = CalcTabPositions(startMargin_, stripLength - endMargin_, firstTab_);
}

// ---- painting

template <typename Drawing>
void TKvtTabSet::withCanvas(Drawing&& draw)
{
    // Qt allows one active painter on an image, so calls nested in a running paint, such as
    // PaintIndex from DoPainting, must share its painter instead of opening a second.
    if (canvas_) {
        draw(*canvas_);
        return;
    }
    if (bitmap_.isNull())
        return;
    QPainter canvas(&bitmap_);
    // Resets canvas_ before the painter is destroyed, also when a handler throws, so no dangling
    // painter is left behind.
    const QScopedValueRollback active(canvas_, &canvas);
    draw(canvas);
}

void TKvtTabSet::paintEvent(QPaintEvent*)
{
    // Rendering what lies below the control could otherwise lead back into its own painting.
    if (renderingBackground_)
        return;
    QPainter screen(this);
    Paint(screen);
}

void TKvtTabSet::Paint(QPainter& screen)
{
    // While updates are locked the last image is shown again, with no new layout or drawing.
    if (!GetIsLockUpdate())
        PrePaint();
    DoPaint(screen);
}

// The layout has to come first, since DoPainting draws into the image and over the positions that
// it sets up.
void TKvtTabSet::PrePaint()
{
    SetupTabPositions();
    DoPainting();
}

void TKvtTabSet::DoPaint(QPainter& screen)
{
    if (!bitmap_.isNull())
        screen.drawImage(QPoint(0, 0), bitmap_, QRect(0, 0, width(), height()));
}

void TKvtTabSet::DoPainting()
{
    if (!mouseOver_)
        hotTab_ = -1;
    withCanvas([this](QPainter& canvas) {
        paintBackground(canvas);
        for (int p = 0; p < int(positions_.size()); ++p) {
            const bool enabled = GetEnabledTab(AbsIndex(p));
            // A disabled tab is not drawn as selected, so it is not raised either.
            const bool selected = p == tabIndex_ && enabled;
            PaintIndex(p, enabled, paintedRect(p, selected), selected);
        }
        // Fired after all the tabs, so whatever the handler draws lies on top of them.
        fireEvent(onPaint_, this, canvas);
    });
}

void TKvtTabSet::paintBackground(QPainter& canvas)
{
    if (parentBackground_ && parentWidget()) {
        paintParentBackground(canvas);
        return;
    }
    canvas.fillRect(bitmap_.rect(), colorOf(backgroundColor_));
    // The picture is stretched over the whole image and covers the background colour wherever it
    // is opaque.
    if (hasPicture(bkPicture_))
        canvas.drawImage(bitmap_.rect(), bkPicture_);
}

// The parent as it looks under the control, then the earlier siblings that
// overlap it. The control itself is left out: it paints nothing while this runs.
void TKvtTabSet::paintParentBackground(QPainter& canvas)
{
    QWidget* parent = parentWidget();
    const QScopedValueRollback guard(renderingBackground_, true);
    renderBelow(canvas, parent, geometry() & parent->rect(), false);
    // Children are listed from the bottom of the stack to the top, so stopping at this control
    // leaves out the siblings that lie above it.
    for (QObject* child : parent->children()) {
        if (child == this)
            break;
        auto* sibling = qobject_cast<QWidget*>(child);
        // Visibility is asked relative to the parent, so a sibling still counts when the parent
        // itself is not on screen.
        if (sibling && !sibling->isWindow() && sibling->isVisibleTo(parent))
            renderBelow(canvas, sibling, geometry() & sibling->geometry(), true);
    }
}

// area is in the parent's coordinates.
void TKvtTabSet::renderBelow(QPainter& canvas, QWidget* source, QRect area, bool withChildren)
{
    // An empty region would make render draw the whole source, so there must be no call for it.
    if (area.isEmpty())
        return;
    const QPoint sourceOrigin = source == parentWidget() ? QPoint() : source->pos();
    const auto flags = withChildren ? QWidget::RenderFlags(QWidget::DrawChildren) : QWidget::DrawWindowBackground;
    // The target offset is in this control's coordinates and the region in the source's. For a
    // control at (100, 20) over a sibling at (90, 10), the shared area starts at (100, 20), is
    // drawn at (0, 0) and is taken from (10, 10) in the sibling.
    source->render(&canvas, area.topLeft() - pos(), QRegion(area.translated(-sourceOrigin)), flags);
}

void TKvtTabSet::PaintIndex(int position, bool enabled, const QRect& rect, bool selected)
{
    withCanvas([&](QPainter& canvas) { paintTab(canvas, position, enabled, rect, selected); });
}

// A handler that reports the tab as handled replaces everything below, caption included. Otherwise
// the state picks font, fill colour and picture, with disabled ahead of selected.
void TKvtTabSet::paintTab(QPainter& canvas, int position, bool enabled, const QRect& rect, bool selected)
{
    if (DrawTab(canvas, rect, position, selected))
        return;
    canvas.setPen(edgePen(edgeColor_, edgeWidth_));
    const TFont* font = &fontNoSel_;
    TColor brush = unselectedColor_;
    const QImage* glyph = &glaphNoSel_;
    if (!enabled) {
        font = &fontDisEnabled_;
        brush = disEnabledColor_;
        glyph = &glaphDisEnabled_;
    } else if (selected) {
        font = &fontSel_;
        brush = selectedColor_;
        glyph = &glaphSel_;
    }
    // The hot look overrides the disabled and selected ones, but only when it has a picture;
    // without one the font does not change either.
    if (position == hotTab_ && hasPicture(glaphLastMouse_)) {
        glyph = &glaphLastMouse_;
        font = &fontMouseMove_;
    }
    canvas.setBrush(colorOf(brush));
    canvas.setFont(font->font);
    // drawRect paints one pixel beyond the given width and height with a 1-pixel pen, so the
    // rectangle is reduced by one to stay inside the tab.
    if (!hasPicture(*glyph))
        canvas.drawRect(rect.adjusted(0, 0, -1, -1));
    else if (onPaintGraph_)
        fireEvent(onPaintGraph_, this, rect, *glyph, position, selected, enabled);
    else
        DrawGraph(canvas, rect, *glyph);
    canvas.setBrush(Qt::NoBrush);
    // Text is drawn in the pen colour, so the edge pen has to be replaced before the caption.
    canvas.setPen(colorOf(font->color));
    drawCaption(canvas, position, rect, selected);
}

void TKvtTabSet::drawCaption(QPainter& canvas, int position, const QRect& rect, bool selected)
{
    QString caption = tabs_.Get(AbsIndex(position));
    // A caption with this prefix shows glaphHot_ in the tab's top right corner and is drawn
    // without the prefix. A text handler takes over both: it gets the caption with the prefix
    // still on, and no picture is drawn here.
    if (caption.startsWith(FlaggedCaption)) {
        if (onTabDrawText_) {
            fireEvent(onTabDrawText_, canvas, rect, position, caption, selected);
            return;
        }
        if (hasPicture(glaphHot_)) {
            const QSize size = glaphHot_.size();
            DrawGraph(canvas, QRect(QPoint(rect.x() + rect.width() - size.width(), rect.y()), size), glaphHot_);
        }
        caption.remove(0, FlaggedCaption.size());
    }
    if (onTabDrawText_)
        fireEvent(onTabDrawText_, canvas, rect, position, caption, selected);
    else
        DrawTextRect(canvas, rect, caption, selected);
}

bool TKvtTabSet::DrawTab(QPainter& canvas, const QRect& rect, int position, bool selected)
{
    bool handled = false;
    fireEvent(onDrawTab_, this, canvas, rect, position, selected, handled);
    return handled;
}

void TKvtTabSet::DrawGraph(QPainter& canvas, const QRect& rect, const QImage& graph)
{
    drawPicture(canvas, rect, graph, picTransColor_);
}

void TKvtTabSet::DrawTextRect(QPainter& canvas, const QRect& rect, const QString& text, bool)
{
    if (text.isEmpty())
        return;
    if (isVertical()) {
        const TOrientationFontSet& along = orientationFontSet_;
        drawTextAlong(canvas, rect.topLeft() + QPoint(along.GetLeft(), along.GetTop()), text,
                      reducedDegree(along.GetOrientationDegree()), along.GetIsOrientationChar());
        return;
    }
    // As the text is not clipped, it is shortened with an ellipsis beforehand to keep it within
    // the tab. Both calls get the mnemonic flag, so an ampersand that marks an accelerator is
    // treated alike in measuring and drawing.
    constexpr int flags = Qt::AlignCenter | Qt::TextSingleLine | Qt::TextShowMnemonic | Qt::TextDontClip;
    const QString shown = canvas.fontMetrics().elidedText(text, Qt::ElideRight, rect.width(), Qt::TextShowMnemonic);
    canvas.drawText(rect, flags, shown);
}

void TKvtTabSet::UpdateIndex(int position)
{
    update(ItemRect(position));
}

// Draws the tab into bitmap_ at once, in the state the caller names rather than the actual one. It
// asks for no repaint, and the next PrePaint draws the whole strip anew.
void TKvtTabSet::UpdateIndex(int position, bool enabled, bool selected)
{
    if (position >= 0 && position < int(positions_.size()))
        PaintIndex(position, enabled, paintedRect(position, selected), selected);
}

// ---- selection

bool TKvtTabSet::CanChange(int position)
{
    return tabChangeAllowed(onChange_, this, position);
}

void TKvtTabSet::SelectNext(bool forward)
{
    const int next = wrappedNextTab(tabIndex_, tabs_.Count(), forward);
    // A negative answer leaves the selection alone.
    if (next >= 0)
        SetTabIndex(next);
}

void TKvtTabSet::SetFirstTab(int value)
{
    if (value == firstTab_ || value < 0 || value > GetVisibleCount())
        return;
    const bool selectionLaidOut = tabIndex_ >= 0 && tabIndex_ < visibleTabs_;
    // Looked up before firstTab_ changes, because a position means another tab afterwards. With
    // firstTab_ 0 and position 3 selected and no tab hidden, scrolling to 2 gives 3 - 2 = 1, and
    // scrolling to 5 gives -2, which becomes -1. The selection is renumbered directly, without
    // change or click events.
    const int selectedIndex = selectionLaidOut ? AbsIndex(tabIndex_) : 0;
    firstTab_ = value;
    // A selected tab scrolled off leaves no tab selected.
    if (selectionLaidOut)
        tabIndex_ = std::max(RelativeIndex(selectedIndex), -1);
    Changed();
}

// ---- accelerators

void TKvtTabSet::captionsEdited()
{
    // The captions are passed without their markers. The tab list calls this before it asks for
    // the repaint.
    accelerators_.Rebuild(*this, tabs_.Strings());
}

void TKvtTabSet::selectByAccelerator(const QKeySequence& key)
{
    const int index = TTabAccelerators::CaptionOf(key, tabs_.Strings());
    if (index >= 0 && tabIndex_ != index)
        SetTabIndex(index);
}

// ---- events

bool TKvtTabSet::event(QEvent* event)
{
    // Shortcut events end here, whether or not a tab matches; all others go on to QWidget, which
    // calls the handlers below.
    if (event->type() == QEvent::Shortcut) {
        selectByAccelerator(static_cast<QShortcutEvent*>(event)->key());
        return true;
    }
    return QWidget::event(event);
}

void TKvtTabSet::resizeEvent(QResizeEvent*)
{
    Changed();
}

void TKvtTabSet::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::PaletteChange)
        Changed();
    QWidget::changeEvent(event);
}

void TKvtTabSet::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    const int position = ItemAtPos(at, false);
    if (!GetEnabledTab(AbsIndex(position)))
        return;
    // A handler may close the page, and this tab set with it.
    const QPointer<TKvtTabSet> alive(this);
    fireEvent(onMouseDown_, this, event->button(), event->modifiers(), at.x(), at.y());
    if (alive && event->button() == Qt::LeftButton && position != -1) {
        // This can run change and click handlers, hence the second check of alive. The tab click
        // follows even when the tab was already selected or CanChange refused, whereas onClick_
        // reports only a real change.
        SetTabIndex(position);
        if (alive)
            fireEvent(onTabClick_, this, position);
    }
}

void TKvtTabSet::mouseMoveEvent(QMouseEvent* event)
{
    mouseOver_ = true;
    const QPoint at = event->position().toPoint();
    const int position = ItemAtPos(at, false);
    // The hot tab stays put while a button or modifier key is held. Both the old and the new tab
    // need a repaint, so the old one is updated before hotTab_ is overwritten.
    if (event->buttons() == Qt::NoButton && event->modifiers() == Qt::NoModifier && position != hotTab_) {
        UpdateIndex(hotTab_);
        hotTab_ = position;
        UpdateIndex(hotTab_);
    }
    if (GetEnabledTab(AbsIndex(position)))
        fireEvent(onMouseMove_, this, event->buttons(), event->modifiers(), at.x(), at.y());
}

void TKvtTabSet::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    const int position = ItemAtPos(at, false);
    if (!GetEnabledTab(AbsIndex(position)))
        return;
    // The handler may destroy the control, so the update below needs this check.
    const QPointer<TKvtTabSet> alive(this);
    fireEvent(onMouseUp_, this, event->button(), event->modifiers(), at.x(), at.y());
    if (alive)
        UpdateIndex(position);
}

void TKvtTabSet::enterEvent(QEnterEvent*)
{
    mouseOver_ = true;
}

void TKvtTabSet::leaveEvent(QEvent*)
{
    mouseOver_ = false;
    // The update needs the old hotTab_ to know which tab to repaint. The paint itself comes later,
    // when hotTab_ is already -1 and the tab is drawn in its normal look.
    UpdateIndex(hotTab_);
    hotTab_ = -1;
}

}  // namespace ZorControl
