#include "IntradayChartL2/commands/GraphCommands.h"

#include "IntradayChartL2/commands/CommandItems.h"

#include "ZorPlugInterface/contract/ServiceGlobals.h"

#include <array>
#include <functional>

namespace IntradayChartL2 {

using ZorPlugInterface::IAddressItemPtr;

IAddressItemPtr GraphsAddress;
IAddressItemPtr DDEAddress;
IAddressItemPtr ZLCCAddress;
IAddressItemPtr DisplayModeAddressItem;
IAddressItemPtr MAAddressItem;
IAddressItemPtr HistoryPrioidAddressItem;
IAddressItemPtr MMJJAddress;
IAddressItemPtr MMZLAddress;
IAddressItemPtr RedGreenAddress;

QString CommandStr;
bool GOutEnter = false;

void InstallAddresss()
{
    GraphsAddress = std::make_shared<TGraphsAddress>();
    DDEAddress = std::make_shared<TDDEAddress>();
    ZLCCAddress = std::make_shared<TZLCCAddress>();
    DisplayModeAddressItem = std::make_shared<TDisplayModeAddressItem>();
    MAAddressItem = std::make_shared<TMAAddressItem>();
    HistoryPrioidAddressItem = std::make_shared<THistoryPrioidAddressItem>();
    MMJJAddress = std::make_shared<TMMJJAddress>();
    MMZLAddress = std::make_shared<TMMZLAddress>();
    RedGreenAddress = std::make_shared<TRedGreenAddress>();
    const auto addresses = ZorPlugInterface::AddressServices.get();
    for (const IAddressItemPtr& item : {GraphsAddress, DDEAddress, ZLCCAddress, DisplayModeAddressItem, MAAddressItem,
                                        HistoryPrioidAddressItem, MMJJAddress, MMZLAddress, RedGreenAddress})
        addresses->AddAddressItem(item);
}

void UnInstallAddresss()
{
    const auto addresses = ZorPlugInterface::AddressServices.get();
    if (!addresses)
        return;
    for (const IAddressItemPtr& item : {GraphsAddress, DisplayModeAddressItem, MAAddressItem, HistoryPrioidAddressItem,
                                        DDEAddress, ZLCCAddress, MMJJAddress, MMZLAddress, RedGreenAddress})
        if (item)
            addresses->UnRegisterAddress(item);
}

}  // namespace IntradayChartL2
