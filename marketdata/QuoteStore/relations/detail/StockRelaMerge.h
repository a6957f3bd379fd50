#pragma once

// The quote store's merge of the relation file (see
// ZorPlugInterface/database/StockRelaMerge.h): the file is the whole list, so
// an empty file is refused, A shares it leaves out are deleted and rows
// without any related code count as left out.

#include "ZorPlugInterface/database/StockRelaMerge.h"

namespace QuoteStore {

using ZorPlugInterface::EStockRelaEmpty;
using ZorPlugInterface::LogStockRelaError;
using ZorPlugInterface::StockRelaFileColumns;
using ZorPlugInterface::StockRelaOfRow;
using ZorPlugInterface::TCodeNumOfCode;
using ZorPlugInterface::TStockRela;

inline constexpr ZorPlugInterface::TStockRelaRules QuoteStoreRelaRules{};

inline std::vector<TStockRela> ReadStockRela(QByteArrayView bytes, const TCodeNumOfCode& codeNumOf)
{
    return ZorPlugInterface::ReadStockRela(bytes, codeNumOf, QuoteStoreRelaRules).relations;
}

inline bool MergeStockRela(const std::vector<TStockRela>& relations)
{
    return ZorPlugInterface::MergeStockRela({relations, {}}, QuoteStoreRelaRules);
}

inline bool InRegisterStockRelaFile(const QString& fileName, const TCodeNumOfCode& codeNumOf)
{
    return ZorPlugInterface::InRegisterStockRelaFile(fileName, codeNumOf, QuoteStoreRelaRules);
}

}  // namespace QuoteStore
