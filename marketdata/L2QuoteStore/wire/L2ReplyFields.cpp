#include "L2QuoteStore/wire/L2ReplyFields.h"

#include <cmath>
#include <limits>

namespace L2QuoteStore {

std::int32_t Low32(std::uint64_t value)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

std::int32_t GetuInt64Optional_DFS(const qpl::TDFieldSet& fields, qpl::FieldName name)
{
    const int index = fields.indexOf(name);
    return index < 0 ? 0 : Low32(fields.uint64At(index));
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

float FitSingle(double value, const QString& name)
{
    if (!std::isfinite(value) || std::fabs(value) > double(std::numeric_limits<float>::max()))
        throw std::range_error(QStringLiteral("%1 = %2 is out of range").arg(name).arg(value).toStdString());
    return static_cast<float>(value);
}

}  // namespace L2QuoteStore
