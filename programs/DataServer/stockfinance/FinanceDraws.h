#pragma once

#include "DataServer/market/SeededDraws.h"
#include "DataServer/market/Universe.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace dataserver {

// The streams of the per-stock information files, all of DrawPurpose::StockFinance:
// one per kind of figure, each keyed further by the security and, where the
// figures are of one period, the period's end.
enum class FinanceStream : quint64 {
    BalanceSheet = 1,
    ProfitStatement = 2,
    CashFlowStatement = 3,
    HolderRoster = 4,
    QuarterHolders = 5,
    FundShareholders = 6,
    RelatedCompanies = 7,
    AdditionalIssues = 8,
    RightsIssues = 10,
};

template <typename... Keys>
SeededDraws financeDraws(quint64 seed, FinanceStream stream, const Security& security, Keys... keys)
{
    return SeededDraws(drawSeed(seed, DrawPurpose::StockFinance, quint64(stream), security.codeNumber(), keys...));
}

// The first count of the numbers 0 .. size - 1 in a drawn order, each once
// (all of them when count is larger).
inline std::vector<qsizetype> drawnPicks(SeededDraws& draws, qsizetype size, qsizetype count)
{
    std::vector<qsizetype> order(std::size_t(size), 0);
    std::iota(order.begin(), order.end(), 0);
    count = std::min(count, size);
    for (qsizetype i = 0; i < count; ++i) {
        const qsizetype j = i + qsizetype(draws.below(quint64(size - i)));
        std::swap(order[std::size_t(i)], order[std::size_t(j)]);
    }
    order.resize(std::size_t(count));
    return order;
}

}  // namespace dataserver
