#pragma once

#include "GraphKit_export.h"

#include "GraphKit/klinemarks/KLineGeometry.h"

#include "sharedtypes/Structure.h"

// Which range statistic the K-line graph shows, and the switches that start,
// show and cancel it. The graph owns the range selection and the statistics
// grid and does what the switches ask of them through its host interface.
namespace GraphKit {

class IScopeStatHost {
public:
    virtual ~IScopeStatHost() = default;
    virtual ::THistoryPeriod Period() const = 0;
    virtual void SwitchPeriod(::THistoryPeriod period) = 0;
    virtual void InvalidateGraph() = 0;
    // The graph's show-statistics event, when assigned.
    virtual void FireShowScopeStat(bool visible) = 0;
    // The range selection's start bar; 0 when it has none.
    virtual int SelectionStart() const = 0;
    virtual void SetSelectionStart(int index) = 0;
    virtual void SetSelectionVisible(bool visible) = 0;
    // The statistics grid, when it has been created: its shown flag and its window.
    virtual void ClearGridShown() = 0;
    virtual bool GridVisible() const = 0;
    virtual void HideGrid() = 0;
};

class GRAPHKIT_EXPORT TScopeStatSwitches {
public:
    explicit TScopeStatSwitches(IScopeStatHost& host) : host_(host) {}

    TScopeStatType GetScopeStatType() const { return type_; }
    // sstNone also hides the selection and a visible grid.
    void SetScopeStatType(TScopeStatType type);
    // Before a statistic of kind starts: minute bars become day bars and a
    // statistic shown is put away.
    void CheckAreaStatInit(int ignored, TScopeStatType kind);
    bool GetShowAreaStat() const { return host_.SelectionStart() > 0; }
    void SetShowAreaStat(bool show);
    void CancelAreaStat();
    // The statistic put away with a visible grid; the selection stays.
    void DropStatistic();
    // index brought into the bars in view.
    static void CheckAreaStatRange(int& index, int viewStartPos, int viewEndPos);

private:
    IScopeStatHost& host_;
    TScopeStatType type_ = sstNone;
};

}  // namespace GraphKit
