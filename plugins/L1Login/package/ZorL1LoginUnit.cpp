// The entry routines through which the host loads the login package by name,
// before it opens the login window. Nothing escapes them: an error is
// reported to DebugServers.
#include "L1Login/drive/LoginPlugDrive.h"

#include "ZorPlugInterface/contract/Guard.h"
#include "ZorPlugInterface/contract/PlugInContract.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"

#include <memory>

namespace {

const QString L1LoginPackageName = QStringLiteral("L1Login");
const QString L1LoginUnitName = QStringLiteral("ZorL1LoginUnit");

// A second entry keeps the drive of the first, with its frame.
void Enter()
{
    if (!ZorPlugInterface::ZorLoginPlugDrive)
        ZorPlugInterface::ZorLoginPlugDrive.set(std::make_shared<L1Login::TZorLoginPlugDrive>());
}

// The drive goes with its last reference.
void Exit()
{
    ZorPlugInterface::ZorLoginPlugDrive.reset();
}

}  // namespace

ZOR_PLUGIN_ROUTINE const char* GetPlugInName()
{
    return "登录";
}

ZOR_PLUGIN_ROUTINE const char* GetPlugInVersion()
{
    return "1.0.0.0";
}

ZOR_PLUGIN_ROUTINE const char* GetPlugInEnter()
{
    ZorPlugInterface::RunGuarded(L1LoginPackageName, L1LoginUnitName, QStringLiteral("GetPlugInEnter"), Enter);
    return "";
}

ZOR_PLUGIN_ROUTINE const char* GetPlugInExit()
{
    ZorPlugInterface::RunGuarded(L1LoginPackageName, L1LoginUnitName, QStringLiteral("GetPlugInExit"), Exit);
    return "";
}
