#pragma once

#include "IntradayChartL2_export.h"

#include "ZorPlugInterface/contract/AddressItem.h"

namespace IntradayChartL2 {

// The floating windows "K线飞窗" and "分时线飞窗" as the host lists them;
// entering them opens nothing yet.
class INTRADAYCHARTL2_EXPORT TFlyWindowAddress : public ZorPlugInterface::TAddressItem {
public:
    TFlyWindowAddress();
    void EnterAddress(const QString& /*param*/) override {}
};

class INTRADAYCHARTL2_EXPORT TMinFlyWindowAddress : public ZorPlugInterface::TAddressItem {
public:
    TMinFlyWindowAddress();
    void EnterAddress(const QString& /*param*/) override {}
};

}  // namespace IntradayChartL2
