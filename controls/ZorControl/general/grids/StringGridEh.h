#pragma once

#include "ZorControl_export.h"

#include "ZorControl/general/ehcommon/ControlEhCommon.h"
#include "ZorControl/general/events/Events.h"

#include "classlib/gui/DrawGrid.h"

#include <QStringList>

#include <set>

namespace ZorControl {

enum TChangeType { ctTopLeft, ctSizeChange };

// A draw grid that tells registered listeners when its first scrolling row or
// column changes (only ctTopLeft is ever sent), and that allows zero rows or
// columns and as many fixed rows or columns as there are. A position of -1
// means no current cell.
class ZORCONTROL_EXPORT TStringGridEh : public classlib::TDrawGrid {
public:
    explicit TStringGridEh(QWidget* parent = nullptr);

    // Kept for the grid's users; the grid reads nothing from it.
    const QStringList& GetFields() const { return fields_; }
    void SetFields(const QStringList& value) { fields_ = value; }

    TNotifyEvent GetOnResize() const { return onResize_; }
    void SetOnResize(TNotifyEvent handler) { onResize_ = std::move(handler); }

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

    void SetColCount(int value) override;
    void SetRowCount(int value) override;
    void SetFixedCols(int value) override;
    void SetFixedRows(int value) override;
    classlib::TGridRect GetSelection() const override;

protected:
    void ChangeSize(int newColCount, int newRowCount) override;
    void ClampInView(const classlib::TGridCoord& cell) override;
    // Positions from -1 (no current cell) to the counts themselves are taken;
    // a position at the count is off the grid like -1. Only rows scroll.
    void MoveCurrent(int col, int row, bool moveAnchor, bool show) override;
    void TopLeftChanged() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void watch(QObject* component);

    QStringList fields_;
    TNotifyEvent onResize_;
    TCallBackEvent<TChangeType> dataChanged_;
    std::set<QObject*> watched_;
};

}  // namespace ZorControl
