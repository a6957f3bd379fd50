#pragma once

#include "QuoteStore_export.h"

#include "qpl/FieldSet.h"

#include <QString>

#include <cstdint>

// Reply fields a reply may lack. The framework's getters serve a whole reply
// and an entry of a sequence alike (both are field sets) and are found from a
// field set argument without qualification: GetUInt32Optional (0 when
// absent), GetDecimalOptional (0) and GetStringOptional ("0"). A field of
// another type throws qpl::FieldError, as the typed getters do.
namespace QuoteStore {

// A 64-bit field as a 32-bit integer, 0 when absent; throws std::range_error
// for a value beyond a 32-bit integer.
QUOTESTORE_EXPORT std::int32_t GetuInt64Optional_DFS(const qpl::TDFieldSet& fields, const QString& name);

}  // namespace QuoteStore
