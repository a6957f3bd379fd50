/*
 * Builds three packets with one row per company: shareholder figures, earnings forecasts and a
 * consensus rating. Each dataset supplies a field list and a function that makes a row, and
 * perCompanyPacket runs that function over the companies and their accounts for the trading day.
 * Values are matched to fields by position, so a list and its row must change together. The
 * forecast and rating tables draw the same forecast from the same seed, security and accounts,
 * which keeps their ratings consistent.
 */
#include "DataServer/companyfiles/MyStockFiles.h"

#include "DataServer/companyfiles/CompanyForecast.h"
#include "DataServer/companyfiles/Shareholders.h"
#include "DataServer/files/CompanyAccounts.h"
#include "DataServer/market/Market.h"
#include "DataServer/market/Universe.h"

#include "classlib/DataPacket.h"

namespace dataserver {
namespace {

using classlib::FieldDef;
using classlib::FieldType;

// Counts the trading day itself as one of the days.
constexpr int forecastCountedDays = 90;

FieldDef sixDigitCodeField(const char* name)
{
    return {QString::fromLatin1(name), FieldType::String, 6};
}

FieldDef myStockField(const char* name, FieldType type)
{
    return {QString::fromLatin1(name), type};
}

// EPS stay scaled integers until this point; the Float columns take the converted double.
double currencyInYuan(qint64 currency)
{
    return classlib::currencyToDouble(currency);
}

// Rounds half up for share counts of zero or more: 14,999 gives 1 and 15,000 gives 2. Anything
// below 5,000 becomes 0.
qint64 tenThousands(qint64 shares)
{
    return (shares + 5'000) / 10'000;
}

// Both ends belong to the period, hence 1 - 90 = -89 days: in a common year, 31 March reaches back
// to 1 January.
QString forecastCountedPeriod(QDate tradingDay)
{
    const QString format = QStringLiteral("yyyy-MM-dd");
    return tradingDay.addDays(1 - forecastCountedDays).toString(format) + QStringLiteral("至")
           + tradingDay.toString(format);
}

// A data packet of one row per company, made by row from the company and its accounts.
template <typename MakeRow>
QByteArray perCompanyPacket(const Market& market, QDate tradingDay, QList<FieldDef> fields, MakeRow makeRow)
{
    // Rows keep the order in which forEachCompany visits the companies. If it visits none, the
    // packet still carries its fields.
    std::vector<QVariantList> rows;
    forEachCompany(market, tradingDay, [&](const Security& security, const CompanyAccounts& accounts) {
        rows.push_back(makeRow(security, accounts));
    });
    return classlib::writeDataPacket({std::move(fields), {}, std::move(rows)});
}

}  // namespace

QByteArray mainTraceDataset(const Market& market, QDate tradingDay)
{
    // Ten fields for the ten values of the row below. From GDHS on they come in pairs, a figure
    // followed by its change.
    const QList<FieldDef> fields{
        sixDigitCodeField("StockCode"),          myStockField("Market", FieldType::Integer),   myStockField("ZGB", FieldType::Int64),
        myStockField("LTP", FieldType::Int64),  myStockField("GDHS", FieldType::Integer),     myStockField("GDHSZJFD", FieldType::Float),
        myStockField("RJCG", FieldType::Float), myStockField("RJCGZJFD", FieldType::Float),   myStockField("QSDLTGGDZB", FieldType::Float),
        myStockField("ZBZJFD", FieldType::Float),
    };
    return perCompanyPacket(market, tradingDay, fields, [&](const Security& security, const CompanyAccounts& accounts) {
        const Shareholders s = shareholders(market.seed(), security, accounts);
        // Share capital in ten thousands of shares, as the account files count it.
        return QVariantList{security.code,     exchangeCode(security), tenThousands(s.totalShares), tenThousands(s.circulatingShares),
                            s.holders,         s.holdersChange,        s.sharesPerHolder, s.sharesPerHolderChange,
                            s.topTenPercent,   s.topTenPercentChange};
    });
}

QByteArray performPredictDataset(const Market& market, QDate tradingDay)
{
    const QList<FieldDef> fields{
        sixDigitCodeField("CodeNum"),
        myStockField("MarketType", FieldType::Integer),
        myStockField("DateRange", FieldType::String),
        myStockField("LatestEPS", FieldType::Float),
        myStockField("PredictEPS1", FieldType::Float),
        myStockField("PredictEPS1ReportNo", FieldType::Integer),
        myStockField("PredictEPS2", FieldType::Float),
        myStockField("PredictEPS2ReportNo", FieldType::Integer),
        myStockField("PredictEPS3", FieldType::Float),
        myStockField("PredictEPS3ReportNo", FieldType::Integer),
        myStockField("ReportNo", FieldType::Integer),
        myStockField("ReportBuy", FieldType::Integer),
        myStockField("ReportIncrease", FieldType::Integer),
        myStockField("ReportNeutral", FieldType::Integer),
        myStockField("ReportDecrease", FieldType::Integer),
        myStockField("ReportSell", FieldType::Integer),
    };
    // Depends only on the trading day, so it is made once and repeated in every row.
    const QString period = forecastCountedPeriod(tradingDay);
    return perCompanyPacket(market, tradingDay, fields, [&](const Security& security, const CompanyAccounts& accounts) {
        using Rating = CompanyForecast::Rating;
        const CompanyForecast f = companyForecast(market.seed(), security, accounts);
        QVariantList row{security.code, exchangeCode(security), period, currencyInYuan(accounts.eps)};
        // Each year adds two cells, the mean forecast and then its report count, to match
        // PredictEPS1, PredictEPS1ReportNo and so on. With four cells before and six after, the
        // row fills the 16 fields.
        for (int year = 0; year < CompanyForecast::yearCount; ++year)
            row << currencyInYuan(f.predictedEps[std::size_t(year)]) << f.yearReports[std::size_t(year)];
        row << f.reportCount();
        // Written out in column order, from Buy to Sell. The five counts add up to ReportNo, since
        // reportCount sums the same array.
        for (Rating rating : {Rating::Buy, Rating::Increase, Rating::Neutral, Rating::Decrease, Rating::Sell})
            row << f.reportsRated(rating);
        return row;
    });
}

QByteArray investRateDataset(const Market& market, QDate tradingDay)
{
    const QList<FieldDef> fields{sixDigitCodeField("CODENUM"), myStockField("ZorInvestRate", FieldType::Integer)};
    return perCompanyPacket(market, tradingDay, fields, [&](const Security& security, const CompanyAccounts& accounts) {
        // The mean rating rounded to a whole number: one Buy and two Neutral make 5 + 3 + 3 = 11
        // points over 3 reports, so (22 + 3) / 6 gives 4.
        return QVariantList{security.code, companyForecast(market.seed(), security, accounts).consensus()};
    });
}

}  // namespace dataserver
