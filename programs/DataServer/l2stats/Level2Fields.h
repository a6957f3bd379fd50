#pragma once

#include "dataserver_export.h"

#include "qpl/FieldSet.h"

#include <functional>
#include <span>

namespace dataserver {

struct Level2Day;

// The fields the level-2 statistics services write. Every figure is a
// decimal: shares, deals and orders as whole numbers, holdings in percent.
namespace level2_fields {

// The shares bought and sold by order size are "BuyMinOrder" and
// "SelMinOrder" of small, "Mid" medium, "Big" large and "Large" extra-large
// orders.
// The day's shares and "DealCount".
DATASERVER_EXPORT void addOrderStatistics(qpl::TDFieldSet& fields, const Level2Day& day);
// The day's shares, "BuyCount" and "SellCount" (the orders of each side that traded).
DATASERVER_EXPORT void addDdeStatistics(qpl::TDFieldSet& fields, const Level2Day& day);
// What a history entry holds besides "Date" and "StopBit".
using DayFields = std::function<void(qpl::TDFieldSet&, const Level2Day&)>;
// The days [first, last) of all the days of a history as entries of "Date"
// (yyyymmdd, UInt32), the day's fields and "StopBit" (UInt32) as the level-1
// history sends them, on the entries whose stop bits are not 0.
DATASERVER_EXPORT qpl::TDSequence dayList(std::span<const Level2Day> days, std::size_t first, std::size_t last,
                                          const DayFields& dayFields);
// The one entry of the last of the days, with "StopBit" 4 alone: the answer
// to a client that holds it already.
DATASERVER_EXPORT qpl::TDSequence lastDayList(std::span<const Level2Day> days, const DayFields& dayFields);

}  // namespace level2_fields
}  // namespace dataserver
