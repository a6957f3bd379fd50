#pragma once

#include "dataserver_export.h"

#include "qpl/FieldSet.h"

#include <QByteArray>

namespace dataserver {

struct Level2Quote;
struct QuoteSnapshot;
struct Security;

// The messages of the level-2 quotes. Every message starts with "ErrCode" 0,
// "CodeNum" (six digits, ASCII) and "MarketType" (the server market type);
// prices, volumes, amounts and ratios are decimals, moments, directions and
// counts UInt32.
namespace level2_fields {

// A stock's level-2 now data: the level-1 now figures ("Moment", "NowPrice",
// "PrevClose", "TodayOpen", "TodayHigh", "TodayLow", "Volume", "Amount",
// "DeltaVol", "AvePrice", "Swing"), the ten levels of "BuyLevel" and
// "SellLevel", the level-1 book's "BuyVol", "SellVol", "TotalBuyVol",
// "TotalSellVol", "Weibi" and "Weicha", "Liangbi", "ChangeRate", the weighted
// prices with their directions ("SellPriceAll", "BuyPriceAll" of all orders,
// "SellPriceAve", "BuyPriceAve" of the ten levels, each with its "...Dir"),
// "VolAll" (trades so far), "VolAve" (shares a trade) and "IndustryCode"
// (ASCII, four digits).
DATASERVER_EXPORT qpl::TDFieldSet stockNow(const Security& stock, const Level2Quote& level2,
                                           const QByteArray& industryCode);

// An index's level-2 now data: "Moment", "NowValue", "PrevClose", "TodayOpen",
// "TodayHigh", "TodayLow", "Amount", "Volume", "TotalBuyVol", "TotalSellVol",
// "UpNum", "DownNum", "SameNum" and "NPrice".
DATASERVER_EXPORT qpl::TDFieldSet indexNow(const Security& index, const QuoteSnapshot& quote);

}  // namespace level2_fields
}  // namespace dataserver
