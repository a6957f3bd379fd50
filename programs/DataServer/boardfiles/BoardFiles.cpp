/*
 * Produces the data files of boards of other markets as typed tables, one row for each quoted
 * member. A board's layout selects a list of columns, and that one list yields both the field
 * headers and the row values, so the two cannot get out of step. Registration gives each board a
 * maker that reads the market's clock on request and looks up its result by the minute. Two
 * navigation files are registered beside them, made by trading day instead.
 */
#include "DataServer/boardfiles/BoardFiles.h"

#include "DataServer/ContentFiles.h"
#include "DataServer/LatestResult.h"
#include "DataServer/boardfiles/NavigationFiles.h"
#include "DataServer/boardfiles/OtherBoards.h"
#include "DataServer/files/DateFieldValue.h"
#include "DataServer/files/MarketFiles.h"
#include "DataServer/market/Market.h"
#include "DataServer/market/MarketClock.h"
#include "DataServer/market/OtherMarkets.h"
#include "DataServer/market/OtherQuote.h"

#include "classlib/DataPacket.h"

#include <QTimeZone>

#include <memory>

namespace dataserver {
namespace {

using classlib::FieldType;

// A member of a board as it stands at the file's moment.
struct BoardMember {
    // Both are references, so a BoardMember is only good while the security and quote it was made
    // from exist. It is built for a single call of a column's value function.
    const OtherSecurity& security;
    const OtherQuote& quote;
};

// One field of a board file and how a member's record gets its value.
struct BoardColumn {
    const char16_t* name;
    FieldType type;
    // A plain function pointer, so the lambdas given here cannot capture anything and must take
    // all they need from the member.
    QVariant (*value)(const BoardMember& member);
};

const BoardColumn codeNumberColumn{
    u"NBDM", FieldType::Integer, [](const BoardMember& m) { return QVariant(m.security.codeNumber()); }};
const BoardColumn previousCloseColumn{
    u"ZS", FieldType::Float, [](const BoardMember& m) { return QVariant(m.quote.previousClose); }};
const BoardColumn lastPriceColumn{
    u"XJ", FieldType::Float, [](const BoardMember& m) { return QVariant(m.quote.today.close); }};
const BoardColumn changeColumn{
    u"ZD", FieldType::Float, [](const BoardMember& m) { return QVariant(m.quote.change()); }};
const BoardColumn changePercentColumn{
    u"ZDF", FieldType::Float, [](const BoardMember& m) { return QVariant(m.quote.changePercent()); }};
const BoardColumn highColumn{
    u"HighPrice", FieldType::Float, [](const BoardMember& m) { return QVariant(m.quote.today.high); }};
const BoardColumn lowColumn{
    u"LowerPrice", FieldType::Float, [](const BoardMember& m) { return QVariant(m.quote.today.low); }};
// Cast to double so that the variant holds the kind of number a Float field declares.
const BoardColumn volumeColumn{
    u"CJL", FieldType::Float, [](const BoardMember& m) { return QVariant(double(m.quote.today.volume)); }};
const BoardColumn amountColumn{
    u"CJE", FieldType::Float, [](const BoardMember& m) { return QVariant(m.quote.today.amount); }};
const BoardColumn lastDealColumn{
    u"XS", FieldType::Float, [](const BoardMember& m) { return QVariant(double(m.quote.deltaVolume)); }};
// front() does not check for an empty list, so a quote must carry at least one bid level.
const BoardColumn bestBidColumn{
    u"MYJ", FieldType::Float, [](const BoardMember& m) { return QVariant(m.quote.bids.front().price); }};
// The markets of the board files publish no circulating capital to measure a turnover by.
const BoardColumn turnoverColumn{u"HSL", FieldType::Float, [](const BoardMember&) { return QVariant(0.0); }};
// The day comes from the member's own quote, not from the moment the file is made for.
const BoardColumn tradingDayColumn{
    u"ZXJYR", FieldType::DateTime, [](const BoardMember& m) { return dateFieldValue(m.quote.shown.path.date()); }};

// The opening price is the one column whose name depends on the layout, so it is built on demand:
// "JK" for Hong Kong and "ZK" for global indexes and futures.
BoardColumn openColumn(const char16_t* name)
{
    return {name, FieldType::Float, [](const BoardMember& m) { return QVariant(m.quote.today.open); }};
}

// The order within each list is the order of the fields in the file. Futures carry the best bid
// where the index and Hong Kong layouts carry the last deal; foreign exchange has both, adds the
// turnover and leaves out the opening price.
std::vector<BoardColumn> columnsOf(BoardFileLayout layout)
{
    switch (layout) {
    case BoardFileLayout::GlobalIndexes:
    case BoardFileLayout::HongKong:
        return {codeNumberColumn, previousCloseColumn,
                openColumn(layout == BoardFileLayout::HongKong ? u"JK" : u"ZK"),
                lastPriceColumn, changeColumn, changePercentColumn, highColumn, lowColumn, volumeColumn,
                amountColumn, lastDealColumn, tradingDayColumn};
    case BoardFileLayout::Futures:
        return {codeNumberColumn, previousCloseColumn, openColumn(u"ZK"), lastPriceColumn, changeColumn,
                changePercentColumn, highColumn, lowColumn, volumeColumn, amountColumn, bestBidColumn,
                tradingDayColumn};
    case BoardFileLayout::ForeignExchange:
        return {codeNumberColumn, previousCloseColumn, lastPriceColumn, changeColumn, changePercentColumn,
                highColumn, lowColumn, volumeColumn, amountColumn, turnoverColumn, bestBidColumn, lastDealColumn,
                tradingDayColumn};
    }
    // Reached only with a value outside the enumerators handled above, which gives no columns.
    return {};
}

// The minute of the clock a board file stands at.
struct BoardMinute {
    // Part of the key beside the minute, so a change of trading day counts as a new key even
    // within one minute.
    QDate tradingDay;
    QDateTime minute;
    bool operator==(const BoardMinute&) const = default;
};

BoardMinute minuteOf(const MarketMoment& moment)
{
    const QTime time = moment.time.time();
    // Seconds are dropped and the time zone is kept: 10:31:05 and 10:31:58 both become 10:31:00
    // and compare equal.
    const QDateTime minute(moment.time.date(), QTime(time.hour(), time.minute()), moment.time.timeZone());
    return {moment.tradingDay, minute};
}

ContentFiles::Maker latestBoardFile(const Market& market, const OtherBoard& board)
{
    // Market and board are held by reference and must outlive the maker. The prices are built
    // once, here, and the latest result sits behind a shared pointer so that copies of this lambda
    // share it.
    return [&market, &board, prices = OtherPrices(market.seed(), market.calendar()),
            latest = std::make_shared<LatestResult<BoardMinute, std::optional<QByteArray>>>()](
               QStringView) -> std::optional<QByteArray> {
        const MarketMoment moment = market.clock().now();
        // The key is cut to the minute, but the file is made from the full moment, seconds
        // included.
        return latest->get(minuteOf(moment), [&] { return otherBoardFile(prices, board, moment); });
    };
}

}  // namespace

std::optional<QByteArray> otherBoardFile(const OtherPrices& prices, const OtherBoard& board, const MarketMoment& moment)
{
    // Without a valid trading day there is nothing to quote, so there is no file rather than an
    // empty table.
    if (!moment.tradingDay.isValid())
        return std::nullopt;
    const std::vector<BoardColumn> columns = columnsOf(board.layout);
    classlib::DataPacket packet;
    for (const BoardColumn& column : columns)
        packet.fields.append({QString::fromUtf16(column.name), column.type});
    for (const OtherSecurity* member : board.members(OtherMarkets::shipped())) {
        // A member without a quote at this moment is left out entirely. If none has one, the
        // packet still lists its fields and simply holds no rows.
        const std::optional<OtherQuote> quote = OtherQuote::at(prices, *member, moment);
        if (!quote)
            continue;
        QVariantList row;
        // Values are appended in the order the fields were declared, which is all that ties a
        // value to its field.
        for (const BoardColumn& column : columns)
            row.append(column.value({*member, *quote}));
        packet.rows.push_back(std::move(row));
    }
    return classlib::writeDataPacket(packet);
}

void addBoardFiles(ContentFiles& files, const Market& market)
{
    // Each maker keeps a reference to its board, so otherBoards() has to hand out elements that
    // last as long as files uses them.
    for (const OtherBoard& board : otherBoards())
        files.addFile(board.path, latestBoardFile(market, board));
    // The lambda only adapts the arguments, as confidenceIndexFile() takes the seed and calendar
    // rather than the market. Its own market parameter hides the outer one, so it captures
    // nothing.
    files.addFile(QStringLiteral("KTLV/XGXT/大盘导航/XXZS.Dat"),
                  ofTradingDay(market, [](const Market& market, QDate day) -> std::optional<QByteArray> {
                      return confidenceIndexFile(market.seed(), market.calendar(), day);
                  }));
    // linkageFile can be passed directly, without such an adapter.
    files.addFile(QStringLiteral("KTLV/XGXT/大盘导航/WWZSLD.Dat"), ofTradingDay(market, linkageFile));
}

}  // namespace dataserver
