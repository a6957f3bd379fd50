// A package of the init list for the host's tests that keeps a board in the
// main menu as the quote tables do: once the menu is loaded it says whether
// the board is there, and adds it through the menu service, kept for later
// starts.
#include "ZorPlugInterface/contract/Guard.h"
#include "ZorPlugInterface/contract/PlugInContract.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"
#include "ZorPlugInterface/ui/ZorMenuInterface.h"

namespace {

using namespace ZorPlugInterface;

const QString packageName = QStringLiteral("HostFixtureBoards");

QString yesOrNo(bool value)
{
    return value ? QStringLiteral("yes") : QStringLiteral("no");
}

}  // namespace

ZOR_PLUGIN_ROUTINE const char* GetPlugInName()
{
    return "HostFixtureBoards";
}

ZOR_PLUGIN_ROUTINE const char* GetPlugInVersion()
{
    return "3.0.0.0";
}

ZOR_PLUGIN_ROUTINE const char* GetPlugInEnter()
{
    RunGuarded(packageName, packageName, QStringLiteral("GetPlugInEnter"), [] {
        const auto menu = MenuServices.get();
        if (!menu)
            return;
        WriteDebug(QStringLiteral("HostFixtureBoards menu loaded: ") +
                   yesOrNo(menu->MainMenuFind(QStringLiteral("系统|配色方案")) != nullptr));
        WriteDebug(QStringLiteral("HostFixtureBoards board there: ") +
                   yesOrNo(menu->MainMenuFind(QStringLiteral("股票|我的股票|测试板块")) != nullptr));
        const bool added = menu->MainMenuAdd(QStringLiteral("股票|我的股票"), QStringLiteral("测试板块"),
                                             QStringLiteral("分类报价"), QStringLiteral("测试板块"), 0, true);
        WriteDebug(QStringLiteral("HostFixtureBoards board added: ") + yesOrNo(added));
    });
    return "";
}

ZOR_PLUGIN_ROUTINE const char* GetPlugInExit()
{
    return "";
}
