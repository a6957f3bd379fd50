#include "QuoteStore/snapshots/SnapshotReply.h"

#include "QuoteStore/codes/CodeNumbers.h"
#include "QuoteStore/feed/DealReply.h"
#include "QuoteStore/quotes/SnapshotDeals.h"

#include "ZorPlugInterface/contract/ServiceInterfaces.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"

#include "qpl/FieldSet.h"

#include <algorithm>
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
// The rise speed is kept times 10000 in 32 bits; a whole number, so that it
// stays in range as a float.
constexpr double MostUpSpeed = 214748;

// The fields of one set by name. Replies hold their fields in the order the
// converters ask for them, so the search starts after the field found last:
// a reply is read in one pass instead of one search per field.
class TFieldCursor {
public:
    explicit TFieldCursor(const qpl::TDFieldSet& set) : fields_(set.fields()) {}

    const qpl::FieldValue* Find(const QString& name)
    {
        const std::size_t count = fields_.size();
        for (std::size_t k = 0, at = next_; k < count; ++k, ++at) {
            if (at >= count)
                at = 0;
            if (fields_[at].name == name) {
                next_ = at + 1;
                return &fields_[at].value;
            }
        }
        return nullptr;
    }

    double Decimal(const QString& name, TPresence presence)
    {
        const qpl::FieldValue* value = Require(name, presence);
        if (!value)
            return 0;
        if (const auto* v = std::get_if<double>(value))
            return *v;
        if (const auto* v = std::get_if<std::uint32_t>(value))
            return *v;
        if (const auto* v = std::get_if<std::int32_t>(value))
            return *v;
        if (const auto* v = std::get_if<std::uint64_t>(value))
            return double(*v);
        throw qpl::FieldError(QStringLiteral("Field %1 is not a number").arg(name).toStdString());
    }

    std::uint32_t UInt32(const QString& name, TPresence presence)
    {
        const qpl::FieldValue* value = Require(name, presence);
        if (!value)
            return 0;
        if (const auto* v = std::get_if<std::uint32_t>(value))
            return *v;
        if (const auto* v = std::get_if<std::int32_t>(value); v && *v >= 0)
            return std::uint32_t(*v);
        if (const auto* v = std::get_if<std::uint64_t>(value); v && *v <= std::numeric_limits<std::uint32_t>::max())
            return std::uint32_t(*v);
        throw qpl::FieldError(QStringLiteral("Field %1 is no 32-bit count").arg(name).toStdString());
    }

    QString Text(const QString& name)
    {
        const qpl::FieldValue* value = Require(name, TPresence::Required);
        if (const auto* text = std::get_if<qpl::AsciiText>(value))
            return QString::fromLatin1(text->value);
        if (const auto* text = std::get_if<QString>(value))
            return *text;
        throw qpl::FieldError(QStringLiteral("Field %1 is not a text").arg(name).toStdString());
    }

    // The entries of a sequence; none when it is absent.
    const std::vector<qpl::TDFieldSet>& Entries(const QString& name)
    {
        static const std::vector<qpl::TDFieldSet> none;
        const qpl::FieldValue* value = Find(name);
        if (!value)
            return none;
        if (const auto* sequence = std::get_if<qpl::TDSequence>(value))
            return sequence->entries();
        throw qpl::FieldError(QStringLiteral("Field %1 is not a sequence").arg(name).toStdString());
    }

    bool Has(const QString& name) { return Find(name) != nullptr; }

private:
    const qpl::FieldValue* Require(const QString& name, TPresence presence)
    {
        const qpl::FieldValue* value = Find(name);
        if (!value && presence == TPresence::Required)
            throw qpl::FieldError(QStringLiteral("Field %1 not found").arg(name).toStdString());
        return value;
    }

    const std::vector<qpl::Field>& fields_;
    std::size_t next_ = 0;
};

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

float Price(TFieldCursor& fields, const QString& name, TPresence presence = TPresence::Required)
{
    return FloatOf(fields.Decimal(name, presence), name, TSign::NonNegative);
}

float Signed(TFieldCursor& fields, const QString& name, TPresence presence = TPresence::Required)
{
    return FloatOf(fields.Decimal(name, presence), name, TSign::Signed);
}

// A member count in the 16 bits of the records.
std::uint16_t Count16(TFieldCursor& fields, const QString& name, TPresence presence)
{
    const std::uint32_t value = fields.UInt32(name, presence);
    constexpr std::uint32_t most = std::numeric_limits<std::uint16_t>::max();
    if (value <= most)
        return static_cast<std::uint16_t>(value);
    LogClamped(name, value, most);
    return most;
}

std::uint32_t MomentOf(TFieldCursor& fields, const QString& name)
{
    const std::uint32_t moment = fields.UInt32(name, TPresence::Optional);
    if (moment / 10000 > 23 || moment / 100 % 100 > 59 || moment % 100 > 59)
        throw TReplyError(QStringLiteral("%1 is no time of day: %2").arg(name).arg(moment).toStdString());
    return moment;
}

float UpSpeedOf(TFieldCursor& fields)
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
void ReadLevels(TFieldCursor& reply, TStockNowData& snapshot)
{
    float book[LevelCount][4]{};
    const auto readSide = [&](const QString& list, const QString& price, const QString& volume, int column) {
        const auto& entries = reply.Entries(list);
        for (std::size_t k = 0; k < entries.size() && k < LevelCount; ++k) {
            TFieldCursor level(entries[k]);
            book[k][column] = Price(level, price, TPresence::Optional);
            book[k][column + 1] = Price(level, volume, TPresence::Optional);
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
    TFieldCursor fields(reply);
    const auto& entries = fields.Entries(list);
    std::vector<Row> rows;
    rows.reserve(entries.size());
    for (const qpl::TDFieldSet& entry : entries) {
        TFieldCursor row(entry);
        rows.push_back(readRow(row));
    }
    return rows;
}

TReplySecurity SecurityOf(TFieldCursor& fields)
{
    TReplySecurity security;
    security.code = fields.Text(QStringLiteral("CodeNum"));
    security.marketType =
        ConvertQPLtoZORMarketType(static_cast<int>(fields.UInt32(QStringLiteral("MarketType"), TPresence::Required)));
    return security;
}

std::int32_t RowCodeNum(TFieldCursor& entry)
{
    const TReplySecurity security = SecurityOf(entry);
    return GetIntegratedCodeNum(security.marketType, security.code);
}

// What the stock rows of grids and sorted pages share, "PrevClose" to "SellVol1".
template <typename Row>
Row StockRowStart(TFieldCursor& entry, TPresence presence)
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
Row IndexRowStart(TFieldCursor& entry)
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
    TFieldCursor cursor(fields);
    return SecurityOf(cursor);
}

TStockNowData ConvertQPLToStockAHNowData(const qpl::TDFieldSet& reply)
{
    TStockNowData snapshot{};
    TFieldCursor fields(reply);
    constexpr TPresence optional = TPresence::Optional;
    if (fields.UInt32(QStringLiteral("ErrCode"), optional) != 0)
        return snapshot;
    snapshot.Moment = MomentOf(fields, QStringLiteral("Moment"));
    snapshot.NowPrice = Price(fields, QStringLiteral("NowPrice"), optional);
    snapshot.PrevClose = Price(fields, QStringLiteral("PrevClose"), optional);
    snapshot.TodayOpen = Price(fields, QStringLiteral("TodayOpen"), optional);
    snapshot.TodayHigh = Price(fields, QStringLiteral("TodayHigh"), optional);
    snapshot.TodayLow = Price(fields, QStringLiteral("TodayLow"), optional);
    snapshot.Amount = Price(fields, QStringLiteral("Amount"), optional);
    snapshot.Volume = Price(fields, QStringLiteral("Volume"), optional);
    snapshot.LastVolume = Price(fields, QStringLiteral("LastVolume"), optional);
    ReadLevels(fields, snapshot);
    snapshot.TotalBuyVol = Price(fields, QStringLiteral("TotalBuyVol"), optional);
    snapshot.TotalSellVol = Price(fields, QStringLiteral("TotalSellVol"), optional);
    if (fields.Has(QStringLiteral("DealData_List")))
        ReadDeals(reply, snapshot);
    return snapshot;
}

TIndexNowData ConvertQPLToIndexNowData(const qpl::TDFieldSet& reply)
{
    constexpr TPresence optional = TPresence::Optional;
    TFieldCursor fields(reply);
    TIndexNowData snapshot{};
    snapshot.Moment = MomentOf(fields, QStringLiteral("Moment"));
    snapshot.NowPrice = Price(fields, QStringLiteral("NowPrice"), optional);
    snapshot.PrevClose = Price(fields, QStringLiteral("PrevClose"), optional);
    snapshot.TodayOpen = Price(fields, QStringLiteral("TodayOpen"), optional);
    snapshot.TodayHigh = Price(fields, QStringLiteral("TodayHigh"), optional);
    snapshot.TodayLow = Price(fields, QStringLiteral("TodayLow"), optional);
    snapshot.Amount = Price(fields, QStringLiteral("Amount"), optional);
    snapshot.Volume = Price(fields, QStringLiteral("Volume"), optional);
    snapshot.TotalBuyVol = Price(fields, QStringLiteral("TotalBuyVol"), optional);
    snapshot.TotalSellVol = Price(fields, QStringLiteral("TotalSellVol"), optional);
    snapshot.UpNum = Count16(fields, QStringLiteral("UpNum"), optional);
    snapshot.DownNum = Count16(fields, QStringLiteral("DownNum"), optional);
    snapshot.SameNum = Count16(fields, QStringLiteral("SameNum"), optional);
    snapshot.NPrice = Signed(fields, QStringLiteral("NPrice"), optional);
    return snapshot;
}

TStockGridData ConvertQPLToStockGridData(const qpl::TDFieldSet& reply, bool withChangeRate)
{
    return RowsOf<TStockGridDataItem>(reply, QStringLiteral("StockGridDataList"), [&](TFieldCursor& entry) {
        auto row = StockRowStart<TStockGridDataItem>(entry, TPresence::Optional);
        if (withChangeRate)
            row.ChangeRate = Price(entry, QStringLiteral("ChangeRate"), TPresence::Optional);
        return row;
    });
}

TIndexGridData ConvertQPLToIndexGridData(const qpl::TDFieldSet& reply)
{
    return RowsOf<TIndexGridDataItem>(reply, QStringLiteral("IndexGridDataList"), [](TFieldCursor& entry) {
        auto row = IndexRowStart<TIndexGridDataItem>(entry);
        row.NPrice = Signed(entry, QStringLiteral("NPrice"));
        return row;
    });
}

TStockGridDataEx ConvertQPLToStockSortGridData(const qpl::TDFieldSet& reply)
{
    return RowsOf<TStockGridDataItemEx>(reply, QStringLiteral("StockGridDataList"), [](TFieldCursor& entry) {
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
    return RowsOf<TIndexGridDataItemEx>(reply, QStringLiteral("IndexGridDataList"), [](TFieldCursor& entry) {
        auto row = IndexRowStart<TIndexGridDataItemEx>(entry);
        row.UpDownRate = Signed(entry, QStringLiteral("UpDownRate"));
        row.UpDown = Signed(entry, QStringLiteral("UpDown"));
        row.NPrice = Signed(entry, QStringLiteral("NPrice"));
        return row;
    });
}

}  // namespace QuoteStore
