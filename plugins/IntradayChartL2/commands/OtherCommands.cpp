/*
 * Creates the two index shortcut items and registers them with the host's address service, then
 * unregisters the same objects on removal. The globals hold a reference to each item in between,
 * so removal passes exactly what was added and skips an item that was not created.
 */
#include "IntradayChartL2/commands/OtherCommands.h"

#include "IntradayChartL2/commands/ShortcutCommands.h"

#include "ZorPlugInterface/contract/ServiceGlobals.h"

namespace IntradayChartL2 {

ZorPlugInterface::IAddressItemPtr F3CommandAddressItem;
ZorPlugInterface::IAddressItemPtr F4CommandAddressItem;

void InstallCommands()
{
    F3CommandAddressItem = std::make_shared<TF3CommandAddressItem>();
    F4CommandAddressItem = std::make_shared<TF4CommandAddressItem>();
    const auto addresses = ZorPlugInterface::AddressServices.get();
    addresses->AddAddressItem(F3CommandAddressItem);
    addresses->AddAddressItem(F4CommandAddressItem);
}

void UnInstallCommands()
{
    const auto addresses = ZorPlugInterface::AddressServices.get();
    if (!addresses)
        return;
    for (const auto& item : {F3CommandAddressItem, F4CommandAddressItem})
        if (item)
            addresses->UnRegisterAddress(item);
}

}  // namespace IntradayChartL2
