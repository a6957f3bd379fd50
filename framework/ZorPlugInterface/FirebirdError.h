#pragma once

#include <QString>

#include <ibase.h>

#include <stdexcept>

namespace ZorPlugInterface {

// A call of the Firebird client library failed; the message is the engine's.
class EFirebirdError : public std::runtime_error {
public:
    explicit EFirebirdError(const QString& message);
    // The message of a failed call's status vector.
    explicit EFirebirdError(const ISC_STATUS* status);

    QString message() const { return QString::fromUtf8(what()); }
};

// The readable text of a status vector, its messages joined by blanks.
QString firebirdStatusText(const ISC_STATUS* status);

}  // namespace ZorPlugInterface
