/*
 * Follows the key wizard from loading its package to receiving typed characters, and checks the
 * list of pages that codes are sent to. A fixture library writes a debug line for each call it
 * gets, and the tests read those lines to see what arrived. In the typing tests a Qt key event
 * passes the dispatcher's application-wide filter, whose callback hands the character to the
 * package. The package takes characters only after a successful start with a module keeper.
 * Services and the hot key manager are globals, so what a fixture sets up it must also take down.
 */
#include "host/KeyWizard.h"

#include "host/AddressLists.h"
#include "host/AddressServicesImpl.h"
#include "host/HotKeyDispatcher.h"
#include "ServiceFakes.h"

#include "ZorPlugInterface/contract/KeyCenterInterfaceUnit.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"
#include "ZorPlugInterface/ui/HotKeyManageUnit.h"

#include "ZorShare100/Folders.h"
#include "modulekeeper/ModuleKeeper.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace ZorPlugInterface;

// Ends in a space, so a whole line reads "HostFixtureKeyPilot InputKey 6".
const QString fixtureLine = QStringLiteral("HostFixtureKeyPilot ");

// The package's fixture stands in for KeyPilot and writes what it is handed
// to the debug lines.
class KeyWizardPackageTest : public ::testing::Test {
protected:
    // TearDown runs before the members are destroyed, so the service is let go while the keeper
    // still exists.
    void TearDown() override { KeyCodeServices.reset(); }  // its code goes with the keeper

    QStringList fixtureLines() const
    {
        return debug->lines().filter(fixtureLine);
    }

    // Members are destroyed in reverse order, so the recorder outlives both the package and the
    // keeper.
    std::shared_ptr<servicefakes::RecordingDebug> debug = std::make_shared<servicefakes::RecordingDebug>();
    servicefakes::Assigned<IDebugServers> assignedDebug{DebugServers, debug};
    modulekeeper::ModuleKeeper keeper{{QStringLiteral(KEYPILOT_FIXTURE_FOLDER)}};
    host::KeyWizardPackage package;
};

TEST_F(KeyWizardPackageTest, IsMadeOnceAndThenTakesTypedCharacters)
{
    EXPECT_FALSE(package.inputKey(U'6'));
    EXPECT_TRUE(fixtureLines().isEmpty()) << "a character before the wizard is made";

    QString error;
    ASSERT_TRUE(package.start(keeper, &error)) << error.toStdString();
    // A second start succeeds without making the wizard again: InitKeyWizard stands only once in
    // the lines below.
    EXPECT_TRUE(package.start(keeper));
    EXPECT_TRUE(KeyCodeServices.assigned());
    EXPECT_TRUE(package.inputKey(U'6'));
    EXPECT_TRUE(package.inputKey(U'中'));
    EXPECT_EQ(fixtureLines(), QStringList({fixtureLine + QStringLiteral("InitKeyWizard"),
                                           fixtureLine + QStringLiteral("InputKey 6"),
                                           fixtureLine + QStringLiteral("InputKey 中")}));
}

TEST_F(KeyWizardPackageTest, AMissingPackageOrOneWithoutTheRoutinesIsRefused)
{
    QTemporaryDir folder;
    modulekeeper::ModuleKeeper nowhere{{folder.path()}};
    QString error;
    EXPECT_FALSE(package.start(nowhere, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("KeyPilot not found"))) << error.toStdString();

    // A library of the name that is no wizard.
    ASSERT_TRUE(QFile::link(QStringLiteral(FIXTURE_PACKAGE_FOLDER "/libHostFixturePage.so"),
                            folder.filePath(QStringLiteral("libKeyPilot.so"))));
    // The link gives the page library the file name that is looked for. This time a library is
    // found and the start fails on the missing routines, which the different error text shows.
    modulekeeper::ModuleKeeper another{{folder.path()}};
    EXPECT_FALSE(package.start(another, &error));
    EXPECT_EQ(error, u"Package KeyPilot exports no InitKeyWizard or no InputKey");
    // A refused start leaves the package as it was before: not started and taking no characters.
    EXPECT_FALSE(package.started());
    EXPECT_FALSE(package.inputKey(U'6'));
    EXPECT_TRUE(fixtureLines().isEmpty());
}

// Records the pages registered for each kind of code, in order.
class RecordingReceivers : public servicefakes::RecordingKeyCodes {
public:
    void RegisterCodeListIAddressItem(TCodeListType listType, int addressNo) override
    {
        registered.emplace_back(listType, addressNo);
    }
    std::vector<std::pair<TCodeListType, int>> registered;
};

TEST(KeyWizardPages, EachListedPageReceivesSecurityAndBondCodesInTheListsOrder)
{
    // Spaces around a name are dropped, and comments and blank lines are skipped. A line with a
    // bar is rejected, even though "分时走势" alone is a good name.
    const host::KeyWizardPageList list =
        host::ParseKeyWizardPages(QStringLiteral("# pages\n分时走势\n K线走势 \nF5|分时走势\n\n个股资讯\n"));
    EXPECT_EQ(list.addressNames,
              QStringList({QStringLiteral("分时走势"), QStringLiteral("K线走势"), QStringLiteral("个股资讯")}));
    EXPECT_EQ(list.rejected, QStringList{QStringLiteral("F5|分时走势")});

    host::AddressServicesImpl addresses;
    // The numbers are asked for in another order than the list's. Should they follow the order of
    // asking, pages registered by number would come out in the wrong order here.
    const int news = addresses.GetAddressNoByName(QStringLiteral("个股资讯"));
    const int intraday = addresses.GetAddressNoByName(QStringLiteral("分时走势"));
    const int kLine = addresses.GetAddressNoByName(QStringLiteral("K线走势"));
    RecordingReceivers receivers;
    host::RegisterKeyWizardPages(list.addressNames, addresses, receivers);
    // Each page is registered twice in a row, for CodeList and then DebtList, before the next page
    // has its turn.
    const std::vector<std::pair<TCodeListType, int>> expected{
        {TCodeListType::CodeList, intraday}, {TCodeListType::DebtList, intraday},
        {TCodeListType::CodeList, kLine},    {TCodeListType::DebtList, kLine},
        {TCodeListType::CodeList, news},     {TCodeListType::DebtList, news}};
    EXPECT_EQ(receivers.registered, expected);
}

// The page a code opens when no page in front takes it comes first.
TEST(KeyWizardPages, TheShippedListStartsWithTheIntradayChart)
{
    const host::KeyWizardPageList list = host::ParseKeyWizardPages(
        host::ReadListFile(QStringLiteral(SHIPPED_CONFIG_FOLDER "/KeyWizardPages.txt")));
    EXPECT_TRUE(list.rejected.isEmpty());
    // front() must not be called on an empty list, so the test stops here if there is none.
    ASSERT_FALSE(list.addressNames.isEmpty());
    EXPECT_EQ(list.addressNames.front(), u"分时走势");
}

// Clears the typed 'x', as a page that takes its own typing does.
class TakesX : public IKeyPilotAct {
public:
    void ExecuteKeyUp(std::uint16_t&, TShiftState) override {}
    void ExecuteKeyDown(std::uint16_t&, TShiftState) override {}
    // The key comes by reference, and setting it to a null character is how a receiver says that
    // it took it.
    void ExecuteKeyPress(QChar& key) override
    {
        if (key == u'x')
            key = QChar();
    }
};

class KeyWizardTyping : public KeyWizardPackageTest {
protected:
    void SetUp() override
    {
        // 'Q' is a hot key; a row added to the table takes effect when the manager is made again.
        QFile::remove(hotKeyFile());
        CreateHotKeyManage();
        // 'Q' is the code of the key and not the typed character, so a "q" typed without Shift is
        // the hot key.
        GetHotKeyManage()->AddOneHotKeyToCds('Q', 0, 10, QString());
        FreeHotKeyManage();
        CreateHotKeyManage();
        // Registered with the manager that stays, since the one the row was added through has been
        // freed.
        GetHotKeyManage()->RegisterKeyPilotAct(takesX);
        ASSERT_TRUE(package.start(keeper));
        // The returned bool tells the dispatcher whether the wizard took the character. The lambda
        // uses the package through this, which holds because the dispatcher is destroyed before
        // the base class's members.
        dispatcher.setTypedCharacterReceiver([this](char32_t character) { return package.inputKey(character); });
        edit = new QLineEdit(&window);
        window.setCentralWidget(edit);
        window.show();
        QApplication::setActiveWindow(&window);
        edit->setFocus();
        qApp->installEventFilter(&dispatcher);
    }
    void TearDown() override
    {
        qApp->removeEventFilter(&dispatcher);
        // Needs the manager, so it comes before the manager is freed.
        GetHotKeyManage()->UnRegisterKeyPilotAct(takesX);
        FreeHotKeyManage();
        QFile::remove(hotKeyFile());
        KeyWizardPackageTest::TearDown();
    }

    // Whether the wizard got the key, and whether the line edit did.
    std::pair<bool, bool> type(Qt::Key key, Qt::KeyboardModifiers modifiers, const QString& text)
    {
        // Lines pile up over the calls of one test, so only a line added after this point counts
        // for this key.
        const qsizetype linesBefore = fixtureLines().size();
        edit->clear();
        QKeyEvent down(QEvent::KeyPress, key, modifiers, text);
        QKeyEvent up(QEvent::KeyRelease, key, modifiers, text);
        QApplication::sendEvent(edit, &down);
        QApplication::sendEvent(edit, &up);
        // Lets work that the dispatcher put off until after the key finish before the result is
        // read.
        QApplication::processEvents();
        // Both parts are needed: a new line must have come, and the last one must carry exactly
        // this text. For "a" that is "HostFixtureKeyPilot InputKey a".
        const bool reached = fixtureLines().size() > linesBefore
                             && fixtureLines().back() == fixtureLine + QStringLiteral("InputKey ") + text;
        return {reached, !edit->text().isEmpty()};
    }

    // This file lies in the program's save folder and outlives the manager. It is removed before
    // and after each test, so rows do not carry over.
    static QString hotKeyFile() { return ZorShare100::ProgramFileSavePath(QStringLiteral("ZorHotKeyList.Suc4")); }

    std::shared_ptr<TakesX> takesX = std::make_shared<TakesX>();
    QMainWindow window;
    QLineEdit* edit = nullptr;
    host::HotKeyDispatcher dispatcher{&window};
};

TEST_F(KeyWizardTyping, OnlyLettersAndDigitsNobodyTookReachTheWizard)
{
    struct Case {
        const char* what;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QString text;
        bool reachesWizard;
    };
    // The text decides and not the key: "é" comes with Key_unknown and still counts as a letter.
    // Shift and the keypad modifier do not matter, while Alt or Ctrl keeps a letter from the
    // wizard. "q" is lost to the hot key and "x" to the receiver that clears it.
    const Case cases[] = {
        {"a letter", Qt::Key_A, Qt::NoModifier, QStringLiteral("a"), true},
        {"a capital", Qt::Key_B, Qt::ShiftModifier, QStringLiteral("B"), true},
        {"a digit", Qt::Key_6, Qt::NoModifier, QStringLiteral("6"), true},
        {"a keypad digit", Qt::Key_0, Qt::KeypadModifier, QStringLiteral("0"), true},
        {"a letter beyond ASCII", Qt::Key_unknown, Qt::NoModifier, QStringLiteral("é"), true},
        {"a sign", Qt::Key_Percent, Qt::ShiftModifier, QStringLiteral("%"), false},
        {"a space", Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), false},
        {"a key without text", Qt::Key_F2, Qt::NoModifier, QString(), false},
        {"a letter with Alt", Qt::Key_A, Qt::AltModifier, QStringLiteral("a"), false},
        {"a letter with Ctrl", Qt::Key_A, Qt::ControlModifier, QStringLiteral("a"), false},
        {"a hot key", Qt::Key_Q, Qt::NoModifier, QStringLiteral("q"), false},
        {"a letter a receiver took", Qt::Key_X, Qt::NoModifier, QStringLiteral("x"), false},
    };
    for (const Case& example : cases) {
        SCOPED_TRACE(example.what);
        const auto [reachesWizard, reachesEdit] = type(example.key, example.modifiers, example.text);
        EXPECT_EQ(reachesWizard, example.reachesWizard);
        // Where the wizard did not get the key, the table makes no claim about the edit field.
        if (reachesWizard) {
            EXPECT_FALSE(reachesEdit) << "a character the wizard took goes no further";
        }
    }
}

// Switched off while a page's edit field has the focus: the field gets the typing.
TEST_F(KeyWizardTyping, AWizardSwitchedOffLeavesTheTypingToTheFocusedField)
{
    class SwitchedOff : public servicefakes::RecordingKeyCodes {
        bool GetKeyEnabled() override { return false; }
    };
    // Takes the place of the service that start() assigned. The package itself stays started, so
    // the refusal comes from GetKeyEnabled.
    KeyCodeServices.set(std::make_shared<SwitchedOff>());
    EXPECT_EQ(type(Qt::Key_A, Qt::NoModifier, QStringLiteral("a")), std::pair(false, true));
}

TEST_F(KeyWizardTyping, TypingInAnotherWindowIsNotTheWizards)
{
    QLineEdit other;
    other.show();
    QApplication::setActiveWindow(&other);
    other.setFocus();
    QKeyEvent down(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(&other, &down);
    // The one line is from the start in SetUp; an "InputKey a" after it would mean the other
    // window's typing had got through.
    EXPECT_EQ(fixtureLines(), QStringList{fixtureLine + QStringLiteral("InitKeyWizard")});
}

}  // namespace
