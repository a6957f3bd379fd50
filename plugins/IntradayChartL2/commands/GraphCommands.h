#pragma once

#include "IntradayChartL2_export.h"

#include "ZorPlugInterface/contract/AddressItem.h"

#include <QString>

// The chart's invisible command addresses that the typing codes, hot keys,
// popup menus and other packages enter. Main thread only.
namespace IntradayChartL2 {

extern INTRADAYCHARTL2_EXPORT ZorPlugInterface::IAddressItemPtr GraphsAddress;
extern INTRADAYCHARTL2_EXPORT ZorPlugInterface::IAddressItemPtr DDEAddress;
extern INTRADAYCHARTL2_EXPORT ZorPlugInterface::IAddressItemPtr SetKeyPressAddress;
extern INTRADAYCHARTL2_EXPORT ZorPlugInterface::IAddressItemPtr ZLCCAddress;
extern INTRADAYCHARTL2_EXPORT ZorPlugInterface::IAddressItemPtr ParamSetAddressItem;
extern INTRADAYCHARTL2_EXPORT ZorPlugInterface::IAddressItemPtr VParamSetAddressItem;
extern INTRADAYCHARTL2_EXPORT ZorPlugInterface::IAddressItemPtr DrawLinesAddressItem;
extern INTRADAYCHARTL2_EXPORT ZorPlugInterface::IAddressItemPtr KLineTypeAddressItem;
extern INTRADAYCHARTL2_EXPORT ZorPlugInterface::IAddressItemPtr DisplayModeAddressItem;
extern INTRADAYCHARTL2_EXPORT ZorPlugInterface::IAddressItemPtr FQAddressItem;
extern INTRADAYCHARTL2_EXPORT ZorPlugInterface::IAddressItemPtr AutoFQAddressItem;
extern INTRADAYCHARTL2_EXPORT ZorPlugInterface::IAddressItemPtr MAAddressItem;
extern INTRADAYCHARTL2_EXPORT ZorPlugInterface::IAddressItemPtr MASetAddressItem;
extern INTRADAYCHARTL2_EXPORT ZorPlugInterface::IAddressItemPtr CMFBAddressItem;
extern INTRADAYCHARTL2_EXPORT ZorPlugInterface::IAddressItemPtr HistoryPrioidAddressItem;
extern INTRADAYCHARTL2_EXPORT ZorPlugInterface::IAddressItemPtr SaleOfQueueAddressItem;
extern INTRADAYCHARTL2_EXPORT ZorPlugInterface::IAddressItemPtr BigQueueAddressItem;
extern INTRADAYCHARTL2_EXPORT ZorPlugInterface::IAddressItemPtr BigOrderAddressItem;
extern INTRADAYCHARTL2_EXPORT ZorPlugInterface::IAddressItemPtr L2LeaveAddressItem;
extern INTRADAYCHARTL2_EXPORT ZorPlugInterface::IAddressItemPtr L2DealAddressItem;
extern INTRADAYCHARTL2_EXPORT ZorPlugInterface::IAddressItemPtr Level2AddressItem;
extern INTRADAYCHARTL2_EXPORT ZorPlugInterface::IAddressItemPtr QYDDTJQueueAddressItem;
extern INTRADAYCHARTL2_EXPORT ZorPlugInterface::IAddressItemPtr CJFBQueueAddressItem;
extern INTRADAYCHARTL2_EXPORT ZorPlugInterface::IAddressItemPtr Level1AddressItem;
extern INTRADAYCHARTL2_EXPORT ZorPlugInterface::IAddressItemPtr HqInfoAddressItem;
extern INTRADAYCHARTL2_EXPORT ZorPlugInterface::IAddressItemPtr MultDaysAddressItem;
extern INTRADAYCHARTL2_EXPORT ZorPlugInterface::IAddressItemPtr MultStock;
extern INTRADAYCHARTL2_EXPORT ZorPlugInterface::IAddressItemPtr MultStockMultDaysItem;
extern INTRADAYCHARTL2_EXPORT ZorPlugInterface::IAddressItemPtr DelMultStockItem;
extern INTRADAYCHARTL2_EXPORT ZorPlugInterface::IAddressItemPtr MultIndexItem;
extern INTRADAYCHARTL2_EXPORT ZorPlugInterface::IAddressItemPtr MultWarrItem;
extern INTRADAYCHARTL2_EXPORT ZorPlugInterface::IAddressItemPtr SRFQAddressItem;
extern INTRADAYCHARTL2_EXPORT ZorPlugInterface::IAddressItemPtr MultKLineItem;
extern INTRADAYCHARTL2_EXPORT ZorPlugInterface::IAddressItemPtr ICIEnterAddressItem;
extern INTRADAYCHARTL2_EXPORT ZorPlugInterface::IAddressItemPtr RelaAcitveEnterAddressItem;
extern INTRADAYCHARTL2_EXPORT ZorPlugInterface::IAddressItemPtr OrderTotalItem;
extern INTRADAYCHARTL2_EXPORT ZorPlugInterface::IAddressItemPtr MMJJAddress;
extern INTRADAYCHARTL2_EXPORT ZorPlugInterface::IAddressItemPtr MMZLAddress;
extern INTRADAYCHARTL2_EXPORT ZorPlugInterface::IAddressItemPtr IndexMMZLAddress;
extern INTRADAYCHARTL2_EXPORT ZorPlugInterface::IAddressItemPtr BigOrderInAddress;
extern INTRADAYCHARTL2_EXPORT ZorPlugInterface::IAddressItemPtr BigOrderOutAddress;
extern INTRADAYCHARTL2_EXPORT ZorPlugInterface::IAddressItemPtr BigOrderDiffAddress;
extern INTRADAYCHARTL2_EXPORT ZorPlugInterface::IAddressItemPtr BigOrderEnergyAddress;
extern INTRADAYCHARTL2_EXPORT ZorPlugInterface::IAddressItemPtr AccumBigOrderAddress;
extern INTRADAYCHARTL2_EXPORT ZorPlugInterface::IAddressItemPtr AreaFundClearAreaStatAddress;
extern INTRADAYCHARTL2_EXPORT ZorPlugInterface::IAddressItemPtr RedGreenAddress;
extern INTRADAYCHARTL2_EXPORT ZorPlugInterface::IAddressItemPtr ShowL2Address;
extern INTRADAYCHARTL2_EXPORT ZorPlugInterface::IAddressItemPtr OperateLine;

// Upper-case name of the indicator the indicator command chose last.
extern INTRADAYCHARTL2_EXPORT QString CommandStr;
// True only while an outer-panel entry runs; the K-line page then takes no
// code but "000001".
extern INTRADAYCHARTL2_EXPORT bool GOutEnter;
// Cleared by the K-line combination command before it clicks "K线组合".
extern INTRADAYCHARTL2_EXPORT bool IsEnter;

// Makes the command items and adds them to the host's address list; the
// reverse takes them out of it again (the items stay made).
INTRADAYCHARTL2_EXPORT void InstallAddresss();
INTRADAYCHARTL2_EXPORT void UnInstallAddresss();

}  // namespace IntradayChartL2
