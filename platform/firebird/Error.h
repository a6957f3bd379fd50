#pragma once

#include "firebird_export.h"

#include <QString>

#include <stdexcept>

namespace firebird {

// A call of the Firebird client library failed; the message is the engine's.
class FIREBIRD_EXPORT Error : public std::runtime_error {
public:
    explicit Error(const QString& message);

    QString message() const { return QString::fromUtf8(what()); }
};

}  // namespace firebird
