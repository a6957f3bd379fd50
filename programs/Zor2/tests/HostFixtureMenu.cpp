// A main-menu package for the host's tests: it docks a panel at the top of
// the main window, publishes a menu service that writes each call the host
// and the login make into the debug log, and, once the menu is loaded,
// enters the theme's settings address as the main menu does.
#include "ZorPlugInterface/contract/Guard.h"
#include "ZorPlugInterface/contract/PlugInContract.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"
#include "ZorPlugInterface/ui/ZorMenuInterface.h"

#include <QBuffer>
#include <QLabel>
#include <QPointer>

namespace {

using namespace ZorPlugInterface;

const QString packageName = QStringLiteral("HostFixtureMenu");

class FixtureMenu : public TNilMenuServices {
public:
    void LoadMainMenuByParam(const QString& section, const QString& name) override
    {
        QBuffer blob;
        blob.open(QIODevice::ReadWrite);
        ParamServices->ReadBlobParamValue(section, name, blob);
        WriteDebug(QStringLiteral("HostFixtureMenu LoadMainMenuByParam %1 %2: %3 bytes")
                       .arg(section, name)
                       .arg(blob.size()));
    }
    void OnEndLoadMenu() override
    {
        WriteDebug(QStringLiteral("HostFixtureMenu OnEndLoadMenu"));
        AddressServices->EnterAddressByName(QStringLiteral("皮肤设置"), QStringLiteral("1"));
    }
    void ReloadColorTheme() override { WriteDebug(QStringLiteral("HostFixtureMenu ReloadColorTheme")); }
};

QPointer<QLabel> panel;

}  // namespace

ZOR_PLUGIN_ROUTINE const char* GetPlugInName()
{
    return "HostFixtureMenu";
}

ZOR_PLUGIN_ROUTINE const char* GetPlugInVersion()
{
    return "3.0.0.0";
}

ZOR_PLUGIN_ROUTINE const char* GetPlugInEnter()
{
    RunGuarded(packageName, packageName, QStringLiteral("GetPlugInEnter"), [] {
        panel = new QLabel(packageName);
        PlugSystemInfo->DockPanel(panel, TDockSide::dsTop);
        MenuServices.set(std::make_shared<FixtureMenu>());
        const std::vector<TCaptionButtonDef> buttons = PlugSystemInfo->GetCaptionButtons();
        WriteDebug(QStringLiteral("HostFixtureMenu caption buttons: %1, the first %2x%3")
                       .arg(buttons.size())
                       .arg(buttons.empty() ? 0 : buttons.front().strip.width())
                       .arg(buttons.empty() ? 0 : buttons.front().strip.height()));
    });
    return "";
}

ZOR_PLUGIN_ROUTINE const char* GetPlugInExit()
{
    RunGuarded(packageName, packageName, QStringLiteral("GetPlugInExit"), [] {
        MenuServices.reset();
        delete panel.data();
    });
    return "";
}
