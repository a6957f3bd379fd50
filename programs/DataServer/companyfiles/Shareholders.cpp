/*
 * Draws a company's shareholder figures for the quarter its accounts report and for the quarter
 * before, then states the changes between them. One function serves both quarters with only the
 * quarter's end differing, so the levels a quarter shows as current come back as the "before" of
 * the next while the circulating shares stay the same.
 */
#include "DataServer/companyfiles/Shareholders.h"

#include "DataServer/files/CompanyAccounts.h"
#include "DataServer/market/SeededDraws.h"
#include "DataServer/market/Universe.h"

#include <QDate>
#include <QtMath>

#include <algorithm>

namespace dataserver {
namespace {

constexpr qint64 fewestHolders = 100;

double roundedToHundredths(double value)
{
    return double(qRound64(value * 100)) / 100;
}

QDate previousQuarterEnd(QDate quarterEnd)
{
    // Going through the first of the month keeps month lengths out of it: 2024-06-30 becomes
    // 07-01, then 04-01, then 03-31, where taking three months straight off would give 03-30.
    return quarterEnd.addDays(1).addMonths(-3).addDays(-1);
}

// The holders of a quarter's end: the company's own levels, which hold for
// every quarter, moved by up to a fifth for the quarter. The shareholder
// statistics have no purpose of their own: they draw from the statistics
// streams, which the recent-performance figures (computed from history)
// leave unused.
struct QuarterHolders {
    qint64 holders = 0;
    double topTenPercent = 0;
};

constexpr qint64 quarterMovePercent = 20;

QuarterHolders quarterHolders(quint64 seed, const Security& security, QDate quarterEnd)
{
    SeededDraws company(drawSeed(seed, DrawPurpose::Statistics, security.codeNumber()));
    const qint64 sharesPerHolder = company.within(1000, 40000);
    const qint64 topTenBasisPoints = company.within(2000, 7000);
    SeededDraws quarter(drawSeed(seed, DrawPurpose::Statistics, security.codeNumber(), quarterEnd.toJulianDay()));
    const qint64 holdersMove = quarter.around(quarterMovePercent);
    const qint64 topTenMove = quarter.around(quarterMovePercent);
    // The division truncates before the move applies: 100,000,000 shares at 3,000 each give 33,333
    // holders, and a move of -15 leaves 28,333. The floor below also keeps the later division by
    // holders away from zero.
    const qint64 holders = security.circulatingShares / sharesPerHolder * (100 + holdersMove) / 100;
    return {std::max(fewestHolders, holders), double(topTenBasisPoints * (100 + topTenMove) / 100) / 100};
}

double sharesPerHolderRounded(qint64 shares, qint64 holders)
{
    return roundedToHundredths(double(shares) / double(holders));
}

}  // namespace

double percentChange(double now, double before)
{
    return before == 0 ? 0 : roundedToHundredths((now - before) / before * 100);
}

Shareholders shareholders(quint64 seed, const Security& security, const CompanyAccounts& accounts)
{
    const QuarterHolders now = quarterHolders(seed, security, accounts.reportEnd);
    const QuarterHolders before = quarterHolders(seed, security, previousQuarterEnd(accounts.reportEnd));
    const qint64 circulating = security.circulatingShares;
    Shareholders figures;
    figures.totalShares = accounts.totalShares;
    figures.circulatingShares = circulating;
    figures.holders = now.holders;
    figures.holdersChange = percentChange(double(now.holders), double(before.holders));
    figures.sharesPerHolder = sharesPerHolderRounded(circulating, now.holders);
    // Both quarters divide today's circulating shares, so this change reflects the holders alone.
    figures.sharesPerHolderChange = percentChange(figures.sharesPerHolder, sharesPerHolderRounded(circulating, before.holders));
    figures.topTenPercent = now.topTenPercent;
    figures.topTenPercentChange = percentChange(now.topTenPercent, before.topTenPercent);
    return figures;
}

}  // namespace dataserver
