// The entry routines through which the host loads the chart window package by
// name. Nothing escapes them: an error is reported to DebugServers and the
// registrations made before it stay made.
#include "IntradayChartL2/commands/GraphCommands.h"
#include "IntradayChartL2/commands/OtherCommands.h"
#include "IntradayChartL2/package/ChartWindow.h"
#include "IntradayChartL2/package/FlyWindowAddress.h"
#include "IntradayChartL2/package/HistoryGraphL2AddressItem.h"
#include "IntradayChartL2/package/IntradayChartL2AddressItem.h"
#include "IntradayChartL2/package/KeyCodes.h"
#include "IntradayChartL2/package/PageItems.h"
#include "IntradayChartL2/package/ShortLineRoles.h"
#include "IntradayChartL2/shortline/ShortLineSettings.h"
#include "IntradayChartL2/package/ChartUnitStartup.h"

#include "ZorPlugInterface/contract/Guard.h"
#include "ZorPlugInterface/contract/PlugInContract.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"

#include <QString>

namespace {

using namespace IntradayChartL2;
using ZorPlugInterface::AddressServices;

const QString packageName = QStringLiteral("IntradayChartL2");
const QString unitName = QStringLiteral("IntradayChartL2Unit");

void MakePages()
{
    IntradayChartL2AddressItem = std::make_shared<TIntradayChartL2AddressItem>();
    HistoryGraphL2AddressItem = std::make_shared<THistoryGraphL2AddressItem>();
    F5AddressItem = std::make_shared<TF5AddressItem>();
    FlyWindowAddress = std::make_shared<TFlyWindowAddress>();
    MinFlyWindowAddress = std::make_shared<TMinFlyWindowAddress>();
    for (const auto& page :
         {IntradayChartL2AddressItem, HistoryGraphL2AddressItem, F5AddressItem, FlyWindowAddress, MinFlyWindowAddress})
        AddressServices->RegisterAddress(page);
}

void Enter()
{
    IntradayChartL2::InitIntradayChartL2Form();
    IntradayChartL2::InitShortLineOptions();
    // The pages are numbered by the host's address service.
    if (!AddressServices)
        return;
    MakePages();
    InstallAddresss();
    InstallCommands();
    RegisterKeyCodes();
    InstallRoles();
    CreateChartWindow();
}

void LeavePage(const ZorPlugInterface::IAddressItemPtr& page)
{
    if (page->GetIsWorkState())
        page->LeaveAddress();
    AddressServices->UnRegisterAddress(page);
}

void TakeBackPages()
{
    if (!IntradayChartL2AddressItem || !AddressServices)
        return;
    LeavePage(IntradayChartL2AddressItem);
    LeavePage(HistoryGraphL2AddressItem);
    for (const auto& item : {F5AddressItem, FlyWindowAddress, MinFlyWindowAddress})
        AddressServices->UnRegisterAddress(item);
    UnInstallRoles();
    UnInstallAddresss();
    UnInstallCommands();
}


}  // namespace

ZOR_PLUGIN_ROUTINE const char* GetPlugInName()
{
    return "Level2分时线图插件";
}

ZOR_PLUGIN_ROUTINE const char* GetPlugInVersion()
{
    return "1.0.0.0";
}

ZOR_PLUGIN_ROUTINE const char* GetPlugInEnter()
{
    ZorPlugInterface::RunGuarded(packageName, unitName, QStringLiteral("GetPlugInEnter"), Enter);
    return "";
}

ZOR_PLUGIN_ROUTINE const char* GetPlugInExit()
{
    // The window goes even when taking a page back fails: the package is
    // unloaded right after, and its window and saver thread must not outlive it.
    ZorPlugInterface::RunGuarded(packageName, unitName, QStringLiteral("GetPlugInExit"), TakeBackPages);
    ZorPlugInterface::RunGuarded(packageName, unitName, QStringLiteral("GetPlugInExit"),
                                 IntradayChartL2::FinalIntradayChartL2Form);
    return "";
}
