/*
 * Checks the conversions that turn reply field sets and compressed day files into arrays of minute
 * items. Today's series is as long as its list, a past day has a fixed number of slots filled from
 * the front, and a call auction series has a hundred items. The kinds differ on a missing list:
 * today's converters return nothing, past days throw and the call auction gives an empty series. A
 * list that breaks the rules is refused whole by an exception, whereas a file that cannot be read
 * gives an empty result.
 */
#include "QuoteStore/minutes/detail/MinuteReplies.h"

#include "MinuteReplyEntries.h"

#include "ZorCompresse100/CompressedStreams.h"
#include "qpl/FieldSet.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace {

using namespace QuoteStore;

qpl::TDFieldSet StockMinute(double price, double avePrice, double volume)
{
    qpl::TDFieldSet entry;
    entry.AddDecimal(QStringLiteral("Price"), price);
    entry.AddDecimal(QStringLiteral("AvePrice"), avePrice);
    entry.AddDecimal(QStringLiteral("Volume"), volume);
    return entry;
}

using quotestoretest::IndexMinute;

qpl::TDFieldSet PastMinute(double price, std::uint64_t volume)
{
    qpl::TDFieldSet entry;
    entry.AddDecimal(QStringLiteral("Price"), price);
    entry.AddDecimal(QStringLiteral("AvePrice"), price - 0.5);
    entry.AddUInt64(QStringLiteral("Volume"), volume);
    return entry;
}

qpl::TDFieldSet AuctionStep(double price, std::int32_t direction)
{
    qpl::TDFieldSet entry = StockMinute(price, price, 100);
    entry.AddInt32(QStringLiteral("Direction"), direction);
    return entry;
}

// No code or market type is added, as the conversions succeed without them.
qpl::TDFieldSet ReplyOf(const QString& list, std::vector<qpl::TDFieldSet> entries)
{
    qpl::TDFieldSet reply;
    reply.AddUInt32(QStringLiteral("ErrCode"), 0);
    reply.AddSequence(list, qpl::TDSequence(std::move(entries)));
    return reply;
}

std::vector<qpl::TDFieldSet> Repeated(int count, const qpl::TDFieldSet& entry)
{
    return std::vector<qpl::TDFieldSet>(static_cast<std::size_t>(count), entry);
}

TEST(TodaysSeriesTest, StockEntriesFillTheirSlotsInOrder)
{
    const auto items = ConvertQPLToStockMinData(ReplyOf(QStringLiteral("REAL_STOCKDATALIST"),
                                                        {StockMinute(10, 9.9, 100), StockMinute(10.1, 10, 300)}));
    ASSERT_TRUE(items);
    ASSERT_EQ(items->size(), 2U);
    // Price 10.1, average 10 and volume 300 all differ, so a swapped field would fail here.
    EXPECT_FLOAT_EQ((*items)[1].Price, 10.1F);
    EXPECT_FLOAT_EQ((*items)[1].AvePrice, 10);
    EXPECT_FLOAT_EQ((*items)[1].Volume, 300);
}

TEST(TodaysSeriesTest, IndexEntriesCarryAllSixFigures)
{
    const auto items =
        ConvertQPLToIndexMinData(ReplyOf(QStringLiteral("REAL_INDEXDATALIST"), Repeated(242, IndexMinute(3000))));
    ASSERT_TRUE(items);
    ASSERT_EQ(items->size(), 242U);
    // The 242 entries fill the whole day; the sixth figure of the last one shows that reading
    // reached the end.
    EXPECT_FLOAT_EQ(items->back().DownCount, 3000);
}

TEST(TodaysSeriesTest, NoListIsNoSeries)
{
    EXPECT_FALSE(ConvertQPLToStockMinData(qpl::TDFieldSet()));
    // The list is there under the stock name only, so the index conversion must treat the reply as
    // having none.
    EXPECT_FALSE(ConvertQPLToIndexMinData(ReplyOf(QStringLiteral("REAL_STOCKDATALIST"), {})));
}

struct TRefusedList {
    const char* name;
    std::function<qpl::TDFieldSet()> reply;
};

class RefusedStockSeriesTest : public ::testing::TestWithParam<TRefusedList> {};

TEST_P(RefusedStockSeriesTest, TheWholeListIsRefused)
{
    // A throw is required, since an empty result is already the answer for a reply with no list.
    EXPECT_ANY_THROW(ConvertQPLToStockMinData(GetParam().reply()));
}

// MissingVolume puts a good entry before the bad one, so a converter that kept what it had read so
// far would be caught. The volume 1e300 fits a double but not a float, whose largest value is
// about 3.4e38. NaN fails every ordered comparison, so a check for less than zero alone would let
// it through.
INSTANTIATE_TEST_SUITE_P(
    Entries, RefusedStockSeriesTest,
    ::testing::Values(
        TRefusedList{"MoreEntriesThanTheDayHasSlots",
                     [] { return ReplyOf(QStringLiteral("REAL_STOCKDATALIST"), Repeated(243, StockMinute(1, 1, 1))); }},
        TRefusedList{"MissingVolume",
                     [] {
                         qpl::TDFieldSet entry;
                         entry.AddDecimal(QStringLiteral("Price"), 1);
                         entry.AddDecimal(QStringLiteral("AvePrice"), 1);
                         return ReplyOf(QStringLiteral("REAL_STOCKDATALIST"), {StockMinute(1, 1, 1), entry});
                     }},
        TRefusedList{"PriceAsText",
                     [] {
                         qpl::TDFieldSet entry = StockMinute(1, 1, 1);
                         // Added over the decimal Price that StockMinute wrote; the text 1 must
                         // not be converted to a number.
                         entry.AddAscii(QStringLiteral("Price"), QStringLiteral("1"));
                         return ReplyOf(QStringLiteral("REAL_STOCKDATALIST"), {entry});
                     }},
        TRefusedList{"NegativePrice",
                     [] { return ReplyOf(QStringLiteral("REAL_STOCKDATALIST"), {StockMinute(-1, 1, 1)}); }},
        TRefusedList{"VolumeBeyondASingle",
                     [] { return ReplyOf(QStringLiteral("REAL_STOCKDATALIST"), {StockMinute(1, 1, 1e300)}); }},
        TRefusedList{"NotANumber",
                     [] {
                         return ReplyOf(QStringLiteral("REAL_STOCKDATALIST"),
                                        {StockMinute(std::numeric_limits<double>::quiet_NaN(), 1, 1)});
                     }},
        TRefusedList{"ListOfAnotherType",
                     [] {
                         qpl::TDFieldSet reply;
                         // The name is right but the field holds a number, which must count as an
                         // error and not as a missing list.
                         reply.AddUInt32(QStringLiteral("REAL_STOCKDATALIST"), 1);
                         return reply;
                     }}),
    [](const ::testing::TestParamInfo<TRefusedList>& info) { return std::string(info.param.name); });

TEST(PastDayTest, StockEntriesFillTheFirstSlotsAndTheRestStaysZero)
{
    const TStockDaySlots day =
        ConvertQPLToStockPastDay(ReplyOf(QStringLiteral("HISDATE_MIN_LIST"), {PastMinute(8, 100), PastMinute(8.1, 250)}));
    // Two entries fill slots 0 and 1; slot 2 and the last slot, 241, are checked to be zero.
    EXPECT_FLOAT_EQ(day[1].Price, 8.1F);
    EXPECT_FLOAT_EQ(day[1].AvePrice, 7.6F);
    EXPECT_FLOAT_EQ(day[1].Volume, 250);
    EXPECT_FLOAT_EQ(day[2].Price, 0);
    EXPECT_FLOAT_EQ(day[241].Volume, 0);
}

TEST(PastDayTest, IndexEntriesPutTheAveragePriceInTheSecondLineAndOptionalFiguresAtZero)
{
    qpl::TDFieldSet full = PastMinute(3000, 5000);
    full.AddDecimal(QStringLiteral("Amount"), 1e9);
    full.AddUInt32(QStringLiteral("UpCount"), 700);
    full.AddUInt32(QStringLiteral("DownCount"), 300);
    const TIndexDaySlots day =
        ConvertQPLToIndexPastDay(ReplyOf(QStringLiteral("HISDATE_MIN_LIST"), {full, PastMinute(3001, 6000)}));
    // PastMinute gives the price 3000 an average of 2999.5, which is expected in NPrice because
    // the past reply has no field of that name.
    EXPECT_FLOAT_EQ(day[0].NPrice, 2999.5F);
    EXPECT_FLOAT_EQ(day[0].Amount, 1e9F);
    EXPECT_FLOAT_EQ(day[0].UpCount, 700);
    EXPECT_FLOAT_EQ(day[0].DownCount, 300);
    // The second entry has no Amount, UpCount or DownCount, and that is allowed here, while a
    // missing Volume in today's stock list is an error.
    EXPECT_FLOAT_EQ(day[1].Amount, 0);
    EXPECT_FLOAT_EQ(day[1].UpCount, 0);
}

TEST(PastDayTest, MoreEntriesThanTheDayHasSlotsOrNoListIsRefused)
{
    EXPECT_ANY_THROW(ConvertQPLToStockPastDay(ReplyOf(QStringLiteral("HISDATE_MIN_LIST"), Repeated(243, PastMinute(1, 1)))));
    EXPECT_ANY_THROW(ConvertQPLToIndexPastDay(ReplyOf(QStringLiteral("HISDATE_MIN_LIST"), Repeated(243, PastMinute(1, 1)))));
    EXPECT_ANY_THROW(ConvertQPLToStockPastDay(qpl::TDFieldSet()));
}

// A downloaded day file: head, closing block, slots; compressed whole.
template <typename TItem>
QByteArray DayFile(int closingBlockSize, const std::vector<TItem>& items)
{
    // Head and closing block are filled with 0x7f, so a reader that starts too early gets huge
    // floats instead of zeros that could pass unnoticed.
    QByteArray content(12 + closingBlockSize, '\x7f');
    // Items are copied as raw memory, so TItem must be trivially copyable and laid out as in the
    // file.
    content.append(reinterpret_cast<const char*>(items.data()), static_cast<qsizetype>(items.size() * sizeof(TItem)));
    return ZorCompresse100::ZipStrm(content);
}

TEST(PastDayFileTest, SlotsFollowTheHeadAndTheClosingBlock)
{
    std::vector<TStockMinuteDataItem> stock(242, TStockMinuteDataItem{1, 2, 3});
    // The last slot differs from the others, so the end of the array is checked as well as its
    // start.
    stock.back() = {7, 8, 9};
    const auto stockDay = ReadStockPastDayFile(DayFile(192, stock));
    ASSERT_TRUE(stockDay);
    EXPECT_FLOAT_EQ((*stockDay)[0].Price, 1);
    EXPECT_FLOAT_EQ((*stockDay)[241].Volume, 9);

    std::vector<TIndexMinuteDataItem> index(242, TIndexMinuteDataItem{1, 2, 3, 4, 5, 6});
    // With 51 bytes of closing block the slots begin at byte 12 + 51 = 63. That is no multiple of
    // four, so they cannot be read in place as aligned floats.
    const auto indexDay = ReadIndexPastDayFile(DayFile(51, index));
    ASSERT_TRUE(indexDay);
    EXPECT_FLOAT_EQ((*indexDay)[241].DownCount, 6);

    // A Hong Kong day has 301 slots behind a closing block of the stock size.
    std::vector<TStockMinuteDataItem> hongKong(301, TStockMinuteDataItem{4, 5, 6});
    const auto hongKongDay = ReadHongKongDayFile(DayFile(192, hongKong));
    ASSERT_TRUE(hongKongDay);
    EXPECT_FLOAT_EQ((*hongKongDay)[300].Volume, 6);
}

TEST(PastDayFileTest, AShortOrDamagedFileReadsAsNothing)
{
    // The first three files are one slot short: 241 of 242, or 300 of 301. The other two inputs
    // are no compressed data and no bytes at all, and these must not throw either.
    EXPECT_FALSE(ReadStockPastDayFile(DayFile(192, std::vector<TStockMinuteDataItem>(241))));
    EXPECT_FALSE(ReadIndexPastDayFile(DayFile(51, std::vector<TIndexMinuteDataItem>(241))));
    EXPECT_FALSE(ReadHongKongDayFile(DayFile(192, std::vector<TStockMinuteDataItem>(300))));
    EXPECT_FALSE(ReadStockPastDayFile(QByteArrayView("not a compressed day")));
    EXPECT_FALSE(ReadStockPastDayFile(QByteArrayView()));
}

TEST(CallAuctionSeriesTest, EntriesFillTheFirstOfAHundredItems)
{
    const TStockJHJJData items =
        ConvertQPLToStockJHJJData(ReplyOf(QStringLiteral("CAMinuteDataList"), {AuctionStep(10, 1), AuctionStep(10.2, -1)}));
    // Two entries still give a hundred items, so the size does not tell how many steps were
    // received.
    ASSERT_EQ(items.size(), 100U);
    EXPECT_FLOAT_EQ(items[1].Price, 10.2F);
    EXPECT_EQ(items[1].Direction, -1);
    EXPECT_FLOAT_EQ(items[2].Price, 0);
}

TEST(CallAuctionSeriesTest, AHundredEntriesFillEveryItemAndAHundredAndFirstIsRefused)
{
    const TStockJHJJData items =
        ConvertQPLToStockJHJJData(ReplyOf(QStringLiteral("CAMinuteDataList"), Repeated(100, AuctionStep(9, 1))));
    ASSERT_EQ(items.size(), 100U);
    EXPECT_FLOAT_EQ(items[99].Price, 9);
    // The limit is inclusive: 100 entries are taken and 101 throw.
    EXPECT_ANY_THROW(
        ConvertQPLToStockJHJJData(ReplyOf(QStringLiteral("CAMinuteDataList"), Repeated(101, AuctionStep(9, 1)))));
}

TEST(CallAuctionSeriesTest, NoListIsAnEmptySeries)
{
    // The result is empty rather than a hundred zero items, so a caller can tell that no list
    // came.
    EXPECT_TRUE(ConvertQPLToStockJHJJData(qpl::TDFieldSet()).empty());
}

}  // namespace
