/*
 * Works out which report periods a fund has and what it held at the end of each. Books are not
 * stored: the allocation is drawn from a seed of fund, topic and period, so asking again for a
 * period gives the same shares. Amounts are integers split off one after another, with cash taking
 * what is left, so that the parts add up to the net assets exactly.
 */
#include "DataServer/fundinfo/FundBooks.h"

#include "DataServer/files/CompanyAccounts.h"

#include <QtMath>

#include <algorithm>

namespace dataserver {
namespace {

// Per mille of what is left to place: of the net assets in stocks, of the
// rest in bonds, of what is left then in other assets; bank deposits hold the
// remainder. Liabilities are per mille of the net assets.
struct FundAllocationRange {
    qint64 stocksLow, stocksHigh;
    qint64 bondsLow, bondsHigh;
};

FundAllocationRange fundAllocationRange(FundKind kind)
{
    switch (kind) {
    case FundKind::ExchangeTraded: return {900, 990, 0, 300};
    case FundKind::ListedOpenEnd: return {600, 900, 100, 700};
    case FundKind::ClosedEnd: return {500, 850, 200, 700};
    }
    return {};
}

qint64 fundPerMilleOf(qint64 amount, qint64 perMille)
{
    // The product is taken in 128 bits, as a large amount times 1000 could overflow 64. Fractions
    // are cut off: 3 per mille of 999 is 2.
    return qint64(static_cast<__int128>(amount) * perMille / 1000);
}

}  // namespace

std::vector<QDate> fundQuarterEnds(const FundContext& fund)
{
    std::vector<QDate> periods;
    const QDate last = latestReportEnd(fund.tradingDay);
    // The day after a quarter end lies in the next quarter: 31 March leads to 1 April and so to 30
    // June.
    for (QDate period = quarterEndOf(fund.profile.listed); period <= last;
         period = quarterEndOf(period.addDays(1)))
        periods.push_back(period);
    std::reverse(periods.begin(), periods.end());
    return periods;
}

std::vector<QDate> fundHalfYearEnds(const FundContext& fund)
{
    std::vector<QDate> periods = fundQuarterEnds(fund);
    std::erase_if(periods, [](QDate period) { return period.month() % 6 != 0; });
    return periods;
}

std::optional<QDate> previousPeriod(const std::vector<QDate>& newestFirst, QDate period)
{
    const auto found = std::find(newestFirst.begin(), newestFirst.end(), period);
    // The older period stands after the given one, so the oldest has none before it, nor has a
    // period that is not in the list.
    if (found == newestFirst.end() || found + 1 == newestFirst.end())
        return std::nullopt;
    return *(found + 1);
}

std::optional<FundBook> fundBook(const FundContext& fund, const FundNetValues& values, QDate period)
{
    const FundDay* close = values.onOrBefore(period);
    if (!close)
        return std::nullopt;
    // All shares come from one sequence, so adding or reordering draws changes the books of
    // existing periods.
    SeededDraws draws(fundDrawSeed(fund, FundTopic::Allocation, period.toJulianDay()));
    const FundAllocationRange range = fundAllocationRange(fund.profile.kind);
    const qint64 stocksPerMille = draws.within(range.stocksLow, range.stocksHigh);
    const qint64 bondsPerMille = draws.within(range.bondsLow, range.bondsHigh);
    const qint64 otherPerMille = draws.within(100, 300);
    const qint64 liabilitiesPerMille = draws.within(3, 20);

    FundBook book;
    book.period = period;
    book.close = *close;
    book.units = fundUnitsOn(fund, period);
    // Dividing by 100 gives hundredths of a yuan: 1,000,000 units at a unitValue of 12,345 make
    // 123,450,000, which is 1,234,500 yuan.
    book.netAssets = qint64(static_cast<__int128>(book.units) * close->unitValue / 100);
    // With net assets of 1,000,000 and shares of 950, 200 and 200 per mille, stocks are 950,000,
    // bonds 10,000 of the 50,000 left, other assets 8,000 of the next 40,000, and cash 32,000.
    book.stocks = fundPerMilleOf(book.netAssets, stocksPerMille);
    book.bonds = fundPerMilleOf(book.netAssets - book.stocks, bondsPerMille);
    book.otherNet = fundPerMilleOf(book.netAssets - book.stocks - book.bonds, otherPerMille);
    book.cash = book.netAssets - book.stocks - book.bonds - book.otherNet;
    book.liabilities = fundPerMilleOf(book.netAssets, liabilitiesPerMille);
    return book;
}

qint64 hundredthsOfPercent(qint64 part, qint64 whole)
{
    return whole == 0 ? 0 : qRound64(double(part) * 10'000 / double(whole));
}

double percentOf(qint64 part, qint64 whole)
{
    return double(hundredthsOfPercent(part, whole)) / 100;
}

}  // namespace dataserver
