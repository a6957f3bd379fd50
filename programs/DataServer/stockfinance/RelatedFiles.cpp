// The related-company page's packets: the years reported, and the companies
// related to the company at a year's end.
#include "DataServer/stockfinance/StockFinanceKinds.h"

#include "DataServer/infofiles/InfoFiles.h"
#include "DataServer/market/Market.h"
#include "DataServer/stockfinance/FinanceDraws.h"
#include "DataServer/stockfinance/FinancePackets.h"
#include "DataServer/stockfinance/Holders.h"
#include "DataServer/stockfinance/ReportPeriods.h"

#include <algorithm>

namespace dataserver {
// Names of this file alone: the library compiles its files in batches.
namespace related_files {
namespace {

using namespace finance_packets;

constexpr const char16_t* subsidiaryTrades[] = {u"科技", u"贸易", u"置业", u"投资", u"销售",
                                                u"物流", u"新材料", u"能源", u"信息技术", u"国际"};
constexpr const char16_t* associateRegions[] = {u"华东", u"华南", u"西部", u"北方", u"中原"};

// A company the company holds shares of, the same in every year.
struct Holding {
    QString name;
    double percent = 0;
    QString relation;
};

QString percentText(double percent)
{
    return QString::number(percent, 'f', 2);
}

// Two to six subsidiaries, one in three wholly owned, and up to three
// associates of a fifth to a half.
std::vector<Holding> companyHoldings(const Market& market, const Security& company)
{
    SeededDraws draws = financeDraws(market.seed(), FinanceStream::RelatedCompanies, company);
    const QString stem = companyStem(company);
    std::vector<Holding> holdings;
    const qint64 subsidiaries = draws.within(2, 6);
    for (const qsizetype trade : drawnPicks(draws, qsizetype(std::size(subsidiaryTrades)), subsidiaries)) {
        const QString name = simulatedName(stem + QString::fromUtf16(subsidiaryTrades[trade]) + QStringLiteral("有限公司"));
        if (draws.chance(33)) {
            holdings.push_back({name, 100, QStringLiteral("全资子公司")});
            continue;
        }
        const qint64 basisPoints = draws.within(5100, 9900);
        holdings.push_back({name, double(basisPoints) / 100, QStringLiteral("控股子公司")});
    }
    const qint64 associates = draws.within(0, 3);
    for (const qsizetype region : drawnPicks(draws, qsizetype(std::size(associateRegions)), associates)) {
        const qint64 basisPoints = draws.within(2000, 4900);
        const QString name = stem + QString::fromUtf16(associateRegions[region]) + QStringLiteral("合资有限公司");
        holdings.push_back({simulatedName(name), double(basisPoints) / 100, QStringLiteral("联营企业")});
    }
    return holdings;
}

std::optional<QDate> financeYearEndOfItem(QStringView item, QDate tradingDay)
{
    const std::optional<QDate> day = dateOfItem(item);
    if (!day)
        return std::nullopt;
    const std::vector<QDate> yearEnds = financeYearEnds(tradingDay);
    return std::find(yearEnds.begin(), yearEnds.end(), *day) != yearEnds.end() ? day : std::nullopt;
}

// 关联公司年度\<code>: the year ends reported, newest first.
std::optional<QByteArray> relatedCompanyYears(const Market& market, const InfoRequest& request)
{
    const Security* company = request.items.size() == 1 ? infoCompany(market, request.items[0]) : nullptr;
    if (!company)
        return std::nullopt;
    std::vector<QVariantList> rows;
    for (const QDate yearEnd : financeYearEnds(request.tradingDay))
        rows.push_back({dateItemText(yearEnd)});
    return packet({textField(QStringLiteral("报告期"))}, std::move(rows));
}

// 关联公司\<code>\<year end>: the controlling holder with its part of the
// company as the list of its ten largest holders gives it, then the
// companies the company holds parts of.
std::optional<QByteArray> relatedCompanies(const Market& market, const InfoRequest& request)
{
    if (request.items.size() != 2)
        return std::nullopt;
    const Security* company = infoCompany(market, request.items[0]);
    const std::optional<QDate> yearEnd = financeYearEndOfItem(request.items[1], request.tradingDay);
    if (!company || !yearEnd)
        return std::nullopt;
    std::vector<QVariantList> rows;
    for (const TopHolder& holder : topHolders(market, *company, *yearEnd, HolderList::AllShares)) {
        if (holder.serial == 0)
            rows.push_back({holder.name, QString(), percentText(holder.percent), QStringLiteral("控股股东")});
    }
    for (const Holding& holding : companyHoldings(market, *company))
        rows.push_back({holding.name, percentText(holding.percent) + u'%', QString(), holding.relation});
    return packet({textField(u"关联方名称"), textField(u"本公司所占关联方股权比例"), textField(u"关联方所占本公司股权比例"),
                   textField(u"与本公司关联关系")},
                  std::move(rows));
}

}  // namespace
}  // namespace related_files

void addRelatedCompanyKinds(InfoKinds& kinds)
{
    using namespace related_files;
    kinds.add(QStringLiteral("关联公司年度"), relatedCompanyYears);
    kinds.add(QStringLiteral("关联公司"), relatedCompanies);
}

}  // namespace dataserver
