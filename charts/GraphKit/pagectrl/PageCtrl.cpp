/*
 * Paints a band of picture tabs above a framed page and fits the first child widget into that
 * page. The active picture sets the measures: its height becomes the band's in CheckLayout, its
 * width is the tab width for clicks. A new picture therefore needs a CheckLayout before the band
 * follows it. Clicks and SetActiveIndex both change the tab through changeActive, where the owner
 * can refuse.
 */
#include "GraphKit/pagectrl/PageCtrl.h"

#include "GraphKit/gridbase/OwnerEvents.h"
#include "GraphKit/gridbase/detail/GuardedHandler.h"

#include "ZorControl/general/paint/Canvas.h"
#include "ZorControl/general/paint/Pictures.h"


#include <QMouseEvent>
#include <QPainter>

namespace GraphKit {

namespace {

using ZorControl::EdgeRect;
namespace Canvas = ZorControl::Canvas;

constexpr ZorControl::TColor TransparentColor = 0xFF00FF;
constexpr int PageCaptionTop = 10;

}  // namespace

TPanel::TPanel(QWidget* parent)
    : QWidget(parent)
{
    activePage_.fill(Qt::white);
    inactivePage_.fill(Qt::white);
    setFont(QFont(QStringLiteral("宋体"), 9));
}

void TPanel::SetTabs(const QStringList& value)
{
    tabs_ = value;
    update();
}

void TPanel::SetActivePage(const QImage& value)
{
    activePage_ = value;
    // The frame takes its colour from the picture's bottom row, so that page and active tab match:
    // a picture 20 pixels high is read at (3, 19).
    frameColor_ = ZorControl::pixelColor(value, 3, value.height() - 1);
}

void TPanel::SetActiveIndex(int value)
{
    if (value == activeIndex_)
        return;
    // update() only schedules the painting, so it may stand before the change; the paint that
    // follows sees the new index.
    update();
    changeActive(value);
}

bool TPanel::changeActive(int index)
{
    // The owner is asked before the index is stored, so a refusal leaves the old tab active. The
    // result tells releaseAt whether to repaint.
    if (!OwnerAllowsTabChange(*this, onTabClick_, this, index))
        return false;
    activeIndex_ = index;
    return true;
}

void TPanel::CheckLayout()
{
    // Other tab positions keep the band they have.
    if (tabPosition_ == TTabPosition::tpTop)
        band_ = QRect(0, 0, width(), activePage_.height());
    const auto children = findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    if (children.isEmpty())
        return;
    const int bandBottom = ZorControl::BottomEdge(band_);
    // Leaves one pixel on each side for the frame. With a band bottom of 20 in a 200 by 100 panel
    // the child gets (1, 21) and 198 by 78. Further children are not moved.
    children.first()->setGeometry(1, bandBottom + 1, width() - 2, height() - bandBottom - 2);
}

void TPanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    GuardedHandler("unTPageCtrl", "Resize", [this] { CheckLayout(); });
}

void TPanel::paintEvent(QPaintEvent*)
{
    GuardedHandler("unTPageCtrl", "Paint", [this] {
        QPainter canvas(this);
        Canvas::FillRect(canvas, rect(), ZorControl::tcolorOf(palette().color(QPalette::Window)));
        paintBackground(canvas);
        // SetTabs may have left the index past the end, such as index 3 with two tabs left.
        // Resetting it before paintTabs lets this same paint show the first tab as active, unless
        // the owner refuses.
        if (activeIndex_ >= tabs_.size())
            SetActiveIndex(0);
        paintTabs(canvas);
    });
}

void TPanel::paintBackground(QPainter& canvas)
{
    // With drawClientBack_ the picture covers the page as well, so the page fill below is left
    // out. The frame is drawn last in both cases.
    if (ZorControl::hasPicture(background_))
        canvas.fillRect(drawClientBack_ ? rect() : band_, QBrush(background_));
    const QRect page = EdgeRect(0, ZorControl::BottomEdge(band_), width(), height());
    if (!drawClientBack_)
        Canvas::FillRect(canvas, page, pageColor_);
    Canvas::FrameRect(canvas, page, frameColor_);
}

void TPanel::paintTabs(QPainter& canvas)
{
    const int captionBottom = ZorControl::BottomEdge(band_);
    for (int i = 0; i < tabs_.size(); ++i) {
        const bool active = i == activeIndex_;
        const QImage& picture = active ? activePage_ : inactivePage_;
        // Tabs are placed by the width of their own picture, while releaseAt divides by the active
        // one's, so both pictures must be equally wide for clicks to hit the tab shown.
        const int x = picture.width() * i;
        // Starting one pixel below the band's top, a picture as high as the band reaches one pixel
        // into the page and covers the frame line there.
        ZorControl::drawTransparent(canvas, QRect(QPoint(x, band_.top() + 1), picture.size()), picture,
                                    TransparentColor);
        canvas.setPen(ZorControl::colorOf(active ? pageColor_ : ZorControl::clWindowText));
        canvas.drawText(EdgeRect(x, band_.top() + PageCaptionTop, x + activePage_.width(), captionBottom),
                        Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine, tabs_[i]);
    }
}

void TPanel::mouseReleaseEvent(QMouseEvent* event)
{
    QWidget::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton)
        GuardedHandler("unTPageCtrl", "MouseUp", [&] { releaseAt(event->position().toPoint()); });
}

// An active picture without width has no tabs to hit.
void TPanel::releaseAt(QPoint point)
{
    const int tabWidth = activePage_.width();
    if (activeIndex_ >= tabs_.size() || !band_.contains(point) || tabWidth <= 0)
        return;
    // With tabs 60 pixels wide, x = 130 gives index 2. The test above has ruled out a zero width.
    const int index = point.x() / tabWidth;
    if (index == activeIndex_ || index >= tabs_.size())
        return;
    // The extra pixel row is the frame line that the tab pictures overlap.
    if (changeActive(index))
        update(band_.adjusted(0, 0, 0, 1));
}

}  // namespace GraphKit
