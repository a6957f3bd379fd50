/*
 * Looks up the record of a given month or day in a dataset and pairs its figures with those of the
 * record before it; a separate formatter turns two values into percent text. Both lookups work the
 * same way: a linear scan leaves the dataset's cursor on the match, the values are read there, and
 * one step back gives the earlier record. The cursor is shared state, so callers find it moved
 * afterwards. A lookup without a match or without an earlier record gives nullopt.
 */
#include "IntradayChartL2/window/MarketRelationFigures.h"

#include "IntradayChartL2/window/LinkageFiles.h"

#include "classlib/ClientDataSet.h"
#include "classlib/DelphiFormat.h"

#include <cmath>

namespace IntradayChartL2 {

namespace {

double relationValue(const classlib::ClientDataSet& data, const QString& field)
{
    const classlib::Field value = data.fieldByName(field);
    return value.isNull() ? 0.0 : value.asFloat();
}

// On success the cursor stays on the matching record, which ICIFigures then reads and steps back
// from.
bool locateICIMonth(classlib::ClientDataSet& ici, int year, int month)
{
    for (ici.first(); !ici.eof(); ici.next()) {
        const classlib::Field y = ici.fieldByName(QStringLiteral("year"));
        const classlib::Field m = ici.fieldByName(QStringLiteral("month"));
        if (!y.isNull() && !m.isNull() && y.asInteger() == year && m.asInteger() == month)
            return true;
    }
    return false;
}

bool locateLinkageDay(classlib::ClientDataSet& linkage, QDate day)
{
    for (linkage.first(); !linkage.eof(); linkage.next())
        if (linkage.fieldByName(QStringLiteral("HqDate")).asDateTime().date() == day)
            return true;
    return false;
}

}  // namespace

QString ChangePercentText(double current, double previous)
{
    if (previous == 0)
        return QStringLiteral("--");
    // Dividing by the absolute value keeps the sign of the move when previous is negative: from -2
    // to -1 gives 1 / 2 * 100, so "50.00%" and not a fall.
    return classlib::formatFloat(u"0.00", (current - previous) / std::fabs(previous) * 100) + u'%';
}

std::optional<TICIFigures> ICIFigures(classlib::ClientDataSet& ici, int year, int month)
{
    if (!locateICIMonth(ici, year, month))
        return std::nullopt;
    TICIFigures figures;
    figures.CurICI = relationValue(ici, QStringLiteral("tzzxxzs"));
    if (ici.recNo() <= 1)
        return std::nullopt;
    ici.prior();
    const classlib::Field y = ici.fieldByName(QStringLiteral("year"));
    const classlib::Field m = ici.fieldByName(QStringLiteral("month"));
    if (y.isNull() || m.isNull())
        return std::nullopt;
    figures.PrevYear = y.asInteger();
    figures.PrevMonth = m.asInteger();
    figures.PrevICI = relationValue(ici, QStringLiteral("tzzxxzs"));
    return figures;
}

std::optional<TLinkageFigures> LinkageFigures(classlib::ClientDataSet& linkage, const QString& relateCode, QDate day)
{
    // This must come before the search: the date order and the code filter make prior() land on
    // the same code's preceding day.
    FilterLinkage(linkage, relateCode);
    if (!locateLinkageDay(linkage, day))
        return std::nullopt;
    const QStringList coefficients{QStringLiteral("DCoefficient"), QStringLiteral("WCoefficient"),
                                   QStringLiteral("MCoefficient")};
    // Checked before relationValue is used, which would turn a null into a 0 that looks like a
    // real coefficient.
    for (const QString& name : coefficients)
        if (linkage.fieldByName(name).isNull())
            return std::nullopt;
    TLinkageFigures figures;
    figures.Day = relationValue(linkage, coefficients[0]);
    figures.Week = relationValue(linkage, coefficients[1]);
    figures.Month = relationValue(linkage, coefficients[2]);
    if (linkage.recNo() <= 1)
        return std::nullopt;
    linkage.prior();
    figures.PriorDay = linkage.fieldByName(QStringLiteral("HqDate")).asDateTime().date();
    figures.PriorDayValue = relationValue(linkage, coefficients[0]);
    figures.PriorWeek = relationValue(linkage, coefficients[1]);
    figures.PriorMonth = relationValue(linkage, coefficients[2]);
    return figures;
}

}  // namespace IntradayChartL2
