/*
 * Checks how the level-2 order queues are filled and read back, both for full snapshots and for
 * the list of big orders. Builders at the top make field-set replies and raw byte streams. A reply
 * goes through a static reader and is then handed to a queue, while a stream is loaded by the
 * queue itself. The tests read the queue's list afterwards to see what was kept, dropped or
 * capped.
 */
#include "../support/L2TestModule.h"

#include "L2QuoteStore/streams/L2OrderQueues.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

namespace {

using namespace L2QuoteStore;
using namespace l2testsupport;

// The order count and the number of listed orders are set apart, so a level can report 12 orders
// and list 3. Volumes rise by 100 per order: 100, 200, 300. With listed at 0 the sequence field is
// left out altogether, not added empty.
qpl::TDFieldSet QueueLevel(std::uint32_t allOrders, double price, int listed)
{
    qpl::TDFieldSet level;
    level.AddUInt32(QStringLiteral("AllOrderCount"), allOrders);
    level.AddDecimal(QStringLiteral("Price"), price);
    if (listed > 0) {
        std::vector<qpl::TDFieldSet> orders;
        for (int i = 0; i < listed; ++i) {
            qpl::TDFieldSet order;
            order.AddDecimal(QStringLiteral("Volume"), 100.0 * (i + 1));
            order.AddUInt32(QStringLiteral("Ordertype"), 0);
            orders.push_back(order);
        }
        level.AddSequence(QStringLiteral("L2OrderQueueItemArray"), qpl::TDSequence(orders));
    }
    return level;
}

// Replies differ only in their time, which is how the tests tell two snapshots apart. The second
// level lists no orders, so the reader also meets a level without the sequence field.
qpl::TDFieldSet SnapshotReply(std::uint32_t time)
{
    qpl::TDFieldSet reply = ReplyFor(10, "600000");
    reply.AddUInt32(QStringLiteral("Time"), time);
    reply.AddUInt32(QStringLiteral("Direction"), 1);
    reply.AddSequence(QStringLiteral("L2orderQueueItemsEx"),
                      qpl::TDSequence({QueueLevel(12, 10.5, 3), QueueLevel(4, 10.49, 0)}));
    return reply;
}

// Copies the record's bytes as they lie in memory, so the argument's exact type sets the width in
// the stream: std::int8_t{0} adds one byte, where a plain 0 would add sizeof(int).
template <typename Record>
void Append(QByteArray& bytes, const Record& record)
{
    bytes.append(reinterpret_cast<const char*>(&record), sizeof(Record));
}

TEST(L2OrderQueues, SnapshotReplyKeepsItsLevelsAndOnlyTheNewestSnapshot)
{
    L2TestModule module;
    TL2OrderQueueItemsNewEx queue(TL2StockData::OrderQueueSnapshots);
    queue.Add(TL2OrderQueueItemsNewEx::ReadSnapshot(SnapshotReply(100000), *module.store));
    queue.Add(TL2OrderQueueItemsNewEx::ReadSnapshot(SnapshotReply(100003), *module.store));

    const TL2OrderQueueSnapshots list = queue.GetOrderList();
    // The limit given to the constructor leaves room for one snapshot, so the second Add pushes
    // out 100000 and 100003 stays.
    ASSERT_EQ(list.size(), 1u);
    const TL2OrderQueueItemsListEx& snapshot = *list.front();
    EXPECT_EQ(+snapshot.CodeNum, 600000);
    EXPECT_EQ(+snapshot.MarketType, 10);
    EXPECT_EQ(+snapshot.Time, 100003u);
    ASSERT_EQ(snapshot.Levels.size(), 2u);
    EXPECT_EQ(+snapshot.Levels[0].AllOrderCount, 12u);
    EXPECT_EQ(snapshot.Levels[0].Items.size(), 3u);
    EXPECT_EQ(+snapshot.Levels[0].Items[2].Volume, 300.0F);
    EXPECT_TRUE(snapshot.Levels[1].Items.empty());
}

TEST(L2OrderQueues, UnlimitedListKeepsEverySnapshotOldestFirst)
{
    L2TestModule module;
    // -1 asks for no limit, and is kept as the largest count, which means the same.
    for (const int unlimited : {TL2OrderQueueItemsNewEx::Unlimited, std::numeric_limits<std::int32_t>::max()}) {
        TL2OrderQueueItemsNewEx queue(unlimited);
        queue.Add(TL2OrderQueueItemsNewEx::ReadSnapshot(SnapshotReply(100000), *module.store));
        queue.Add(TL2OrderQueueItemsNewEx::ReadSnapshot(SnapshotReply(100003), *module.store));

        const TL2OrderQueueSnapshots list = queue.GetOrderList();
        ASSERT_EQ(list.size(), 2u) << unlimited;
        EXPECT_EQ(+list[0]->Time, 100000u);
    }
}

TEST(L2OrderQueues, SnapshotStreamReadsItsLevels)
{
    QByteArray bytes;
    // The header takes 4 + 1 + 4 + 4 = 13 bytes, from the code number to the direction, and the
    // level count follows it directly.
    Append(bytes, std::int32_t{1000001});
    Append(bytes, std::int8_t{0});
    Append(bytes, std::uint32_t{93005});
    Append(bytes, std::uint32_t{2});
    Append(bytes, std::int32_t{1});                     // levels
    Append(bytes, std::uint32_t{7});                    // all orders
    Append(bytes, std::int32_t{2});                     // listed
    Append(bytes, 12.5F);
    Append(bytes, TL2OrderQueueItemArray{300, 1});
    Append(bytes, TL2OrderQueueItemArray{400, 2});

    TL2OrderQueueItemsNewEx queue(TL2OrderQueueItemsNewEx::Unlimited);
    queue.LoadFromStream(bytes);

    const TL2OrderQueueItemsListEx& snapshot = *queue.GetOrderList().at(0);
    EXPECT_EQ(+snapshot.CodeNum, 1000001);
    EXPECT_EQ(+snapshot.Direction, 2u);
    ASSERT_EQ(snapshot.Levels.size(), 1u);
    EXPECT_EQ(+snapshot.Levels[0].Price, 12.5F);
    ASSERT_EQ(snapshot.Levels[0].Items.size(), 2u);
    EXPECT_EQ(+snapshot.Levels[0].Items[1].Ordertype, 2u);
}

TEST(L2OrderQueues, StreamCountsBeyondItsBytesAreRefusedBeforeAllocating)
{
    struct TCase {
        const char* what;
        std::int32_t levels;
        std::int32_t listed;
    };
    // Each case spoils one count. The last asks for 2 orders where the bytes hold one, so a small
    // count is held to the remaining bytes as well.
    for (const TCase& c : {TCase{"huge level count", 0x7FFFFFFF, 0}, TCase{"negative level count", -1, 0},
                           TCase{"huge order count", 1, 0x7FFFFFFF}, TCase{"orders past the end", 1, 2}}) {
        // Thirteen zero bytes fill the place of the header, which puts the level count at its
        // right offset.
        QByteArray bytes(13, '\0');
        Append(bytes, c.levels);
        Append(bytes, std::uint32_t{7});
        Append(bytes, c.listed);
        Append(bytes, 12.5F);
        Append(bytes, TL2OrderQueueItemArray{300, 1});

        TL2OrderQueueItemsNewEx queue(TL2OrderQueueItemsNewEx::Unlimited);
        EXPECT_THROW(queue.LoadFromStream(bytes), std::range_error) << c.what;
        // The error must come before the snapshot is added, or a half-read one would be left in
        // the list.
        EXPECT_TRUE(queue.GetOrderList().empty()) << c.what;
    }
}

TEST(L2OrderQueues, BigQueueKeepsBigOrdersWithCappedVolumes)
{
    std::vector<qpl::TDFieldSet> entries;
    // The order of 600 with type 0 is dropped, 5e5 passes unchanged, and 2e6 is kept but cut to
    // 999900.
    for (const auto& [ordertype, volume] : {std::pair{1u, 5e5}, std::pair{0u, 600.0}, std::pair{2u, 2e6}}) {
        qpl::TDFieldSet entry;
        entry.AddUInt32(QStringLiteral("Time"), 100000);
        entry.AddDecimal(QStringLiteral("Price"), 10.5);
        entry.AddDecimal(QStringLiteral("Volume"), volume);
        entry.AddUInt32(QStringLiteral("Direction"), 1);
        entry.AddUInt32(QStringLiteral("Ordertype"), ordertype);
        entries.push_back(entry);
    }
    qpl::TDFieldSet reply;
    reply.AddSequence(QStringLiteral("L2OrderQueueItemSeq"), qpl::TDSequence(entries));

    TL2OrderQueueItems queue;
    queue.Replace(TL2OrderQueueItems::ReadItems(reply));

    const TL2OrderQueueItemsPtr items = queue.GetData();
    ASSERT_EQ(items->size(), 2u);
    EXPECT_EQ(+(*items)[0].Volume, 5e5F);
    EXPECT_EQ(+(*items)[1].Volume, 999900.0F);

    // Take hands over the very list that GetData returned, compared by pointer, and leaves an
    // empty list in its place, not a null, so a second Take can still be dereferenced.
    EXPECT_EQ(queue.Take(), items) << "the reader takes what the reply left";
    EXPECT_TRUE(queue.GetData()->empty());
    EXPECT_TRUE(queue.Take()->empty());
}

}  // namespace
