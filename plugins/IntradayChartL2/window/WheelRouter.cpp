/*
 * Walks down the widget tree to the control under the mouse and sends it a newly built wheel
 * event. OfferTo descends one level per call, ScrollingControlTakes asks the control found whether
 * it takes the turn, and Deliver sends the event. A scrolling control under the point ends the
 * descent there, whether it takes the turn or not.
 */
#include "IntradayChartL2/window/WheelRouter.h"

#include "GraphKit/l2lower/StringgridL2Bot.h"
#include "GraphKit/listgrids/SGridRelationBid.h"
#include "GraphKit/newsgrids/PanelRelaInfo.h"
#include "ZorControl/quote/panel/L1Vcl.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QWheelEvent>
#include <QWidget>

#include <cstdint>

namespace IntradayChartL2 {

namespace {

QList<QWidget*> ChildControls(const QWidget& container)
{
    QList<QWidget*> controls;
    for (QObject* child : container.children()) {
        auto* control = qobject_cast<QWidget*>(child);
        // Windows such as dialogs and popups can be children too, but their geometry is in screen
        // coordinates, so they are left out.
        if (control && !control->isWindow())
            controls.append(control);
    }
    return controls;
}

// The topmost shown direct child at a client point, disabled ones included.
QWidget* DirectChildAt(const QWidget& container, QPoint at)
{
    const QList<QWidget*> controls = ChildControls(container);
    // Later children are stacked above earlier ones, so the search runs backwards and the first
    // hit is the topmost.
    for (auto it = controls.crbegin(); it != controls.crend(); ++it)
        if (!(*it)->isHidden() && (*it)->geometry().contains(at))
            return *it;
    return nullptr;
}

}  // namespace

// The casts keep the low 16 bits with their sign: a delta of 120 or -120 is unchanged, while a
// screen x of 40000 becomes -25536.
TWheelRouter::TWheelRouter(int wheelDelta, QPoint screenPos, Qt::KeyboardModifiers modifiers)
    : delta_(std::int16_t(wheelDelta)),
      screenPos_(std::int16_t(screenPos.x()), std::int16_t(screenPos.y())),
      modifiers_(modifiers)
{
}

bool TWheelRouter::OfferTo(QWidget& container) const
{
    QWidget* child = DirectChildAt(container, container.mapFromGlobal(screenPos_));
    if (!child) {
        // With no child at the point, each child is searched for one of its own there; every level
        // maps the screen point anew.
        for (QWidget* control : ChildControls(container))
            if (OfferTo(*control))
                return true;
        return false;
    }
    // A scrolling control that declines returns false here, and its own children are not searched.
    // Only an empty result leads further down.
    if (const std::optional<bool> taken = ScrollingControlTakes(*child))
        return *taken;
    return OfferTo(*child);
}

std::optional<bool> TWheelRouter::ScrollingControlTakes(QWidget& control) const
{
    std::optional<bool> receives;
    if (auto* panel = dynamic_cast<ZorControl::TL1Vcl*>(&control))
        receives = panel->ReceiveMouseWheel(screenPos_);
    else if (auto* lowerGrid = dynamic_cast<GraphKit::TStringgridL2Bot*>(&control))
        receives = lowerGrid->ReceiveMouseWheel(screenPos_);
    else if (auto* quoteGrid = dynamic_cast<GraphKit::TSGridRelationBid*>(&control))
        receives = quoteGrid->ReceiveMouseWheel(screenPos_);
    else if (auto* news = dynamic_cast<GraphKit::TPanelRelaInfo*>(&control))
        receives = news->ReceiveMouseWheel(screenPos_);
    // An empty optional does not equal true, so only a control that agreed gets the event.
    if (receives == true)
        Deliver(control);
    return receives;
}

// A grid takes its wheel through its viewport, as every mouse event.
void TWheelRouter::Deliver(QWidget& control) const
{
    auto* area = qobject_cast<QAbstractScrollArea*>(&control);
    QWidget& receiver = area ? *area->viewport() : control;
    QWheelEvent event(receiver.mapFromGlobal(QPointF(screenPos_)), QPointF(screenPos_), QPoint(), QPoint(0, delta_),
                      Qt::NoButton, modifiers_, Qt::NoScrollPhase, false);
    // sendEvent returns after the receiver has handled the event, so a local event object is
    // enough. Its result is not used: the turn counts as taken even if the receiver ignores it.
    QCoreApplication::sendEvent(&receiver, &event);
}

}  // namespace IntradayChartL2
