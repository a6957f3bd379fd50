#pragma once

#include "GraphKit/types/ChartTypes.h"

#include <memory>

namespace IntradayChartL2 {

struct TChartParts;
class IStateWindow;
class IStateRequests;
class TState;
class TMinuteControl;
class TKLineControl;
class TTechControl;
class TRightControl;

using GraphKit::TGraphDisplayType;

}  // namespace IntradayChartL2

namespace GraphKit {
class ITechParamSource;
}

namespace IntradayChartL2 {

// What the states work on: the window's parts, the window itself, the
// quote-store requests and the indicator parameters (the process-wide store
// when none is given). All outlive the centre.
struct TStateContext {
    TChartParts& Parts;
    IStateWindow& Window;
    IStateRequests& Requests;
    const GraphKit::ITechParamSource* TechParams = nullptr;

    // The store given, else the process-wide one.
    const GraphKit::ITechParamSource& TechParamStore() const;
};

// The control centre of the chart window: one state per chart role and the
// current one, which receives what the window asks of the charts. Switching
// the display type switches the current state. Main thread only.
class TMControlCenter {
public:
    // Makes the five states, the minute state current; flag is not used.
    TMControlCenter(TStateContext context, int count, bool flag);
    ~TMControlCenter();
    TMControlCenter(const TMControlCenter&) = delete;
    TMControlCenter& operator=(const TMControlCenter&) = delete;

    TGraphDisplayType GetDisplayType() const { return DisplayType; }
    // gdtMinute makes the minute state current, gdtHistory the first K-line
    // state; nothing when the type is the current one.
    void SetDisplayType(TGraphDisplayType value);

    void UseMinuteControl();
    void UseKLineControl();
    void UseTechControl();
    void UseRightControl();
    void SetState(TState* state) { current_ = state; }
    TState* CurrentState() const { return current_; }

    TMinuteControl* GetMinuteControlState() const { return minute_.get(); }
    TTechControl* GetTechControlState() const { return tech_.get(); }
    TRightControl* GetRightControlState() const { return right_.get(); }
    // The first K-line state bound to KLineOne, the second to KLineTwo; the
    // binding follows the window's current charts at every call.
    TKLineControl* GetKLineControl();
    TKLineControl* GetKLineControlrState() { return GetKLineControl(); }
    TKLineControl* GetKLineControlTwo();

    int GetCount() const { return DispenseCount; }
    // Lowers the count by one, never below 0.
    void ReleaseControl();

    // Forwarded to the current state.
    void InitData();
    void SysInitData();
    void RequestData();
    void UpdateData();
    void UpdateThemeColor();
    void MinuteMultStock();

    int DispenseCount = 0;
    // Address number of the chart page last entered; first argument of every quote-store request.
    int PageAddressNo = 0;
    TGraphDisplayType DisplayType = TGraphDisplayType::gdtMinute;
    // The two-chart K-line layout is on.
    bool MultKLine = false;

private:
    TStateContext context_;
    std::unique_ptr<TMinuteControl> minute_;
    std::unique_ptr<TKLineControl> kLineOne_;
    std::unique_ptr<TKLineControl> kLineTwo_;
    std::unique_ptr<TTechControl> tech_;
    std::unique_ptr<TRightControl> right_;
    TState* current_ = nullptr;
};

// The window's centre while it lives (made in its form creation, freed in its
// destruction); the historical intraday package reads it.
extern TMControlCenter* MControlCenter;

}  // namespace IntradayChartL2
