/*
 * Writes the level-2 now messages of stocks and indices from figures already made. A stock's
 * message combines the quote, the book and the directions of the level-2 quote with a few ratios
 * worked out here; an index's needs the plain quote alone. Both start with the shared head of the
 * quote fields and add to one chain of fields until take() hands over the result. Every division
 * is guarded, so a security without trades or orders gives zeros.
 */
#include "DataServer/l2quotes/Level2QuoteFields.h"

#include "DataServer/market/level2/Level2Quotes.h"
#include "DataServer/services/QuoteFieldNames.h"
#include "DataServer/services/QuoteFields.h"

#include <numeric>

namespace dataserver::level2_fields {
namespace {

namespace name {
using namespace quote_fields::name;
// Looking a field up through name:: finds these and, by the directive above, the shared ones such
// as name::BuyVol.
const qpl::FieldName AvePrice(u"AvePrice");
const qpl::FieldName BuyPriceAll(u"BuyPriceAll");
const qpl::FieldName BuyPriceAllDir(u"BuyPriceAllDir");
const qpl::FieldName BuyPriceAve(u"BuyPriceAve");
const qpl::FieldName BuyPriceAveDir(u"BuyPriceAveDir");
const qpl::FieldName IndustryCode(u"IndustryCode");
const qpl::FieldName Liangbi(u"Liangbi");
const qpl::FieldName NowValue(u"NowValue");
const qpl::FieldName SellPriceAll(u"SellPriceAll");
const qpl::FieldName SellPriceAllDir(u"SellPriceAllDir");
const qpl::FieldName SellPriceAve(u"SellPriceAve");
const qpl::FieldName SellPriceAveDir(u"SellPriceAveDir");
const qpl::FieldName Swing(u"Swing");
const qpl::FieldName VolAll(u"VolAll");
const qpl::FieldName VolAve(u"VolAve");
const qpl::FieldName Weibi(u"Weibi");
const qpl::FieldName Weicha(u"Weicha");
}  // namespace name

using quote_fields::Fields;

// The volume of the five levels the level-1 book shows.
qint64 levelOneVolume(const std::array<BookLevel, level2Depth>& side)
{
    // Adds the first bookDepth entries of the deeper level-2 side, so bookDepth must not exceed
    // level2Depth. The start value is a qint64 to keep the sum in 64 bits.
    return std::accumulate(side.begin(), side.begin() + bookDepth, qint64(0),
                           [](qint64 sum, const BookLevel& level) { return sum + level.volume; });
}

// Amount over volume: 1,050,000 over 100,000 shares gives 10.5. Before the first trade it is 0.
double averagePrice(const QuoteSnapshot& quote)
{
    return quote.volume > 0 ? quote.amount / double(quote.volume) : 0;
}

// The day's range so far over the previous close, in percent.
double swing(const QuoteSnapshot& quote)
{
    // A high of 10.5 and a low of 10 over a previous close of 10 give 5. Without a high there is
    // no range yet, and the result is 0.
    return quote.previousClose > 0 && quote.high > 0 ? (quote.high - quote.low) / quote.previousClose * 100 : 0;
}

// The enumerator's number is what clients receive, so renumbering Direction changes the messages.
std::uint32_t wire(Direction direction)
{
    return std::uint32_t(direction);
}

}  // namespace

qpl::TDFieldSet stockNow(const Security& stock, const Level2Quote& level2, const QByteArray& industryCode)
{
    const QuoteSnapshot& quote = level2.quote;
    const Level2Book& book = level2.book;
    const qint64 bidVolume = levelOneVolume(book.bids);
    const qint64 askVolume = levelOneVolume(book.asks);
    // Positive when the bids outweigh the asks. Bids of 600 and asks of 400 give a "Weicha" of 200
    // and a "Weibi" of 200 / 1000 * 100 = 20.
    const qint64 difference = bidVolume - askVolume;
    // Zero when both sides are empty; "Weibi" is then sent as 0 instead of being divided.
    const qint64 bothSides = bidVolume + askVolume;
    // "BuyVol" and "SellVol" occur twice with different meanings: inside the level sequences they
    // are one level's volume, at the top of the message the sum from levelOneVolume().
    // "SellPriceAll" and "BuyPriceAll" carry the total volumes of the book, not prices.
    return quote_fields::nowStart(stock, quote, name::NowPrice)
        .count(name::DeltaVol, quote.volume - quote.lastVolume)
        .decimal(name::AvePrice, averagePrice(quote))
        .decimal(name::Swing, swing(quote))
        .sequence(name::BuyLevel, quote_fields::levels(book.bids, name::BuyPrice, name::BuyVol))
        .sequence(name::SellLevel, quote_fields::levels(book.asks, name::SellPrice, name::SellVol))
        .count(name::BuyVol, bidVolume)
        .count(name::SellVol, askVolume)
        .count(name::TotalBuyVol, quote.outsideVolume)
        .count(name::TotalSellVol, quote.insideVolume)
        .decimal(name::Weibi, bothSides > 0 ? double(difference) / double(bothSides) * 100 : 0)
        .count(name::Weicha, difference)
        .decimal(name::Liangbi, quote.volumeRatio / 100)
        .decimal(name::ChangeRate, quote_fields::turnoverPercent(stock, quote))
        .count(name::SellPriceAll, book.totalAskVolume)
        .uint32(name::SellPriceAllDir, wire(level2.wholeAskMove))
        .count(name::BuyPriceAll, book.totalBidVolume)
        .uint32(name::BuyPriceAllDir, wire(level2.wholeBidMove))
        .decimal(name::SellPriceAve, book.shownAskPrice)
        .uint32(name::SellPriceAveDir, wire(level2.shownAskMove))
        .decimal(name::BuyPriceAve, book.shownBidPrice)
        .uint32(name::BuyPriceAveDir, wire(level2.shownBidMove))
        .count(name::VolAll, qint64(level2.tradeCount))
        .decimal(name::VolAve, level2.tradeCount > 0 ? double(quote.volume) / double(level2.tradeCount) : 0)
        .ascii(name::IndustryCode, industryCode)
        .take();
}

qpl::TDFieldSet indexNow(const Security& index, const QuoteSnapshot& quote)
{
    // The same start as a stock's message, but with the price under "NowValue"; indexNowEnd() then
    // adds the index's own figures to these fields.
    Fields fields = quote_fields::nowStart(index, quote, name::NowValue);
    return quote_fields::indexNowEnd(fields, quote).take();
}

}  // namespace dataserver::level2_fields
