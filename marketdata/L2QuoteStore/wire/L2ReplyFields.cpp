#include "L2QuoteStore/wire/L2ReplyFields.h"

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

}  // namespace L2QuoteStore
