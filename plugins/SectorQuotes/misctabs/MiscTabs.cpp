/*
 * Draws a vertical tab bar and turns clicks, mouse moves and shortcuts into a selection or a hover
 * highlight. Setters store a value and request a repaint; the paint then lays the tabs out afresh,
 * re-fits the view if a resize asked for it, places the scroller and draws into a bitmap.
 * positions_, firstIndex_ and showTabs_ are shared by layout, painting and hit testing, so the
 * mouse handlers work with the latest layout. FixTabPos reads positions_ and therefore has to
 * follow CalcTabPositions. The edge images are made ahead of painting and remade when a colour,
 * the style or the font changes.
 */
#include "SectorQuotes/misctabs/MiscTabs.h"

#include "SectorQuotes/misctabs/ylScroller.h"

#include "ZorControl/general/paint/Canvas.h"
#include "classlib/Gbk.h"

#include <QCursor>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>
#include <QShortcutEvent>
#include <QtDebug>

#include <algorithm>
#include <stdexcept>

namespace SectorQuotes {

using ZorControl::BottomEdge;
using ZorControl::colorOf;
using ZorControl::EdgeRect;
using ZorControl::isSelectableTabIndex;
using ZorControl::RightEdge;
using ZorControl::tabChangeAllowed;
using ZorControl::tabStartOf;
using ZorControl::TTabAccelerators;
using ZorControl::wrappedNextTab;
namespace Canvas = ZorControl::Canvas;
using GraphKit::epSelectedLeft;
using GraphKit::epSelectedRight;
using GraphKit::epUnselectedLeft;
using GraphKit::epUnselectedRight;

namespace {

void MiscTabsFill(QImage& image, const QPolygon& shape, TColor color)
{
    QPainter painter(&image);
    // Pen and brush share the colour, so the outline pixels belong to the filled shape.
    painter.setPen(colorOf(color));
    painter.setBrush(colorOf(color));
    painter.drawPolygon(shape);
}

void MiscTabsLine(QImage& image, QPoint from, QPoint to, TColor color)
{
    QPainter painter(&image);
    Canvas::Line(painter, from, to, color);
}

}  // namespace

TMiscTabs::TMiscTabs(QWidget* parent) : QWidget(parent), tabs_(*this), scroller_(new TylScroller(this))
{
    // The bar covers its whole surface at each paint, so Qt need not erase it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, Qt sends move events only while a button is held, and hovering would go
    // unnoticed.
    setMouseTracking(true);
    // Has to come before rebuildEdges, which in the standard style takes the tab width from
    // width().
    resize(19, 440);
    scroller_->hide();
    scroller_->OnClick = [this](QObject*) { SetFirstIndex(scroller_->GetPosition()); };
    rebuildEdges();
}

TMiscTabs::~TMiscTabs() = default;

void TMiscTabs::SetTabs(const QStringList& captions)
{
    tabs_.Clear();
    tabs_.AddStrings(captions);
    // SetTabIndex returns early for the current index, so tab 0 gets its layout, fit and click
    // report only if the selection is no longer 0 by now.
    if (tabs_.Count() > 0)
        SetTabIndex(0);
}

void TMiscTabs::SetTabIndex(int value)
{
    if (value == tabIndex_)
        return;
    // The range is checked before OnChange is consulted, so a handler is not asked about an index
    // that would throw. A refusal by the handler leaves selection and view as they were.
    if (!isSelectableTabIndex(value, tabs_.Count()))
        throw std::out_of_range("TMiscTabs.SetTabIndex: invalid tab index");
    if (!CanChange(value))
        return;
    tabIndex_ = value;
    // The layout is brought up to date first, so that the view fits the tabs as they are now.
    CalcTabPositions();
    FixTabPos();
    // Reported once index, layout and view agree, so that a handler reading them sees the new
    // state.
    reportClick();
    update();
}

bool TMiscTabs::CanChange(int newIndex) { return tabChangeAllowed(OnChange, this, newIndex); }

void TMiscTabs::SelectNext(bool forward)
{
    const int next = wrappedNextTab(tabIndex_, tabs_.Count(), forward);
    if (next >= 0)
        SetTabIndex(next);
}

QString TMiscTabs::ActiveTab() const { return tabs_.Get(tabIndex_); }

void TMiscTabs::SetFirstIndex(int value)
{
    if (value < 0 || value >= tabs_.Count())
        return;
    firstIndex_ = value;
    update();
}

void TMiscTabs::SetVisibles(int index, bool value)
{
    if (GetVisibles(index) == value)
        return;
    tabs_.SetVisibles(index, value);
    // With no other visible tab, or when OnChange refuses the move, the hidden tab stays selected.
    if (!value && index == tabIndex_) {
        const int nearest = nearestVisibleTab(index);
        if (nearest >= 0)
            SetTabIndex(nearest);
    }
    update();
}

int TMiscTabs::nearestVisibleTab(int index) const
{
    for (int i = index + 1; i < tabs_.Count(); ++i)
        if (GetVisibles(i))
            return i;
    for (int i = index - 1; i >= 0; --i)
        if (GetVisibles(i))
            return i;
    return -1;
}

int TMiscTabs::ItemHeight(int index) const
{
    if (!GetVisibles(index))
        return 0;
    const QString caption = tabs_.Get(index);
    // GBK takes two bytes for a Chinese character and one for an ASCII letter, so two Chinese
    // characters give 2 lines, and "ABC" gives 3 / 2 = 1. With a font height of 14 and the default
    // delta of 16, two lines make a body of 44.
    const int characters = int(classlib::toGbk(caption).size() / 2);
    int height = characters * QFontMetrics(font()).height() + tabHeightDelta_;
    // The handler receives the standard height as its starting value and may replace it. Hidden
    // tabs have returned above and are not measured.
    if (style_ == tsOwnerDraw)
        MeasureTab(index, height);
    return height;
}

QRect TMiscTabs::ItemRect(int item) const
{
    if (item < 0 || item >= int(positions_.size()))
        return {};
    const int top = MiscTabRelativeStart(positions_, firstIndex_, item);
    return EdgeRect(2, top - 1, tabWidth_ - 2, top + ZorControl::tabWidthOf(positions_[item]) + 1);
}

int TMiscTabs::ItemAtPos(QPoint point) const
{
    if (point.y() < 0 || point.y() > height())
        return -1;
    return MiscTabAtY(positions_, firstIndex_, point.y());
}

QRect TMiscTabs::MinClientRect(int tabCount, bool includeScroller) const
{
    // Measures the tabs anew instead of reading positions_, so the answer does not depend on an
    // earlier layout.
    int along = startMargin_;
    for (int i = 0; i < std::min(tabCount, tabs_.Count()); ++i)
        along += ItemHeight(i) + MiscTabEdgeHeight;
    along += endMargin_;
    if (includeScroller)
        along += scroller_->width() + 4;
    return {0, 0, tabWidth_ + 5, along};
}

int TMiscTabs::CalcTabPositions()
{
    std::vector<int> heights;
    heights.reserve(tabs_.Count());
    // Hidden tabs go in with height 0, which keeps positions_ aligned with the tab list index by
    // index.
    for (int i = 0; i < tabs_.Count(); ++i)
        heights.push_back(ItemHeight(i));
    TMiscTabLayout layout = LayOutMiscTabs(heights, startMargin_);
    positions_ = std::move(layout.positions);
    visibleTabs_ = layout.visibleTabs;
    return visibleTabs_;
}

int TMiscTabs::anchorTab() const
{
    if (tabIndex_ >= 0)
        return tabIndex_;
    // With no selection the view is kept for the first visible tab.
    for (int i = 0; i < int(positions_.size()); ++i)
        if (!hidden(i))
            return i;
    return 0;
}

void TMiscTabs::FixTabPos()
{
    if (tabs_.Count() == 0)
        return;
    // The present view is passed along because FitMiscTabs hands back the fields it does not
    // settle.
    const TMiscTabView view = FitMiscTabs(positions_, anchorTab(), height(), {firstIndex_, showTabs_});
    firstIndex_ = view.firstIndex;
    showTabs_ = view.showTabs;
}

void TMiscTabs::DrawTab(QPainter& tabCanvas, const QRect& r, int index, bool selected)
{
    if (OnDrawTab)
        OnDrawTab(this, tabCanvas, r, index, selected);
}

void TMiscTabs::MeasureTab(int index, int& tabWidth) const
{
    // ItemHeight is const and ends up here, while the event wants a non-const sender, hence the
    // cast.
    if (OnMeasureTab)
        OnMeasureTab(const_cast<TMiscTabs*>(this), index, tabWidth);
}

template <typename T>
void TMiscTabs::storeRepainting(T& field, T value, bool rebuildsEdges)
{
    if (value == field)
        return;
    field = value;
    if (rebuildsEdges)
        rebuildEdges();
    update();
}

void TMiscTabs::SetAutoScroll(bool value)
{
    if (value == autoScroll_)
        return;
    autoScroll_ = value;
    // Hidden here because placeScroller leaves the scroller alone when scrolling is off and tabs
    // overflow. If scrolling is on and needed, the next paint shows it again.
    scroller_->hide();
    update();
}

void TMiscTabs::SetBackgroundColor(TColor value) { storeRepainting(backgroundColor_, value, false); }

void TMiscTabs::SetStartMargin(int value) { storeRepainting(startMargin_, value, false); }

void TMiscTabs::SetEndMargin(int value) { storeRepainting(endMargin_, value, false); }

void TMiscTabs::SetTabHeightDelta(int value) { storeRepainting(tabHeightDelta_, value, false); }

void TMiscTabs::SetSelectedColor(TColor value) { storeRepainting(selectedColor_, value, true); }

void TMiscTabs::SetUnselectedColor(TColor value) { storeRepainting(unselectedColor_, value, true); }

void TMiscTabs::SetSoftTop(bool value) { storeRepainting(softTop_, value, true); }

void TMiscTabs::SetStyle(TTabStyle value) { storeRepainting(style_, value, true); }

bool TMiscTabs::SetTabWidth(int value, QString* error)
{
    if (value == ownerDrawWidth_)
        return true;
    const int previous = ownerDrawWidth_;
    // Stored before the rebuild because createEdgeParts reads it in the owner-draw style, and put
    // back on failure so that width and images still match.
    ownerDrawWidth_ = value;
    QString reason;
    if (!createEdgeParts(&reason)) {
        ownerDrawWidth_ = previous;
        qWarning().noquote() << "SectorQuotes.bpl->unTMiscTabs->SetTabWidth 发生错误!错误信息: " + reason;
        if (error)
            *error = reason;
        return false;
    }
    update();
    return true;
}

bool TMiscTabs::createEdgeParts(QString* error)
{
    const int previous = tabWidth_;
    tabWidth_ = style_ == tsOwnerDraw ? ownerDrawWidth_ : width();
    // The images are built in a local array and moved into place at the end. A failure at one of
    // them thus leaves edgeImages_ untouched, and tabWidth_ is restored to fit it.
    std::array<QImage, 4> images;
    for (QImage& image : images) {
        image = QImage(tabWidth_, MiscTabEdgeHeight, QImage::Format_ARGB32_Premultiplied);
        if (image.isNull()) {
            const QString reason = QStringLiteral("Invalid image size: %1 x %2").arg(tabWidth_).arg(MiscTabEdgeHeight);
            tabWidth_ = previous;
            qWarning().noquote() << "SectorQuotes.bpl->unTMiscTabs->CreateEdgeParts 发生错误!错误信息: " + reason;
            if (error)
                *error = reason;
            return false;
        }
        // The uncovered part stays transparent, so paintEdge can lay two images over each other in
        // one cell.
        image.fill(Qt::transparent);
    }
    // In this vertical bar the "Left" images lead into the tab below the cell and the "Right"
    // images close the tab above it. The selected shapes get their frame line on top of the fill;
    // the unselected fills are set one pixel off the line, so drawing them after it does not cover
    // it.
    MiscTabsFill(images[epSelectedLeft], QPolygon({{0, 18}, {18, 18}, {18, 0}}), selectedColor_);
    MiscTabsLine(images[epSelectedLeft], {0, 18}, {18, 0}, frameColor_);
    MiscTabsLine(images[epUnselectedLeft], {9, 9}, {0, 18}, frameColor_);
    MiscTabsFill(images[epUnselectedLeft], QPolygon({{10, 9}, {1, 18}, {18, 18}, {18, 9}}), unselectedColor_);
    MiscTabsFill(images[epSelectedRight], QPolygon({{0, 0}, {18, 18}, {18, 0}}), selectedColor_);
    MiscTabsLine(images[epSelectedRight], {0, 0}, {18, 18}, frameColor_);
    MiscTabsLine(images[epUnselectedRight], {0, 0}, {18, 18}, frameColor_);
    MiscTabsFill(images[epUnselectedRight], QPolygon({{1, 0}, {18, 17}, {18, 0}}), unselectedColor_);
    edgeImages_ = std::move(images);
    return true;
}

void TMiscTabs::rebuildEdges()
{
    // A failure has been reported and keeps the previous images.
    createEdgeParts(nullptr);
}

void TMiscTabs::tabsEdited()
{
    // Accelerators come from the captions and have to follow each edit. Positions stay as they
    // were until the next paint.
    accelerators_.Rebuild(*this, tabs_.Strings());
    update();
}

void TMiscTabs::reportClick()
{
    if (OnClick)
        OnClick(this);
}

void TMiscTabs::paintEvent(QPaintEvent*)
{
    if (memBitmap_.size() != size())
        memBitmap_ = QImage(size(), QImage::Format_RGB32);
    {
        // The inner block ends this painter before the bitmap is drawn to the screen. canvas_
        // points to it just for the time of paintBar, during which drawing handlers can reach it
        // through Canvas().
        QPainter canvas(&memBitmap_);
        canvas.setFont(font());
        canvas_ = &canvas;
        paintBar(canvas);
        canvas_ = nullptr;
    }
    QPainter screen(this);
    screen.drawImage(0, 0, memBitmap_);
}

void TMiscTabs::paintBar(QPainter& canvas)
{
    scroller_->move(width() - scroller_->width() - 4, scroller_->y());
    CalcTabPositions();
    if (visibleTabs_ == 0 && firstIndex_ >= tabs_.Count()) {
        SetFirstIndex(0);
        CalcTabPositions();
    }
    // The pending re-fit comes before the scroller, which shows the view as refitted.
    if (doFix_) {
        // Postponed from resizeEvent to this point, where the positions have just been computed.
        FixTabPos();
        CalcTabPositions();
        doFix_ = false;
    }
    placeScroller();
    Canvas::FillRect(canvas, rect(), backColor_);
    paintTabs(canvas);
    paintBorders(canvas);
}

void TMiscTabs::placeScroller()
{
    if (autoScroll_ && showTabs_ < visibleTabs_) {
        scroller_->move(scroller_->x(), height() - scroller_->height() - 8);
        scroller_->show();
        scroller_->SetMin(0);
        // With 10 visible tabs and 6 shown the scroller runs from 0 to 4.
        scroller_->SetMax(visibleTabs_ - showTabs_);
        scroller_->SetPosition(firstIndex_);
    } else if (showTabs_ >= visibleTabs_) {
        scroller_->hide();
    }
}

void TMiscTabs::paintTabs(QPainter& canvas)
{
    const int room = height() - MiscTabBottomRoom;
    for (int i = std::max(firstIndex_, 0); i < int(positions_.size()); ++i) {
        if (hidden(i))
            continue;
        // The first tab of the view gets 0, so the drawing starts at the top wherever that tab
        // lies in the full layout.
        const int rel = MiscTabRelativeStart(positions_, firstIndex_, i);
        if (rel + ZorControl::tabWidthOf(positions_[i]) > room)
            break;
        paintTab(canvas, i, rel);
    }
}

void TMiscTabs::paintTab(QPainter& canvas, int index, int rel)
{
    const bool selected = index == tabIndex_;
    // A tab draws the edge cell above its body, and the next tab draws the one below. With rel 63
    // and a body height of 44 the edge starts at 63 and the body runs from 82 to 126.
    paintEdge(canvas, rel, GraphKit::EdgeBefore(index == firstIndex_, selected, previousShownSelected(index)));
    const int bodyTop = rel + MiscTabEdgeHeight;
    const int bodyBottom = bodyTop + ZorControl::tabWidthOf(positions_[index]);
    const QRect body = EdgeRect(0, bodyTop, tabWidth_, bodyBottom);
    Canvas::FillRect(canvas, body, selected ? selectedColor_ : unselectedColor_);
    if (style_ == tsOwnerDraw)
        DrawTab(canvas, body, index, selected);
    else
        paintLabel(canvas, index, body, selected);
    // No further tab follows to draw the cell below, so the last one closes itself.
    if (isLastShown(index))
        paintEdge(canvas, bodyBottom, selected ? GraphKit::etLastIsSel : GraphKit::etLastNotSel);
}

void TMiscTabs::paintLabel(QPainter& canvas, int index, const QRect& body, bool selected)
{
    QRect label = EdgeRect(body.left() + 4, body.top() + tabHeightDelta_, RightEdge(body), BottomEdge(body));
    // At the default height delta of 16 this cancels the offset added above, and the label of tab
    // 0 starts at the top of its body.
    if (index == 0)
        label.translate(0, -16);
    label.translate(-1, 0);
    TColor color = fontColor_;
    // Selection wins over hover. The cursor is asked for its present position because
    // mouseMoveIndex_ keeps its old value when the mouse leaves the bar without another move event
    // here.
    if (selected)
        color = selectTextColor_;
    else if (index == mouseMoveIndex_ && mouseRect_.contains(mapFromGlobal(QCursor::pos())))
        color = highlightFontColor_;
    canvas.setPen(colorOf(color));
    canvas.drawText(label, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, tabs_.Get(index));
}

void TMiscTabs::paintEdge(QPainter& canvas, int y, TEdgeType edge)
{
    const auto draw = [&](std::initializer_list<TEdgePart> parts) {
        for (const TEdgePart part : parts)
            canvas.drawImage(0, y, edgeImages_[part]);
    };
    const QRect cell(0, y, tabWidth_, MiscTabEdgeHeight);
    switch (edge) {
    // Above the first shown tab there is no neighbour to slant towards, so the cell is filled
    // flat.
    case GraphKit::etFirstIsSel: Canvas::FillRect(canvas, cell, selectedColor_); break;
    case GraphKit::etFirstNotSel: Canvas::FillRect(canvas, cell, unselectedColor_); break;
    case GraphKit::etLastIsSel: draw({epSelectedRight}); break;
    case GraphKit::etLastNotSel: draw({epUnselectedRight}); break;
    // Where a selected tab meets an unselected one, the selected part is drawn last and lies on
    // top.
    case GraphKit::etNotSelToSel: draw({epUnselectedRight, epSelectedLeft}); break;
    case GraphKit::etSelToNotSel: draw({epUnselectedLeft, epSelectedRight}); break;
    case GraphKit::etNotSelToNotSel: draw({epUnselectedLeft, epUnselectedRight}); break;
    case GraphKit::etNone: break;
    }
}

void TMiscTabs::paintBorders(QPainter& canvas)
{
    // The right and bottom lines sit at w - 1 and h - 1, the last column and row of the bitmap.
    const int w = memBitmap_.width();
    const int h = memBitmap_.height();
    if (edgeBorders_[ebLeft])
        Canvas::Line(canvas, {0, 0}, {0, h}, frameColor_);
    if (edgeBorders_[ebTop])
        Canvas::Line(canvas, {0, 0}, {w, 0}, frameColor_);
    if (edgeBorders_[ebRight])
        Canvas::Line(canvas, {w - 1, 0}, {w - 1, h}, frameColor_);
    if (edgeBorders_[ebBottom])
        Canvas::Line(canvas, {0, h - 1}, {w, h - 1}, frameColor_);
}

bool TMiscTabs::isLastShown(int index) const
{
    if (index == int(positions_.size()) - 1)
        return true;
    // Hidden tabs do not count: with firstIndex_ 2, showTabs_ 3 and tab 4 hidden, the shown tabs
    // are 2, 3 and 5, and the count reaches 3 at tab 5.
    int shown = 0;
    for (int i = firstIndex_; i <= index; ++i)
        shown += hidden(i) ? 0 : 1;
    return shown >= showTabs_;
}

bool TMiscTabs::previousShownSelected(int index) const
{
    // Hidden tabs are skipped so that the edge matches the tab really drawn above. The search
    // stops at firstIndex_, since tabs before it are out of view.
    for (int i = index - 1; i >= firstIndex_; --i)
        if (!hidden(i))
            return i == tabIndex_;
    return false;
}

void TMiscTabs::resizeEvent(QResizeEvent*)
{
    if (tabs_.Count() >= 2)
        doFix_ = true;
    // A scrolled view returns to the top once everything from its first tab to the last fits. With
    // the first starting at 300 and the last at 600 with a body of 44, the extent is 344, which
    // fits a height of 440. The bounds check also keeps back() off an empty vector.
    if (firstIndex_ > 0 && firstIndex_ < int(positions_.size())) {
        const quint32 last = positions_.back();
        if (tabStartOf(last) - tabStartOf(positions_[firstIndex_]) + ZorControl::tabWidthOf(last) < height())
            SetFirstIndex(0);
    }
    update();
}

void TMiscTabs::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange) {
        // In the standard style this also takes over the present widget width as the tab width.
        rebuildEdges();
        update();
    }
}

void TMiscTabs::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint at = event->position().toPoint();
    const int hit = MiscTabUnderMouse(positions_, firstIndex_, at.x(), at.y(), tabWidth_);
    // positions_ may still describe a longer list if tabs were removed since the last paint, and
    // SetTabIndex would throw for such an index.
    if (hit >= 0 && hit < tabs_.Count())
        SetTabIndex(hit);
}

void TMiscTabs::mouseMoveEvent(QMouseEvent* event)
{
    QWidget::mouseMoveEvent(event);
    if (cursor().shape() != Qt::ArrowCursor)
        setCursor(Qt::ArrowCursor);
    const QPoint at = event->position().toPoint();
    if (at.x() > tabWidth_)
        return;
    const int hit = MiscTabUnderMouse(positions_, firstIndex_, at.x(), at.y(), tabWidth_);
    if (hit < 0) {
        mouseMoveIndex_ = -1;
        update();
        return;
    }
    mouseMoveIndex_ = hit;
    // The hover area begins where the mouse starts to reach the tab: for the first shown tab on
    // the left half that is 0 + 19 - 6 = 13.
    const int minTop = MiscTabRelativeStart(positions_, firstIndex_, hit) + MiscTabEdgeHeight -
                       MiscTabMouseReach(at.x(), tabWidth_);
    // The characters stand below each other, so the width of the text on one line serves as an
    // estimate of its height in the bar. An advance of 28 from 13 on gives an area ending at 13 +
    // 9 + 28 = 50.
    const int textWidth = QFontMetrics(font()).horizontalAdvance(tabs_.Get(hit));
    mouseRect_ = EdgeRect(4, minTop, width() - 4, minTop + 9 + textWidth);
    update(EdgeRect(0, startMargin_, width(), height()));
}

bool TMiscTabs::event(QEvent* event)
{
    if (event->type() == QEvent::Shortcut) {
        const int index = TTabAccelerators::CaptionOf(static_cast<QShortcutEvent*>(event)->key(), tabs_.Strings());
        if (index >= 0) {
            if (index != tabIndex_)
                SetTabIndex(index);
            // A matching shortcut counts as handled even if its tab is already selected; others go
            // on to QWidget.
            return true;
        }
    }
    return QWidget::event(event);
}

}  // namespace SectorQuotes
