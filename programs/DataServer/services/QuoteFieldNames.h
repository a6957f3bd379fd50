/*
 * Defines the field names of the quote messages as shared qpl::FieldName objects. QuoteFields.cpp
 * hands them to its builder, so the quoted text is the name a field gets in a message, while the
 * identifier matters to C++ only. The variables are inline, so source files that include the
 * header share one object for each name. SecurityRequest.cpp spells ErrCode, CodeNum and
 * MarketType in strings of its own, which have to stay equal to these.
 */
#pragma once

#include "qpl/FieldNames.h"

// The names of the quote messages' fields, numbered once.
namespace dataserver::quote_fields::name {
inline const qpl::FieldName Amount(u"Amount");
inline const qpl::FieldName BuyLevel(u"BuyLevel");
inline const qpl::FieldName BuyPrice(u"BuyPrice");
inline const qpl::FieldName BuyPrice1(u"BuyPrice1");
inline const qpl::FieldName BuyVol(u"BuyVol");
inline const qpl::FieldName BuyVol1(u"BuyVol1");
// The stock rows fill this with the turnover in percent; the price change in percent goes into
// UpDownRate.
inline const qpl::FieldName ChangeRate(u"ChangeRate");
inline const qpl::FieldName CodeNum(u"CodeNum");
inline const qpl::FieldName DeltaVol(u"DeltaVol");
inline const qpl::FieldName DownNum(u"DownNum");
inline const qpl::FieldName EPS(u"EPS");
inline const qpl::FieldName ErrCode(u"ErrCode");
inline const qpl::FieldName FlowValue(u"FlowValue");
inline const qpl::FieldName IndexGridDataList(u"IndexGridDataList");
inline const qpl::FieldName LastVolume(u"LastVolume");
inline const qpl::FieldName MarketNetRate(u"MarketNetRate");
inline const qpl::FieldName MarketType(u"MarketType");
inline const qpl::FieldName MarketValue(u"MarketValue");
inline const qpl::FieldName Moment(u"Moment");
// Carries an index's equalWeighted figure, not its last price, which goes into NowPrice.
inline const qpl::FieldName NPrice(u"NPrice");
inline const qpl::FieldName NowPrice(u"NowPrice");
inline const qpl::FieldName PE(u"PE");
inline const qpl::FieldName PrevClose(u"PrevClose");
inline const qpl::FieldName SameNum(u"SameNum");
inline const qpl::FieldName SellLevel(u"SellLevel");
inline const qpl::FieldName SellPrice(u"SellPrice");
inline const qpl::FieldName SellPrice1(u"SellPrice1");
inline const qpl::FieldName SellVol(u"SellVol");
inline const qpl::FieldName SellVol1(u"SellVol1");
inline const qpl::FieldName StockGridDataList(u"StockGridDataList");
inline const qpl::FieldName TodayHigh(u"TodayHigh");
inline const qpl::FieldName TodayLow(u"TodayLow");
inline const qpl::FieldName TodayOpen(u"TodayOpen");
// Index messages fill the two totals from totalBidVolume and totalAskVolume, a stock's now message
// from its outside and inside volumes.
inline const qpl::FieldName TotalBuyVol(u"TotalBuyVol");
inline const qpl::FieldName TotalSellVol(u"TotalSellVol");
inline const qpl::FieldName TotalShare(u"TotalShare");
inline const qpl::FieldName UpDown(u"UpDown");
inline const qpl::FieldName UpDownRate(u"UpDownRate");
inline const qpl::FieldName UpNum(u"UpNum");
inline const qpl::FieldName UpSpeed(u"UpSpeed");
inline const qpl::FieldName VolRate(u"VolRate");
inline const qpl::FieldName Volume(u"Volume");
}  // namespace dataserver::quote_fields::name
