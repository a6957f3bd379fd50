/*
 * Ties the bar to a master widget in both directions. SetMaster installs event filters on the
 * master and, for a scroll area, two signal connections; paints and signals lead to followMaster,
 * which copies the scroll bar's value and range into this bar. ScrollerChanged goes the other way
 * and sets the scroll area's value. The master is held in QPointers, so its destruction leaves
 * null pointers that the code tests for.
 */
#include "StatusBarL2/controls/ZorScrollBar.h"

#include "StatusBarL2/controls/detail/GuardedHandler.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QScrollBar>

#include <algorithm>
#include <limits>

namespace StatusBarL2 {

namespace {

void scrollBarGuarded(const char* routine, auto&& body)
{
    guardedHandler("unTZorScrollBar", routine, std::forward<decltype(body)>(body));
}

}  // namespace

TZorScrollBar::TZorScrollBar(QWidget* parent) : TZorScrollBarX(parent)
{
    SetOutOfRange(GraphKit::TOutOfRangePosition::Drop);
    SetLargeChange(DefaultLargeChange);
    SetSmallChange(DefaultSmallChange);
}

TZorScrollBar::~TZorScrollBar()
{
    releaseMaster();
}

void TZorScrollBar::SetKind(TScrollBarKind kind)
{
    if (kind == GetKind())
        return;
    // The kind has to be in place first: attachMaster reads GetKind and the bar's own width or
    // height.
    TZorScrollBarX::SetKind(kind);
    if (master_)
        attachMaster();
}

void TZorScrollBar::SetMaster(QWidget* control)
{
    // Must run while master_ still names the old widget, and also when the same control is set
    // again, or its signals would be connected twice.
    releaseMaster();
    master_ = control;
    if (!control)
        return;
    // Like any control given a parent, the bar shows with it unless its owner hid it.
    const bool hiddenByOwner = isHidden() && testAttribute(Qt::WA_WState_ExplicitShowHide);
    // setParent leaves a widget hidden, so hiddenByOwner is read before it and show() comes after
    // it.
    if (parentWidget() != control->parentWidget())
        setParent(control->parentWidget());
    if (parentWidget() && !hiddenByOwner)
        show();
    control->installEventFilter(this);
    if (auto* area = qobject_cast<QAbstractScrollArea*>(control)) {
        masterViewport_ = area->viewport();
        // A scroll area's content is painted on its viewport, so a filter on the area alone would
        // miss those paints.
        masterViewport_->installEventFilter(this);
        const QScrollBar* scrollBar = area->verticalScrollBar();
        const auto follow = [this] { scrollBarGuarded("MasterNewWindowProc", [this] { followMaster(); }); };
        masterSignals_ = {connect(scrollBar, &QScrollBar::rangeChanged, this, follow),
                          connect(scrollBar, &QScrollBar::valueChanged, this, follow)};
    }
    attachMaster();
}

void TZorScrollBar::releaseMaster()
{
    for (const QMetaObject::Connection& connection : masterSignals_)
        disconnect(connection);
    masterSignals_.clear();
    if (masterViewport_)
        masterViewport_->removeEventFilter(this);
    if (master_)
        master_->removeEventFilter(this);
    masterViewport_ = nullptr;
    master_ = nullptr;
}

void TZorScrollBar::attachMaster()
{
    // Parent coordinates, which fit the bar because SetMaster gave both the same parent. A
    // vertical bar 16 wide on a master at x 10, 200 wide, lands at 10 + 200 - 16 = 194.
    const QRect master = master_->geometry();
    if (GetKind() == sbVertical)
        setGeometry(master.x() + master.width() - width(), master.y(), width(), master.height());
    else
        setGeometry(master.x(), master.y() + master.height() - height(), master.width(), height());
    raise();
}

QScrollBar* TZorScrollBar::masterScrollBar() const
{
    const auto* area = qobject_cast<QAbstractScrollArea*>(master_.data());
    return area ? area->verticalScrollBar() : nullptr;
}

void TZorScrollBar::ScrollerChanged()
{
    // The master scrolls before the base call, so a change handler finds it already moved.
    if (QScrollBar* scrollBar = masterScrollBar())
        scrollBar->setValue(GetPosition());
    TZorScrollBarX::ScrollerChanged();
}

bool TZorScrollBar::eventFilter(QObject* watched, QEvent* event)
{
    // The null test matters because a cleared QPointer equals a null watched.
    if (event->type() == QEvent::Paint && watched && (watched == master_ || watched == masterViewport_))
        scrollBarGuarded("MasterNewWindowProc", [this] { followMaster(); });
    return TZorScrollBarX::eventFilter(watched, event);
}

void TZorScrollBar::followMaster()
{
    const QScrollBar* scrollBar = masterScrollBar();
    if (!scrollBar)
        return;
    // Computed in 64 bits because the + 1 can pass the int range when the master is lower than one
    // row. Example: maximum 99, height 200 and rows of 20 give 99 - 10 + 1 = 90; a partly visible
    // row isn't counted.
    qint64 max = scrollBar->maximum();
    if (fixedHeight_ >= 1)
        max = max - master_->height() / fixedHeight_ + 1;
    SetPosition(scrollBar->value());
    SetMin(scrollBar->minimum());
    SetMax(int(std::clamp<qint64>(max, std::numeric_limits<int>::min(), std::numeric_limits<int>::max())));
}

}  // namespace StatusBarL2
