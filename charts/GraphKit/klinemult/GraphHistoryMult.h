#pragma once

#include "GraphKit_export.h"

#include "GraphKit/klinegraph/GraphHistory.h"

#include "ZorControl/kline/frame/KLineDateStrip.h"

#include <memory>
#include <vector>

namespace GraphKit {

// A grid of K-line graphs on one canvas. It owns the graphs, forwards keys,
// mouse, zoom, period and display settings to them, draws the first one (in
// the two-chart mode the first two, the second on the first one's dates) and a
// strip of date labels under them. The owner places each graph; the grid
// takes its own bounds from the first. Main thread only.
class GRAPHKIT_EXPORT TGraphHistoryMult : public TGraphBase {
public:
    // Shows the code on the history page of slot 0 of the data module.
    TGraphHistoryMult(QPainter* canvas, std::int32_t codeNum);
    ~TGraphHistoryMult() override;

    // TGraphBase
    void SetData() override {}
    void SetTech() override {}
    void ChangeLayout() override {}
    bool GetDragFlyData() override { return false; }
    void SetDrawingForm(QWidget* form) override;
    void Draw() override;
    void MoveLeft(Qt::KeyboardModifiers shift, int step) override;
    void MoveRight(Qt::KeyboardModifiers shift, int step) override;
    void MoveUp(Qt::KeyboardModifiers, int) override {}
    void MoveDown(Qt::KeyboardModifiers, int) override {}
    void EndKey() override;
    void HomeKey() override;
    void ReturnDownKey() override {}
    void MouseDown(QObject* sender, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) override;
    void MouseMove(QObject* sender, Qt::KeyboardModifiers shift, int x, int y) override;
    void MouseUp(QObject* sender, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) override;
    void DblClick(QObject*, int, int) override {}
    void DragFlyDataCancel() override {}

    // Replaces the graphs by count new ones (code 0, no cross cursor) unless
    // the count is unchanged.
    void SetKLineCount(int count);
    int GetCount() const { return int(Charts.size()); }
    int GetActiveCount() const;
    // nullptr outside the graphs.
    TGraphHistory* GetGraphHistorys(int index) const;
    // The graph that took the last click; the first outside the two-chart mode.
    TGraphHistory* GetFocusedKLine();
    // The two-chart mode is on and the grid draws on the chart window.
    bool IsHistKMult() const;
    // The first graph drew no bars; false without graphs.
    bool DataEmpty() const;
    void ClearList();

    void SetPeriod(THistoryPeriod period);
    void SetKLineDisplayMode(TKLineDisplayMode mode);
    // The first graph's; false without graphs.
    bool GetMiniFlyData() const;
    void SetMiniFlyData(bool mini);
    void SetTechSwitchVisible(bool visible) { TechSwitchVisible = visible; }
    void ZoomIn(QObject* sender);
    void ZoomOut(QObject* sender);
    void CancelAreaStat();

    // The date strip by the period: month labels for day, week and month
    // bars, day labels for minute bars, nothing for another period.
    void DrawDate();
    void DrawDayLineDate();
    void DrawMinuteLineDate();
    // The first graph's bars in view that get a tick and a label.
    ZorControl::KLineFrame::TDateStrip DateLabels(bool minuteBars) const;
    void DrawBorder();
    // Whether (x, y + 4) lies in the date strip; false before it is drawn.
    bool PtInRectDate(int x, int y) const;
    void UpdateRectDate() const;

    TPixelRect RectDate;   // the date strip; zero until it is first drawn
    int KLineCount = 0;
    THistoryPeriod Period = THistoryPeriod::Default;
    TKLineDisplayMode KLineDisplayMode = kdmKVT;
    bool TechSwitchVisible = false;

protected:
    // The graphs of SetKLineCount; tests make their own.
    virtual std::unique_ptr<TGraphHistory> NewChart();

private:
    template <typename Body>
    void GuardedStep(const char* routine, Body&& body);
    template <typename Visit>
    void ForEachActive(Visit visit) const;
    // The second graph in the two-chart mode; nullptr outside it or without one.
    TGraphHistory* SecondChart() const;
    void PlaceOnFirstChart();
    void DrawAxes(QPainter& canvas) const;
    void DrawCharts();
    void PlaceRectDate();
    void DrawDateStrip(bool minuteBars);
    // Passes the event to the active graphs up to the first that drew no bars.
    template <typename Forward>
    void ForwardToDrawingCharts(Forward forward) const;

    std::vector<std::unique_ptr<TGraphHistory>> Charts;
    TGraphHistory* FocusedKLine = nullptr;
};

}  // namespace GraphKit
