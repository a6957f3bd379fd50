/*
 * Turns each download command into one request and matches the outcome back to it by sequence
 * number. SendCommand posts start to the file dispatcher; start sends the request and records the
 * Download in downloads_; the link's two callbacks post finish, or a GFE_NoConnect failure, to the
 * same dispatcher. As all access to downloads_ happens there, the map needs no lock, while queue_
 * is filled on the callers' threads and has its own mutex. An entry leaves the map before its
 * event is raised, so a download ends with one event at most.
 */
#include "qpl/FileRole.h"

#include "qpl/Framework.h"
#include "qpl/LocalFiles.h"

#include "ZorCompresse100/CompressedStreams.h"
#include "classlib/Paths.h"

#include <QDir>

#include <optional>

namespace qpl {

using namespace ZorCommandKey;

namespace {

const QString FileService = QStringLiteral("FILE");
constexpr std::uint32_t FileMessageId = 1;
// The wait of a role that sets none: the one most roles set.
constexpr int UsualWaitTimeOutMs = 20000;

// Where a file is written: the local name given (absolute, or relative to the
// application folder), else its server path under the application folder.
std::optional<QString> landingPath(const QString& serverFile, const QString& localName)
{
    const QString folder = Framework::instance().applicationFolder();
    if (localName.isEmpty())
        return classlib::safeJoin(folder, serverFile);
    // Only the tested copy has its backslashes turned round, so a name is judged alike with either
    // separator; localPath gets the name as given.
    if (QDir::isAbsolutePath(QString(localName).replace(u'\\', u'/')))
        return classlib::localPath(localName);
    return classlib::safeJoin(folder, localName);
}

GETFILEERROR resultOf(const TDMessage& reply)
{
    const auto code = reply.findUInt32(QStringLiteral("ErrCode"));
    // A missing code, or one at or above GETFILEERRORCount, reads as GFE_Other; the range is
    // checked before the cast.
    return code && *code < GETFILEERRORCount ? static_cast<GETFILEERROR>(*code) : GFE_Other;
}

}  // namespace

TQPLAsynDownFileRole::TQPLAsynDownFileRole()
    : link_(
          ComponentLink::newChannel(),
          [this](Frame frame) {
              if (frame.kind != FrameKind::Reply)
                  return;
              // Posted rather than handled here, so that downloads_ stays on the file thread. The
              // fields are moved into the task because frame ends with this call.
              link_.post(Framework::instance().dispatchers().files(),
                         [this, sequence = frame.sequence, fields = std::move(frame.fields)] {
                             finish(sequence, fields);
                         });
          },
          [this](std::uint64_t sequence) {
              link_.post(Framework::instance().dispatchers().files(), [this, sequence] {
                  // The node is empty when the answer was handled first; the late notice then
                  // raises nothing.
                  if (auto node = downloads_.extract(sequence); !node.empty())
                      fail(node.mapped(), GFE_NoConnect);
              });
          })
{
}

TQPLAsynDownFileRole::~TQPLAsynDownFileRole()
{
    // Must come before the members go, since the posted tasks use this object. A subclass may have
    // called it already, so detach can run twice on one link.
    StopEvents();
}

void TQPLAsynDownFileRole::StopEvents()
{
    link_.detach();
}

void TQPLAsynDownFileRole::SendCommand(const QString& serverFile, const QString& localFile, int, int)
{
    // The names are captured by value: the caller's strings may be gone when the task runs.
    link_.post(Framework::instance().dispatchers().files(),
               [this, serverFile, localFile] { start(serverFile, localFile); });
}

void TQPLAsynDownFileRole::SendCommand(const QString& serverFile, int, int)
{
    SendCommand(serverFile, QString(), 0, 0);
}

void TQPLAsynDownFileRole::AddCommand(const QString& serverFile, const QString& localFile, int, int)
{
    std::lock_guard lock(queueMutex_);
    queue_.emplace_back(serverFile, localFile);
}

void TQPLAsynDownFileRole::AddCommand(const QString& serverFile, int, int)
{
    AddCommand(serverFile, QString(), 0, 0);
}

void TQPLAsynDownFileRole::AddCommandExecute()
{
    std::vector<std::pair<QString, QString>> queued;
    {
        // Swapping the queue out under the lock means two concurrent calls cannot ask for the same
        // entry twice, and files added from here on wait for the next call. Sending happens after
        // the lock is released.
        std::lock_guard lock(queueMutex_);
        queued.swap(queue_);
    }
    for (const auto& [serverFile, localFile] : queued)
        SendCommand(serverFile, localFile, 0, 0);
}

void TQPLAsynDownFileRole::start(const QString& serverFile, const QString& localName)
{
    // The stream flag is copied into the download, so changing the role's setting later does not
    // alter how this answer is handled.
    Download download{serverFile, localName, QString(), isStream_};
    if (!download.stream) {
        const std::optional<QString> path = landingPath(serverFile, localName);
        if (!path) {
            log(QStringLiteral("download of %1 to \"%2\" refused: the local path leaves its folder").arg(serverFile, localName));
            fail(download, GFE_NoFile);
            return;
        }
        download.path = *path;
        if (download.localFile.isEmpty())
            download.localFile = download.path;
    }
    TDMessage request;
    request.AddUtf8(QStringLiteral("Path"), serverFile);
    request.AddUInt32(QStringLiteral("Compress"), isCompress_ ? 1 : 0);
    // Streams have no local copy to compare and send an empty digest, as does a file that does not
    // exist yet.
    request.AddAscii(QStringLiteral("LocalHash"), download.stream ? QString() : localDigest(download.path));
    request.AddUInt32(QStringLiteral("CommType"), commType_);
    // The number is known only when send returns, so the entry is stored afterwards. An answer
    // arriving in between is posted behind this task on the file thread, and finish still finds
    // the entry.
    const std::uint64_t sequence =
        link_.send(Frame{FrameKind::Request, 0, 0, FileService, FileMessageId, QStringLiteral("File"), request},
                   waitTimeOutMs(), componentName_);
    downloads_.emplace(sequence, std::move(download));
}

void TQPLAsynDownFileRole::finish(std::uint64_t sequence, const TDMessage& reply)
{
    // The node owns the Download, which keeps the reference below valid until the event handler
    // has returned.
    auto node = downloads_.extract(sequence);
    if (node.empty())
        return;
    const Download& download = node.mapped();
    switch (const GETFILEERROR result = resultOf(reply)) {
    case GFE_NoError:
        deliver(download, reply);
        break;
    // Counts as success although nothing is written; the handler can tell it apart by the code.
    case GFE_LocalNewest:
        succeed(download, result);
        break;
    default:
        fail(download, result);
        break;
    }
}

void TQPLAsynDownFileRole::deliver(const Download& download, const TDMessage& reply)
{
    const QString dataField = QStringLiteral("Data");
    // Without this check an answer that reports no error but lacks its bytes could replace a good
    // local file with an empty one.
    if (reply.typeOf(dataField) != FieldType::Bytes) {
        log(QStringLiteral("download of %1 failed: the answer holds no data").arg(download.serverFile));
        fail(download, GFE_Other);
        return;
    }
    const QByteArray sent = reply.GetBytes(dataField);
    QByteArray data = sent;
    if (GetUInt32Optional(reply, QStringLiteral("Compressed")) != 0) {
        data = ZorCompresse100::UnzipStrm(sent);
        // An empty result means damage only if bytes were sent; an empty Data field passes as an
        // empty file.
        if (data.isEmpty() && !sent.isEmpty()) {
            log(QStringLiteral("download of %1 failed: damaged compressed data").arg(download.serverFile));
            fail(download, GFE_Other);
            return;
        }
    }
    if (download.stream) {
        runLogged(Framework::instance().log(), componentName_ + QStringLiteral(" stream event"), [&] {
            if (onReciveStearm_)
                onReciveStearm_(this, download.serverFile, download.localFile, GFE_NoError, data);
        });
        return;
    }
    // The success event waits until the file is in place, so its handler can open it at once.
    if (QString error; !storeFile(download.path, data, &error)) {
        log(QStringLiteral("download of %1 failed: %2").arg(download.serverFile, error));
        fail(download, GFE_Other);
        return;
    }
    succeed(download, GFE_NoError);
}

void TQPLAsynDownFileRole::succeed(const Download& download, GETFILEERROR result)
{
    raise(onReciveAFile_, download, result);
}

void TQPLAsynDownFileRole::fail(const Download& download, GETFILEERROR result)
{
    raise(onReciveAFileFail_, download, result);
}

void TQPLAsynDownFileRole::raise(const TReciveAFileEvent& event, const Download& download, GETFILEERROR result)
{
    runLogged(Framework::instance().log(), componentName_ + QStringLiteral(" file event"), [&] {
        if (event)
            event(this, download.serverFile, download.localFile, result);
    });
}

int TQPLAsynDownFileRole::waitTimeOutMs() const
{
    // Zero and negative settings both give 20000; a setting of 5000 stays 5000.
    return downWaitTimeOut_ > 0 ? downWaitTimeOut_ : UsualWaitTimeOutMs;
}

void TQPLAsynDownFileRole::log(const QString& text) const
{
    Framework::instance().log().write(componentName_ + QStringLiteral(": ") + text);
}

}  // namespace qpl
