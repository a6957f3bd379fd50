/*
 * Works out how a company's share structure changed from its listing to a trading day, and writes
 * it as two packets: the list of changes and the structure after one of them. capitalChanges walks
 * the reported quarters, splits each quarter's accounts with one fixed CapitalMix and keeps a
 * change where the split differs from the last one kept. Both packets repeat that walk. Its draws
 * are seeded by market, company and quarter, so an identifier from the list finds the same change
 * again.
 */
#include "DataServer/stockinfo/CapitalChanges.h"

#include "DataServer/files/CompanyAccounts.h"
#include "DataServer/files/DateFieldValue.h"
#include "DataServer/infofiles/InfoFiles.h"
#include "DataServer/market/Market.h"
#include "DataServer/market/SeededDraws.h"
#include "DataServer/market/TradingCalendar.h"
#include "DataServer/market/Universe.h"
#include "DataServer/stockinfo/CompanyArticles.h"
#include "DataServer/stockinfo/CompanyTimeline.h"

#include "classlib/DataPacket.h"

#include <numeric>
#include <span>

namespace dataserver {
namespace {

using classlib::FieldType;

// Indexed like ShareCapital::restricted and the weights of CapitalMix; domesticCorporate has to
// keep pointing at its entry when the order changes.
constexpr const char16_t* restrictedKindNames[ShareCapital::restrictedKinds] = {
    u"国家持股", u"国有法人持股", u"境内法人持股", u"境外法人持股", u"高管持股"};
// Every company has some domestic corporate holders: the rounding rest goes to them.
constexpr int domesticCorporate = 2;
constexpr const char16_t* increases[] = {u"定向增发", u"股权激励行权", u"可转债转股"};
constexpr const char16_t* decreases[] = {u"回购注销", u"股权激励回购注销"};
// Also the mark by which changeListPacket recognises the listing, so no other reason may have this
// text.
constexpr QStringView listingReason = u"首发上市";
// Picks the company's own stream among its profile's streams, apart from those
// of its quarters (keyed by a Julian day).
constexpr qint64 capitalMixKey = -2;

// How a company's shares beyond the circulating A and B shares are held:
// the same for all its quarters.
struct CapitalMix {
    // Part of the shares beyond the circulating A and B shares that are H shares; stays 0 for a
    // company without an A and H pair.
    qint64 hPercent = 0;
    std::array<qint64, ShareCapital::restrictedKinds> weights{};
};

CapitalMix capitalMix(const Market& market, const Security& company)
{
    SeededDraws draws(drawSeed(market.seed(), DrawPurpose::CompanyProfile, company.codeNumber(), capitalMixKey));
    CapitalMix mix;
    // Drawn even when it isn't used, so the weights below come from the same place in the stream
    // for every company.
    const qint64 hPercent = draws.within(30, 70);
    if (market.ahPairs().byACodeNumber(company.codeNumber()))
        mix.hPercent = hPercent;
    // The minimum of 1 for the domestic corporate holders keeps the sum of the weights above 0;
    // capitalOf divides by it.
    for (int kind = 0; kind < ShareCapital::restrictedKinds; ++kind)
        mix.weights[std::size_t(kind)] = draws.within(kind == domesticCorporate ? 1 : 0, 10);
    return mix;
}

// Takes the H shares out of what the A and B shares leave, then shares out the rest by weight.
// With 1000 shares in total, 600 of them A shares, no B shares and an H part of 40 percent, 400
// lie beyond, 160 become H shares and 240 are restricted.
ShareCapital capitalOf(const CompanyAccounts& accounts, const CapitalMix& mix)
{
    ShareCapital capital;
    capital.total = accounts.totalShares;
    capital.aShares = accounts.circulatingAShares;
    capital.bShares = accounts.circulatingBShares;
    const qint64 beyond = capital.total - capital.aShares - capital.bShares;
    capital.hShares = beyond * mix.hPercent / 100;
    const qint64 restricted = beyond - capital.hShares;
    const qint64 weights = std::accumulate(mix.weights.begin(), mix.weights.end(), qint64(0));
    for (std::size_t kind = 0; kind < capital.restricted.size(); ++kind)
        capital.restricted[kind] = restricted * mix.weights[kind] / weights;
    // Each division above rounds down, so the parts can fall short of the whole. For 100 shares
    // and weights 1, 2, 3, 0, 1 they are 14, 28, 42, 0 and 14, together 98; the missing 2 go here
    // and make 44, and the parts add up to the total again.
    capital.restricted[domesticCorporate] +=
        restricted - std::accumulate(capital.restricted.begin(), capital.restricted.end(), qint64(0));
    return capital;
}

// The change a quarter's report shows: dated on a trading day after the
// report before (or the listing) and before its own.
CapitalChange quarterChange(const Market& market, const Security& company, QDate quarterEnd, QDate after,
                            const CapitalChange& before, const ShareCapital& capital)
{
    const TradingCalendar& calendar = market.calendar();
    // The calendar's answers are dereferenced at once, so it has to cover the days around both
    // reports, with at least one trading day between them.
    const QDate first = *calendar.nextTradingDay(after);
    const QDate last = *calendar.previousTradingDay(*reportPublished(calendar, quarterEnd));
    const std::span<const QDate> days = *calendar.tradingDays(first, last);
    // Keyed by the quarter, so a change keeps its day and reason whatever trading day is asked
    // for.
    SeededDraws draws(drawSeed(market.seed(), DrawPurpose::CompanyProfile, company.codeNumber(), quarterEnd.toJulianDay()));
    const qsizetype day = qsizetype(draws.below(quint64(days.size())));
    const qint64 added = capital.total - before.capital.total;
    // The index is drawn below the size of the list that the same condition picks in the next
    // line; the two conditions have to stay alike.
    const qsizetype reason = qsizetype(draws.below(added > 0 ? std::size(increases) : std::size(decreases)));
    return {days[day], QString::fromUtf16(added > 0 ? increases[reason] : decreases[reason]), capital, added};
}

// The list gives this out and structureAfterChange compares against it, so both must build it
// here. A change on 5 March 2024 ends in 20240305.
QString changeId(const Security& company, QDate day)
{
    return company.code + day.toString(QStringLiteral("yyyyMMdd"));
}

QByteArray changeListPacket(const Security& company, const std::vector<CapitalChange>& changes)
{
    classlib::DataPacket packet;
    packet.fields = {{QStringLiteral("ID"), FieldType::String},      {QStringLiteral("变动日期"), FieldType::DateTime},
                     {QStringLiteral("信息来源"), FieldType::String}, {QStringLiteral("变更原因"), FieldType::String},
                     {QStringLiteral("流通A股"), FieldType::Int64},   {QStringLiteral("B股"), FieldType::Int64},
                     {QStringLiteral("H股"), FieldType::Int64},       {QStringLiteral("总股本"), FieldType::Int64}};
    // The changes come oldest first; walking them backwards puts the newest on top.
    for (auto change = changes.rbegin(); change != changes.rend(); ++change) {
        const bool listing = change->reason == listingReason;
        const ShareCapital& capital = change->capital;
        packet.rows.push_back({changeId(company, change->date), dateFieldValue(change->date),
                               listing ? QStringLiteral("上市公告书") : QStringLiteral("公司公告"), change->reason,
                               capital.aShares, capital.bShares, capital.hShares, capital.total});
    }
    return classlib::writeDataPacket(packet);
}

// The structure as a tree: the total first, then the circulating shares and
// the restricted ones, each over its kinds that hold shares. Quantities are
// Currency values of ten thousands of shares, which is the shares themselves.
class StructureRows {
public:
    // Rows are numbered as they are added, so a father has to be added before its children. With A
    // shares only, the total is 1, the circulating shares 2, the A shares 3 under father 2, and
    // the restricted shares 4.
    explicit StructureRows(const ShareCapital& capital) : total_(capital.total)
    {
        add(0, QStringLiteral("总股本"), capital.total);
        const int circulating = add(0, QStringLiteral("已流通股份"), capital.circulating());
        addHeld(circulating, QStringLiteral("流通A股"), capital.aShares);
        addHeld(circulating, QStringLiteral("B股"), capital.bShares);
        addHeld(circulating, QStringLiteral("H股"), capital.hShares);
        const int restricted = add(0, QStringLiteral("限售流通股份"), capital.restrictedShares());
        for (int kind = 0; kind < ShareCapital::restrictedKinds; ++kind)
            addHeld(restricted, restrictedKindName(kind), capital.restricted[std::size_t(kind)]);
    }

    QByteArray packet() const
    {
        classlib::DataPacket packet;
        packet.fields = {{QStringLiteral("NextID"), FieldType::Integer},
                         {QStringLiteral("FatherID"), FieldType::Integer},
                         {QStringLiteral("项目"), FieldType::String},
                         {QStringLiteral("股本数量"), FieldType::Currency},
                         {QStringLiteral("总股本数量"), FieldType::Currency}};
        packet.rows = rows_;
        return classlib::writeDataPacket(packet);
    }

private:
    int add(int father, const QString& item, qint64 shares)
    {
        // Numbers start at 1, which leaves 0 free as the father of the top rows.
        const int id = int(rows_.size()) + 1;
        rows_.push_back({id, father, item, shares, total_});
        return id;
    }

    void addHeld(int father, const QString& item, qint64 shares)
    {
        if (shares > 0)
            add(father, item, shares);
    }

    qint64 total_;
    std::vector<QVariantList> rows_;
};

std::optional<QByteArray> changeList(const Market& market, const InfoRequest& request)
{
    const Security* company = request.items.size() == 1 ? infoCompany(market, request.items[0]) : nullptr;
    if (!company)
        return std::nullopt;
    return changeListPacket(*company, capitalChanges(market, *company, request.tradingDay));
}

std::optional<QByteArray> structureAfterChange(const Market& market, const InfoRequest& request)
{
    const Security* company = request.items.size() == 1 ? articleCompany(market, request.items[0]) : nullptr;
    if (!company)
        return std::nullopt;
    const QString& id = request.items[0];
    // Works the changes out anew for the request's trading day, so an identifier of a change not
    // yet in that day's list gives no packet.
    for (const CapitalChange& change : capitalChanges(market, *company, request.tradingDay)) {
        if (changeId(*company, change.date) == id)
            return StructureRows(change.capital).packet();
    }
    return std::nullopt;
}

}  // namespace

QString restrictedKindName(int kind)
{
    // There is no range check: kind must be from 0 to restrictedKinds - 1.
    return QString::fromUtf16(restrictedKindNames[kind]);
}

// Returns the changes oldest first. The listing is the first entry whatever the trading day, with
// the whole capital as the shares added.
std::vector<CapitalChange> capitalChanges(const Market& market, const Security& company, QDate tradingDay)
{
    const QDate listed = listingDay(market.calendar());
    const CapitalMix mix = capitalMix(market, company);
    QDate quarterEnd = latestReportEnd(listed);
    // The accounts are dereferenced unchecked, here and in the loop, so every quarter from the
    // listing's on must have them.
    const ShareCapital atListing = capitalOf(*reportedAccounts(market, company, quarterEnd), mix);
    std::vector<CapitalChange> changes{{listed, listingReason.toString(), atListing, atListing.total}};
    QDate after = listed;
    for (quarterEnd = nextQuarterEnd(quarterEnd); quarterEnd <= latestReportEnd(tradingDay);
         quarterEnd = nextQuarterEnd(quarterEnd)) {
        const ShareCapital capital = capitalOf(*reportedAccounts(market, company, quarterEnd), mix);
        // Compared with the last change kept, so a quarter with an unchanged structure adds no
        // entry.
        if (capital != changes.back().capital)
            changes.push_back(quarterChange(market, company, quarterEnd, after, changes.back(), capital));
        // Moves on even when nothing changed: the next change has to be dated after this report,
        // which still showed the old structure.
        after = *reportPublished(market.calendar(), quarterEnd);
    }
    return changes;
}

void addCapitalKinds(InfoKinds& kinds)
{
    kinds.add(QStringLiteral("股本结构变化列表"), changeList);
    kinds.add(QStringLiteral("股本结构变化列表明细"), structureAfterChange);
}

}  // namespace dataserver
