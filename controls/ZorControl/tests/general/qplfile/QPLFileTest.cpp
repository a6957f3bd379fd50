// The file role on its own: its settings, its factory, and what it makes of
// the files the framework reports (the reports are made here, not downloaded).
#include "FileRoleTestSupport.h"

#include "TestFiles.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <optional>
#include <thread>

using namespace ZorControl;
using namespace qplfiletest;
using namespace ZorCommandKey;

namespace {

TEST(QPLFilePropertyTest, CreateTakesTheSettingsAndLeavesTheFilesEmpty)
{
    const TQPLAsynDownFileRoleProperty property(QStringLiteral("key"), qpl::ctConfigPub, true, qpl::ldCustomDir);
    EXPECT_EQ(property.ClassKey, QStringLiteral("key"));
    EXPECT_EQ(property.CommType, qpl::ctConfigPub);
    EXPECT_TRUE(property.IsCompress);
    EXPECT_EQ(property.LocalDirType, qpl::ldCustomDir);
    EXPECT_TRUE(property.RemoteFile.isEmpty());
    EXPECT_TRUE(property.LocalFile.isEmpty());
}

TEST(QPLFileRoleTest, APropertyOfAnotherClassIsRefused)
{
    TQPLAsynDownFileRoleEh role;
    DebugLines debug;
    // Starts out non-null, so that the null checked below proves that the role cleared it and did
    // not just leave it alone.
    const TDMClass* itemClass = &TCampRecord::StaticClass();
    role.SetProperty(std::make_unique<TDMConnectionProperty>(), itemClass);
    EXPECT_EQ(itemClass, nullptr);
    EXPECT_EQ(debug.lines(), QStringList{QString::fromUtf8(CUnknownType)});
    EXPECT_TRUE(role.GetComponentName().isEmpty());
    // A refused property leaves the role as it was created: without a name and with the
    // communication type ctInfoPub.
    EXPECT_EQ(role.GetCommType(), qpl::ctInfoPub);
}

TEST(QPLFileRoleTest, TheSettingsConfigureTheRoleAndNumberItsName)
{
    registerTradeTrendFile();
    TQPLAsynDownFileRoleEh first;
    TQPLAsynDownFileRoleEh second;
    const TDMClass* itemClass = nullptr;
    first.SetProperty(
        std::make_unique<TQPLAsynDownFileRoleProperty>(CTradeTrendFileKey, qpl::ctSZInfoPub, true, qpl::ldCustomDir),
        itemClass);
    EXPECT_EQ(itemClass, &TCampRecord::StaticClass());
    EXPECT_EQ(first.GetCommType(), qpl::ctSZInfoPub);
    EXPECT_TRUE(first.GetIsCompress());
    EXPECT_EQ(first.GetLocalDirType(), qpl::ldCustomDir);

    // itemClass still holds the class found for the first role. The unregistered key has to reset
    // it to null, not leave the old value standing.
    second.SetProperty(
        std::make_unique<TQPLAsynDownFileRoleProperty>(QStringLiteral("unregistered"), qpl::ctInfoPub, false,
                                                       qpl::ldExeDir),
        itemClass);
    EXPECT_EQ(itemClass, nullptr);
    // The process's roles are numbered from 1 in the order they are configured.
    const QString prefix = QStringLiteral("DownFile.");
    ASSERT_TRUE(first.GetComponentName().startsWith(prefix));
    // Other tests in the same process may have configured roles before, so no fixed number is
    // expected. If the first is DownFile.4, the second has to be DownFile.5.
    const int number = first.GetComponentName().sliced(prefix.size()).toInt();
    EXPECT_GE(number, 1);
    EXPECT_EQ(second.GetComponentName(), prefix + QString::number(number + 1));
}

TEST(QPLFileRoleTest, TheStartUpRegistersTheRoleUnderCDS)
{
    DebugLines debug;
    QPLFileInit();
    TDMConnection connection;
    connection.SetConnectionType(ctCDS);
    registerTradeTrendFile();
    connection.SetProperty(
        std::make_unique<TQPLAsynDownFileRoleProperty>(CTradeTrendFileKey, qpl::ctInfoPub, false, qpl::ldExeDir));
    EXPECT_EQ(connection.GetItemClass(), &TCampRecord::StaticClass());
    EXPECT_TRUE(debug.lines().isEmpty());
    EXPECT_TRUE(std::dynamic_pointer_cast<TQPLAsynDownFileRoleEh>(GetCreateMethod(ctCDS)()));

    // With the registration taken back, the same connection type is reported as not implemented.
    // The debug list was empty up to here, so that report is its one line.
    QPLFileUnInit();
    connection.SetConnectionType(ctCDS);
    EXPECT_EQ(debug.lines(), QStringList{QString::fromUtf8(CUnImplementation)});
}

// A role whose requests name a local file in a temporary folder. No control
// object is active, so the framework fails each request at once, on its own
// thread: its events are cut off, and the tests report the outcomes themselves.
class QPLFileReceiveTest : public ::testing::Test {
protected:
    QPLFileReceiveTest()
    {
        role.SetOnReciveAFile(nullptr);
        role.SetOnReciveAFileFail(nullptr);
        registerTradeTrendFile();
        const TDMClass* itemClass = nullptr;
        role.SetProperty(std::make_unique<TQPLAsynDownFileRoleProperty>(CTradeTrendFileKey, qpl::ctInfoPub, false,
                                                                        qpl::ldCustomDir),
                         itemClass);
        // Stands in for a dataset's fill handler. The names must come in empty on each request, so
        // nothing written for an earlier request is carried over to the next.
        role.SetOnDataFilled([this](QObject*, void* filled, QObject*, qint32& id, bool& cancel) {
            auto* request = static_cast<TQPLAsynDownFileRoleProperty*>(filled);
            EXPECT_TRUE(request->RemoteFile.isEmpty());
            EXPECT_TRUE(request->LocalFile.isEmpty());
            request->RemoteFile = remoteFile;
            request->LocalFile = localFile;
            id = nextId;
            cancel = cancelRequest;
            ++filled_;
        });
        role.SetOnDataReceived([this](QObject*, void* data, void*, qint32 id) {
            auto& rows = *static_cast<classlib::ClientDataSet*>(data);
            delivered.push_back({id, rows.recordCount()});
        });
    }

    struct Delivery {
        qint32 id;
        int rows;
        // Lets gtest compare whole vectors of deliveries, ids and row counts together.
        bool operator==(const Delivery&) const = default;
    };

    // The role calls the fill handler inside SendCommand, so nextId and cancelRequest have to be
    // set before it. The second argument, false, marks a request and not a stop.
    void ask(qint32 id)
    {
        nextId = id;
        role.SendCommand(nullptr, false);
    }
    // Uses the same two names the fill handler puts into the request, so the report matches what
    // ask() left waiting.
    void report(GETFILEERROR result) { role.DoReceiveFile(&role, remoteFile, localFile, result); }

    QTemporaryDir temp;
    const QString remoteFile = QStringLiteral("Data\\TradeTrend.cds");
    const QString localFile = temp.filePath(QStringLiteral("TradeTrend.cds"));
    qint32 nextId = 0;
    bool cancelRequest = false;
    int filled_ = 0;
    std::vector<Delivery> delivered;
    // Declared last and so destroyed first, while the names and lists that its handlers use still
    // exist.
    TQPLAsynDownFileRoleEh role;
};

TEST_F(QPLFileReceiveTest, OnlyAFileThatArrivedAsADataPacketIsDelivered)
{
    const QByteArray packet = tradeTrendPacket({{"600000", 1, 10.5, "浦发银行"}, {"000001", 2, 11.2, "平安银行"}});
    enum class Line { None, Failed, NotLoaded };
    struct Case {
        const char* name;
        std::optional<QByteArray> file;  // the local file when the framework reports
        GETFILEERROR result;
        bool delivered;
        Line line;  // the one debug line written
    };
    const Case cases[] = {
        {"a downloaded packet", packet, GFE_NoError, true, Line::None},
        {"the local copy is the newest", packet, GFE_LocalNewest, true, Line::None},
        {"a failed download beside an older copy", packet, GFE_NoFile, false, Line::Failed},
        {"a download that timed out beside an older copy", packet, GFE_NoConnect, false, Line::Failed},
        {"a failed download without a local file", std::nullopt, GFE_NoConnect, false, Line::Failed},
        {"a reported file that is not there", std::nullopt, GFE_NoError, false, Line::Failed},
        {"a file that is no data packet", QByteArray("not a data packet"), GFE_NoError, false, Line::NotLoaded},
    };
    // Counted up before each request, so the first case uses 101. With an id of its own per case,
    // a packet delivered for an earlier case's request would be noticed.
    qint32 id = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes what the previous case left, so a case without a file really starts without one.
        QFile::remove(localFile);
        if (c.file)
            testsupport::writeFile(localFile, *c.file);
        delivered.clear();
        // Collected anew for each case, so the checks below see the lines of this report alone.
        DebugLines debug;
        ask(++id);
        report(c.result);
        // The packet has two rows, so the first case expects {101, 2}. A case that is not
        // delivered expects an empty list, even with a readable older copy on disk.
        const std::vector<Delivery> expected = c.delivered ? std::vector<Delivery>{{id, 2}} : std::vector<Delivery>{};
        EXPECT_EQ(delivered, expected);
        const QStringList lines = debug.lines();
        switch (c.line) {
        case Line::None:
            EXPECT_TRUE(lines.isEmpty());
            break;
        case Line::Failed:
            EXPECT_EQ(lines, QStringList{CDownloadFailed + localFile});
            break;
        case Line::NotLoaded:
            ASSERT_EQ(lines.size(), 1);
            // Only the beginning is compared, because the line goes on after this text. The failed
            // download above is compared in full, path included.
            EXPECT_TRUE(lines[0].startsWith(CLoadFailed)) << lines[0].toStdString();
            break;
        }
    }
}

TEST_F(QPLFileReceiveTest, AFileReportedByAnotherRoleIsRefused)
{
    // A packet without rows is still a valid packet: it is delivered, with a row count of 0.
    testsupport::writeFile(localFile, tradeTrendPacket({}));
    ask(7);
    DebugLines debug;
    qpl::TQPLAsynDownFileRole other;
    role.DoReceiveFile(&other, remoteFile, localFile, GFE_NoError);
    EXPECT_TRUE(delivered.empty());
    EXPECT_EQ(debug.lines(), QStringList{QString::fromUtf8(CUnCompatibleType)});
    // The refusal must not use up the request. When the role's own report follows, id 7 is still
    // waiting and gets its file.
    report(GFE_NoError);
    EXPECT_EQ(delivered, (std::vector<Delivery>{{7, 0}}));
}

TEST_F(QPLFileReceiveTest, ACancelledRequestIsNotAwaitedAndAStopDoesNothing)
{
    testsupport::writeFile(localFile, tradeTrendPacket({}));
    cancelRequest = true;
    ask(5);
    EXPECT_EQ(filled_, 1);
    // A stop does not ask for file names, so the fill handler's count stays at 1.
    role.SendCommand(nullptr, true);
    EXPECT_EQ(filled_, 1);
    report(GFE_NoError);
    // The file on disk is valid and reported without error, so the cancelled request is what keeps
    // it from being delivered.
    EXPECT_TRUE(delivered.empty());
}

TEST_F(QPLFileReceiveTest, ClearingTheReceiveHandlerWaitsForADeliveryInProgress)
{
    testsupport::writeFile(localFile, tradeTrendPacket({}));
    ask(3);
    std::promise<void> entered;
    std::atomic<bool> cleared = false;
    // Starts as true, so the test also fails if the handler does not run to its end.
    bool clearedDuringDelivery = true;
    role.SetOnDataReceived([&](QObject*, void*, void*, qint32) {
        entered.set_value();
        // Long enough for the clearing thread to reach the lock.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        clearedDuringDelivery = cleared.load();
    });
    // The delivery runs on a thread of its own, as the test's thread has to clear the handler
    // while it is in progress.
    auto delivery = std::async(std::launch::async, [&] { report(GFE_NoError); });
    // Waits until the handler has been entered; clearing it earlier could prevent the delivery
    // altogether.
    entered.get_future().wait();
    // Has to block until the handler returns. If it came back early, cleared would turn true
    // within the 100 ms and the handler would record it.
    role.SetOnDataReceived(nullptr);
    cleared = true;
    // Waits for the delivery to finish, so the plain bool it wrote can be read here without a
    // race.
    delivery.get();
    EXPECT_FALSE(clearedDuringDelivery);
}

}  // namespace
