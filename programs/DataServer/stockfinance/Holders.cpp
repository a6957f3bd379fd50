/*
 * Invents the holders of a company from seeded draws, so that the same seed, company and quarter
 * give the same answer each time. A roster of names and weights is drawn per company without the
 * quarter, which keeps holders the same over time. For each quarter the weights are moved, cut to
 * ten and turned into shares that add up to the company's shareholder figures. Fund holdings come
 * from a stream of their own. Since draws are taken in sequence, adding, removing or reordering
 * one changes the figures drawn after it.
 */
#include "DataServer/stockfinance/Holders.h"

#include "DataServer/companyfiles/Shareholders.h"
#include "DataServer/files/CompanyAccounts.h"
#include "DataServer/fundinfo/FundProfile.h"
#include "DataServer/market/Market.h"
#include "DataServer/market/MarketType.h"
#include "DataServer/stockfinance/FinanceDraws.h"

#include <algorithm>
#include <iterator>
#include <numeric>

namespace dataserver {
// Names of this file alone: the library compiles its files in batches.
namespace holder_draws {
namespace {

constexpr int rosterSize = 12;
constexpr int listedHolders = 10;
// Two digits are enough for the serials 0 to 11; holderId pads to this width.
constexpr int holderIdSerialDigits = 2;

// Words of the invented holders' names; every name says it is simulated.
constexpr const char16_t* nameWords[] = {u"华信", u"瑞丰", u"恒达", u"鼎盛", u"远航", u"宏泰", u"长青", u"润泽",
                                          u"嘉禾", u"明德", u"卓越", u"晨光", u"启元", u"和信", u"君诚", u"永益"};
constexpr const char16_t* holderKinds[] = {u"投资控股有限公司", u"资产管理有限公司",     u"实业有限公司",
                                           u"创业投资有限公司", u"投资合伙企业(有限合伙)", u"股权投资基金"};
constexpr const char16_t* institutionNames[] = {u"环球资本管理公司", u"太平洋投资集团", u"北欧养老基金",
                                                u"大西洋资产管理公司", u"阿尔卑斯投资银行"};

// Each serial takes its own word, so with fewer words than holders drawnPicks would return a list
// too short to index by serial.
static_assert(std::size(nameWords) >= rosterSize);

// Keeps the order of the universe. Picks are indexes into this list, so a change to the universe's
// funds can change which ones are drawn.
std::vector<const Security*> universeFunds(const Market& market)
{
    std::vector<const Security*> funds;
    for (const Security& security : market.universe().securities()) {
        if (security.marketType == market_type::shenzhenFund || security.marketType == market_type::shanghaiFund)
            funds.push_back(&security);
    }
    return funds;
}

// A company's twelve holders, with the weight each holds by: the controlling
// holder first and heaviest, a few funds of the universe, invented companies.
struct Roster {
    std::vector<QString> names;
    std::vector<qint64> weights;
};

Roster roster(const Market& market, const Security& company)
{
    SeededDraws draws = financeDraws(market.seed(), FinanceStream::HolderRoster, company);
    const std::vector<qsizetype> words = drawnPicks(draws, qsizetype(std::size(nameWords)), rosterSize);
    const std::vector<const Security*> funds = universeFunds(market);
    const std::vector<qsizetype> fundPicks = drawnPicks(draws, qsizetype(funds.size()), rosterSize);
    Roster roster;
    roster.names.push_back(simulatedName(companyStem(company) + QStringLiteral("控股集团有限公司")));
    roster.weights.push_back(draws.within(300, 900));
    for (int serial = 1; serial < rosterSize; ++serial) {
        // The chance is drawn before the size is tested, so a draw is used either way. With five
        // funds, only serials 1 to 4 can be funds. Indexing the picks by serial keeps a fund from
        // appearing twice.
        const bool fund = draws.chance(30) && std::size_t(serial) < fundPicks.size();
        // Drawn for funds too, though they do not use it, so the later draws do not depend on
        // which holders are funds.
        const qsizetype kind = qsizetype(draws.below(std::size(holderKinds)));
        roster.names.push_back(fund ? funds[std::size_t(fundPicks[std::size_t(serial)])]->name
                                    : simulatedName(QString::fromUtf16(nameWords[words[std::size_t(serial)]])
                                                    + QString::fromUtf16(holderKinds[kind])));
        roster.weights.push_back(draws.within(10, 200));
    }
    return roster;
}

struct Holding {
    int serial;
    qint64 shares;
};

// The quarter's ten: every weight moved by up to three tenths, the two
// lightest of the holders other than the controlling one left out.
std::vector<Holding> quarterHoldings(const Market& market, const Security& company, QDate quarterEnd,
                                     const Roster& roster, qint64 circulatingHeld)
{
    // The quarter's end is part of the key, so a quarter gives the same holdings whether asked for
    // alone or within a history.
    SeededDraws draws = financeDraws(market.seed(), FinanceStream::QuarterHolders, company, quarterEnd.toJulianDay());
    std::vector<Holding> weighted;
    for (int serial = 0; serial < rosterSize; ++serial) {
        const qint64 move = draws.within(70, 130);
        // Until the shares are worked out below, the shares field holds the moved weight: 200
        // moved by 110 is 22000.
        weighted.push_back({serial, roster.weights[std::size_t(serial)] * move});
    }
    // Sorting starts after the first entry, so the controlling holder stays in front and the cut
    // to ten cannot drop it.
    std::stable_sort(weighted.begin() + 1, weighted.end(),
                     [](const Holding& a, const Holding& b) { return a.shares > b.shares; });
    weighted.resize(listedHolders);
    const qint64 allWeights = std::accumulate(weighted.begin(), weighted.end(), qint64(0),
                                              [](qint64 sum, const Holding& h) { return sum + h.shares; });
    // Shares by weight; the heaviest takes what rounding leaves.
    qint64 left = circulatingHeld;
    // The controlling holder need not be heaviest: its 300 moved by 75 gives 22500, while
    // another's 190 moved by 125 gives 23750.
    std::size_t heaviest = 0;
    for (std::size_t i = 0; i < weighted.size(); ++i) {
        if (weighted[i].shares > weighted[heaviest].shares)
            heaviest = i;
    }
    std::vector<Holding> holdings = weighted;
    for (std::size_t i = 0; i < holdings.size(); ++i) {
        // The product is taken in 128 bits so that it cannot overflow. Division cuts fractions:
        // 1000 shares at weight 50000 of 300000 give 166.
        holdings[i].shares = qint64(static_cast<__int128>(circulatingHeld) * weighted[i].shares / allWeights);
        left -= holdings[i].shares;
    }
    // Adds the few shares lost to cutting, so the ten holdings sum exactly to circulatingHeld.
    holdings[heaviest].shares += left;
    return holdings;
}

double percentRounded(qint64 part, qint64 whole)
{
    // Rounds to hundredths: 1 of 3 becomes 3333 and then 33.33. A whole of zero gives 0 instead of
    // a division by zero.
    return whole == 0 ? 0 : double(qRound64(10000.0 * double(part) / double(whole))) / 100;
}

QString shareKind(const Security& company, bool restricted)
{
    const bool bShare = market_type::isBShare(company.marketType);
    if (restricted)
        return bShare ? QStringLiteral("未流通股") : QStringLiteral("限售流通A股");
    return bShare ? QStringLiteral("流通B股") : QStringLiteral("流通A股");
}

}  // namespace
}  // namespace holder_draws

std::vector<TopHolder> topHolders(const Market& market, const Security& company, QDate quarterEnd, HolderList list)
{
    using namespace holder_draws;
    const std::optional<CompanyAccounts> accounts = reportedAccounts(market, company, quarterEnd);
    if (!accounts)
        return {};
    const Shareholders figures = shareholders(market.seed(), company, *accounts);
    const qint64 circulatingHeld = qRound64(double(figures.circulatingShares) * figures.topTenPercent / 100);
    const Roster names = roster(market, company);
    const bool allShares = list == HolderList::AllShares;
    // With 1000 shares in total and 600 circulating, the list of all shares adds 400 to the
    // controlling holder; the circulating list adds none.
    const qint64 restricted = allShares ? figures.totalShares - figures.circulatingShares : 0;
    std::vector<TopHolder> holders;
    for (const Holding& holding : quarterHoldings(market, company, quarterEnd, names, circulatingHeld)) {
        const bool controlling = holding.serial == 0;
        TopHolder holder;
        holder.serial = holding.serial;
        holder.name = names.names[std::size_t(holding.serial)];
        holder.shares = holding.shares + (controlling ? restricted : 0);
        holder.percent = percentRounded(holder.shares, allShares ? figures.totalShares : figures.circulatingShares);
        // One kind covers the whole holding, so a controlling holder with any restricted shares is
        // shown as restricted, its circulating part included.
        holder.shareKind = shareKind(company, controlling && restricted > 0);
        holders.push_back(holder);
    }
    // Sorted again because the holdings arrive with the controlling holder first whatever its
    // size, and restricted shares may have been added to it.
    std::stable_sort(holders.begin(), holders.end(),
                     [](const TopHolder& a, const TopHolder& b) { return a.shares > b.shares; });
    return holders;
}

QString holderId(const Security& company, int serial)
{
    using namespace holder_draws;
    return company.code + QStringLiteral("%1").arg(serial, holderIdSerialDigits, 10, QLatin1Char('0'));
}

std::optional<int> holderSerial(const Security& company, QStringView id)
{
    using namespace holder_draws;
    // Compares with the ids holderId builds instead of parsing, so the two cannot disagree: serial
    // 3 matches the code followed by "03", not by "3".
    for (int serial = 0; serial < rosterSize; ++serial) {
        if (id == holderId(company, serial))
            return serial;
    }
    return std::nullopt;
}

std::vector<FundShareholder> fundShareholders(const Market& market, const Security& company, QDate quarterEnd)
{
    using namespace holder_draws;
    SeededDraws draws = financeDraws(market.seed(), FinanceStream::FundShareholders, company, quarterEnd.toJulianDay());
    const std::vector<const Security*> funds = universeFunds(market);
    const qint64 fundCount = draws.within(2, 12);
    std::vector<FundShareholder> holdings;
    // The picks are drawn once, before the first holding's size. They do not repeat, and a
    // universe with fewer funds than fundCount gives a shorter list.
    for (const qsizetype pick : drawnPicks(draws, qsizetype(funds.size()), fundCount)) {
        const Security& fund = *funds[std::size_t(pick)];
        const qint64 perTenThousand = draws.within(5, 200);
        // 20 per ten thousand of 50000000 circulating shares is 100000 shares.
        holdings.push_back({fundManagerCompany(market, fund), fund.name,
                            company.circulatingShares * perTenThousand / 10000});
    }
    const qint64 institutionCount = draws.within(0, 2);
    for (const qsizetype pick : drawnPicks(draws, qsizetype(std::size(institutionNames)), institutionCount)) {
        const qint64 perTenThousand = draws.within(5, 100);
        holdings.push_back({QStringLiteral("QFII"), simulatedName(QString::fromUtf16(institutionNames[pick])),
                            company.circulatingShares * perTenThousand / 10000});
    }
    return holdings;
}

QString simulatedName(const QString& name)
{
    static const QString simulated = QStringLiteral("模拟");
    // Looks for the word anywhere in the name, so marking a name twice changes nothing.
    return name.contains(simulated) ? name : u'[' + simulated + u']' + name;
}

QString companyStem(const Security& company)
{
    QString stem = company.name;
    // Removes one risk mark at most, then one share class: "*ST华信A" becomes "华信A" and then "华信".
    for (const QString& mark : {QStringLiteral("*ST"), QStringLiteral("ST")}) {
        if (stem.startsWith(mark)) {
            stem.remove(0, mark.size());
            break;
        }
    }
    for (const QString& shareClass : {QStringLiteral("B股"), QStringLiteral("A"), QStringLiteral("B")}) {
        // The size test keeps a name that is nothing but a share class from becoming empty.
        if (stem.size() > shareClass.size() && stem.endsWith(shareClass)) {
            stem.chop(shareClass.size());
            break;
        }
    }
    return stem;
}

}  // namespace dataserver
