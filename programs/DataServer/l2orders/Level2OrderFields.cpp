/*
 * Turns the level-2 order structures into the field sets that replies and pushes carry. The
 * functions hold no state, so workers can call them side by side. A reply is built from the inside
 * out: entry fields first, then the sequence of entries, then the head they are added to. Where a
 * reply is about one security, the head names it; the list of cancelled orders spans securities
 * and names one in each entry instead.
 */
#include "DataServer/l2orders/Level2OrderFields.h"

#include "DataServer/market/DayDeals.h"
#include "DataServer/market/MarketType.h"
#include "DataServer/market/Universe.h"
#include "DataServer/market/level2/CancelledOrders.h"
#include "DataServer/market/level2/OrderQueues.h"
#include "DataServer/services/SecurityRequest.h"

namespace dataserver::level2_order_fields {

namespace {

// The cancel flag is tested before the side, because a cancelling record has a side as well: a
// cancelled buy gives 'C', not 'B'.
char functionCode(const OrderRecord& record)
{
    if (record.cancel)
        return 'C';
    return record.side == OrderSide::Buy ? 'B' : 'S';
}

}  // namespace

qpl::TDFieldSet queue(const Security& security, const OrderQueue& queue)
{
    qpl::TDFieldSet reply = security_request::successHead(security);
    reply.AddUInt32(QStringLiteral("Time"), queue.time);
    reply.AddUInt32(QStringLiteral("Direction"), quint32(queue.side));
    qpl::TDSequence levels;
    // With no orders the sequence stays empty but is still added below, so a client finds the
    // field in every reply.
    if (!queue.orders.empty()) {
        qpl::TDSequence listed;
        // The list is cut at mostListedOrders while the count below is not: a queue of 120 orders
        // lists its first 50 and reports 120.
        for (std::size_t i = 0; i < std::min(queue.orders.size(), mostListedOrders); ++i) {
            qpl::TDFieldSet order;
            order.AddDecimal(QStringLiteral("Volume"), double(queue.orders[i].volume));
            order.AddUInt32(QStringLiteral("Ordertype"), quint32(queue.orders[i].type));
            listed.AddEntry(order);
        }
        qpl::TDFieldSet level;
        level.AddUInt32(QStringLiteral("AllOrderCount"), quint32(queue.orders.size()));
        level.AddDecimal(QStringLiteral("Price"), queue.price);
        level.AddSequence(QStringLiteral("L2OrderQueueItemArray"), listed);
        levels.AddEntry(level);
    }
    reply.AddSequence(QStringLiteral("L2orderQueueItemsEx"), levels);
    return reply;
}

// An empty span is no error: the reply is then the head and an empty sequence.
qpl::TDFieldSet bigQueue(const Security& security, std::span<const BigQueuedOrder> orders)
{
    qpl::TDFieldSet reply = security_request::successHead(security);
    qpl::TDSequence items;
    for (const BigQueuedOrder& order : orders) {
        qpl::TDFieldSet item;
        item.AddUInt32(QStringLiteral("Time"), order.time);
        item.AddDecimal(QStringLiteral("Price"), order.price);
        item.AddDecimal(QStringLiteral("Volume"), double(order.volume));
        item.AddUInt32(QStringLiteral("Direction"), quint32(order.side));
        item.AddUInt32(QStringLiteral("Ordertype"), quint32(order.type));
        items.AddEntry(item);
    }
    reply.AddSequence(QStringLiteral("L2OrderQueueItemSeq"), items);
    return reply;
}

qpl::TDFieldSet cancelled(std::span<const CancelledOrder> cancels)
{
    // No single security can head this reply, so the result code is written by hand.
    qpl::TDFieldSet reply;
    reply.AddUInt32(QStringLiteral("ErrCode"), 0);
    qpl::TDSequence items;
    for (const CancelledOrder& cancel : cancels) {
        // The pointer is followed unchecked: each cancelled order must point to a security that
        // lives through this call.
        qpl::TDFieldSet item = security_request::successHead(*cancel.security);
        // Record times go through momentNumber here and in records(), whereas the times of queues
        // and big orders are written as they stand.
        item.AddUInt32(QStringLiteral("Time"), momentNumber(cancel.record.time));
        item.AddUInt32(QStringLiteral("OrderTime"), momentNumber(cancel.record.orderTime));
        item.AddDecimal(QStringLiteral("Price"), cancel.record.price);
        item.AddDecimal(QStringLiteral("Volume"), double(cancel.record.volume));
        item.AddUInt32(QStringLiteral("Direction"), quint32(cancel.record.side));
        items.AddEntry(item);
    }
    reply.AddSequence(QStringLiteral("L2LeaveOrder"), items);
    return reply;
}

qpl::TDFieldSet records(const Security& security, std::span<const OrderRecord> records)
{
    qpl::TDFieldSet reply = security_request::successHead(security);
    qpl::TDSequence items;
    for (const OrderRecord& record : records) {
        qpl::TDFieldSet item;
        item.AddUInt32(QStringLiteral("FlagMoment"), momentNumber(record.time));
        item.AddDecimal(QStringLiteral("Price"), record.price);
        item.AddDecimal(QStringLiteral("Volume"), double(record.volume));
        item.AddUInt32(QStringLiteral("OderType"), quint32(record.type));
        // The kind is one character, sent as a text of length one; the function code below is sent
        // the same way.
        item.AddAscii(QStringLiteral("OrderKind"), QByteArray(1, record.kind));
        item.AddAscii(QStringLiteral("FunctionCode"), QByteArray(1, functionCode(record)));
        item.AddUInt64(QStringLiteral("RecNo"), quint64(record.recNo));
        items.AddEntry(item);
    }
    reply.AddSequence(QStringLiteral("L2OrderDataSeq"), items);
    return reply;
}

}  // namespace dataserver::level2_order_fields
