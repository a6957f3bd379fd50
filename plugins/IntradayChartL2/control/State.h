#pragma once

#include "sharedtypes/Structure.h"

#include <QString>

namespace IntradayChartL2 {

// One chart role of the window: what the control centre forwards to its
// current state. A state overrides the operations of its role; calling one it
// does not have is a programming error (the callers check the display type
// first) and throws std::logic_error.
class TState {
public:
    TState() = default;
    virtual ~TState();
    TState(const TState&) = delete;
    TState& operator=(const TState&) = delete;

    virtual void RequestData();
    virtual void UpdateThemeColor();
    virtual void InitData();
    virtual void SysInitData();
    virtual void UpdateData();
    virtual void Dispense();
    virtual void ReqMultStock();
    virtual void RequestL2NowDataEx();
    virtual void RegHisIndexData(int codeNum, THistoryPeriod period);
    virtual void RegHisStockData(int codeNum, THistoryPeriod period);
    virtual void PriorTech();
    virtual void NextTech();
    virtual void MinuteMultStock();
    virtual void UnsubscribeCommand(const QString& name);
};

}  // namespace IntradayChartL2
