/*
 * Reads order-queue replies and binary streams into immutable arrays and keeps them behind a mutex
 * per list. The static readers build a complete result without touching a list; Replace or Add
 * then swaps it in, so the lock is held for a pointer or vector change and not for parsing. The
 * big-order list holds one array at a time, while the snapshot list holds either the newest
 * snapshot or its whole history, as fixed at construction. LoadFromStream parses and adds in one
 * call.
 */
#include "L2QuoteStore/streams/L2OrderQueues.h"

#include "L2QuoteStore/streams/detail/L2ReplyFields.h"

#include <cstring>
#include <limits>
#include <stdexcept>
#include <utility>

namespace L2QuoteStore {

namespace {

// This is the threshold, not the stored value: CappedVolume turns 1000000 into 999900 but leaves
// 999950 as it is.
constexpr float QueueVolumeCap = 1000000;

#pragma pack(push, 1)
// The layout must match the stream byte for byte. Without the packing, three padding bytes would
// follow MarketType, the size would be 20 instead of 17, and every later field would be read from
// the wrong place.
struct TSnapshotHead {
    std::int32_t CodeNum;
    std::int8_t MarketType;
    std::uint32_t Time;
    std::uint32_t Direction;
    std::int32_t Count;
};
struct TLevelHead {
    std::uint32_t AllOrderCount;
    std::int32_t Count;
    float Price;
};
#pragma pack(pop)
static_assert(sizeof(TSnapshotHead) == 17);
static_assert(sizeof(TLevelHead) == 12);

// Reads packed records off the front of a stream, never past its end.
class TStreamCursor {
public:
    explicit TStreamCursor(QByteArrayView bytes) : bytes_(bytes) {}

    template <typename Record>
    Record Take()
    {
        Need(sizeof(Record));
        Record record;
        // Copying avoids a cast to Record, which would need an alignment that a position inside
        // the stream does not promise.
        std::memcpy(&record, bytes_.data(), sizeof(Record));
        bytes_ = bytes_.sliced(sizeof(Record));
        return record;
    }
    // A count of records, each at least recordSize bytes, that the rest can hold.
    std::size_t Count(std::int32_t count, std::size_t recordSize) const
    {
        // The sign is tested first because the cast would turn a negative count into a huge one,
        // and dividing the rest cannot overflow as multiplying the count could. With 30 bytes left
        // and 12-byte records, a count of 2 passes and 3 throws.
        if (count < 0 || static_cast<std::size_t>(count) > Rest() / recordSize)
            throw std::range_error("Order-queue stream: a count beyond its bytes");
        return static_cast<std::size_t>(count);
    }

private:
    std::size_t Rest() const { return static_cast<std::size_t>(bytes_.size()); }
    void Need(std::size_t size) const
    {
        if (Rest() < size)
            throw std::range_error("Order-queue stream: a record beyond its bytes");
    }

    QByteArrayView bytes_;
};

// A level without an order sequence gets an empty Items, since SequenceOf answers an empty
// sequence for a missing field.
TL2OrderQueueLevel LevelOf(const qpl::TDFieldSet& entry)
{
    static const qpl::FieldName allOrderCount(u"AllOrderCount");
    static const qpl::FieldName price(u"Price");
    static const qpl::FieldName orders(u"L2OrderQueueItemArray");
    static const qpl::FieldName volume(u"Volume");
    static const qpl::FieldName ordertype(u"Ordertype");
    TL2OrderQueueLevel level;
    level.AllOrderCount = entry.GetUInt32(allOrderCount);
    level.Price = Single(entry, price);
    const qpl::TDSequence items = SequenceOf(entry, orders);
    level.Items.reserve(static_cast<std::size_t>(items.Size()));
    for (const qpl::TDFieldSet item : items.entries())
        level.Items.push_back({Single(item, volume), item.GetUInt32(ordertype)});
    return level;
}

}  // namespace

TL2OrderQueueItemsPtr TL2OrderQueueItems::ReadItems(const qpl::TDFieldSet& reply)
{
    static const qpl::FieldName queue(u"L2OrderQueueItemSeq");
    static const qpl::FieldName time(u"Time");
    static const qpl::FieldName price(u"Price");
    static const qpl::FieldName volume(u"Volume");
    static const qpl::FieldName direction(u"Direction");
    static const qpl::FieldName ordertype(u"Ordertype");
    auto items = std::make_shared<TL2OrderQueueItemsArray>();
    for (const qpl::TDFieldSet entry : SequenceOf(reply, queue).entries()) {
        const TL2OrderQueueItem item{entry.GetUInt32(time), Single(entry, price),
                                     CappedVolume(Single(entry, volume), QueueVolumeCap),
                                     entry.GetUInt32(direction), entry.GetUInt32(ordertype)};
        // The entry is read in full before its type is tested, so a value that does not fit its
        // field fails the reply even in an entry that would be left out.
        if (item.Ordertype == 1 || item.Ordertype == 2)
            items->push_back(item);
    }
    return items;
}

// Only the pointer changes: a reader that took the former array through GetData still owns it and
// can go on reading it.
void TL2OrderQueueItems::Replace(TL2OrderQueueItemsPtr items)
{
    std::lock_guard lock(mutex_);
    items_ = std::move(items);
}

TL2OrderQueueItemsPtr TL2OrderQueueItems::GetData() const
{
    std::lock_guard lock(mutex_);
    return items_;
}

void TL2OrderQueueItems::Clear()
{
    Take();
}

TL2OrderQueueItemsPtr TL2OrderQueueItems::Take()
{
    // The empty array is made before the lock is taken, which keeps the allocation out of the
    // locked step and leaves the list untouched if it fails. Storing an empty array instead of
    // null lets readers use the result of GetData without a null test.
    auto empty = std::make_shared<const TL2OrderQueueItemsArray>();
    std::lock_guard lock(mutex_);
    return std::exchange(items_, std::move(empty));
}

// Counts of -1 and 2147483647 keep everything; 0, 1 or 50 all keep just the newest snapshot, so
// the count is a switch and not a size.
TL2OrderQueueItemsNewEx::TL2OrderQueueItemsNewEx(int maxCount)
    : keepAll_(maxCount == Unlimited || maxCount == std::numeric_limits<std::int32_t>::max())
{
}

TL2OrderQueueSnapshotPtr TL2OrderQueueItemsNewEx::ReadSnapshot(const qpl::TDFieldSet& reply,
                                                               QuoteStore::TQuoteStore& markets)
{
    static const qpl::FieldName codeNum(u"CodeNum");
    static const qpl::FieldName time(u"Time");
    static const qpl::FieldName direction(u"Direction");
    static const qpl::FieldName levels(u"L2orderQueueItemsEx");
    auto snapshot = std::make_shared<TL2OrderQueueItemsListEx>();
    snapshot->CodeNum = StrToInt(reply.GetAscii(codeNum));
    snapshot->MarketType = ReplyMarketTypeByte(markets, reply);
    snapshot->Time = reply.GetUInt32(time);
    snapshot->Direction = reply.GetUInt32(direction);
    const qpl::TDSequence entries = SequenceOf(reply, levels);
    snapshot->Levels.reserve(static_cast<std::size_t>(entries.Size()));
    for (const qpl::TDFieldSet entry : entries.entries())
        snapshot->Levels.push_back(LevelOf(entry));
    return snapshot;
}

// The records must be taken in stream order, as each Take moves the cursor on. A snapshot with one
// level of two 8-byte items uses 17 + 12 + 16 = 45 bytes; bytes after the last item are ignored.
// MarketType is stored as it comes, whereas ReadSnapshot converts the server's number.
void TL2OrderQueueItemsNewEx::LoadFromStream(QByteArrayView stream)
{
    TStreamCursor cursor(stream);
    const auto head = cursor.Take<TSnapshotHead>();
    auto snapshot = std::make_shared<TL2OrderQueueItemsListEx>();
    snapshot->CodeNum = head.CodeNum;
    snapshot->MarketType = head.MarketType;
    snapshot->Time = head.Time;
    snapshot->Direction = head.Direction;
    // Each level needs at least its 12-byte head, so this bounds the level count before the
    // resize; the item counts are checked level by level below.
    snapshot->Levels.resize(cursor.Count(head.Count, sizeof(TLevelHead)));
    for (TL2OrderQueueLevel& level : snapshot->Levels) {
        const auto levelHead = cursor.Take<TLevelHead>();
        level.AllOrderCount = levelHead.AllOrderCount;
        level.Price = levelHead.Price;
        level.Items.resize(cursor.Count(levelHead.Count, sizeof(TL2OrderQueueItemArray)));
        for (TL2OrderQueueItemArray& item : level.Items)
            item = cursor.Take<TL2OrderQueueItemArray>();
    }
    // Reached only once the whole stream has parsed, so a throw above leaves the list as it was.
    Add(std::move(snapshot));
}

void TL2OrderQueueItemsNewEx::Add(TL2OrderQueueSnapshotPtr snapshot)
{
    std::lock_guard lock(mutex_);
    if (!keepAll_)
        snapshots_.clear();
    snapshots_.push_back(std::move(snapshot));
}

TL2OrderQueueSnapshots TL2OrderQueueItemsNewEx::GetOrderList() const
{
    std::lock_guard lock(mutex_);
    // The copy holds shared pointers, so the snapshots themselves are not duplicated and outlive a
    // later Clear for as long as the caller keeps them.
    return snapshots_;
}

void TL2OrderQueueItemsNewEx::Clear()
{
    std::lock_guard lock(mutex_);
    snapshots_.clear();
}

}  // namespace L2QuoteStore
