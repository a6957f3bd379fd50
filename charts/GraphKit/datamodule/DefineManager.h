#pragma once

#include "GraphKit_export.h"

#include "GraphKit/types/ChartTypes.h"

#include "ZorShare100/EventTypes.h"

#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QString>

#include <array>
#include <cstdint>

namespace GraphKit {

// What the chart data module posts to its chart window: the module kind
// whose data changed.
inline constexpr QEvent::Type ChartModuleChangeEventType =
    ZorShare100::eventType(ZorShare100::ZorEvent::ChartModuleChange);

class GRAPHKIT_EXPORT TChartModuleChangeEvent : public QEvent {
public:
    explicit TChartModuleChangeEvent(TModeleTypeTag tag) : QEvent(ChartModuleChangeEventType), tag_(tag) {}
    ~TChartModuleChangeEvent() override;

    TModeleTypeTag wParam() const { return tag_; }

private:
    TModeleTypeTag tag_;
};

// An entry of the module tables; a radio group is a group other than 0.
struct TDefineItem {
    std::int32_t Key = 0;
    const char* Name = "";  // UTF-8
    std::int32_t Value = 0;
    bool Active = false;
    std::int32_t Group = 0;
};

// The chart-page modules and their radio groups. Main thread only.
extern GRAPHKIT_EXPORT std::array<TDefineItem, 6> DefineMinutePublicItem;
extern GRAPHKIT_EXPORT std::array<TDefineItem, 2> DefineChildCMDItem;

// Carries the chart data module's changes to the chart window that owns the
// page: the window writes itself into Handle each time it enters its page.
class GRAPHKIT_EXPORT TDefineMangerClass {
public:
    // Posts the change without waiting; dropped while there is no window.
    void SendNoticeMessage(TModeleTypeTag tag) const;

    // The Active flag of the DefineMinutePublicItem entry with the key; false without one.
    static bool GetActiveState(std::int32_t key);
    // Stores active and value into the entry with the key (the name is not
    // stored); every other entry of its radio group gets the opposite of active.
    static void SetActiveState(std::int32_t key, bool active, const QString& name, std::int32_t value);

    QPointer<QObject> Handle;
};

}  // namespace GraphKit
