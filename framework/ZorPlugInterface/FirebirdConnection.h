#pragma once

#include <QString>

#include <ibase.h>

namespace ZorPlugInterface {

// One attachment to a database file through the Firebird client library.
// Text travels as UTF-8 in both directions.
class TFirebirdConnection {
public:
    // Attaches to `fileName` as `user`; throws EFirebirdError with the engine's message.
    TFirebirdConnection(const QString& fileName, const QString& user, const QString& password);
    // Detaches; transactions on the connection must have ended before.
    ~TFirebirdConnection();
    TFirebirdConnection(const TFirebirdConnection&) = delete;
    TFirebirdConnection& operator=(const TFirebirdConnection&) = delete;

    isc_db_handle* handle() { return &FHandle; }

private:
    isc_db_handle FHandle = 0;
};

}  // namespace ZorPlugInterface
