/*
 * A draw grid that reports changes of its scroll position to registered listeners.
 */
#include "ZorControl/general/grids/detail/StringGridEh.h"

namespace ZorControl {

TStringGridEh::TStringGridEh(QWidget* parent) : THeadBoundGrid(parent) {}

void TStringGridEh::watch(QObject* component)
{
    // The set allows one destroyed connection per component, however many handlers it registers.
    if (!component || !watched_.insert(component).second)
        return;
    connect(component, &QObject::destroyed, this, [this, component] {
        watched_.erase(component);
        dataChanged_.RemoveEvent(component);
    });
}

void TStringGridEh::TopLeftChanged()
{
    THeadBoundGrid::TopLeftChanged();
    CallDataChanged(ctTopLeft);
}

}  // namespace ZorControl
