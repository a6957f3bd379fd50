/*
 * Turns a fund's daily net values into the tables of its value and premium pages. Each table pairs
 * a list of columns with a function that makes a row of a day, and netValueTable joins the two.
 * Requests for a year pass through netValueDaysOfYear and may yield nothing, while the weekly and
 * monthly charts always give a packet. Each request computes the net values anew from the fund's
 * context.
 */
#include "DataServer/fundinfo/FundPages.h"

#include "DataServer/fundinfo/FundNetValues.h"
#include "DataServer/fundinfo/FundPackets.h"

namespace dataserver {
namespace {

using classlib::FieldDef;
using classlib::FieldType;

// The charts show the weeks of a year and the months of five.
constexpr int fundChartedWeeks = 52;
constexpr int fundChartedMonths = 60;

const FieldDef valueDateColumn{QStringLiteral("截止日期"), FieldType::DateTime};
const FieldDef unitValueColumn{QStringLiteral("单位净值(元)"), FieldType::Float};
const FieldDef accumulatedColumn{QStringLiteral("累计净值(元)"), FieldType::Float};
const FieldDef marketPriceColumn{QStringLiteral("市价(元)"), FieldType::Float};
// The lists copy the columns above when the program starts, in the order of definition, so they
// must stay below them.
const QList<FieldDef> netValueColumns{valueDateColumn, unitValueColumn, accumulatedColumn};
const QList<FieldDef> marketPriceColumns{valueDateColumn, unitValueColumn, marketPriceColumn};

QVariantList netValueRow(const FundDay& day)
{
    return {day.date, yuanOfUnitValue(day.unitValue), yuanOfUnitValue(day.accumulated)};
}

// The market price is held on the same scale as the net value, so one conversion serves both.
QVariantList marketPriceRow(const FundDay& day)
{
    return {day.date, yuanOfUnitValue(day.unitValue), yuanOfUnitValue(day.price)};
}

// Adds the premium's rate and then its amount, in the order in which fundPremiumPacket appends
// their columns.
QVariantList premiumRow(const FundDay& day)
{
    return marketPriceRow(day) << day.premiumPercent() << yuanOfUnitValue(day.premium());
}

// Columns and row function must agree in number and order; nothing here compares them.
QByteArray netValueTable(const QList<FieldDef>& columns, const std::vector<FundDay>& days,
                         QVariantList (*row)(const FundDay&))
{
    std::vector<QVariantList> rows;
    for (const FundDay& day : days)
        rows.push_back(row(day));
    return fundTablePacket(columns, rows);
}

// The days of a year with net values, written as four digits.
std::optional<std::vector<FundDay>> netValueDaysOfYear(const FundContext& fund, QStringView year)
{
    // Checking for four digits first means toInt cannot fail: "2024" passes, "24" and "20a4" do
    // not.
    if (year.size() != 4 || !isDecimalDigits(year))
        return std::nullopt;
    std::vector<FundDay> days = FundNetValues::of(fund).ofYear(year.toInt());
    // A year without net values counts as not found, so no empty table is sent for it.
    if (days.empty())
        return std::nullopt;
    return days;
}

}  // namespace

QByteArray fundValueYearsPacket(const FundContext& fund)
{
    QStringList years;
    for (const int year : FundNetValues::of(fund).years())
        years << QString::number(year);
    return fundListPacket(QStringLiteral("年度"), years);
}

std::optional<QByteArray> fundNetValuePacket(const FundContext& fund, QStringView year)
{
    const std::optional<std::vector<FundDay>> days = netValueDaysOfYear(fund, year);
    if (!days)
        return std::nullopt;
    return netValueTable(netValueColumns, *days, netValueRow);
}

std::optional<QByteArray> fundPremiumPacket(const FundContext& fund, QStringView year)
{
    const std::optional<std::vector<FundDay>> days = netValueDaysOfYear(fund, year);
    if (!days)
        return std::nullopt;
    // Extends the charts' price columns, as premiumRow extends their row; a change to one needs
    // the other.
    const QList<FieldDef> premiumColumns = marketPriceColumns + QList<FieldDef>{
        {QStringLiteral("升贴水率"), FieldType::Float}, {QStringLiteral("升贴水值(元)"), FieldType::Float}};
    return netValueTable(premiumColumns, *days, premiumRow);
}

QByteArray fundWeeklyValuePacket(const FundContext& fund)
{
    // The chart takes only the last net value of each week, so its table stays short however long
    // the fund's history is.
    return netValueTable(netValueColumns, FundNetValues::of(fund).weekEnds(fundChartedWeeks), netValueRow);
}

QByteArray fundMonthlyValuePacket(const FundContext& fund)
{
    return netValueTable(netValueColumns, FundNetValues::of(fund).monthEnds(fundChartedMonths), netValueRow);
}

QByteArray fundWeeklyPremiumPacket(const FundContext& fund)
{
    return netValueTable(marketPriceColumns, FundNetValues::of(fund).weekEnds(fundChartedWeeks), marketPriceRow);
}

QByteArray fundMonthlyPremiumPacket(const FundContext& fund)
{
    return netValueTable(marketPriceColumns, FundNetValues::of(fund).monthEnds(fundChartedMonths), marketPriceRow);
}

}  // namespace dataserver
