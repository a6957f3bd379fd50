/*
 * Lays out and paints a row of picture tabs over a QTabWidget whose own tabs it hides, and turns
 * clicks on the row into page changes. Size, caption and index changes go through RedrawTab, which
 * runs CheckLayout before asking for a repaint, so painting and hit testing use the same
 * stripRect_. The highlighted tab is activeIndex_, kept apart from the QTabWidget's current page;
 * a click moves both.
 */
#include "StatusBarL2/buttons/MiscPageControl.h"

#include "StatusBarL2/buttons/ThemeLook.h"

#include "ZorControl/general/paint/Pictures.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTabWidget>

namespace StatusBarL2 {

namespace {

constexpr int CaptionDrop = 6;

}  // namespace

TPanel::TPanel(QWidget* parent) : QWidget(parent)
{
    setFont(QFont(QStringLiteral("宋体"), 9));
}

// Moves the highlight only: the page control keeps its page and the click handler is not asked.
void TPanel::SetActiveIndex(int index)
{
    if (index == activeIndex_)
        return;
    activeIndex_ = index;
    RedrawTab();
}

void TPanel::SetActivePage(const QImage& picture)
{
    activePage_ = picture;
    // Overwrites a colour given earlier with SetFrameColor, so a caller that wants its own must
    // set it after this call.
    frameColor_ = ZorControl::pixelColor(picture, 3, picture.height() - 1);
    RedrawTab();
}

void TPanel::SetTabWidth(int value)
{
    if (value == tabWidth_)
        return;
    tabWidth_ = value;
    RedrawTab();
}

void TPanel::SetTabHeight(int value)
{
    if (value == tabHeight_)
        return;
    tabHeight_ = value;
    RedrawTab();
}

void TPanel::SetTabs(const QStringList& captions)
{
    tabs_ = captions;
    RedrawTab();
}

void TPanel::RedrawTab()
{
    CheckLayout();
    update();
}

void TPanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    RedrawTab();
}

// Looks at the first direct child alone; if that is another kind of widget, the panel behaves as
// if it had no pages.
QTabWidget* TPanel::PageControl() const
{
    return qobject_cast<QTabWidget*>(findChild<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
}

void TPanel::CheckLayout()
{
    if (tabPosition_ == TTabPosition::tpTop)
        stripRect_ = QRect(1, 1, width() - 2, tabHeight_);
    QTabWidget* pages = PageControl();
    if (!pages)
        return;
    const int stripBottom = StripBottom();
    // Leaves a one-pixel border. With the default tab height of 23 the strip ends at 24, so in a
    // panel 200 high the pages start at y 25, are 174 high and leave row 199 free.
    pages->setGeometry(1, stripBottom + 1, width() - 2, height() - stripBottom - 2);
    // A hidden first tab marks the captions as already taken, which keeps later layouts from
    // replacing those given with SetTabs. While it still shows, the pages' captions win, even
    // inside a SetTabs call.
    if (pages->count() == 0 || !pages->isTabVisible(0))
        return;
    tabs_.clear();
    for (int i = 0; i < pages->count(); ++i)
        tabs_ << pages->tabText(i);
    for (int i = 0; i < pages->count(); ++i)
        pages->setTabVisible(i, false);
    // Hiding the tabs one by one can move the current page, so the first is selected again.
    pages->setCurrentIndex(0);
}

void TPanel::PaintStrip(QPainter& canvas) const
{
    if (!ZorControl::hasPicture(background_))
        canvas.fillRect(stripRect_, ZorControl::colorOf(TabStripColor));
    else
        canvas.fillRect(drawClientBack_ ? rect() : stripRect_, QBrush(QPixmap::fromImage(background_)));
    const int stripBottom = StripBottom();
    if (!drawClientBack_)
        canvas.fillRect(QRect(0, stripBottom, width(), height() - stripBottom), ZorControl::colorOf(color_));
    canvas.setPen(ZorControl::colorOf(color_));
    canvas.drawLine(1, stripBottom - 1, width() - 2, stripBottom - 1);
    canvas.setPen(ZorControl::colorOf(frameColor_));
    canvas.drawLine(1, stripBottom, width() - 2, stripBottom);
}

void TPanel::PaintTab(QPainter& canvas, int index) const
{
    const bool active = index == activeIndex_;
    const int left = index * tabWidth_;
    ZorControl::drawTransparent(canvas, QRect(left + 2, stripRect_.top(), tabWidth_, tabHeight_),
                                active ? activePage_ : inactivePage_, PictureKey);
    canvas.setPen(ZorControl::colorOf(active ? ActiveFontColor : InactiveFontColor));
    // The corners are inclusive, hence the -1. With width 60, tab 1 has its caption centred in x
    // 60 to 119, while its picture starts at 62.
    const QRect captionBox(QPoint(left, stripRect_.top() + CaptionDrop),
                           QPoint(left + tabWidth_ - 1, StripBottom() - 1));
    canvas.drawText(captionBox, Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine | Qt::TextShowMnemonic,
                    tabs_[index]);
}

void TPanel::paintEvent(QPaintEvent*)
{
    QPainter canvas(this);
    PaintStrip(canvas);
    // Happens when the captions have become fewer. With no captions and index 0, SetActiveIndex
    // returns at once, so painting does not keep asking for repaints.
    if (activeIndex_ >= tabs_.size())
        SetActiveIndex(0);
    canvas.setFont(font());
    canvas.setBrush(Qt::NoBrush);
    for (int i = 0; i < tabs_.size(); ++i)
        PaintTab(canvas, i);
}

void TPanel::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || tabWidth_ <= 0)
        return;
    const QPoint point = event->position().toPoint();
    if (activeIndex_ >= tabs_.size() || !stripRect_.contains(point))
        return;
    // Tabs are counted from x 0: with width 60, x 130 is tab 2, and with three tabs a click from
    // 180 on is ignored.
    const int index = point.x() / tabWidth_;
    if (index == activeIndex_ || point.x() >= tabs_.size() * tabWidth_)
        return;
    bool allowChange = true;
    if (onTabClick_) {
        onTabClick_(this, index, allowChange);
        if (!allowChange)
            return;
    }
    activeIndex_ = index;
    // One row more than the strip, to take in the frame line drawn just below it.
    update(stripRect_.adjusted(0, 0, 0, 1));
    if (QTabWidget* pages = PageControl(); pages && pages->count() > index)
        pages->setCurrentIndex(index);
}

}  // namespace StatusBarL2
