// The entry routines through which the host loads the data centre by name.
#include "QuoteStore/files/LocalData.h"
#include "QuoteStore/module/QuoteStore.h"
#include "QuoteStore/startup/detail/CshForm.h"
#include "QuoteStore/startup/DataInitRolesDM.h"

#include "ZorPlugInterface/contract/Guard.h"
#include "ZorPlugInterface/contract/PlugInContract.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"

#include <atomic>

namespace {

using namespace QuoteStore;

const QString packageName = QStringLiteral("QuoteStore");
const QString unitName = QStringLiteral("QuoteStorePlugInUnit");

std::atomic<bool> entered{false};

// The module is made before CodeNumServices names it, so that nobody reads
// a half-made module; it goes in the reverse order.
void Enter()
{
    entered = true;
    ZorPlugInterface::RunGuarded(packageName, unitName, QStringLiteral("GetPlugInEnter"), [] {
        TLocalData::ChangeDefaultPath();
        TLocalData::CheckPaths();
    });
    InitDataInitRolesDM();
    const auto module = std::make_shared<TQuoteStore>();
    ConnectHandshake(*module);
    QuoteStore5.set(module);
    ZorPlugInterface::CodeNumServices.set(module);
    InstallAddresss();
}

void Exit()
{
    if (!entered)
        return;
    UnInstallAddresss();
    // The worker may be rebuilding the module: it ends first.
    FreeDataInitRolesDM();
    EndShowCshForm();
    ZorPlugInterface::CodeNumServices.reset();
    QuoteStore5.reset();
    entered = false;
}

}  // namespace

ZOR_PLUGIN_ROUTINE const char* GetPlugInName()
{
    return "QuoteStore";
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
    ZorPlugInterface::RunGuarded(packageName, unitName, QStringLiteral("GetPlugInExit"), Exit);
    return "";
}
