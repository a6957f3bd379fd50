/*
 * Keeps the captions of the colour theme entries in step with which skins are on disk, and starts
 * an install when a wanted skin is missing. Both functions decide by CheckSkinVer on the theme's
 * skin folder. An entry's state lives in its own caption, so a refresh looks for the plain name
 * first and then for the name with the suffix.
 */
#include "L2MainMenu/skins/SkinMenu.h"

#include "L2MainMenu/skins/SkinFolders.h"
#include "L2MainMenu/skins/SkinInfo.h"
#include "L2MainMenu/skins/SkinInstall.h"

#include "ZorPlugInterface/ui/ZorMenuInterface.h"

#include "palettehub/ColorThemeInterface.h"

#include <QAction>

namespace L2MainMenu {
namespace {

const QString ThemeMenu = QStringLiteral("系统|配色方案|");
const QString NotInstalled = QStringLiteral("(未安装)");

bool IsCurrentTheme(int themeIndex)
{
    const auto themes = palettehub::ColorThemeServices.get();
    return themes && themes->GetCurColorIndex() == themeIndex;
}

}  // namespace

void RefreshSkinMenu(bool silent)
{
    const auto menu = ZorPlugInterface::MenuServices.get();
    if (!menu)
        return;
    for (const int themeIndex : {1, 0, 2}) {
        const TInstallableSkin& skin = *InstallableSkin(themeIndex);
        const QString path = ThemeMenu + skin.name;
        if (QAction* item = menu->MainMenuFind(path)) {
            if (CheckSkinVer(GetSkinPath(themeIndex)))
                continue;
            item->setText(skin.name + NotInstalled);
            if (IsCurrentTheme(themeIndex) && !silent)
                SkinInstaller().ProcInstallSkin(skin);
        } else if (QAction* marked = menu->MainMenuFind(path + NotInstalled)) {
            if (CheckSkinVer(GetSkinPath(themeIndex)) && IsCurrentTheme(themeIndex))
                marked->setText(skin.name);
        }
    }
}

bool SkinChanged(int, int newIndex)
{
    const TInstallableSkin* skin = InstallableSkin(newIndex);
    if (!skin)
        return true;
    const bool installed = CheckSkinVer(GetSkinPath(newIndex));
    if (!installed)
        SkinInstaller().ProcInstallSkin(*skin);
    // The value was read before the install began, so the change is refused even if the install
    // has finished by now, and the theme has to be chosen again.
    return installed;
}

}  // namespace L2MainMenu
