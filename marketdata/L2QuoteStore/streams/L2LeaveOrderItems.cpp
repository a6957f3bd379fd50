/*
 * Turns a cancelled-order reply into a plain array and guards the one array that readers copy.
 * ReadOrders touches no stored state, so a caller reads the reply first and hands the result to
 * Replace; a reply that throws on the way never reaches the stored list. Replace, GetList and
 * Clear share that list and its mutex.
 */
#include "L2QuoteStore/streams/L2LeaveOrderItems.h"

#include "L2QuoteStore/streams/detail/L2ReplyFields.h"

namespace L2QuoteStore {

namespace {

// A missing time, price, volume or direction reads as 0, but the code must be text that holds an
// integer, or StrToInt throws and the whole reply fails.
TL2LeaveOrderItem LeaveOrderOf(const qpl::TDFieldSet& entry, QuoteStore::TQuoteStore& markets)
{
    static const qpl::FieldName codeNum(u"CodeNum");
    static const qpl::FieldName time(u"Time");
    static const qpl::FieldName orderTime(u"OrderTime");
    static const qpl::FieldName price(u"Price");
    static const qpl::FieldName volume(u"Volume");
    static const qpl::FieldName direction(u"Direction");
    return {StrToInt(entry.GetAscii(codeNum)),
            ReplyMarketTypeByte(markets, entry),
            OptionalUInt32(entry, time),
            OptionalUInt32(entry, orderTime),
            OptionalDecimal(entry, price),
            OptionalDecimal(entry, volume),
            OptionalUInt32(entry, direction)};
}

}  // namespace

TL2LeaveOrderItemsArray TL2LeaveOrderItems::ReadOrders(const qpl::TDFieldSet& reply, bool capVolume,
                                                       QuoteStore::TQuoteStore& markets)
{
    static const qpl::FieldName orders(u"L2LeaveOrder");
    constexpr float LeaveVolumeCap = 999900;
    TL2LeaveOrderItemsArray items;
    if (Succeeded(reply)) {
        for (const qpl::TDFieldSet entry : SequenceOf(reply, orders).entries()) {
            TL2LeaveOrderItem item = LeaveOrderOf(entry, markets);
            // With capping on, a volume of 1200000 is kept as 999900; with it off, as 1200000.
            if (capVolume)
                item.Volume = CappedVolume(item.Volume, LeaveVolumeCap);
            items.push_back(item);
        }
    }
    return items;
}

void TL2LeaveOrderItems::Replace(TL2LeaveOrderItemsArray orders)
{
    std::lock_guard lock(mutex_);
    items_ = std::move(orders);
}

TL2LeaveOrderItemsArray TL2LeaveOrderItems::GetList() const
{
    std::lock_guard lock(mutex_);
    return items_;
}

void TL2LeaveOrderItems::Clear()
{
    std::lock_guard lock(mutex_);
    items_.clear();
}

}  // namespace L2QuoteStore
