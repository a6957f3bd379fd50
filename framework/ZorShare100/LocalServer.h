#pragma once

#include "ZorShare100_export.h"

#include <QString>

namespace ZorShare100 {

// The base address ("http://host:port/") of the HTTP port of the data server
// the terminal started itself; empty when it started none. The host sets it
// once that server listens, before it loads the packages, so that pages whose
// settings name no web address of their own can fall back on that server.
// Safe to read from any thread.
ZORSHARE100_EXPORT void SetLocalServerHttpBase(const QString& base);
ZORSHARE100_EXPORT QString LocalServerHttpBase();

}  // namespace ZorShare100
