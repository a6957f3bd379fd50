/*
 * Maps a moment to a minute slot through the active trade-time session, and answers -1 when no
 * session is active, so callers can treat that like a moment outside the trading day.
 */
#include "QuoteStore/quotes/detail/SessionClock.h"

#include "ZorShare100/TradeTime.h"

namespace QuoteStore {

int ActiveSessionOffset(std::int32_t moment)
{
    const ZorShare100::TAnceTradeTime* session = ZorShare100::GTradeTimeFactory().GetActiveTradeTime();
    return session ? session->GetMomentOffset(moment) : -1;
}

int ActiveSessionOffsetByTradeType(std::int32_t moment, int tradeType)
{
    const ZorShare100::TAnceTradeTime* session = ZorShare100::GTradeTimeFactory().GetActiveTradeTime();
    return session ? session->GetMomentOffsetByTradeType(moment, static_cast<ZorShare100::TTradeDistType>(tradeType))
                   : -1;
}

}  // namespace QuoteStore
