/*
 * Turns the raw numbers of level-2 replies into narrower types, throwing where a checked value
 * does not fit and reading an absent optional field as 0.
 */
#include "L2QuoteStore/wire/L2ReplyFields.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace L2QuoteStore {

namespace {

[[noreturn]] void OutOfRange(const QString& name, const QString& value)
{
    throw std::range_error(QStringLiteral("%1 = %2 is out of range").arg(name, value).toStdString());
}

template <typename Int>
Int Fit(std::uint32_t value, const QString& name)
{
    // Compared as unsigned, so no value turns negative: for std::int8_t 127 passes and 128 throws.
    if (value > static_cast<std::uint32_t>(std::numeric_limits<Int>::max()))
        OutOfRange(name, QString::number(value));
    return static_cast<Int>(value);
}

}  // namespace

std::int32_t GetuInt64Optional_DFS(const qpl::TDFieldSet& fields, const QString& name)
{
    if (!fields.IsHasField(name))
        return 0;
    // Drops the high half without a check: 4294967301 gives 5, 4294967295 gives -1.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(fields.GetUInt64(name)));
}

std::uint32_t ErrCode(const qpl::TDFieldSet& reply)
{
    static const qpl::FieldName errCode(u"ErrCode");
    const int index = reply.indexOf(errCode);
    return index < 0 ? 0 : reply.uint32At(index);
}

bool Succeeded(const qpl::TDFieldSet& reply)
{
    return ErrCode(reply) == 0;
}

std::int32_t FitInt32(std::uint32_t value, const QString& name)
{
    return Fit<std::int32_t>(value, name);
}

std::int8_t FitInt8(std::uint32_t value, const QString& name)
{
    return Fit<std::int8_t>(value, name);
}

float FitSingle(double value, const QString& name)
{
    // NaN compares false with the limit, so it needs the isfinite test.
    if (!std::isfinite(value) || std::fabs(value) > double(std::numeric_limits<float>::max()))
        OutOfRange(name, QString::number(value));
    return static_cast<float>(value);
}

}  // namespace L2QuoteStore
