#pragma once

#include "ZorPlugInterface/contract/AddressItem.h"

// The index shortcuts F3 "上证综指" and F4 "深证成指".
namespace IntradayChartL2 {

extern ZorPlugInterface::IAddressItemPtr F3CommandAddressItem;
extern ZorPlugInterface::IAddressItemPtr F4CommandAddressItem;

void InstallCommands();
void UnInstallCommands();

}  // namespace IntradayChartL2
