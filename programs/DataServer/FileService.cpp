#include "DataServer/FileService.h"

#include "DataServer/ServerLog.h"

#include "ZorCommandKey/HqCommandType.h"
#include "ZorCompresse100/CompressedStreams.h"

#include <QCryptographicHash>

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

// The slow part, on a worker.
qpl::TDFieldSet answer(const ContentFiles& files, const FileRequest& request)
{
    const ContentFiles::File file = files.read(request.path, LargestFile);
    if (file.outcome == ContentFiles::Outcome::NoFile)
        return outcome(GFE_NoFile);
    if (file.outcome == ContentFiles::Outcome::Unreadable)
        return outcome(GFE_Other);
    const QByteArray& bytes = file.bytes;

    const QByteArray hash = QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex();
    if (!request.localHash.isEmpty() && request.localHash.compare(QLatin1StringView(hash), Qt::CaseInsensitive) == 0)
        return outcome(GFE_LocalNewest);

    qpl::TDFieldSet reply = outcome(GFE_NoError);
    reply.AddUInt32(QStringLiteral("Compressed"), request.compress ? 1 : 0);
    reply.AddBytes(QStringLiteral("Data"), request.compress ? ZorCompresse100::ZipStrm(bytes) : bytes);
    return reply;
}

}  // namespace

FileService::FileService(const ContentFiles& files) : files_(files)
{
    workers_.setMaxThreadCount(Workers);
}

qpl::TDFieldSet FileService::handle(Session&, Request& request)
{
    // Read here, so that a request lacking a field is answered 400 at once.
    const FileRequest file = fileRequest(request.fields());
    workers_.start([&files = files_, file, reply = request.defer()] {
        try {
            reply(answer(files, file));
        } catch (const std::exception& e) {
            qCWarning(serverLog) << "cannot send" << file.path << ":" << e.what();
            reply(outcome(GFE_Other));
        }
    });
    return {};
}

}  // namespace dataserver
