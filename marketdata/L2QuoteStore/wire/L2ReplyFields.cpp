#include "L2QuoteStore/wire/L2ReplyFields.h"

#include <limits>
#include <stdexcept>
#include <string>

namespace L2QuoteStore {

namespace {

template <typename Int>
Int Fit(std::uint32_t value, const QString& name)
{
    if (value > static_cast<std::uint32_t>(std::numeric_limits<Int>::max()))
        throw std::range_error(name.toStdString() + " = " + std::to_string(value) + " is out of range");
    return static_cast<Int>(value);
}

}  // namespace

std::int32_t GetuInt64Optional_DFS(const qpl::TDFieldSet& fields, const QString& name)
{
    if (!fields.IsHasField(name))
        return 0;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(fields.GetUInt64(name)));
}

bool Succeeded(const qpl::TDFieldSet& reply)
{
    static const qpl::FieldName errCode(u"ErrCode");
    const int index = reply.indexOf(errCode);
    return index < 0 || reply.uint32At(index) == 0;
}

std::int32_t FitInt32(std::uint32_t value, const QString& name)
{
    return Fit<std::int32_t>(value, name);
}

std::int8_t FitInt8(std::uint32_t value, const QString& name)
{
    return Fit<std::int8_t>(value, name);
}

}  // namespace L2QuoteStore
