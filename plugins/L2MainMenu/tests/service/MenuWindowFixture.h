/*
 * Builds a menu window over recording services, lets a test drive it and reads back what it did.
 * The services are installed while the fixture is constructed, so the window that SetUp() opens
 * already finds them; opening again plays a restart over the same parameter stores. Tests fill the
 * menu through the entry list, read the tree by path, and compare the window's journal with the
 * one stored in the user's parameters. What the window asks of its surroundings collects in the
 * recorders, which tests look at afterwards.
 */
#pragma once

// A menu window over stand-ins for the host, the rows, the user's and the
// product's parameters, the addresses and the colour themes.
#include "L2MainMenu/service/L2MainMenuForm.h"
#include "L2MainMenu/tree/MenuTree.h"

#include "QStringPrinting.h"
#include "ServiceFakes.h"
#include "ThemeFakes.h"

#include "ZorPlugInterface/product/ZorAppSrv.h"

#include "classlib/Paths.h"
#include "palettehub/ParamServices.h"

#include <QAction>
#include <QBuffer>
#include <QFile>
#include <QRegularExpression>
#include <QUuid>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

namespace L2MainMenu {

// GoogleTest finds this by the namespace of its argument, so it has to stay beside TJournalRecord;
// elsewhere a failed comparison would print raw bytes.
inline void PrintTo(const TJournalRecord& record, std::ostream* out)
{
    *out << '{' << record.operation.toStdString() << ", " << record.position.toStdString() << ", "
         << record.parameters.toStdString() << ", " << record.kind << '}';
}

}  // namespace L2MainMenu

namespace menutesting {

using namespace L2MainMenu;
using servicefakes::Assigned;

// Records what the window asks of the rows, one text a call.
class RecordingRows : public IMenuRows {
public:
    // The panel is a member and lives as long as the rows do, so a receiver must not delete it.
    QWidget* Panel() override { return &panel; }
    void LoadMenuItem(QMenu& root) override
    {
        calls << QStringLiteral("LoadMenuItem");
        // Taken at the moment of the rebuild, so it tells how many top-level items existed then.
        // Later edits do not change it until the next rebuild, and before the first one it is 0.
        firstRowCount = int(root.actions().size());
    }
    int FirstRowCount() const override { return firstRowCount; }
    void SelectFirstRowTab(int index) override { calls << QStringLiteral("SelectFirstRowTab %1").arg(index); }
    void EnableCaptionButtons() override { calls << QStringLiteral("EnableCaptionButtons"); }
    void LoadCustomButtons() override { calls << QStringLiteral("LoadCustomButtons"); }
    void ReloadColorTheme() override { calls << QStringLiteral("ReloadColorTheme"); }
    void RepaintSecondRow() override { calls << QStringLiteral("RepaintSecondRow"); }

    QWidget panel;
    QStringList calls;
    int firstRowCount = 0;
};

class DockingHost : public servicefakes::NullPlugSystemInfo {
public:
    void DockPanel(QWidget* panel, ZorPlugInterface::TDockSide side) override
    {
        docked = panel;
        dockedSide = side;
    }
    QWidget* docked = nullptr;
    // Starts at the side that is not expected, so a test for the top can only pass once
    // DockPanel() has been called.
    ZorPlugInterface::TDockSide dockedSide = ZorPlugInterface::TDockSide::dsBottom;
};

class CountedThemes : public themefakes::FakeTheme {
public:
    int GetColorSetCount() override { return colorSetCount; }
    // Keeps the handler so that a test can see whether the window is subscribed; an empty one
    // means it has let go.
    void SetOnSkinChanged(palettehub::TSkinChangedEvent handler) override { onSkinChanged = std::move(handler); }
    palettehub::TSkinChangedEvent GetOnSkinChanged() override { return onSkinChanged; }

    // With 3 the indexes 0 to 2 are in the list.
    int colorSetCount = 3;
    palettehub::TSkinChangedEvent onSkinChanged;
};

// The log lines without their time stamps.
inline QStringList Messages(const QStringList& lines)
{
    static const QRegularExpression stamped(QStringLiteral("^\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}->(.*)$"));
    QStringList messages;
    for (const QString& line : lines) {
        const QRegularExpressionMatch match = stamped.match(line);
        // The opening line of a window carries its time at the end and does not match, so it is
        // passed on whole.
        messages << (match.hasMatch() ? match.captured(1) : line);
    }
    return messages;
}

// A parameter store of its own in the data root.
inline std::shared_ptr<palettehub::TParamServices> FreshParams()
{
    // The new UUID in each file name keeps the user's store, the product's store and those of
    // other tests apart.
    return std::make_shared<palettehub::TParamServices>(
        classlib::dataRoot() + u'/' + QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral(".dat"));
}

class MenuWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Must come first, because LogFile() asks the product service for its folder.
        ASSERT_TRUE(ZorPlugInterface::CreateZorCurSrv());
        // A window continues the log it finds, so a file left by an earlier test would put foreign
        // lines in front.
        QFile::remove(LogFile());
        Open();
    }
    // The theme service is held by a member declared after the window and would be withdrawn
    // before the window is destroyed. Resetting here closes the window while all its services are
    // still there.
    void TearDown() override { window.reset(); }

    static QString LogFile() { return ZorPlugInterface::FZorAppSrv()->LogPath() + QStringLiteral("MainMenuDo.log"); }

    // A new window, as at the next start: the stored parameters stay.
    void Open()
    {
        // The old window goes first: it leaves its log for the new one to continue, and it
        // withdraws the services it published before the new one publishes its own.
        window.reset();
        auto made = std::make_unique<RecordingRows>();
        // Taken before the move, since the unique_ptr is empty afterwards. The pointer does not
        // own the rows and is good until the next Open(), which brings a recorder with no calls.
        rows = made.get();
        window = std::make_unique<TZorL2MainMenuWL>(std::move(made));
    }

    // An entry of the loaded menu: a group (tag 1) without an address number.
    QAction* Loaded(QAction* parent, const QString& caption, int addressNo = -1)
    {
        // Returns the item, not the entry, so that calls can be nested with one result as the
        // parent of the next.
        return window->GetMenuTaskItems()->Add(parent, caption, addressNo, QString(), false)->MenuItem();
    }
    // 系统 (配色方案 (经典), 字体调节), 股票 (我的股票), 资讯: the menu of every
    // start; every group holds something, so the end of loading keeps them all.
    void LoadBaseMenu()
    {
        QAction* system = Loaded(nullptr, QStringLiteral("系统"));
        Loaded(Loaded(system, QStringLiteral("配色方案")), QStringLiteral("经典"), 300);
        Loaded(system, QStringLiteral("字体调节"), 301);
        Loaded(Loaded(nullptr, QStringLiteral("股票")), QStringLiteral("我的股票"), 303);
        // Has no children, but its address number keeps it from being an empty group.
        Loaded(nullptr, QStringLiteral("资讯"), 302);
    }
    // Each call also writes to the operation log, which matters to tests that compare log lines.
    QAction* Find(const QString& path) { return window->MainMenuFind(path); }
    QStringList ChildCaptions(const QString& path)
    {
        QStringList captions;
        // The empty path stands for the top level, which has no item to find. Any other path must
        // exist, as the result is dereferenced.
        const QList<QAction*> items = path.isEmpty() ? window->PlugInMenu().actions() : Children(*Find(path));
        for (const QAction* item : items)
            captions << item->text();
        return captions;
    }
    QList<TJournalRecord> JournalRecords()
    {
        QList<TJournalRecord> records;
        for (int index = 0; index < window->Journal().Count(); ++index)
            records << window->Journal().At(index);
        return records;
    }
    void StoreJournal(const QList<TJournalRecord>& records)
    {
        // A journal apart from the window's own: the records reach the window only when it reads
        // the store at the end of loading.
        TMenuJournal journal;
        for (const TJournalRecord& record : records)
            journal.Append(record);
        QBuffer blob;
        // The data has to be set before the buffer is opened, for QBuffer refuses it afterwards.
        blob.setData(journal.Packet());
        blob.open(QIODevice::ReadOnly);
        userParams->WriteBlobParamValue(QStringLiteral("主系统"), QStringLiteral("动态菜单"), blob, true);
    }
    // The journal as stored in the user's parameters.
    QList<TJournalRecord> StoredJournal()
    {
        QBuffer blob;
        blob.open(QIODevice::ReadWrite);
        userParams->ReadBlobParamValue(QStringLiteral("主系统"), QStringLiteral("动态菜单"), blob);
        TMenuJournal stored;
        // A user without a stored journal leaves the buffer empty, which counts as no records and
        // is not handed to the parser.
        if (blob.size() > 0)
            stored.Load(blob.data());
        QList<TJournalRecord> records;
        for (int index = 0; index < stored.Count(); ++index)
            records << stored.At(index);
        return records;
    }

    std::shared_ptr<palettehub::TParamServices> userParams = FreshParams();
    std::shared_ptr<palettehub::TParamServices> productParams = FreshParams();
    std::shared_ptr<servicefakes::RecordingAddressServices> addresses =
        std::make_shared<servicefakes::RecordingAddressServices>();
    std::shared_ptr<servicefakes::RecordingDebug> debug = std::make_shared<servicefakes::RecordingDebug>();
    std::shared_ptr<DockingHost> host = std::make_shared<DockingHost>();
    std::shared_ptr<CountedThemes> themes = std::make_shared<CountedThemes>();
    // Members are built in the order written, so the stores and recorders above must stay above
    // the guards that install them.
    Assigned<palettehub::IPlugInParamServices> assignedUser{ZorPlugInterface::UserParamServices, userParams};
    Assigned<palettehub::IPlugInParamServices> assignedProduct{ZorPlugInterface::ParamServices, productParams};
    Assigned<ZorPlugInterface::IAddressServices> assignedAddresses{ZorPlugInterface::AddressServices, addresses};
    Assigned<ZorPlugInterface::IDebugServers> assignedDebug{ZorPlugInterface::DebugServers, debug};
    Assigned<ZorPlugInterface::IPlugSystemInfo> assignedHost{ZorPlugInterface::PlugSystemInfo, host};
    std::unique_ptr<TZorL2MainMenuWL> window;
    RecordingRows* rows = nullptr;

private:
    struct ThemesAssigned {
        // Installs the themes during construction, before any window is opened, and the destructor
        // withdraws them so that the next test starts without.
        explicit ThemesAssigned(std::shared_ptr<CountedThemes> themes) { palettehub::ColorThemeServices.set(themes); }
        ~ThemesAssigned() { palettehub::ColorThemeServices.reset(); }
    } assignedThemes{themes};
};

}  // namespace menutesting
