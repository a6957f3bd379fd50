// The entry routines of the web-pages package. Nothing escapes them: an error
// is reported to DebugServers.
#include "WebPages/package/WebPagesAddrPlugInUnit.h"

#include "ZorPlugInterface/contract/Guard.h"
#include "ZorPlugInterface/contract/PlugInContract.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"

namespace {

using ZorPlugInterface::AddressServices;
using ZorPlugInterface::IAddressItemPtr;

const QString WebPagesPackageName = QStringLiteral("WebPages");
const QString WebPagesUnitName = QStringLiteral("WebPagesAddrPlugInUnit");

// The registered items, from the entry to the exit.
std::vector<IAddressItemPtr> WebPagesAddrItems;

// A second entry keeps the items of the first.
void Enter()
{
    if (!AddressServices || !WebPagesAddrItems.empty())
        return;
    WebPagesAddrItems = WebPages::MakeWebPagesAddrItems();
    for (const IAddressItemPtr& item : WebPagesAddrItems)
        AddressServices->RegisterAddress(item);
}

// The items go right after: nothing runs the package's code once it is unloaded.
void Exit()
{
    const std::vector<IAddressItemPtr> items = std::exchange(WebPagesAddrItems, {});
    for (const IAddressItemPtr& item : items)
        if (AddressServices)
            AddressServices->UnRegisterAddress(item);
}

}  // namespace

ZOR_PLUGIN_ROUTINE const char* GetPlugInName()
{
    return "营销广告2.3";
}

ZOR_PLUGIN_ROUTINE const char* GetPlugInVersion()
{
    return "1.0.0.0";
}

ZOR_PLUGIN_ROUTINE const char* GetPlugInEnter()
{
    ZorPlugInterface::RunGuarded(WebPagesPackageName, WebPagesUnitName, QStringLiteral("GetPlugInEnter"), Enter);
    return "";
}

ZOR_PLUGIN_ROUTINE const char* GetPlugInExit()
{
    ZorPlugInterface::RunGuarded(WebPagesPackageName, WebPagesUnitName, QStringLiteral("GetPlugInExit"), Exit);
    return "";
}
