#include "IntradayChartL2/package/FlyWindowAddress.h"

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

}  // namespace IntradayChartL2
