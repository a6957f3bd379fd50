/*
 * Defines the address items of the K-line and intraday floating windows; leaving either address
 * runs the base exit and then frees the matching floating windows.
 */
#include "IntradayChartL2/package/FlyWindowAddress.h"

#include "IntradayChartL2/package/ChartWindow.h"

namespace IntradayChartL2 {

TFlyWindowAddress::TFlyWindowAddress() : TAddressItem(QStringLiteral("K线飞窗"), 0xFFFF, QString(), false, true)
{
    FAddressType = ZorPlugInterface::AT_Windows;
}

TMinFlyWindowAddress::TMinFlyWindowAddress()
    : TAddressItem(QStringLiteral("分时线飞窗"), 0xFFFF, QString(), false, true)
{
    FAddressType = ZorPlugInterface::AT_Windows;
}

void TFlyWindowAddress::ExitAddress()
{
    TAddressItem::ExitAddress();
    // Looks the chart window up without creating it, so leaving the address after the window is
    // gone does only the base exit.
    if (IChartWindow* window = IntradayChartL2WL())
        window->FreeKLineFlyWindows();
}

void TMinFlyWindowAddress::ExitAddress()
{
    TAddressItem::ExitAddress();
    if (IChartWindow* window = IntradayChartL2WL())
        window->FreeMinuteFlyWindow();
}

}  // namespace IntradayChartL2
