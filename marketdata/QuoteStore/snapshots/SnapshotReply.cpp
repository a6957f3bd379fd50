#include "QuoteStore/snapshots/SnapshotReply.h"

#include "QuoteStore/codes/CodeNumbers.h"
#include "QuoteStore/feed/DealReply.h"
#include "QuoteStore/quotes/SnapshotDeals.h"

#include "ZorPlugInterface/contract/ServiceInterfaces.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"

#include "qpl/FieldSet.h"

#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>

namespace QuoteStore {

namespace {

enum class TSign { NonNegative, Signed };
enum class TPresence { Required, Optional };

constexpr int LevelCount = 5;
constexpr std::size_t SnapshotDealRoom = std::size(TStockNowData{}.DealData);
// The rise speed is kept times 10000 in 32 bits.
constexpr double MostUpSpeed = std::numeric_limits<std::int32_t>::max() / 10000.0;

void LogClamped(const QString& name, double value, double kept)
{
    if (const auto debug = ZorPlugInterface::DebugServers.get())
        debug->WriteDebug(QStringLiteral("QuoteStore.bpl->QuoteStoreUnit->%1 超出范围: %2, 取 %3")
                              .arg(name)
                              .arg(value, 0, 'g', 17)
                              .arg(kept, 0, 'g', 17));
}

float FloatOf(double value, const QString& name, TSign sign)
{
    const double least = sign == TSign::NonNegative ? 0.0 : -double(std::numeric_limits<float>::max());
    if (!(value >= least && value <= double(std::numeric_limits<float>::max())))
        throw TReplyError(QStringLiteral("%1 out of range: %2").arg(name).arg(value).toStdString());
    return static_cast<float>(value);
}

double DecimalOf(const qpl::TDFieldSet& fields, const QString& name, TPresence presence)
{
    return presence == TPresence::Required ? fields.GetDecimal(name) : qpl::GetDecimalOptional(fields, name);
}

std::uint32_t UInt32Of(const qpl::TDFieldSet& fields, const QString& name, TPresence presence)
{
    return presence == TPresence::Required ? fields.GetUInt32(name) : qpl::GetUInt32Optional(fields, name);
}

float Price(const qpl::TDFieldSet& fields, const QString& name, TPresence presence = TPresence::Required)
{
    return FloatOf(DecimalOf(fields, name, presence), name, TSign::NonNegative);
}

float Signed(const qpl::TDFieldSet& fields, const QString& name, TPresence presence = TPresence::Required)
{
    return FloatOf(DecimalOf(fields, name, presence), name, TSign::Signed);
}

// A member count in the 16 bits of the records.
std::uint16_t Count16(const qpl::TDFieldSet& fields, const QString& name, TPresence presence)
{
    const std::uint32_t value = UInt32Of(fields, name, presence);
    constexpr std::uint32_t most = std::numeric_limits<std::uint16_t>::max();
    if (value <= most)
        return static_cast<std::uint16_t>(value);
    LogClamped(name, value, most);
    return most;
}

std::uint32_t MomentOf(const qpl::TDFieldSet& fields, const QString& name)
{
    const std::uint32_t moment = qpl::GetUInt32Optional(fields, name);
    if (moment / 10000 > 23 || moment / 100 % 100 > 59 || moment % 100 > 59)
        throw TReplyError(QStringLiteral("%1 is no time of day: %2").arg(name).arg(moment).toStdString());
    return moment;
}

float UpSpeedOf(const qpl::TDFieldSet& fields)
{
    const QString name = QStringLiteral("UpSpeed");
    const float speed = Signed(fields, name);
    const double kept = std::clamp(double(speed), -MostUpSpeed, MostUpSpeed);
    if (kept != double(speed))
        LogClamped(name, speed, kept);
    return static_cast<float>(kept);
}

// The book of a snapshot: price and volume of each level of both sides, in
// the record's order (buy price, buy volume, sell price, sell volume).
void ReadLevels(const qpl::TDFieldSet& reply, TStockNowData& snapshot)
{
    float book[LevelCount][4]{};
    const auto readSide = [&](const QString& list, const QString& price, const QString& volume, int column) {
        if (!reply.IsHasField(list))
            return;
        const qpl::TDSequence levels = reply.GetSequence(list);
        const auto& entries = levels.entries();
        for (std::size_t k = 0; k < entries.size() && k < LevelCount; ++k) {
            book[k][column] = Price(entries[k], price, TPresence::Optional);
            book[k][column + 1] = Price(entries[k], volume, TPresence::Optional);
        }
    };
    readSide(QStringLiteral("BuyLevel"), QStringLiteral("BuyPrice"), QStringLiteral("BuyVol"), 0);
    readSide(QStringLiteral("SellLevel"), QStringLiteral("SellPrice"), QStringLiteral("SellVol"), 2);
    static_assert(offsetof(TStockNowData, TotalBuyVol) - offsetof(TStockNowData, BuyPrice1) == sizeof(book));
    std::memcpy(reinterpret_cast<char*>(&snapshot) + offsetof(TStockNowData, BuyPrice1), book, sizeof(book));
}

void ReadDeals(const qpl::TDFieldSet& reply, TStockNowData& snapshot)
{
    const TDealDataList deals = ConvertQPLToStockDealData(reply);
    if (deals.size() > SnapshotDealRoom)
        throw TReplyError("a snapshot carries at most six deals, the reply " + std::to_string(deals.size()));
    SetSnapshotDeals(snapshot, deals);
}

template <typename Row, typename ReadRow>
std::vector<Row> RowsOf(const qpl::TDFieldSet& reply, const QString& list, ReadRow readRow)
{
    std::vector<Row> rows;
    if (!reply.IsHasField(list))
        return rows;
    const qpl::TDSequence entries = reply.GetSequence(list);
    rows.reserve(static_cast<std::size_t>(entries.Size()));
    for (const qpl::TDFieldSet& entry : entries.entries())
        rows.push_back(readRow(entry));
    return rows;
}

std::int32_t RowCodeNum(const qpl::TDFieldSet& entry)
{
    const TReplySecurity security = ReplySecurityOf(entry);
    return GetIntegratedCodeNum(security.marketType, security.code);
}

// What the stock rows of grids and sorted pages share, "PrevClose" to "SellVol1".
template <typename Row>
Row StockRowStart(const qpl::TDFieldSet& entry, TPresence presence)
{
    Row row{};
    row.CodeNum = RowCodeNum(entry);
    row.PrevClose = Price(entry, QStringLiteral("PrevClose"), presence);
    row.NowPrice = Price(entry, QStringLiteral("NowPrice"), presence);
    row.TodayOpen = Price(entry, QStringLiteral("TodayOpen"), presence);
    row.TodayHigh = Price(entry, QStringLiteral("TodayHigh"), presence);
    row.TodayLow = Price(entry, QStringLiteral("TodayLow"), presence);
    row.BuyPrice1 = Price(entry, QStringLiteral("BuyPrice1"), presence);
    row.SellPrice1 = Price(entry, QStringLiteral("SellPrice1"), presence);
    row.Volume = Price(entry, QStringLiteral("Volume"), presence);
    row.Amount = Price(entry, QStringLiteral("Amount"), presence);
    row.DeltaVol = Signed(entry, QStringLiteral("DeltaVol"), presence);
    row.BuyVol1 = Price(entry, QStringLiteral("BuyVol1"), presence);
    row.SellVol1 = Price(entry, QStringLiteral("SellVol1"), presence);
    return row;
}

// What the index rows of grids and sorted pages share, "PrevClose" to the member counts.
template <typename Row>
Row IndexRowStart(const qpl::TDFieldSet& entry)
{
    Row row{};
    row.CodeNum = RowCodeNum(entry);
    row.PrevClose = Price(entry, QStringLiteral("PrevClose"));
    row.NowPrice = Price(entry, QStringLiteral("NowPrice"));
    row.TodayOpen = Price(entry, QStringLiteral("TodayOpen"));
    row.TodayHigh = Price(entry, QStringLiteral("TodayHigh"));
    row.TodayLow = Price(entry, QStringLiteral("TodayLow"));
    row.Volume = Price(entry, QStringLiteral("Volume"));
    row.Amount = Price(entry, QStringLiteral("Amount"));
    row.TotalBuyVol = Price(entry, QStringLiteral("TotalBuyVol"));
    row.TotalSellVol = Price(entry, QStringLiteral("TotalSellVol"));
    row.UpNum = Count16(entry, QStringLiteral("UpNum"), TPresence::Required);
    row.SameNum = Count16(entry, QStringLiteral("SameNum"), TPresence::Required);
    row.DownNum = Count16(entry, QStringLiteral("DownNum"), TPresence::Required);
    return row;
}

}  // namespace

TReplySecurity ReplySecurityOf(const qpl::TDFieldSet& fields)
{
    TReplySecurity security;
    security.marketType = ConvertQPLtoZORMarketType(static_cast<int>(fields.GetUInt32(QStringLiteral("MarketType"))));
    security.code = fields.GetAscii(QStringLiteral("CodeNum"));
    return security;
}

TStockNowData ConvertQPLToStockAHNowData(const qpl::TDFieldSet& reply)
{
    TStockNowData snapshot{};
    if (qpl::GetUInt32Optional(reply, QStringLiteral("ErrCode")) != 0)
        return snapshot;
    constexpr TPresence optional = TPresence::Optional;
    snapshot.Moment = MomentOf(reply, QStringLiteral("Moment"));
    snapshot.NowPrice = Price(reply, QStringLiteral("NowPrice"), optional);
    snapshot.PrevClose = Price(reply, QStringLiteral("PrevClose"), optional);
    snapshot.TodayOpen = Price(reply, QStringLiteral("TodayOpen"), optional);
    snapshot.TodayHigh = Price(reply, QStringLiteral("TodayHigh"), optional);
    snapshot.TodayLow = Price(reply, QStringLiteral("TodayLow"), optional);
    snapshot.Amount = Price(reply, QStringLiteral("Amount"), optional);
    snapshot.Volume = Price(reply, QStringLiteral("Volume"), optional);
    snapshot.LastVolume = Price(reply, QStringLiteral("LastVolume"), optional);
    ReadLevels(reply, snapshot);
    snapshot.TotalBuyVol = Price(reply, QStringLiteral("TotalBuyVol"), optional);
    snapshot.TotalSellVol = Price(reply, QStringLiteral("TotalSellVol"), optional);
    ReadDeals(reply, snapshot);
    return snapshot;
}

TIndexNowData ConvertQPLToIndexNowData(const qpl::TDFieldSet& reply)
{
    constexpr TPresence optional = TPresence::Optional;
    TIndexNowData snapshot{};
    snapshot.Moment = MomentOf(reply, QStringLiteral("Moment"));
    snapshot.NowPrice = Price(reply, QStringLiteral("NowPrice"), optional);
    snapshot.PrevClose = Price(reply, QStringLiteral("PrevClose"), optional);
    snapshot.TodayOpen = Price(reply, QStringLiteral("TodayOpen"), optional);
    snapshot.TodayHigh = Price(reply, QStringLiteral("TodayHigh"), optional);
    snapshot.TodayLow = Price(reply, QStringLiteral("TodayLow"), optional);
    snapshot.Amount = Price(reply, QStringLiteral("Amount"), optional);
    snapshot.Volume = Price(reply, QStringLiteral("Volume"), optional);
    snapshot.TotalBuyVol = Price(reply, QStringLiteral("TotalBuyVol"), optional);
    snapshot.TotalSellVol = Price(reply, QStringLiteral("TotalSellVol"), optional);
    snapshot.UpNum = Count16(reply, QStringLiteral("UpNum"), optional);
    snapshot.DownNum = Count16(reply, QStringLiteral("DownNum"), optional);
    snapshot.SameNum = Count16(reply, QStringLiteral("SameNum"), optional);
    snapshot.NPrice = Signed(reply, QStringLiteral("NPrice"), optional);
    return snapshot;
}

TStockGridData ConvertQPLToStockGridData(const qpl::TDFieldSet& reply, bool withChangeRate)
{
    return RowsOf<TStockGridDataItem>(reply, QStringLiteral("StockGridDataList"), [&](const qpl::TDFieldSet& entry) {
        auto row = StockRowStart<TStockGridDataItem>(entry, TPresence::Optional);
        if (withChangeRate)
            row.ChangeRate = Price(entry, QStringLiteral("ChangeRate"), TPresence::Optional);
        return row;
    });
}

TIndexGridData ConvertQPLToIndexGridData(const qpl::TDFieldSet& reply)
{
    return RowsOf<TIndexGridDataItem>(reply, QStringLiteral("IndexGridDataList"), [](const qpl::TDFieldSet& entry) {
        auto row = IndexRowStart<TIndexGridDataItem>(entry);
        row.NPrice = Signed(entry, QStringLiteral("NPrice"));
        return row;
    });
}

TStockGridDataEx ConvertQPLToStockSortGridData(const qpl::TDFieldSet& reply)
{
    return RowsOf<TStockGridDataItemEx>(reply, QStringLiteral("StockGridDataList"), [](const qpl::TDFieldSet& entry) {
        auto row = StockRowStart<TStockGridDataItemEx>(entry, TPresence::Required);
        row.EPS = Signed(entry, QStringLiteral("EPS"));
        row.TotalShare = Price(entry, QStringLiteral("TotalShare"));
        row.FlowValue = Price(entry, QStringLiteral("FlowValue"));
        row.PE = Signed(entry, QStringLiteral("PE"));
        row.ChangeRate = Price(entry, QStringLiteral("ChangeRate"));
        row.UpDownRate = Signed(entry, QStringLiteral("UpDownRate"));
        row.UpDown = Signed(entry, QStringLiteral("UpDown"));
        row.UpSpeed = UpSpeedOf(entry);
        row.VolRate = Price(entry, QStringLiteral("VolRate"));
        row.MarketValue = Price(entry, QStringLiteral("MarketValue"));
        row.MarketNetRate = Signed(entry, QStringLiteral("MarketNetRate"));
        return row;
    });
}

TIndexGridDataEx ConvertQPLToIndexSortGridData(const qpl::TDFieldSet& reply)
{
    return RowsOf<TIndexGridDataItemEx>(reply, QStringLiteral("IndexGridDataList"), [](const qpl::TDFieldSet& entry) {
        auto row = IndexRowStart<TIndexGridDataItemEx>(entry);
        row.UpDownRate = Signed(entry, QStringLiteral("UpDownRate"));
        row.UpDown = Signed(entry, QStringLiteral("UpDown"));
        row.NPrice = Signed(entry, QStringLiteral("NPrice"));
        return row;
    });
}

}  // namespace QuoteStore
