#pragma once

#include "sharedtypes/Structure.h"

#include <limits>

// The one test of a figure a quote can have, for what the servers send and
// what the local files hold alike.
namespace QuoteStore {

// Not negative, finite and within the range of a Single.
inline bool IsQuoteFigure(double value)
{
    return value >= 0 && value <= std::numeric_limits<float>::max();
}

// Whether every price, amount and volume of the bar is a quote figure.
inline bool IsQuoteBar(const THisDataItem& bar)
{
    for (const float figure : {bar.Open, bar.High, bar.Low, bar.Close, bar.Amount, bar.Volume})
        if (!IsQuoteFigure(figure))
            return false;
    return true;
}

}  // namespace QuoteStore
