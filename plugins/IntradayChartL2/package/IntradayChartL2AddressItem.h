#pragma once

#include "ZorPlugInterface/contract/AddressItem.h"

namespace IntradayChartL2 {

class IChartWindow;

// The page "分时走势": brings the chart window into the intraday display for
// a code and lends its main panel to the host.
class TIntradayChartL2AddressItem : public ZorPlugInterface::TAddressItem {
public:
    TIntradayChartL2AddressItem();

    void EnterAddress(const QString& param) override;
    void UpdateAddress(const QString& param) override;
    bool BeginEnterAddress(const QString& param) override;
    void ChangeColorTheme() override;
    void LeaveAddress() override;
    bool GetIsWorkState() override;

    // The way back from the K-line page with the same code: the window
    // exists, the right panel keeps its data.
    void RefreshMinAdress(const QString& param);

private:
    enum class TPath { Enter, Refresh };
    void SwitchIn(IChartWindow& window, const QString& param, TPath path);
    void SelectIntraday(IChartWindow& window, bool withTheme);
    void ChangeCode(IChartWindow& window, const QString& param, bool initRightPanel, bool markOneDay);
};

}  // namespace IntradayChartL2
