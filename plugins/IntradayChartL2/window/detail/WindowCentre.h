#pragma once

#include "IntradayChartL2/control/ControlCenter.h"
#include "IntradayChartL2/control/State.h"
#include "IntradayChartL2/notices/NoticeCentre.h"
#include "IntradayChartL2/states/KLineControl.h"
#include "IntradayChartL2/states/MinuteControl.h"
#include "IntradayChartL2/states/RightControl.h"
#include "IntradayChartL2/states/StoreRequests.h"
#include "IntradayChartL2/states/TechControl.h"

#include <functional>
#include <memory>

namespace IntradayChartL2 {

// A state of the control centre as the notices drive it; the state is looked
// up at every call, since the centre binds its K-line states anew each time.
class TNoticeStateOf final : public INoticeState {
public:
    explicit TNoticeStateOf(std::function<TState*()> state) : state_(std::move(state)) {}
    void RequestData() override { state_()->RequestData(); }
    void UpdateData() override { state_()->UpdateData(); }
    void RegHisIndexData(int codeNum, THistoryPeriod period) override { state_()->RegHisIndexData(codeNum, period); }
    void RegHisStockData(int codeNum, THistoryPeriod period) override { state_()->RegHisStockData(codeNum, period); }

private:
    std::function<TState*()> state_;
};

class TNoticeRightState final : public INoticeRightState {
public:
    explicit TNoticeRightState(TRightControl& state) : state_(state) {}
    void UpdateData() override { state_.UpdateData(); }
    void UpdateData(unsigned parts, bool callAuction) override { state_.UpdateData(parts, callAuction); }

private:
    TRightControl& state_;
};

// The window's control centre (published as MControlCenter while it lives),
// its requests to the data centres and its states as the notices see them.
class TWindowCentre {
public:
    TWindowCentre(TChartParts& parts, IStateWindow& window)
        : Centre(TStateContext{parts, window, Requests}, 1, false),
          Minute([this]() -> TState* { return Centre.GetMinuteControlState(); }),
          KLine([this]() -> TState* { return Centre.GetKLineControl(); }),
          KLineTwo([this]() -> TState* { return Centre.GetKLineControlTwo(); }),
          Tech([this]() -> TState* { return Centre.GetTechControlState(); }),
          Right(*Centre.GetRightControlState())
    {
        MControlCenter = &Centre;
    }
    ~TWindowCentre() { MControlCenter = nullptr; }
    TWindowCentre(const TWindowCentre&) = delete;
    TWindowCentre& operator=(const TWindowCentre&) = delete;

    TStoreRequests Requests;
    TMControlCenter Centre;
    TNoticeStateOf Minute;
    TNoticeStateOf KLine;
    TNoticeStateOf KLineTwo;
    TNoticeStateOf Tech;
    TNoticeRightState Right;
};

}  // namespace IntradayChartL2
