/*
 * Turns minute replies and compressed day files into the item series the caches and security
 * objects hold. Today's series keep the length of the reply, while past days fill a fixed array of
 * slots, with the unfilled ones left at their defaults. List sizes are checked against the room
 * there is before entries are converted. Day files are unpacked, measured, copied out by byte
 * position and given back once their figures pass the quote check. The stock, index and Hong Kong
 * variants share templates and differ in item type, list name and block size.
 */
#include "QuoteStore/minutes/detail/MinuteReplies.h"

#include "QuoteStore/history/QuoteFigures.h"
#include "QuoteStore/minutes/detail/ReplyValues.h"

#include "ZorCompresse100/CompressedStreams.h"
#include "qpl/FieldSet.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

namespace QuoteStore {

namespace {

const QString Price = QStringLiteral("Price");
const QString AvePrice = QStringLiteral("AvePrice");
const QString Volume = QStringLiteral("Volume");

constexpr qsizetype PastDayHeadSize = 12;
constexpr qsizetype StockClosingBlockSize = 192;
// The index minutes start right behind a stored TIndexNowData, so the size of that struct decides
// where PastDayFile reads; changing its layout moves the offset.
constexpr qsizetype IndexClosingBlockSize = sizeof(TIndexNowData);

// A list longer than its target is refused as a whole rather than cut. PastDay and the auction
// conversion rely on this, as they write by index into storage of exactly that capacity.
qpl::TDSequence CheckedList(const qpl::TDFieldSet& reply, const QString& name, int capacity)
{
    qpl::TDSequence list = reply.GetSequence(name);
    if (list.Size() > capacity)
        throw std::range_error(name.toStdString() + " of " + std::to_string(list.Size()) + " entries, room for " +
                               std::to_string(capacity));
    return list;
}

TStockMinuteDataItem StockMinuteOf(const qpl::TDFieldSet& entry)
{
    return {RequiredSingle(entry, Price), RequiredSingle(entry, AvePrice), RequiredSingle(entry, Volume)};
}

TIndexMinuteDataItem IndexMinuteOf(const qpl::TDFieldSet& entry)
{
    return {RequiredSingle(entry, Price),
            RequiredSingle(entry, QStringLiteral("NPrice")),
            RequiredSingle(entry, Volume),
            RequiredSingle(entry, QStringLiteral("Amount")),
            RequiredSingle(entry, QStringLiteral("UpCount")),
            RequiredSingle(entry, QStringLiteral("DownCount"))};
}

// The empty optional says that the reply has no such list, which callers treat differently from a
// list with no entries. Items follow the order of the reply, so an entry's position is its slot.
template <typename TItem, typename Convert>
std::optional<std::vector<TItem>> TodaysSeries(const qpl::TDFieldSet& reply, const QString& listName, Convert convert)
{
    if (!reply.IsHasField(listName))
        return std::nullopt;
    const qpl::TDSequence list = CheckedList(reply, listName, DayMinuteSlots);
    std::vector<TItem> items;
    items.reserve(static_cast<std::size_t>(list.Size()));
    for (const qpl::TDFieldSet& entry : list.entries())
        items.push_back(convert(entry));
    return items;
}

template <typename TSlots, typename Convert>
TSlots PastDay(const qpl::TDFieldSet& reply, Convert convert)
{
    const qpl::TDSequence list = CheckedList(reply, QStringLiteral("HISDATE_MIN_LIST"), DayMinuteSlots);
    // Value-initialised, so a day of fewer entries than slots ends in default items instead of
    // leftover memory.
    TSlots day{};
    for (int i = 0; i < list.Size(); ++i)
        day[static_cast<std::size_t>(i)] = convert(list.entries()[static_cast<std::size_t>(i)]);
    return day;
}

// A 64-bit count as a Single: every value fits, rounded.
float VolumeOf(const qpl::TDFieldSet& entry)
{
    // A float holds whole numbers exactly up to 16777216; a volume of 16777217 becomes 16777216.
    return static_cast<float>(entry.GetUInt64(Volume));
}

// Looks at each item as a row of floats, so one check serves both item types. The bytes are copied
// out with memcpy because reading a struct through a float pointer is not allowed. An empty span
// passes.
template <typename TItem>
bool AllQuoteFigures(std::span<const TItem> items)
{
    static_assert(sizeof(TItem) % sizeof(float) == 0, "a minute item holds Singles only");
    std::array<float, sizeof(TItem) / sizeof(float)> figures;
    return std::ranges::all_of(items, [&](const TItem& item) {
        std::memcpy(figures.data(), &item, sizeof(TItem));
        return std::ranges::all_of(figures, [](float figure) { return IsQuoteFigure(figure); });
    });
}

// Reads a fixed layout: 12 bytes of head, a closing block, then the slots. For a stock the slots
// start at 12 + 192 = 204. Content too short for all slots gives no day, while bytes after them
// are ignored.
template <typename TSlots>
std::optional<TSlots> PastDayFile(QByteArrayView compressed, qsizetype closingBlockSize)
{
    const QByteArray content = ZorCompresse100::UnzipStrm(compressed);
    const qsizetype offset = PastDayHeadSize + closingBlockSize;
    if (content.size() < offset + static_cast<qsizetype>(sizeof(TSlots)))
        return std::nullopt;
    TSlots day;
    std::memcpy(day.data(), content.constData() + offset, sizeof(TSlots));
    // The bytes come from outside and were copied unparsed, so a single figure failing the check
    // rejects the whole day.
    if (!AreQuoteFigures(day))
        return std::nullopt;
    return day;
}

}  // namespace

bool AreQuoteFigures(std::span<const TStockMinuteDataItem> items)
{
    return AllQuoteFigures(items);
}

bool AreQuoteFigures(std::span<const TIndexMinuteDataItem> items)
{
    return AllQuoteFigures(items);
}

std::optional<TStockMinuteDataItems> ConvertQPLToStockMinData(const qpl::TDFieldSet& reply)
{
    return TodaysSeries<TStockMinuteDataItem>(reply, QStringLiteral("REAL_STOCKDATALIST"), StockMinuteOf);
}

// The second figure comes from NPrice here, but from AvePrice in ConvertQPLToIndexPastDay.
std::optional<TIndexMinuteDataItems> ConvertQPLToIndexMinData(const qpl::TDFieldSet& reply)
{
    return TodaysSeries<TIndexMinuteDataItem>(reply, QStringLiteral("REAL_INDEXDATALIST"), IndexMinuteOf);
}

// Past days carry the volume as a 64-bit integer, whereas today's list has it as a Single; hence a
// converter of its own instead of StockMinuteOf.
TStockDaySlots ConvertQPLToStockPastDay(const qpl::TDFieldSet& reply)
{
    return PastDay<TStockDaySlots>(reply, [](const qpl::TDFieldSet& entry) {
        return TStockMinuteDataItem{RequiredSingle(entry, Price), RequiredSingle(entry, AvePrice), VolumeOf(entry)};
    });
}

TIndexDaySlots ConvertQPLToIndexPastDay(const qpl::TDFieldSet& reply)
{
    return PastDay<TIndexDaySlots>(reply, [](const qpl::TDFieldSet& entry) {
        // Price and average are required, but turnover and the counts of risers and fallers are
        // read as optional fields.
        return TIndexMinuteDataItem{RequiredSingle(entry, Price),
                                    RequiredSingle(entry, AvePrice),
                                    VolumeOf(entry),
                                    OptionalSingle(entry, QStringLiteral("Amount")),
                                    static_cast<float>(qpl::GetUInt32Optional(entry, QStringLiteral("UpCount"))),
                                    static_cast<float>(qpl::GetUInt32Optional(entry, QStringLiteral("DownCount")))};
    });
}

std::optional<TStockDaySlots> ReadStockPastDayFile(QByteArrayView compressed)
{
    return PastDayFile<TStockDaySlots>(compressed, StockClosingBlockSize);
}

std::optional<TIndexDaySlots> ReadIndexPastDayFile(QByteArrayView compressed)
{
    return PastDayFile<TIndexDaySlots>(compressed, IndexClosingBlockSize);
}

// Hong Kong files have the stock layout with a slot array of their own length; the result is
// fitted into the cache later by StoreHongKongDay.
std::optional<THKDayFileSlots> ReadHongKongDayFile(QByteArrayView compressed)
{
    return PastDayFile<THKDayFileSlots>(compressed, StockClosingBlockSize);
}

// Gives either an empty series, when the reply has no list, or exactly CallAuctionSteps items,
// with default ones after the last entry received.
TStockJHJJData ConvertQPLToStockJHJJData(const qpl::TDFieldSet& reply)
{
    const QString listName = QStringLiteral("CAMinuteDataList");
    if (!reply.IsHasField(listName))
        return {};
    const qpl::TDSequence list = CheckedList(reply, listName, CallAuctionSteps);
    TStockJHJJData items(CallAuctionSteps, TCAMinuteDataItem{});
    for (int i = 0; i < list.Size(); ++i) {
        const qpl::TDFieldSet& entry = list.entries()[static_cast<std::size_t>(i)];
        items[static_cast<std::size_t>(i)] = {RequiredSingle(entry, Price), RequiredSingle(entry, AvePrice),
                                              RequiredSingle(entry, Volume), entry.GetInt32(QStringLiteral("Direction"))};
    }
    return items;
}

}  // namespace QuoteStore
