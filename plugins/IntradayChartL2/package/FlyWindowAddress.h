#pragma once

#include "ZorPlugInterface/contract/AddressItem.h"

namespace IntradayChartL2 {

// The floating data windows "K线飞窗" and "分时线飞窗" as the host lists them:
// entering opens nothing; the host's exit frees the chart window's windows of
// that kind.
class TFlyWindowAddress : public ZorPlugInterface::TAddressItem {
public:
    TFlyWindowAddress();
    void EnterAddress(const QString& /*param*/) override {}
    void ExitAddress() override;
};

class TMinFlyWindowAddress : public ZorPlugInterface::TAddressItem {
public:
    TMinFlyWindowAddress();
    void EnterAddress(const QString& /*param*/) override {}
    void ExitAddress() override;
};

}  // namespace IntradayChartL2
