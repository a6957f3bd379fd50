// The entry routines through which the host loads the main-menu package by
// name. Nothing escapes them: an error is reported to DebugServers.
#include "L2MainMenu/service/L2MainMenuForm.h"

#include "ZorPlugInterface/contract/Guard.h"
#include "ZorPlugInterface/contract/PlugInContract.h"

namespace {

using L2MainMenu::ZorL2MainMenuWL;

const QString L2MainMenuPackageName = QStringLiteral("L2MainMenu");
const QString L2MainMenuUnitName = QStringLiteral("L2MainMenuPlugIn");

// A second entry keeps the window of the first.
void Enter()
{
    if (!ZorL2MainMenuWL())
        ZorL2MainMenuWL() = std::make_unique<L2MainMenu::TZorL2MainMenuWL>(L2MainMenu::MakeMenuRows());
}

void Exit()
{
    ZorL2MainMenuWL().reset();
}

}  // namespace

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
    ZorPlugInterface::RunGuarded(L2MainMenuPackageName, L2MainMenuUnitName, QStringLiteral("GetPlugInEnter"), Enter);
    return "";
}

ZOR_PLUGIN_ROUTINE const char* GetPlugInExit()
{
    ZorPlugInterface::RunGuarded(L2MainMenuPackageName, L2MainMenuUnitName, QStringLiteral("GetPlugInExit"), Exit);
    return "";
}
