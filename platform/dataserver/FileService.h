#pragma once

#include "dataserver_export.h"

#include "dataserver/HandlerRegistry.h"
#include "dataserver/MessageKey.h"

#include <QString>
#include <QThreadPool>

#include <optional>

namespace dataserver {

class Session;

// The local file a client's path names inside the content folder: backslashes
// or slashes, any letter case. Nothing for a path that is absolute, has a drive
// letter or a ".." component, leads out of the folder (links followed) or names
// no regular file; a refused path is logged.
DATASERVER_EXPORT std::optional<QString> contentFile(const QString& contentFolder, const QString& clientPath);

// Service "FILE", message 1: a file of the content folder. The reply's
// "ErrCode" is the download outcome (GETFILEERROR): GFE_NoError with the bytes
// in "Data" (in the length-prefixed compressed form when "Compress" asked for
// it, "Compressed" telling which), GFE_LocalNewest when the client's
// "LocalHash" is the file's MD5, GFE_NoFile, or GFE_Other when the file cannot
// be read or is too large for one frame.
//
// Files are found, read, hashed and compressed on workers of the service's
// own, so that a large file holds up no other client; the reply follows when
// the work is done.
class DATASERVER_EXPORT FileService {
public:
    static MessageKey key() { return {QStringLiteral("FILE"), 1}; }

    explicit FileService(QString contentFolder);

    // Defers the reply; what it returns is never sent.
    qpl::TDFieldSet handle(Session& session, Request& request);

    // Files worked on at once; more wait their turn.
    static constexpr int Workers = 2;

private:
    QString contentFolder_;
    QThreadPool workers_;  // waits for the files in work when it goes
};

}  // namespace dataserver
