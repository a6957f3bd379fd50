#pragma once

#include <QByteArray>

#include <ibase.h>

namespace firebird {

class Transaction;

// The whole content of the blob `id`; throws Error.
QByteArray readBlob(Transaction& transaction, ISC_QUAD id);
// A new blob holding `content`, to be bound to a parameter; throws Error.
ISC_QUAD writeBlob(Transaction& transaction, const QByteArray& content);

}  // namespace firebird
