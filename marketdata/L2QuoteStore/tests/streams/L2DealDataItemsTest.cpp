/*
 * Checks how the deal list and the big-deal list grow and stay short as replies arrive. A reply is
 * first read completely into deals and then merged, or for a big-deal reply put in place of the
 * held big deals. Merging takes ticks with new deal indexes, keeps the last forty and also picks
 * out the big deals, and a reply that fails while being read changes nothing. The tests compare
 * deal indexes, as these tell which ticks stayed and in what order.
 */
#include "L2QuoteStore/streams/L2DealDataItems.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace L2QuoteStore;

// The order type comes last and defaults to 0, so plain ticks can leave it out of their braces.
struct TTick {
    std::uint64_t dealIndex;
    std::uint32_t moment;
    double price;
    double volume;
    std::uint32_t odertype = 0;
};

qpl::TDFieldSet Ticks(const std::vector<TTick>& ticks)
{
    std::vector<qpl::TDFieldSet> entries;
    for (const TTick& tick : ticks) {
        qpl::TDFieldSet entry;
        entry.AddUInt64(QStringLiteral("DealIndex"), tick.dealIndex);
        entry.AddUInt32(QStringLiteral("FlagMoment"), tick.moment);
        entry.AddDecimal(QStringLiteral("Price"), tick.price);
        entry.AddDecimal(QStringLiteral("Volume"), tick.volume);
        // Derived from price and volume, so a test states only those two.
        entry.AddDecimal(QStringLiteral("Amount"), tick.price * tick.volume);
        entry.AddUInt32(QStringLiteral("Odertype"), tick.odertype);
        entries.push_back(entry);
    }
    qpl::TDFieldSet reply;
    reply.AddSequence(QStringLiteral("L2_DealDataSeq"), qpl::TDSequence(entries));
    return reply;
}

// Plain ticks with the deal indexes first..last.
qpl::TDFieldSet Range(std::uint64_t first, std::uint64_t last)
{
    std::vector<TTick> ticks;
    // The volume grows with the index, so no two ticks of a range are equal in it.
    for (std::uint64_t i = first; i <= last; ++i)
        ticks.push_back({i, 100000, 10.0, 100.0 * double(i)});
    return Ticks(ticks);
}

// Reading and merging are separate steps, and the reading runs first: if it throws, the merge is
// never reached.
void Merge(TL2DealDataItems& deals, const qpl::TDFieldSet& reply)
{
    deals.MergeDeals(TL2DealDataItems::ReadDeals(reply));
}

void ReplaceBig(TL2DealDataItems& deals, const qpl::TDFieldSet& reply)
{
    deals.ReplaceBigDeals(TL2DealDataItems::ReadDeals(reply));
}

// Widened to 64 bits to compare with Sequence; the sign is kept, so a negative index would show as
// one.
std::vector<std::int64_t> Indexes(const TL2DealDataItemsPtr& items)
{
    std::vector<std::int64_t> indexes;
    for (const TL2DealDataItem& item : *items)
        indexes.push_back(+item.DealIndex);
    return indexes;
}

std::vector<std::int64_t> Sequence(std::int64_t first, std::int64_t last)
{
    std::vector<std::int64_t> values;
    for (std::int64_t i = first; i <= last; ++i)
        values.push_back(i);
    return values;
}

TEST(L2DealDataItems, FirstReplyTakesEveryTickAndCapsVolumes)
{
    TL2DealDataItems deals;
    // The list is empty, so even index 0 counts as new. The volume of 1500000 is capped at 999900.
    Merge(deals, Ticks({{0, 93000, 10, 500}, {1, 93001, 10.01, 1500000}}));

    ASSERT_EQ(Indexes(deals.GetData()), (std::vector<std::int64_t>{0, 1}));
    EXPECT_EQ(+deals.GetData()->back().Volume, 999900.0F);
}

TEST(L2DealDataItems, RepeatedTicksChangeNothingAndOverlapAddsOnlyNewOnes)
{
    TL2DealDataItems deals;
    Merge(deals, Range(1, 30));
    const TL2DealDataItemsPtr held = deals.GetData();

    Merge(deals, Range(20, 30));
    // Compares the pointers, not the contents: a reply without new ticks must leave the held list
    // itself in place and not make an equal copy.
    EXPECT_EQ(deals.GetData(), held);

    Merge(deals, Range(26, 45));
    EXPECT_EQ(Indexes(deals.GetData()), Sequence(6, 45));  // the last 25 held, 15 new
}

// Fifty ticks are new, 6 to 55, which alone exceed the forty. The last forty are 16 to 55, and
// none of the five held before remain.
TEST(L2DealDataItems, AReplyOfMoreThanFortyNewTicksKeepsItsLast)
{
    TL2DealDataItems deals;
    Merge(deals, Range(1, 5));
    Merge(deals, Range(6, 55));

    EXPECT_EQ(Indexes(deals.GetData()), Sequence(16, 55));
}

// Tick 2 equals tick 1 in all but its deal index, so a new index alone does not let a big deal in.
// Ticks 3 and 4 equal each other, but the comparison is with the deal held before the reply, so
// neither is dropped. Tick 5 has no order type and stays out of the big deals.
TEST(L2DealDataItems, BigDealEqualToTheLastHeldOneIsSkipped)
{
    TL2DealDataItems deals;
    Merge(deals, Ticks({{1, 100000, 10, 5000, 1}}));

    // The repeat of the held big deal goes nowhere; two equal new ones both stay.
    Merge(deals,
        Ticks({{2, 100000, 10, 5000, 1}, {3, 100001, 10.1, 6000, 2}, {4, 100001, 10.1, 6000, 2}, {5, 100002, 10, 10}}));

    EXPECT_EQ(Indexes(deals.GetData()), (std::vector<std::int64_t>{1, 3, 4, 5}));
    EXPECT_EQ(Indexes(deals.GetBigData()), (std::vector<std::int64_t>{1, 3, 4}));
}

TEST(L2DealDataItems, DealIndexIsTheLow32BitsSigned)
{
    TL2DealDataItems deals;
    // 0x100000005 loses its upper part and becomes 5. 0xFFFFFFFF reads as -1 in signed 32 bits and
    // is not kept, although it is the larger number in the low half.
    Merge(deals, Ticks({{0x1'0000'0005, 93000, 10, 1}, {0xFFFF'FFFF, 93001, 10, 1}}));

    EXPECT_EQ(Indexes(deals.GetData()), (std::vector<std::int64_t>{5}));
}

// The new indexes 1 to 50 lie below the held 100 and 101 and are taken even so, since a big-deal
// reply replaces and does not compare. Only the last forty stay, and the ordinary deals are not
// touched.
TEST(L2DealDataItems, BigDealReplyKeepsItsLastFortyWhatever)
{
    TL2DealDataItems deals;
    Merge(deals, Range(100, 101));
    ReplaceBig(deals, Range(1, 50));

    EXPECT_EQ(Indexes(deals.GetBigData()), Sequence(11, 50));
    EXPECT_EQ(Indexes(deals.GetData()), Sequence(100, 101));
}

TEST(L2DealDataItems, AValueBeyondItsFieldKeepsTheHeldDeals)
{
    TL2DealDataItems deals;
    Merge(deals, Range(1, 3));

    // An order type of 300 does not fit its field. Tick 4 is good and comes first, but it is not
    // added either, because the whole reply is read before the merge begins.
    EXPECT_THROW(Merge(deals, Ticks({{4, 100000, 10, 1}, {5, 100000, 10, 1, 300}})), std::range_error);

    EXPECT_EQ(Indexes(deals.GetData()), Sequence(1, 3));
}

}  // namespace
