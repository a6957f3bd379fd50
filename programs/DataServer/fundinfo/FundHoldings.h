#pragma once

#include "DataServer/fundinfo/FundBooks.h"

#include <QDate>

#include <vector>

namespace dataserver {

// One stock the fund holds at a period's end: its market value in hundredths
// of a yuan and the shares that value buys at the stock's close of the
// period's last trading day.
struct FundHolding {
    const Security* stock = nullptr;
    qint64 value = 0;
    qint64 shares = 0;
};

// The fund's stocks at the end of a period, largest first: 12 to 18 A shares
// of the market, picked among the few dozen the fund follows (shares worth at
// least twice the fund), whose values add up to the book's stocks.
std::vector<FundHolding> fundHoldings(const FundContext& fund, const FundBook& book);

// The same without the shares, which take the stocks' histories to count.
std::vector<FundHolding> fundHoldingValues(const FundContext& fund, const FundBook& book);

// A stock's closes, in its price steps, on the last trading day on or before
// each date; 0 before its first day.
std::vector<qint64> stockClosesOn(const Market& market, const Security& stock, const std::vector<QDate>& dates);

// The shares a value (hundredths of a yuan) buys at a close (price steps).
qint64 sharesAt(const Security& stock, qint64 value, qint64 close);

}  // namespace dataserver
