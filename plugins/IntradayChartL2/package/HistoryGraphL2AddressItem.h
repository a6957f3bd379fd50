#pragma once

#include "ZorPlugInterface/contract/AddressItem.h"

namespace IntradayChartL2 {

class IChartWindow;

// The page "K线走势": docks the chart window's main panel into the host's
// main area in the K-line display and loads the code into the K-line charts.
class THistoryGraphL2AddressItem : public ZorPlugInterface::TAddressItem {
public:
    THistoryGraphL2AddressItem();

    void EnterAddress(const QString& param) override;
    void UpdateAddress(const QString& param) override;
    bool BeginEnterAddress(const QString& param) override;
    void ChangeColorTheme() override;
    void LeaveAddress() override;
    bool GetIsWorkState() override;

    // The way in from the intraday page with the same code: the window is
    // neither made nor laid out, the right pane keeps its data.
    void RefreshHisAdress(const QString& param);

    // Whether an enter or update with the parameter does anything.
    static bool Accepts(const QString& param);

private:
    enum class TPath { Enter, Refresh };
    void SwitchIn(IChartWindow& window, const QString& param, TPath path);
};

// The command "分时线/K线" ("(05)"): from the intraday page to the K-line
// page, from any other page to the intraday page.
class TF5AddressItem : public ZorPlugInterface::TAddressItem {
public:
    TF5AddressItem();

    void EnterAddress(const QString& param) override;
    bool GetIsWorkState() override { return false; }
};

}  // namespace IntradayChartL2
