#pragma once

// The services the skin code talks to, as a test sets them up: a work folder
// with "skinInfo.txt", a data root for the installed skins, the theme menu
// "系统|配色方案", a colour theme that asks SkinChanged before it changes, the
// address "皮肤设置" applying a theme as the host's does, the progress window
// and the debug log.
#include "L2MainMenu/skins/SkinFolders.h"
#include "L2MainMenu/skins/SkinInstall.h"
#include "L2MainMenu/skins/SkinMenu.h"
#include "L2MainMenu/tree/MenuTree.h"

#include "ServiceFakes.h"
#include "TestFiles.h"
#include "ThemeFakes.h"

#include "ZorPlugInterface/ui/ZorMenuInterface.h"

#include <QAction>
#include <QCryptographicHash>
#include <QMenu>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace skintest {

using namespace L2MainMenu;

// Finds the items of a small menu by their captions' path.
class ThemeMenu : public ZorPlugInterface::TNilMenuServices {
public:
    ThemeMenu()
    {
        QAction* themes = AddChild(root, AddChild(root, nullptr, QStringLiteral("系统")), QStringLiteral("配色方案"));
        for (const TInstallableSkin& skin : InstallableSkins())
            items << AddChild(root, themes, skin.name);
    }
    QAction* MainMenuFind(const QString& path) override
    {
        asked << path;
        for (QAction* item : items) {
            if (CaptionPath(*item, QStringLiteral("|")) == path)
                return item;
        }
        return nullptr;
    }
    QString caption(int themeIndex) const { return items.at(themeIndex)->text(); }

    QMenu root;
    QList<QAction*> items;  // by theme index
    QStringList asked;
};

// Applies a colour theme when "皮肤设置" is entered with its index.
class ThemeAddress : public servicefakes::RecordingAddressServices {
public:
    void EnterAddressByName(const QString& name, const QString& param) override
    {
        RecordingAddressServices::EnterAddressByName(name, param);
        if (theme && name == u"皮肤设置")
            theme->SetCurColorIndex(param.toInt());
    }
    std::shared_ptr<themefakes::FakeTheme> theme;
};

// Records its calls; a user who cancels at the first progress is cancelOnProgress.
class RecordingWait : public ZorPlugInterface::IPWaitForm {
public:
    void BeginWait(const QString& caption, int max) override { calls << QStringLiteral("%1/%2").arg(caption).arg(max); }
    void SetWait(int position) override
    {
        calls << QString::number(position);
        if (cancelOnProgress && onCancel)
            onCancel();
    }
    void EndWait() override { calls << QStringLiteral("end"); }
    void SetOnCancel(std::function<void()> handler) override { onCancel = std::move(handler); }

    bool cancelOnProgress = false;
    std::function<void()> onCancel;
    QStringList calls;
};

inline QByteArray sha256Hex(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

class SkinFixture : public ::testing::Test {
protected:
    SkinFixture() : previousDataRoot_(qgetenv("ZOR_DATA_ROOT"))
    {
        qputenv("ZOR_DATA_ROOT", QFile::encodeName(dataRoot_.path()));
        palettehub::ColorThemeServices.set(theme);
        theme->onSkinChanged = SkinChanged;
        SkinInstaller() = {};
        addresses->theme = theme;
    }
    ~SkinFixture() override
    {
        palettehub::ColorThemeServices.reset();
        if (previousDataRoot_.isEmpty())
            qunsetenv("ZOR_DATA_ROOT");
        else
            qputenv("ZOR_DATA_ROOT", previousDataRoot_);
    }

    static const TInstallableSkin& skin(int themeIndex) { return *InstallableSkin(themeIndex); }

    void writeSkinInfo(const QByteArray& text) const
    {
        testsupport::writeFile(work_.filePath(QStringLiteral("Config/skinInfo.txt")), text);
    }
    // Writes a file into the skin's installed folder.
    static void writeInstalled(int themeIndex, const QString& name, const QByteArray& contents)
    {
        testsupport::writeFile(InstalledSkinFolder(skin(themeIndex)) + name, contents);
    }
    static QByteArray installed(int themeIndex, const QString& name)
    {
        return testsupport::readFile(InstalledSkinFolder(skin(themeIndex)) + name);
    }
    // An archive file in the work folder.
    QString writeArchive(const QByteArray& bytes) const
    {
        const QString file = work_.filePath(QStringLiteral("archive.zip"));
        testsupport::writeFile(file, bytes);
        return file;
    }

    QTemporaryDir dataRoot_;
    QTemporaryDir work_;
    QByteArray previousDataRoot_;
    std::shared_ptr<themefakes::FakeTheme> theme = std::make_shared<themefakes::FakeTheme>();
    std::shared_ptr<ThemeMenu> menu = std::make_shared<ThemeMenu>();
    std::shared_ptr<ThemeAddress> addresses = std::make_shared<ThemeAddress>();
    std::shared_ptr<RecordingWait> wait = std::make_shared<RecordingWait>();
    std::shared_ptr<servicefakes::RecordingDebug> debug = std::make_shared<servicefakes::RecordingDebug>();
    servicefakes::Assigned<ZorPlugInterface::IManuServices> menuAssigned{ZorPlugInterface::MenuServices, menu};
    servicefakes::Assigned<ZorPlugInterface::IAddressServices> addressesAssigned{ZorPlugInterface::AddressServices,
                                                                                 addresses};
    servicefakes::Assigned<ZorPlugInterface::IPWaitForm> waitAssigned{ZorPlugInterface::WaitProgessOp, wait};
    servicefakes::Assigned<ZorPlugInterface::IDebugServers> debugAssigned{ZorPlugInterface::DebugServers, debug};
    servicefakes::Assigned<ZorPlugInterface::ISysWorkDataPath> pathsAssigned{
        ZorPlugInterface::SysWorkDataPath, std::make_shared<servicefakes::FolderWorkPaths>(work_.path())};
};

}  // namespace skintest
