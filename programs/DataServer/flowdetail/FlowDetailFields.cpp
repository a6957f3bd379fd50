/*
 * Turns the money-flow figures of a day into the named fields of replies and pushes. addAmounts
 * writes the eight amounts that the records share, and the other functions put a date or a moment
 * in front of them. Nothing here keeps state: results go into the caller's field set or a returned
 * sequence.
 */
#include "DataServer/flowdetail/FlowDetailFields.h"

#include "DataServer/moneyflow/MoneyFlow.h"
#include "DataServer/services/StartupTables.h"

namespace dataserver::flow_detail_fields {

namespace {

// Volumes decide, not amounts: one non-zero bought or sold volume in any order size makes the day
// count as traded.
bool traded(const FlowFigures& figures)
{
    for (const SizeFlow& size : figures.sizes)
        if (size.buyVolume != 0 || size.sellVolume != 0)
            return true;
    return false;
}

}  // namespace

void addAmounts(qpl::TDFieldSet& fields, const FlowFigures& figures)
{
    const SizeFlow& big = figures[OrderSize::Large];
    const SizeFlow& small = figures[OrderSize::Small];
    const SizeFlow& medium = figures[OrderSize::Medium];
    const SizeFlow& extraLarge = figures[OrderSize::ExtraLarge];
    fields.AddDecimal(QStringLiteral("BuyBigOrder"), big.buyAmount);
    fields.AddDecimal(QStringLiteral("SelBigOrder"), big.sellAmount);
    fields.AddDecimal(QStringLiteral("BuyMinOrder"), small.buyAmount);
    fields.AddDecimal(QStringLiteral("SelMinOrder"), small.sellAmount);
    fields.AddDecimal(QStringLiteral("BuyMidOrder"), medium.buyAmount);
    fields.AddDecimal(QStringLiteral("SelMidOrder"), medium.sellAmount);
    fields.AddDecimal(QStringLiteral("BuyLargeOrder"), extraLarge.buyAmount);
    fields.AddDecimal(QStringLiteral("SelLargeOrder"), extraLarge.sellAmount);
}

void addDetail(qpl::TDFieldSet& fields, const FlowDay& day)
{
    fields.AddUInt32(QStringLiteral("Date"), startup::dateNumber(day.date));
    addAmounts(fields, day.total);
}

qpl::TDSequence fivePoints(const FlowDay& day, quint32 firstMoment)
{
    qpl::TDSequence points;
    for (const FlowPoint& point : day.points) {
        // Moments compare as plain hhmmss numbers: with firstMoment 100000 the point 95500 is
        // dropped and 100000 stays. A firstMoment of 0 keeps every point, since moments are
        // unsigned.
        if (point.moment < firstMoment)
            continue;
        qpl::TDFieldSet entry;
        entry.AddUInt32(QStringLiteral("Moment"), point.moment);
        addAmounts(entry, point.figures);
        points.AddEntry(entry);
    }
    return points;
}

qpl::TDSequence dayList(std::span<const FlowDay> days)
{
    qpl::TDSequence list;
    for (const FlowDay& day : days) {
        qpl::TDFieldSet entry;
        entry.AddUInt32(QStringLiteral("Date"), startup::dateNumber(day.date));
        // A day without volume still gets its entry, marked 1 and followed by its amounts.
        entry.AddUInt32(QStringLiteral("StopBit"), traded(day.total) ? 0 : 1);
        addAmounts(entry, day.total);
        list.AddEntry(entry);
    }
    return list;
}

}  // namespace dataserver::flow_detail_fields
