// The entry routines of the web-pages package. Nothing escapes them: an error
// is reported to DebugServers.
#include "ZorPlugInterface/contract/Guard.h"
#include "ZorPlugInterface/contract/PlugInContract.h"

namespace {

const QString WebPagesPackageName = QStringLiteral("WebPages");
const QString WebPagesUnitName = QStringLiteral("WebPagesAddrPlugInUnit");

void Enter() {}

void Exit() {}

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
