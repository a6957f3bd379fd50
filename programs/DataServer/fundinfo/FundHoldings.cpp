/*
 * Chooses the stocks a fund holds at a period's end and divides the value of the book's stocks
 * among them. The choice narrows in steps: the market's large A shares, the thirty the fund
 * follows in all periods, then the period's own pick with its weights. Share counts are a separate
 * step, because they need a price history for each stock. The stocks are passed along as pointers
 * to the market's securities, not as copies, so the market must outlive the holdings.
 */
#include "DataServer/fundinfo/FundHoldings.h"

#include "DataServer/market/DayHistory.h"
#include "DataServer/market/DayPath.h"
#include "DataServer/market/MarketType.h"

#include <algorithm>
#include <numeric>

namespace dataserver {
namespace {

constexpr std::size_t fundFollowedStocks = 30;
constexpr int fundFewestHoldings = 12;
constexpr int fundMostHoldings = 18;
// A share the fund may hold is worth this many times the fund in circulation.
constexpr double fundSizeToHold = 2;

double circulatingValue(const Security& security)
{
    return security.basePrice * double(security.circulatingShares);
}

// The A shares large enough for the fund to hold, so that no holding takes
// more than a small part of a company: those worth twice the fund, or the
// largest when too few are.
std::vector<const Security*> sharesLargeEnoughFor(const FundContext& fund)
{
    // A fund worth 2 billion yuan in circulation asks for shares worth at least 4 billion.
    const double least = fundSizeToHold * circulatingValue(fund.security);
    std::vector<const Security*> shares;
    std::vector<const Security*> large;
    for (const Security& security : fund.market.universe().securities()) {
        if (!market_type::isAShare(security.marketType))
            continue;
        shares.push_back(&security);
        if (circulatingValue(security) >= least)
            large.push_back(&security);
    }
    // With fewer than thirty large shares the limit is dropped and the thirty largest are taken,
    // which still include those that passed it.
    if (large.size() >= fundFollowedStocks)
        return large;
    const std::size_t largest = std::min(shares.size(), fundFollowedStocks);
    // Only the front part needs to be in order. Ties go by code number, so that the same stocks
    // come out in the same order and the draws by position pick the same ones.
    std::partial_sort(shares.begin(), shares.begin() + std::ptrdiff_t(largest), shares.end(),
                      [](const Security* a, const Security* b) {
                          const double valueA = circulatingValue(*a);
                          const double valueB = circulatingValue(*b);
                          return valueA != valueB ? valueA > valueB : a->codeNumber() < b->codeNumber();
                      });
    shares.resize(largest);
    return shares;
}

// The A shares the fund follows, drawn once for the fund.
std::vector<const Security*> stocksFollowedBy(const FundContext& fund)
{
    std::vector<const Security*> shares = sharesLargeEnoughFor(fund);
    SeededDraws draws(fundDrawSeed(fund, FundTopic::Holdings));
    const std::size_t count = std::min(shares.size(), fundFollowedStocks);
    // Swaps each pick to the front and draws the next from the rest, so no stock comes twice. When
    // there are thirty shares or fewer this only shuffles them.
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t pick = i + std::size_t(draws.below(shares.size() - i));
        std::swap(shares[i], shares[pick]);
    }
    shares.resize(count);
    return shares;
}

}  // namespace

std::vector<FundHolding> fundHoldingValues(const FundContext& fund, const FundBook& book)
{
    std::vector<const Security*> followed = stocksFollowedBy(fund);
    // The period is part of the seed, so each period picks and weighs anew among the same followed
    // stocks.
    SeededDraws draws(fundDrawSeed(fund, FundTopic::Holdings, book.period.toJulianDay()));
    const qint64 drawnCount = draws.within(fundFewestHoldings, fundMostHoldings);
    // A small market may offer fewer stocks than the number drawn.
    const std::size_t count = std::min(followed.size(), std::size_t(drawnCount));
    std::vector<qint64> weights;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t pick = i + std::size_t(draws.below(followed.size() - i));
        std::swap(followed[i], followed[pick]);
        weights.push_back(draws.within(50, 150));
    }
    // At least 50 once there is a holding; with none it is 0, but then the loop below does not
    // divide by it.
    const qint64 totalWeight = std::accumulate(weights.begin(), weights.end(), qint64(0));
    std::vector<FundHolding> holdings;
    qint64 placed = 0;
    for (std::size_t i = 0; i < count; ++i) {
        // Rounds down, with the product in 128 bits against overflow. Stocks of 1,000 with three
        // equal weights give 333 each.
        const qint64 value = qint64(static_cast<__int128>(book.stocks) * weights[i] / totalWeight);
        holdings.push_back({followed[i], value, 0});
        placed += value;
    }
    // The first holding drawn takes what rounding left, 1 in that example, so the values add up to
    // book.stocks. This must come before the sort, which has to see the final values.
    if (!holdings.empty())
        holdings.front().value += book.stocks - placed;
    // Equal values go by code, to keep the order repeatable.
    std::sort(holdings.begin(), holdings.end(), [](const FundHolding& a, const FundHolding& b) {
        return a.value != b.value ? a.value > b.value : a.stock->code < b.stock->code;
    });
    return holdings;
}

std::vector<FundHolding> fundHoldings(const FundContext& fund, const FundBook& book)
{
    std::vector<FundHolding> holdings = fundHoldingValues(fund, book);
    for (FundHolding& holding : holdings) {
        // One date is asked for, so there is exactly one close to take.
        const qint64 close = stockClosesOn(fund.market, *holding.stock, {book.period}).front();
        holding.shares = sharesAt(*holding.stock, holding.value, close);
    }
    return holdings;
}

std::vector<qint64> stockClosesOn(const Market& market, const Security& stock, const std::vector<QDate>& dates)
{
    if (dates.empty())
        return {};
    // One history up to the latest date serves them all. The dates may come in any order, and the
    // closes are returned in that same order.
    const QDate last = *std::max_element(dates.begin(), dates.end());
    const DayHistory history = DayHistory::make(stock, last, market.seed(), market.calendar());
    const std::vector<DayBar>& days = history.days();
    std::vector<qint64> closes;
    for (const QDate date : dates) {
        // Finds the first day after the date; the one before it is the last on or before. For a
        // Sunday that is normally Friday's bar. The days must be in ascending order.
        const auto after = std::upper_bound(days.begin(), days.end(), date,
                                            [](QDate day, const DayBar& bar) { return day < bar.date; });
        closes.push_back(after == days.begin() ? 0 : (after - 1)->close);
    }
    return closes;
}

qint64 sharesAt(const Security& stock, qint64 value, qint64 close)
{
    // stockClosesOn gives 0 before a stock's first day; such a holding keeps its value but counts
    // no shares.
    if (close <= 0)
        return 0;
    const qint64 priceStepsPerFen = ticksPerYuan(stock) / 100;
    // Adding half the close rounds to the nearest share. With 1,000 price steps to a yuan there
    // are 10 to a fen, so 1,000,000 fen at a close of 12,500 (12.50 yuan) buys 10,000,000 / 12,500
    // = 800 shares.
    return (value * priceStepsPerFen + close / 2) / close;
}

}  // namespace dataserver
