#pragma once

// Reading level-2 replies. Optional fields are read with the framework's
// getters, which serve a whole reply and a sequence entry alike (both are
// field sets): qpl::GetUInt32Optional and qpl::GetDecimalOptional answer 0,
// qpl::GetStringOptional "0", for an absent field. What follows is the
// level-2 centre's own.

#include "L2QuoteStore_export.h"

#include "ZorPlugInterface/contract/Guard.h"

#include "qpl/FieldSet.h"

#include <QString>

#include <cstdint>
#include <utility>

namespace L2QuoteStore {

// The low 32 bits of a 64-bit field as a signed integer; 0 when absent. (The
// level-1 centre's QuoteStore::GetuInt64Optional_DFS refuses a value beyond
// 32 bits instead: its replies carry no wider values.)
L2QUOTESTORE_EXPORT std::int32_t GetuInt64Optional_DFS(const qpl::TDFieldSet& fields, const QString& name);

// An unsigned value read for a signed 32-bit or 8-bit figure; throws
// std::range_error naming the field for one that does not fit, which fails
// the reply's handler.
L2QUOTESTORE_EXPORT std::int32_t FitInt32(std::uint32_t value, const QString& name);
L2QUOTESTORE_EXPORT std::int8_t FitInt8(std::uint32_t value, const QString& name);

// The reply's "ErrCode", 0 when absent. One that is no number throws
// qpl::FieldError, which fails the reply's handler.
L2QUOTESTORE_EXPORT std::uint32_t ErrCode(const qpl::TDFieldSet& reply);
// "ErrCode" is 0 or absent.
L2QUOTESTORE_EXPORT bool Succeeded(const qpl::TDFieldSet& reply);

// A server decimal read for a single-precision figure; throws
// std::range_error naming the field for one that is not finite or beyond the
// range of a single, which fails the reply's handler.
L2QUOTESTORE_EXPORT float FitSingle(double value, const QString& name);

// Runs a reply handler or request of the level-2 unit: a failure is reported
// as the routine's, and the locks it took are released as it unwinds.
template <typename Body>
void RunL2Handler(const QString& routine, Body&& body)
{
    ZorPlugInterface::RunGuarded(QStringLiteral("L2QuoteStore"), QStringLiteral("L2QuoteStoreUnit"), routine,
                                 std::forward<Body>(body));
}

}  // namespace L2QuoteStore
