/*
 * Shows groups of tabs in one strip, with group titles at the left, scroll arrows and two dock
 * buttons at the right end. One group is active at a time, and the tabs, accelerators and arrows
 * work on it. Geometry flows one way: CheckMargin derives the margins, placeScrollers puts the
 * arrows beside them, and placeTabs fits the tabs between them while painting. Mouse handlers read
 * the positions left by the last placement. They let the owner's event run first and go on only if
 * FireOwnerEvent returns true.
 */
#include "GraphKit/tabs/CompositeTabs.h"

#include "GraphKit/gridbase/OwnerEvents.h"
#include "GraphKit/gridbase/detail/GuardedHandler.h"

#include "ZorControl/general/paint/Canvas.h"
#include "ZorControl/general/paint/Fonts.h"


#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcutEvent>

#include <algorithm>
#include <utility>

namespace GraphKit {

namespace {

using ZorControl::EdgeRect;
using ZorControl::TColor;
using ZorControl::tabStartOf;
using ZorControl::tabWidthOf;
namespace Canvas = ZorControl::Canvas;

constexpr int EdgeWidth = TTabEdges::EdgeWidth;
constexpr int TitlePadding = 8;
constexpr int ScrollerTop = 2;
// Distance between the left edges of the two arrows when they stand side by side.
constexpr int ScrollerGap = 11;
// Taken off the tabs' end once they do not all fit.
constexpr int ScrollRoom = 6;
constexpr int DockWidth = DockIconSize;
// The template tab that shows no caption.
constexpr QStringView NoTextTemplate = u"通用模板";

}  // namespace

TCompositeTabs::TCompositeTabs(QWidget* parent)
    : QWidget(parent)
    , leftScroller_(new composite::TScroller(ZorControl::sbLeft, *this))
    , rightScroller_(new composite::TScroller(ZorControl::sbRight, *this))
{
    // paintEvent covers the widget from its own bitmap, so Qt need not clear the ground first.
    // Mouse tracking brings moves without a pressed button, which hovering depends on.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    resize(185, 16);
    createEdgeParts();
}

TCompositeTabs::~TCompositeTabs() = default;

TTabParam* TCompositeTabs::GetTabParam(int index) const
{
    return index >= 0 && index < int(TabParams.size()) ? TabParams[index].get() : nullptr;
}

TTabParam* TCompositeTabs::GetActiveTabParam() const
{
    const auto active = std::find_if(TabParams.begin(), TabParams.end(), [](const auto& group) {
        return group->GetActive();
    });
    return active == TabParams.end() ? nullptr : active->get();
}

int TCompositeTabs::IndexOfTabParam(const TTabParam* group) const
{
    for (int i = 0; i < int(TabParams.size()); ++i)
        if (TabParams[i].get() == group)
            return i;
    return -1;
}

// One pass sets the flag on the given group and clears it on the others; null leaves no group
// active. The flags must be set before captionsEdited, which rebuilds the accelerators only for
// the group it finds active.
void TCompositeTabs::SetActiveTabParam(TTabParam* group)
{
    for (const auto& each : TabParams)
        each->SetActive(each.get() == group);
    leftScroller_->SetTabParam(group);
    rightScroller_->SetTabParam(group);
    if (group)
        captionsEdited(*group);
    update();
}

void TCompositeTabs::captionsEdited(const TTabParam& group)
{
    if (&group == GetActiveTabParam())
        accelerators_.Rebuild(*this, group.Tabs().Strings());
    update();
}

void TCompositeTabs::SetUnselectedColor(TColor value)
{
    if (std::exchange(unselectedColor_, value) == value)
        return;
    createEdgeParts();
    update();
}

void TCompositeTabs::SetBackgroundColor(TColor value)
{
    backgroundColor_ = value;
    leftScroller_->SetColor(value);
    rightScroller_->SetColor(value);
    update();
}

// The event fires on a real change only, so setting the same value again is silent.
void TCompositeTabs::SetIsIndex(bool value)
{
    if (std::exchange(isIndex_, value) != value)
        ZorControl::fireEvent(OnIndexChanged, this);
}

// Painting, pressing and the start margin all measure a title here, so a press lands on the title
// drawn under it.
int TCompositeTabs::titleWidth(const TTabParam& group) const
{
    return ZorControl::textWidth(font(), group.Title, this) + TitlePadding;
}

// The start margin holds the titles of the groups plus room for arrows on the left; the end margin
// holds the right-hand room plus the active group's ExtraMargin. Titles 40 and 50 wide with
// spBothSide give 40 + 50 + 12 = 102 and 49.
void TCompositeTabs::CheckMargin()
{
    qint64 start = 0;
    if (titleVisible_)
        for (const auto& group : TabParams)
            start += titleWidth(*group);
    int end = 17;
    switch (scrollerPos_) {
    case spLeftSide: start += 24; break;
    case spRightSide: start += 2; end = 41; break;
    case spBothSide: start += 12; end = 49; break;
    }
    if (const TTabParam* active = GetActiveTabParam())
        end += active->ExtraMargin;
    // Summed in 64 bits and capped at 65535, so long titles cannot overflow the int.
    startMargin_ = int(std::min<qint64>(start, 0xFFFF));
    endMargin_ = end;
}

// position counts from the first visible tab, not from the start of the group. A tab starting at
// 100 and 40 wide in a strip with tabHeight_ 20 gets the edges 99, 2, 141 and 18; a position that
// is not visible gets an empty rectangle.
QRect TCompositeTabs::GetTabRect(int position) const
{
    const TTabParam* group = GetActiveTabParam();
    if (!group || position < 0 || position >= group->VisibleTabs())
        return {};
    const quint32 tab = group->TabPositions()[position];
    const int left = tabStartOf(tab);
    return EdgeRect(left - 1, 2, left + tabWidthOf(tab) + 1, tabHeight_ - 2);
}

QRect TCompositeTabs::GetDockRect() const
{
    return EdgeRect(width() - 2 * DockWidth, 0, width() - DockWidth, height());
}

QRect TCompositeTabs::GetDockRect2() const
{
    return EdgeRect(width() - DockWidth, 0, width() - 1, height());
}

void TCompositeTabs::InvalidateTabArea()
{
    // Uses the margins of the last CheckMargin, so titles and dock buttons stay out of the
    // repaint.
    update(EdgeRect(startMargin_, 0, width() - endMargin_, height()));
}

// SecondGroupEnabled is the answer unless the OnTitleChange handler alters it. When FireOwnerEvent
// returns false, the method leaves without touching a member again.
bool TCompositeTabs::TitleCanChange(int index)
{
    bool allowChange = SecondGroupEnabled;
    if (!OnTitleChange)
        return allowChange;
    if (!FireOwnerEvent(*this, OnTitleChange, this, index, allowChange))
        return false;
    // After the event the arrows are shown for the first group and hidden for the others.
    leftScroller_->setVisible(index == 0);
    rightScroller_->setVisible(leftScroller_->isVisible());
    return allowChange;
}

void TCompositeTabs::createEdgeParts()
{
    // The tab height follows the font, 16 for a font height of 12, so a font change has to come
    // back here.
    tabHeight_ = QFontMetrics(font()).height() + 4;
    edges_.Prepare(tabHeight_, FrameColor, BackColor);
}

bool TCompositeTabs::event(QEvent* event)
{
    if (event->type() != QEvent::Shortcut)
        return QWidget::event(event);
    GuardedHandler("unTCompositeTabs", "CMDialogChar", [&] {
        TTabParam* group = GetActiveTabParam();
        if (!group)
            return;
        const auto& key = static_cast<QShortcutEvent*>(event)->key();
        const int index = ZorControl::TTabAccelerators::CaptionOf(key, group->Tabs().Strings());
        if (index >= 0)
            group->SetTabIndex(index);
    });
    // A shortcut counts as handled even when no caption matches it or no group is active.
    return true;
}

void TCompositeTabs::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange) {
        createEdgeParts();
        update();
    }
}

// Needs the margins of a preceding CheckMargin. Where the arrows stand together, the second is
// placed from the first, so the order of the moves matters. With spRightSide, a width of 400 and
// an end margin of 41, the left arrow goes to 360 and the right one to 371.
void TCompositeTabs::placeScrollers()
{
    const int rightWidth = rightScroller_->width();
    switch (scrollerPos_) {
    case spLeftSide:
        rightScroller_->move(startMargin_ - rightWidth - 1, ScrollerTop);
        leftScroller_->move(rightScroller_->x() - ScrollerGap, ScrollerTop);
        break;
    case spRightSide:
        leftScroller_->move(width() - endMargin_ + 1, ScrollerTop);
        rightScroller_->move(leftScroller_->x() + ScrollerGap, ScrollerTop);
        break;
    case spBothSide:
        leftScroller_->move(startMargin_ - rightWidth + 2, ScrollerTop);
        rightScroller_->move(width() - endMargin_ + 2, ScrollerTop);
        break;
    }
}

// Tabs that do not all fit make room for the arrows and set the group's scroll range.
void TCompositeTabs::placeTabs(TTabParam& group)
{
    const int first = group.GetFirstIndex();
    visibleTabs_ = group.CalcTabPositions(tabsStart(), tabsEnd(), first);
    // Without AutoWidth this first count stands and the arrows are left as they are.
    if (!group.AutoWidth)
        return;
    const int count = group.Tabs().Count();
    if (visibleTabs_ == count) {
        leftScroller_->SetDisable(true);
        rightScroller_->SetDisable(true);
        return;
    }
    if (!AutoScroll)
        return;
    // Placed a second time in a space ScrollRoom narrower, so the count can drop; the scroll range
    // below must use this later count.
    visibleTabs_ = group.CalcTabPositions(tabsStart(), tabsEnd() - ScrollRoom, first);
    for (composite::TScroller* scroller : {leftScroller_, rightScroller_}) {
        scroller->SetDisable(false);
        scroller->show();
    }
    // With 10 tabs and 7 visible the range is 0 to 3, and position 3 brings the last tab into
    // view.
    group.SetMax(count - visibleTabs_);
    group.SetMin(0);
    group.SetPosition(first);
}

void TCompositeTabs::paintEvent(QPaintEvent*)
{
    GuardedHandler("unTCompositeTabs", "Paint", [this] {
        // The bitmap is at least tabHeight_ + 5 high, even in a lower widget, and is allocated
        // again only when the size changes.
        const QSize size(std::max(width(), 1), std::max(height(), tabHeight_ + 5));
        if (bitmap_.size() != size)
            bitmap_ = QImage(size, QImage::Format_RGB32);
        bitmap_.fill(ZorControl::colorOf(backgroundColor_));
        // the scrollers move with the margins; a move while painting repaints them after
        CheckMargin();
        placeScrollers();
        {
            // The inner block ends this painter before the bitmap is drawn to the screen.
            QPainter canvas(&bitmap_);
            canvas.setFont(font());
            paintStrip(canvas);
        }
        QPainter screen(this);
        screen.drawImage(0, 0, bitmap_);
    });
}

void TCompositeTabs::paintStrip(QPainter& canvas)
{
    Canvas::FillRect(canvas, bitmap_.rect(), BackColor);
    Canvas::HorzLine(canvas, 0, FrameColor, bitmap_.width(), 0);
    // Prepared again on each paint, so the edges follow the current FrameColor and BackColor.
    edges_.Prepare(tabHeight_, FrameColor, BackColor);
    visibleTabs_ = 0;
    if (TTabParam* group = GetActiveTabParam()) {
        placeTabs(*group);
        // A resize leaves this flag for one paint. The tabs are placed first so that FixTabPos
        // meets positions for the new width, then once more in case it moved them.
        if (std::exchange(fixPending_, false)) {
            group->FixTabPos();
            placeTabs(*group);
        }
        for (int k = 0; k < visibleTabs_; ++k)
            group->AutoWidth ? paintSlantedTab(canvas, *group, k) : paintFlatTab(canvas, *group, k);
        if (group->AutoWidth)
            paintScrollerLines(canvas);
    }
    if (titleVisible_)
        paintTitles(canvas);
    if (IsSZ || IsSH)
        DrawDock(canvas);
}

TColor TCompositeTabs::selectedTextColor() const
{
    // The first group's selected tab has its own text colour; the other groups use Volume2Color.
    return GetActiveTabParam() == GetTabParam(0) ? SelectedTextColor : Volume2Color;
}

void TCompositeTabs::paintSlantedTab(QPainter& canvas, const TTabParam& group, int position)
{
    // Positions count visible tabs, so the first index is added to reach the caption and to
    // compare with the selected tab.
    const int index = group.GetFirstIndex() + position;
    const bool selected = index == group.GetTabIndex();
    const quint32 packed = group.TabPositions()[position];
    const int x = tabStartOf(packed);
    const int right = x + tabWidthOf(packed);
    // The left edge depends on three things: whether the tab is the first drawn, whether it is
    // selected, and whether its left neighbour is.
    const TSlantedTab tab{x, right, tabHeight_, EdgeBefore(position == 0, selected, index - 1 == group.GetTabIndex()),
                          position == visibleTabs_ - 1, selected};
    TColor text = ZorControl::tcolorOf(palette().color(QPalette::WindowText));
    if (selected)
        text = selectedTextColor();
    else if (position == group.HoverIndex && group.HoverRect.contains(lastMouse_))
        text = HighlightFontColor;
    PaintSlantedTab(canvas, edges_, tab, selected ? SelectedColor : unselectedColor_, FrameColor, [&] {
        canvas.setPen(ZorControl::colorOf(text));
        Canvas::TextOutMiddle(canvas, x, right, group.Tabs().Get(index), group.GetTabWidthDelta() + 2);
    });
}

void TCompositeTabs::paintFlatTab(QPainter& canvas, const TTabParam& group, int position)
{
    const int index = group.GetFirstIndex() + position;
    const quint32 packed = group.TabPositions()[position];
    const int x = tabStartOf(packed);
    // Dividers stand before a tab, so the first has none; a lone tab gets a closing line on its
    // right instead.
    if (position > 0)
        Canvas::VertLine(canvas, x, FrameColor, 0, tabHeight_);
    if (group.Tabs().Count() == 1)
        Canvas::VertLine(canvas, x + tabWidthOf(packed), FrameColor, 0, tabHeight_);
    const QString caption = group.Tabs().Get(index);
    // Tested after the dividers, so a tab without a caption still has its borders.
    if (caption == NoTextTemplate)
        return;
    // Keeps the bold font and the pen from reaching the titles, which are painted later on the
    // same canvas.
    const Canvas::TSavedState saved(canvas);
    QFont bold = canvas.font();
    bold.setBold(true);
    canvas.setFont(bold);
    const bool selected = index == group.GetTabIndex();
    canvas.setPen(ZorControl::colorOf(selected ? selectedTextColor()
                                               : ZorControl::tcolorOf(palette().color(QPalette::WindowText))));
    canvas.drawText(GetTabRect(position), Qt::AlignCenter | Qt::TextSingleLine, caption);
}

void TCompositeTabs::paintScrollerLines(QPainter& canvas)
{
    Canvas::VertLine(canvas, leftScroller_->x() + leftScroller_->width(), FrameColor, 0, bitmap_.height());
    if (scrollerPos_ == spBothSide)
        Canvas::VertLine(canvas, rightScroller_->x() - 6, FrameColor, 0, bitmap_.height());
}

void TCompositeTabs::paintTitles(QPainter& canvas)
{
    const TTabParam* active = GetActiveTabParam();
    int x = 0;
    for (int i = 0; i < int(TabParams.size()); ++i) {
        const TTabParam& group = *TabParams[i];
        const int right = x + titleWidth(group);
        if (&group == active)
            Canvas::FillRect(canvas, EdgeRect(x, 0, right, bitmap_.height()), FrameColor);
        else
            Canvas::VertLine(canvas, right, FrameColor, 0, bitmap_.height());
        // Marks the second group as disabled by grey text; its ground is drawn like the others.
        const bool grey = i == 1 && !SecondGroupEnabled;
        canvas.setPen(ZorControl::colorOf(grey ? TColor(0x808080) : HighlightFontColor));
        // An inset of 4 is half of TitlePadding, which leaves the same space after the text.
        ZorControl::textOut(canvas, x + 4, 1, group.Title);
        x = right;
    }
}

void TCompositeTabs::DrawDock(QPainter& canvas)
{
    if (!HasDockIcons(DockIconList))
        return;
    const QRect first = GetDockRect();
    const QRect second = GetDockRect2();
    // The first button is drawn for an index or when ShowIndexDock asks for it; the second needs
    // nothing beyond the icons.
    if (isIndex_ || ShowIndexDock)
        DrawDockButton(canvas, *DockIconList, first.topLeft(), DockState1, first.contains(lastMouse_));
    DrawDockButton(canvas, *DockIconList, second.topLeft(), DockState2, second.contains(lastMouse_));
}

// Returns a position among the visible tabs, or -1. zoneLeft belongs to the tab hit and has no
// meaning after -1. Slanted tabs are widened on both sides by a tolerance that depends on the
// height of the point; where two zones overlap, the left tab wins because the scan stops at the
// first hit.
int TCompositeTabs::tabAt(QPoint point, int& zoneLeft) const
{
    const TTabParam* group = GetActiveTabParam();
    if (!group)
        return -1;
    const int tolerance = SlantedTabTolerance(point.y(), tabHeight_);
    for (int k = 0; k < group->VisibleTabs(); ++k) {
        const quint32 packed = group->TabPositions()[k];
        zoneLeft = tabStartOf(packed) - tolerance;
        const bool hit = group->AutoWidth
                             ? point.x() >= zoneLeft && point.x() < tabStartOf(packed) + tabWidthOf(packed) + tolerance
                             : GetTabRect(k).contains(point);
        if (hit)
            return k;
    }
    return -1;
}

void TCompositeTabs::mousePressEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    GuardedHandler("unTCompositeTabs", "MouseDown", [&] {
        // The owner's handler runs before the press is acted on, and a false result or another
        // button ends it there.
        if (FireOwnerEvent(*this, OnMouseDown, this, event->button(), event->modifiers(), point.x(), point.y())
            && event->button() == Qt::LeftButton)
            pressAt(point);
    });
}

void TCompositeTabs::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    GuardedHandler("unTCompositeTabs", "MouseUp", [&] {
        ZorControl::fireEvent(OnMouseUp, this, event->button(), event->modifiers(), point.x(), point.y());
    });
}

void TCompositeTabs::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt sends a double click in place of the second press, so it is treated as one and quick
    // clicks are not lost.
    mousePressEvent(event);
}

void TCompositeTabs::pressAt(QPoint point)
{
    // The title area ends at the left arrow, or at the start margin when both arrows stand on the
    // right.
    const int titleEnd = scrollerPos_ == spRightSide ? startMargin_ : leftScroller_->x();
    if (point.x() < titleEnd) {
        pressTitle(point.x());
        return;
    }
    // The dock is tried before the tabs, so a tab reaching under a button does not take its press.
    if (point.y() > tabHeight_ || pressDock(point))
        return;
    int zoneLeft = 0;
    const int position = tabAt(point, zoneLeft);
    if (position >= 0)
        GetActiveTabParam()->SetTabIndex(GetActiveTabParam()->GetFirstIndex() + position);
}

void TCompositeTabs::pressTitle(int x)
{
    if (!titleVisible_)
        return;
    int left = 0;
    for (int i = 0; i < int(TabParams.size()); ++i) {
        TTabParam& group = *TabParams[i];
        const int right = left + titleWidth(group);
        // The spans are half open: with titles 40 and 50 wide, 39 hits the first, 40 the second
        // and 90 neither.
        if (x >= left && x < right) {
            if (!TitleCanChange(i))
                return;
            SetActiveTabParam(&group);
            // A group shown without a selected tab gets its first one; an empty group stays
            // without. It is active by now, so the selection falls on the group in view.
            if (group.GetTabIndex() < 0 && group.Tabs().Count() > 0)
                group.SetTabIndex(0);
            return;
        }
        left = right;
    }
}

// Answers whether the press fell on a dock button's ground and goes no further.
bool TCompositeTabs::pressDock(QPoint point)
{
    const bool onExchange = IsSZ || IsSH;
    // The first button's ground keeps the press even when no event is fired; the second one's does
    // so only with IsSZ or IsSH set.
    if (GetDockRect().contains(point)) {
        if (OnDockClick && onExchange) {
            // Cleared before the event, so a value the handler sets remains.
            DockClicked = false;
            ZorControl::fireEvent(OnDockClick, this);
        }
        return true;
    }
    if (!onExchange || !GetDockRect2().contains(point))
        return false;
    if (OnDock2Click) {
        DockClicked = false;
        ZorControl::fireEvent(OnDock2Click, this);
    }
    return true;
}

void TCompositeTabs::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    GuardedHandler("unTCompositeTabs", "MouseMove", [&] {
        if (FireOwnerEvent(*this, OnMouseMove, this, event->buttons(), event->modifiers(), point.x(), point.y()))
            hoverAt(point);
    });
}

void TCompositeTabs::hoverAt(QPoint point)
{
    unsetCursor();
    // Stored before the early return, because painting tests the dock buttons and the hovered tab
    // against this point.
    lastMouse_ = point;
    TTabParam* group = GetActiveTabParam();
    if (!group || point.y() > tabHeight_)
        return;
    int zoneLeft = 0;
    const int position = tabAt(point, zoneLeft);
    group->HoverIndex = position;
    if (position >= 0) {
        const int captionWidth = ZorControl::textWidth(font(), group->Tabs().Get(group->GetFirstIndex() + position), this);
        // Starts at the hit zone's left edge and is as wide as the caption plus EdgeWidth, which
        // need not be the width of the tab.
        group->HoverRect = EdgeRect(zoneLeft, 4, zoneLeft + captionWidth + EdgeWidth, height() - 4);
        InvalidateTabArea();
        return;
    }
    group->HoverRect = QRect();
    // Over the end margin the whole widget is repainted, since the dock buttons' hover lies
    // outside the tab area.
    if (point.x() < width() - endMargin_)
        InvalidateTabArea();
    else
        update();
}

void TCompositeTabs::leaveEvent(QEvent* event)
{
    // The point (-1, -1) lies outside HoverRect, whose top is 4, and outside the dock buttons, so
    // the hover look goes with the next paint.
    lastMouse_ = {-1, -1};
    update();
    QWidget::leaveEvent(event);
}

void TCompositeTabs::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    GuardedHandler("unTCompositeTabs", "WMSize", [this] {
        // The arrows and the fit both read the margins, so these come first.
        CheckMargin();
        placeScrollers();
        fitAfterResize();
    });
}

// As many tabs as fit from the first one are shown, ending at the last tab.
void TCompositeTabs::fitAfterResize()
{
    if (TTabParam* group = GetActiveTabParam(); group && group->Tabs().Count() > 1) {
        const int count = group->Tabs().Count();
        const int visible = group->VisibleTabs();
        qint64 x = tabsStart();
        int fitting = 0;
        // Adds up tab widths from the group's first tab. Five tabs taking 60 each in 200 pixels
        // reach 60, 120 and 180, so 3 fit.
        while (fitting < count && (x += qint64(group->ItemWidth(fitting)) + EdgeWidth) <= tabsEnd())
            ++fitting;
        // Acts when more tabs fit than were visible or when the whole group fits. In that example
        // the first index becomes 5 - 3 = 2; if everything fits it becomes 0.
        if (fitting > visible || fitting == count)
            group->SetFirstIndex(count - fitting);
    }
    // The rest waits for the next paint, which places the tabs for the new width.
    fixPending_ = true;
    update();
}

}  // namespace GraphKit
