#pragma once

// How the level-2 reply handlers read a reply: optional fields, the values
// that must fit a narrower field, the code number a reply names, and the
// report of a handler that failed.

#include "ZorCommandKey/NoticeKeyType.h"
#include "L2QuoteStore/wire/L2ReplyFields.h"

#include "QuoteStore/quotes/QuoteContext.h"

#include "qpl/FieldSet.h"

#include <QString>

#include <cstdint>
#include <utility>

namespace QuoteStore {
class TQuoteStore;
}

namespace L2QuoteStore {

// Absent fields read as 0; a field of another type throws qpl::FieldError.
std::uint32_t OptionalUInt32(const qpl::TDFieldSet& fields, qpl::FieldName name);
float OptionalDecimal(const qpl::TDFieldSet& fields, qpl::FieldName name);
// A decimal field as a single; absent throws qpl::FieldError, and a value no
// single holds std::range_error.
float Single(const qpl::TDFieldSet& fields, qpl::FieldName name);
// The first character of a text as a byte; std::range_error for an empty text.
char FirstChar(const QString& text);
// A decimal text as an integer; std::invalid_argument when it is none.
std::int32_t StrToInt(const QString& text);
// A volume at or above the cap becomes the feed's 999900.
float CappedVolume(float volume, float cap);

// The entries of a sequence field; none when it is absent or empty.
qpl::TDSequence SequenceOf(const qpl::TDFieldSet& reply, qpl::FieldName name);
bool HasEntries(const qpl::TDFieldSet& reply, qpl::FieldName name);

// The data centre's market type of a reply's "MarketType" (the server's).
int ReplyMarketType(QuoteStore::TQuoteStore& store, const qpl::TDFieldSet& reply);
// The same as a record keeps it, a signed byte; std::range_error when it does not fit.
std::int8_t ReplyMarketTypeByte(QuoteStore::TQuoteStore& store, const qpl::TDFieldSet& reply);

// The code number a reply names by its "CodeNum" text and "MarketType"; 0
// when the code is no number or the rule takes no such market.
// Stocks of either exchange, behind the Shenzhen prefix there.
int StockCodeNum(QuoteStore::TQuoteStore& store, const qpl::TDFieldSet& reply);
// Every security of Shenzhen behind the prefix, every other as its code.
int ExchangeCodeNum(QuoteStore::TQuoteStore& store, const qpl::TDFieldSet& reply);
// The code as it is.
int PlainCodeNum(const qpl::TDFieldSet& reply);

using QuoteStore::PostChange;

}  // namespace L2QuoteStore
