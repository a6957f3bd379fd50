/*
 * Drives a TQPLAsynDownFileRole against a fake file service and checks which event it raises, what
 * lands on disk and what the request carried. serveFiles answers from the in-memory map files_, so
 * the server path, the local copy and the compress setting decide the outcome. The role's
 * callbacks run on another thread and append to events_; the test thread takes them one by one
 * through nextEvent, which counts in seen_. Events must be taken in step with the commands, since
 * one left unread would pass for the answer to the next command.
 */
#include "QplFixture.h"

#include "qpl/FileRole.h"

#include "ZorCompresse100/CompressedStreams.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>

#include <map>
#include <optional>

using namespace qpl;
using namespace qpltest;
using namespace ZorCommandKey;

namespace {

enum class EventKind { File, Stream, Fail };

struct FileEvent {
    EventKind kind;
    QString serverFile;
    QString localFile;
    GETFILEERROR result;
    // Filled by stream events; file and fail events leave it empty.
    QByteArray stream;
    QThread* thread;
};

QString md5Of(const QByteArray& data)
{
    // Upper case matters: serveFiles compares this text with LocalHash letter by letter, so a
    // lower-case digest would make an unchanged file look outdated.
    return QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Md5).toHex().toUpper());
}

// Serves files by their server path as the file service does.
void serveFiles(FakeServer& server, const Received& request, const std::map<QString, QByteArray>& files)
{
    const Frame& frame = request.frame;
    if (frame.service != "FILE")
        return;
    TDFieldSet answer;
    const auto found = files.find(frame.fields.GetUtf8("Path"));
    // Tested before the hash, because found->second may be read only once the path is known. The
    // lookup is exact, with backslashes and letter case as sent.
    if (found == files.end()) {
        answer.AddUInt32("ErrCode", GFE_NoFile);
    } else if (frame.fields.GetAscii("LocalHash") == md5Of(found->second)) {
        // Equal hashes send the code without data. A request with an empty LocalHash cannot end
        // here, as a digest has 32 digits, so a client without a local copy gets the content.
        answer.AddUInt32("ErrCode", GFE_LocalNewest);
    } else {
        const bool compress = frame.fields.GetUInt32("Compress") == 1;
        answer.AddUInt32("ErrCode", GFE_NoError);
        answer.AddUInt32("Compressed", compress ? 1 : 0);
        answer.AddBytes("Data", compress ? ZorCompresse100::ZipStrm(found->second) : found->second);
    }
    server.reply(request, answer);
}

class FileRoleTest : public QplFixture {
protected:
    void SetUp() override
    {
        QplFixture::SetUp();
        server_.setHandler([this](FakeServer& server, const Received& request) { serveFiles(server, request, files_); });
        role_.SetComponentName("TestFiles");
        // File and fail events share one signature, so the kind is bound in here:
        // record(EventKind::Fail) gives a callback that stamps its events as failures.
        const auto record = [this](EventKind kind) {
            return [this, kind](TQPLAsynDownFileRole* sender, const QString& serverFile, const QString& localFile,
                                GETFILEERROR result) {
                if (sender == &role_)
                    events_.add({kind, serverFile, localFile, result, {}, QThread::currentThread()});
            };
        };
        role_.SetOnReciveAFile(record(EventKind::File));
        role_.SetOnReciveAFileFail(record(EventKind::Fail));
        role_.SetOnReciveStearm([this](TQPLAsynDownFileRole*, const QString& serverFile, const QString& localFile,
                                       GETFILEERROR result, const QByteArray& stream) {
            events_.add({EventKind::Stream, serverFile, localFile, result, stream, QThread::currentThread()});
        });
    }

    std::optional<FileEvent> nextEvent()
    {
        // The position is taken before waiting and stays used up even when no event comes. Picking
        // by position, not the latest entry, keeps the order when several downloads finish close
        // together.
        const size_t index = seen_++;
        if (!waitUntil([&] { return events_.size() > index; }))
            return std::nullopt;
        return events_.values()[index];
    }

    std::vector<Received> fileRequests() const
    {
        std::vector<Received> found;
        for (const Received& r : server_.received()) {
            if (r.frame.service == "FILE")
                found.push_back(r);
        }
        return found;
    }

    std::map<QString, QByteArray> files_{
        {"BaseData\\QG.dat", "ex-rights records"},
        {"SORT\\SortData.dat", QByteArray(6912, '\x5A')},
    };
    Collector<FileEvent> events_;
    size_t seen_ = 0;
    TQPLAsynDownFileRole role_;  // last: gone before what its events use
};

}  // namespace

TEST_F(FileRoleTest, DownloadOutcomes)
{
    struct Case {
        const char* name;
        const char* serverFile;
        const char* localName;         // relative to the test folder; empty: none
        std::optional<QByteArray> old;  // the local file before the download
        bool compress;
        EventKind kind;
        GETFILEERROR result;
        const char* landing;  // relative to the test folder
        QByteArray content;   // the local file afterwards
    };
    const QByteArray qg = files_.at("BaseData\\QG.dat");
    const Case cases[] = {
        {"new file, no local name", "BaseData\\QG.dat", "", std::nullopt, false, EventKind::File, GFE_NoError,
         "app/BaseData/QG.dat", qg},
        {"replaces an older copy", "BaseData\\QG.dat", "custom/QG.dat", QByteArray("old"), false, EventKind::File,
         GFE_NoError, "custom/QG.dat", qg},
        {"local file is newest", "BaseData\\QG.dat", "custom/QG.dat", qg, false, EventKind::File, GFE_LocalNewest,
         "custom/QG.dat", qg},
        {"compressed", "BaseData\\QG.dat", "custom/QG.dat", std::nullopt, true, EventKind::File, GFE_NoError,
         "custom/QG.dat", qg},
        {"missing file keeps the old copy", "BaseData\\None.dat", "custom/QG.dat", QByteArray("old"), false,
         EventKind::Fail, GFE_NoFile, "custom/QG.dat", "old"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both folders are emptied because the cases share custom/QG.dat. The compressed case
        // expects an empty LocalHash, which a copy left by the case before it would spoil.
        QDir(folder("custom")).removeRecursively();
        QDir(folder("app")).removeRecursively();
        const QString landing = folder(c.landing);
        if (c.old)
            testsupport::writeFile(landing, *c.old);
        const QString localName = *c.localName ? folder(c.localName) : QString();
        role_.SetIsCompress(c.compress);
        role_.SetCommType(ctHQPub);
        // Without a local name the role derives the place from the server path: BaseData\QG.dat
        // lands in app/BaseData/QG.dat, and the event reports that full path.
        if (localName.isEmpty())
            role_.SendCommand(c.serverFile, 0, 0);
        else
            role_.SendCommand(c.serverFile, localName, 0, 0);

        const std::optional<FileEvent> event = nextEvent();
        ASSERT_TRUE(event);
        EXPECT_EQ(event->kind, c.kind);
        EXPECT_EQ(event->result, c.result);
        EXPECT_EQ(event->serverFile, c.serverFile);
        EXPECT_EQ(event->localFile, localName.isEmpty() ? landing : localName);
        EXPECT_NE(event->thread, QThread::currentThread());
        EXPECT_EQ(testsupport::readFile(landing), c.content);
        // The folder must hold exactly the landing file, so a partial download under another name
        // would show up here, after failures as well.
        EXPECT_EQ(QDir(QFileInfo(landing).path()).entryList(QDir::Files), QStringList({QFileInfo(landing).fileName()}))
            << "no temporary file is left behind";

        const Frame request = fileRequests().back().frame;
        EXPECT_EQ(request.fields.GetUtf8("Path"), c.serverFile);
        EXPECT_EQ(request.fields.GetUInt32("Compress"), c.compress ? 1u : 0u);
        EXPECT_EQ(request.fields.GetUInt32("CommType"), static_cast<std::uint32_t>(ctHQPub));
        // The hash is that of the copy before the download, hence c.old and not the file now on
        // disk, which may have been replaced.
        EXPECT_EQ(request.fields.GetAscii("LocalHash"), c.old ? md5Of(*c.old) : QString());
    }
}

TEST_F(FileRoleTest, StreamRolesReceiveTheContentAndWriteNothing)
{
    role_.SetIsStream(true);
    role_.SetIsCompress(true);
    // An old copy at the default landing place makes both mistakes visible: writing the stream
    // would change it, and hashing it would fill LocalHash.
    testsupport::writeFile(folder("app/SORT/SortData.dat"), "old");
    role_.SendCommand("SORT\\SortData.dat", 0, 0);

    const std::optional<FileEvent> event = nextEvent();
    ASSERT_TRUE(event);
    EXPECT_EQ(event->kind, EventKind::Stream);
    EXPECT_EQ(event->result, GFE_NoError);
    // Compression is on, so equality with the plain content also shows that the stream was
    // unpacked before the event.
    EXPECT_EQ(event->stream, files_.at("SORT\\SortData.dat"));
    EXPECT_EQ(testsupport::readFile(folder("app/SORT/SortData.dat")), "old");
    EXPECT_EQ(fileRequests().back().frame.fields.GetAscii("LocalHash"), QString()) << "a stream is always sent";
}

TEST_F(FileRoleTest, AddCommandExecuteAsksForTheQueuedFiles)
{
    role_.AddCommand("BaseData\\QG.dat", 0, 0);
    role_.AddCommand("SORT\\SortData.dat", folder("custom/sort.dat"), 0, 0);
    role_.AddCommand("BaseData\\None.dat", 0, 0);
    // An immediate command sent after three queued ones. Once its event is in, a request count of
    // 1 shows that the queue was held back.
    role_.SendCommand("BaseData\\QG.dat", folder("custom/first.dat"), 0, 0);
    ASSERT_TRUE(nextEvent());
    EXPECT_EQ(fileRequests().size(), 1u) << "nothing queued goes out before AddCommandExecute";

    role_.AddCommandExecute();
    // Keyed by server path, so the test does not depend on the order in which the three answers
    // arrive.
    std::map<QString, GETFILEERROR> results;
    for (int i = 0; i < 3; ++i) {
        const std::optional<FileEvent> event = nextEvent();
        ASSERT_TRUE(event);
        results[event->serverFile] = event->result;
    }
    EXPECT_EQ(results, (std::map<QString, GETFILEERROR>{
                           {"BaseData\\QG.dat", GFE_NoError},
                           {"SORT\\SortData.dat", GFE_NoError},
                           {"BaseData\\None.dat", GFE_NoFile},
                       }));
    EXPECT_EQ(testsupport::readFile(folder("custom/sort.dat")), files_.at("SORT\\SortData.dat"));
}

TEST_F(FileRoleTest, LocalPathLeavingItsFolderIsRefusedWithoutAskingTheServer)
{
    struct Case {
        const char* serverFile;
        const char* localName;
    };
    // The second path enters one folder and climbs two, ending one above the start. The third has
    // a harmless server path, and its local name does the climbing.
    const Case cases[] = {
        {"..\\QG.dat", ""},
        {"BaseData\\..\\..\\QG.dat", ""},
        {"BaseData\\QG.dat", "..\\outside.dat"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.serverFile);
        role_.SendCommand(c.serverFile, c.localName, 0, 0);
        const std::optional<FileEvent> event = nextEvent();
        ASSERT_TRUE(event);
        EXPECT_EQ(event->kind, EventKind::Fail);
        EXPECT_EQ(event->result, GFE_NoFile);
        EXPECT_TRUE(logShows(QStringLiteral("refused: the local path leaves its folder")));
    }
    // A permitted download closes the test: when its event arrives the server has been reached,
    // and a count of 1 then means that none of the three refused commands was sent.
    role_.SendCommand("BaseData\\QG.dat", 0, 0);
    ASSERT_TRUE(nextEvent());
    ASSERT_EQ(fileRequests().size(), 1u) << "only the good path reached the server";
    EXPECT_FALSE(QFileInfo::exists(folder("outside.dat")));
}

// A role without a wait time-out of its own waits the usual 20 s.
TEST_F(FileRoleTest, UnansweredDownloadFailsAfterItsTimeOut)
{
    // Moves time ahead by the time-out, so the 20 s case does not have to be waited out.
    SkippingClock clock;
    // With no handler the fake server still records the request but leaves it unanswered.
    server_.setHandler(nullptr);
    testsupport::writeFile(folder("app/BaseData/QG.dat"), "old");
    for (const auto& [set, waited] : {std::pair{500, 500}, std::pair{0, 20000}}) {
        SCOPED_TRACE(set);
        role_.SetDownWaitTimeOut(set);
        const std::size_t asked = fileRequests().size();
        role_.SendCommand("BaseData\\QG.dat", 0, 0);
        // The clock may be skipped only once the request is out. Skipping earlier could pass
        // before the role's wait begins, and the drop would then not come in time.
        ASSERT_TRUE(waitUntil([&] { return fileRequests().size() == asked + 1; }));
        clock.skip(std::chrono::milliseconds(waited));

        const std::optional<FileEvent> event = nextEvent();
        ASSERT_TRUE(event);
        EXPECT_EQ(event->kind, EventKind::Fail);
        EXPECT_EQ(event->result, GFE_NoConnect);
        EXPECT_EQ(testsupport::readFile(folder("app/BaseData/QG.dat")), "old");
        EXPECT_TRUE(logShows(QStringLiteral("(TestFiles) dropped: no reply within %1 ms").arg(waited)));
    }
}
