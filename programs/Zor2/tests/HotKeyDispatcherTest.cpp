/*
 * Sends synthetic Qt key events to widgets and checks which addresses the dispatcher enters, and
 * when. The fixture fills the hot key table, shows a main window with a focused line edit and
 * installs the dispatcher as an event filter on the whole application. Each test then sends
 * presses and releases, lets the event loop run and compares what a recording address service
 * noted. The service and the hot key manager are globals, so both are set up before each test and
 * cleared after it.
 */
#include "host/HotKeyDispatcher.h"

#include "ServiceFakes.h"

#include "ZorPlugInterface/ui/HotKeyManageUnit.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>

#include <gtest/gtest.h>

namespace {

using namespace ZorPlugInterface;

// Key codes as the hot key table takes them. They are not Qt's values: Qt::Key_F1 is a different
// number, while '2' happens to equal Qt::Key_2.
constexpr std::uint16_t F1 = 112;
constexpr std::uint16_t Digit2 = '2';

// Records the addresses entered; the F1 page is never the current one.
class EnteredAddresses : public servicefakes::NullAddressServices {
public:
    void EnterAddress(int addressNo, const QString& param) override
    {
        // The number is filled in first, so a percent sign in param is not taken for a
        // placeholder. Address 10 with "x" is noted as "10 x".
        entered.append(QStringLiteral("%1 %2").arg(addressNo).arg(param));
    }

    QStringList entered;
};

class HotKeyDispatcherTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A row added to the table takes effect when the manager is made again.
        CreateHotKeyManage();
        GetHotKeyManage()->AddOneHotKeyToCds(F1, 0, 10, QStringLiteral("x"));
        GetHotKeyManage()->AddOneHotKeyToCds(Digit2, ssCtrl, 20, QStringLiteral("2"));
        FreeHotKeyManage();
        CreateHotKeyManage();
        AddressServices.set(addresses);
        edit = new QLineEdit(&window);
        window.setCentralWidget(edit);
        window.show();
        QApplication::setActiveWindow(&window);
        edit->setFocus();
        qApp->installEventFilter(&dispatcher);
    }
    void TearDown() override
    {
        // Goes first, so that no key event reaches the dispatcher once the service and the manager
        // are gone.
        qApp->removeEventFilter(&dispatcher);
        AddressServices.reset();
        FreeHotKeyManage();
    }

    void press(QWidget& target, Qt::Key key)
    {
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
        QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier);
        QApplication::sendEvent(&target, &down);
        QApplication::sendEvent(&target, &up);
    }

    void send(QWidget& target, QEvent::Type type, Qt::Key key, Qt::KeyboardModifiers modifiers)
    {
        QKeyEvent event(type, key, modifiers);
        QApplication::sendEvent(&target, &event);
    }

    std::shared_ptr<EnteredAddresses> addresses = std::make_shared<EnteredAddresses>();
    QMainWindow window;
    QLineEdit* edit = nullptr;
    // Declared after the window it points to, so it is destroyed before it.
    host::HotKeyDispatcher dispatcher{&window};
};

TEST_F(HotKeyDispatcherTest, AHotKeyTypedInTheMainWindowEntersItsAddressAfterwards)
{
    press(*edit, Qt::Key_F1);
    EXPECT_TRUE(addresses->entered.isEmpty()) << "entered while the key was still being handled";
    // The address is entered only from the event loop, so each test must run it before looking at
    // the list.
    QApplication::processEvents();
    EXPECT_EQ(addresses->entered, QStringList{QStringLiteral("10 x")});
}

// Ctrl let go a moment before the digit, as fast fingers (and xdotool) do.
TEST_F(HotKeyDispatcherTest, AChordCountsWithTheModifiersHeldWhenItsKeyWentDown)
{
    send(*edit, QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier);
    send(*edit, QEvent::KeyPress, Qt::Key_2, Qt::ControlModifier);
    send(*edit, QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier);
    send(*edit, QEvent::KeyRelease, Qt::Key_2, Qt::NoModifier);
    QApplication::processEvents();
    EXPECT_EQ(addresses->entered, QStringList{QStringLiteral("20 2")});

    addresses->entered.clear();
    press(*edit, Qt::Key_2);
    QApplication::processEvents();
    EXPECT_TRUE(addresses->entered.isEmpty()) << "a plain 2 after the chord is no Ctrl+2";
}

// Shift+2 goes down as '@' and, Shift let go first, comes up as '2': the
// physical key ties the two together.
TEST_F(HotKeyDispatcherTest, AKeyWhoseCodeChangesWithItsModifiersIsReleasedWithThem)
{
    constexpr quint32 scanCode = 11;
    QKeyEvent down(QEvent::KeyPress, Qt::Key_At, Qt::ControlModifier | Qt::ShiftModifier, scanCode, 0, 0);
    QKeyEvent up(QEvent::KeyRelease, Qt::Key_2, Qt::NoModifier, scanCode, 0, 0);
    // Ctrl+2 is in the table too, for address 20, so "30 s" also shows that Shift was counted.
    GetHotKeyManage()->AddOneHotKeyToCds(Digit2, ssCtrl | ssShift, 30, QStringLiteral("s"));
    FreeHotKeyManage();
    CreateHotKeyManage();
    QApplication::sendEvent(edit, &down);
    QApplication::sendEvent(edit, &up);
    QApplication::processEvents();
    EXPECT_EQ(addresses->entered, QStringList{QStringLiteral("30 s")});
}

TEST_F(HotKeyDispatcherTest, KeysOfOtherWindowsAreNotHotKeys)
{
    // Has no parent and so is a window of its own. The filter still sees its events, and F1 in the
    // main window would have entered "10 x".
    QLineEdit other;
    other.show();
    QApplication::setActiveWindow(&other);
    other.setFocus();
    press(other, Qt::Key_F1);
    QApplication::processEvents();
    EXPECT_TRUE(addresses->entered.isEmpty());
}

}  // namespace
