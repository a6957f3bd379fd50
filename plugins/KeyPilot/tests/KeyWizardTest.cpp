/*
 * Tests the key wizard from its placement arithmetic up to the global routines InitKeyWizard and
 * InputKey. The placement and receiver tests run tables of cases against free functions. The
 * others use the KeyWizardTest fixture, which gives each test a temporary folder, a copy of a
 * template database with four securities, and fakes in the global service variables. A test writes
 * its command list first, because the wizard reads it on creation, then drives the wizard by text,
 * keys or service calls. Results are read from the grid or from what the fakes recorded.
 */
#include "KeyPilot/wizard/CodeReceivers.h"
#include "KeyPilot/wizard/KeyPilotEntry.h"
#include "KeyPilot/wizard/KeyPilotListFile.h"
#include "KeyPilot/wizard/KeyWizardForm.h"
#include "KeyPilot/wizard/KeyWizardPlacement.h"

#include "ZorPlugInterface/contract/ServiceGlobals.h"
#include "ZorPlugInterface/database/DatabaseProc.h"
#include "ZorPlugInterface/ui/HotKeyManageUnit.h"
#include "ZorPlugInterface/ui/KeyWizardFrame.h"

#include "CodeNumFakes.h"
#include "QStringPrinting.h"
#include "ServiceFakes.h"
#include "TemplateDatabases.h"
#include "ThemeFakes.h"

#include "ZorCompresse100/Suc4File.h"
#include "palettehub/ColorThemeInterface.h"
#include "palettehub/ParamServices.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

using namespace ZorPlugInterface;
using KeyPilot::TKeyPilotListFile;
using KeyPilot::TKeyWizardWL;

namespace {

// ---- placement

TEST(KeyWizardPlacementTest, SavedPositionOrTheMainWindowsBottomRightCorner)
{
    const QRect main(100, 50, 800, 600);  // R = 900, B = 650
    const QSize wizard(225, 298);
    // The corner works out as (670, 327), 5 pixels from the right edge and 25 from the bottom. R
    // and B are position plus size; QRect::right() would give 899 here, one less.
    const QPoint corner(900 - 225 - 5, 650 - 298 - 25);
    // Each coordinate is judged alone: a left of 899 exceeds the limit of 898 and falls back to
    // 670, while its valid top of 200 stays. Negative values are kept, as a window may stand left
    // of or above the main screen.
    const struct {
        const char* left;
        const char* top;
        QPoint expected;
    } cases[] = {
        {"", "", corner},
        {"300", "200", {300, 200}},
        {"898", "648", {898, 648}},              // on the edge less 2: kept
        {"899", "200", {corner.x(), 200}},       // beyond R - 2
        {"300", "649", {300, corner.y()}},       // beyond B - 2
        {"abc", "12x", corner},                  // not numbers
        {"-40", "-10", {-40, -10}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KeyPilot::KeyWizardPosition(main, wizard, QString::fromLatin1(c.left), QString::fromLatin1(c.top)),
                  c.expected)
            << c.left << "," << c.top;
}

// ---- receivers

class FakeAddress : public TAddressItem {
public:
    // A page with fixed answers. The number it is registered under and the one it reports itself
    // are separate, so a test can tell which of them the code used.
    FakeAddress(int number, TAddressType type, bool working, bool takesCodes, int ownNumber)
        : TAddressItem(number, QStringLiteral("page"), NoHotKey, {}, takesCodes, false), working_(working),
          ownNumber_(ownNumber)
    {
        // The base constructor is given no type, so the inherited field is set afterwards.
        FAddressType = type;
    }
    void EnterAddress(const QString&) override {}
    bool GetIsWorkState() override { return working_; }
    int GetAddressNo() override { return ownNumber_; }

private:
    bool working_;
    int ownNumber_;
};

// Looks pages up in a map and records each entry as "number|parameter". Both Enter methods write
// the same form, so entered shows which page was reached but not by which method.
class TableAddresses : public servicefakes::NullAddressServices {
public:
    // An unknown number yields a null pointer, which is how the receiver test stands in for a page
    // that is gone.
    IAddressItemPtr GetAddressItem(int number, int) override { return items.value(number); }
    void RegisterAddress(const IAddressItemPtr& item) override { registered.insert(item->GetAddressName(), item); }
    void EnterAddress(int number, const QString& param) override { entered << QStringLiteral("%1|%2").arg(number).arg(param); }
    void EnterAddressByNo(int number, const QString& param) override
    {
        // Throws before recording, so a failed entry leaves no trace in entered.
        if (failing)
            throw std::runtime_error("address gone");
        entered << QStringLiteral("%1|%2").arg(number).arg(param);
    }
    QMap<int, IAddressItemPtr> items;
    QMap<QString, IAddressItemPtr> registered;
    QStringList entered;
    bool failing = false;
};

struct Receiver {
    TAddressType type;
    bool working;
    bool takesCodes;
};

// Each case registers pages as numbers 1, 2 and so on, and expects the pages in the order they are
// shown. Order matters: working panels and windows come first, then one key-managed page, and an
// idle panel last, if neither a working panel nor a key-managed page took the code.
TEST(CodeReceiversTest, PagesShownForATypedCode)
{
    const Receiver panel{AT_MainFormPanel, true, true};
    const Receiver idlePanel{AT_MainFormPanel, false, true};
    const Receiver deafPanel{AT_MainFormPanel, true, false};
    const Receiver window{AT_Windows, true, true};
    const Receiver idleWindow{AT_Windows, false, true};
    const Receiver keyed{AT_KeyManage, true, true};
    const Receiver idleKeyed{AT_KeyManage, false, true};
    const Receiver deafKeyed{AT_KeyManage, true, false};
    const Receiver hidden{AT_NoVisible, true, true};
    const struct {
        const char* name;
        std::vector<std::optional<Receiver>> receivers;  // numbers 1, 2, ...; nullopt: unknown number
        QStringList shown;                                // numbers, in order
    } cases[] = {
        {"one working panel", {panel}, {"1"}},
        {"panels in registration order", {panel, panel}, {"1", "2"}},
        {"a key-managed page after the working panels", {keyed, panel}, {"2", "1"}},
        {"the first key-managed page only", {keyed, keyed}, {"1"}},
        // An idle panel is shown by its own address number.
        {"an idle panel when nothing else took the code", {idlePanel}, {"101"}},
        {"an idle panel after a window", {idlePanel, window}, {"2", "101"}},
        {"an idle panel not after a working panel", {idlePanel, panel}, {"2"}},
        {"an idle panel not when a key-managed page took it", {idlePanel, keyed}, {"2"}},
        {"idle or deaf pages take nothing", {idleWindow, idleKeyed, deafKeyed, deafPanel}, {}},
        {"an invisible page takes nothing", {hidden}, {}},
        {"unknown numbers are skipped", {std::nullopt, panel}, {"2"}},
    };
    for (const auto& c : cases) {
        TableAddresses addresses;
        QStringList registered;
        for (int i = 0; i < int(c.receivers.size()); ++i) {
            const int number = i + 1;
            registered << QString::number(number);
            // A nullopt stays in the registered list but gets no item, so the lookup finds
            // nothing. A real page reports its number plus 100, so an idle panel registered as 1
            // appears as 101.
            if (const auto& r = c.receivers[i])
                addresses.items.insert(number, std::make_shared<FakeAddress>(number, r->type, r->working,
                                                                             r->takesCodes, number + 100));
        }
        int closes = 0;
        KeyPilot::ShowCodeInReceivers(registered, addresses, [&] { ++closes; });
        QStringList shown;
        for (const QString& entry : addresses.entered) {
            // No parameter: the address service gives the page the current code.
            EXPECT_TRUE(entry.endsWith(u"|")) << c.name;
            // Keeps the part before the bar: "101|" becomes "101".
            shown << entry.section(u'|', 0, 0);
        }
        EXPECT_EQ(shown, c.shown) << c.name;
        // The callback runs once for each page shown, and not at all when no page takes the code.
        EXPECT_EQ(closes, int(shown.size())) << c.name;
    }
}

// ---- the window

struct Security {
    int codeNum;
    int marketType;
    const char* name;
    const char* displayedCode;
    const char* pinyin;
    int codeType;
};

// The row number is the market digit followed by the six displayed digits: 2010107 is market 2 and
// code 010107. GZMT and GZ begin alike on purpose of the "gz" search, which must find both a stock
// and a bond.
const Security kSecurities[] = {
    {1600000, 1, "浦发银行", "600000", "PFYH", 1},
    {1600519, 1, "贵州茅台", "600519", "GZMT", 1},
    {2000001, 2, "平安银行", "000001", "PAYH", 1},
    {2010107, 2, "国债0107", "010107", "GZ", 2},
};

// One row of the command list. Without an addressNo the field is saved as null, so the row opens
// no page.
struct Command {
    int codeType;
    const char* codeNum;
    const char* displayedCode;
    const char* name;
    const char* pinyin;
    std::optional<int> addressNo;
    const char* param;
};

// Both calls go into one list, so their order can be checked as well as their arguments.
class RecordingCodes : public servicefakes::NullCodeNumServices {
public:
    void SetCurCodeNum(const QString& code) override { calls << QStringLiteral("SetCurCodeNum ") + code; }
    void ChkCurSortList() override { calls << QStringLiteral("ChkCurSortList"); }
    QStringList calls;
};

// Holds the main window without owning it and counts how often the focus is handed back after the
// wizard closes.
class MainWindowSystem : public servicefakes::NullPlugSystemInfo {
public:
    explicit MainWindowSystem(QWidget* main) : main_(main) {}
    QWidget* GetMainForm() override { return main_; }
    void AfterPopupClosed() override { ++focusReturns; }
    int focusReturns = 0;

private:
    QWidget* main_;
};

// Keeps the key releases a widget is sent.
class KeyReleases : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::KeyRelease) {
            const auto& key = static_cast<const QKeyEvent&>(*event);
            keys << QStringLiteral("%1|%2").arg(key.key()).arg(key.modifiers().toInt());
        }
        // Returning false lets the event go on to the widget; the filter only listens.
        return false;
    }
    QStringList keys;
};

class KeyWizardTest : public ::testing::Test {
protected:
    // Installs the services before any wizard exists, since the wizard uses them from its
    // constructor on. The pools must be set before the database copy is opened through them. The
    // data folder is not made here, so a test can see it appear with the first saved list.
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        QDir(folder.path()).mkpath(QStringLiteral("program"));
        SysWorkDataPath.set(std::make_shared<servicefakes::FolderWorkPaths>(folder.path()));
        ZorDatabaseProcPools.set(std::make_shared<TZorDatabaseProcPools>());
        users = testsupport::openTemplateCopy(*ZorDatabaseProcPools.get(), testsupport::TemplateDatabase::UserData,
                                              folder.filePath(QStringLiteral("UserData.Suc2")), 3);
        UserDataServices.set(users);
        // Both parameter variables share one object, so a value set through params is seen
        // whichever of them the wizard reads.
        ParamServices.set(params);
        UserParamServices.set(params);
        AddressServices.set(addresses);
        CodeNumServices.set(codes);
        DebugServers.set(debug);
        main.setGeometry(100, 50, 800, 600);
        PlugSystemInfo.set(system);
        for (const Security& s : kSecurities)
            ASSERT_EQ(users->ExecSQL(QStringLiteral("insert into SECURITIESCODETABLE (CODENUM, MARKETTYPE, CODENAME, "
                                                    "CODECNUM, CODEPINYIN, CODETYPE) values (?, ?, ?, ?, ?, ?)"),
                                     {s.codeNum, s.marketType, QString::fromUtf8(s.name),
                                      QString::fromLatin1(s.displayedCode), QString::fromLatin1(s.pinyin), s.codeType}),
                      1);
    }
    // The service variables are global, so one left set would leak into the next test. A wizard
    // held by a test's local pointer is destroyed when the body ends, before this runs, and still
    // finds its services.
    void TearDown() override
    {
        for (auto* variable : {&ParamServices, &UserParamServices})
            variable->reset();
        PlugSystemInfo.reset();
        DebugServers.reset();
        CodeNumServices.reset();
        AddressServices.reset();
        UserDataServices.reset();
        ZorDatabaseProcPools.reset();
        SysWorkDataPath.reset();
    }

    QString programFolder() const { return folder.filePath(QStringLiteral("program")); }
    QString dataFolder() const { return folder.filePath(QStringLiteral("data")); }
    TKeyPilotListFile listFile() const { return {programFolder(), dataFolder()}; }

    void writeKeyProcessList(std::initializer_list<Command> commands)
    {
        classlib::ClientDataSet list = TKeyPilotListFile::EmptyList();
        for (const Command& c : commands) {
            const QString displayed = QString::fromLatin1(c.displayedCode);
            const QString pinyin = QString::fromLatin1(c.pinyin);
            // The last field joins displayed code and pinyin, for example "06,WDZX". An absent
            // address becomes an invalid QVariant, not 0, which would be a number like any other.
            list.appendRecord({c.codeType, QString::fromLatin1(c.codeNum), displayed, QString::fromUtf8(c.name),
                               pinyin, c.addressNo ? QVariant(*c.addressNo) : QVariant(),
                               QString::fromUtf8(c.param), displayed + u',' + pinyin});
        }
        // An ASSERT leaves only this helper, not the test that called it; the failure is still
        // recorded.
        ASSERT_TRUE(listFile().Save(list));
    }

    std::unique_ptr<TKeyWizardWL> makeWizard() { return std::make_unique<TKeyWizardWL>(nullptr, listFile()); }

    // The displayed codes of the list, top to bottom.
    static QStringList shown(const TKeyWizardWL& wizard)
    {
        // Reads the texts through the grid, so the current filter and sort order are part of what
        // a test compares.
        const TCodeListGrid& grid = *wizard.KeyWizardFrm()->DBGrid1();
        QStringList list;
        for (int record = 0; record < grid.RecordCount(); ++record)
            list << grid.CellText(0, record);
        return list;
    }

    static void type(TKeyWizardWL& wizard, const QString& text)
    {
        // Replaces the whole text instead of adding to it, so each call starts a fresh search.
        wizard.KeyWizardFrm()->InputE()->setText(text);
    }

    // sendEvent delivers at once, so handlers have run by the time this returns. The release
    // follows even when the press has already hidden the window.
    static void pressAndRelease(QWidget* target, int key)
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        QApplication::sendEvent(target, &release);
    }

    // Declaration order matters: params builds its path from folder, and system takes the address
    // of main, so both must be constructed earlier.
    QTemporaryDir folder;
    QWidget main;
    std::shared_ptr<IZORDatabaseProc> users;
    std::shared_ptr<palettehub::TParamServices> params =
        std::make_shared<palettehub::TParamServices>(folder.filePath(QStringLiteral("params.dat")));
    std::shared_ptr<TableAddresses> addresses = std::make_shared<TableAddresses>();
    std::shared_ptr<MainWindowSystem> system = std::make_shared<MainWindowSystem>(&main);
    std::shared_ptr<RecordingCodes> codes = std::make_shared<RecordingCodes>();
    std::shared_ptr<servicefakes::RecordingDebug> debug = std::make_shared<servicefakes::RecordingDebug>();
};

const Command kMyStocks{0, "06", "06", "我的自选", "WDZX", 42, "自选股"};
// Has neither address nor parameter, so Enter can act only through a shortcut stored with the row.
const Command kShortcutOnly{0, "95", "95", "切换", "QH", std::nullopt, ""};

// The inner block ends the wizard's life before the last checks, which look at what its destructor
// did.
TEST_F(KeyWizardTest, CreationPublishesTheServiceAndItsDestructionWithdrawsItAndSavesThePosition)
{
    params->SetParamValue(QStringLiteral("键盘精灵"), QStringLiteral("Left"), QStringLiteral("300"), false);
    params->SetParamValue(QStringLiteral("键盘精灵"), QStringLiteral("Top"), QStringLiteral("abc"), false);
    {
        auto wizard = makeWizard();
        // The cast yields the address of the interface part of the wizard, the one the service
        // variable holds.
        EXPECT_EQ(KeyCodeServices.get().get(), static_cast<IKeyCodeServices*>(wizard.get()));
        EXPECT_TRUE(wizard->GetKeyEnabled());
        EXPECT_FALSE(wizard->GetIsKeyComRefresh());
        EXPECT_EQ(wizard->windowTitle(), QStringLiteral("请输入拼音和代码"));
        EXPECT_EQ(wizard->size(), QSize(225, 298));

        wizard->InputKey(QStringLiteral("6"));
        EXPECT_TRUE(wizard->isVisible());
        // The saved left of 300 is used, while "abc" is no number, so the top falls back to 650 -
        // 298 - 25 = 327.
        EXPECT_EQ(wizard->pos(), QPoint(300, 650 - 298 - 25));
        EXPECT_EQ(wizard->KeyWizardFrm()->InputE()->text(), u"6");
        EXPECT_EQ(shown(*wizard), QStringList({"600000", "600519"}));
        // Moved before closing, so the saved values 320 and 210 differ from both the old
        // parameters and the computed position.
        wizard->move(320, 210);
        wizard->close();
    }
    EXPECT_FALSE(KeyCodeServices.assigned());
    EXPECT_EQ(params->GetParamValue(QStringLiteral("键盘精灵"), QStringLiteral("Left")), u"320");
    EXPECT_EQ(params->GetParamValue(QStringLiteral("键盘精灵"), QStringLiteral("Top")), u"210");
}

// Goes through the states of the list file in turn: missing, damaged, of foreign fields, and valid
// with duplicates. The blocks build on each other, since the first one creates the data folder
// that the second writes into.
TEST_F(KeyWizardTest, KeyProcessListFile)
{
    // Missing: made empty under the data folder; the list holds the securities only.
    {
        auto wizard = makeWizard();
        EXPECT_TRUE(QFileInfo::exists(dataFolder() + QStringLiteral("/ZorKeyPilotList.Suc4")));
        EXPECT_EQ(shown(*wizard), QStringList({"600000", "600519", "000001", "010107"}));
    }
    // Unreadable: the securities only.
    {
        QFile damaged(dataFolder() + QStringLiteral("/ZorKeyPilotList.Suc4"));
        ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
        damaged.write("not a table");
        damaged.close();
        auto wizard = makeWizard();
        EXPECT_EQ(shown(*wizard), QStringList({"600000", "600519", "000001", "010107"}));
    }
    // A table of other fields: the securities only.
    {
        classlib::ClientDataSet foreign;
        foreign.setFieldDefs({{QStringLiteral("Other"), classlib::FieldType::Integer}});
        foreign.appendRecord({1});
        ASSERT_TRUE(listFile().Save(foreign));
        auto wizard = makeWizard();
        EXPECT_EQ(shown(*wizard), QStringList({"600000", "600519", "000001", "010107"}));
    }
    // A duplicate row is skipped, also one whose code differs only in its leading zero.
    writeKeyProcessList({kMyStocks, kMyStocks, {0, "6", "6", "我的自选", "WDZX", 42, ""}, kShortcutOnly});
    auto wizard = makeWizard();
    // Four rows were written but two remain: the repeated 06 and the bare 6 both count as the code
    // 06 already has.
    EXPECT_EQ(shown(*wizard), QStringList({"06", "95", "600000", "600519", "000001", "010107"}));
    type(*wizard, QStringLiteral("06"));
    EXPECT_EQ(shown(*wizard), QStringList({"06"}));
    // Lower-case input finds the upper-case pinyin WDZX.
    type(*wizard, QStringLiteral("wdzx"));
    EXPECT_EQ(shown(*wizard), QStringList({"06"}));
}

TEST_F(KeyWizardTest, AKeyProcessListWhoseTableInflatesBeyond4MBIsNotRead)
{
    constexpr qint64 kListLimit = 4 * 1024 * 1024;
    classlib::ClientDataSet large = TKeyPilotListFile::EmptyList();
    // Passing 4194304 bytes with 60000 rows takes about 70 bytes a row; the 50 characters of the
    // parameter supply most of that, and being all alike they compress well.
    for (int row = 0; row < 60000; ++row)
        large.appendRecord({0, u"06"_qs, u"06"_qs, u"我的自选"_qs, u"WDZX"_qs, 42, QString(50, u'x'), u"06,WDZX"_qs});
    ASSERT_GT(large.saveToPacket().size(), kListLimit);
    ASSERT_TRUE(listFile().Save(large));
    // The file itself is below the limit, so a refusal can come only from the size after
    // inflating.
    ASSERT_LT(QFileInfo(dataFolder() + QStringLiteral("/ZorKeyPilotList.Suc4")).size(), kListLimit);

    classlib::ClientDataSet loaded = TKeyPilotListFile::EmptyList();
    EXPECT_FALSE(listFile().Load(loaded));
    EXPECT_EQ(loaded.recordCount(), 0);
}

TEST_F(KeyWizardTest, ShippedListIsReadBesideTheProgramAndWrittenUnderTheDataFolder)
{
    classlib::ClientDataSet shipped = TKeyPilotListFile::EmptyList();
    shipped.appendRecord({0, u"06"_qs, u"06"_qs, u"我的自选"_qs, u"WDZX"_qs, 42, QString(), u"06,WDZX"_qs});
    ASSERT_TRUE(ZorCompresse100::SaveToSuc4(shipped, programFolder() + QStringLiteral("/ZorKeyPilotList.Suc4")));
    auto wizard = makeWizard();
    EXPECT_EQ(shown(*wizard).first(), u"06");
    // Reading the shipped list makes no copy; the data folder gets its file only with the save
    // below.
    EXPECT_FALSE(QFileInfo::exists(dataFolder() + QStringLiteral("/ZorKeyPilotList.Suc4")));
    wizard->SaveKeyPilotListToFile();
    classlib::ClientDataSet written;
    ASSERT_TRUE(ZorCompresse100::LoadFromSuc4(written, dataFolder() + QStringLiteral("/ZorKeyPilotList.Suc4")));
    EXPECT_EQ(written.recordCount(), 1);
}

TEST_F(KeyWizardTest, TypedWildcardsAndQuotesMatchThemselves)
{
    writeKeyProcessList({{0, "91", "9%", "涨幅", "ZF", 7, ""}, {0, "92", "9_", "换手", "HS", 8, ""},
                         {0, "93", "9'", "引号", "YH", 9, ""}});
    auto wizard = makeWizard();
    const struct {
        const char* typed;
        QStringList shown;
    } cases[] = {{"%", {"9%"}}, {"_", {"9_"}}, {"'", {"9'"}}, {"*", {}}, {"9", {"9%", "9_", "9'", "600519"}}};
    for (const auto& c : cases) {
        type(*wizard, QString::fromLatin1(c.typed));
        EXPECT_EQ(shown(*wizard), c.shown) << c.typed;
    }
}

// Covers four outcomes of Enter: a row with an address, one with a shortcut, one with neither, and
// no row at all.
TEST_F(KeyWizardTest, EnterOnCommandRows)
{
    writeKeyProcessList({kMyStocks, kShortcutOnly, {0, "97", "97", "无", "W", std::nullopt, ""}});
    auto wizard = makeWizard();
    // A shortcut stored with a row (F5 = virtual key 0x74, Ctrl).
    classlib::ClientDataSet& candidates = wizard->KeyWizardFrm()->CodeListCDS();
    ASSERT_TRUE(candidates.locate(QStringLiteral("CODENUM"), {95}));
    candidates.edit();
    candidates.fieldByName(QStringLiteral("HotKeyCommand")).setValue(0x74 | scCtrl);
    candidates.post();
    KeyReleases releases;
    main.installEventFilter(&releases);

    // Shows the window first; otherwise the later check that it is hidden would prove nothing.
    wizard->InputKey(QStringLiteral("0"));
    type(*wizard, QStringLiteral("06"));
    pressAndRelease(wizard->KeyWizardFrm()->InputE(), Qt::Key_Return);
    EXPECT_EQ(addresses->entered, QStringList({u"42|自选股"_qs}));
    EXPECT_FALSE(wizard->isVisible());

    type(*wizard, QStringLiteral("95"));
    wizard->GoToCurCommand();
    // A posted key release arrives only when events are processed, so this must come before the
    // recorded keys are read.
    QCoreApplication::processEvents();
    EXPECT_EQ(releases.keys, QStringList({QStringLiteral("%1|%2").arg(Qt::Key_F5).arg(Qt::ControlModifier)}));

    type(*wizard, QStringLiteral("97"));
    wizard->GoToCurCommand();
    QCoreApplication::processEvents();
    // Row 97 has no address and no shortcut, so both counts stay at 1.
    EXPECT_EQ(addresses->entered.size(), 1);
    EXPECT_EQ(releases.keys.size(), 1);

    type(*wizard, QStringLiteral("nothing"));
    wizard->GoToCurCommand();
    EXPECT_EQ(addresses->entered.size(), 1);
}

TEST_F(KeyWizardTest, EnterOnACodeMakesItCurrentAndShowsItInItsListsPages)
{
    auto wizard = makeWizard();
    addresses->items.insert(5, std::make_shared<FakeAddress>(5, AT_MainFormPanel, true, true, 5));
    addresses->items.insert(6, std::make_shared<FakeAddress>(6, AT_Windows, true, true, 6));
    wizard->RegisterCodeListIAddressItem(TCodeListType::CodeList, 5);
    wizard->RegisterCodeListIAddressItem(TCodeListType::CodeList, 5);
    wizard->RegisterCodeListIAddressItem(TCodeListType::DebtList, 6);
    wizard->UnRegisterCodeListIAddressItem(TCodeListType::CodeList, 5);
    wizard->UnRegisterCodeListIAddressItem(TCodeListType::CodeList, 77);
    // Page 5 was registered twice and removed once, and one entry remains: a removal takes out one
    // registration, not all. Removing the unknown 77 changes nothing.
    EXPECT_EQ(wizard->Receivers(TCodeListType::CodeList), QStringList({"5"}));

    wizard->InputKey(QStringLiteral("6"));
    type(*wizard, QStringLiteral("600519"));
    EXPECT_EQ(wizard->GetKeyWizardCodeNum(), u"1600519");
    wizard->GoToCurCommand();
    // The full row number 1600519 is made current, not the displayed 600519, and before the sort
    // list is checked.
    EXPECT_EQ(codes->calls, QStringList({"SetCurCodeNum 1600519", "ChkCurSortList"}));
    EXPECT_EQ(addresses->entered, QStringList({"5|"}));
    EXPECT_FALSE(wizard->isVisible());

    type(*wizard, QStringLiteral("gz"));
    ASSERT_EQ(shown(*wizard), QStringList({"600519", "010107"}));
    // Moves from the stock GZMT to the bond GZ. The bond belongs to DebtList, so Enter now reaches
    // page 6 instead of page 5.
    pressAndRelease(wizard->KeyWizardFrm()->InputE(), Qt::Key_Down);
    EXPECT_EQ(wizard->GetKeyWizardCodeNum(), u"2010107");
    wizard->GoToCurCommand();
    EXPECT_EQ(addresses->entered, QStringList({"5|", "6|"}));
}

TEST_F(KeyWizardTest, CommandRunningFlagIsClearedWhenEnteringTheAddressFails)
{
    writeKeyProcessList({kMyStocks});
    auto wizard = makeWizard();
    type(*wizard, QStringLiteral("06"));
    addresses->failing = true;
    // Called directly, the method lets the exception through, so the flag has to be cleared on the
    // way out and not only after success.
    EXPECT_THROW(wizard->GoToCurCommand(), std::runtime_error);
    EXPECT_FALSE(wizard->GetIsKeyComRefresh());
    // Through the keys the failure is reported, not passed on.
    pressAndRelease(wizard->KeyWizardFrm()->InputE(), Qt::Key_Return);
    EXPECT_FALSE(wizard->GetIsKeyComRefresh());
    EXPECT_TRUE(debug->lines().last().startsWith(u"KeyPilot.bpl->KeyWizardForm->"));
}

TEST_F(KeyWizardTest, KeyCommandsAreIgnoredAndUnregisteringAnAbsentOneChangesNothing)
{
    writeKeyProcessList({kMyStocks});
    auto wizard = makeWizard();
    const QStringList before = shown(*wizard);
    // Three forms of registering, by address, by key and by key with modifier, must all leave the
    // list unchanged.
    wizard->RegisterKeyCommand(u"(931)"_qs, u"新页"_qs, 12, QString());
    wizard->RegisterKeyCommand(u"(932)"_qs, u"新页"_qs, std::uint16_t(0x74));
    wizard->RegisterKeyCommand(u"(933)"_qs, u"新页"_qs, std::uint16_t(0x74), ssCtrl);
    wizard->UnRegisterKeyCommand(u"(999)"_qs);
    EXPECT_EQ(shown(*wizard), before);
    // Packages name the command as "(06)"; its row is keyed by what the user types.
    wizard->UnRegisterKeyCommand(u"(06)"_qs);
    EXPECT_FALSE(shown(*wizard).contains(u"06"_qs));
}

TEST_F(KeyWizardTest, ReloadKeepsCommandsAndDropsCarriedRowsThatCollideWithFreshOnes)
{
    writeKeyProcessList({kMyStocks});
    auto wizard = makeWizard();
    // Added after the wizard has loaded its list, so only a reload can bring the row in.
    ASSERT_EQ(users->ExecSQL(QStringLiteral("insert into SECURITIESCODETABLE (CODENUM, MARKETTYPE, CODENAME, "
                                            "CODECNUM, CODEPINYIN, CODETYPE) values (?, ?, ?, ?, ?, ?)"),
                             {1600036, 1, u"招商银行"_qs, u"600036"_qs, u"ZSYH"_qs, 1}),
              1);
    // The expected list has 600036 between 600000 and 600519, so the reload sorts new rows in and
    // does not append them.
    wizard->InputCodeListData();
    // The bond row of the table is carried and collides with its fresh copy.
    EXPECT_EQ(shown(*wizard), QStringList({"06", "600000", "600036", "600519", "000001", "010107"}));
    EXPECT_TRUE(debug->lines().join(u'\n').contains(u"dropped"));
}

TEST_F(KeyWizardTest, GetKeyWizardCDSRunsTheBaseQueryWithTheCondition)
{
    auto wizard = makeWizard();
    // The result is a packet of bytes in a variant and must be decoded before its rows can be
    // counted. An empty condition returns all four securities.
    const classlib::DataPacket all = classlib::readDataPacket(wizard->GetKeyWizardCDS({}).toByteArray());
    EXPECT_EQ(all.rows.size(), std::size(kSecurities));
    const classlib::DataPacket one =
        classlib::readDataPacket(wizard->GetKeyWizardCDS(u"CODENUM = 1600519"_qs).toByteArray());
    ASSERT_EQ(one.rows.size(), 1u);
}

// Receives the key by reference but leaves it unchanged, so the wizard goes on to handle it
// itself.
class RecordingWizardPress : public IKeyWizardPress {
public:
    void ExecuteKeyWizardKeyUp(std::uint16_t& key, TShiftState) override { calls << QStringLiteral("up %1").arg(key); }
    void ExecuteKeyWizardKeyDown(std::uint16_t& key, TShiftState) override
    {
        calls << QStringLiteral("down %1").arg(key);
    }
    void ExecuteKeyWizardKeyPress(QChar&) override {}
    QStringList calls;
};

TEST_F(KeyWizardTest, KeysReachTheWizardReceiverFirstAndEscHidesTheWizard)
{
    CreateHotKeyManage();
    const auto press = std::make_shared<RecordingWizardPress>();
    GetHotKeyManage()->KeyWizardPress = press;
    auto wizard = makeWizard();
    wizard->InputKey(QStringLiteral("6"));
    ASSERT_EQ(shown(*wizard), QStringList({"600000", "600519"}));
    QLineEdit* input = wizard->KeyWizardFrm()->InputE();
    pressAndRelease(input, Qt::Key_Down);
    EXPECT_EQ(wizard->GetKeyWizardCodeNum(), u"1600519");
    pressAndRelease(input, Qt::Key_Up);
    EXPECT_EQ(wizard->GetKeyWizardCodeNum(), u"1600000");
    pressAndRelease(input, Qt::Key_Escape);
    EXPECT_FALSE(wizard->isVisible());
    EXPECT_EQ(system->focusReturns, 1);
    // The numbers are Windows virtual keys, not Qt's: 40 is Down, 38 is Up and 27 is Escape. The
    // release of Escape still arrives after the window is hidden.
    EXPECT_EQ(press->calls, QStringList({"down 40", "up 40", "down 38", "up 38", "down 27", "up 27"}));
    // The manager is shared by the whole program, so the receiver is taken out and the manager
    // freed before the next test.
    GetHotKeyManage()->KeyWizardPress.reset();
    FreeHotKeyManage();
}

TEST_F(KeyWizardTest, ThemeChangesReachTheWindowThroughItsInvisibleAddress)
{
    const auto theme = std::make_shared<themefakes::FakeTheme>();
    palettehub::ColorThemeServices.set(theme);
    auto wizard = makeWizard();
    const IAddressItemPtr item = addresses->registered.value(QStringLiteral("键盘精灵皮肤处理"));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetAddressType(), AT_NoVisible);
    EXPECT_EQ(item->GetAddressNo(), -1);
    EXPECT_FALSE(item->GetEnableNotice());
    // Drops the images requested while the wizard was built, so the list afterwards holds only
    // those the theme change asked for.
    theme->images->requested.clear();
    item->ChangeColorTheme();
    EXPECT_EQ(theme->images->requested, QStringList({"KeyCenterBk", "KeyCenter"}));
    // The wizard goes before the theme service is withdrawn, so its destructor does not run
    // without one.
    wizard.reset();
    palettehub::ColorThemeServices.reset();
}

// ---- the two routines

TEST_F(KeyWizardTest, InputKeyBeforeInitOrWhileDisabledDoesNothing)
{
    // No wizard has been made yet, so the key finds no service and must not create one.
    InputKey(U'6');
    EXPECT_FALSE(KeyCodeServices.assigned());

    auto wizard = makeWizard();
    wizard->SetKeyEnabled(false);
    KeyCodeServices.get()->SetKeyEnabled(false);
    type(*wizard, QStringLiteral("pa"));
    // This wizard was made directly and not by InitKeyWizard, so the service is set while
    // KeyWizardWL still returns null.
    EXPECT_EQ(KeyPilot::KeyWizardWL(), nullptr);
    InputKey(U'6');
    EXPECT_FALSE(wizard->isVisible());
    EXPECT_EQ(wizard->KeyWizardFrm()->InputE()->text(), u"pa");
}

TEST_F(KeyWizardTest, InitKeyWizardMakesOneWizardOwnedByTheMainWindowAndInputKeyTypesIntoIt)
{
    InitKeyWizard();
    TKeyWizardWL* wizard = KeyPilot::KeyWizardWL();
    ASSERT_NE(wizard, nullptr);
    EXPECT_EQ(wizard->parentWidget(), &main);
    // A second call must keep the first wizard and not build another.
    InitKeyWizard();
    EXPECT_EQ(KeyPilot::KeyWizardWL(), wizard);

    InputKey(U'p');
    EXPECT_TRUE(wizard->isVisible());
    EXPECT_EQ(wizard->KeyWizardFrm()->InputE()->text(), u"p");
    EXPECT_EQ(shown(*wizard), QStringList({"600000", "000001"}));
    // Deleted here and not left to its parent: main is a fixture member that outlives TearDown, by
    // which time the services are gone.
    delete wizard;
    EXPECT_FALSE(KeyCodeServices.assigned());
}

// Each read of a parameter fails, which makes the wizard's construction fail partway.
class ThrowingParams : public palettehub::TParamServices {
public:
    using TParamServices::TParamServices;
    QString GetParamValue(const QString&, const QString&) override { throw std::runtime_error("params locked"); }
};

TEST_F(KeyWizardTest, NoExceptionLeavesInitKeyWizard)
{
    UserParamServices.set(std::make_shared<ThrowingParams>(folder.filePath(QStringLiteral("other.dat"))));
    EXPECT_NO_THROW(InitKeyWizard());
    EXPECT_TRUE(debug->lines().join(u'\n').contains(u"KeyPilot.bpl->KeyWizardForm->InitKeyWizard"));
    // A failed start leaves no wizard and no published service behind, and a later key press is
    // simply ignored.
    EXPECT_EQ(KeyPilot::KeyWizardWL(), nullptr);
    EXPECT_FALSE(KeyCodeServices.assigned());
    EXPECT_NO_THROW(InputKey(U'6'));
}

}  // namespace
