#include "DataServer/services/QuoteFields.h"

#include "DataServer/market/MarketType.h"
#include "DataServer/market/QuoteSnapshot.h"
#include "DataServer/market/Universe.h"

#include <vector>

namespace dataserver::quote_fields {
namespace {

// Builds a field set in order, one chained call a field.
class Fields {
public:
    Fields& decimal(const QString& name, double value)
    {
        fields_.AddDecimal(name, value);
        return *this;
    }
    Fields& count(const QString& name, qint64 value) { return decimal(name, double(value)); }
    Fields& uint32(const QString& name, std::uint32_t value)
    {
        fields_.AddUInt32(name, value);
        return *this;
    }
    Fields& sequence(const QString& name, const qpl::TDSequence& value)
    {
        fields_.AddSequence(name, value);
        return *this;
    }

    Fields& security(const Security& security)
    {
        fields_.AddAscii(QStringLiteral("CodeNum"), security.code.toLatin1());
        return uint32(QStringLiteral("MarketType"), market_type::toServer(security.marketType));
    }

    qpl::TDFieldSet take() { return std::move(fields_); }

private:
    qpl::TDFieldSet fields_;
};

qpl::TDSequence levels(const std::array<BookLevel, bookDepth>& side, const QString& price, const QString& volume)
{
    qpl::TDSequence entries;
    qpl::TDFieldSet entry;  // one set, its two values replaced at every level
    for (const BookLevel& level : side) {
        if (level.volume == 0)
            break;
        entry.AddDecimal(price, level.price);
        entry.AddDecimal(volume, double(level.volume));
        entries.AddEntry(entry);
    }
    return entries;
}

// From "PrevClose" to "SellVol1", the fields every stock row starts with.
Fields& stockRowStart(Fields& row, const Security& security, const QuoteSnapshot& quote)
{
    return row.security(security)
        .decimal(QStringLiteral("PrevClose"), quote.previousClose)
        .decimal(QStringLiteral("NowPrice"), quote.last)
        .decimal(QStringLiteral("TodayOpen"), quote.open)
        .decimal(QStringLiteral("TodayHigh"), quote.high)
        .decimal(QStringLiteral("TodayLow"), quote.low)
        .decimal(QStringLiteral("BuyPrice1"), quote.bids[0].price)
        .decimal(QStringLiteral("SellPrice1"), quote.asks[0].price)
        .count(QStringLiteral("Volume"), quote.volume)
        .decimal(QStringLiteral("Amount"), quote.amount)
        .count(QStringLiteral("DeltaVol"), quote.volume - quote.lastVolume)
        .count(QStringLiteral("BuyVol1"), quote.bids[0].volume)
        .count(QStringLiteral("SellVol1"), quote.asks[0].volume);
}

// From "PrevClose" to the member counts, the fields every index row starts with.
Fields& indexRowStart(Fields& row, const Security& index, const QuoteSnapshot& quote)
{
    return row.security(index)
        .decimal(QStringLiteral("PrevClose"), quote.previousClose)
        .decimal(QStringLiteral("NowPrice"), quote.last)
        .decimal(QStringLiteral("TodayOpen"), quote.open)
        .decimal(QStringLiteral("TodayHigh"), quote.high)
        .decimal(QStringLiteral("TodayLow"), quote.low)
        .count(QStringLiteral("Volume"), quote.volume)
        .decimal(QStringLiteral("Amount"), quote.amount)
        .count(QStringLiteral("TotalBuyVol"), quote.totalBidVolume)
        .count(QStringLiteral("TotalSellVol"), quote.totalAskVolume)
        .uint32(QStringLiteral("UpNum"), std::uint32_t(quote.upCount))
        .uint32(QStringLiteral("SameNum"), std::uint32_t(quote.sameCount))
        .uint32(QStringLiteral("DownNum"), std::uint32_t(quote.downCount));
}

}  // namespace

double change(const QuoteSnapshot& quote)
{
    return quote.previousClose > 0 && quote.last > 0 ? quote.last - quote.previousClose : 0;
}

double changePercent(const QuoteSnapshot& quote)
{
    return quote.previousClose > 0 ? change(quote) / quote.previousClose * 100 : 0;
}

double turnoverPercent(const Security& security, const QuoteSnapshot& quote)
{
    return security.circulatingShares > 0 ? double(quote.volume) / double(security.circulatingShares) * 100 : 0;
}

double circulatingValue(const Security& security, const QuoteSnapshot& quote)
{
    return double(security.circulatingShares) * quote.last;
}

qpl::TDFieldSet now(const Security& security, const QuoteSnapshot& quote)
{
    const bool index = market_type::isIndex(security.marketType);
    Fields fields;
    fields.uint32(QStringLiteral("ErrCode"), 0)
        .security(security)
        .uint32(QStringLiteral("Moment"), quote.moment)
        .decimal(QStringLiteral("NowPrice"), quote.last)
        .decimal(QStringLiteral("PrevClose"), quote.previousClose)
        .decimal(QStringLiteral("TodayOpen"), quote.open)
        .decimal(QStringLiteral("TodayHigh"), quote.high)
        .decimal(QStringLiteral("TodayLow"), quote.low)
        .decimal(QStringLiteral("Amount"), quote.amount)
        .count(QStringLiteral("Volume"), quote.volume);
    if (index) {
        return fields.count(QStringLiteral("TotalBuyVol"), quote.totalBidVolume)
            .count(QStringLiteral("TotalSellVol"), quote.totalAskVolume)
            .uint32(QStringLiteral("UpNum"), std::uint32_t(quote.upCount))
            .uint32(QStringLiteral("DownNum"), std::uint32_t(quote.downCount))
            .uint32(QStringLiteral("SameNum"), std::uint32_t(quote.sameCount))
            .decimal(QStringLiteral("NPrice"), quote.equalWeighted)
            .take();
    }
    return fields.count(QStringLiteral("LastVolume"), quote.lastVolume)
        .sequence(QStringLiteral("BuyLevel"), levels(quote.bids, QStringLiteral("BuyPrice"), QStringLiteral("BuyVol")))
        .sequence(QStringLiteral("SellLevel"), levels(quote.asks, QStringLiteral("SellPrice"), QStringLiteral("SellVol")))
        .count(QStringLiteral("TotalBuyVol"), quote.totalBidVolume)
        .count(QStringLiteral("TotalSellVol"), quote.totalAskVolume)
        .take();
}

qpl::TDFieldSet stockGridRow(const Security& security, const QuoteSnapshot& quote)
{
    Fields row;
    return stockRowStart(row, security, quote)
        .decimal(QStringLiteral("ChangeRate"), turnoverPercent(security, quote))
        .take();
}

// The market has no financial statements yet: earnings, price-earnings and
// price-to-book figures are 0, and the total shares are the circulating ones.
qpl::TDFieldSet stockSortRow(const Security& security, const QuoteSnapshot& quote)
{
    Fields row;
    return stockRowStart(row, security, quote)
        .decimal(QStringLiteral("EPS"), 0)
        .count(QStringLiteral("TotalShare"), security.circulatingShares)
        .decimal(QStringLiteral("FlowValue"), circulatingValue(security, quote))
        .decimal(QStringLiteral("PE"), 0)
        .decimal(QStringLiteral("ChangeRate"), turnoverPercent(security, quote))
        .decimal(QStringLiteral("UpDownRate"), changePercent(quote))
        .decimal(QStringLiteral("UpDown"), change(quote))
        .decimal(QStringLiteral("UpSpeed"), quote.riseSpeed)
        .decimal(QStringLiteral("VolRate"), quote.volumeRatio)
        .decimal(QStringLiteral("MarketValue"), circulatingValue(security, quote))
        .decimal(QStringLiteral("MarketNetRate"), 0)
        .take();
}

qpl::TDFieldSet indexGridRow(const Security& index, const QuoteSnapshot& quote)
{
    Fields row;
    return indexRowStart(row, index, quote).decimal(QStringLiteral("NPrice"), quote.equalWeighted).take();
}

qpl::TDFieldSet indexSortRow(const Security& index, const QuoteSnapshot& quote)
{
    Fields row;
    return indexRowStart(row, index, quote)
        .decimal(QStringLiteral("UpDownRate"), changePercent(quote))
        .decimal(QStringLiteral("UpDown"), change(quote))
        .decimal(QStringLiteral("NPrice"), quote.equalWeighted)
        .take();
}

qpl::TDFieldSet gridReply(const std::vector<std::pair<const Security*, QuoteSnapshot>>& rows)
{
    qpl::TDSequence stocks;
    qpl::TDSequence indexes;
    for (const auto& [security, quote] : rows) {
        if (market_type::isIndex(security->marketType))
            indexes.AddEntry(indexGridRow(*security, quote));
        else
            stocks.AddEntry(stockGridRow(*security, quote));
    }
    qpl::TDFieldSet fields;
    fields.AddUInt32(QStringLiteral("ErrCode"), 0);
    if (stocks.Size() > 0)
        fields.AddSequence(QStringLiteral("StockGridDataList"), stocks);
    if (indexes.Size() > 0)
        fields.AddSequence(QStringLiteral("IndexGridDataList"), indexes);
    return fields;
}

}  // namespace dataserver::quote_fields
