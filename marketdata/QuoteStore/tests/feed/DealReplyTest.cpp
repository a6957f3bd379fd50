/*
 * Checks how a reply's field set is turned into a list of deals, and when the conversion throws
 * instead. The helpers build a reply in two steps, first the entries and then the sequence that
 * carries them under a chosen list name. ConvertQPLToStockDealData reads the DealData_List
 * sequence and insists on FlagMoment and DealCount in an entry, while ConvertQPLToStockDealDataEX
 * reads AH_DealDataSeq and lets fields be absent. Malformed entries go through one parameterized
 * test, where a case spoils a good entry.
 */
#include "QuoteStore/feed/detail/DealReply.h"

#include "qpl/FieldSet.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace {

using namespace QuoteStore;

qpl::TDFieldSet ReplyDealEntry(std::uint32_t flagMoment, double price, double volume, std::uint32_t dealCount)
{
    qpl::TDFieldSet entry;
    entry.AddUInt32(QStringLiteral("FlagMoment"), flagMoment);
    entry.AddDecimal(QStringLiteral("Price"), price);
    entry.AddDecimal(QStringLiteral("Volume"), volume);
    entry.AddUInt32(QStringLiteral("DealCount"), dealCount);
    return entry;
}

// The list name is a parameter because the two conversions look for different sequences.
qpl::TDFieldSet ReplyWith(const QString& listName, const std::vector<qpl::TDFieldSet>& entries)
{
    qpl::TDFieldSet reply;
    reply.AddUInt32(QStringLiteral("ErrCode"), 0);
    reply.AddSequence(listName, qpl::TDSequence(entries));
    return reply;
}

// Compares floats exactly, which works because the expected values are written as float literals
// of the same decimals, such as 10.49F for a Price sent as 10.49.
bool SameDeal(const TDealDataItem& a, const TDealDataItem& b)
{
    return a.FlagMoment == b.FlagMoment && a.Price == b.Price && a.Volume == b.Volume && a.DealCount == b.DealCount;
}

TEST(DealReplyTest, EntriesBecomeDealsInOrder)
{
    // The second moment has a digit above the six of hours, minutes and seconds: 1093003 is
    // accepted as 09:30:03 behind a leading 1, although an hour of 24 is refused below.
    const auto deals = ConvertQPLToStockDealData(ReplyWith(
        QStringLiteral("DealData_List"), {ReplyDealEntry(93000, 10.5, 300, 2), ReplyDealEntry(1093003, 10.49, 100, 1)}));
    ASSERT_EQ(deals.size(), 2U);
    EXPECT_TRUE(SameDeal(deals[0], {93000, 10.5F, 300, 2}));
    EXPECT_TRUE(SameDeal(deals[1], {1093003, 10.49F, 100, 1}));
}

TEST(DealReplyTest, NoListOrAnEmptyOneGivesNoDeals)
{
    qpl::TDFieldSet reply;
    reply.AddUInt32(QStringLiteral("ErrCode"), 0);
    EXPECT_TRUE(ConvertQPLToStockDealData(reply).empty());
    EXPECT_TRUE(ConvertQPLToStockDealData(ReplyWith(QStringLiteral("DealData_List"), {})).empty());
}

TEST(DealReplyTest, AbsentPriceAndVolumeReadAsZero)
{
    qpl::TDFieldSet entry;
    entry.AddUInt32(QStringLiteral("FlagMoment"), 100000);
    entry.AddUInt32(QStringLiteral("DealCount"), 3);
    const auto deals = ConvertQPLToStockDealData(ReplyWith(QStringLiteral("DealData_List"), {entry}));
    ASSERT_EQ(deals.size(), 1U);
    EXPECT_TRUE(SameDeal(deals[0], {100000, 0, 0, 3}));
}

// The name becomes part of the generated test's name, so it must be unique and made of letters and
// digits. The function changes a valid entry in place.
struct TBadEntryCase {
    const char* name;
    std::function<void(qpl::TDFieldSet&)> spoil;
};

class DealReplyRefusalTest : public testing::TestWithParam<TBadEntryCase> {};

// One bad entry after a good one refuses the whole list.
TEST_P(DealReplyRefusalTest, RefusesTheWholeReply)
{
    qpl::TDFieldSet bad = ReplyDealEntry(93100, 10, 100, 1);
    // Spoiling runs outside the expectation, so an exception thrown while the entry is being built
    // fails the test instead of passing it.
    GetParam().spoil(bad);
    const auto reply = ReplyWith(QStringLiteral("DealData_List"), {ReplyDealEntry(93000, 10, 100, 1), bad});
    EXPECT_ANY_THROW(ConvertQPLToStockDealData(reply));
}

INSTANTIATE_TEST_SUITE_P(
    Entries, DealReplyRefusalTest,
    testing::Values(
        TBadEntryCase{"NoFlagMoment",
                      [](qpl::TDFieldSet& e) {
                          // Starting from an empty set is how a field is left out. Price and
                          // Volume go too, but they may be absent, so only the lost FlagMoment can
                          // cause the refusal.
                          e = qpl::TDFieldSet();
                          e.AddUInt32(QStringLiteral("DealCount"), 1);
                      }},
        TBadEntryCase{"NoDealCount",
                      [](qpl::TDFieldSet& e) {
                          e = qpl::TDFieldSet();
                          e.AddUInt32(QStringLiteral("FlagMoment"), 93000);
                      }},
        TBadEntryCase{"TextFlagMoment",
                      [](qpl::TDFieldSet& e) { e.AddAscii(QStringLiteral("FlagMoment"), QStringLiteral("x")); }},
        TBadEntryCase{"NegativeDealCount", [](qpl::TDFieldSet& e) { e.AddInt32(QStringLiteral("DealCount"), -1); }},
        TBadEntryCase{"TextPrice",
                      [](qpl::TDFieldSet& e) { e.AddAscii(QStringLiteral("Price"), QStringLiteral("x")); }},
        TBadEntryCase{"HourPastDay", [](qpl::TDFieldSet& e) { e.AddUInt32(QStringLiteral("FlagMoment"), 240000); }},
        TBadEntryCase{"MinutePastHour", [](qpl::TDFieldSet& e) { e.AddUInt32(QStringLiteral("FlagMoment"), 1096000); }},
        TBadEntryCase{"SecondPastMinute", [](qpl::TDFieldSet& e) { e.AddUInt32(QStringLiteral("FlagMoment"), 93060); }},
        TBadEntryCase{"NegativePrice", [](qpl::TDFieldSet& e) { e.AddDecimal(QStringLiteral("Price"), -0.01); }},
        TBadEntryCase{"NaNVolume",
                      [](qpl::TDFieldSet& e) {
                          // NaN compares false with everything, so a check for values below zero
                          // alone would let it through.
                          e.AddDecimal(QStringLiteral("Volume"), std::numeric_limits<double>::quiet_NaN());
                      }},
        TBadEntryCase{"VolumePastFloat", [](qpl::TDFieldSet& e) { e.AddDecimal(QStringLiteral("Volume"), 1e300); }},
        TBadEntryCase{"InfinitePrice",
                      [](qpl::TDFieldSet& e) {
                          // Infinity is not negative either. The 1e300 case above is finite as a
                          // double but lies beyond the largest float, about 3.4e38.
                          e.AddDecimal(QStringLiteral("Price"), std::numeric_limits<double>::infinity());
                      }}),
    [](const testing::TestParamInfo<TBadEntryCase>& info) { return std::string(info.param.name); });

TEST(DealReplyTest, ListThatIsNoSequenceIsRefused)
{
    qpl::TDFieldSet reply;
    // A field with the right name but the wrong type is an error, unlike a missing list, which
    // gives no deals.
    reply.AddUInt32(QStringLiteral("DealData_List"), 1);
    EXPECT_ANY_THROW(ConvertQPLToStockDealData(reply));
}

TEST(DealReplyTest, ExtendedReplyReadsItsOwnSequenceWithEveryFieldOptional)
{
    qpl::TDFieldSet sparse;
    sparse.AddDecimal(QStringLiteral("Price"), 5.5);
    auto reply = ReplyWith(QStringLiteral("AH_DealDataSeq"), {ReplyDealEntry(140000, 5.6, 200, 4), sparse});
    // The second list is a decoy: each conversion must read its own sequence, so the extended one
    // returns two deals and the plain one returns one.
    reply.AddSequence(QStringLiteral("DealData_List"), qpl::TDSequence({ReplyDealEntry(93000, 1, 1, 1)}));
    const auto deals = ConvertQPLToStockDealDataEX(reply);
    ASSERT_EQ(deals.size(), 2U);
    EXPECT_TRUE(SameDeal(deals[0], {140000, 5.6F, 200, 4}));
    EXPECT_TRUE(SameDeal(deals[1], {0, 5.5F, 0, 0}));
    EXPECT_EQ(ConvertQPLToStockDealData(reply).size(), 1U);
}

}  // namespace
