#pragma once

#include "dataserver_export.h"

#include <QString>

#include <functional>

namespace dataserver {

class DataServer;

// The base address of the server's HTTP port, as the pages and documents its
// files point to are reached: "http://127.0.0.1:9101", without a closing
// slash. Asked when a file is made, since the port is known only once the
// server listens.
using WebBase = std::function<QString()>;

// The server's HTTP port at the address it listens on, the loopback when it
// listens on every address. The server must outlive the function.
DATASERVER_EXPORT WebBase webBaseOf(const DataServer& server);

}  // namespace dataserver
