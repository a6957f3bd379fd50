#pragma once

#include <QString>

#include <array>

namespace L2MainMenu {

// A colour theme whose pictures come in a skin installed apart from the terminal.
struct TInstallableSkin {
    int themeIndex;
    QString name;       // its caption under "系统|配色方案" and its key in "skinInfo.txt"
    QString subFolder;  // under "Skin/"
};

const std::array<TInstallableSkin, 3>& InstallableSkins();
// Null for a theme without an installable skin.
const TInstallableSkin* InstallableSkin(int themeIndex);

// Where a skin is installed: its folder under the data root.
QString InstalledSkinFolder(const TInstallableSkin& skin);
// The skin folder of a colour theme, with a trailing '/': the installed copy
// when there is one, else the one beside the program; empty for a theme
// without an installable skin.
QString GetSkinPath(int themeIndex);

}  // namespace L2MainMenu
