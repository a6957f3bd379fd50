/*
 * Narrows the 64-bit and double numbers of an ex-rights event to their 32-bit types, throwing
 * std::range_error with the field name and the value instead of wrapping or overflowing.
 */
#include "QuoteStore/exrights/detail/QuanValues.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace QuoteStore {

namespace {

[[noreturn]] void failRange(const QString& field, const QString& value)
{
    throw std::range_error(QStringLiteral("%1 out of range: %2").arg(field, value).toStdString());
}

}  // namespace

std::uint32_t QuanDateValue(std::int64_t value, const QString& field)
{
    if (value < 0 || value > std::numeric_limits<std::int32_t>::max())
        failRange(field, QString::number(value));
    return static_cast<std::uint32_t>(value);
}

float QuanAmountValue(double value, const QString& field)
{
    // NaN needs the isfinite test, because its comparison with the float maximum is false.
    if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max())
        failRange(field, QString::number(value));
    return static_cast<float>(value);
}

}  // namespace QuoteStore
