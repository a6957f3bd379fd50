#pragma once

#include "dataserver_export.h"

#include "qpl/FieldSet.h"

#include <QtGlobal>

#include <span>

namespace dataserver {

struct FlowDay;
struct FlowFigures;

// The fields the funds-flow detail and history services write.
namespace flow_detail_fields {

// The eight amounts of the detail records, bought and sold by order size:
// "Min" small, "Mid" medium, "Big" large, "Large" extra large orders.
DATASERVER_EXPORT void addAmounts(qpl::TDFieldSet& fields, const FlowFigures& figures);

// "Date" (yyyymmdd) and the day's amounts so far.
DATASERVER_EXPORT void addDetail(qpl::TDFieldSet& fields, const FlowDay& day);

// The day's five-minute spans ended at or after firstMoment (hhmmss), each
// its own amounts, as entries of "Moment" and the amounts.
DATASERVER_EXPORT qpl::TDSequence fivePoints(const FlowDay& day, quint32 firstMoment);

// Days as "HISLIST" entries, in the order given: "Date", "StopBit" (1 for a
// day without trading, else 0) and the amounts.
DATASERVER_EXPORT qpl::TDSequence dayList(std::span<const FlowDay> days);

}  // namespace flow_detail_fields
}  // namespace dataserver
