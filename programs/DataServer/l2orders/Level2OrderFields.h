#pragma once

#include "dataserver_export.h"

#include "qpl/FieldSet.h"

#include <span>

namespace dataserver {

struct BigQueuedOrder;
struct CancelledOrder;
struct OrderQueue;
struct OrderRecord;
struct Security;

// The fields the level-2 order services write.
namespace level2_order_fields {

// The orders of a queue a reply lists; "AllOrderCount" counts them all.
inline constexpr std::size_t mostListedOrders = 50;

// The head, "Time", "Direction" and "L2orderQueueItemsEx": one entry for the
// queue's price ("AllOrderCount", "Price", "L2OrderQueueItemArray" of
// "Volume" and "Ordertype"), none when the side has no price.
DATASERVER_EXPORT qpl::TDFieldSet queue(const Security& security, const OrderQueue& queue);
// The head and "L2OrderQueueItemSeq" of "Time", "Price", "Volume", "Direction" and "Ordertype".
DATASERVER_EXPORT qpl::TDFieldSet bigQueue(const Security& security, std::span<const BigQueuedOrder> orders);
// "ErrCode" and "L2LeaveOrder" of "CodeNum", "MarketType", "Time", "OrderTime", "Price", "Volume" and "Direction".
DATASERVER_EXPORT qpl::TDFieldSet cancelled(std::span<const CancelledOrder> cancels);
// The head and "L2OrderDataSeq" of "FlagMoment", "Price", "Volume", "OderType", "OrderKind",
// "FunctionCode" ("B" buy, "S" sell, "C" cancellation) and "RecNo".
DATASERVER_EXPORT qpl::TDFieldSet records(const Security& security, std::span<const OrderRecord> records);

}  // namespace level2_order_fields
}  // namespace dataserver
