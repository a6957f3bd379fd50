/*
 * Turns the deal list of a reply into deal records. One path serves both list forms: a TDealFields
 * constant names the list and says which integers must be present, DealsOf walks the entries in
 * order, and DealOf reads and checks the fields of each. An exception from any entry leaves the
 * loop, so the caller never receives part of a list.
 */
#include "QuoteStore/feed/detail/DealReply.h"

#include "qpl/FieldSet.h"

#include <limits>
#include <stdexcept>
#include <string>

namespace QuoteStore {

namespace {

enum class TFieldPresence { Required, Optional };

struct TDealFields {
    QString list;
    TFieldPresence flagMoment;
    TFieldPresence dealCount;
};

const TDealFields DealExFields{QStringLiteral("DealData_List"), TFieldPresence::Required, TFieldPresence::Required};
const TDealFields AHDealFields{QStringLiteral("AH_DealDataSeq"), TFieldPresence::Optional, TFieldPresence::Optional};

std::uint32_t ReadUInt32(const qpl::TDFieldSet& entry, const QString& name, TFieldPresence presence)
{
    return presence == TFieldPresence::Required ? entry.GetUInt32(name) : qpl::GetUInt32Optional(entry, name);
}

// The side flag stands in the millions; the rest is hhmmss.
std::uint32_t CheckedFlagMoment(std::uint32_t flagMoment)
{
    // 1093000 leaves 93000, read as 9, 30 and 0, and passes; 1096000 gives minute 60 and throws.
    // The value is returned with its flag still in the millions.
    const std::uint32_t moment = flagMoment % 1000000;
    if (moment / 10000 > 23 || moment / 100 % 100 > 59 || moment % 100 > 59)
        throw std::range_error("deal time out of range: " + std::to_string(flagMoment));
    return flagMoment;
}

float CheckedAmount(const qpl::TDFieldSet& entry, const QString& name)
{
    const double value = qpl::GetDecimalOptional(entry, name);
    // The negated form also refuses NaN, for which both comparisons are false. It has to stand
    // before the cast, as a double beyond the float range has no defined conversion.
    if (!(value >= 0 && value <= std::numeric_limits<float>::max()))
        throw std::range_error("deal " + name.toStdString() + " out of range");
    return static_cast<float>(value);
}

TDealDataItem DealOf(const qpl::TDFieldSet& entry, const TDealFields& fields)
{
    TDealDataItem deal{};
    deal.FlagMoment = CheckedFlagMoment(ReadUInt32(entry, QStringLiteral("FlagMoment"), fields.flagMoment));
    deal.Price = CheckedAmount(entry, QStringLiteral("Price"));
    deal.Volume = CheckedAmount(entry, QStringLiteral("Volume"));
    deal.DealCount = ReadUInt32(entry, QStringLiteral("DealCount"), fields.dealCount);
    return deal;
}

TDealDataList DealsOf(const qpl::TDFieldSet& reply, const TDealFields& fields)
{
    TDealDataList deals;
    // A reply without the list gives the same empty result as a list without entries.
    if (!reply.IsHasField(fields.list))
        return deals;
    const qpl::TDSequence list = reply.GetSequence(fields.list);
    deals.reserve(static_cast<std::size_t>(list.Size()));
    for (const qpl::TDFieldSet& entry : list.entries())
        deals.push_back(DealOf(entry, fields));
    return deals;
}

}  // namespace

TDealDataList ConvertQPLToStockDealData(const qpl::TDFieldSet& reply)
{
    return DealsOf(reply, DealExFields);
}

TDealDataList ConvertQPLToStockDealDataEX(const qpl::TDFieldSet& reply)
{
    return DealsOf(reply, AHDealFields);
}

}  // namespace QuoteStore
