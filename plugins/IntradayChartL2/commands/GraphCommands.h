#pragma once

#include "IntradayChartL2_export.h"

#include "ZorPlugInterface/contract/AddressItem.h"

#include <QString>

// The chart's invisible command addresses that the typing codes and hot keys
// of the package enter. Main thread only.
namespace IntradayChartL2 {

extern INTRADAYCHARTL2_EXPORT ZorPlugInterface::IAddressItemPtr GraphsAddress;
extern INTRADAYCHARTL2_EXPORT ZorPlugInterface::IAddressItemPtr DDEAddress;
extern INTRADAYCHARTL2_EXPORT ZorPlugInterface::IAddressItemPtr ZLCCAddress;
extern INTRADAYCHARTL2_EXPORT ZorPlugInterface::IAddressItemPtr DisplayModeAddressItem;
extern INTRADAYCHARTL2_EXPORT ZorPlugInterface::IAddressItemPtr MAAddressItem;
extern INTRADAYCHARTL2_EXPORT ZorPlugInterface::IAddressItemPtr HistoryPrioidAddressItem;
extern INTRADAYCHARTL2_EXPORT ZorPlugInterface::IAddressItemPtr MMJJAddress;
extern INTRADAYCHARTL2_EXPORT ZorPlugInterface::IAddressItemPtr MMZLAddress;
extern INTRADAYCHARTL2_EXPORT ZorPlugInterface::IAddressItemPtr RedGreenAddress;

// Upper-case name of the indicator the indicator command chose last.
extern INTRADAYCHARTL2_EXPORT QString CommandStr;
// True only while an outer-panel entry runs; the K-line page then takes no
// code but "000001".
extern INTRADAYCHARTL2_EXPORT bool GOutEnter;

// Makes the command items and adds them to the host's address list; the
// reverse takes them out of it again (the items stay made).
INTRADAYCHARTL2_EXPORT void InstallAddresss();
INTRADAYCHARTL2_EXPORT void UnInstallAddresss();

}  // namespace IntradayChartL2
