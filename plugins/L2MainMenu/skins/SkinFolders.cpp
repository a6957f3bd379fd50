/*
 * Maps a colour theme's number to its installable skin and to the folder holding its pictures. An
 * installed folder is preferred as soon as it exists, whatever it contains; the path beside the
 * program is returned without looking whether it is there.
 */
#include "L2MainMenu/skins/SkinFolders.h"

#include "classlib/Paths.h"

#include <QCoreApplication>
#include <QDir>

namespace L2MainMenu {

const std::array<TInstallableSkin, 3>& InstallableSkins()
{
    // The table lives until the program ends, so pointers handed out by InstallableSkin stay
    // valid.
    static const std::array<TInstallableSkin, 3> skins{{
        {0, QStringLiteral("股市经典"), QStringLiteral("Gsjd")},
        {1, QStringLiteral("夏日激情"), QStringLiteral("hsjq")},
        {2, QStringLiteral("金秋清凉"), QStringLiteral("qlxr")},
    }};
    return skins;
}

const TInstallableSkin* InstallableSkin(int themeIndex)
{
    for (const TInstallableSkin& skin : InstallableSkins())
        if (skin.themeIndex == themeIndex)
            return &skin;
    return nullptr;
}

QString InstalledSkinFolder(const TInstallableSkin& skin)
{
    return classlib::zorSoftFolder() + QStringLiteral("/Skin/") + skin.subFolder + u'/';
}

QString GetSkinPath(int themeIndex)
{
    const TInstallableSkin* skin = InstallableSkin(themeIndex);
    if (!skin)
        return {};
    const QString installed = InstalledSkinFolder(*skin);
    if (QDir(installed).exists())
        return installed;
    return QCoreApplication::applicationDirPath() + QStringLiteral("/Skin/") + skin->subFolder + u'/';
}

}  // namespace L2MainMenu
