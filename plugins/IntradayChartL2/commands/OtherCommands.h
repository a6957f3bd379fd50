#pragma once

#include "IntradayChartL2_export.h"

#include "ZorPlugInterface/contract/AddressItem.h"

// The index shortcuts F3 "上证综指" and F4 "深证成指".
namespace IntradayChartL2 {

extern INTRADAYCHARTL2_EXPORT ZorPlugInterface::IAddressItemPtr F3CommandAddressItem;
extern INTRADAYCHARTL2_EXPORT ZorPlugInterface::IAddressItemPtr F4CommandAddressItem;

INTRADAYCHARTL2_EXPORT void InstallCommands();
INTRADAYCHARTL2_EXPORT void UnInstallCommands();

}  // namespace IntradayChartL2
