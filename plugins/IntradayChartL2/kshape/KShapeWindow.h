#pragma once

#include "sharedtypes/Structure.h"

#include <optional>

namespace ZorControl {
class TKLineVcl;
class TTechVcl;
}  // namespace ZorControl

namespace IntradayChartL2 {

// What the K-line shape operations reach of the chart window.
class IKShapeWindow {
public:
    virtual ~IKShapeWindow() = default;

    virtual ZorControl::TKLineVcl& KLineOne() = 0;
    virtual ZorControl::TTechVcl& TechVcl1() = 0;
    // The control centre's indicator state runs UpdateData.
    virtual void UpdateIndicatorData() = 0;
    // The menu command "不复权" gets the checked state.
    virtual void SetNoQuanChecked(bool checked) = 0;
    // When the K-line page's indicator tab strip is visible, its first group
    // becomes active with the tab of "MACD".
    virtual void SelectMacdTab() = 0;
    virtual void HideFlyWin() = 0;
    // The ex-rights records of the code when its quote object is a stock; none otherwise.
    virtual std::optional<TQuanData> StockQuan(int codeNum) = 0;
    // The browse list moves to the code (QuoteStore5.SetCurrentListByCodeNum)
    // and the code services make it current (SetCurCodeNum).
    virtual void MakeCodeCurrent(int codeNum) = 0;
    // Enters the page "K线走势" with the current code text.
    virtual void EnterKLinePage() = 0;
    // The shape record of the code, from the index or the stock shapes.
    virtual TStockShape ShapeOf(int codeNum) = 0;
};

}  // namespace IntradayChartL2
