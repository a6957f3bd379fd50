#pragma once

// What the quote objects read from their data module and its services. With
// no data module assigned they answer as for a fresh one: no level-2 right,
// no snapshot yet, no trading date, no hint addresses.

#include "QuoteStore_export.h"

#include "QuoteStore/codes/MarketClass.h"
#include "QuoteStore/history/HisData2.h"

#include "ZorCommandKey/NoticeKeyType.h"

#include <cstdint>

namespace QuoteStore {

TLevel2Rights CurrentLevel2Rights();
// The moment of the Shanghai composite index's latest snapshot.
std::int32_t CompositeIndexMoment();
// Its level-1 minute slot, read once for the rows of a whole grid reply.
int CompositeIndexSlot();
// The trading date that today's bars carry.
std::int32_t CurrentRecDate();
bool CurrentSecurityIsAHCode();
// The address number registered for a hint source kind.
int HintAddressNo(int kind);
// The security's local history of a period kind, as its file holds it.
THisData ReadLocalHistory(std::int32_t codeNum, std::int32_t marketType, THistoryPeriod period);
QUOTESTORE_EXPORT void PostChange(ZorCommandKey::TChangeKey key, std::int32_t value);

}  // namespace QuoteStore
