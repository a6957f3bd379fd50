#pragma once

#include "ZorPlugInterface/contract/AddressItem.h"

#include <QString>

// The chart's invisible command addresses that the typing codes, hot keys,
// popup menus and other packages enter. Main thread only.
namespace IntradayChartL2 {

extern ZorPlugInterface::IAddressItemPtr GraphsAddress;
extern ZorPlugInterface::IAddressItemPtr DDEAddress;
extern ZorPlugInterface::IAddressItemPtr SetKeyPressAddress;
extern ZorPlugInterface::IAddressItemPtr ZLCCAddress;
extern ZorPlugInterface::IAddressItemPtr ParamSetAddressItem;
extern ZorPlugInterface::IAddressItemPtr VParamSetAddressItem;
extern ZorPlugInterface::IAddressItemPtr DrawLinesAddressItem;
extern ZorPlugInterface::IAddressItemPtr KLineTypeAddressItem;
extern ZorPlugInterface::IAddressItemPtr DisplayModeAddressItem;
extern ZorPlugInterface::IAddressItemPtr FQAddressItem;
extern ZorPlugInterface::IAddressItemPtr AutoFQAddressItem;
extern ZorPlugInterface::IAddressItemPtr MAAddressItem;
extern ZorPlugInterface::IAddressItemPtr MASetAddressItem;
extern ZorPlugInterface::IAddressItemPtr CMFBAddressItem;
extern ZorPlugInterface::IAddressItemPtr HistoryPrioidAddressItem;
extern ZorPlugInterface::IAddressItemPtr SaleOfQueueAddressItem;
extern ZorPlugInterface::IAddressItemPtr BigQueueAddressItem;
extern ZorPlugInterface::IAddressItemPtr BigOrderAddressItem;
extern ZorPlugInterface::IAddressItemPtr L2LeaveAddressItem;
extern ZorPlugInterface::IAddressItemPtr L2DealAddressItem;
extern ZorPlugInterface::IAddressItemPtr Level2AddressItem;
extern ZorPlugInterface::IAddressItemPtr QYDDTJQueueAddressItem;
extern ZorPlugInterface::IAddressItemPtr CJFBQueueAddressItem;
extern ZorPlugInterface::IAddressItemPtr Level1AddressItem;
extern ZorPlugInterface::IAddressItemPtr HqInfoAddressItem;
extern ZorPlugInterface::IAddressItemPtr MultDaysAddressItem;
extern ZorPlugInterface::IAddressItemPtr MultStock;
extern ZorPlugInterface::IAddressItemPtr MultStockMultDaysItem;
extern ZorPlugInterface::IAddressItemPtr DelMultStockItem;
extern ZorPlugInterface::IAddressItemPtr MultIndexItem;
extern ZorPlugInterface::IAddressItemPtr MultWarrItem;
extern ZorPlugInterface::IAddressItemPtr SRFQAddressItem;
extern ZorPlugInterface::IAddressItemPtr MultKLineItem;
extern ZorPlugInterface::IAddressItemPtr ICIEnterAddressItem;
extern ZorPlugInterface::IAddressItemPtr RelaAcitveEnterAddressItem;
extern ZorPlugInterface::IAddressItemPtr OrderTotalItem;
extern ZorPlugInterface::IAddressItemPtr MMJJAddress;
extern ZorPlugInterface::IAddressItemPtr MMZLAddress;
extern ZorPlugInterface::IAddressItemPtr IndexMMZLAddress;
extern ZorPlugInterface::IAddressItemPtr BigOrderInAddress;
extern ZorPlugInterface::IAddressItemPtr BigOrderOutAddress;
extern ZorPlugInterface::IAddressItemPtr BigOrderDiffAddress;
extern ZorPlugInterface::IAddressItemPtr BigOrderEnergyAddress;
extern ZorPlugInterface::IAddressItemPtr AccumBigOrderAddress;
extern ZorPlugInterface::IAddressItemPtr AreaFundClearAreaStatAddress;
extern ZorPlugInterface::IAddressItemPtr RedGreenAddress;
extern ZorPlugInterface::IAddressItemPtr ShowL2Address;
extern ZorPlugInterface::IAddressItemPtr OperateLine;

// Upper-case name of the indicator the indicator command chose last.
extern QString CommandStr;
// True only while an outer-panel entry runs; the K-line page then takes no
// code but "000001".
extern bool GOutEnter;
// Cleared by the K-line combination command before it clicks "K线组合".
extern bool IsEnter;

// Makes the command items and adds them to the host's address list; the
// reverse takes them out of it again (the items stay made).
void InstallAddresss();
void UnInstallAddresss();

}  // namespace IntradayChartL2
