#pragma once

#include <QString>

#include <cstdint>

namespace QuoteStore {

// The checked conversions of the numbers of an ex-rights event; each throws
// std::range_error naming the field when the value does not fit.

// A date yyyymmdd: 0 up to the largest Integer.
std::uint32_t QuanDateValue(std::int64_t value, const QString& field);
// An amount or ratio: a finite number within the range of a Single.
float QuanAmountValue(double value, const QString& field);

}  // namespace QuoteStore
