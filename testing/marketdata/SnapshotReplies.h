/*
 * Builds field sets that stand for quote replies, so that a test can feed the module known figures
 * without a server. Small helpers add a security's identity, decimals, book levels and deals; the
 * snapshot and row builders combine them. Rows become a full reply through RowsReply, while the
 * two snapshots are replies in themselves and carry their own ErrCode. The figures are constant
 * except for the few passed as parameters, so a test can state the expected result in advance.
 */
#pragma once

// Replies of the level-1 feed as the quote service writes them.

#include "QuoteStore/codes/CodeNumbers.h"

#include "qpl/FieldSet.h"

#include <initializer_list>
#include <utility>
#include <vector>

namespace QuoteStore::storetest {

// Callers pass the market type in its form before conversion; the field holds what
// ConvertZORtoQPLMarketType makes of it.
inline void AddSecurity(qpl::TDFieldSet& fields, int marketType, const char* code)
{
    fields.AddAscii(QStringLiteral("CodeNum"), QString::fromLatin1(code));
    fields.AddUInt32(QStringLiteral("MarketType"), static_cast<std::uint32_t>(ConvertZORtoQPLMarketType(marketType)));
}

inline void AddDecimals(qpl::TDFieldSet& fields, std::initializer_list<std::pair<const char*, double>> values)
{
    for (const auto& [name, value] : values)
        fields.AddDecimal(QString::fromLatin1(name), value);
}

// The side is the prefix of both field names: "Buy" gives BuyPrice and BuyVol. It has to be
// Latin-1 text.
inline qpl::TDFieldSet Level(const char* side, double price, double volume)
{
    qpl::TDFieldSet level;
    level.AddDecimal(QStringLiteral("%1Price").arg(QLatin1String(side)), price);
    level.AddDecimal(QStringLiteral("%1Vol").arg(QLatin1String(side)), volume);
    return level;
}

inline qpl::TDFieldSet SnapshotDeal(std::uint32_t flagMoment, double price, double volume)
{
    qpl::TDFieldSet deal;
    deal.AddUInt32(QStringLiteral("FlagMoment"), flagMoment);
    deal.AddDecimal(QStringLiteral("Price"), price);
    deal.AddDecimal(QStringLiteral("Volume"), volume);
    deal.AddUInt32(QStringLiteral("DealCount"), 1);
    return deal;
}

// A stock snapshot at 10:00:00: last 10.5 on a previous close of 10, with a
// two-level book and the given number of deals.
inline qpl::TDFieldSet StockNow(int marketType, const char* code, int deals = 1)
{
    qpl::TDFieldSet reply;
    reply.AddUInt32(QStringLiteral("ErrCode"), 0);
    AddSecurity(reply, marketType, code);
    reply.AddUInt32(QStringLiteral("Moment"), 100000);
    AddDecimals(reply, {{"NowPrice", 10.5}, {"PrevClose", 10}, {"TodayOpen", 10.1}, {"TodayHigh", 10.8},
                        {"TodayLow", 9.9}, {"Amount", 2.1e6}, {"Volume", 200000}, {"LastVolume", 199000}});
    // Both sides start at the best price: buying falls from 10.49 to 10.48, selling rises from
    // 10.5 to 10.51. The last price of 10.5 equals the best selling price.
    reply.AddSequence(QStringLiteral("BuyLevel"),
                      qpl::TDSequence({Level("Buy", 10.49, 300), Level("Buy", 10.48, 400)}));
    reply.AddSequence(QStringLiteral("SellLevel"),
                      qpl::TDSequence({Level("Sell", 10.5, 500), Level("Sell", 10.51, 600)}));
    AddDecimals(reply, {{"TotalBuyVol", 7000}, {"TotalSellVol", 8000}});
    std::vector<qpl::TDFieldSet> list;
    // FlagMoment rises by one per deal, which keeps the deals distinct and in order: three deals
    // carry 1095900, 1095901 and 1095902. With deals at 0 the loop does not run, and the list is
    // still added, but empty.
    for (int k = 0; k < deals; ++k)
        list.push_back(SnapshotDeal(1095900 + static_cast<std::uint32_t>(k), 10.5, 100));
    reply.AddSequence(QStringLiteral("DealData_List"), qpl::TDSequence(list));
    return reply;
}

// Unlike a stock's snapshot this one has neither book levels nor deals, and it counts the rising,
// falling and unchanged securities instead. Only nowPrice varies; the day's high and low stay at
// 3060 and 2990, so a price outside them gives a row that contradicts itself.
inline qpl::TDFieldSet IndexNow(int marketType, const char* code, double nowPrice = 3050)
{
    qpl::TDFieldSet reply;
    reply.AddUInt32(QStringLiteral("ErrCode"), 0);
    AddSecurity(reply, marketType, code);
    reply.AddUInt32(QStringLiteral("Moment"), 100000);
    AddDecimals(reply, {{"NowPrice", nowPrice}, {"PrevClose", 3000}, {"TodayOpen", 3010}, {"TodayHigh", 3060},
                        {"TodayLow", 2990}, {"Amount", 3e10}, {"Volume", 2e9}, {"TotalBuyVol", 0},
                        {"TotalSellVol", 0}, {"NPrice", 1.5}});
    reply.AddUInt32(QStringLiteral("UpNum"), 800);
    reply.AddUInt32(QStringLiteral("DownNum"), 600);
    reply.AddUInt32(QStringLiteral("SameNum"), 100);
    return reply;
}

// A grid row of a stock: "PrevClose" to "SellVol1" and "ChangeRate".
inline qpl::TDFieldSet StockGridRow(int marketType, const char* code, double nowPrice = 10.5)
{
    // The row has no ErrCode, since that belongs to the reply around it. A different nowPrice
    // leaves ChangeRate and the other figures as they are.
    qpl::TDFieldSet row;
    AddSecurity(row, marketType, code);
    AddDecimals(row, {{"PrevClose", 10}, {"NowPrice", nowPrice}, {"TodayOpen", 10.1}, {"TodayHigh", 10.8},
                      {"TodayLow", 9.9}, {"BuyPrice1", 10.49}, {"SellPrice1", 10.5}, {"Volume", 200000},
                      {"Amount", 2.1e6}, {"DeltaVol", 1000}, {"BuyVol1", 300}, {"SellVol1", 500},
                      {"ChangeRate", 1.25}});
    return row;
}

// A sorted page's stock row: the grid row and the figures of the sorted columns.
inline qpl::TDFieldSet StockSortRow(int marketType, const char* code, double upSpeed = 0.5)
{
    // Keeps the default price of 10.5, which the change figures below depend on: 10.5 less the
    // previous close of 10 is 0.5, or 5 percent. Only upSpeed varies, so rows can be told apart by
    // that column.
    qpl::TDFieldSet row = StockGridRow(marketType, code);
    AddDecimals(row, {{"EPS", 0.3}, {"TotalShare", 1e9}, {"FlowValue", 1e10}, {"PE", 20}, {"UpDownRate", 5},
                      {"UpDown", 0.5}, {"UpSpeed", upSpeed}, {"VolRate", 1.1}, {"MarketValue", 1e10},
                      {"MarketNetRate", 2}});
    return row;
}

inline qpl::TDFieldSet IndexGridRow(int marketType, const char* code, std::uint32_t upNum = 800)
{
    qpl::TDFieldSet row;
    AddSecurity(row, marketType, code);
    // The change fits the prices: 3050 less 3000 is 50, and 50 / 3000 is 1.67 percent when
    // rounded. The price is therefore constant here and upNum is the figure to vary.
    AddDecimals(row, {{"PrevClose", 3000}, {"NowPrice", 3050}, {"TodayOpen", 3010}, {"TodayHigh", 3060},
                      {"TodayLow", 2990}, {"Volume", 2e9}, {"Amount", 3e10}, {"TotalBuyVol", 0},
                      {"TotalSellVol", 0}, {"NPrice", 1.5}, {"UpDownRate", 1.67}, {"UpDown", 50}});
    row.AddUInt32(QStringLiteral("UpNum"), upNum);
    row.AddUInt32(QStringLiteral("SameNum"), 100);
    row.AddUInt32(QStringLiteral("DownNum"), 600);
    return row;
}

// The caller names the field that holds the rows, as it differs between replies. No rows give a
// successful reply with an empty list.
inline qpl::TDFieldSet RowsReply(const char* list, std::vector<qpl::TDFieldSet> rows)
{
    qpl::TDFieldSet reply;
    reply.AddUInt32(QStringLiteral("ErrCode"), 0);
    reply.AddSequence(QString::fromLatin1(list), qpl::TDSequence(std::move(rows)));
    return reply;
}

}  // namespace QuoteStore::storetest
