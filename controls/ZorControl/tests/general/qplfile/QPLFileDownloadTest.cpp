// The file role against a live DataServer: datasets on a connection of type
// ctCDS download data packets through the server's file service.
#include "FileRoleTestSupport.h"

#include "ZorControl/general/datamodel/detail/DMDataSource.h"

#include "DataServer/FileService.h"

#include "qpl/Control.h"
#include "qpl/Login.h"

#include "TestFiles.h"
#include "TestServer.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>

using namespace ZorControl;
using namespace qplfiletest;

namespace {

// What the login window sends for a password or a machine id.
QString digest(const QString& text)
{
    // Trimming comes first, so spaces around the text do not change the digest. The result is 32
    // upper-case hex digits.
    const QByteArray hash = QCryptographicHash::hash(text.trimmed().toUtf8(), QCryptographicHash::Md5);
    return QString::fromLatin1(hash.toHex().toUpper());
}

// The framework active and logged in to a test server as "alice"; a connection
// of type ctCDS on the file role, whose datasets ask for the server file named
// in remoteFiles and turn the data packet into trade-trend records.
class QPLFileDownloadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        registerTradeTrendFile();
        // Registers the file role for ctCDS, so it has to run before configure() sets that
        // connection type.
        QPLFileInit();
        // A fatal assertion in a helper only leaves the helper. The macro makes SetUp stop as
        // well, so that logIn() does not run on a framework that failed to start.
        ASSERT_NO_FATAL_FAILURE(activateFramework());
        ASSERT_NO_FATAL_FAILURE(logIn());
        configure(qpl::ldExeDir);
    }

    void TearDown() override
    {
        // The datasets were given a plain pointer to the connection, so they go first. The
        // connection and the login follow while the control is still active, and the role's
        // registration is taken back last.
        dataSets.clear();
        connection.reset();
        login.reset();
        control.SetActive(false);
        QPLFileUnInit();
    }

    void activateFramework()
    {
        // The port is known only once the test server exists, so the configuration is written
        // here, before SetActive starts the framework on it.
        testsupport::writeFile(temp.filePath(QStringLiteral("cfg/qpl.ini")),
                               QStringLiteral("[Server]\nHost=127.0.0.1\nPort=%1\n").arg(server.port()).toUtf8());
        control.SetAppFootPath(appFolder());
        control.SetLogFullPath(temp.filePath(QStringLiteral("log")));
        control.SetCfgFullPath(temp.filePath(QStringLiteral("cfg")));
        control.SetActive(true);
    }

    void logIn()
    {
        std::optional<qpl::TDMessage> answer;
        // Guards answer, which the callback writes while the wait below polls it, possibly on
        // different threads.
        std::mutex mutex;
        login->SetComponentName(QStringLiteral("QPL_LOGINACTIVE"));
        login->SetQPLOnAuthBackEven([&](qpl::TQPLCComponent*, const qpl::TDMessage& msg) {
            std::lock_guard lock(mutex);
            answer = msg;
        });
        const QString user = QString::fromLatin1(dataserver::test::Active);
        login->Login(user, digest(dataserver::test::passwordOf(user)), false, QStringLiteral("5.2"),
                     digest(QStringLiteral("machine")));
        const bool answered = waitUntil([&] {
            std::lock_guard lock(mutex);
            return answer.has_value();
        });
        // The callback refers to answer and mutex on this stack frame, so it is removed before
        // they go. This stands ahead of the assertions because a failed one returns from the
        // function at once.
        login->SetQPLOnAuthBackEven({});
        ASSERT_TRUE(answered) << "no answer to the login";
        ASSERT_EQ(qpl::GetUInt32Optional(*answer, QStringLiteral("ErrorCode")), 0u);
    }

    // The type is set before the property because it decides which role receives the settings.
    // SetUp calls this with ldExeDir; a test may call it again for another folder before it makes
    // its datasets.
    void configure(TLocalDirType localDirType)
    {
        connection->SetConnectionType(ctCDS);
        connection->SetProperty(std::make_unique<TQPLAsynDownFileRoleProperty>(CTradeTrendFileKey, qpl::ctInfoPub,
                                                                               false, localDirType));
    }

    QString appFolder() const { return temp.filePath(QStringLiteral("app")); }

    void serve(const QString& path, const std::vector<TSignal>& trend)
    {
        server.content().write(path, tradeTrendPacket(trend));
    }

    // A dataset on the connection that asks for remoteFile (and, when given,
    // the local file) and fills its records from the packet.
    TDMDataSet& dataSet(const QString& remoteFile, const QString& localFile = {})
    {
        // The vector owns the dataset through a pointer, so the returned reference stays valid
        // when later calls make the vector grow.
        auto& made = *dataSets.emplace_back(std::make_unique<TDMDataSet>());
        made.SetDMConnection(connection.get());
        // Both names are captured by value, since the handler runs when the dataset is opened,
        // after the arguments of this call are gone.
        made.SetOnDataFilled([remoteFile, localFile](QObject*, void* filled, QObject*, qint32&, bool&) {
            auto* request = static_cast<TQPLAsynDownFileRoleProperty*>(filled);
            request->RemoteFile = remoteFile;
            request->LocalFile = localFile;
        });
        made.SetOnBeforeFillData(fillTradeTrend);
        return made;
    }

    bool waitForCodes(TDMDataSet& target, const QStringList& codes)
    {
        return waitUntil([&] { return codesOf(target) == codes; });
    }

    // Debug lines of failed downloads.
    int failures() const
    {
        int count = 0;
        for (const QString& line : debug.lines())
            count += line.startsWith(CDownloadFailed) ? 1 : 0;
        return count;
    }

    // From here on the server's file service is asked through a wrapper that
    // records the paths asked for.
    void recordRequests()
    {
        server.call([this](dataserver::DataServer& live) {
            files = std::make_unique<dataserver::FileService>(live.contentFiles(), [](std::uint64_t, const QString&) {});
            // The inner braces release the lock before the real service handles the request, so
            // requested() is not held up while a file is being served.
            live.registerHandler(dataserver::FileService::key().service, dataserver::FileService::key().messageId,
                                 [this](dataserver::Session& session, dataserver::Request& request) {
                                     {
                                         std::lock_guard lock(requestsMutex);
                                         requests.append(request.fields().GetUtf8(QStringLiteral("Path")));
                                     }
                                     return files->handle(session, request);
                                 });
        });
    }

    QStringList requested()
    {
        // The copy to be returned is made while the lock is still held, so the caller can compare
        // it freely while the server goes on appending.
        std::lock_guard lock(requestsMutex);
        return requests;
    }

    // Declared first and so destroyed last: the folder outlives the members that read or write
    // files in it.
    QTemporaryDir temp;
    DebugLines debug;
    dataserver::test::TestServer server;
    std::unique_ptr<dataserver::FileService> files;
    std::mutex requestsMutex;
    QStringList requests;
    qpl::TQPLOSGIControl control;
    std::unique_ptr<qpl::TQPLLogin> login = std::make_unique<qpl::TQPLLogin>();
    std::unique_ptr<TDMConnection> connection = std::make_unique<TDMConnection>();
    std::vector<std::unique_ptr<TDMDataSet>> dataSets;
};

TEST_F(QPLFileDownloadTest, AServedDataPacketBecomesTheRecordsOfTheDataSet)
{
    serve(QStringLiteral("ZorControl/TradeTrend.cds"),
          {{"600000", 1, 10.25, "浦发银行"}, {"000001", 2, 11.5, "平安银行"}, {"300750", 2, 180.0, "宁德时代"}});
    TDMDataSet& trend = dataSet(QStringLiteral("ZorControl\\TradeTrend.cds"));
    TDMDataSource source;
    source.SetDMDataSet(&trend);
    TDMDataSourceLink link;
    link.SetDMDataSource(&source);
    std::atomic<int> notices = 0;
    link.SetOnDataChanged([&](QObject*) { ++notices; });

    trend.Open();
    ASSERT_TRUE(waitForCodes(trend, {"600000", "000001", "300750"}));
    // At least one notice is asked for, not an exact number. The count is atomic, so the callback
    // may run on a thread other than the test's.
    EXPECT_GE(notices, 1);
    auto* root = dm_cast<TCampRecord>(trend.BeginRead());
    ASSERT_NE(root, nullptr);
    const auto* first = static_cast<TCampRecordData*>(root->CampRecordDatas->GetItem(0));
    EXPECT_EQ(first->MarketType, 1);
    // 10.25 has an exact binary form, so it survives the packet unchanged and can be compared
    // without a tolerance.
    EXPECT_EQ(first->TriggerPrice, 10.25L);
    EXPECT_EQ(first->CodeName, QStringLiteral("浦发银行"));
    trend.EndRead();
    // The backslash in the requested name has become a subfolder: ZorControl\TradeTrend.cds is
    // stored as ZorControl/TradeTrend.cds under the app folder.
    EXPECT_TRUE(QFileInfo::exists(appFolder() + QStringLiteral("/ZorControl/TradeTrend.cds")));
    EXPECT_TRUE(debug.lines().isEmpty()) << debug.lines().join(u'\n').toStdString();
}

// Both are asked for before either arrives: each file reaches the dataset
// that asked for it, whichever arrives first.
TEST_F(QPLFileDownloadTest, TwoOutstandingDownloadsEachReachTheirOwnDataSet)
{
    serve(QStringLiteral("First.cds"), {{"600000", 1, 1, "a"}});
    // One row in the first file and two in the second, with no code in common, so a packet given
    // to the wrong dataset shows up in the codes.
    serve(QStringLiteral("Second.cds"), {{"000001", 2, 2, "b"}, {"000002", 2, 3, "c"}});
    TDMDataSet& first = dataSet(QStringLiteral("First.cds"));
    TDMDataSet& second = dataSet(QStringLiteral("Second.cds"));
    first.Open();
    second.Open();
    EXPECT_TRUE(waitForCodes(first, {"600000"}));
    EXPECT_TRUE(waitForCodes(second, {"000001", "000002"}));
    EXPECT_NE(first.GetRequestID(), second.GetRequestID());
}

TEST_F(QPLFileDownloadTest, TwoRequestsForOneFileAreAnsweredOneEach)
{
    serve(QStringLiteral("Shared.cds"), {{"600036", 1, 30, "招商银行"}});
    TDMDataSet& first = dataSet(QStringLiteral("Shared.cds"));
    TDMDataSet& second = dataSet(QStringLiteral("Shared.cds"));
    first.Open();
    second.Open();
    EXPECT_TRUE(waitForCodes(first, {"600036"}));
    EXPECT_TRUE(waitForCodes(second, {"600036"}));
}

TEST_F(QPLFileDownloadTest, AFailedDownloadWritesOneLineDeliversNothingAndIsForgotten)
{
    // Nothing has been served under this name yet, so the server cannot supply the file and the
    // request fails.
    TDMDataSet& failing = dataSet(QStringLiteral("Later.cds"));
    failing.Open();
    ASSERT_TRUE(waitUntil([&] { return failures() == 1; }));
    const QString line = debug.lines().constLast();
    EXPECT_EQ(line, CDownloadFailed + appFolder() + QStringLiteral("/Later.cds"));
    EXPECT_EQ(codesOf(failing), QStringList{"<none>"});

    // The failed download is not outstanding any more: the file, once there,
    // goes to the dataset that asks for it next.
    serve(QStringLiteral("Later.cds"), {{"601318", 1, 50, "中国平安"}});
    TDMDataSet& asking = dataSet(QStringLiteral("Later.cds"));
    asking.Open();
    EXPECT_TRUE(waitForCodes(asking, {"601318"}));
    // Requests for one file are answered oldest first. Had the failed one still been outstanding,
    // 601318 would have gone to this dataset and not to the one that asked later.
    EXPECT_EQ(codesOf(failing), QStringList{"<none>"});
    EXPECT_EQ(failures(), 1);
}

TEST_F(QPLFileDownloadTest, ADamagedDataPacketIsReportedAndTheRoleGoesOn)
{
    // Half a packet is still a file the server can deliver. The download itself succeeds and the
    // fault appears on loading, which is why CLoadFailed is expected below and not
    // CDownloadFailed.
    const QByteArray packet = tradeTrendPacket({{"600000", 1, 1, "a"}, {"600001", 1, 2, "b"}});
    server.content().write(QStringLiteral("Damaged.cds"), packet.first(packet.size() / 2));
    serve(QStringLiteral("Whole.cds"), {{"600519", 1, 1700, "贵州茅台"}});
    QString remoteFile = QStringLiteral("Damaged.cds");
    TDMDataSet& trend = dataSet({});
    // Takes the place of the handler that dataSet() installed. remoteFile is captured by
    // reference, so changing it between two opens makes the same dataset ask for another file.
    trend.SetOnDataFilled([&remoteFile](QObject*, void* filled, QObject*, qint32&, bool&) {
        static_cast<TQPLAsynDownFileRoleProperty*>(filled)->RemoteFile = remoteFile;
    });
    trend.Open();
    ASSERT_TRUE(waitUntil([&] {
        const QStringList lines = debug.lines();
        return !lines.isEmpty() && lines.constLast().startsWith(CLoadFailed);
    }));
    EXPECT_EQ(debug.lines().size(), 1);
    EXPECT_EQ(codesOf(trend), QStringList{"<none>"});

    // A new request needs the dataset to be opened again, so it is closed first. That the second
    // file arrives shows that the failed load did not block the role.
    trend.Close();
    remoteFile = QStringLiteral("Whole.cds");
    trend.Open();
    EXPECT_TRUE(waitForCodes(trend, {"600519"}));
}

TEST_F(QPLFileDownloadTest, ClosingADataSetLeavesItsDownloadRunning)
{
    serve(QStringLiteral("Closed.cds"), {{"000858", 2, 150, "五粮液"}});
    TDMDataSet& trend = dataSet(QStringLiteral("Closed.cds"));
    trend.Open();
    // Closed straight after opening, before the test has processed any events. The records must
    // still be filled in although GetActive() is already false.
    trend.Close();
    EXPECT_FALSE(trend.GetActive());
    EXPECT_TRUE(waitForCodes(trend, {"000858"}));
}

TEST_F(QPLFileDownloadTest, AFillHandlerThatCancelsSendsNothing)
{
    // Must come before the datasets open, since requests handled earlier would not be in the list.
    recordRequests();
    serve(QStringLiteral("Cancelled.cds"), {{"600000", 1, 1, "a"}});
    serve(QStringLiteral("Sent.cds"), {{"000001", 2, 2, "b"}});
    TDMDataSet& cancelling = dataSet({});
    qint32 givenId = 0;
    cancelling.SetOnDataFilled([&](QObject*, void* filled, QObject*, qint32& id, bool& cancel) {
        static_cast<TQPLAsynDownFileRoleProperty*>(filled)->RemoteFile = QStringLiteral("Cancelled.cds");
        givenId = id;
        cancel = true;
    });
    TDMDataSet& sending = dataSet(QStringLiteral("Sent.cds"));
    cancelling.Open();
    sending.Open();
    ASSERT_TRUE(waitForCodes(sending, {"000001"}));
    // Requests go out in order on the one connection: a request sent for the
    // cancelled dataset would have been asked before the other's.
    EXPECT_EQ(requested(), QStringList{"Sent.cds"});
    EXPECT_EQ(codesOf(cancelling), QStringList{"<none>"});
    // The id is already set when the fill handler is called, and the dataset keeps it although the
    // handler cancels.
    EXPECT_GT(givenId, 0);
    EXPECT_EQ(cancelling.GetRequestID(), givenId);
}

TEST_F(QPLFileDownloadTest, WithoutAFillHandlerTheDataSetGetsAnEmptyRecord)
{
    serve(QStringLiteral("Filled.cds"), {{"600000", 1, 1, "a"}});
    TDMDataSet& trend = dataSet(QStringLiteral("Filled.cds"));
    trend.Open();
    ASSERT_TRUE(waitForCodes(trend, {"600000"}));
    trend.Close();
    trend.SetOnBeforeFillData(nullptr);
    trend.Open();
    EXPECT_TRUE(waitForCodes(trend, {}));
}

TEST_F(QPLFileDownloadTest, ACustomLocalFileIsWhereTheDownloadGoes)
{
    // Replaces the ldExeDir settings from SetUp. With ldCustomDir the file goes to the path named
    // in LocalFile, and the last check makes sure that no copy appears in the app folder.
    configure(qpl::ldCustomDir);
    serve(QStringLiteral("Custom.cds"), {{"601988", 1, 3.5, "中国银行"}});
    const QString localFile = temp.filePath(QStringLiteral("custom/Signals.cds"));
    TDMDataSet& trend = dataSet(QStringLiteral("Custom.cds"), localFile);
    trend.Open();
    EXPECT_TRUE(waitForCodes(trend, {"601988"}));
    EXPECT_TRUE(QFileInfo::exists(localFile));
    EXPECT_FALSE(QFileInfo::exists(appFolder() + QStringLiteral("/Custom.cds")));
}

}  // namespace
