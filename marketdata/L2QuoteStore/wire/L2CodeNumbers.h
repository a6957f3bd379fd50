#pragma once

// The code number a level-2 reply names. Replies carry "CodeNum", the
// six-digit code, and "MarketType", converted to the data centre's type
// before these rules apply. Each rule answers 0 for a code that is no number
// and for a market it does not take; handlers ignore code number 0.

#include "L2QuoteStore_export.h"

#include <QString>

namespace L2QuoteStore {

enum class TReplyCodeRule {
    // Stocks only: Shenzhen 1000000 + code, Shanghai the code, any other type
    // 0 (now data, tick and big deals, deal lists, order queues).
    StockOnly,
    // Shenzhen 1000000 + code, anything else the code (order-by-order lists,
    // order statistics, histories, minute statistics, previous name).
    ShenzhenPrefixed,
    // The code as it is (index now data).
    Plain,
    // The code of a Shanghai index (type 19), else 0 (index minute statistics).
    ShanghaiIndexOnly,
    // The integrated code number of every market (previous-name lists,
    // big-order rows, DDE rows, DDE statistics).
    Integrated,
    // Shenzhen stocks 1000000 + code, anything else the code (main-force and
    // disperse holding).
    ShenzhenStockPrefixed,
};

L2QUOTESTORE_EXPORT int ReplyCodeNum(TReplyCodeRule rule, int marketType, const QString& code);

}  // namespace L2QuoteStore
