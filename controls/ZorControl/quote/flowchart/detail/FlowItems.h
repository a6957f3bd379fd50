#pragma once

#include "ZorControl_export.h"

#include "ZorControl/general/paint/Colors.h"

#include <QString>
#include <QTime>

#include <functional>
#include <memory>
#include <vector>

namespace ZorControl {

// One sample of a series: its moment as HHMMSS (such as 93000), its value and a flag.
struct TItemPoint {
    int moment = 0;
    double value = 0;
    bool flag = false;
};
using TArrData = std::vector<TItemPoint>;

// One named series of signed values sampled over the trading day. The page
// writes the name and the colour directly.
class ZORCONTROL_EXPORT TFlowItem {
public:
    int count = 0;
    // Read only by the time lookup; below 1 the lookup finds no point.
    int minutesPerPoint = 5;
    double high = 0;
    double low = 0;
    TArrData points;
    QString name;
    TColor lineColor = clBlack;

    // Takes the points, sets the count and the highest and lowest value.
    void SetData(TArrData data);

    // The HHMMSS moment (modulo 1000000) as a time of day; an impossible
    // hour, minute or second, or a negative moment, gives midnight.
    static QTime Moment2Time(int moment);
    // The point index of a time in the A-share day, -1 outside the sessions.
    int GetTimeOffset(QTime time) const;
    int MomentToIndex(int moment) const { return GetTimeOffset(Moment2Time(moment)); }
    // The point's flag; index is -1 (and the result false) outside the points.
    bool FindIndex(int moment, int& index) const;

private:
    void FindHignLow();
};

// The series of a chart, owning them, and their common value range, which
// starts at 0 and only widens, so that it always holds 0.
class ZORCONTROL_EXPORT TFlowItems {
public:
    using TChangeEvent = std::function<void(TFlowItems* sender)>;

    double high = 0;
    double low = 0;

    TFlowItems() = default;
    TFlowItems(const TFlowItems&) = delete;
    TFlowItems& operator=(const TFlowItems&) = delete;

    // Takes the series, widens the range and reports the change; the new index.
    int Add(std::unique_ptr<TFlowItem> item);
    // Below the count: widens the range and puts the series at the index,
    // freeing the one it replaces; a series the collection already holds
    // stays where it is. Otherwise the caller keeps the series. Reports the
    // change in any case.
    void SetItemByIndex(int index, TFlowItem* item);
    // Zeroes the range and every series' highest and lowest value; series and points stay.
    void Clear();

    int GetCount() const { return int(items_.size()); }
    // Nullptr outside 0 .. count - 1.
    TFlowItem* GetItemByIndex(int index) const;
    // The last series with exactly that name, -1 when none.
    int FindItemIndexByName(const QString& name) const;
    double AbsMax() const;

    void SetOnChange(TChangeEvent handler) { onChange_ = std::move(handler); }

private:
    void widen(const TFlowItem& item);
    void changed();

    std::vector<std::unique_ptr<TFlowItem>> items_;
    TChangeEvent onChange_;
};

}  // namespace ZorControl
