#pragma once

#include "sharedtypes/Structure.h"

#include "qpl/FieldSet.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

// The replies of the level-2 list roles, read whole or not at all: a reader
// throws (qpl::FieldError for a missing field or one of another type,
// std::range_error for a value the record cannot hold) so that the caller
// applies nothing of a reply it cannot read.
namespace L2QuoteStore {

// The server's market type as the data centre's.
using TToLocalMarketType = std::function<int(int serverType)>;

// One entry of a ranking reply.
struct TL2SortEntry {
    int code = 0;  // the six digits' value
    float nowPrice = 0;
    float value = 0;
};

struct TL2SortReply {
    int marketType = 0;
    int sortType = 0;
    std::vector<TL2SortEntry> entries;
};

// "MarketType", "SortType" (0..8) and the ten entries at most of
// "L2SortStockData" ("CodeNum", "NowPrice", "Value").
TL2SortReply ReadSortReply(const qpl::TDFieldSet& reply, const TToLocalMarketType& toLocal);

// The rows of "BigOrderAnalysis_DataList"; none without the list.
TL2BigOrderAnalysisItems ReadBigOrderRows(const qpl::TDFieldSet& reply, const TToLocalMarketType& toLocal);

// The rows of "DDEL2_DataList"; none without the list.
TStockDDEItems ReadDDERows(const qpl::TDFieldSet& reply, const TToLocalMarketType& toLocal);

// A security's previous name.
struct TPreName {
    int codeNum = 0;
    QString name;
};
// The entries of "StockList" ("MarketType", "CodeNum", "PreName" trimmed),
// each security's code number made by codeNumOf from its local market type
// and six-digit code; none without the list.
using TCodeNumOf = std::function<int(int marketType, const QString& code)>;
std::vector<TPreName> ReadPreNames(const qpl::TDFieldSet& reply, const TToLocalMarketType& toLocal,
                                   const TCodeNumOf& codeNumOf);

}  // namespace L2QuoteStore
