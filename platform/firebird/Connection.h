#pragma once

#include "firebird_export.h"

#include <QString>

#include <cstdint>

namespace firebird {

// One attachment to a database file through the Firebird client library,
// embedded. Text travels as UTF-8 in both directions.
class FIREBIRD_EXPORT Connection {
public:
    // Attaches to `fileName` as `user`; throws Error with the engine's message.
    Connection(const QString& fileName, const QString& user, const QString& password);
    // Detaches; transactions on the connection must have ended before.
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // The client library's attachment handle (isc_db_handle).
    std::uint32_t* handle() { return &FHandle; }

private:
    std::uint32_t FHandle = 0;
};

}  // namespace firebird
