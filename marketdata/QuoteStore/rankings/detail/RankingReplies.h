#pragma once

#include "QuoteStore_export.h"

#include "QuoteStore/rankings/IndustryIndex.h"
#include "QuoteStore/wire/ParamBuilders.h"

#include "qpl/FieldSet.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// The requests and replies of the ranking roles, as plain functions. The
// readers take a reply whole or throw (qpl::FieldError for a missing field or
// one of another type, std::invalid_argument for a value no reply can hold),
// so that the caller applies nothing of a reply it cannot read.
namespace QuoteStore {

// A sort page's parameter text "CommandType|column|PID|CID|FromPos|CurStockCount|UpDown":
// column (named columnField: "ColID" or "FieldID"), "PID", "CID" (ASCII),
// "FromPos", "CurStockCount", "UpDown" and "CommandType", each number 0 when
// its element is missing or no unsigned number.
QUOTESTORE_EXPORT qpl::TDFieldSet SortPageRequest(const QString& params, const QString& columnField);
// The board stock list's text, laid out as a sort page's: "ColID", "PID", "CID" and "UpDown".
QUOTESTORE_EXPORT qpl::TDFieldSet TypeStockListRequest(const QString& params);
// "RecDate|key,key,...": "RecDate" and the sequence "L1_SECUCODESEQ"; a key
// without a market type, or a date that is no number, throws.
QUOTESTORE_EXPORT qpl::TDFieldSet RelatedCodesRequest(const QString& params, const TToServerMarketType& toServer);
// The same as a subscription: "CommandType" 0 first, so that the record date
// never stands in for the command.
QUOTESTORE_EXPORT qpl::TDFieldSet RelatedIndustryRequest(const QString& params, const TToServerMarketType& toServer);

// One entry of a rise-speed list: the security (code number 0 for a market
// without code numbers) and its rise speed.
struct TUpSpeedEntry {
    int marketType = 0;
    int codeNum = 0;
    std::int32_t upSpeed = 0;
};
// The entries of "UpSpeedList" (none without it): "MarketType", "CodeNum"
// (one to six digits), "UpSpeed"; a code that is no code throws.
QUOTESTORE_EXPORT std::vector<TUpSpeedEntry> ReadUpSpeedList(const qpl::TDFieldSet& reply,
                                                             const TToLocalMarketType& toLocal);

// The page of "IndustrySortList"; nothing without the list.
QUOTESTORE_EXPORT std::optional<TIndustryIndexes> ReadIndustrySortList(const qpl::TDFieldSet& reply,
                                                                       const TToLocalMarketType& toLocal);

// The "CodeNum" texts of "StockList", in order; nothing without the list.
QUOTESTORE_EXPORT std::optional<QStringList> ReadTypeStockList(const qpl::TDFieldSet& reply);

}  // namespace QuoteStore
