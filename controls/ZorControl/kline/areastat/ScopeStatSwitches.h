#pragma once

#include "ZorControl_export.h"

#include "ZorControl/kline/klinedata/KLineTypes.h"

#include "sharedtypes/Structure.h"

// Which range statistic a K-line chart shows, and the switches that start,
// show and cancel it. Both K-line families use them: this library's K-line
// control (through KLineOverlays, its selection and no grid of its own) and
// GraphKit's K-line graph (its selection and its big-order grid). The chart
// owns the range selection and the statistics grid and does what the
// switches ask of them through its host interface.
namespace ZorControl {

class IScopeStatHost {
public:
    virtual ~IScopeStatHost() = default;
    virtual ::THistoryPeriod Period() const = 0;
    virtual void SwitchPeriod(::THistoryPeriod period) = 0;
    virtual void InvalidateGraph() = 0;
    // The chart's show-statistics event, when assigned.
    virtual void FireShowScopeStat(bool visible) = 0;
    // The range selection is shown; it has a start at all (the graph's start
    // bar is not 0); the start cleared.
    virtual bool SelectionShown() const = 0;
    virtual bool SelectionStarted() const = 0;
    virtual void ClearSelectionStart() = 0;
    virtual void SetSelectionVisible(bool visible) = 0;
    // The statistics grid, when it has been created: its shown flag and its window.
    virtual void ClearGridShown() = 0;
    virtual bool GridVisible() const = 0;
    virtual void HideGrid() = 0;
};

// Where the two families' switches differ.
struct TScopeStatRules {
    // SetShowAreaStat(true) clears a set selection start, as the graph does;
    // the K-line control leaves its selection alone.
    bool ShowingClearsSelectionStart = true;
};

class ZORCONTROL_EXPORT TScopeStatSwitches {
public:
    // The kind shown is kept in *kind when given (the K-line control's state
    // holds it), else in the switches.
    explicit TScopeStatSwitches(IScopeStatHost& host, TScopeStatRules rules = {}, TScopeStatType* kind = nullptr)
        : host_(host), rules_(rules), type_(kind ? *kind : ownType_)
    {
    }
    TScopeStatSwitches(const TScopeStatSwitches&) = delete;
    TScopeStatSwitches& operator=(const TScopeStatSwitches&) = delete;

    TScopeStatType GetScopeStatType() const { return type_; }
    // sstNone also hides the selection and a visible grid.
    void SetScopeStatType(TScopeStatType type);
    // Before a statistic of kind starts: minute bars become day bars and a
    // statistic shown is put away.
    void CheckAreaStatInit(int ignored, TScopeStatType kind);
    bool GetShowAreaStat() const { return host_.SelectionShown(); }
    // False ends the statistic.
    void SetShowAreaStat(bool show);
    void CancelAreaStat();
    // The statistic put away with a visible grid; the selection stays.
    void DropStatistic();
    // index brought into the bars in view.
    static void CheckAreaStatRange(int& index, int viewStartPos, int viewEndPos);

private:
    IScopeStatHost& host_;
    TScopeStatRules rules_;
    TScopeStatType ownType_ = sstNone;
    TScopeStatType& type_;
};

}  // namespace ZorControl
