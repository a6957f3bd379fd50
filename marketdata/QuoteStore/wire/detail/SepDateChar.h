#pragma once

#include "QuoteStore_export.h"

#include <QChar>
#include <QString>

#include <span>

namespace QuoteStore {

// Copies the first count characters of s (as it is, blanks included) into
// dest, unless s is blank. Throws std::out_of_range, writing nothing, when s
// or dest holds fewer than count characters.
QUOTESTORE_EXPORT void SepDateChar(const QString& s, std::span<QChar> dest, int count);

}  // namespace QuoteStore
