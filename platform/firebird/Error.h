#pragma once

#include "firebird_export.h"

#include <QString>

#include <stdexcept>

namespace firebird {

// A call of the Firebird client library failed; the message is the engine's.
class FIREBIRD_EXPORT Error : public std::runtime_error {
public:
    enum class Cause { Other, DamagedDatabase };

    explicit Error(const QString& message, Cause cause = Cause::Other);

    QString message() const { return QString::fromUtf8(what()); }
    // The engine found the database file itself damaged (not a database, an
    // on-disk structure it cannot read, a page that fails its checks, shorter
    // than its header says), as opposed to a file it may not open, one that
    // another engine holds, or a failure of the system.
    bool damagedDatabase() const { return cause_ == Cause::DamagedDatabase; }

private:
    Cause cause_;
};

}  // namespace firebird
