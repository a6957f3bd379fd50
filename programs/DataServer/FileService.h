#pragma once

#include "dataserver_export.h"

#include "DataServer/ContentFiles.h"
#include "DataServer/HandlerRegistry.h"
#include "DataServer/MessageKey.h"

#include <QThreadPool>

namespace dataserver {

class Session;

// Service "FILE", message 1: one of the content files. The reply's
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

    // The files must outlive the service.
    explicit FileService(const ContentFiles& files);

    // Defers the reply; what it returns is never sent.
    qpl::TDFieldSet handle(Session& session, Request& request);

    // Files worked on at once; more wait their turn.
    static constexpr int Workers = 2;

private:
    const ContentFiles& files_;
    QThreadPool workers_;  // waits for the files in work when it goes
};

}  // namespace dataserver
