/*
 * Pins down three things the level-2 history files rest on: the order of the fields in the
 * records, the day a minute stamp belongs to, and the relative file name for a kind, period and
 * market. The records are built from raw 32-bit words, so a moved or resized field fails here
 * before it can misread a file on disk.
 */
#include "L2QuoteStore/files/L2Records.h"
#include "L2QuoteStore/files/detail/L2HisFileNames.h"

#include "sharedtypes/Structure.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>

namespace {

using L2QuoteStore::L2HisFileRelativeName;
using L2QuoteStore::TL2HisKind;
using L2QuoteStore::TL2HisPeriod;

// The cast compiles only when both sides have the same size, so the number of words also fixes the
// record's size: 12 words are 48 bytes, 10 words are 40.
template <typename Record, std::size_t N>
Record recordOf(const std::array<std::uint32_t, N>& words)
{
    return std::bit_cast<Record>(words);
}

// The order statistics record starts with its date, but this one has a word in front of it. The
// last two words check that nothing between has shifted the fields.
TEST(L2Records, DDEItemHoldsItsDateAfterTheReservedWord)
{
    std::array<std::uint32_t, 12> words{};
    words[0] = 7;
    words[1] = 20240105;
    words[10] = std::bit_cast<std::uint32_t>(12.5f);
    words[11] = std::bit_cast<std::uint32_t>(3.0f);
    const auto item = recordOf<TL2DDEItem>(words);
    EXPECT_EQ(item.Reserved, 7);
    EXPECT_EQ(item.Date, 20240105);
    EXPECT_EQ(item.BuyCount, 12.5f);
    EXPECT_EQ(item.SellCount, 3.0f);
}

// Word i holds the number i as a float, so each field read back names its own position: DealCount
// must be 9, the last word.
TEST(L2Records, ParaItemReadsItsFieldsInFileOrder)
{
    std::array<std::uint32_t, 10> words{};
    words[0] = 120240105;
    for (std::size_t i = 1; i < words.size(); ++i)
        words[i] = std::bit_cast<std::uint32_t>(float(i));
    const auto item = recordOf<TL2ParaItem>(words);
    EXPECT_EQ(item.Date, 120240105);
    EXPECT_EQ(item.BuyBigOrder, 1.0f);
    EXPECT_EQ(item.SelMinOrder, 4.0f);
    EXPECT_EQ(item.SelLargeOrder, 8.0f);
    EXPECT_EQ(item.DealCount, 9.0f);
}

// A stamp without a year, the day it is seen on, and the full date it must give.
struct StampDayCase {
    std::int32_t stamp;
    std::int32_t today;
    std::int32_t day;
};

// A stamp takes the running year unless that puts it after today, and then the year before. On
// 20250102, 12311455 would be 20251231, so it becomes 20241231. A flag digit is dropped first, and
// 29 February works in a leap year.
TEST(L2Records, MinuteStampDayNeverLiesAfterToday)
{
    const StampDayCase cases[] = {
        {12311455, 20250102, 20241231},         // the last minutes of the old year, seen in the new one
        {1021455, 20250102, 20250102},          // today
        {100000000 + 12301000, 20250101, 20241230},  // a flag digit in front
        {6140930, 20240614, 20240614},
        {2290930, 20240301, 20240229},
    };
    for (const auto& c : cases)
        EXPECT_EQ(L2QuoteStore::L2MinuteStampDay(c.stamp, c.today), c.day) << c.stamp << " on " << c.today;
}

// A security and the relative file name it must get; the market type decides the folder, not the
// code.
struct FileNameCase {
    TL2HisKind kind;
    TL2HisPeriod period;
    int codeNum;
    int marketType;
    const char* name;  // empty: no file
};

class L2HisFileNameTest : public testing::TestWithParam<FileNameCase> {};

// A security without files gives no name, which value_or turns into an empty text equal to the
// table's empty string.
TEST_P(L2HisFileNameTest, FollowsKindPeriodAndMarket)
{
    const auto& c = GetParam();
    const auto name = L2HisFileRelativeName(c.kind, c.period, c.codeNum, c.marketType);
    EXPECT_EQ(name.value_or(QString()), QString::fromLatin1(c.name));
}

// The file name is the code's last six digits padded with zeros: 1000001 gives 000001, and so does
// 1. Minute files have folders of their own, and Para's is MinHis, not MinPara.
INSTANTIATE_TEST_SUITE_P(
    Names, L2HisFileNameTest,
    testing::Values(FileNameCase{TL2HisKind::Para, TL2HisPeriod::Day, 1000001, 0, "SecuData\\Old\\L2\\Para\\Sz\\000001.Dat"},
                    FileNameCase{TL2HisKind::DDE, TL2HisPeriod::Minute, 600000, 10, "SecuData\\Old\\L2\\MinDDE\\Sh\\600000.Dat"},
                    FileNameCase{TL2HisKind::MainHold, TL2HisPeriod::Day, 600000, 18, "SecuData\\Old\\L2\\MainHold\\Sh\\600000.Dat"},
                    FileNameCase{TL2HisKind::DispHold, TL2HisPeriod::Minute, 1000002, 8, "SecuData\\Old\\L2\\MinDispHold\\Sz\\000002.Dat"},
                    FileNameCase{TL2HisKind::DayInc, TL2HisPeriod::Day, 3000700, 30, "SecuData\\Old\\L2\\DayInc\\AH\\000700.Dat"},
                    FileNameCase{TL2HisKind::Para, TL2HisPeriod::Minute, 1, 10, "SecuData\\Old\\L2\\MinHis\\Sh\\000001.Dat"},
                    // Indexes, the second A+H type and unknown codes have no level-2 files.
                    FileNameCase{TL2HisKind::Para, TL2HisPeriod::Day, 1, 19, ""},
                    FileNameCase{TL2HisKind::Para, TL2HisPeriod::Day, 1399001, 9, ""},
                    FileNameCase{TL2HisKind::DDE, TL2HisPeriod::Day, 3000700, 33, ""},
                    FileNameCase{TL2HisKind::DDE, TL2HisPeriod::Day, 600000, -1, ""}));

}  // namespace
