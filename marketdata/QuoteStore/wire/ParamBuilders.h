#pragma once

#include "QuoteStore_export.h"

#include "QuoteStore/codes/CodeNumbers.h"

#include "qpl/FieldSet.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

// The request builders most roles share. Each fills a request message from
// its parameter text; the codes in a text are request keys (the decimal
// market type followed by the six-digit code, see CodeNumbers.h), separated
// by ",", and become a sequence of entries "CodeNum" (ASCII) and "MarketType"
// (the server's type) under the sequence name the role gives
// ("L1_SECUCODESEQ" for level-1 roles, "AH_SECUCODESEQ" for A+H roles).
//
// They throw std::invalid_argument for a missing element, a market type or
// number that is no integer, and (all but the subscription builder) a code
// without a market type ("市场类型为空"); the role then sends nothing.
//
// The data module's own forms (TQuoteStore::QPLAPPParamEvent ...) convert
// market types with the module's conversion; these take the conversion.
namespace QuoteStore {

// A market type as the server's market type.
using TToServerMarketType = std::function<int(int marketType)>;
// The server's market type as the data centre's, for the readers of replies.
using TToLocalMarketType = std::function<int(int serverType)>;

// The pieces of the builders, for the roles whose texts take other forms.
// The element at index; throws for a text that lacks it.
QUOTESTORE_EXPORT const QString& ParamElement(const QStringList& elements, int index);
// A command type, date or moment; throws for one that is no integer or is negative.
QUOTESTORE_EXPORT std::uint32_t ParamUnsigned(const QString& text);
// The entries of the keys "key,key,..." (see AddSecurityFields); throws for
// a key without a market type.
QUOTESTORE_EXPORT qpl::TDSequence SecurityEntries(const QString& keys, const TToServerMarketType& toServer);
// The same, leaving out a key whose market type is empty or "-1", as the subscription builder does.
QUOTESTORE_EXPORT qpl::TDSequence SubscribedSecurityEntries(const QString& keys, const TToServerMarketType& toServer);

// "CodeNum" (ASCII) and "MarketType" (the server's type) of one security;
// throws for an empty market type ("市场类型为空"), one that is no integer
// and a code that is not ASCII.
QUOTESTORE_EXPORT void AddSecurityFields(qpl::TDFieldSet& fields, const TRequestKey& key,
                                         const TToServerMarketType& toServer);

// "CommandType|key,key,...": "CommandType" (UInt32) and the sequence. A key
// whose market type is empty or "-1" is skipped.
QUOTESTORE_EXPORT void QPLAPPParamEvent(qpl::TDMessage& msg, const QString& params, const QString& seqName,
                                        const TToServerMarketType& toServer);

// "key,key,...": the sequence only.
QUOTESTORE_EXPORT void QPL_REQ_APPParamEvent(qpl::TDMessage& msg, const QString& params, const QString& seqName,
                                             const TToServerMarketType& toServer);

// "BeginDate|EndDate|key,...": "BeginDate", "EndDate" (UInt32, yyyymmdd),
// "ExType" (UInt32) 1 and the sequence.
QUOTESTORE_EXPORT void HISDATA_APPParamEvent(qpl::TDMessage& msg, const QString& params, const QString& seqName,
                                             const TToServerMarketType& toServer);
// The same without "ExType".
QUOTESTORE_EXPORT void HISDATA_APPParamEventEX(qpl::TDMessage& msg, const QString& params, const QString& seqName,
                                               const TToServerMarketType& toServer);

// "BaseDate|NoOfDays|key,...": "BaseDate" (UInt64, the 32-bit value
// sign-extended), "NoOfDays" (Int32; negative counts back from BaseDate),
// "ExType" (UInt32) 1 and the sequence.
QUOTESTORE_EXPORT void HISDATACount_APPParamEvent(qpl::TDMessage& msg, const QString& params,
                                                  const QString& seqName,
                                                  const TToServerMarketType& toServer);
// The same without "ExType".
QUOTESTORE_EXPORT void HISDATA_DATALIST_APPParamEvent(qpl::TDMessage& msg, const QString& params,
                                                      const QString& seqName,
                                                      const TToServerMarketType& toServer);

}  // namespace QuoteStore
