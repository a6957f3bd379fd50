#pragma once

#include "QuoteStore_export.h"

#include "QuoteStore/wire/ParamBuilders.h"

#include "qpl/FieldSet.h"

#include <QString>

// The request builders of the history roles that the shared builders of
// wire/detail/ParamBuilders.h do not cover. Keys are request keys (market type and
// six-digit code); a key without a market type throws "市场类型为空", a number
// that is none or a code that is not ASCII throws std::invalid_argument, and
// the role then sends nothing.
namespace QuoteStore {

// "begin|end|key,...": the sequence "L2_SECUCODESEQ" of the keys, then
// "BeginDateTime" and "EndDateTime" (UInt32, mmddhhmm).
QUOTESTORE_EXPORT void MinuteRangeParams(qpl::TDMessage& msg, const QString& params,
                                         const TToServerMarketType& toServer);

// "marketType|code|date": one past day of one security, the sequence
// "HISDATA_SECUCODESEQ" of the security and "BeginDate" = "EndDate" = date
// (UInt32). False, and msg untouched, when the market type is empty: nothing
// is to be sent.
QUOTESTORE_EXPORT bool PastDayParams(qpl::TDMessage& msg, const QString& params,
                                     const TToServerMarketType& toServer);

// "key|date,date,...": the sequence "HISDATELIST" of entries "Date" (UInt32),
// then "CodeNum" and "MarketType" of the key.
QUOTESTORE_EXPORT void DateListParams(qpl::TDMessage& msg, const QString& params,
                                      const TToServerMarketType& toServer);

}  // namespace QuoteStore
