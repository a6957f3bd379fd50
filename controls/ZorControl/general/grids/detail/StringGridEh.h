#pragma once

#include "ZorControl_export.h"

#include "ZorControl/general/ehcommon/detail/ControlEhCommon.h"
#include "ZorControl/general/grids/detail/HeadBoundGrid.h"

#include <QStringList>

#include <set>

namespace ZorControl {

// A header-bound grid that tells registered listeners when its first
// scrolling row or column changes (only ctTopLeft is ever sent).
class ZORCONTROL_EXPORT TStringGridEh : public THeadBoundGrid {
public:
    explicit TStringGridEh(QWidget* parent = nullptr);

    // Kept for the grid's users; the grid reads nothing from it.
    const QStringList& GetFields() const { return fields_; }
    void SetFields(const QStringList& value) { fields_ = value; }

    // A listener is dropped by itself when its component is destroyed.
    template <typename C>
    void AddDataChangedEvent(C* component, void (C::*method)(TChangeType))
    {
        dataChanged_.AddEvent(component, method);
        watch(component);
    }
    template <typename C>
    void RemoveDataChangedEvent(C* component, void (C::*method)(TChangeType))
    {
        dataChanged_.RemoveEvent(component, method);
    }
    void CallDataChanged(TChangeType changeType) { dataChanged_.DispatchEvent(changeType); }
    int DataChangedListenerCount() const { return dataChanged_.GetCount(); }

protected:
    void TopLeftChanged() override;

private:
    void watch(QObject* component);

    QStringList fields_;
    TCallBackEvent<TChangeType> dataChanged_;
    std::set<QObject*> watched_;
};

}  // namespace ZorControl
