/*
 * Drives TZorKeyPress through the global hot-key manager and, for the wizard keys, through its
 * IKeyWizardPress interface. Each key travels by reference from the test through the manager to
 * the component's handler, and whatever the handler leaves in it comes back to the caller. The
 * tests therefore check two things: the logged events, and the key values after the call. A
 * component takes part only between SetActive(true) and SetActive(false) or its destruction, and
 * only if a manager existed when it was activated.
 */
#include "ZorControl/general/address/ZorKeyPress.h"

#include "ZorPlugInterface/ui/HotKeyManageUnit.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

using namespace ZorControl;
using namespace ZorPlugInterface;

namespace {

constexpr std::uint16_t kF5 = 116;

// The process's hot-key manager, made for each test.
class ZorKeyPressTest : public ::testing::Test {
protected:
    ZorKeyPressTest() { CreateHotKeyManage(); }
    ~ZorKeyPressTest() override { FreeHotKeyManage(); }

    THotKeyItems& manager() const { return *GetHotKeyManage(); }

    // Logs every event of the component; the key events set the key to `answer`.
    void logEvents(TZorKeyPress& keys, const QString& tag, std::uint16_t answer)
    {
        // The outer lambda builds one handler per event name. The inner one copies all it needs,
        // since it runs long after logEvents has returned; the names are string literals, so
        // keeping the bare pointer is enough.
        const auto keyEvent = [this, tag, answer, sender = &keys](const char* name) {
            return [this, tag, answer, sender, name](QObject* from, std::uint16_t& key, TShiftState shift) {
                events << QStringLiteral("%1%2 %3 %4%5").arg(tag, QString::fromLatin1(name)).arg(key).arg(shift).arg(
                    from == sender ? "" : " (other sender)");
                // Set after logging, so the event shows the key that arrived and the caller sees
                // the answer.
                key = answer;
            };
        };
        const auto pressEvent = [this, tag, sender = &keys](const char* name) {
            return [this, tag, sender, name](QObject* from, QChar& key) {
                events << QStringLiteral("%1%2 %3%4").arg(tag, QString::fromLatin1(name), key).arg(
                    from == sender ? "" : " (other sender)");
                key = u'x';
            };
        };
        keys.SetOnKeyup(keyEvent("OnKeyup"));
        keys.SetOnKeyDown(keyEvent("OnKeyDown"));
        keys.SetOnKeyPress(pressEvent("OnKeyPress"));
        keys.SetOnKeyWizardup(keyEvent("OnKeyWizardup"));
        keys.SetOnKeyWizardDown(keyEvent("OnKeyWizardDown"));
        keys.SetOnKeyWizardPress(pressEvent("OnKeyWizardPress"));
    }

    // Hands the manager one key down, up and press; the keys as they come back.
    QString pressKey(std::uint16_t key, TShiftState shift)
    {
        // Down and up get separate copies, so a handler that changes one does not alter what the
        // other event receives.
        std::uint16_t down = key, up = key;
        QChar typed = u'a';
        manager().ExecuteKeyDown(down, shift);
        manager().ExecuteKeyUp(up, shift);
        manager().Execute(typed);
        return QStringLiteral("%1 %2 %3").arg(down).arg(up).arg(typed);
    }

    QStringList events;
};

TEST_F(ZorKeyPressTest, AnActiveComponentGetsTheManagersKeysAndHandsBackTheKeyItsHandlersSet)
{
    TZorKeyPress keys;
    logEvents(keys, {}, 0);
    keys.SetActive(true);
    EXPECT_TRUE(keys.GetActive());
    // The handlers answer 0 for both key codes and 'x' for the typed character, hence "0 0 x". The
    // 4 in the events is ssCtrl as a number.
    EXPECT_EQ(pressKey(kF5, ssCtrl), "0 0 x");
    EXPECT_EQ(events, (QStringList{"OnKeyDown 116 4", "OnKeyup 116 4", "OnKeyPress a"}));
}

TEST_F(ZorKeyPressTest, AHandlerMayChangeTheKey)
{
    TZorKeyPress keys;
    logEvents(keys, {}, kF5 + 1);
    keys.SetActive(true);
    std::uint16_t key = kF5;
    manager().ExecuteKeyDown(key, 0);
    EXPECT_EQ(key, kF5 + 1);
}

TEST_F(ZorKeyPressTest, AnInactiveComponentGetsNothing)
{
    TZorKeyPress keys;
    logEvents(keys, {}, 0);
    // Handlers are set but the component was never activated, so all three values come back as
    // they went in.
    EXPECT_EQ(pressKey(kF5, 0), "116 116 a");
    keys.SetActive(true);
    // The doubled calls show that one SetActive(false) is enough to undo the registration, however
    // often the component was switched on.
    keys.SetActive(true);
    keys.SetActive(false);
    keys.SetActive(false);
    EXPECT_FALSE(keys.GetActive());
    EXPECT_EQ(pressKey(kF5, 0), "116 116 a");
    EXPECT_TRUE(events.isEmpty());
}

TEST_F(ZorKeyPressTest, WithoutTheManagerOnlyTheFlagChanges)
{
    FreeHotKeyManage();
    TZorKeyPress keys;
    keys.SetActive(true);
    EXPECT_TRUE(keys.GetActive());
    // The new manager knows nothing of the component although its flag is still true. It also
    // gives the fixture's destructor a manager to free.
    CreateHotKeyManage();
    logEvents(keys, {}, 0);
    EXPECT_EQ(pressKey(kF5, 0), "116 116 a") << "never registered with the new manager";
    // Here the component signs off from a manager that never had it, which must do no harm.
    keys.SetActive(false);
    EXPECT_FALSE(keys.GetActive());
}

TEST_F(ZorKeyPressTest, TheOwnerFreesAndSoUnregistersTheComponent)
{
    auto form = std::make_unique<QObject>();
    auto* keys = new TZorKeyPress(form.get());
    logEvents(*keys, {}, 0);
    keys->SetActive(true);
    // The parent deletes the component while it is still active. If it stayed registered, the next
    // key would go to a destroyed object.
    form.reset();
    EXPECT_EQ(pressKey(kF5, 0), "116 116 a");
    EXPECT_TRUE(events.isEmpty());
}

TEST_F(ZorKeyPressTest, AComponentFreedByAnotherReceiversHandlerIsNotCalled)
{
    TZorKeyPress first;
    auto second = std::make_unique<TZorKeyPress>();
    logEvents(*second, QStringLiteral("second "), 0);
    // The first receiver's handler destroys the second while the manager is still passing the same
    // key round, so the manager has to notice a removal in the middle of its loop.
    first.SetOnKeyDown([&](QObject*, std::uint16_t&, TShiftState) {
        events << "first closes the form";
        second.reset();
    });
    first.SetActive(true);
    second->SetActive(true);
    std::uint16_t key = kF5;
    manager().ExecuteKeyDown(key, 0);
    EXPECT_EQ(events, QStringList{"first closes the form"});
    // The second component would have set the key to 0, so 116 confirms that it was skipped.
    EXPECT_EQ(key, kF5);
}

TEST_F(ZorKeyPressTest, TheKeyWizardsCallsFireTheWizardEvents)
{
    TZorKeyPress keys;
    logEvents(keys, {}, 0);
    // The component is never activated here: wizard calls arrive directly through the interface
    // and do not depend on the flag or the manager.
    IKeyWizardPress& wizard = keys;
    std::uint16_t up = 13, down = 27;
    QChar typed = u'q';
    wizard.ExecuteKeyWizardKeyUp(up, ssShift);
    wizard.ExecuteKeyWizardKeyDown(down, ssAlt);
    wizard.ExecuteKeyWizardKeyPress(typed);
    EXPECT_EQ(events, (QStringList{"OnKeyWizardup 13 1", "OnKeyWizardDown 27 2", "OnKeyWizardPress q"}));
    EXPECT_EQ(up, 0);
    EXPECT_EQ(down, 0);
    EXPECT_EQ(typed, u'x');
}

TEST_F(ZorKeyPressTest, WithoutHandlersKeysPassUnchanged)
{
    TZorKeyPress keys;
    keys.SetActive(true);
    EXPECT_EQ(pressKey(kF5, 0), "116 116 a");
    std::uint16_t key = kF5;
    QChar typed = u'a';
    // Called directly, so the component itself must cope with an unset handler and leave the key
    // alone.
    keys.ExecuteKeyWizardKeyDown(key, 0);
    keys.ExecuteKeyWizardKeyPress(typed);
    // Nothing is checked after this call except that it returns and leaves both keys as they were.
    keys.CloseKeyPress();
    EXPECT_EQ(key, kF5);
    EXPECT_EQ(typed, u'a');
}

}  // namespace
