/*
 * Draws plausible company reports from a seeded random stream and derives the dependent figures so
 * that they agree with each other. companyAccounts finds the quarter on show for a trading day and
 * passes it to reportedAccounts, which runs an AccountsDrawer for that security and quarter.
 * Nothing is stored: the same seed, security and quarter lead to the same stream, so the order of
 * the draws is part of the result. forEachCompany repeats this over the whole universe.
 */
#include "DataServer/files/CompanyAccounts.h"

#include "DataServer/market/Boards.h"
#include "DataServer/market/Market.h"
#include "DataServer/market/MarketType.h"
#include "DataServer/market/SeededDraws.h"
#include "DataServer/market/Universe.h"

#include <QtMath>

#include <cstdlib>

namespace dataserver {
namespace {

// 1,000,000. Multiplying by it before a division turns a quotient of two amounts into a percentage
// as a Currency value.
constexpr qint64 hundredPercent = 100 * currencyUnit;
constexpr int shenzhenExchangeCode = 90;
constexpr int shanghaiExchangeCode = 83;
constexpr int reportingLagDays = 30;

// a * b / c without overflow of the product; c is never 0 here.
qint64 mulDiv(qint64 a, qint64 b, qint64 c)
{
    // The product can pass 64 bits: equity of 5 * 10^14 times hundredPercent is 5 * 10^20. The
    // quotient is cut towards zero and must itself fit in 64 bits.
    return qint64(static_cast<__int128>(a) * b / c);
}

// Rounds a / b to the nearest integer, half to even, as Currency arithmetic does.
qint64 divideHalfEven(qint64 a, qint64 b)
{
    // Division cuts towards zero, so the correction below moves away from zero: -7 / 2 gives -3
    // and becomes -4. On a tie only an odd quotient moves: 5 / 2 stays 2, 7 / 2 goes from 3 to 4.
    qint64 quotient = a / b;
    const qint64 twiceRest = 2 * std::llabs(a % b);
    const bool negative = (a < 0) != (b < 0);
    if (twiceRest > std::llabs(b) || (twiceRest == std::llabs(b) && quotient % 2 != 0))
        quotient += negative ? -1 : 1;
    return quotient;
}

// Draws the figures of one company's report in a fixed order, from a stream
// of the market's seed, the security and the report's quarter.
class AccountsDrawer {
public:
    // Keeps a reference to the security, which must outlive the drawer.
    AccountsDrawer(quint64 seed, const Security& security, QDate reportEnd)
        : security_(security),
          reportEnd_(reportEnd),
          draws_(drawSeed(seed, DrawPurpose::Accounts, security.codeNumber(), reportEnd.toJulianDay()))
    {
    }

    // The steps depend on each other: the ratios need the per-share figures, and the capital needs
    // both. Swapping steps, or adding a draw before the last one, also shifts the later draws and
    // so changes every figure taken from them.
    CompanyAccounts draw(const Boards& boards)
    {
        CompanyAccounts accounts;
        accounts.reportEnd = reportEnd_;
        drawPerShare(accounts);
        drawRatios(accounts);
        drawCapital(accounts);
        accounts.industry = industryOf(boards);
        return accounts;
    }

private:
    void drawPerShare(CompanyAccounts& accounts)
    {
        // At least one unit, so that a price of zero still gives figures to divide by.
        const qint64 price = std::max<qint64>(1, qRound64(security_.basePrice * currencyUnit));
        const qint64 priceEarnings = draws_.within(6, 60);
        // The year's earnings follow from the price-earnings ratio: 12 yuan (120000) at a ratio of
        // 20 gives 6000, or 0.60 yuan.
        qint64 yearEps = std::max<qint64>(1, price / priceEarnings);
        if (draws_.chance(8))
            yearEps = -yearEps / 3;
        // For a quarter's end, month / 3 is the number of quarters passed. Year earnings of 6000
        // reported in June give 6000 * 2 / 4 = 3000.
        accounts.eps = yearEps * (reportEnd_.month() / 3) / 4;
        // The divisor is the price-to-book ratio in tenths, from 0.6 to 8. The result must not be
        // 0, because the return on equity divides by it.
        accounts.netAssetPerShare = std::max<qint64>(1, price * 10 / draws_.within(6, 80));
        accounts.accumulationFundPerShare = accounts.netAssetPerShare * draws_.within(5, 40) / 100;
        accounts.undividedProfitPerShare = accounts.netAssetPerShare * draws_.within(10, 50) / 100;
        accounts.operatingCashFlowPerShare = accounts.eps * draws_.within(50, 150) / 100;
    }

    void drawRatios(CompanyAccounts& accounts)
    {
        // From the lowest whole percent to the last fraction of the highest.
        accounts.mainIncomeGrowth = draws_.within(-30 * currencyUnit, 51 * currencyUnit - 1);
        accounts.netProfitGrowth = draws_.within(-50 * currencyUnit, 81 * currencyUnit - 1);
        accounts.grossMargin = draws_.within(10 * currencyUnit, 60 * currencyUnit);
        // A share of the gross margin, so it stays below it.
        accounts.operatingMargin = accounts.grossMargin * draws_.within(20, 70) / 100;
        accounts.equityToAssets = draws_.within(15 * currencyUnit, 70 * currencyUnit);
        // Taken as the remainder instead of drawn, so that debt and equity add up to exactly 100
        // percent.
        accounts.debtToAssets = hundredPercent - accounts.equityToAssets;
        accounts.currentRatio = draws_.within(8000, 30000);
        accounts.quickRatio = accounts.currentRatio * draws_.within(55, 95) / 100;
        // Uses the cumulative earnings, not a whole year's: 3000 on net assets of 40000 gives
        // 75000, or 7.5 percent.
        accounts.returnOnEquity = mulDiv(accounts.eps, hundredPercent, accounts.netAssetPerShare);
    }

    void drawCapital(CompanyAccounts& accounts)
    {
        const qint64 circulating = security_.circulatingShares;
        const bool bShare = market_type::isBShare(security_.marketType);
        // A security stands for one share class, so the other class's count is 0 even if the
        // company has both.
        accounts.circulatingAShares = bShare ? 0 : circulating;
        accounts.circulatingBShares = bShare ? circulating : 0;
        // The factor starts at 100 percent, so the total does not fall below the circulating
        // shares.
        accounts.totalShares = circulating * draws_.within(100, 160) / 100;
        // A Currency value per share times whole shares is again a Currency value, so no rescaling
        // is needed here or below.
        accounts.shareholdersEquity = accounts.netAssetPerShare * accounts.totalShares;
        accounts.netProfit = accounts.eps * accounts.totalShares;
        // Turns the equity ratio around: equity of 400 million at 50 percent gives assets of 800
        // million. The drawn ratio is at least 15 percent, so the divisor is not 0.
        accounts.totalAssets = mulDiv(accounts.shareholdersEquity, hundredPercent, accounts.equityToAssets);
        // A security without circulating shares has no total shares and hence no assets; the check
        // avoids dividing by 0.
        accounts.returnOnAssets =
            accounts.totalAssets == 0 ? 0 : mulDiv(accounts.netProfit, hundredPercent, accounts.totalAssets);
        accounts.capitalSurplus = accounts.accumulationFundPerShare * accounts.totalShares;
        accounts.totalProfit = accounts.netProfit * 125 / 100;
        const qint64 netMargin = draws_.within(3 * currencyUnit, 30 * currencyUnit);
        // The absolute value keeps income from turning negative in a loss. A profit of 30 million
        // at a net margin of 10 percent gives 300 million.
        accounts.operatingIncome = mulDiv(std::llabs(accounts.netProfit), hundredPercent, netMargin);
    }

    QString industryOf(const Boards& boards) const
    {
        // The first industry board listed wins; a security with no boards, or none of that kind,
        // gets an empty name.
        const std::optional<std::vector<const Board*>> ofSecurity = boards.boardsOf(security_.codeNumber());
        if (ofSecurity) {
            for (const Board* board : *ofSecurity) {
                if (board->kind == BoardKind::Industry)
                    return board->name;
            }
        }
        return {};
    }

    const Security& security_;
    QDate reportEnd_;
    SeededDraws draws_;
};

}  // namespace

bool reportsAccounts(const Security& security)
{
    switch (security.marketType) {
    case 0:
    case 1:
    case 10:
    case 11: return true;
    default: return false;
    }
}

int exchangeCode(const Security& security)
{
    // Whatever is not Shenzhen counts as Shanghai, so the answer only means something for
    // securities that report accounts.
    return market_type::isShenzhen(security.marketType) ? shenzhenExchangeCode : shanghaiExchangeCode;
}

QDate latestReportEnd(QDate tradingDay)
{
    // On 1 May this is 1 April, in the second quarter, so the report of 31 March is on show. In
    // the first quarter the step back leads to 31 December of the year before.
    const QDate reported = tradingDay.addDays(-reportingLagDays);
    const int quarterMonth = (reported.month() - 1) / 3 * 3;  // the month before its quarter: 0, 3, 6 or 9
    if (quarterMonth == 0)
        return QDate(reported.year() - 1, 12, 31);
    const QDate firstOfNext(reported.year(), quarterMonth + 1, 1);
    // Stepping back from the first of a month finds the quarter's last day without a table of
    // month lengths.
    return firstOfNext.addDays(-1);
}

std::optional<CompanyAccounts> companyAccounts(const Market& market, const Security& security, QDate tradingDay)
{
    if (!tradingDay.isValid())
        return std::nullopt;
    return reportedAccounts(market, security, latestReportEnd(tradingDay));
}

std::optional<CompanyAccounts> reportedAccounts(const Market& market, const Security& security, QDate quarterEnd)
{
    if (!reportsAccounts(security) || !quarterEnd.isValid())
        return std::nullopt;
    return AccountsDrawer(market.seed(), security, quarterEnd).draw(market.boards());
}

void forEachCompany(const Market& market, QDate tradingDay,
                    const std::function<void(const Security&, const CompanyAccounts&)>& visit)
{
    // Draws each company's figures anew on every call, so a caller that needs them repeatedly
    // should keep them.
    for (const Security& security : market.universe().securities()) {
        if (const std::optional<CompanyAccounts> accounts = companyAccounts(market, security, tradingDay))
            visit(security, *accounts);
    }
}

qint64 annualisedEps(const CompanyAccounts& accounts)
{
    // Scales the cumulative figure by the quarters covered. For September 500 becomes 2000 / 3,
    // rounded to 667; a December report already covers the year.
    switch (accounts.reportEnd.month()) {
    case 3: return accounts.eps * 4;
    case 6: return accounts.eps * 2;
    case 9: return divideHalfEven(accounts.eps * 4, 3);
    default: return accounts.eps;
    }
}

}  // namespace dataserver
