#pragma once

#include "dataserver_export.h"

#include <QString>

#include <array>

namespace dataserver {

struct CompanyAccounts;
struct Security;

// What the research institutions say of one listed company while its latest
// report is on show: how many reports rate it and how, and their earnings per
// share forecasts for the three years after the report. EPS are Currency
// values, as in CompanyAccounts.
struct DATASERVER_EXPORT CompanyForecast {
    enum class Rating { Buy, Increase, Neutral, Decrease, Sell };
    static constexpr int ratingCount = 5;
    static constexpr int yearCount = 3;

    std::array<int, ratingCount> reports{};        // by Rating
    int firstYear = 0;                             // the year predictedEps[0] is for
    std::array<qint64, yearCount> predictedEps{};  // each year's mean forecast
    std::array<int, yearCount> yearReports{};      // the reports that forecast each year
    qint64 lowestEps = 0;                          // of the first year's forecasts
    qint64 highestEps = 0;

    int reportCount() const;
    int reportsRated(Rating rating) const { return reports[std::size_t(rating)]; }
    // The reports' mean rating rounded half up, from 1 (sell) to 5 (buy); 0
    // without reports.
    int consensus() const;

    bool operator==(const CompanyForecast&) const = default;
};

// Drawn from the market's seed, the security and the quarter its accounts
// report, so it changes with the accounts; the first year's mean grows from
// the accounts' annualised EPS.
DATASERVER_EXPORT CompanyForecast companyForecast(quint64 seed, const Security& security,
                                                  const CompanyAccounts& accounts);

// The name of a consensus: 买入 (5), 增持, 中性, 减持, 卖出 (1).
DATASERVER_EXPORT QString consensusName(int consensus);
// How much attention institutions pay a company: 高 from 20 reports, 中 from
// 8, 低 below.
DATASERVER_EXPORT QString attentionName(int reportCount);

}  // namespace dataserver
