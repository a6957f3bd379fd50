#include "dataserver/FileService.h"

#include "dataserver/ServerLog.h"

#include "ZorCommandKey/HqCommandType.h"
#include "ZorCompresse100/CompressedStreams.h"
#include "classlib/Paths.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

namespace dataserver {
namespace {

using namespace ZorCommandKey;

// Room for the frame around the data.
constexpr qint64 LargestFile = qpl::MaxFrameBody - 64 * 1024;

struct FileRequest {
    QString path;
    QString localHash;
    bool compress = false;
};

FileRequest fileRequest(const qpl::TDFieldSet& fields)
{
    return {fields.GetUtf8(QStringLiteral("Path")),
            fields.IsHasField(QStringLiteral("LocalHash")) ? fields.GetAscii(QStringLiteral("LocalHash")) : QString(),
            qpl::GetUInt32Optional(fields, QStringLiteral("Compress")) != 0};
}

qpl::TDFieldSet outcome(GETFILEERROR result)
{
    qpl::TDFieldSet reply;
    reply.AddUInt32(QStringLiteral("ErrCode"), result);
    if (result != GFE_NoError) {
        const std::string_view text = GETFILEERRORName[result];
        reply.AddUtf8(QStringLiteral("ErrMsg"), QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    }
    return reply;
}

std::optional<QByteArray> readWhole(const QString& path)
{
    QFile file(path);
    if (file.size() > LargestFile || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

// The slow part, on a worker.
qpl::TDFieldSet answer(const QString& contentFolder, const FileRequest& request)
{
    const std::optional<QString> path = contentFile(contentFolder, request.path);
    if (!path)
        return outcome(GFE_NoFile);
    const std::optional<QByteArray> bytes = readWhole(*path);
    if (!bytes) {
        qCWarning(serverLog) << "cannot send" << *path << "(unreadable or larger than a frame)";
        return outcome(GFE_Other);
    }

    const QByteArray hash = QCryptographicHash::hash(*bytes, QCryptographicHash::Md5).toHex();
    if (!request.localHash.isEmpty() && request.localHash.compare(QLatin1StringView(hash), Qt::CaseInsensitive) == 0)
        return outcome(GFE_LocalNewest);

    qpl::TDFieldSet reply = outcome(GFE_NoError);
    reply.AddUInt32(QStringLiteral("Compressed"), request.compress ? 1 : 0);
    reply.AddBytes(QStringLiteral("Data"), request.compress ? ZorCompresse100::ZipStrm(*bytes) : *bytes);
    return reply;
}

}  // namespace

std::optional<QString> contentFile(const QString& contentFolder, const QString& clientPath)
{
    if (clientPath.isEmpty())
        return std::nullopt;
    const std::optional<QString> path = classlib::safeJoin(contentFolder, clientPath);
    if (!path) {
        qCWarning(serverLog) << "refused the path" << clientPath << "outside the content folder";
        return std::nullopt;
    }
    if (!QFileInfo(*path).isFile())
        return std::nullopt;
    return path;
}

FileService::FileService(QString contentFolder) : contentFolder_(std::move(contentFolder))
{
    workers_.setMaxThreadCount(Workers);
}

qpl::TDFieldSet FileService::handle(Session&, Request& request)
{
    // Read here, so that a request lacking a field is answered 400 at once.
    const FileRequest file = fileRequest(request.fields());
    workers_.start([contentFolder = contentFolder_, file, reply = request.defer()] {
        try {
            reply(answer(contentFolder, file));
        } catch (const std::exception& e) {
            qCWarning(serverLog) << "cannot send" << file.path << ":" << e.what();
            reply(outcome(GFE_Other));
        }
    });
    return {};
}

}  // namespace dataserver
