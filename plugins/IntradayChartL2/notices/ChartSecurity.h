#pragma once

#include "sharedtypes/Structure.h"

#include <vector>

namespace IntradayChartL2 {

// A stock's red-green markers and its forecast marker.
struct TRedGreenMarks {
    TRedGreenTriangleDynArray List;
    TRedGreenTriangle Forecast;
};

// What the notices read of the current security: the chart data module
// (MinuteGraphDM, its slot 0), the code services and the quote store.
class IChartSecurity {
public:
    static constexpr int MinuteDisplay = 0;
    static constexpr int HistoryDisplay = 1;

    virtual ~IChartSecurity() = default;

    // The page lock of the chart data module: a chart page is entered.
    virtual bool GetPageLock() = 0;
    // The data module's display type: 0 intraday, 1 K-line.
    virtual int GetDisplayType() = 0;
    // CodeNumServices.GetCurCodeNum as a number, 0 when it is none.
    virtual int GetCurCodeNum() = 0;
    // The quote store's same-code switch.
    virtual bool IsSameCodeSwitch() = 0;

    // Slot 0 of the data module.
    virtual bool GetIsLevle2() = 0;
    virtual bool GetIsLevle2Index() = 0;
    virtual bool GetIsSZ() = 0;
    virtual int GetMarkType() = 0;
    virtual THistoryPeriod GetPeriod() = 0;

    // The code services, integer forms.
    virtual bool IsAHCode(int codeNum) = 0;
    virtual bool IsWarrant(int codeNum) = 0;
    virtual bool IsIndex(int codeNum) = 0;
    virtual bool IsInternationalIndex(int codeNum) = 0;
    virtual bool IsHIndexCode(int codeNum) = 0;

    // The past trading days the multi-day caches hold, newest first.
    virtual std::vector<int> MultDayDates() = 0;

    // The markers of the stock of the code number.
    virtual TRedGreenMarks GetRedGreen(int codeNum) = 0;
    // The moment (hhmmss) of the index data of slot 0.
    virtual int GetIndexMoment() = 0;
};

// The current security of the running program; without a data module or
// services every answer is no, 0 or empty.
class TModuleChartSecurity : public IChartSecurity {
public:
    bool GetPageLock() override;
    int GetDisplayType() override;
    int GetCurCodeNum() override;
    bool IsSameCodeSwitch() override;
    bool GetIsLevle2() override;
    bool GetIsLevle2Index() override;
    bool GetIsSZ() override;
    int GetMarkType() override;
    THistoryPeriod GetPeriod() override;
    bool IsAHCode(int codeNum) override;
    bool IsWarrant(int codeNum) override;
    bool IsIndex(int codeNum) override;
    bool IsInternationalIndex(int codeNum) override;
    bool IsHIndexCode(int codeNum) override;
    std::vector<int> MultDayDates() override;
    TRedGreenMarks GetRedGreen(int codeNum) override;
    int GetIndexMoment() override;
};

}  // namespace IntradayChartL2
