#include "DataServer/companyfiles/CompanyForecast.h"

#include "DataServer/files/CompanyAccounts.h"
#include "DataServer/market/SeededDraws.h"
#include "DataServer/market/Universe.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>

namespace dataserver {
namespace {

constexpr int mostForecastReports = 40;
constexpr int lowestYearGrowthPercent = -20;
constexpr int highestYearGrowthPercent = 40;
constexpr int widestForecastSpreadPercent = 25;

// Grows a figure by a percent of its size, so that a loss shrinks as it grows.
qint64 grownByPercentOfSize(qint64 value, qint64 percent)
{
    return value + std::llabs(value) * percent / 100;
}

// Draws one company's forecast in a fixed order, from a stream of the
// market's seed, the security and the quarter its accounts report.
class ForecastDrawer {
public:
    ForecastDrawer(quint64 seed, const Security& security, const CompanyAccounts& accounts)
        : accounts_(accounts),
          draws_(drawSeed(seed, DrawPurpose::Forecast, security.codeNumber(), accounts.reportEnd.toJulianDay()))
    {
    }

    CompanyForecast draw()
    {
        CompanyForecast forecast;
        drawRatings(forecast);
        drawYears(forecast);
        drawSpread(forecast);
        return forecast;
    }

private:
    // Most companies lean towards buying; each report rates one step either side of the lean.
    void drawRatings(CompanyForecast& forecast)
    {
        const qint64 count = draws_.within(1, mostForecastReports);
        const qint64 lean = draws_.within(0, 3);
        for (qint64 i = 0; i < count; ++i) {
            const qint64 step = draws_.around(1);
            ++forecast.reports[std::size_t(std::clamp<qint64>(lean + step, 0, CompanyForecast::ratingCount - 1))];
        }
    }

    // The first year is the one the report belongs to, unless it closed that year.
    void drawYears(CompanyForecast& forecast)
    {
        const QDate reportEnd = accounts_.reportEnd;
        forecast.firstYear = reportEnd.month() == 12 ? reportEnd.year() + 1 : reportEnd.year();
        qint64 eps = annualisedEps(accounts_);
        for (qint64& predicted : forecast.predictedEps) {
            const qint64 growth = draws_.within(lowestYearGrowthPercent, highestYearGrowthPercent);
            eps = grownByPercentOfSize(eps, growth);
            predicted = eps;
        }
        int reports = forecast.reportCount();
        for (int& yearReports : forecast.yearReports) {
            yearReports = reports;
            reports = int(draws_.within((reports + 1) / 2, reports));
        }
    }

    void drawSpread(CompanyForecast& forecast)
    {
        const qint64 mean = forecast.predictedEps[0];
        const qint64 spread = forecast.yearReports[0] > 1 ? draws_.within(1, widestForecastSpreadPercent) : 0;
        forecast.lowestEps = grownByPercentOfSize(mean, -spread);
        forecast.highestEps = grownByPercentOfSize(mean, spread);
    }

    const CompanyAccounts& accounts_;
    SeededDraws draws_;
};

}  // namespace

int CompanyForecast::reportCount() const
{
    return std::accumulate(reports.begin(), reports.end(), 0);
}

int CompanyForecast::consensus() const
{
    const int count = reportCount();
    if (count == 0)
        return 0;
    int points = 0;
    for (int rating = 0; rating < ratingCount; ++rating)
        points += reports[std::size_t(rating)] * (ratingCount - rating);
    return (2 * points + count) / (2 * count);
}

CompanyForecast companyForecast(quint64 seed, const Security& security, const CompanyAccounts& accounts)
{
    return ForecastDrawer(seed, security, accounts).draw();
}

QString consensusName(int consensus)
{
    static const QString names[] = {QStringLiteral("卖出"), QStringLiteral("减持"), QStringLiteral("中性"),
                                    QStringLiteral("增持"), QStringLiteral("买入")};
    return consensus >= 1 && consensus <= CompanyForecast::ratingCount ? names[consensus - 1] : QString();
}

QString attentionName(int reportCount)
{
    if (reportCount >= 20)
        return QStringLiteral("高");
    return reportCount >= 8 ? QStringLiteral("中") : QStringLiteral("低");
}

}  // namespace dataserver
