/*
 * Lays out, paints and operates a one-row strip of trapezoid tabs. Layout is part of painting:
 * paintEvent calls layoutTabs, which fills positions_ with the packed start and width of the tabs
 * that fit from firstIndex_ on. Hit testing and GetVisibleTabs read positions_, so they answer for
 * the last layout until the next paint. Presses, shortcuts and SelectNext all end in SetTabIndex,
 * which asks OnChange, scrolls the tab into view and fires OnClick. Scrolling moves firstIndex_
 * and leaves the selection alone.
 */
#include "GraphKit/techtabs/TechIndexTabs.h"

#include "GraphKit/scroller/Scroller.h"

#include "ZorControl/general/paint/Canvas.h"
#include "ZorControl/general/paint/Fonts.h"

#include "ZorPlugInterface/contract/ServiceGlobals.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcutEvent>

#include <algorithm>
#include <exception>
#include <limits>
#include <stdexcept>

namespace GraphKit {

using ZorControl::colorOf;
using ZorControl::EdgeRect;
using ZorControl::fireEvent;
using ZorControl::isSelectableTabIndex;
using ZorControl::packTabPosition;
using ZorControl::tabChangeAllowed;
using ZorControl::tabStartOf;
using ZorControl::tabWidthOf;
using ZorControl::tcolorOf;
using ZorControl::textWidth;
using ZorControl::wrappedNextTab;

namespace {

constexpr int EdgeWidth = TTabEdges::EdgeWidth;
constexpr int ScrollerLeft = 14;
constexpr int ScrollerTop = 1;
constexpr int FrameLineX = 12;

// An exception must not leave a Qt event handler: it is reported and the event ends.
template <typename Body>
void reportingErrors(const char* handler, Body&& body)
{
    try {
        body();
    } catch (const std::exception& error) {
        ZorPlugInterface::WriteDebug(QStringLiteral("GraphKit.bpl->unTTechIndexTabs->%1 发生错误!错误信息:%2")
                                         .arg(QLatin1String(handler), QString::fromUtf8(error.what())));
    } catch (...) {
        ZorPlugInterface::WriteDebug(QStringLiteral("GraphKit.bpl->unTTechIndexTabs->%1 发生错误!错误信息:")
                                         .arg(QLatin1String(handler)));
    }
}

// Widths are summed in 64 bits, since OnMeasureTab may hand back large values; the total is cut to
// the range of int here.
int clampToInt(qint64 value)
{
    return int(std::clamp<qint64>(value, 0, std::numeric_limits<int>::max()));
}

}  // namespace

TTechIndexTabs::TTechIndexTabs(QWidget* parent)
    : QWidget(parent)
    , scroller_(new TScroller(this))
{
    // paintEvent covers the widget with a bitmap at least as large, so Qt need not erase the
    // background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Hovering needs move events while no button is held.
    setMouseTracking(true);
    resize(185, 16);
    // ZorControl's scroller, as the intraday graph's caption strip uses it:
    // unlike a scroller that steps once when an arrow is released, it steps
    // every 60 ms while an arrow is held.
    scroller_->resize(31, 13);
    scroller_->SetBtnEnableColor(190);
    scroller_->SetBtnDisableColor(0x808080);
    scroller_->hide();
    scroller_->OnClick = [this](QObject* sender) { scrollClick(sender); };
}

TTechIndexTabs::~TTechIndexTabs() = default;

void TTechIndexTabs::SetTabList(const QStringList& texts)
{
    // Clear drops the selection to -1, so if OnChange then refuses tab 0, the new list is left
    // with none selected.
    tabs_.Clear();
    tabs_.AddStrings(texts);
    if (!texts.isEmpty())
        SetTabIndex(0);
}

void TTechIndexTabs::SetTabIndex(int value)
{
    if (!isSelectableTabIndex(value, tabs_.Count()))
        throw std::out_of_range("TTechIndexTabs.SetTabIndex: invalid tab index");
    // Nothing is stored until OnChange agrees. The current tab is not treated specially: selecting
    // it again asks OnChange and fires OnClick once more.
    if (!tabChangeAllowed(OnChange, this, value))
        return;
    tabIndex_ = value;
    fixTabPos();
    fireEvent(OnClick, this);
    update();
}

void TTechIndexTabs::SelectNext(bool forward)
{
    const int next = wrappedNextTab(tabIndex_, tabs_.Count(), forward);
    if (next >= 0)
        SetTabIndex(next);
}

void TTechIndexTabs::SetFirstIndex(int value)
{
    if (value >= 0 && value < tabs_.Count())
        storeRepainting(firstIndex_, value);
}

void TTechIndexTabs::scrollClick(QObject*)
{
    // placeTabs gives the scroller the range 0 to Count minus the visible tabs, so its position is
    // the index of the first visible tab.
    SetFirstIndex(scroller_->GetPosition());
}

void TTechIndexTabs::SetAutoScroll(bool value)
{
    autoScroll_ = value;
    // Hidden for either value; with scrolling on, the next paint shows it again if some tab is not
    // visible.
    scroller_->hide();
    update();
}

void TTechIndexTabs::SetBackColor(TColor value)
{
    backColor_ = value;
    scroller_->SetColor(value);
    update();
}

void TTechIndexTabs::SetIsIndex(bool value)
{
    if (isIndex_ == value)
        return;
    isIndex_ = value;
    fireEvent(OnIndexChanged, this);
}

QRect TTechIndexTabs::GetDockRect() const
{
    return EdgeRect(width() - 2 * DockButtonWidth, 0, width() - DockButtonWidth, height());
}

QRect TTechIndexTabs::GetDockRect2() const
{
    return EdgeRect(width() - DockButtonWidth, 0, width(), height());
}

int TTechIndexTabs::DrawnTabHeight() const
{
    if (style_ == tsOwnerDraw)
        return tabHeight_;
    return QFontMetrics(font()).height() + 4;
}

int TTechIndexTabs::ItemWidth(int index)
{
    // The text width is only the starting value for an owner-drawn tab, which MeasureTab may
    // replace. The slanted edge is not included; callers add EdgeWidth.
    int width = textWidth(font(), tabs_.Get(index), this);
    if (style_ == tsOwnerDraw)
        MeasureTab(index, width);
    return width;
}

void TTechIndexTabs::MeasureTab(int index, int& tabWidth)
{
    fireEvent(OnMeasureTab, this, index, tabWidth);
}

QRect TTechIndexTabs::MinClientRect(int tabCount, bool withScroller)
{
    qint64 width = qint64(startMargin_) + endMargin_;
    for (int i = 0; i < std::min(tabCount, tabs_.Count()); ++i)
        width += qint64(ItemWidth(i)) + EdgeWidth;
    if (withScroller)
        width += scrollerRoom();
    return {0, 0, clampToInt(width), DrawnTabHeight() + 5};
}

QRect TTechIndexTabs::MinClientRect(bool withScroller)
{
    return MinClientRect(tabs_.Count(), withScroller);
}

QRect TTechIndexTabs::MinClientRect()
{
    return MinClientRect(false);
}

int TTechIndexTabs::ItemAtPos(QPoint point) const
{
    if (point.y() < 0 || point.y() >= height())
        return -1;
    // With no tolerance the slanted sides count as lying between tabs, unlike in pressAt and
    // hoverAt.
    return tabAt(point.x(), 0);
}

QRect TTechIndexTabs::ItemRect(int position) const
{
    if (position < 0 || position >= GetVisibleTabs())
        return {};
    const int x = tabStartOf(positions_[position]);
    const int right = x + tabWidthOf(positions_[position]);
    return EdgeRect(x - 1, 2, right + 1, DrawnTabHeight() - 2);
}

// The positions are packed into 16 bits each: a tab that would reach past
// them is not placed.
std::vector<quint32> TTechIndexTabs::tabPositions(int start, int stop, int first)
{
    // Stops at the first tab that does not fit, so entry k belongs to tab first + k. Each tab
    // takes its width plus the edge after it: from start 53, widths 30 and 40 end at 92 and 141,
    // so both fit when stop is 141 and only the first when it is 140.
    std::vector<quint32> positions;
    qint64 x = start;
    for (int i = std::max(first, 0); i < tabs_.Count(); ++i) {
        const int width = ItemWidth(i);
        const qint64 end = x + width + EdgeWidth;
        if (end > stop || end > 0xFFFF || x < 0)
            break;
        positions.push_back(packTabPosition(int(x), width));
        x = end;
    }
    return positions;
}

int TTechIndexTabs::tabsStart() const
{
    // The first tab's left edge is drawn before its body: with a margin of 44 it takes pixels 44
    // to 52 and the body starts at 53.
    return startMargin_ + EdgeWidth;
}

int TTechIndexTabs::tabsEnd() const
{
    return width() - endMargin_;
}

int TTechIndexTabs::scrollerRoom() const
{
    return scroller_->width() + 4;
}

void TTechIndexTabs::placeTabs()
{
    positions_ = tabPositions(tabsStart(), tabsEnd(), firstIndex_);
    if (!autoScroll_)
        return;
    // This holds only when firstIndex_ is 0 and every tab fits. A strip that is scrolled goes on
    // below, which keeps the scroller enabled for the way back.
    if (GetVisibleTabs() == tabs_.Count()) {
        scroller_->SetDisable(true);
        return;
    }
    // Laid out again in the shorter space, which may hold fewer tabs. The scroller's maximum is
    // counted from this second result: 10 tabs with 7 visible give 3.
    positions_ = tabPositions(tabsStart(), tabsEnd() - scrollerRoom(), firstIndex_);
    scroller_->SetDisable(false);
    scroller_->show();
    scroller_->SetMax(tabs_.Count() - GetVisibleTabs());
    scroller_->SetMin(0);
    scroller_->SetPosition(firstIndex_);
}

void TTechIndexTabs::layoutTabs()
{
    scroller_->move(ScrollerLeft, ScrollerTop);
    placeTabs();
    if (!fixPending_)
        return;
    // fixTabPos needs to know how many tabs fit at the new width, so it runs after a first
    // placement; as it may move firstIndex_, the tabs are then placed a second time.
    fixPending_ = false;
    fixTabPos();
    placeTabs();
}

void TTechIndexTabs::fixTabPos()
{
    if (tabIndex_ < 0)
        return;
    // A tab hidden on the left becomes the first visible one. One already in view changes nothing,
    // so the strip does not jump when it is clicked.
    if (tabIndex_ < firstIndex_) {
        firstIndex_ = tabIndex_;
        return;
    }
    if (tabIndex_ < firstIndex_ + GetVisibleTabs())
        return;
    qint64 right = tabsEnd();
    if (autoScroll_ && tabs_.Count() - GetVisibleTabs() > 1)
        right -= scrollerRoom();
    // Walks back from the selected tab while whole tabs fit, so that it ends up last in view. With
    // room from 53 to 200 and tabs 40 wide, selecting tab 5 leaves 151, 102 and 53 for tabs 5, 4
    // and 3, then 4 for tab 2, so tab 3 becomes first. A tab wider than the strip becomes first
    // itself.
    int first = tabIndex_;
    for (int i = tabIndex_; i >= 0; --i) {
        right -= qint64(ItemWidth(i)) + EdgeWidth;
        if (right < tabsStart())
            break;
        first = i;
    }
    firstIndex_ = first;
}

int TTechIndexTabs::tabAt(int x, int tolerance) const
{
    for (int k = 0; k < GetVisibleTabs(); ++k) {
        const int start = tabStartOf(positions_[k]);
        // Bodies lie 9 pixels apart and the tolerance is at most 4, so the widened spans of two
        // neighbours do not overlap.
        if (x >= start - tolerance && x < start + tabWidthOf(positions_[k]) + tolerance)
            return k;
    }
    return -1;
}

int TTechIndexTabs::hoverTolerance(int y) const
{
    return SlantedTabTolerance(y, DrawnTabHeight());
}

void TTechIndexTabs::SelectedTabDeleted()
{
    // OnChange is not asked, because the tab is already gone from the list.
    fireEvent(OnClick, this);
}

void TTechIndexTabs::CaptionsEdited()
{
    accelerators_.Rebuild(*this, tabs_.Strings());
    update();
}

bool TTechIndexTabs::event(QEvent* event)
{
    if (event->type() != QEvent::Shortcut)
        return QWidget::event(event);
    reportingErrors("Shortcut", [&] {
        const auto& key = static_cast<QShortcutEvent*>(event)->key();
        const int index = ZorControl::TTabAccelerators::CaptionOf(key, tabs_.Strings());
        // Unlike a mouse press, the shortcut of the selected tab does nothing. The event counts as
        // handled even then.
        if (index >= 0 && index != tabIndex_)
            SetTabIndex(index);
    });
    return true;
}

void TTechIndexTabs::paintEvent(QPaintEvent*)
{
    reportingErrors("Paint", [this] {
        layoutTabs();
        const int tabHeight = DrawnTabHeight();
        edges_.Prepare(tabHeight, FrameColor, backColor_);
        // Never empty, and high enough for the tabs and 5 rows more even if the widget is lower;
        // the bitmap is kept until this size changes.
        const QSize size(std::max(width(), 1), std::max(height(), tabHeight + 5));
        if (bitmap_.size() != size)
            bitmap_ = QImage(size, QImage::Format_RGB32);
        {
            // The inner block ends this painter before the bitmap is copied to the screen.
            QPainter canvas(&bitmap_);
            canvas.setFont(font());
            paintStrip(canvas);
        }
        QPainter screen(this);
        screen.drawImage(0, 0, bitmap_);
        ZorControl::Canvas::VertLine(screen, FrameLineX, FrameColor, 0, height());
    });
}

void TTechIndexTabs::paintStrip(QPainter& canvas)
{
    ZorControl::Canvas::FillRect(canvas, bitmap_.rect(), backColor_);
    // Ruled before the tabs, so the body of the selected tab interrupts it. The dock buttons come
    // last and cover any tab that reaches under them.
    ZorControl::Canvas::HorzLine(canvas, 0, FrameColor, bitmap_.width(), 0);
    for (int k = 0; k < GetVisibleTabs(); ++k)
        paintTab(canvas, k);
    if (IsSZ || IsSH)
        DrawDock(canvas);
}

void TTechIndexTabs::paintTab(QPainter& canvas, int position)
{
    const int index = firstIndex_ + position;
    const bool selected = index == tabIndex_;
    const int x = tabStartOf(positions_[position]);
    const int right = x + tabWidthOf(positions_[position]);
    const int tabHeight = DrawnTabHeight();
    // The first visible tab gets the edge of a first tab even when scrolling has hidden others
    // before it.
    const TSlantedTab tab{x, right, tabHeight, EdgeBefore(position == 0, selected, index - 1 == tabIndex_),
                          position == GetVisibleTabs() - 1, selected};
    PaintSlantedTab(canvas, edges_, tab, selected ? selectedColor_ : unselectedColor_, FrameColor, [&] {
        // Edges and body are already painted here, and the frame lines follow, so the owner only
        // adds the content.
        if (style_ == tsOwnerDraw) {
            DrawTab(canvas, EdgeRect(x, 0, right, tabHeight), index, selected);
        } else {
            canvas.setPen(colorOf(textColorOf(index)));
            ZorControl::Canvas::TextOutMiddle(canvas, x, right, tabs_.Get(index), 2);
        }
    });
}

TColor TTechIndexTabs::textColorOf(int index) const
{
    if (index == tabIndex_)
        return SelectTextColor;
    // hoverTab_ can outlast the hover, so the pointer must also still be inside the rectangle
    // stored with it.
    if (index == hoverTab_ && hoverRect_.contains(lastMouse_))
        return HighlightFontColor;
    return tcolorOf(palette().color(QPalette::WindowText));
}

void TTechIndexTabs::DrawTab(QPainter& canvas, const QRect& rect, int index, bool selected)
{
    fireEvent(OnDrawTab, this, canvas, rect, index, selected);
}

void TTechIndexTabs::DrawDock(QPainter& canvas)
{
    if (!HasDockIcons(DockIconList))
        return;
    if (isIndex_ || ShowFirstDock)
        drawDockButton(canvas, GetDockRect(), Dock1State);
    drawDockButton(canvas, GetDockRect2(), Dock2State);
}

void TTechIndexTabs::drawDockButton(QPainter& canvas, const QRect& button, quint8 state)
{
    // DockIconList is dereferenced unchecked; DrawDock has tested it. Any state other than 0 shows
    // the button as on.
    DrawDockButton(canvas, *DockIconList, button.topLeft(), state != 0, button.contains(lastMouse_));
}

void TTechIndexTabs::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    reportingErrors("Resize", [this] {
        const int count = tabs_.Count();
        if (count > 1) {
            // Counted from tab 0, not from firstIndex_, to learn how many tabs the new width
            // holds. If all fit, firstIndex_ becomes 0; with 10 tabs, 7 fitting and 5 shown so
            // far, it becomes 3.
            const int fitting = int(tabPositions(tabsStart(), tabsEnd(), 0).size());
            if (fitting > GetVisibleTabs() || fitting == count)
                firstIndex_ = count - fitting;
        }
        // The selected tab may now be out of view; the next paint corrects that, once the tabs
        // have been placed at the new width.
        fixPending_ = true;
        update();
    });
}

void TTechIndexTabs::mousePressEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    // Other buttons and presses below the tabs get QWidget's default handling. This also limits
    // the dock buttons to the height of the tabs.
    if (event->button() != Qt::LeftButton || point.y() > DrawnTabHeight()) {
        QWidget::mousePressEvent(event);
        return;
    }
    reportingErrors("MouseDown", [&] { pressAt(point); });
}

void TTechIndexTabs::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt sends a double-click in place of the second press, so quick clicking counts every time.
    mousePressEvent(event);
}

void TTechIndexTabs::pressAt(QPoint point)
{
    const bool onExchange = IsSZ || IsSH;
    // The dock buttons are tested before the tabs, which can extend beneath them.
    if (GetDockRect().contains(point)) {
        if (OnDockClick && onExchange) {
            // Cleared before the event, so a handler reads Docked as false and may set it anew.
            SetDocked(false);
            fireEvent(OnDockClick, this);
        }
        return;
    }
    // With neither exchange flag set, the press goes on to the tab at this place.
    if (GetDockRect2().contains(point) && onExchange) {
        if (OnDock2Click) {
            SetDocked(false);
            fireEvent(OnDock2Click, this);
        }
        return;
    }
    const int position = tabAt(point.x(), hoverTolerance(point.y()));
    if (position >= 0)
        SetTabIndex(firstIndex_ + position);
}

void TTechIndexTabs::mouseMoveEvent(QMouseEvent* event)
{
    reportingErrors("MouseMove", [&] { hoverAt(event->position().toPoint()); });
}

void TTechIndexTabs::hoverAt(QPoint point)
{
    unsetCursor();
    // Stored before the height test, so the highlight checks see the pointer even below the tabs.
    lastMouse_ = point;
    if (point.y() > DrawnTabHeight())
        return;
    const int tolerance = hoverTolerance(point.y());
    const int position = tabAt(point.x(), tolerance);
    hoverTab_ = position < 0 ? -1 : firstIndex_ + position;
    if (position >= 0) {
        const int left = tabStartOf(positions_[position]) - tolerance;
        // Rows in the top and bottom 4 pixels can hit the tab without highlighting its text. For a
        // tab at 53 that is 30 wide, tolerance 3 gives a rectangle from 50 to 89.
        hoverRect_ = EdgeRect(left, 4, left + tabWidthOf(positions_[position]) + EdgeWidth, height() - 4);
    }
    // Reaches to the right end because the dock buttons also change their picture under the
    // pointer.
    update(EdgeRect(startMargin_, 0, width(), height()));
}

void TTechIndexTabs::leaveEvent(QEvent* event)
{
    // This alone ends every highlight, as tab texts and dock buttons both test lastMouse_;
    // hoverTab_ keeps its value.
    lastMouse_ = {-1, -1};
    update();
    QWidget::leaveEvent(event);
}

}  // namespace GraphKit
