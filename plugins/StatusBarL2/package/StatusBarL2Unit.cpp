// The entry routines of the status-bar package. Nothing escapes them: an error
// is reported to DebugServers.
#include "ZorPlugInterface/contract/Guard.h"
#include "ZorPlugInterface/contract/PlugInContract.h"

namespace {

const QString StatusBarPackageName = QStringLiteral("StatusBarL2");
const QString StatusBarUnitName = QStringLiteral("StatusBarL2Unit");

void Enter() {}

void Exit() {}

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
