/*
 * Builds the packets on a fund's dividends, holder structure, sponsors and largest holders.
 * Figures for a period come from fundHolders(), and changes are found by looking the same holder
 * up in the half year before. Sponsors are drawn from a seed instead, with holdings set at the
 * listing and scaled by the splits since. Tables pair rows with columns by position, so a value
 * and its column definition have to be moved together.
 */
#include "DataServer/fundinfo/FundPages.h"

#include "DataServer/fundinfo/FundBooks.h"
#include "DataServer/fundinfo/FundHolders.h"
#include "DataServer/fundinfo/FundNames.h"
#include "DataServer/fundinfo/FundNetValues.h"
#include "DataServer/fundinfo/FundPackets.h"

#include <algorithm>
#include <cmath>

namespace dataserver {
namespace {

using classlib::FieldDef;
using classlib::FieldType;

// Taken as neighbours in the broker list, so the list needs at least this many entries for the
// sponsors to differ.
constexpr int fundBrokerSponsors = 2;

// A part of the units as a fraction of 1, to the millionth.
double fundFractionOf(qint64 part, qint64 whole)
{
    // One part of three gives 0.333333; a whole of zero gives 0 rather than a division by zero.
    return whole == 0 ? 0 : std::round(double(part) * 1'000'000 / double(whole)) / 1'000'000;
}

// How a top holder's units changed on the half year before: held anew, more,
// less or the same.
QString topHolderNote(const FundTopHolder& holder, const FundHolders* before)
{
    // A missing earlier half year and a holder not found in it are treated alike: both read as
    // held anew.
    const FundTopHolder* was = before ? before->find(holder.holder) : nullptr;
    if (!was)
        return QStringLiteral("新进");
    if (holder.units == was->units)
        return QStringLiteral("不变");
    return holder.units > was->units ? QStringLiteral("增持") : QStringLiteral("减持");
}

std::optional<FundHolders> fundHoldersBefore(const FundContext& fund, QDate period)
{
    // The oldest half year has none before it, and a date that is no half-year end of the fund is
    // not found; both give nullopt.
    const std::optional<QDate> previous = previousPeriod(fundHalfYearEnds(fund), period);
    return previous ? std::optional(fundHolders(fund, *previous)) : std::nullopt;
}

// The firm is pointed to, not owned, so the firm lists must outlive the sponsor.
struct FundSponsor {
    const FundFirm* firm = nullptr;
    qint64 unitsAtListing = 0;
};

// The manager and two securities firms sponsored the fund, each keeping a
// part of the units issued.
std::vector<FundSponsor> fundSponsorsOf(const FundContext& fund)
{
    // No period enters the seed, so a fund has the same sponsors with the same units at listing
    // whichever period is asked for. The broker is drawn before the shares, and changing that
    // order would change both.
    SeededDraws draws(fundDrawSeed(fund, FundTopic::Sponsors));
    std::vector<FundSponsor> sponsors{{&fundManagerOf(fund.profile), 0}};
    // The index wraps round at the end of the list: with ten brokers and a first of 9, the
    // sponsors are brokers 9 and 0.
    const std::size_t firstBroker = std::size_t(draws.below(fundBrokers().size()));
    for (int i = 0; i < fundBrokerSponsors; ++i)
        sponsors.push_back({&fundBrokers()[(firstBroker + std::size_t(i)) % fundBrokers().size()], 0});
    for (FundSponsor& sponsor : sponsors) {
        // A share of the units issued, drawn for each sponsor: 20 per mille of 1,000,000,000 units
        // is 20,000,000.
        const qint64 perMille = draws.within(5, 40);
        sponsor.unitsAtListing = fund.profile.issuedUnits * perMille / 1000;
    }
    return sponsors;
}

}  // namespace

QByteArray fundDividendsPacket(const FundContext& fund)
{
    std::vector<FundDividend> dividends = fundDividends(fund);
    std::vector<QVariantList> rows;
    // Walked backwards, so the rows come in the reverse of the order fundDividends() gives. The
    // amount is per ten units, as the column says, which is why perUnit is divided by 1000.
    for (auto dividend = dividends.rbegin(); dividend != dividends.rend(); ++dividend)
        rows.push_back({QString::number(dividend->registered.year()), double(dividend->perUnit) / 1000,
                        dividend->registered, dividend->exDay});
    return fundTablePacket({{QStringLiteral("分红年度"), FieldType::String},
                            {QStringLiteral("实施方案(税后10派X元)"), FieldType::Float},
                            {QStringLiteral("权证登记日"), FieldType::DateTime},
                            {QStringLiteral("除息登记日"), FieldType::DateTime}},
                           rows);
}

QByteArray fundUnitStructurePacket(const FundContext& fund)
{
    std::vector<QVariantList> rows;
    for (const QDate period : fundHalfYearEnds(fund)) {
        // The average per household is rounded to two decimals, 1,000 units among 3 households
        // giving 333.33, and needs a household count above zero. The two proportions are fractions
        // of 1, not percentages, and the last column counts in ten thousands.
        const FundHolders holders = fundHolders(fund, period);
        rows.push_back({period, holders.households,
                        std::round(double(holders.units) * 100 / double(holders.households)) / 100,
                        double(holders.institutional), fundFractionOf(holders.institutional, holders.units),
                        double(holders.individual), fundFractionOf(holders.individual, holders.units),
                        double(holders.units) / 10'000});
    }
    return fundTablePacket({{QStringLiteral("报告期"), FieldType::DateTime},
                            {QStringLiteral("持有人户数(户)"), FieldType::Int64},
                            {QStringLiteral("户均持有份额(份)"), FieldType::Float},
                            {QStringLiteral("机构持有份额(份)"), FieldType::Float},
                            {QStringLiteral("机构持有比例"), FieldType::Float},
                            {QStringLiteral("个人持有份额(份)"), FieldType::Float},
                            {QStringLiteral("个人持有比例"), FieldType::Float},
                            {QStringLiteral("总份额(万份)"), FieldType::Float}},
                           rows);
}

QByteArray fundSponsorsPacket(const FundContext& fund, QDate period)
{
    const qint64 units = fundUnitsOn(fund, period);
    // The growth of a unit held since the listing. If the split factor was 1 then and is 2 at the
    // period, 20,000,000 units have become 40,000,000.
    const double splits = fundSplitsBy(fund, period) / fundSplitsBy(fund, fund.profile.listed);
    std::vector<QVariantList> rows;
    for (const FundSponsor& sponsor : fundSponsorsOf(fund)) {
        // Shown in two scales: 40,000,000 units are 0.4 in the column of hundred millions, and of
        // 2,000,000,000 units in all they are written as 2.00%.
        const qint64 held = qRound64(double(sponsor.unitsAtListing) * splits);
        const QString name = QString::fromUtf16(sponsor.firm->name);
        rows.push_back({name, firmPerson(fund.market.seed(), *sponsor.firm, FirmRole::Representative),
                        double(held) / 100'000'000, QString::number(double(held) * 100 / double(units), 'f', 2) + u'%',
                        fundSimulatedMark.toString()
                            + QStringLiteral("%1注册于%2%3，作为发起人认购本基金份额并在存续期内持有。")
                                  .arg(name, QString::fromUtf16(sponsor.firm->city),
                                       QString::fromUtf16(sponsor.firm->road))});
    }
    return fundTablePacket({{QStringLiteral("发起人名称"), FieldType::String},
                            {QStringLiteral("法定代表人"), FieldType::String},
                            {QStringLiteral("持有份额(亿份)"), FieldType::Float},
                            {QStringLiteral("占基金份额比例"), FieldType::String},
                            {QStringLiteral("发起人简介"), FieldType::Memo}},
                           rows);
}

QByteArray fundTopHoldersSummaryPacket(const FundContext& fund, QDate period)
{
    const FundHolders holders = fundHolders(fund, period);
    // A single record rather than a table, so each column stands beside its value. The proportion
    // is a fraction of 1, rounded to the millionth.
    return fundRecordPacket({
        {QStringLiteral("报告期"), period},
        {QStringLiteral("持有人户数(户)"), holders.households},
        {QStringLiteral("总份额(份)"), double(holders.units)},
        {QStringLiteral("前十大持有人持有份额(份)"), double(holders.topTenUnits())},
        {QStringLiteral("前十大持有人持有比例"), fundFractionOf(holders.topTenUnits(), holders.units)},
    });
}

QByteArray fundTopHoldersPacket(const FundContext& fund, QDate period)
{
    const FundHolders holders = fundHolders(fund, period);
    const std::optional<FundHolders> before = fundHoldersBefore(fund, period);
    std::vector<QVariantList> rows;
    // Points into before, which must stay alive while the rows are made; null when there is no
    // earlier half year, and each holder is then noted as new.
    const FundHolders* previous = before ? &*before : nullptr;
    for (const FundTopHolder& holder : holders.topTen)
        rows.push_back({qint64(holder.rank), fundHolderName(holder.holder), double(holder.units),
                        fundFractionOf(holder.units, holders.units), topHolderNote(holder, previous)});
    return fundTablePacket({{QStringLiteral("排名"), FieldType::Int64},
                            {QStringLiteral("持有人名称"), FieldType::String},
                            {QStringLiteral("持有数量(份)"), FieldType::Float},
                            {QStringLiteral("持有比例"), FieldType::Float},
                            {QStringLiteral("备注"), FieldType::String}},
                           rows);
}

std::optional<QByteArray> fundTopHolderHistoryPacket(const FundContext& fund, QDate period, QStringView rank)
{
    const FundHolders chosen = fundHolders(fund, period);
    // Text that is not one or two digits becomes 0 and is refused below. Comparing the number
    // written back refuses padded forms: "05" reads as 5, but 5 is written "5".
    const qsizetype position = isDecimalDigits(rank) && rank.size() <= 2 ? rank.toInt() : 0;
    if (position < 1 || position > qsizetype(chosen.topTen.size()) || QString::number(position) != rank)
        return std::nullopt;
    // A rank holds for the chosen period only, so the holder's own number is what is followed
    // through the other periods. Taking it by position relies on topTen being in order of rank.
    const int holder = chosen.topTen[std::size_t(position - 1)].holder;

    std::vector<QVariantList> rows;
    const std::vector<QDate> periods = fundHalfYearEnds(fund);
    // Starts at the chosen period and goes on to older ones; later half years are not shown. A
    // period that is not in the list gives a table without rows.
    for (auto at = std::find(periods.begin(), periods.end(), period); at != periods.end(); ++at) {
        const FundHolders holders = fundHolders(fund, *at);
        const FundTopHolder* entry = holders.find(holder);
        // Half years in which the holder is not found get no row, so the periods shown may have
        // gaps.
        if (!entry)
            continue;
        const std::optional<FundHolders> before = fundHoldersBefore(fund, *at);
        // The change is counted against the half year just before, even if that one has no row.
        // With 5,000,000 units now and 3,000,000 before it is 2,000,000; for a holder not found
        // before, all 5,000,000 count as an increase.
        const FundTopHolder* was = before ? before->find(holder) : nullptr;
        rows.push_back({*at, qint64(entry->rank), double(entry->units), fundFractionOf(entry->units, holders.units),
                        double(entry->units - (was ? was->units : 0))});
    }
    return fundTablePacket({{QStringLiteral("报告期"), FieldType::DateTime},
                            {QStringLiteral("排名"), FieldType::Int64},
                            {QStringLiteral("持有数量(份)"), FieldType::Float},
                            {QStringLiteral("持有比例"), FieldType::Float},
                            {QStringLiteral("增减持数量(份)"), FieldType::Float}},
                           rows);
}

}  // namespace dataserver
