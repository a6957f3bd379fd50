/*
 * Answers a request for one quarter of the year with that quarter's results in every year
 * published since the listing, newest first. The request names the company and the quarter. Each
 * row sets the profit of the year so far beside the quarter's own, worked out by subtraction.
 */
#include "DataServer/stockinfo/ResultsSummary.h"

#include "DataServer/files/CompanyAccounts.h"
#include "DataServer/infofiles/InfoFiles.h"
#include "DataServer/market/Market.h"
#include "DataServer/stockinfo/CompanyTimeline.h"

#include "classlib/DataPacket.h"

namespace dataserver {
namespace {

using classlib::FieldType;

// Currency yuan in 亿 yuan.
constexpr double currencyPerHundredMillionYuan = double(currencyUnit) * 1e8;

double hundredMillionYuan(qint64 currency)
{
    // 250 million yuan becomes 2.5.
    return double(currency) / currencyPerHundredMillionYuan;
}

std::optional<QByteArray> resultsSummary(const Market& market, const InfoRequest& request)
{
    if (request.items.size() != 2)
        return std::nullopt;
    const Security* company = infoCompany(market, request.items[0]);
    const QString& period = request.items[1];
    // Only the plain digits 1 to 4 pass, so digitValue below gives a valid quarter.
    if (!company || period.size() != 1 || period[0] < u'1' || period[0] > u'4')
        return std::nullopt;
    const int quarter = period[0].digitValue();
    classlib::DataPacket packet;
    packet.fields = {{QStringLiteral("报告期"), FieldType::String},
                     {QStringLiteral("每股收益(单位：元)"), FieldType::Float},
                     {QStringLiteral("当年累计净利润完成情况"), FieldType::Float},
                     {QStringLiteral("当期完成的净利润"), FieldType::Float}};
    // With no matching quarter the packet still goes out, with its fields and no rows.
    for (QDate quarterEnd : publishedQuarters(market.calendar(), request.tradingDay)) {
        if (quarterOf(quarterEnd) != quarter)
            continue;
        const CompanyAccounts accounts = *reportedAccounts(market, *company, quarterEnd);
        // The quarter's own profit: the year's so far less that of the quarter before, in the same year.
        qint64 ownProfit = accounts.netProfit;
        // The first quarter is its own year so far. Later ones subtract: 5 at the half-year less 2
        // at the first quarter leaves 3.
        if (quarter > 1)
            ownProfit -= reportedAccounts(market, *company, previousQuarterEnd(quarterEnd))->netProfit;
        // The values follow the order of the fields above.
        packet.rows.push_back({quarterEnd.toString(QStringLiteral("yyyy-MM-dd")),
                               classlib::currencyToDouble(accounts.eps), hundredMillionYuan(accounts.netProfit),
                               hundredMillionYuan(ownProfit)});
    }
    return classlib::writeDataPacket(packet);
}

}  // namespace

void addResultsSummaryKind(InfoKinds& kinds)
{
    kinds.add(QStringLiteral("业绩简报"), resultsSummary);
}

}  // namespace dataserver
