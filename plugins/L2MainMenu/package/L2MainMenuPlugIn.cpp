// The entry routines through which the host loads the main-menu package by
// name. Nothing escapes them: an error is reported to DebugServers.
#include "ZorPlugInterface/contract/PlugInContract.h"

ZOR_PLUGIN_ROUTINE const char* GetPlugInName()
{
    return "Level2菜单插件";
}

ZOR_PLUGIN_ROUTINE const char* GetPlugInVersion()
{
    return "2.0.0.0";
}

ZOR_PLUGIN_ROUTINE const char* GetPlugInEnter()
{
    return "";
}

ZOR_PLUGIN_ROUTINE const char* GetPlugInExit()
{
    return "";
}
