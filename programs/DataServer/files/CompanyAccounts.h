#pragma once

#include "dataserver_export.h"

#include <QDate>
#include <QString>

#include <functional>
#include <optional>

namespace dataserver {

class Market;
struct Security;

// The books of one listed company as the market's files report them: the
// per-share figures and ratios of its latest report, and its share capital.
// Money, per-share figures and ratios are Currency values (integers of
// 1/10000 of a yuan, of a percent or of a ratio); shares are whole shares.
// One yuan, one percent or a ratio of 1 as a Currency value.
inline constexpr qint64 currencyUnit = 10000;

struct DATASERVER_EXPORT CompanyAccounts {
    QDate reportEnd;  // the last day of the quarter reported

    // Of the report: cumulative from the start of its year.
    qint64 eps = 0;
    qint64 netAssetPerShare = 0;
    qint64 accumulationFundPerShare = 0;
    qint64 undividedProfitPerShare = 0;
    qint64 operatingCashFlowPerShare = 0;
    qint64 mainIncomeGrowth = 0;  // percent
    qint64 netProfitGrowth = 0;   // percent
    qint64 returnOnEquity = 0;    // percent
    qint64 grossMargin = 0;       // percent
    qint64 operatingMargin = 0;   // percent
    qint64 returnOnAssets = 0;    // percent
    qint64 currentRatio = 0;
    qint64 quickRatio = 0;
    qint64 equityToAssets = 0;    // percent

    // Share capital: the circulating shares are the security's own.
    qint64 totalShares = 0;
    qint64 circulatingAShares = 0;
    qint64 circulatingBShares = 0;
    qint64 totalAssets = 0;
    qint64 netProfit = 0;
    QString industry;  // the name of the company's industry board, empty for none
    qint64 shareholdersEquity = 0;
    qint64 capitalSurplus = 0;
    qint64 totalProfit = 0;
    qint64 operatingIncome = 0;
    qint64 debtToAssets = 0;  // percent

    bool operator==(const CompanyAccounts&) const = default;
};

// Only the A and B shares of Shanghai and Shenzhen report accounts.
DATASERVER_EXPORT bool reportsAccounts(const Security& security);

// The exchange the company files name in their market columns: 90 Shenzhen, 83 Shanghai.
DATASERVER_EXPORT int exchangeCode(const Security& security);

// The quarter the reports on show on a trading day cover: the last quarter
// that ended at least 30 days before it, when companies have reported it.
DATASERVER_EXPORT QDate latestReportEnd(QDate tradingDay);

// The accounts of a company as reported on a trading day: drawn from the
// market's seed, the security and the report's quarter, so the same market
// always reports the same figures. Nothing for a security that reports none.
DATASERVER_EXPORT std::optional<CompanyAccounts> companyAccounts(const Market& market, const Security& security,
                                                                 QDate tradingDay);

// The accounts a company reported for the quarter ending on quarterEnd (the
// last day of a quarter), as companyAccounts() gives them on the trading days
// that show that quarter.
DATASERVER_EXPORT std::optional<CompanyAccounts> reportedAccounts(const Market& market, const Security& security,
                                                                  QDate quarterEnd);

// Calls visit with every security of the universe that reports accounts, in
// the universe's order, and its accounts on the trading day.
DATASERVER_EXPORT void forEachCompany(const Market& market, QDate tradingDay,
                                      const std::function<void(const Security&, const CompanyAccounts&)>& visit);

// The earnings per share of the report's whole year, as a reader of the
// report estimates them from its quarter.
DATASERVER_EXPORT qint64 annualisedEps(const CompanyAccounts& accounts);

}  // namespace dataserver
