/*
 * Converts order and deal replies, and raw deal streams, into the lists that stock objects store.
 * Both deal sources are first brought to the same TL2DealDataListEx record and then go through
 * DealListItemOf, so a reply and a stream pack their deals by one rule. The functions keep no
 * state of their own apart from constant field names, and a list is returned only after its last
 * entry has been converted.
 */
#include "L2QuoteStore/streams/L2StreamConversions.h"

#include "L2QuoteStore/files/L2Records.h"
#include "L2QuoteStore/streams/L2StreamRecords.h"
#include "L2QuoteStore/streams/detail/L2ReplyFields.h"

#include "classlib/DelphiMath.h"

#include <limits>
#include <stdexcept>

namespace L2QuoteStore {

namespace {

TDealDataItem DealListItemOf(const TL2DealDataListEx& deal)
{
    // The remainder clears anything above the six time digits before the flag is put there: moment
    // 93015 with flag 2 becomes 2093015. The sum is made in 64 bits so that a large flag cannot
    // wrap round unnoticed.
    const std::uint64_t flagMoment = deal.FlagMoment % 1000000 + std::uint64_t(deal.BuySellFlag) * 1000000;
    const auto dealCount = classlib::roundHalfEven<std::int32_t>(deal.TradeCount);
    // A flag of 4295 already gives at least 4295000000, beyond the 32-bit limit of 4294967295, and
    // is refused. The empty rounding result must be tested before dealCount is dereferenced.
    // Halves go to the even number, so a count of 2.5 is kept as 2 and 3.5 as 4.
    if (flagMoment > std::numeric_limits<std::uint32_t>::max() || !dealCount || *dealCount < 0)
        throw std::range_error("Range check error");
    return {static_cast<std::uint32_t>(flagMoment), deal.NowPrice, deal.DeltaVol,
            static_cast<std::uint32_t>(*dealCount)};
}

}  // namespace

TL2OrderDataItemList ConvertQPLToOrderDataList(const qpl::TDFieldSet& reply)
{
    static const qpl::FieldName orders(u"L2OrderDataSeq");
    static const qpl::FieldName flagMoment(u"FlagMoment");
    static const qpl::FieldName price(u"Price");
    static const qpl::FieldName volume(u"Volume");
    static const qpl::FieldName oderType(u"OderType");
    static const qpl::FieldName orderKind(u"OrderKind");
    static const qpl::FieldName functionCode(u"FunctionCode");
    static const qpl::FieldName recNo(u"RecNo");
    TL2OrderDataItemList list;
    for (const qpl::TDFieldSet entry : SequenceOf(reply, orders).entries()) {
        // The initialiser follows the member order of the list's item type, so the two must change
        // together. An empty kind or function code throws in FirstChar and fails the whole reply.
        list.push_back({entry.GetUInt32(flagMoment), Single(entry, price),
                        Single(entry, volume), SignedByte(entry.GetUInt32(oderType)),
                        FirstChar(entry.GetAscii(orderKind)), FirstChar(entry.GetAscii(functionCode)),
                        Low32(entry.GetUInt64(recNo))});
    }
    return list;
}

TDealDataList ConvertMessageToL2StockDealData(const qpl::TDFieldSet& reply)
{
    static const qpl::FieldName deals(u"L2DealDataListEx");
    static const qpl::FieldName flagMoment(u"FlagMoment");
    static const qpl::FieldName nowPrice(u"NowPrice");
    static const qpl::FieldName deltaVol(u"DeltaVol");
    static const qpl::FieldName buySellFlag(u"BuySellFlag");
    static const qpl::FieldName tradeCount(u"TradeCount");
    TDealDataList list;
    for (const qpl::TDFieldSet entry : SequenceOf(reply, deals).entries()) {
        // Fields absent from an entry read as 0 here, unlike the order list above, which asks for
        // each field by name without a default.
        list.push_back(DealListItemOf({OptionalUInt32(entry, flagMoment), OptionalDecimal(entry, nowPrice),
                                       OptionalDecimal(entry, deltaVol), OptionalUInt32(entry, buySellFlag),
                                       OptionalDecimal(entry, tradeCount)}));
    }
    return list;
}

TDealDataList ConvertStreamToL2StockDealData(QByteArrayView stream)
{
    TDealDataList list;
    for (const TL2DealDataListEx& deal : L2RecordsOf<TL2DealDataListEx>(stream))
        list.push_back(DealListItemOf(deal));
    return list;
}

}  // namespace L2QuoteStore
