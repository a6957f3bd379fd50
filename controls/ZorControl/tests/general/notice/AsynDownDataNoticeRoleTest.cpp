/*
 * Checks how a notice role registers with the notice bus and how notices reach its handler.
 * Registration tests put a recording bus into the service and compare the sequence of calls.
 * Delivery tests run the live bus: AddNotice queues a key and a value, the publisher thread posts
 * them to the registered receivers, and the role's handler runs once the main thread handles its
 * events. A notice can therefore wait in the publisher's queue or in the receiver's, and the
 * sentinel and the witness let a test stop at a known point between the two without relying on
 * time.
 */
#include "ZorControl/general/notice/AsynDownDataNoticeRole.h"

#include "EventWait.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace ZorControl;
using namespace ZorCommandKey;
using namespace ZorPlugInterface;
using namespace std::chrono_literals;

namespace {

using testsupport::waitUntil;

// A bus that only records the registrations it is asked for.
class RecordingBus : public INoticeItems {
public:
    void Add(quint32 handle, TChangeKey key) override { calls.push_back(call("Add", handle, key)); }
    void Delete(quint32 handle, TChangeKey key) override { calls.push_back(call("Delete", handle, key)); }
    void AddNotice(TChangeKey, qint32) override {}
    bool GetActive() override { return true; }
    void SetActive(bool) override {}

    // Turns a call into text, so the expected and recorded sequences compare as plain strings and
    // read well in a failure.
    static std::string call(const char* name, quint32 handle, TChangeKey key)
    {
        return std::string(name) + " " + std::to_string(handle) + " " + std::to_string(int(key));
    }

    std::vector<std::string> calls;
};

class NoticeRoleRegistrationTest : public ::testing::Test {
protected:
    // The members are built before this body runs, so the role already exists when the bus is put
    // in place.
    NoticeRoleRegistrationTest() { DownDataNoticeServices.set(bus); }
    // Empties the service before the members are destroyed, so a role still alive then goes away
    // without a bus.
    ~NoticeRoleRegistrationTest() override { DownDataNoticeServices.reset(); }

    std::string add(TChangeKey key) const { return RecordingBus::call("Add", role->Handle(), key); }
    std::string del(TChangeKey key) const { return RecordingBus::call("Delete", role->Handle(), key); }

    const std::shared_ptr<RecordingBus> bus = std::make_shared<RecordingBus>();
    std::unique_ptr<TAsynDownDataNoticeRole> role = std::make_unique<TAsynDownDataNoticeRole>();
    using Calls = std::vector<std::string>;
};

TEST_F(NoticeRoleRegistrationTest, WithoutAKeyTheBusIsNeverCalled)
{
    role->SetActive(true);
    role->SetActive(false);
    role->SetActive(true);
    role.reset();
    EXPECT_TRUE(bus->calls.empty());
}

TEST_F(NoticeRoleRegistrationTest, ActiveAndKeyChangesMoveTheRegistration)
{
    role->SetChangeKey(CKStockData);  // registered while inactive
    role->SetActive(true);  // adds again: the bus keeps it once
    role->SetActive(true);  // unchanged: no call
    role->SetActive(false);
    role->SetActive(true);
    // A key change leaves the old key before it joins the new one, which gives a Delete and then
    // an Add.
    role->SetChangeKey(CKIndexData);
    role->SetChangeKey(CKIndexData);
    role->SetChangeKey(CKNone);  // only leaves
    EXPECT_EQ(bus->calls, (Calls{add(CKStockData), add(CKStockData), del(CKStockData), add(CKStockData),
                                 del(CKStockData), add(CKIndexData), del(CKIndexData)}));
    EXPECT_TRUE(role->GetActive());
    EXPECT_EQ(role->GetChangeKeyEx(), CKNone);
}

TEST_F(NoticeRoleRegistrationTest, DestructionLeavesTheBus)
{
    role->SetChangeKey(CKDataInit);
    // Worked out before the reset because it needs the handle of the living role.
    const std::string expected = del(CKDataInit);
    role.reset();
    EXPECT_EQ(bus->calls.back(), expected);
}

TEST_F(NoticeRoleRegistrationTest, WithoutABusSettersStoreAndALaterBusSeesOnlyLaterChanges)
{
    DownDataNoticeServices.reset();
    role->SetChangeKey(CKStockData);
    role->SetActive(true);
    EXPECT_EQ(role->GetChangeKey(), CKStockData);
    EXPECT_TRUE(role->GetActive());

    DownDataNoticeServices.set(bus);
    EXPECT_TRUE(bus->calls.empty());
    // The role does not track which bus it registered with, so this one is asked to delete a key
    // it was not given before.
    role->SetChangeKey(CKIndexData);
    EXPECT_EQ(bus->calls, (Calls{del(CKStockData), add(CKIndexData)}));
}

// The live bus with its publisher thread.
class NoticeRoleDeliveryTest : public ::testing::Test {
protected:
    NoticeRoleDeliveryTest()
    {
        // The bus has to exist before the thread that serves it and before the sentinel registers;
        // the destructor stops the thread first and only then frees the bus.
        InitNoticeBus();
        MakeNoticPublicThread();
        sentinel.SetChangeKey(CKExit);
        // An inactive role drops its notices, and waiting for the sentinel would then time out.
        sentinel.SetActive(true);
        sentinel.SetOnDataChange([this](QObject*, qint32) { ++sentinelsSeen; });
    }
    ~NoticeRoleDeliveryTest() override
    {
        FreeNoticPublicThread();
        FinalNoticeBus();
    }

    // Posts one more notice and waits for it: by then every notice posted before
    // it has been delivered too.
    void DeliverAll()
    {
        // Each sentinel carries a new number, so two of them cannot be merged as a repeated
        // waiting pair, and the count seen can be compared with the number sent.
        const int expected = ++sentinelsSent;
        DownDataNoticeServices->AddNotice(CKExit, expected);
        // The wait has to let the main thread handle its events, because the sentinel's handler
        // runs there. GoogleTest's fatal assertions need a function that returns void.
        ASSERT_TRUE(waitUntil([&] { return sentinelsSeen == expected; }));
    }

    int sentinelsSent = 0;
    int sentinelsSeen = 0;
    TAsynDownDataNoticeRole sentinel;
};

// A receiver on a thread of its own, registered after the receiver under test:
// the bus posts in registration order, so once the witness has a notice, the
// same notice is waiting in the main thread's queue, not yet handled.
class PostedWitness {
public:
    explicit PostedWitness(TChangeKey key)
    {
        thread_.start();
        // Moved before it is registered, so its notices are handled on its own thread while the
        // main thread is blocked.
        receiver_.moveToThread(&thread_);
        DownDataNoticeServices->Add(ZorPlugInterface::RegisterReceiver(&receiver_), key);
    }
    ~PostedWitness()
    {
        // The thread has to end before the members are destroyed: a QThread may not be deleted
        // while it runs, and no event may still be in the receiver.
        thread_.quit();
        thread_.wait();
    }

    // Waits for the witness's notices without handling the main thread's events.
    bool waitForNotices(int count = 1) const
    {
        // After 20 seconds the wait gives up and returns false, so a lost notice fails the test
        // instead of hanging it.
        const QDeadlineTimer deadline(20s);
        while (receiver_.seen < count) {
            if (deadline.hasExpired())
                return false;
            QThread::msleep(1);
        }
        return true;
    }

private:
    struct Receiver : QObject {
        bool event(QEvent* event) override
        {
            if (event->type() != NoticeEventType)
                return QObject::event(event);
            ++seen;
            return true;
        }
        // Written on the witness's thread and read from the main thread, hence atomic.
        std::atomic<int> seen{0};
    };

    QThread thread_;
    Receiver receiver_;
};

struct Received {
    QObject* sender;
    qint32 value;
    bool onMainThread;
};

void recordInto(TAsynDownDataNoticeRole& role, std::vector<Received>& received)
{
    role.SetOnDataChange([&received](QObject* sender, qint32 value) {
        received.push_back({sender, value, QThread::currentThread() == QCoreApplication::instance()->thread()});
    });
}

TEST_F(NoticeRoleDeliveryTest, AnActiveReceiverGetsEachNoticeOnceInOrderOnTheMainThread)
{
    TAsynDownDataNoticeRole role;
    std::vector<Received> received;
    recordInto(role, received);
    role.SetActive(true);
    role.SetChangeKey(CKStockData);

    // Paused, the publisher cannot take the first pair before its repeat is queued.
    DownDataNoticeServices->SetActive(false);
    for (const qint32 value : {600000, 1, -1, 600000})
        DownDataNoticeServices->AddNotice(CKStockData, value);
    DownDataNoticeServices->AddNotice(CKIndexData, 7);  // another key
    // Publishing has to resume before DeliverAll, whose sentinel passes through the same
    // publisher.
    DownDataNoticeServices->SetActive(true);
    DeliverAll();

    ASSERT_EQ(received.size(), 3u);  // the repeated waiting pair arrives once
    // The repeated 600000 is merged into the one already waiting and keeps its first place, ahead
    // of 1 and -1.
    const std::vector<qint32> expected{600000, 1, -1};
    for (size_t i = 0; i < received.size(); ++i) {
        EXPECT_EQ(received[i].value, expected[i]);
        EXPECT_EQ(received[i].sender, &role);
        EXPECT_TRUE(received[i].onMainThread);
    }
}

TEST_F(NoticeRoleDeliveryTest, AnInactiveReceiverDropsItsNoticesUntilActive)
{
    TAsynDownDataNoticeRole role;
    std::vector<Received> received;
    recordInto(role, received);
    role.SetChangeKey(CKStockData);  // registered but inactive

    DownDataNoticeServices->AddNotice(CKStockData, 1);
    DeliverAll();
    EXPECT_TRUE(received.empty());

    role.SetActive(true);
    DownDataNoticeServices->AddNotice(CKStockData, 2);
    // Each notice is delivered before the active state changes again, so it is clear which state
    // it met. Value 1 was dropped, not stored, and does not turn up after activation.
    DeliverAll();
    role.SetActive(false);
    DownDataNoticeServices->AddNotice(CKStockData, 3);
    DeliverAll();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].value, 2);
}

TEST_F(NoticeRoleDeliveryTest, NoticesPostedBeforeDeactivationAreDropped)
{
    TAsynDownDataNoticeRole role;
    std::vector<Received> received;
    recordInto(role, received);
    role.SetChangeKey(CKStockData);
    role.SetActive(true);

    // Has to be created after the role has its key, because the witness proves something only if
    // it is registered behind the role.
    const PostedWitness witness(CKStockData);
    DownDataNoticeServices->AddNotice(CKStockData, 1);
    ASSERT_TRUE(witness.waitForNotices());
    // The notice is already in the main thread's queue but not handled, so this checks that
    // deactivation also covers events on their way.
    role.SetActive(false);
    DeliverAll();
    EXPECT_TRUE(received.empty());
}

TEST_F(NoticeRoleDeliveryTest, AReceiverFreedWithANoticeOnItsWayGetsNothing)
{
    auto role = std::make_unique<TAsynDownDataNoticeRole>();
    int calls = 0;
    role->SetOnDataChange([&calls](QObject*, qint32) { ++calls; });
    role->SetChangeKey(CKStockData);
    role->SetActive(true);

    const PostedWitness witness(CKStockData);
    DownDataNoticeServices->AddNotice(CKStockData, 1);
    ASSERT_TRUE(witness.waitForNotices());
    // The posted event now has no receiver; it has to vanish without reaching the handler or the
    // freed role.
    role.reset();
    DeliverAll();
    EXPECT_EQ(calls, 0);
}

TEST_F(NoticeRoleDeliveryTest, AHandlerMayFreeItsReceiverAndTheNoticesStillOnTheirWayAreDropped)
{
    // A bare pointer, because the handler below deletes the role itself.
    auto* role = new TAsynDownDataNoticeRole;
    std::vector<qint32> received;
    role->SetOnDataChange([&received](QObject* sender, qint32 value) {
        received.push_back(value);
        // Neither the handler nor the role may touch the role's members after this line, although
        // the call that delivered the notice has yet to return.
        delete sender;  // the page closes on its first notice
    });
    role->SetChangeKey(CKStockData);
    role->SetActive(true);

    const PostedWitness witness(CKStockData);
    DownDataNoticeServices->AddNotice(CKStockData, 1);
    DownDataNoticeServices->AddNotice(CKStockData, 2);
    ASSERT_TRUE(witness.waitForNotices(2));  // both are waiting for the receiver too
    // Handles value 1, whose handler frees the role; value 2 was already queued for it and has to
    // be lost with it.
    DeliverAll();
    EXPECT_EQ(received, std::vector<qint32>{1});
}

}  // namespace
