/*
 * Asks a running test server for content files over real client connections and checks the error
 * code, the Compressed flag and the data of each reply. The simple tests use a helper that waits
 * for its answer. The later ones send requests without waiting, make trips through the server's
 * thread so that the requests are surely taken, and only then look at what is still in work. Where
 * the order of work matters, the workers are first blocked behind a gate, the queue is filled, and
 * the gate is opened last. The final test drives the job queue directly on a single thread.
 */
#include "TestServer.h"

#include "DataServer/FairWork.h"
#include "DataServer/FileService.h"

#include "ZorCommandKey/HqCommandType.h"
#include "ZorCompresse100/CompressedStreams.h"

#include "TestFiles.h"
#include "WireReads.h"
#include "WorkerGate.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QThread>

#include <atomic>
#include <future>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

using namespace dataserver;
using namespace dataserver::test;
using namespace ZorCommandKey;

namespace {

// Gives the upper-case hex form; the hash test also sends it in lower case, and both must match.
QByteArray md5Hex(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex().toUpper();
}

// Bytes that hardly compress, so that compressing them takes a while.
QByteArray noise(qsizetype size)
{
    // The buffer starts uninitialised and is filled in whole 32-bit words, so size must be a
    // multiple of 4: 12 MiB takes 3145728 words. The fixed seed gives the same bytes on every run.
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator generator(13);
    generator.fillRange(reinterpret_cast<quint32*>(bytes.data()), size / 4);
    return bytes;
}

// Each test gets its own server with one file in its content folder and one client already logged
// in.
class FileServiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        server.content().write(QStringLiteral("Config/SysList.dat"), contents);
        client.logIn(QString::fromLatin1(Active));
    }

    // Blocks until the reply is there. Tests that need a request to stay pending use send and
    // reply on the client instead.
    qpl::TDFieldSet download(const qpl::TDFieldSet& request)
    {
        return client.ask(QStringLiteral("FILE"), 1, request, 3);
    }

    // 33 characters repeated 50 times, 1650 bytes: the repetition is what lets the compressed
    // reply be smaller. The server must be declared before the client, whose initialiser reads its
    // port; it is also destroyed after the client.
    const QByteArray contents = QByteArray("a data packet, or anything else: ").repeated(50);
    TestServer server;
    RawClient client{server.port()};
};

}  // namespace

TEST_F(FileServiceTest, SendsTheFilePlainOrCompressed)
{
    // The second spelling differs from the written file in its separator and its letter case, and
    // must still find it.
    for (const QString& path : {QStringLiteral("Config/SysList.dat"), QStringLiteral("config\\SYSLIST.DAT")}) {
        SCOPED_TRACE(path.toStdString());
        const qpl::TDFieldSet plain = download(fileRequest(path));
        EXPECT_EQ(plain.GetUInt32("ErrCode"), static_cast<std::uint32_t>(GFE_NoError));
        EXPECT_EQ(plain.GetUInt32("Compressed"), 0u);
        EXPECT_EQ(plain.GetBytes("Data"), contents);
    }
    const qpl::TDFieldSet compressed = download(fileRequest(QStringLiteral("Config/SysList.dat"), true));
    EXPECT_EQ(compressed.GetUInt32("ErrCode"), static_cast<std::uint32_t>(GFE_NoError));
    EXPECT_EQ(compressed.GetUInt32("Compressed"), 1u);
    // The size shows that the data was really compressed and not just flagged so; unzipping it
    // then shows that nothing was lost.
    EXPECT_LT(compressed.GetBytes("Data").size(), contents.size());
    EXPECT_EQ(ZorCompresse100::UnzipStrm(compressed.GetBytes("Data")), contents);
}

TEST_F(FileServiceTest, AMatchingHashMeansTheLocalFileIsNewest)
{
    const qpl::TDFieldSet same = download(fileRequest(QStringLiteral("Config/SysList.dat"), false, md5Hex(contents)));
    EXPECT_EQ(same.GetUInt32("ErrCode"), static_cast<std::uint32_t>(GFE_LocalNewest));
    // The field is left out altogether, so a client can't take an empty one for an empty file.
    EXPECT_FALSE(same.IsHasField("Data"));
    const qpl::TDFieldSet lower =
        download(fileRequest(QStringLiteral("Config/SysList.dat"), false, md5Hex(contents).toLower()));
    EXPECT_EQ(lower.GetUInt32("ErrCode"), static_cast<std::uint32_t>(GFE_LocalNewest));

    // A hash of other bytes stands for an outdated local copy, which gets the whole file.
    const qpl::TDFieldSet older = download(fileRequest(QStringLiteral("Config/SysList.dat"), false, md5Hex("old")));
    EXPECT_EQ(older.GetUInt32("ErrCode"), static_cast<std::uint32_t>(GFE_NoError));
    EXPECT_EQ(older.GetBytes("Data"), contents);
}

TEST_F(FileServiceTest, MissingFilesAndOutsidePathsAreNoFile)
{
    // Puts a real file one level above the content folder, so that the climbing paths below name
    // something that exists and their refusal doesn't come from a mere absence.
    testsupport::writeFile(server.content().folder() + QStringLiteral("/../secret.txt"), "secret");
    // Covers a missing file, a folder (SetUp made Config), an empty path, climbs with either
    // separator, absolute paths and drive letters.
    const char* paths[] = {
        "Config/Missing.dat",
        "Config",
        "",
        "../secret.txt",
        "Config/../../secret.txt",
        "..\\secret.txt",
        "/etc/passwd",
        "\\etc\\passwd",
        "C:\\secret.txt",
        "c:secret.txt",
    };
    for (const char* path : paths) {
        SCOPED_TRACE(path);
        const qpl::TDFieldSet reply = download(fileRequest(QString::fromLatin1(path)));
        // The code and the message are the same for every case, so the reply doesn't tell a path
        // outside the folder from a missing file.
        EXPECT_EQ(reply.GetUInt32("ErrCode"), static_cast<std::uint32_t>(GFE_NoFile));
        EXPECT_EQ(reply.GetUtf8("ErrMsg"), QStringLiteral("服务器不存在请求的文件"));
        EXPECT_FALSE(reply.IsHasField("Data"));
    }
}

TEST_F(FileServiceTest, AFileWhoseMakerFailsIsRefusedAndTheServerGoesOn)
{
    // The return type must be spelled out: with only a throw in the body it would be deduced as
    // void.
    const auto failing = [](QStringView) -> std::optional<QByteArray> { throw std::runtime_error("no figures"); };
    server.call([&](DataServer& dataServer) {
        dataServer.contentFiles().addFile(QStringLiteral("Made/Failing.dat"), failing);
    });
    const qpl::TDFieldSet reply = download(fileRequest(QStringLiteral("Made/Failing.dat")));
    EXPECT_EQ(reply.GetUInt32("ErrCode"), static_cast<std::uint32_t>(GFE_Other));
    EXPECT_FALSE(reply.IsHasField("Data"));
    // A second request on the same connection shows that the exception ended neither the
    // connection nor the serving of files.
    EXPECT_EQ(download(fileRequest(QStringLiteral("Config/SysList.dat"))).GetBytes("Data"), contents);
}

TEST_F(FileServiceTest, LinksAreFollowedOnlyInsideTheContentFolder)
{
    // Names a file next to the content folder, not in it. Two of the links below lead to it, one
    // directly and one through the parent folder.
    const QString beside = server.content().path(QStringLiteral("../DataServer.ini"));
    testsupport::writeFile(beside, "[Account demo]\nPasswordHash=secret");
    // The links must exist for the test to mean anything: without them the refused paths would
    // give GFE_NoFile simply because nothing is there.
    ASSERT_TRUE(QFile::link(QStringLiteral("/etc/passwd"), server.content().path(QStringLiteral("passwd"))));
    ASSERT_TRUE(QFile::link(beside, server.content().path(QStringLiteral("Config/Server.ini"))));
    // A relative target counts from the folder that holds the link, so Up is the parent of the
    // content folder and Up/DataServer.ini is the file written above.
    ASSERT_TRUE(QFile::link(QStringLiteral(".."), server.content().path(QStringLiteral("Up"))));
    ASSERT_TRUE(QFile::link(QStringLiteral("Config/SysList.dat"), server.content().path(QStringLiteral("Alias.dat"))));
    const struct {
        const char* path;
        GETFILEERROR result;
    } cases[] = {
        {"passwd", GFE_NoFile},
        {"Config/Server.ini", GFE_NoFile},
        {"Up/DataServer.ini", GFE_NoFile},
        {"Alias.dat", GFE_NoError},
    };
    for (const auto& [path, result] : cases) {
        SCOPED_TRACE(path);
        const qpl::TDFieldSet reply = download(fileRequest(QString::fromLatin1(path)));
        EXPECT_EQ(reply.GetUInt32("ErrCode"), static_cast<std::uint32_t>(result));
        // Folds a missing Data field into an empty array, so one comparison covers both the
        // refused links and the followed one.
        EXPECT_EQ(reply.IsHasField("Data") ? reply.GetBytes("Data") : QByteArray(),
                  result == GFE_NoError ? contents : QByteArray());
    }
}

TEST_F(FileServiceTest, ALargeFileHoldsUpNoOtherClient)
{
    const QByteArray large = noise(12 * 1024 * 1024);
    server.content().write(QStringLiteral("Large.dat"), large);
    RawClient other(server.port());
    other.logIn(QString::fromLatin1(SecondActive));

    // Sent without waiting, since the large file must still be in work when the other client asks.
    const std::uint64_t sequence = client.send(qpl::FrameKind::Request, 3, QStringLiteral("FILE"), 1,
                                               fileRequest(QStringLiteral("Large.dat"), true));
    // By the second trip through the server's thread it has read that request.
    server.call([](DataServer&) {});
    server.call([](DataServer&) {});
    const qpl::TDFieldSet small =
        other.ask(QStringLiteral("FILE"), 1, fileRequest(QStringLiteral("Config/SysList.dat")), 3);
    EXPECT_EQ(small.GetBytes("Data"), contents);
    // Has to come right after the small reply: any wait in between would give the large file time
    // to finish.
    EXPECT_FALSE(client.hasUnreadBytes()) << "the small file waited for the large one";

    // Compressing takes seconds on a busy machine.
    const std::optional<qpl::Frame> reply = client.reply(sequence, 6 * Patience);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->fields.GetUInt32("ErrCode"), static_cast<std::uint32_t>(GFE_NoError));
    EXPECT_EQ(ZorCompresse100::UnzipStrm(reply->fields.GetBytes("Data")), large);
}

// The client is destroyed with its request still in work, so the server ends up with a file that
// nobody is there to receive.
TEST_F(FileServiceTest, AClientThatLeavesWhileItsFileIsReadIsForgotten)
{
    server.content().write(QStringLiteral("Large.dat"), noise(12 * 1024 * 1024));
    {
        RawClient leaving(server.port());
        leaving.logIn(QString::fromLatin1(SecondActive));
        leaving.send(qpl::FrameKind::Request, 3, QStringLiteral("FILE"), 1,
                     fileRequest(QStringLiteral("Large.dat"), true));
        // As above, two trips make sure that the request was read. Without them the connection
        // could close before the file is begun, and the test would prove nothing.
        server.call([](DataServer&) {});
        server.call([](DataServer&) {});
    }
    // Asked after the one that left, so answered after it in all likelihood.
    const std::uint64_t sequence = client.send(qpl::FrameKind::Request, 3, QStringLiteral("FILE"), 1,
                                               fileRequest(QStringLiteral("Large.dat"), true));
    const std::optional<qpl::Frame> again = client.reply(sequence, 6 * Patience);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->fields.GetUInt32("ErrCode"), static_cast<std::uint32_t>(GFE_NoError));
    EXPECT_EQ(download(fileRequest(QStringLiteral("Config/SysList.dat"))).GetBytes("Data"), contents);
}

TEST_F(FileServiceTest, ASmallFileWaitsForASliceOfEachLargeOneNotForWholeFiles)
{
    // Large enough to need several slices for one file, so that taking turns by slice differs
    // visibly from taking turns by file.
    server.content().write(QStringLiteral("Large.dat"), noise(6 * FileService::Slice));
    constexpr int Fetching = 6;
    // Reads the count in the server's thread. The local variable is captured by reference, so this
    // relies on call returning only after the function has run.
    const auto inWork = [&] {
        int files = 0;
        server.call([&](DataServer& dataServer) { files = dataServer.filesInWork(); });
        return files;
    };
    // Polls until the count is reached or Patience runs out, then returns a fresh count, so a
    // failed assertion shows the number actually reached.
    const auto awaitInWork = [&](int files) {
        const QDeadlineTimer deadline(Patience);
        while (inWork() < files && !deadline.hasExpired())
            QThread::msleep(5);
        return inWork();
    };
    // The workers are held until every request is taken, however slow the
    // clients' logins are.
    WorkerGate gate;
    server.call([&gate](DataServer& dataServer) { dataServer.holdFileWorkers(gate.opened()); });
    std::vector<std::unique_ptr<RawClient>> fetching;
    // The clients stay in the vector until the test ends; destroying one here would close its
    // connection while its file is queued.
    for (int i = 0; i < Fetching; ++i) {
        fetching.push_back(std::make_unique<RawClient>(server.port()));
        fetching.back()->logIn(QString::fromLatin1(SecondActive));
        fetching.back()->send(qpl::FrameKind::Request, 3, QStringLiteral("FILE"), 1,
                              fileRequest(QStringLiteral("Large.dat"), true));
    }
    const std::uint64_t small = client.send(qpl::FrameKind::Request, 3, QStringLiteral("FILE"), 1,
                                            fileRequest(QStringLiteral("Config/SysList.dat")));
    // The blocked workers count as files in work too, hence one for each worker, six large files
    // and the small one. Opening the gate before all are counted could let the small file run
    // before the large ones are queued.
    ASSERT_EQ(awaitInWork(FileService::Workers + Fetching + 1), FileService::Workers + Fetching + 1);
    gate.open();

    const std::optional<qpl::Frame> reply = client.reply(small);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->fields.GetBytes("Data"), contents);
    // Each large file takes a dozen slices; the small one waited for one of each at most.
    EXPECT_GE(inWork(), Fetching) << "the small file waited for whole large ones";
}

TEST_F(FileServiceTest, HowManyFilesAreHeldAtOnceIsBoundedNotByTheClients)
{
    const QByteArray large = noise(2 * FileService::Slice);
    // The server keeps the makers that use these counters and outlives the locals of the test
    // body, so the counters are shared and not captured by reference.
    auto reads = std::make_shared<std::atomic<int>>(0);
    auto gateReads = std::make_shared<std::atomic<int>>(0);
    std::promise<void> gate;
    const std::shared_future<void> opened = gate.get_future().share();
    server.call([&](DataServer& dataServer) {
        dataServer.contentFiles().addFile(QStringLiteral("Made/Large.dat"), [large, reads](QStringView) {
            ++*reads;
            return std::optional<QByteArray>(large);
        });
        // Holds a worker until the gate opens.
        dataServer.contentFiles().addFile(QStringLiteral("Made/Gate.dat"), [opened, gateReads](QStringView) {
            ++*gateReads;
            opened.wait();
            return std::optional<QByteArray>("gate");
        });
    });
    const auto inWork = [&] {
        int files = 0;
        server.call([&](DataServer& dataServer) { files = dataServer.filesInWork(); });
        return files;
    };
    struct Fetch {
        std::unique_ptr<RawClient> client;
        std::uint64_t sequence = 0;
    };
    // Each fetch has a connection of its own, returned with the sequence number by which its reply
    // is picked out later.
    const auto fetch = [&](const QString& path) {
        auto client = std::make_unique<RawClient>(server.port());
        client->logIn(QString::fromLatin1(SecondActive));
        const std::uint64_t sequence =
            client->send(qpl::FrameKind::Request, 3, QStringLiteral("FILE"), 1, fileRequest(path, true));
        return Fetch{std::move(client), sequence};
    };
    std::vector<Fetch> clients;
    for (int i = 0; i < FileService::Workers; ++i)
        clients.push_back(fetch(QStringLiteral("Made/Gate.dat")));
    // Waits until each worker is stuck inside a gate file. A worker still free could start on a
    // large file and spoil the check that none was read. The same deadline limits the later waits.
    const QDeadlineTimer deadline(6 * Patience);
    while (*gateReads < FileService::Workers && !deadline.hasExpired())
        QThread::msleep(2);
    // Three times the bound, so that holding every requested file at once would break the limit
    // checked below.
    constexpr int Fetching = 3 * FileService::OpenFiles;
    for (int i = 0; i < Fetching; ++i)
        clients.push_back(fetch(QStringLiteral("Made/Large.dat")));
    const int requests = FileService::Workers + Fetching;
    while (inWork() < requests && !deadline.hasExpired())
        QThread::msleep(2);
    ASSERT_EQ(inWork(), requests);
    // All requests are taken but none is read, which shows that queued requests don't hold their
    // file's bytes.
    ASSERT_EQ(*reads, 0);

    gate.set_value();
    // A file is held from its reading until its request is answered; answers
    // are counted late by at most one a worker.
    for (int answered = 0; answered < requests && !deadline.hasExpired(); QThread::msleep(2)) {
        // The reads are sampled before the answers. The other way round, files read and answered
        // between the two samples would count as read only and make the difference too large.
        const int read = *reads;
        answered = requests - inWork();
        ASSERT_LE(read - answered, FileService::OpenFiles + FileService::Workers);
    }
    // All these requests name the same file, yet the maker runs once for each, neither shared nor
    // repeated.
    EXPECT_EQ(*reads, Fetching);
    // The first entries are the gate files; the large ones start after them.
    for (int i = FileService::Workers; i < requests; ++i) {
        const std::optional<qpl::Frame> reply = clients[i].client->reply(clients[i].sequence, Patience);
        ASSERT_TRUE(reply);
        EXPECT_EQ(ZorCompresse100::UnzipStrm(reply->fields.GetBytes("Data")), large);
    }
}

// With one thread the order of steps is fully determined, so it can be compared exactly. A job
// that returns true is given another turn, and one that returns false is finished.
TEST(FairWork, ClientsTakeTurnsAStepAtATime)
{
    std::mutex mutex;
    std::vector<std::string> order;
    const auto record = [&](const std::string& step) {
        const std::lock_guard lock(mutex);
        order.push_back(step);
    };
    std::promise<void> gate;
    const std::shared_future<void> opened = gate.get_future().share();
    FairWork work(1);
    // Holds the only thread while the others' jobs queue.
    work.start(0, [opened] {
        opened.wait();
        return false;
    });
    for (const std::uint64_t client : {1, 2, 3}) {
        auto steps = std::make_shared<int>(3);
        work.start(client, [&record, client, steps] {
            record(std::to_string(client));
            // Counts 3 down to 2, 1 and 0 and so returns true, true, false: each of these jobs
            // records three steps.
            return --*steps > 0;
        });
    }
    work.start(4, [&record] {
        record("small");
        return false;
    });
    // A second job for client 1, queued while its first still has all its steps to go.
    work.start(1, [&record] {
        record("1 again");
        return false;
    });
    gate.set_value();
    // Once no job is left nothing writes to the list any more, so it is read below without the
    // mutex.
    while (work.jobs() > 0)
        std::this_thread::yield();
    // The first round gives clients 1 to 4 a step each. In the second, client 1 spends its turn on
    // its other job, which is thus not held up by the first; that one resumes in the third round
    // and ends alone. Client 4 finished in round one and takes no further turns.
    EXPECT_EQ(order, (std::vector<std::string>{"1", "2", "3", "small", "1 again", "2", "3", "1", "2", "3", "1"}));
}
