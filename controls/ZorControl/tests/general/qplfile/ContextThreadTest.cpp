// Work and file-role events handed over to the thread of a context object, and
// dropped once that object is gone.
#include "ZorControl/general/qplfile/ContextThread.h"

#include "QplFixture.h"

#include <QObject>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

namespace {

using namespace ZorControl;
using ZorCommandKey::GETFILEERROR;

void processPostedEvents()
{
    // Several turns, so that work queued by an event handled in one turn still gets a later turn
    // to run before the caller checks its result.
    for (int turn = 0; turn < 3; ++turn)
        QCoreApplication::processEvents();
}

TEST(ContextThreadTest, WorkPostedFromAnotherThreadRunsOnTheContextsThread)
{
    QObject context;
    const TContextThread thread(context);
    // Atomic because the posted work writes it while the test may be polling it, and nothing in
    // the test fixes beforehand which thread that work runs on.
    std::atomic<QThread*> ranOn = nullptr;
    std::thread worker([&] { thread.Post([&] { ranOn = QThread::currentThread(); }); });
    // Once the worker is joined its Post has returned. The test has not processed events yet, so a
    // null ranOn shows that Post queued the work and did not run it on the worker.
    worker.join();
    EXPECT_EQ(ranOn.load(), nullptr) << "nothing runs before the context's thread turns to its events";
    ASSERT_TRUE(qpltest::waitUntil([&] { return ranOn.load() != nullptr; }));
    EXPECT_EQ(ranOn.load(), context.thread());
}

TEST(ContextThreadTest, WorkWaitingWhenTheContextGoesAndWorkPostedAfterItAreDropped)
{
    auto context = std::make_unique<QObject>();
    const TContextThread thread(*context);
    int runs = 0;
    thread.Post([&] { ++runs; });
    // The first work item is still queued here, and the second is posted through a TContextThread
    // that has outlived its context. Neither may raise runs, even after the events are processed.
    context.reset();
    thread.Post([&] { ++runs; });
    processPostedEvents();
    EXPECT_EQ(runs, 0);
}

// A worker posts without pause while the context is destroyed: what runs, runs
// on a living context (the sanitizers watch the rest).
TEST(ContextThreadTest, PostingWhileTheContextIsDestroyedNeverReachesItAfterwards)
{
    for (int round = 0; round < 20; ++round) {
        auto context = std::make_unique<QObject>();
        // The work captures this pointer by value. Going through the unique_ptr would race with
        // reset(), which changes it on the test's thread while the worker is posting.
        QObject* const living = context.get();
        const TContextThread thread(*context);
        std::atomic<bool> gone = false;
        std::atomic<int> afterwards = 0;
        std::atomic<bool> started = false;
        std::thread worker([&] {
            for (int post = 0; post < 200; ++post) {
                thread.Post([&, living] {
                    living->setObjectName(QStringLiteral("reached"));
                    // gone is set after reset() has returned, so work that finds it true ran after
                    // the context was destroyed.
                    if (gone)
                        ++afterwards;
                });
                started = true;
            }
        });
        // Waits for the first post to be made. Without this the context could be destroyed before
        // the worker begins, and the overlap of posting and destruction would go untried.
        while (!started)
            QThread::yieldCurrentThread();
        QCoreApplication::processEvents();
        context.reset();
        gone = true;
        // The join comes before the last event processing, so all 200 posts of the round have been
        // made. Their work refers to locals of this round, so it has to be run or dropped before
        // the round ends.
        worker.join();
        processPostedEvents();
        EXPECT_EQ(afterwards.load(), 0) << "round " << round;
    }
}

// One event of the role, in a shape that files, failures and streams share. The stream stays empty
// for the first two; thread is the one the handler ran on.
struct Arrival {
    QString serverFile;
    QString localFile;
    GETFILEERROR error;
    QByteArray stream;
    QThread* thread;
};

// A download role whose events reach the test's thread through a context.
class ContextFileEventsTest : public qpltest::QplFixture {
protected:
    void SetUp() override
    {
        QplFixture::SetUp();
        // Answers by path: the known file gets GFE_NoError with its uncompressed content, any
        // other path gets GFE_NoFile and no data. Requests to other services get no reply from
        // this handler.
        server_.setHandler([](qpltest::FakeServer& server, const qpltest::Received& request) {
            if (request.frame.service != u"FILE")
                return;
            const bool known = request.frame.fields.GetUtf8(QStringLiteral("Path")) == u"GGJJ\\known.dat";
            qpl::TDFieldSet answer;
            answer.AddUInt32(QStringLiteral("ErrCode"), known ? ZorCommandKey::GFE_NoError : ZorCommandKey::GFE_NoFile);
            if (known) {
                answer.AddUInt32(QStringLiteral("Compressed"), 0);
                answer.AddBytes(QStringLiteral("Data"), QByteArrayLiteral("content"));
            }
            server.reply(request, answer);
        });
        const TContextThread thread(context);
        // The default stream lets one lambda serve both kinds of event: three arguments for a file
        // or a failure, and the bytes as a fourth for a stream.
        const auto record = [this](const QString& serverFile, const QString& localFile, GETFILEERROR error,
                                   const QByteArray& stream = {}) {
            arrivals.push_back({serverFile, localFile, error, stream, QThread::currentThread()});
        };
        role.SetOnReciveAFile(FileEventOn(thread, record));
        role.SetOnReciveAFileFail(FileEventOn(thread, record));
        role.SetOnReciveStearm(StreamEventOn(thread, record));
    }

    // Declared before role, so it is destroyed after it and still exists while the role is torn
    // down.
    QObject context;
    qpl::TQPLAsynDownFileRole role;
    std::vector<Arrival> arrivals;  // context's thread only
};

// Each request waits for its arrival before the next is sent. That fixes the positions checked
// below: 0 is the file, 1 the failure, 2 the stream.
TEST_F(ContextFileEventsTest, AFileItsFailureAndAStreamArriveOnTheContextsThread)
{
    const QString local = folder("data") + QStringLiteral("/known.dat");
    role.SendCommand(QStringLiteral("GGJJ\\known.dat"), local, 0, 0);
    ASSERT_TRUE(qpltest::waitUntil([&] { return arrivals.size() == 1; }));
    role.SendCommand(QStringLiteral("GGJJ\\missing.dat"), 0, 0);
    ASSERT_TRUE(qpltest::waitUntil([&] { return arrivals.size() == 2; }));
    role.SetIsStream(true);
    role.SendCommand(QStringLiteral("GGJJ\\known.dat"), 0, 0);
    ASSERT_TRUE(qpltest::waitUntil([&] { return arrivals.size() == 3; }));

    EXPECT_EQ(arrivals[0].localFile, local);
    EXPECT_EQ(arrivals[0].error, ZorCommandKey::GFE_NoError);
    EXPECT_EQ(arrivals[1].serverFile, QStringLiteral("GGJJ\\missing.dat"));
    EXPECT_EQ(arrivals[1].error, ZorCommandKey::GFE_NoFile);
    EXPECT_EQ(arrivals[2].stream, QByteArrayLiteral("content"));
    for (const Arrival& arrival : arrivals)
        EXPECT_EQ(arrival.thread, context.thread()) << arrival.serverFile.toStdString();
}

}  // namespace
