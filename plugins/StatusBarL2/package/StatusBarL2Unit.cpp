// The entry routines of the status-bar package. Nothing escapes them: an error
// is reported to DebugServers.
#include "StatusBarL2/messages/MsgCentEntry.h"
#include "StatusBarL2/package/PeerHooks.h"
#include "StatusBarL2/package/RightInfo.h"
#include "StatusBarL2/package/StateBarAddressItems.h"
#include "StatusBarL2/statebar/StateBarForm.h"

#include "ZorPlugInterface/contract/Guard.h"
#include "ZorPlugInterface/contract/PlugInContract.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"

namespace {

using namespace StatusBarL2;
using ZorPlugInterface::AddressServices;

const QString StatusBarPackageName = QStringLiteral("StatusBarL2");
const QString StatusBarUnitName = QStringLiteral("StatusBarL2Unit");

// A second entry keeps the items of the first. The hooks and the message
// centre are ready before the status-bar address makes the window.
void Enter()
{
    if (!AddressServices || StateBarAddressItem)
        return;
    FillStateBarHooks();
    InstallMessageCentre();
    StateBarAddressItem = std::make_shared<TStateBarAddressItem>();
    TVAddressItem = std::make_shared<TTVAddressItem>();
    RightInfoAddressItem = std::make_shared<TRightInfoAddressItem>();
    TelKefuAddressItem = std::make_shared<TTelKeFuAddressItem>();
    AddressServices->RegisterAddress(StateBarAddressItem);
    AddressServices->RegisterAddress(TVAddressItem);
    AddressServices->RegisterAddress(RightInfoAddressItem);
    AddressServices->RegisterUpdateAddress(TelKefuAddressItem);
    InfoSetOptItem = std::make_shared<TInfoSetOptItem>();
    AddressServices->RegisterAddress(InfoSetOptItem);
    AddressServices->EnterAddressByNo(StateBarAddressItem->GetAddressNo(), QString());
    AddressServices->EnterAddressByName(RightInfoAddressItem->GetAddressName(), QString());
}

// The windows and items go as well: nothing runs the package's code once it is unloaded.
void Exit()
{
    if (!StateBarAddressItem)
        return;
    StateBarAddressItem->LeaveAddress();
    const ZorPlugInterface::IAddressItemPtr items[] = {StateBarAddressItem, TVAddressItem, InfoSetOptItem,
                                                       RightInfoAddressItem, TelKefuAddressItem};
    if (AddressServices)
        for (const ZorPlugInterface::IAddressItemPtr& item : items)
            AddressServices->UnRegisterAddress(item);
    StateBarWL().reset();
    frmRightInfo().reset();
    RestoreMessageCentre();
    StateBarHooks() = {};
    StateBarAddressItem.reset();
    TVAddressItem.reset();
    RightInfoAddressItem.reset();
    TelKefuAddressItem.reset();
    InfoSetOptItem.reset();
}

}  // namespace

ZOR_PLUGIN_ROUTINE const char* GetPlugInName()
{
    return "Level2K线图插件";
}

ZOR_PLUGIN_ROUTINE const char* GetPlugInVersion()
{
    return "1.0.0.0";
}

ZOR_PLUGIN_ROUTINE const char* GetPlugInEnter()
{
    ZorPlugInterface::RunGuarded(StatusBarPackageName, StatusBarUnitName, QStringLiteral("GetPlugInEnter"), Enter);
    return "";
}

ZOR_PLUGIN_ROUTINE const char* GetPlugInExit()
{
    ZorPlugInterface::RunGuarded(StatusBarPackageName, StatusBarUnitName, QStringLiteral("GetPlugInExit"), Exit);
    return "";
}
