/*
 * Tests an event that keeps a list of component and method pairs and calls them with a value on
 * dispatch. The listeners write into one shared log, so its contents show both who was called and
 * in which order. The tests cover registering, removing by pair or by component, null arguments,
 * and removal in the middle of a dispatch.
 */
#include "ZorControl/general/ehcommon/detail/ControlEhCommon.h"

#include "ServiceFakes.h"

#include "ZorPlugInterface/contract/ServiceGlobals.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace ZorControl;
using servicefakes::Assigned;

namespace {

// Writes "<id>:<method>:<value>" into a shared log.
class Listener : public QObject {
public:
    Listener(std::vector<QString>& log, int id) : log_(log), id_(id) {}
    void First(int value) { log_.push_back(QStringLiteral("%1:a:%2").arg(id_).arg(value)); }
    void Second(int value) { log_.push_back(QStringLiteral("%1:b:%2").arg(id_).arg(value)); }

private:
    std::vector<QString>& log_;
    int id_;
};

class CallBackEventTest : public ::testing::Test {
protected:
    // Declared before the listeners, which keep a reference to it.
    std::vector<QString> log;
    Listener one{log, 1};
    Listener two{log, 2};
    TCallBackEvent<int> event;
};

}  // namespace

TEST_F(CallBackEventTest, DispatchCallsTheMostRecentRegistrationFirst)
{
    event.AddEvent(&one, &Listener::First);
    event.AddEvent(&two, &Listener::First);
    event.AddEvent(&one, &Listener::Second);
    event.DispatchEvent(7);
    EXPECT_EQ(log, (std::vector<QString>{"1:b:7", "2:a:7", "1:a:7"}));
    EXPECT_EQ(event.GetCount(), 3);
    EXPECT_EQ(event.GetItems(1).Component, &two);
}

TEST_F(CallBackEventTest, APairIsRegisteredOnce)
{
    event.AddEvent(&one, &Listener::First);
    // The same pair again is ignored; the count stays at 1.
    event.AddEvent(&one, &Listener::First);
    EXPECT_EQ(event.GetCount(), 1);
}

TEST_F(CallBackEventTest, RemovingAPairLeavesTheComponentsOtherMethods)
{
    event.AddEvent(&one, &Listener::First);
    event.AddEvent(&one, &Listener::Second);
    event.AddEvent(&two, &Listener::First);
    event.RemoveEvent(&one, &Listener::First);
    event.DispatchEvent(1);
    // The order of the remaining pairs is kept: two was registered last and is called first.
    EXPECT_EQ(log, (std::vector<QString>{"2:a:1", "1:b:1"}));
}

TEST_F(CallBackEventTest, RemovingWithoutAMethodRemovesAllOfTheComponent)
{
    event.AddEvent(&one, &Listener::First);
    event.AddEvent(&two, &Listener::First);
    event.AddEvent(&one, &Listener::Second);
    // A null method stands for all methods of the component. The cast gives the null its type,
    // which a bare nullptr lacks.
    event.RemoveEvent(&one, static_cast<void (Listener::*)(int)>(nullptr));
    EXPECT_EQ(event.GetCount(), 1);
    event.AddEvent(&one, &Listener::Second);
    // The overload without a method does the same and needs only the QObject.
    event.RemoveEvent(static_cast<QObject*>(&one));
    EXPECT_EQ(event.GetCount(), 1);
    event.Clear();
    EXPECT_EQ(event.GetCount(), 0);
}

TEST_F(CallBackEventTest, RegistrationsWithoutComponentOrMethodAreLoggedAndIgnored)
{
    const auto debug = std::make_shared<servicefakes::RecordingDebug>();
    Assigned<ZorPlugInterface::IDebugServers> assigned(ZorPlugInterface::DebugServers, debug);
    event.AddEvent(&one, &Listener::First);
    // Three calls with a null follow, two registrations and one removal, and each logs one line.
    event.AddEvent(static_cast<Listener*>(nullptr), &Listener::First);
    event.AddEvent(&one, static_cast<void (Listener::*)(int)>(nullptr));
    event.RemoveEvent(static_cast<Listener*>(nullptr), &Listener::First);
    EXPECT_EQ(event.GetCount(), 1);
    EXPECT_EQ(debug->lines(), QStringList(3, QStringLiteral("未初始化的对象")));
}

TEST_F(CallBackEventTest, AListenerMayRemoveItselfWhileItIsCalled)
{
    struct SelfRemoving : QObject {
        TCallBackEvent<int>* event = nullptr;
        int calls = 0;
        void Fire(int)
        {
            ++calls;
            // Takes the listener off the list while DispatchEvent() is still going through it.
            event->RemoveEvent(this);
        }
    } self;
    self.event = &event;
    // Registered first and so called last: it must still get the 3 after the other entry has
    // vanished during that dispatch.
    event.AddEvent(&one, &Listener::First);
    event.AddEvent(&self, &SelfRemoving::Fire);
    event.DispatchEvent(3);
    event.DispatchEvent(4);
    EXPECT_EQ(self.calls, 1);
    EXPECT_EQ(log, (std::vector<QString>{"1:a:3", "1:a:4"}));
}
