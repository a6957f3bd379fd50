// The package as the host loads it: its file by name, and its entry routines
// and pages run on the code of this program, which the tests can see.
#include "SectorQuotes/boardlist/DefineBKDialog.h"
#include "SectorQuotes/datamodule/SectorQuotesDM.h"
#include "SectorQuotes/form/SectorQuotesWL.h"
#include "SectorQuotes/package/AddressItems.h"
#include "SectorQuotes/package/DataModuleOwner.h"

#include "MessageBoxFakes.h"
#include "ServiceFakes.h"
#include "ZorPlugInterface/contract/PlugInContract.h"
#include "ZorPlugInterface/ui/HotKeyManageUnit.h"
#include "modulekeeper/ModuleKeeper.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;
using namespace SectorQuotes;
using ZorPlugInterface::TPlugInRoutine;

// The order counts: the tests compare this list with the names recorded at registration and again
// with those recorded when the pages are taken back.
const QStringList SectorQuotesPageNames{u"分类报价"_s, u"分类报价A+H"_s, u"财务"_s,   u"统计"_s,   u"添加自选股"_s,
                                        u"自定义板块"_s, u"行业板块"_s,  u"我的自选"_s, u"DDE决策"_s};

// Records the panels it is asked to show.
class PanelHost : public servicefakes::NullPlugSystemInfo {
public:
    void ShowPanelPage(QWidget* panel) override
    {
        // In Qt a parent widget deletes its children, so a panel still lent when page is destroyed
        // would go with it. Leaving the address has to take the panel back first.
        panel->setParent(&page);
        shown << panel;
    }
    QWidget page;
    // Keeps a log in the order of the calls; nothing here removes a panel that was taken back.
    QList<QWidget*> shown;
};

// Drives the package through its named entry routines while recording fakes stand in for the
// host's services. The fakes are declared before the assignments that install them, and keeper
// comes last, so it is destroyed first, while those services are still installed.
class PlugInEntryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ZorPlugInterface::CreateHotKeyManage();
        ASSERT_TRUE(keeper.AdoptLinkedPackage(u"SectorQuotes"_s));
    }
    // Undoes SetUp in reverse. Exit comes before FreeAllModules because its routine is looked up
    // in keeper. It also runs after tests that have already exited or never entered, so the exit
    // routine must bear being repeated.
    void TearDown() override
    {
        Exit();
        keeper.FreeAllModules();
        ZorPlugInterface::FreeHotKeyManage();
    }
    // FindRoutine returns an untyped address, so the cast must agree with the signature the
    // package gives its routines.
    TPlugInRoutine Routine(const char* routine)
    {
        return reinterpret_cast<TPlugInRoutine>(keeper.FindRoutine(u"SectorQuotes"_s, routine));
    }
    void Enter() { Routine(ZorPlugInterface::GetPlugInEnterRoutine)(); }
    void Exit() { Routine(ZorPlugInterface::GetPlugInExitRoutine)(); }
    // A page that was not registered gives 0.
    int PageNumber() const { return addresses->numbers.value(u"分类报价"_s); }

    QTemporaryDir work;
    std::shared_ptr<servicefakes::RecordingAddressServices> addresses =
        std::make_shared<servicefakes::RecordingAddressServices>();
    std::shared_ptr<servicefakes::RecordingKeyCodes> keyCodes = std::make_shared<servicefakes::RecordingKeyCodes>();
    std::shared_ptr<PanelHost> host = std::make_shared<PanelHost>();
    servicefakes::Assigned<ZorPlugInterface::IAddressServices> assignedAddresses{ZorPlugInterface::AddressServices,
                                                                                 addresses};
    servicefakes::Assigned<ZorPlugInterface::IKeyCodeServices> assignedKeys{ZorPlugInterface::KeyCodeServices,
                                                                            keyCodes};
    servicefakes::Assigned<ZorPlugInterface::IPlugSystemInfo> assignedHost{ZorPlugInterface::PlugSystemInfo, host};
    servicefakes::Assigned<ZorPlugInterface::ISysWorkDataPath> assignedPaths{
        ZorPlugInterface::SysWorkDataPath, std::make_shared<servicefakes::FolderWorkPaths>(work.path())};
    // The empty folder list leaves no place to load a package file from; SetUp adopts the linked
    // one instead.
    modulekeeper::ModuleKeeper keeper{QStringList()};
};

// Loads the real package file from the folder that the build passes in as a macro, unlike the
// fixture above.
TEST(PackageFileTest, NamesItself)
{
    modulekeeper::ModuleKeeper keeper{{QStringLiteral(SECTORQUOTES_PACKAGE_FOLDER)}};
    ASSERT_TRUE(keeper.LoadModule(u"SectorQuotes"_s));
    const auto routine = [&keeper](const char* name) {
        return reinterpret_cast<TPlugInRoutine>(keeper.FindRoutine(u"SectorQuotes"_s, name));
    };
    // EXPECT_STREQ compares the characters rather than the pointers, so the package must return
    // the name in the same encoding as this literal.
    EXPECT_STREQ(routine(ZorPlugInterface::GetPlugInNameRoutine)(), "分类报价插件");
    EXPECT_STREQ(routine(ZorPlugInterface::GetPlugInVersionRoutine)(), "3.0.0.0");
    // These two are looked up but not called; PlugInEntryTest runs the linked ones.
    EXPECT_NE(routine(ZorPlugInterface::GetPlugInEnterRoutine), nullptr);
    EXPECT_NE(routine(ZorPlugInterface::GetPlugInExitRoutine), nullptr);
}

TEST_F(PlugInEntryTest, EnterRegistersThePagesAndTheTypingCode06)
{
    Enter();

    EXPECT_EQ(addresses->registered, SectorQuotesPageNames);
    EXPECT_EQ(addresses->updating, (QStringList{u"分类报价"_s, u"分类报价A+H"_s, u"行业板块"_s, u"我的自选"_s}));
    EXPECT_EQ(SectorQuotesAddressItem->GetAddressType(), ZorPlugInterface::AT_MainFormPanel);
    EXPECT_EQ(DDEPageAddressItem->GetAddressType(), ZorPlugInterface::AT_NoVisible);
    EXPECT_EQ(ZXGSortAddressItem->GetKeyCommand(), u"(69)"_s);
    EXPECT_TRUE(ZXGSortAddressItem->GetReciveCodeListNotice());
    // The middle part is the number handed out when 分类报价 was registered, not a fixed one: if that
    // were 7, the entry would read 我的自选|7|我的自选. Typing the code thus leads to the quote page's
    // number under the other page's name.
    EXPECT_EQ(keyCodes->codes.value(u"(06)"_s), u"我的自选|"_s + QString::number(PageNumber()) + u"|我的自选"_s);
    EXPECT_NE(SectorQuotesDM(), nullptr);
    EXPECT_EQ(SectorQuotesWL(), nullptr) << "the window waits for the first page entry";
}

TEST_F(PlugInEntryTest, ASecondEnterKeepsThePagesAndTheDataModule)
{
    Enter();
    const auto page = SectorQuotesAddressItem;
    TSectorQuotesDM* const dm = SectorQuotesDM();
    Enter();

    // The fake appends to its list, so pages registered a second time would show up as repeated
    // names.
    EXPECT_EQ(addresses->registered, SectorQuotesPageNames);
    EXPECT_EQ(SectorQuotesAddressItem, page);
    EXPECT_EQ(SectorQuotesDM(), dm);
}

TEST_F(PlugInEntryTest, ExitTakesBackThePagesKeysAndDataModule)
{
    Enter();
    // Entering the page creates the window, which gives the exit below a window to free.
    SectorQuotesAddressItem->EnterAddress(u"801"_s);
    // Without this check the test for a null window after the exit could pass although no window
    // had been made.
    ASSERT_NE(SectorQuotesWL(), nullptr);
    Exit();

    EXPECT_EQ(addresses->unregistered, SectorQuotesPageNames);
    EXPECT_FALSE(keyCodes->codes.contains(u"(06)"_s)) << "typing 06 must not reach an unloaded page";
    // The nine command keys are taken back in their bracketed form, from "(61)" to "(69)".
    for (int command = 61; command <= 69; ++command)
        EXPECT_TRUE(keyCodes->unregistered.contains(u'(' + QString::number(command) + u')')) << command;
    EXPECT_EQ(SectorQuotesAddressItem, nullptr);
    EXPECT_EQ(SectorQuotesWL(), nullptr);
    EXPECT_EQ(SectorQuotesDM(), nullptr);
}

TEST_F(PlugInEntryTest, ExitWithoutEnterHasNothingToTakeBack)
{
    Exit();
    EXPECT_TRUE(addresses->unregistered.isEmpty());
    EXPECT_EQ(SectorQuotesDM(), nullptr);
}

TEST_F(PlugInEntryTest, TheQuotePageLendsItsPanelUntilItIsLeft)
{
    Enter();
    SectorQuotesAddressItem->EnterAddress(u"801"_s);

    ASSERT_NE(SectorQuotesWL(), nullptr);
    // The host got exactly one panel, and it is the window's own widget, so the window must
    // outlive the loan.
    EXPECT_EQ(host->shown, QList<QWidget*>{&SectorQuotesWL()->BasePN()});
    EXPECT_TRUE(SectorQuotesDM()->GetActiveed());
    EXPECT_EQ(SectorQuotesDM()->AddressNo(), PageNumber());
    EXPECT_TRUE(SectorQuotesAddressItem->GetIsWorkState());

    // Leaving ends the work state and returns the panel but keeps the window, which is still asked
    // for its state below.
    SectorQuotesAddressItem->LeaveAddress();
    EXPECT_FALSE(SectorQuotesDM()->GetActiveed());
    EXPECT_FALSE(SectorQuotesWL()->PanelInHostPage());
    EXPECT_FALSE(SectorQuotesAddressItem->GetIsWorkState());
}

TEST_F(PlugInEntryTest, LeavingWithoutADataModuleOnlyTakesThePanelBack)
{
    Enter();
    SectorQuotesAddressItem->EnterAddress(u"801"_s);
    // The module goes while the page is still at work, so LeaveAddress finds no data module to
    // deactivate and has to manage without one.
    FreeSectorQuotesDM();

    SectorQuotesAddressItem->LeaveAddress();
    EXPECT_FALSE(SectorQuotesWL()->PanelInHostPage());
    Exit();  // the window may not outlive its data module any further
}

TEST_F(PlugInEntryTest, TheBoardPageShowsItsDialogWhileItWorks)
{
    Enter();
    bool shown = false;
    bool working = false;
    // The handler must be set before EnterAddress, because a modal dialog holds that call until it
    // closes. It runs inside the call, which is how it can see the page at work.
    messageboxfakes::WhenModal([&](QWidget& dialog) {
        // The cast gives null for another kind of dialog, so shown also proves which dialog came
        // up.
        shown = dynamic_cast<TFrmDefineBK*>(&dialog) != nullptr;
        working = SectorQuotesBKAddressItem->GetIsWorkState();
        // Closing ends the modal loop; without it EnterAddress would not return and the test would
        // hang.
        dialog.close();
    });
    SectorQuotesBKAddressItem->EnterAddress({});
    EXPECT_TRUE(shown);
    EXPECT_TRUE(working);
    EXPECT_FALSE(SectorQuotesBKAddressItem->GetIsWorkState());
}

TEST_F(PlugInEntryTest, ThePagesThatLeadToTheQuotePageEnterItWithTheirBoard)
{
    Enter();
    ZXGSortAddressItem->EnterAddress({});
    AHPriceAddressItem->EnterAddress({});
    DDEPageAddressItem->EnterAddress({});
    // The log joins page and parameter with a bar. Three pages were entered but two entries are
    // expected.
    EXPECT_EQ(addresses->entered, (QStringList{u"分类报价|811"_s, u"分类报价|沪A+H股"_s}))
        << "the DDE page waits for its function switch";
}

}  // namespace
