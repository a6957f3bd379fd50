#pragma once

class QString;

namespace IntradayChartL2 {

// What the chart window's keys and wheel need of the window and of its
// control centre. The window implements it.
class IChartKeysWindow {
public:
    virtual ~IChartKeysWindow() = default;

    // --- The control centre ---
    // 0 the intraday display, 1 the K-line display.
    virtual int GetDisplayType() = 0;
    // The two-K-line combination is shown.
    virtual bool IsMultKLine() = 0;
    // The control centre's UpdateData.
    virtual void UpdateData() = 0;
    // The indicator state's UpdateData, PriorTech and NextTech.
    virtual void TechUpdateData() = 0;
    virtual void PriorTech() = 0;
    virtual void NextTech() = 0;

    // --- The window ---
    // Whether the level-2 flags of the charts follow the data (FL2FlagUpdate).
    virtual void SetL2FlagUpdate(bool value) = 0;
    // The panel refresh (tmrDelay) and the chart redraw (tmrMainGraph) stopped, or started again.
    virtual void StopDelayTimers() = 0;
    virtual void StartDelayTimers() = 0;
    virtual void BeforeESC() = 0;
    virtual void AfterESC() = 0;
    virtual void AltRight() = 0;
    // Ticks the ex-rights menu item of a method given as decimal text.
    virtual void SetFQCheck(const QString& method) = 0;
    // Clicks the menu item "定点复权  Ctrl+N", which asks for the date.
    virtual void FixedQuanClick() = 0;
    virtual void ReflushRight() = 0;
    virtual void ReqParaL2Data(const QString& techName) = 0;
    virtual void ReqDDEL2Data(const QString& techName) = 0;
    // The main-hold and disperse-hold data requests of their timers, run once.
    virtual void tmrMajorHoldReqTimerTimer() = 0;
    virtual void tmrIsPersonHoldTimerTimer() = 0;
    virtual void WheelChangeCodeNum(int wheelDelta) = 0;
    // True when the current code shows one day only.
    virtual bool HaveMultMin() = 0;
    virtual void ChangeToMinuteDisplay(int codeNum) = 0;
    // The indicator state moved to another indicator.
    virtual void FOnTechChange() = 0;
};

}  // namespace IntradayChartL2
