#pragma once

#include "QuoteStore_export.h"

#include "qpl/FieldSet.h"

#include <QString>

#include <cstdint>

// Reply fields a reply may lack. A message and an entry of a sequence are the
// same field set here, so the "_DFS" forms (for entries) are the same
// functions under the names the feed code knows. A field of another type
// throws qpl::FieldError, as the typed getters do.
namespace QuoteStore {

// 0 when absent.
QUOTESTORE_EXPORT std::uint32_t GetuInt32Optional(const qpl::TDFieldSet& fields, const QString& name);
// 0.0 when absent; the value as a single-precision number.
QUOTESTORE_EXPORT float GetDecimalOptional(const qpl::TDFieldSet& fields, const QString& name);
// "0" when absent.
QUOTESTORE_EXPORT QString GetStringOptional(const qpl::TDFieldSet& fields, const QString& name);
// 0 when absent; throws std::range_error for a value beyond a 32-bit integer.
QUOTESTORE_EXPORT std::int32_t GetuInt64Optional_DFS(const qpl::TDFieldSet& fields, const QString& name);

inline constexpr auto& GetuInt32Optional_DFS = GetuInt32Optional;
inline constexpr auto& GetDecimalOptional_DFS = GetDecimalOptional;
inline constexpr auto& GetStringOptional_DFS = GetStringOptional;

}  // namespace QuoteStore
