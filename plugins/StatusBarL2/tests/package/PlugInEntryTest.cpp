// The entry routines, the five addresses, the hooks and the message centre
// they set up, and the right information strip.
#include "StatusBarL2/buttons/GlyphBar.h"
#include "StatusBarL2/messages/MsgCentEntry.h"
#include "StatusBarL2/messages/MsgCentGlobals.h"
#include "StatusBarL2/messages/MsgCentHistoryFile.h"
#include "StatusBarL2/package/RightInfo.h"
#include "StatusBarL2/package/StateBarAddressItems.h"
#include "StatusBarL2/statebar/StateBarForm.h"

#include "QStringPrinting.h"
#include "ServiceFakes.h"
#include "TestFiles.h"

#include "palettehub/ParamServices.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

// Drives the plug-in through its four C entry routines, as a host would, with recording fakes in
// the global service slots. Enter registers the address items, then enters the status bar by
// number and the right strip by name; the fake address service passes these calls on to the items,
// which create and dock their windows. Enter also fills the hooks and installs the message centre,
// and Exit undoes all this. The windows, items and hooks are globals, so the fixture ends each
// test with an Exit.
extern "C" const char* GetPlugInName();
extern "C" const char* GetPlugInVersion();
extern "C" const char* GetPlugInEnter();
extern "C" const char* GetPlugInExit();

namespace StatusBarL2 {
namespace {

using namespace ZorPlugInterface;
using servicefakes::Assigned;

// Enters the registered items as the host does, and records the entries by
// number as "number|parameter".
class DispatchingAddresses : public servicefakes::RecordingAddressServices {
public:
    // The base class records the call, and the item is also kept under its name so that it can be
    // entered later.
    void RegisterAddress(const IAddressItemPtr& item) override
    {
        RecordingAddressServices::RegisterAddress(item);
        items.insert(item->GetAddressName(), item);
    }
    void RegisterUpdateAddress(const IAddressItemPtr& item) override
    {
        RecordingAddressServices::RegisterUpdateAddress(item);
        items.insert(item->GetAddressName(), item);
    }
    // The entry is recorded before the item runs, so anything the item enters in turn comes after
    // it in the lists. A name without a registered item is recorded and nothing more happens.
    void EnterAddressByName(const QString& name, const QString& param) override
    {
        RecordingAddressServices::EnterAddressByName(name, param);
        if (const IAddressItemPtr item = items.value(name))
            item->EnterAddress(param);
    }
    // Entries by number have their own list, so a test can tell which of the two ways was used.
    // The numbers are stored by name, so key() searches back from the number to the name, and that
    // finds the item.
    void EnterAddressByNo(int number, const QString& param) override
    {
        enteredByNo << QString::number(number) + u'|' + param;
        if (const IAddressItemPtr item = items.value(numbers.key(number)))
            item->EnterAddress(param);
    }

    QMap<QString, IAddressItemPtr> items;
    QStringList enteredByNo;
};

// Notes which panel was docked on which side without placing it anywhere. The main window is a
// real widget, so a test can minimise it.
class DockingHost : public servicefakes::NullPlugSystemInfo {
public:
    void DockPanel(QWidget* panel, TDockSide side) override { docked.emplace_back(panel, side); }
    QWidget* GetMainForm() override { return &mainWindow; }

    std::vector<std::pair<QWidget*, TDockSide>> docked;
    QWidget mainWindow;
};

class PlugInEntryTest : public ::testing::Test {
protected:
    // A destructor body runs before the members are destroyed, so Exit still finds the fake
    // services in place. When a test has already called Exit, this is a second call and must do no
    // harm.
    ~PlugInEntryTest() override { GetPlugInExit(); }

    // Declared first because the work paths below are built from this folder, and so it is also
    // removed last.
    QTemporaryDir folder_;
    std::shared_ptr<DispatchingAddresses> addresses_ = std::make_shared<DispatchingAddresses>();
    std::shared_ptr<DockingHost> host_ = std::make_shared<DockingHost>();
    Assigned<IAddressServices> addressesAssigned_{AddressServices, addresses_};
    Assigned<IPlugSystemInfo> hostAssigned_{PlugSystemInfo, host_};
    Assigned<ISysWorkDataPath> paths_{SysWorkDataPath,
                                      std::make_shared<servicefakes::FolderWorkPaths>(folder_.path())};
};

TEST(StatusBarL2PlugIn, NamesItself)
{
    EXPECT_STREQ(GetPlugInName(), "Level2K线图插件");
    EXPECT_STREQ(GetPlugInVersion(), "1.0.0.0");
}

TEST_F(PlugInEntryTest, EnterRegistersTheFiveAddressesAndDocksBothStrips)
{
    GetPlugInEnter();
    EXPECT_EQ(addresses_->registered, QStringList({"状态栏", "岳通宽频", "右信息栏", "电子客服", "资讯设置"}));
    EXPECT_EQ(addresses_->updating, QStringList{"电子客服"});
    // The status bar is entered by its number with an empty parameter, which is why the text ends
    // in the bar; the right strip is entered by name.
    EXPECT_EQ(addresses_->enteredByNo, QStringList{QString::number(StateBarAddressItem->GetAddressNo()) + u'|'});
    EXPECT_EQ(addresses_->entered, QStringList{"右信息栏|"});
    ASSERT_TRUE(StateBarWL());
    ASSERT_TRUE(frmRightInfo());
    // The status bar docks first. The order matters here because the two entries are compared by
    // position.
    ASSERT_EQ(host_->docked.size(), 2u);
    EXPECT_EQ(host_->docked[0], std::make_pair(StateBarWL()->Panel1(), TDockSide::dsBottom));
    EXPECT_EQ(host_->docked[1], std::make_pair(frmRightInfo()->Panel1(), TDockSide::dsRight));
    EXPECT_EQ(frmRightInfo()->Panel1()->width(), 21);

    for (const IAddressItemPtr& item : addresses_->items) {
        SCOPED_TRACE(item->GetAddressName().toStdString());
        // The settings address is the only one of the five that isn't a visible window, and "岳通宽频"
        // is the only one that doesn't report a work state.
        EXPECT_EQ(item->GetAddressType(), item->GetAddressName() == u"资讯设置" ? AT_NoVisible : AT_Windows);
        EXPECT_EQ(item->GetHotKey(), 0xFFFF);
        EXPECT_TRUE(item->GetKeyCommand().isEmpty());
        EXPECT_TRUE(item->GetReciveCodeListNotice());
        EXPECT_FALSE(item->GetEnableNotice());
        EXPECT_TRUE(item->GetIsEnabled(QString()));
        EXPECT_EQ(item->GetIsWorkState(), item->GetAddressName() != u"岳通宽频");
    }

    GetPlugInExit();
    // Items are unregistered in a different order from the one they were registered in, and
    // afterwards the windows and the item globals are empty.
    EXPECT_EQ(addresses_->unregistered, QStringList({"状态栏", "岳通宽频", "资讯设置", "右信息栏", "电子客服"}));
    EXPECT_FALSE(StateBarWL());
    EXPECT_FALSE(frmRightInfo());
    EXPECT_FALSE(StateBarAddressItem);
}

TEST_F(PlugInEntryTest, ExitBeforeEnterDoesNothing)
{
    // Nothing was registered, so nothing may be unregistered. The fixture relies on this when its
    // destructor calls Exit again.
    GetPlugInExit();
    EXPECT_TRUE(addresses_->unregistered.isEmpty());
}

TEST_F(PlugInEntryTest, EnteringAgainKeepsTheWindowsAndTheirPlaces)
{
    GetPlugInEnter();
    // Only the addresses are kept for comparison. A second Enter, and entering the items directly,
    // must find the same windows: two dockings and five registrations, not twice as many.
    const TStateBarWL* window = StateBarWL().get();
    const TfrmRightInfo* strip = frmRightInfo().get();
    GetPlugInEnter();
    StateBarAddressItem->EnterAddress(QString());
    RightInfoAddressItem->EnterAddress(QString());
    EXPECT_EQ(StateBarWL().get(), window);
    EXPECT_EQ(frmRightInfo().get(), strip);
    EXPECT_EQ(host_->docked.size(), 2u);
    EXPECT_EQ(addresses_->registered.size(), 5);
}

TEST_F(PlugInEntryTest, TheCustomerServiceEntersItsPageWithTheConfiguredAddress)
{
    testsupport::writeFile(folder_.filePath("Config/WebInfo.txt"),
                           "[电子客服]\nWebAddr=http://127.0.0.1:9101/Site/Service/Kefu\n");
    GetPlugInEnter();
    addresses_->EnterAddressByName("电子客服", QString());
    // Entering the name makes the item enter page 2336, with the WebAddr from the file as the last
    // field of the parameter. last() is needed because Enter has already recorded the status bar's
    // own entry.
    EXPECT_EQ(addresses_->enteredByNo.last(), "2336|6;0;一对一客服;175;200;http://127.0.0.1:9101/Site/Service/Kefu");
}

TEST_F(PlugInEntryTest, TheSettingsAddressOpensTheSettings)
{
    GetPlugInEnter();
    int opened = 0;
    // The hook is replaced after Enter, since Enter fills the hooks and would overwrite one set
    // earlier. It refers to a local counter, and the Exit in the fixture's destructor clears it.
    StateBarHooks().ShowInfoSettings = [&] {
        ++opened;
        return false;
    };
    addresses_->EnterAddressByName("资讯设置", QString());
    EXPECT_EQ(opened, 1);
}

// Stands for the notice service the host had before the plug-in came, so the test can check that
// Exit puts back this very object.
class NoNotices : public IMessageForm {
public:
    void MessageOut(const QString&, const QString&, std::function<void()>, int) override {}
    void SetForm(int, int) override {}
};

TEST_F(PlugInEntryTest, EnterFillsTheHooksAndInstallsTheMessageCentreWhichExitRestores)
{
    const QString history = MsgCentHistoryPath(folder_.path() + u'/');
    // The history is read during Enter, so the file has to exist before that.
    testsupport::writeFile(history, "M1\r\n");
    const auto params = std::make_shared<palettehub::TParamServices>(folder_.filePath("ZorUser.dat"));
    // This assignment and the one for the notices belong to the test body and end before the
    // fixture's destructor runs, so Exit is called in the body while both are still in place.
    const Assigned<palettehub::IPlugInParamServices> paramsAssigned{UserParamServices, params};
    const auto hostNotices = std::make_shared<NoNotices>();
    const Assigned<IMessageForm> noticesAssigned{MessageOutOp, hostNotices};

    GetPlugInEnter();
    // Kept as a reference, so the same name shows the hooks filled here and emptied after Exit.
    const TStateBarHooks& hooks = StateBarHooks();
    EXPECT_TRUE(hooks.MakeGlyphBar && hooks.ShowLampInfo && hooks.ShowInfoSettings);
    ASSERT_TRUE(StateBarWL() && StateBarWL()->GlyphBar());
    EXPECT_NE(dynamic_cast<TZorGlyphBar*>(StateBarWL()->GlyphBar()->Widget()), nullptr);
    EXPECT_NE(dynamic_cast<TMsgCentMessageOut*>(MessageOutOp.get().get()), nullptr);
    EXPECT_EQ(MsgCent().GMsgCentHistList, QStringList{"M1"}) << "the history is read at entry";
    EXPECT_EQ(params->GetParamValue("中心消息项目设置", "实时解盘"), "1") << "the options are registered";

    // The settings dialog gives the centre the seconds it reads as it opens.
    params->SetParamValue("消息窗口显示设置", "消息窗口自动关闭延时", "12", false);
    // ShowInfoSettings doesn't return while its modal dialog is open. The timer fires inside the
    // dialog's own event loop and closes it; without it the test would hang.
    QTimer::singleShot(0, [] {
        if (QWidget* dialog = QApplication::activeModalWidget())
            dialog->close();
    });
    EXPECT_FALSE(hooks.ShowInfoSettings());
    // The 12 seconds arrive although the dialog was closed without being accepted, because they
    // are passed on when it opens.
    EXPECT_EQ(MsgCent().GMsgCenterTimeout, 12);

    // Changed only in memory, so finding "M2" in the file afterwards proves that Exit wrote the
    // list.
    MsgCent().GMsgCentHistList << "M2";
    GetPlugInExit();
    EXPECT_EQ(MessageOutOp.get(), hostNotices);
    EXPECT_FALSE(hooks.MakeGlyphBar || hooks.ShowLampInfo || hooks.ShowInfoSettings);
    EXPECT_EQ(LoadMsgCentHistory(folder_.path() + u'/'), QStringList({"M1", "M2"})) << "written at exit";
}

TEST_F(PlugInEntryTest, TheRightStripOpensItsAddressOnceAfterTheGivenSeconds)
{
    TfrmRightInfo strip;
    // The parameter is an address name and a number of seconds with '|' between them: 30 becomes
    // an interval of 30000 ms.
    strip.ApplyParam("炒股大赛|30");
    EXPECT_TRUE(strip.Timer1().isActive());
    EXPECT_EQ(strip.Timer1().interval(), 30000);
    EXPECT_EQ(strip.AddressName(), "炒股大赛");

    strip.ApplyParam(QString());
    strip.ApplyParam("600000");
    EXPECT_TRUE(strip.Timer1().isActive()) << "a parameter without '|' changes nothing";
    EXPECT_EQ(strip.Timer1().interval(), 30000);

    host_->mainWindow.setWindowState(Qt::WindowMinimized);
    // The timer's handler is called directly, so the test needn't wait 30 seconds. While the main
    // window is minimised it enters nothing and leaves the timer running for another try.
    strip.Timer1Timer();
    EXPECT_TRUE(strip.Timer1().isActive()) << "it waits while the terminal is minimised";
    EXPECT_TRUE(addresses_->entered.isEmpty());

    host_->mainWindow.setWindowState(Qt::WindowNoState);
    // With the window back to normal, the address is entered with an empty parameter and the timer
    // stops, so it opens only once.
    strip.Timer1Timer();
    EXPECT_FALSE(strip.Timer1().isActive());
    EXPECT_EQ(addresses_->entered, QStringList{"炒股大赛|"});

    // The name is taken over even when the seconds can't be read; "abc" counts as 0 and leaves the
    // timer off.
    strip.ApplyParam("个股资讯|abc");
    EXPECT_EQ(strip.AddressName(), "个股资讯");
    EXPECT_FALSE(strip.Timer1().isActive()) << "no seconds: a timer of 0 never fires";

    // A click on the picture enters the customer service, whatever address the strip was given.
    strip.Img1Click();
    EXPECT_EQ(addresses_->entered.last(), "电子客服|");
}

}  // namespace
}  // namespace StatusBarL2
