#pragma once

// The request fields of the level-2 roles' parameter texts. Parts of a text
// are separated by "|", codes by ","; a code is the decimal market type
// followed by the six-digit code. Codes go under "L2_SECUCODESEQ" as entries
// "CodeNum" and "MarketType" (the server's type).
//
// The other forms are the level-1 builders: the code-list subscriptions
// "CommandType|codes" (TQuoteStore::QPLAPPParamEvent under the role's
// sequence name), the deal list "codes" (QPL_REQ_APPParamEvent), the history
// spans "BeginDate|EndDate|codes" (HISDATA_APPParamEventEX) and
// "BaseDate|NoOfDays|codes" (HISDATA_DATALIST_APPParamEvent) under
// "HISDATA_SECUCODESEQ".
//
// Each throws std::invalid_argument for a missing part or a number that is
// none, before adding the fields that follow it; the role then sends nothing.

#include "L2QuoteStore_export.h"
#include "L2QuoteStore/wire/L2DataRoles.h"

#include "QuoteStore/wire/ParamBuilders.h"

#include "qpl/FieldSet.h"

#include <QString>

namespace L2QuoteStore {

using QuoteStore::TToServerMarketType;

// "CommandType|DataNum|codes": ticks wanted; codes without a market type
// (empty or "-1") are left out.
L2QUOTESTORE_EXPORT void TickParams(qpl::TDMessage& msg, const QString& params, const TToServerMarketType& toServer);
// "DataNum|codes"; a code without a market type is refused ("市场类型为空").
L2QUOTESTORE_EXPORT void BigDealParams(qpl::TDMessage& msg, const QString& params,
                                       const TToServerMarketType& toServer);
// "CommandType".
L2QUOTESTORE_EXPORT void CommandParams(qpl::TDMessage& msg, const QString& params);
// "CommandType|MarketType": the server's market type first, then the command.
L2QUOTESTORE_EXPORT void RankingParams(qpl::TDMessage& msg, const QString& params,
                                       const TToServerMarketType& toServer);
// "CommandType|ColID|PID|CID|FromPos|CurStockCount|UpDown": the page's
// fields in this order (CID as text), then the command.
L2QUOTESTORE_EXPORT void SortPageParams(qpl::TDMessage& msg, const QString& params);
// "BeginTime|EndTime|codes", times hhmm; a code without a market type is refused.
L2QUOTESTORE_EXPORT void MinuteSpanParams(qpl::TDMessage& msg, const QString& params,
                                          const TToServerMarketType& toServer);
// "CommandType|OrderType,ProductType": the command and one "OrderTypeSeq"
// entry of the pair, an item that is no number counting 0.
L2QUOTESTORE_EXPORT void ShortLineParams(qpl::TDMessage& msg, const QString& params);

// The parameter handler of a role's form; none for the form Init, whose
// handler is the module's.
L2QUOTESTORE_EXPORT QuoteStore::TParamHandler ParamHandlerOf(const TL2RoleDef& def,
                                                            const TToServerMarketType& toServer);

}  // namespace L2QuoteStore
