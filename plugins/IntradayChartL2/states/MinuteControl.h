#pragma once

#include "IntradayChartL2/control/ControlCenter.h"
#include "IntradayChartL2/control/State.h"

#include "sharedtypes/Structure.h"

#include <vector>

namespace ZorControl {
class TMinuteVcl;
}

namespace IntradayChartL2 {

// The intraday state: loads the current security (slot 0 of the chart data
// module) into the intraday chart MinuteVcl1, asks the quote stores for what
// the intraday page shows, and pushes the day, the earlier days and the
// overlays into the chart with each overlay's price range.
class TMinuteControl : public TState {
public:
    TMinuteControl(TMControlCenter& centre, TStateContext context);

    void RequestData() override;
    void UpdateThemeColor() override;
    void InitData() override;
    void SysInitData() override;
    void UpdateData() override;
    void Dispense() override;
    void ReqMultStock() override;
    void RequestL2NowDataEx() override;
    void MinuteMultStock() override;
    void UnsubscribeCommand(const QString& name) override;

    // The main security's day, and its earlier days when more than one is shown.
    void DayData();
    // DayData, then every overlay over its days with its price range.
    void MultDayData();
    // The call auction of the chart's security.
    void JHJJData();
    void RegMinuteStockData(int codeNum);
    void RegIndexStockData(int codeNum);
    void SetMultStockData(int codeNum, int slot);
    void SetMultIndexData(int codeNum, int slot);
    void GetMultStockMaxMin(int codeNum, int slot);
    void GetMultIndexMaxMin(int codeNum, int slot);

    // Look-ups in QuoteStore5's multi-day caches among their first count
    // entries; day d (from 1) is the d-th entry of the code.
    bool FindStockMinutaData(int codeNum, int count) const;
    bool FindIndexMinutaData(int codeNum, int count) const;
    int GetStockMultDate(int codeNum, int day, int count) const;
    int GetIndexMultDate(int codeNum, int day, int count) const;
    void GetStockMinuteData(int codeNum, int day, TStockMinuteDataItems& items, int count) const;
    void GetIndexMinuteData(int codeNum, int day, TIndexMinuteDataItems& items, int count) const;
    // The entry's Hong Kong day: 301 items.
    void GetAHStockMinuteData(int codeNum, int day, TStockMinuteDataItems& items, int count) const;

    // An unweighted index (the composite and two Shenzhen indexes) on an index chart.
    bool IsNoQuanIndex2(int codeNum) const;

private:
    ZorControl::TMinuteVcl& Chart() const;
    void IndexDayData();
    void StockDayData();
    void IndexDays(int codeNum);
    void StockDays(int codeNum);
    // The overlay loop of MultDayData and MinuteMultStock.
    void Overlays(bool withNowData);
    // Slots of each shown day: day 0 up to the last minute, the others the session plus the offset.
    std::vector<int> DaySlots() const;
    int L2VclRowCount() const;

    TMControlCenter& centre_;
    TStateContext context_;
};

}  // namespace IntradayChartL2
