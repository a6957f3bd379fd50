#pragma once

#include "dataserver_export.h"

#include "DataServer/HandlerRegistry.h"
#include "DataServer/MessageKey.h"

#include <functional>
#include <vector>

namespace dataserver {

class Session;
struct DirectoryUrl;

// Service "DIRSVC", message 1: the base addresses of the content, as a
// sequence "Urls" of {"Name", "Url"}. "WebInfo" is the server's HTTP port at
// the address the client reached the server at; the configured addresses
// follow, those without a scheme below the same HTTP base.
class DATASERVER_EXPORT DirectoryService {
public:
    static MessageKey key() { return {QStringLiteral("DIRSVC"), 1}; }

    DirectoryService(const std::vector<DirectoryUrl>& urls, std::function<quint16()> httpPort);

    qpl::TDFieldSet handle(Session& session, Request& request) const;

private:
    const std::vector<DirectoryUrl>& urls_;
    std::function<quint16()> httpPort_;
};

}  // namespace dataserver
