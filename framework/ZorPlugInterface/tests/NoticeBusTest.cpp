/*
 * Checks that notices queued on a bus reach the registered receivers once, in arrival order, and
 * only while the bus is active. AddNotice puts a key and value pair into the shared queue, the
 * publisher thread takes it out, and the bus posts it as a Qt event to the receivers of that key.
 * Receivers on the test thread therefore see nothing until the test processes events, so the
 * fixture sends a marker notice behind the others and waits for it. Further tests cover the global
 * start and stop functions and the notice object that registers itself with the bus.
 */
#include "ZorPlugInterface/packages/NoticeBus.h"

#include "ZorPlugInterface/contract/ServiceGlobals.h"

#include "EventWait.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QObject>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <iterator>
#include <string>
#include <numeric>
#include <thread>
#include <vector>

using namespace ZorPlugInterface;
using namespace ZorCommandKey;
using namespace std::chrono_literals;

namespace {

using Values = std::vector<qint32>;

using testsupport::waitUntil;

// A receiver that hands every notice value to a callback.
class Receiver : public QObject {
public:
    explicit Receiver(std::function<void(qint32)> onNotice) : onNotice_(std::move(onNotice)) {}

    bool event(QEvent* event) override
    {
        // Other events must still reach QObject: deleteLater, which one test relies on, is handled
        // there. The type check is also what makes the cast below valid.
        if (event->type() != NoticeEventType)
            return QObject::event(event);
        onNotice_(static_cast<TNoticeEvent*>(event)->wParam());
        return true;
    }

    // Registration happens during construction, so a test can pass the id to the bus as soon as
    // the receiver exists.
    const quint32 id = RegisterReceiver(this);

private:
    std::function<void(qint32)> onNotice_;
};

// The callback keeps a reference and takes no lock. The vector must outlive the receiver, so tests
// declare it first, and the receiver must stay on the thread that reads the vector.
std::function<void(qint32)> recordInto(Values& values)
{
    return [&values](qint32 value) { values.push_back(value); };
}

// Keeps only what arrives through SetDataChange. A value routed to SetLocalDataChange is discarded
// and would show up as missing.
class RecordingNotice : public TQuoteStoreNotice {
public:
    void SetDataChange(qint32 value) override { values.push_back(value); }
    void SetLocalDataChange(qint32) override {}

    Values values;
};

// Stands in for the host program. Only the exit flag matters here; the other members return
// neutral values or do nothing.
class Host : public IPlugSystemInfo {
public:
    QString GetCurPlugInName() override { return {}; }
    void SetCurPlugInName(const QString&) override {}
    QString GetSysPath() override { return {}; }
    bool GetIsExit() override { return exiting; }
    void AfterPopupClosed() override {}
    bool GetPostLoginEnabled() override { return false; }
    QWidget* GetMainForm() override { return nullptr; }
    void ShowPanelPage(QWidget*) override {}
    void ShowFramePage(QWidget*) override {}
    void PrepareWindow(QWidget*) override {}

    // Atomic because the test thread sets it while the publisher thread may be asking for it.
    std::atomic<bool> exiting{false};
};

// Each test gets its own queue and bus, with no publisher running until the test asks for one.
class NoticeBusTest : public ::testing::Test {
protected:
    // CKExit is kept for the sentinel: no test body uses it, so sentinelsSeen counts nothing but
    // the notices sent by DeliverAll.
    NoticeBusTest() { bus->Add(sentinel.id, CKExit); }

    ~NoticeBusTest() override
    {
        // The publisher goes first, while the host and the bus it may still consult are in place.
        // Left to member destruction, it would outlive the two globals cleared below.
        publisher.reset();
        DownDataNoticeServices.reset();
        PlugSystemInfo.reset();
    }

    // Kept out of the constructor so that a test can fill the queue before anything is taken from
    // it.
    void StartPublishing() { publisher = std::make_unique<TNoticPublicThread>(queue, bus); }

    // Queues one more notice and processes events until it has arrived: by then
    // every notice queued before it has been delivered too.
    void DeliverAll()
    {
        // Each sentinel carries a new number, so it can't be merged with an equal pair still
        // waiting. The publisher must be running and the bus active, or the wait fails. A failed
        // ASSERT leaves only this method, and the calling test goes on.
        const int expected = ++sentinelsSent;
        bus->AddNotice(CKExit, expected);
        ASSERT_TRUE(waitUntil([&] { return sentinelsSeen == expected; }));
    }

    // The bus is built on this queue, so it has to be declared first. Holding it here lets tests
    // count the waiting notices directly.
    const std::shared_ptr<TNoticeItemsSrv> queue = std::make_shared<TNoticeItemsSrv>();
    const std::shared_ptr<TCtrlItemsSrv> bus = std::make_shared<TCtrlItemsSrv>(queue);
    int sentinelsSent = 0;
    int sentinelsSeen = 0;
    Receiver sentinel{[this](qint32) { ++sentinelsSeen; }};
    std::unique_ptr<TNoticPublicThread> publisher;
};

TEST_F(NoticeBusTest, DeliversEachWaitingPairOncePerReceiverInArrivalOrder)
{
    struct Registration {
        int receiver;
        TChangeKey key;
    };
    struct Case {
        const char* name;
        std::vector<Registration> registrations;
        std::vector<TNoticeBufferItem> notices;  // queued before the publisher starts
        std::array<Values, 3> expected;          // per receiver
    };
    // In "different values keep their order", 2, 1, 2 are queued: the last pair equals the first
    // one still waiting, so it is dropped and the receiver gets 2, 1. With one value under two
    // keys the pairs differ, so 5 arrives twice.
    const Case cases[] = {
        {"CKNone is dropped", {{0, CKNone}, {0, CKStockData}}, {{5, CKNone}, {7, CKStockData}}, {{{7}, {}, {}}}},
        {"login end reaches every receiver of its key",
         {{0, CKLoginEnd}, {1, CKLoginEnd}, {2, CKStockData}},
         {{-1, CKLoginEnd}},
         {{{-1}, {-1}, {}}}},
        {"equal pairs collapse",
         {{0, CKStockData}, {1, CKStockData}},
         {{600000, CKStockData}, {600000, CKStockData}},
         {{{600000}, {600000}, {}}}},
        {"different values keep their order",
         {{0, CKStockData}},
         {{2, CKStockData}, {1, CKStockData}, {2, CKStockData}},
         {{{2, 1}, {}, {}}}},
        {"one value under two keys is two notices",
         {{0, CKStockData}, {0, CKIndexData}},
         {{5, CKStockData}, {5, CKIndexData}},
         {{{5, 5}, {}, {}}}},
        {"adding twice registers once", {{0, CKStockData}, {0, CKStockData}}, {{9, CKStockData}}, {{{9}, {}, {}}}},
        {"a key without receivers is consumed",
         {{0, CKStockData}},
         {{3, CKIndexData}, {4, CKStockData}},
         {{{4}, {}, {}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the receivers, whose callbacks write into it. The receivers die at the
        // end of each round, which takes their registrations off the bus before the next case.
        std::array<Values, 3> received;
        Receiver receivers[] = {Receiver(recordInto(received[0])), Receiver(recordInto(received[1])),
                                Receiver(recordInto(received[2]))};
        for (const Registration& registration : c.registrations)
            bus->Add(receivers[registration.receiver].id, registration.key);
        for (const TNoticeBufferItem& notice : c.notices)
            bus->AddNotice(notice.Key, notice.Value);

        // Starting only now makes the merging predictable. A running publisher could take the
        // first pair before its equal was queued, and both would be delivered.
        StartPublishing();
        DeliverAll();
        publisher.reset();

        EXPECT_EQ(received, c.expected);
        // An empty queue shows that notices nobody received were consumed too, not left behind.
        EXPECT_EQ(queue->Count(), 0);
    }
}

TEST_F(NoticeBusTest, PausedBusQueuesAndResumesInArrivalOrder)
{
    Values received;
    Receiver receiver(recordInto(received));
    bus->Add(receiver.id, CKStockData);
    StartPublishing();

    bus->SetActive(false);
    EXPECT_FALSE(bus->GetActive());
    // The second 3 and the second 1 equal pairs still waiting, so 3, 1, 2 remain and the count is
    // 3.
    for (qint32 value : {3, 1, 3, 2, 1})
        bus->AddNotice(CKStockData, value);
    EXPECT_EQ(queue->Count(), 3);
    // Gives any event that had been posted despite the pause the chance to arrive and be seen.
    QCoreApplication::processEvents();
    EXPECT_TRUE(received.empty());

    bus->SetActive(true);
    EXPECT_TRUE(bus->GetActive());
    DeliverAll();
    EXPECT_EQ(received, (Values{3, 1, 2}));

    // A pair equal to one already published is a new notice.
    bus->AddNotice(CKStockData, 3);
    DeliverAll();
    EXPECT_EQ(received, (Values{3, 1, 2, 3}));
}

TEST_F(NoticeBusTest, DeleteRemovesOnlyWhatIsRegistered)
{
    Values received;
    Receiver receiver(recordInto(received));
    bus->Add(receiver.id, CKStockData);

    // An unknown id, a key the receiver isn't registered for and CKNone must each leave the one
    // registration as it is.
    bus->Delete(receiver.id + 1000, CKStockData);
    bus->Delete(receiver.id, CKIndexData);
    bus->Delete(receiver.id, CKNone);
    EXPECT_EQ(bus->Handles(CKStockData), std::vector<quint32>{receiver.id});

    bus->Delete(receiver.id, CKStockData);
    EXPECT_TRUE(bus->Handles(CKStockData).empty());
}

TEST_F(NoticeBusTest, DestroyedReceiverGetsNothingAndLeavesEveryList)
{
    Values doomedReceived;
    Values survivorReceived;
    auto doomed = std::make_unique<Receiver>(recordInto(doomedReceived));
    Receiver survivor(recordInto(survivorReceived));
    const quint32 doomedId = doomed->id;
    for (TChangeKey key : {CKStockData, CKIndexData}) {
        bus->Add(doomedId, key);
        bus->Add(survivor.id, key);
    }
    // Called directly, this skips the queue: the event already waits in Qt for both receivers when
    // one of them is destroyed. The next notice covers the other stage, where no receiver has been
    // chosen yet.
    bus->ExeNoticePublic({1, CKStockData});  // posted, not handled yet
    bus->AddNotice(CKIndexData, 2);          // still queued

    doomed.reset();
    for (TChangeKey key : {CKStockData, CKIndexData})
        EXPECT_EQ(bus->Handles(key), std::vector<quint32>{survivor.id});
    // The id of a destroyed receiver is refused, so a late Add can't bring a dead entry back.
    bus->Add(doomedId, CKStockData);
    EXPECT_EQ(bus->Handles(CKStockData), std::vector<quint32>{survivor.id});

    StartPublishing();
    DeliverAll();
    // Value 1 comes from the event posted earlier and 2 from the queue, so losing one receiver
    // disturbs neither path for the other.
    EXPECT_EQ(survivorReceived, (Values{1, 2}));
    EXPECT_TRUE(doomedReceived.empty());

    const Receiver next([](qint32) {});
    // Ids keep growing and the old one isn't handed out again, so a stale id can't reach a newer
    // receiver.
    EXPECT_GT(next.id, doomedId);
}

TEST_F(NoticeBusTest, ReceiversDestroyedOnTheirThreadWhilePublishingLeaveTheBus)
{
    QThread receiverThread;
    receiverThread.start();
    constexpr int receiverCount = 8;
    std::atomic<int> delivered{0};
    std::atomic<int> destroyed{0};
    std::vector<Receiver*> receivers;
    for (int i = 0; i < receiverCount; ++i) {
        // Raw pointers, because the receivers must be destroyed on their own thread; deleteLater
        // below does that.
        auto* receiver = new Receiver([&delivered](qint32) { ++delivered; });
        // Connected without a context object, the lambda runs on the thread that destroys the
        // receiver, hence the atomic counter.
        QObject::connect(receiver, &QObject::destroyed, [&destroyed] { ++destroyed; });
        receiver->moveToThread(&receiverThread);
        bus->Add(receiver->id, CKStockData);
        receivers.push_back(receiver);
    }
    StartPublishing();
    std::vector<std::jthread> producers;
    for (int p = 0; p < 4; ++p)
        producers.emplace_back([this](std::stop_token stop) {
            // Equal pairs collapse while waiting, so wrapping at 1000 also keeps the queue to at
            // most 1000 of these notices, however fast the producers run.
            for (qint32 value = 0; !stop.stop_requested(); value = (value + 1) % 1000)
                bus->AddNotice(CKStockData, value);
        });

    // Waits until traffic is in full flow, so that the deletions below overlap with publishing.
    ASSERT_TRUE(waitUntil([&] { return delivered > 1000; }));
    for (Receiver* receiver : receivers)
        receiver->deleteLater();
    ASSERT_TRUE(waitUntil([&] { return destroyed == receiverCount; }));
    // Destroying a jthread requests its stop and joins it. This comes after the wait, so notices
    // keep coming until the last receiver is gone.
    producers.clear();

    EXPECT_TRUE(bus->Handles(CKStockData).empty());
    receiverThread.quit();
    receiverThread.wait();
}

TEST_F(NoticeBusTest, ManyProducersWhilePublishingDeliverEveryPairOnceInEachProducersOrder)
{
    constexpr int producerCount = 8;
    constexpr int noticesPerProducer = 2000;
    Values received[2];
    Receiver first(recordInto(received[0]));
    Receiver second(recordInto(received[1]));
    bus->Add(first.id, CKStockData);
    bus->Add(second.id, CKStockData);
    StartPublishing();

    {
        std::vector<std::jthread> producers;
        for (int p = 0; p < producerCount; ++p)
            producers.emplace_back([this, p] {
                // The value encodes its origin: notice 7 of producer 3 is 300007, and dividing by
                // 100000 gives 3 back. With 2000 notices per producer the ranges can't overlap, so
                // no two pairs are equal and none may be merged.
                for (int i = 0; i < noticesPerProducer; ++i)
                    bus->AddNotice(CKStockData, p * 100000 + i);
            });
    }
    // The producers were joined when their scope ended, so the sentinel is queued behind all of
    // their notices.
    DeliverAll();

    // Both receivers must see the same interleaving, though which one it is varies from run to
    // run. Only the order within one producer is fixed, and that is checked below.
    EXPECT_EQ(received[0], received[1]);
    ASSERT_EQ(received[0].size(), size_t(producerCount * noticesPerProducer));
    for (int p = 0; p < producerCount; ++p) {
        SCOPED_TRACE(p);
        Values fromProducer;
        std::ranges::copy_if(received[0], std::back_inserter(fromProducer),
                             [p](qint32 value) { return value / 100000 == p; });
        Values expected(noticesPerProducer);
        std::iota(expected.begin(), expected.end(), p * 100000);
        EXPECT_EQ(fromProducer, expected);
    }
}

TEST_F(NoticeBusTest, ManyProducersWhilePausedCollapseEqualPairs)
{
    constexpr int producerCount = 8;
    constexpr int valueCount = 1000;
    Values received;
    Receiver receiver(recordInto(received));
    bus->Add(receiver.id, CKStockData);
    StartPublishing();
    bus->SetActive(false);

    {
        std::vector<std::jthread> producers;
        for (int p = 0; p < producerCount; ++p)
            producers.emplace_back([this, p] {
                // Every producer sends all 1000 values, each from another starting point: producer
                // 7 begins at 875 and wraps to 0 after 999. The 8000 calls must leave 1000 waiting
                // pairs.
                for (int i = 0; i < valueCount; ++i)
                    bus->AddNotice(CKStockData, (p * 125 + i) % valueCount);
            });
    }
    EXPECT_EQ(queue->Count(), valueCount);
    bus->SetActive(true);
    DeliverAll();

    // Arrival order depends on how the threads interleave, so only the set of values can be
    // compared.
    std::ranges::sort(received);
    Values expected(valueCount);
    std::iota(expected.begin(), expected.end(), 0);
    EXPECT_EQ(received, expected);
}

TEST_F(NoticeBusTest, HostExitEndsThePublisherWithNoticesPending)
{
    const struct {
        const char* name;
        bool exitBeforeStart;
    } cases[] = {{"exit flag set while idle", false}, {"exit flag set before start", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto host = std::make_shared<Host>();
        // Set before a publisher exists, so it finds the host from its first look.
        PlugSystemInfo.set(host);
        Values received;
        Receiver receiver(recordInto(received));
        bus->Add(receiver.id, CKStockData);
        if (!c.exitBeforeStart) {
            StartPublishing();
            bus->AddNotice(CKStockData, 1);
            ASSERT_TRUE(waitUntil([&] { return received.size() == 1; }));
        }
        // An idle publisher sleeps without a time-out: the next notice wakes
        // it, and it sees the flag before taking the notice.
        host->exiting = true;
        // Two different values, so they can't merge and the count below must be exactly 2.
        bus->AddNotice(CKStockData, 2);
        bus->AddNotice(CKStockData, 3);
        if (c.exitBeforeStart)
            StartPublishing();

        ASSERT_TRUE(waitUntil([&] { return publisher->Finished(); }));
        QCoreApplication::processEvents();
        EXPECT_EQ(queue->Count(), 2);
        EXPECT_EQ(received, c.exitBeforeStart ? Values{} : Values{1});

        publisher.reset();
        // The queue belongs to the fixture and serves both cases, so the leftovers are removed
        // before the next round.
        for (TNoticeBufferItem item; queue->PopNoticeItem(item);) {
        }
    }
}

TEST(NoticeBusModuleTest, InitStartFreeAndFinal)
{
    const struct {
        const char* name;
        bool pausedWithPending;
    } cases[] = {{"publisher idle", false}, {"bus paused with notices pending", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        InitNoticeBus();
        // This copy keeps the bus object alive after FinalNoticeBus has cleared the global.
        const std::shared_ptr<INoticeItems> services = DownDataNoticeServices.get();
        ASSERT_NE(services, nullptr);
        EXPECT_TRUE(services->GetActive());
        Values received;
        Receiver receiver(recordInto(received));
        services->Add(receiver.id, CKLoginEnd);

        MakeNoticPublicThread();
        services->AddNotice(CKLoginEnd, -1);
        ASSERT_TRUE(waitUntil([&] { return received == Values{-1}; }));
        if (c.pausedWithPending) {
            // Now the publisher has a notice it may not deliver. Stopping must still end it
            // promptly, without waiting for the bus to resume.
            services->SetActive(false);
            services->AddNotice(CKLoginEnd, 5);
        }

        QElapsedTimer stopping;
        stopping.start();
        FreeNoticPublicThread();
        EXPECT_LT(stopping.elapsed(), 1000);

        FinalNoticeBus();
        EXPECT_FALSE(DownDataNoticeServices.assigned());
        QCoreApplication::processEvents();
        // The pending 5 must not turn up after the shutdown.
        EXPECT_EQ(received, Values{-1});
    }
}

TEST(NoticeBusModuleTest, FinalStopsAPublisherStillRunning)
{
    InitNoticeBus();
    MakeNoticPublicThread();
    DownDataNoticeServices->AddNotice(CKStockData, 1);
    // FreeNoticPublicThread is left out on purpose: ending the bus has to cope with a publisher
    // that is still running.
    FinalNoticeBus();
    EXPECT_FALSE(DownDataNoticeServices.assigned());
}

TEST_F(NoticeBusTest, QuoteStoreNoticeStartsUnregisteredAndInactive)
{
    RecordingNotice notice;
    EXPECT_FALSE(notice.GetActive());
    EXPECT_EQ(notice.GetChangeKey(), CKNone);
    EXPECT_TRUE(notice.GetDataNoticeName().isEmpty());
    EXPECT_EQ(notice.GetDataChangeThreadMode(), NoMainThread);

    // Without the bus the key is only stored.
    notice.SetChangekey(CKStockData);
    EXPECT_EQ(notice.GetChangeKey(), CKStockData);
    EXPECT_TRUE(bus->Handles(CKStockData).empty());
}

TEST_F(NoticeBusTest, QuoteStoreNoticeWithFirstKeyStockDataRegistersAndReceives)
{
    // The notice object finds its bus through this global, so it must be set before the key is.
    DownDataNoticeServices.set(bus);
    RecordingNotice notice;
    notice.SetActive(true);
    notice.SetChangekey(CKStockData);
    EXPECT_EQ(bus->Handles(CKStockData), std::vector<quint32>{notice.Handle()});

    StartPublishing();
    bus->AddNotice(CKStockData, 600036);
    DeliverAll();
    EXPECT_EQ(notice.values, Values{600036});
}

TEST_F(NoticeBusTest, QuoteStoreNoticeKeyChangesMoveItsRegistration)
{
    DownDataNoticeServices.set(bus);
    auto notice = std::make_unique<RecordingNotice>();
    const quint32 handle = notice->Handle();
    // Compares the whole list, so a handle registered twice fails as well as a missing one.
    const auto registeredFor = [&](TChangeKey key) { return bus->Handles(key) == std::vector<quint32>{handle}; };

    // Setting the same key again must not add a second entry, CKNone takes the object off the bus,
    // and a later key puts it back.
    const struct {
        TChangeKey key;
        bool onStockData;
        bool onIndexData;
    } steps[] = {
        {CKStockData, true, false},
        {CKStockData, true, false},
        {CKIndexData, false, true},
        {CKNone, false, false},
        {CKIndexData, false, true},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(std::string(identifier(step.key)));
        notice->SetChangekey(step.key);
        EXPECT_EQ(notice->GetChangeKey(), step.key);
        EXPECT_EQ(registeredFor(CKStockData), step.onStockData);
        EXPECT_EQ(registeredFor(CKIndexData), step.onIndexData);
    }

    // Destroying the object while it holds a key must also remove its registration.
    notice.reset();
    EXPECT_TRUE(bus->Handles(CKIndexData).empty());
}

TEST_F(NoticeBusTest, QuoteStoreNoticeHandlesNoticesOnlyWhileActive)
{
    const struct {
        bool active;
        Values expected;
    } cases[] = {{false, {}}, {true, {-1}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.active);
        RecordingNotice notice;
        notice.SetActive(c.active);
        // Passes the event straight to the handler, without bus or thread, so only the active flag
        // decides whether the value is recorded.
        notice.WndProc(TNoticeEvent(-1));
        EXPECT_EQ(notice.values, c.expected);
    }
}

}  // namespace
