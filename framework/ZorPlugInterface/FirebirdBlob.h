#pragma once

#include <QByteArray>

#include <ibase.h>

namespace ZorPlugInterface {

class TFirebirdTransaction;

// The whole content of the blob `id`; throws EFirebirdError.
QByteArray readFirebirdBlob(TFirebirdTransaction& transaction, ISC_QUAD id);
// A new blob holding `content`, to be bound to a parameter; throws EFirebirdError.
ISC_QUAD writeFirebirdBlob(TFirebirdTransaction& transaction, const QByteArray& content);

}  // namespace ZorPlugInterface
