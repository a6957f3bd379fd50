// The entry routines through which the host loads the data centre by name.
#include "ZorPlugInterface/contract/PlugInContract.h"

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
    return "";
}

ZOR_PLUGIN_ROUTINE const char* GetPlugInExit()
{
    return "";
}
