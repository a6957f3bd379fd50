/*
 * Turns a security and its QuoteSnapshot into the field sets of the level-1 feed. The functions
 * fill a Fields builder in a chain: a shared start writes the common fields, the message or row
 * adds its own, and take() moves the finished set out, which leaves the builder spent. No state is
 * kept between calls. Fields are added in the order of the calls, so moving a call moves its
 * field.
 */
#include "DataServer/services/QuoteFields.h"

#include "DataServer/market/MarketType.h"
#include "DataServer/market/QuoteSnapshot.h"
#include "DataServer/market/Universe.h"
#include "DataServer/services/QuoteFieldNames.h"

#include <vector>

namespace dataserver::quote_fields {
namespace {

// From "PrevClose" to "SellVol1", the fields every stock row starts with.
Fields& stockRowStart(Fields& row, const Security& security, const QuoteSnapshot& quote)
{
    // The row belongs to the caller, and the returned reference lets it continue the chain. The
    // first bid and ask are read even when that side of the book is empty. DeltaVol is the volume
    // less lastVolume: 1500 after 1200 gives 300.
    return row.security(security)
        .decimal(name::PrevClose, quote.previousClose)
        .decimal(name::NowPrice, quote.last)
        .decimal(name::TodayOpen, quote.open)
        .decimal(name::TodayHigh, quote.high)
        .decimal(name::TodayLow, quote.low)
        .decimal(name::BuyPrice1, quote.bids[0].price)
        .decimal(name::SellPrice1, quote.asks[0].price)
        .count(name::Volume, quote.volume)
        .decimal(name::Amount, quote.amount)
        .count(name::DeltaVol, quote.volume - quote.lastVolume)
        .count(name::BuyVol1, quote.bids[0].volume)
        .count(name::SellVol1, quote.asks[0].volume);
}

// From "PrevClose" to the member counts, the fields every index row starts with.
Fields& indexRowStart(Fields& row, const Security& index, const QuoteSnapshot& quote)
{
    // An index row has no first bid and ask; it carries book totals and member counts instead. The
    // counts go up, same, down here, whereas indexNowEnd() adds them up, down, same.
    return row.security(index)
        .decimal(name::PrevClose, quote.previousClose)
        .decimal(name::NowPrice, quote.last)
        .decimal(name::TodayOpen, quote.open)
        .decimal(name::TodayHigh, quote.high)
        .decimal(name::TodayLow, quote.low)
        .count(name::Volume, quote.volume)
        .decimal(name::Amount, quote.amount)
        .count(name::TotalBuyVol, quote.totalBidVolume)
        .count(name::TotalSellVol, quote.totalAskVolume)
        .uint32(name::UpNum, std::uint32_t(quote.upCount))
        .uint32(name::SameNum, std::uint32_t(quote.sameCount))
        .uint32(name::DownNum, std::uint32_t(quote.downCount));
}

}  // namespace

Fields& Fields::decimal(qpl::FieldName name, double value)
{
    // count() comes through here too, so volumes travel as doubles, which hold whole numbers
    // exactly up to 2 to the power of 53.
    fields_.AddDecimal(name, value);
    return *this;
}

Fields& Fields::uint32(qpl::FieldName name, std::uint32_t value)
{
    fields_.AddUInt32(name, value);
    return *this;
}

Fields& Fields::ascii(qpl::FieldName name, const QByteArray& value)
{
    fields_.AddAscii(name, value);
    return *this;
}

Fields& Fields::sequence(qpl::FieldName name, const qpl::TDSequence& value)
{
    fields_.AddSequence(name, value);
    return *this;
}

Fields& Fields::security(const Security& security)
{
    // Messages name the market by the server's number, so the internal market type is converted on
    // the way out.
    return ascii(name::CodeNum, security.code.toLatin1())
        .uint32(name::MarketType, market_type::toServer(security.marketType));
}

// Both prices have to be positive. With a previous close of 10 and a last price of 0 the result is
// 0, where the bare difference would be -10.
double change(const QuoteSnapshot& quote)
{
    return quote.previousClose > 0 && quote.last > 0 ? quote.last - quote.previousClose : 0;
}

// The guard keeps a previous close of 0 out of the division. From 10 to 10.5 the change is 0.5 and
// the result 5; with a last price of 0, change() gives 0 and so does this.
double changePercent(const QuoteSnapshot& quote)
{
    return quote.previousClose > 0 ? change(quote) / quote.previousClose * 100 : 0;
}

double turnoverPercent(const Security& security, const QuoteSnapshot& quote)
{
    // Both numbers become double before the division so that the fraction survives. A volume of
    // 2,000,000 against 100,000,000 circulating shares gives 2; a security without circulating
    // shares gives 0.
    return security.circulatingShares > 0 ? double(quote.volume) / double(security.circulatingShares) * 100 : 0;
}

double circulatingValue(const Security& security, const QuoteSnapshot& quote)
{
    // A last price or share count of 0 gives 0, so this needs no guard.
    return double(security.circulatingShares) * quote.last;
}

Fields nowStart(const Security& security, const QuoteSnapshot& quote, qpl::FieldName lastName)
{
    Fields fields;
    fields.uint32(name::ErrCode, 0)
        .security(security)
        .uint32(name::Moment, quote.moment)
        .decimal(lastName, quote.last)
        .decimal(name::PrevClose, quote.previousClose)
        .decimal(name::TodayOpen, quote.open)
        .decimal(name::TodayHigh, quote.high)
        .decimal(name::TodayLow, quote.low)
        .decimal(name::Amount, quote.amount)
        .count(name::Volume, quote.volume);
    // The chain above yields a reference to this local object. Returning the object by name lets
    // it be moved or built in place, where returning the chain's result would copy it.
    return fields;
}

Fields& indexNowEnd(Fields& fields, const QuoteSnapshot& quote)
{
    return fields.count(name::TotalBuyVol, quote.totalBidVolume)
        .count(name::TotalSellVol, quote.totalAskVolume)
        .uint32(name::UpNum, std::uint32_t(quote.upCount))
        .uint32(name::DownNum, std::uint32_t(quote.downCount))
        .uint32(name::SameNum, std::uint32_t(quote.sameCount))
        .decimal(name::NPrice, quote.equalWeighted);
}

qpl::TDFieldSet now(const Security& security, const QuoteSnapshot& quote)
{
    Fields fields = nowStart(security, quote, name::NowPrice);
    // indexNowEnd() appends to this same object and returns a reference to it, so take() empties
    // fields itself. An index leaves here and gets neither LastVolume nor book levels.
    if (market_type::isIndex(security.marketType))
        return indexNowEnd(fields, quote).take();
    // levels() stops at the first level with volume 0, so BuyLevel and SellLevel may hold fewer
    // entries than the book has levels, or none.
    return fields.count(name::LastVolume, quote.lastVolume)
        .sequence(name::BuyLevel, levels(quote.bids, name::BuyPrice, name::BuyVol))
        .sequence(name::SellLevel, levels(quote.asks, name::SellPrice, name::SellVol))
        .count(name::TotalBuyVol, quote.outsideVolume)
        .count(name::TotalSellVol, quote.insideVolume)
        .take();
}

qpl::TDFieldSet stockGridRow(const Security& security, const QuoteSnapshot& quote)
{
    Fields row;
    return stockRowStart(row, security, quote)
        .decimal(name::ChangeRate, turnoverPercent(security, quote))
        .take();
}

// The market has no financial statements yet: earnings, price-earnings and
// price-to-book figures are 0, and the total shares are the circulating ones.
qpl::TDFieldSet stockSortRow(const Security& security, const QuoteSnapshot& quote)
{
    // With only circulating shares to go by, FlowValue and MarketValue carry the same figure: 100
    // million shares at 12.5 give 1.25 billion in both.
    Fields row;
    return stockRowStart(row, security, quote)
        .decimal(name::EPS, 0)
        .count(name::TotalShare, security.circulatingShares)
        .decimal(name::FlowValue, circulatingValue(security, quote))
        .decimal(name::PE, 0)
        .decimal(name::ChangeRate, turnoverPercent(security, quote))
        .decimal(name::UpDownRate, changePercent(quote))
        .decimal(name::UpDown, change(quote))
        .decimal(name::UpSpeed, quote.riseSpeed / 100)  // a ratio: the terminal keeps it times 10000
        .decimal(name::VolRate, quote.volumeRatio)
        .decimal(name::MarketValue, circulatingValue(security, quote))
        .decimal(name::MarketNetRate, 0)
        .take();
}

qpl::TDFieldSet indexGridRow(const Security& index, const QuoteSnapshot& quote)
{
    Fields row;
    return indexRowStart(row, index, quote).decimal(name::NPrice, quote.equalWeighted).take();
}

qpl::TDFieldSet indexSortRow(const Security& index, const QuoteSnapshot& quote)
{
    Fields row;
    return indexRowStart(row, index, quote)
        .decimal(name::UpDownRate, changePercent(quote))
        .decimal(name::UpDown, change(quote))
        .decimal(name::NPrice, quote.equalWeighted)
        .take();
}

qpl::TDFieldSet gridReply(const std::vector<std::pair<const Security*, QuoteSnapshot>>& rows)
{
    qpl::TDSequence stocks;
    qpl::TDSequence indexes;
    // Rows keep their order within each list, but the order between stocks and indexes is lost.
    // The pointers are dereferenced unchecked, so none may be null.
    for (const auto& [security, quote] : rows) {
        if (market_type::isIndex(security->marketType))
            indexes.AddEntry(indexGridRow(*security, quote));
        else
            stocks.AddEntry(stockGridRow(*security, quote));
    }
    qpl::TDFieldSet fields;
    fields.AddUInt32(name::ErrCode, 0);
    // A list without rows is left out, not sent empty; when rows is empty the reply holds ErrCode
    // alone.
    if (stocks.Size() > 0)
        fields.AddSequence(name::StockGridDataList, stocks);
    if (indexes.Size() > 0)
        fields.AddSequence(name::IndexGridDataList, indexes);
    return fields;
}

}  // namespace dataserver::quote_fields
