// The entry routines through which the host loads the chart window package by
// name. Nothing escapes them: an error is reported to DebugServers and the
// registrations made before it stay made.
#include "IntradayChartL2/package/ChartUnitStartup.h"

#include "ZorPlugInterface/contract/Guard.h"
#include "ZorPlugInterface/contract/PlugInContract.h"

#include <QString>

namespace {

const QString packageName = QStringLiteral("IntradayChartL2");
const QString unitName = QStringLiteral("IntradayChartL2Unit");

void Enter()
{
    IntradayChartL2::InitIntradayChartL2Form();
}

void Exit()
{
    IntradayChartL2::FinalIntradayChartL2Form();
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
    ZorPlugInterface::RunGuarded(packageName, unitName, QStringLiteral("GetPlugInExit"), Exit);
    return "";
}
