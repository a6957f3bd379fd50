// The entry routines through which the host loads the level-2 data centre by
// name, after the level-1 one: entering puts the level-2 module where the
// level-1 module was, leaving puts the level-1 module back.
#include "L2QuoteStore/package/L2QuoteStoreGlobal.h"

#include "L2QuoteStore/module/L2QuoteStore.h"

#include "QuoteStore/files/LocalData.h"
#include "QuoteStore/handshake/Handshake.h"
#include "QuoteStore/startup/DataInitRolesDM.h"

#include "ZorPlugInterface/contract/Guard.h"
#include "ZorPlugInterface/contract/PlugInContract.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"

#include <memory>

namespace L2QuoteStore {

ZorPlugInterface::ServiceVariable<TL2QuoteStore> L2QuoteStoreModule;

}  // namespace L2QuoteStore

namespace {

using namespace L2QuoteStore;

const QString packageName = QStringLiteral("L2QuoteStore");
const QString unitName = QStringLiteral("L2QuoteStorePlugInUnit");

// What the entry replaced, put back at the exit. Used on the main thread only.
struct TReplaced {
    std::shared_ptr<QuoteStore::TQuoteStore> module;
    std::shared_ptr<ZorPlugInterface::ICodeNumServices> codeNumServices;
    bool level2Power = false;
};

bool entered = false;
TReplaced replaced;

void Enter()
{
    if (entered)
        return;
    ZorPlugInterface::RunGuarded(packageName, unitName, QStringLiteral("GetPlugInEnter"), [] {
        QuoteStore::TLocalData::ChangeDefaultPath();
        QuoteStore::TLocalData::CheckPaths();
    });
    TReplaced previous{QuoteStore::QuoteStore5.get(), ZorPlugInterface::CodeNumServices.get(),
                       QuoteStore::IsLevel2Power};
    // Made first: a module that cannot be made changes nothing.
    const auto module = std::make_shared<TL2QuoteStore>();
    replaced = std::move(previous);
    entered = true;
    // The level-1 module stays, unread, until the exit: it must not fetch
    // the code tables or re-initialise alongside the level-2 one.
    if (replaced.module)
        replaced.module->Handshake().SetNoticesActive(false);
    QuoteStore::ConnectHandshake(*module);
    L2QuoteStoreModule.set(module);
    ZorPlugInterface::CodeNumServices.set(module);
    QuoteStore::QuoteStore5.set(module);
    module->OpenLevel2();
    // The level-1 package installs the item when it was entered, and its exit takes it back.
    if (!replaced.module)
        QuoteStore::InstallAddresss();
}

// The module is stopped before anything is put back, so that no reply
// handler still runs in it when it is let go here.
void Exit()
{
    if (!entered)
        return;
    if (const auto module = L2QuoteStoreModule.get()) {
        module->Handshake().SetNoticesActive(false);
        module->Shutdown();
    }
    const bool installedAddress = !replaced.module;
    if (replaced.module)
        replaced.module->Handshake().SetNoticesActive(true);
    QuoteStore::QuoteStore5.set(std::move(replaced.module));
    ZorPlugInterface::CodeNumServices.set(std::move(replaced.codeNumServices));
    QuoteStore::IsLevel2Power = replaced.level2Power;
    L2QuoteStoreModule.reset();
    if (installedAddress)
        QuoteStore::UnInstallAddresss();
    replaced = {};
    entered = false;
}

}  // namespace

ZOR_PLUGIN_ROUTINE const char* GetPlugInName()
{
    return "L2数据中心插件";
}

ZOR_PLUGIN_ROUTINE const char* GetPlugInVersion()
{
    return "1.0.1.0";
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
