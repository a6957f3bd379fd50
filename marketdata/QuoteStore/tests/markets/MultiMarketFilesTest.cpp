// The other markets' file paths, the names of received files and which file
// a history request asks for.
#include "QuoteStore/markets/detail/MultiMarketFeed.h"
#include "QuoteStore/module/QuoteStore.h"

#include <gtest/gtest.h>

namespace {

using namespace QuoteStore;

// One expected pair of paths. An empty localFile is itself the expected value, and year counts
// only for TDscKLineKind::Year; the other rows pass 0.
struct TMarketFileCase {
    int marketType;
    const char* codeCNum;
    TDscKLineKind kind;
    int year;
    const char* serverFile;
    const char* localFile;
};

class DscKLineFileTest : public ::testing::TestWithParam<TMarketFileCase> {};

TEST_P(DscKLineFileTest, LiesBelowItsMarketsFolder)
{
    const TMarketFileCase& c = GetParam();
    const std::optional<TDscFile> file = DscKLineFileOf(c.marketType, QString::fromLatin1(c.codeCNum), c.kind, c.year);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->serverFile, QString::fromLatin1(c.serverFile));
    EXPECT_EQ(file->localFile, QString::fromLatin1(c.localFile));
}

// The rows pin four naming rules: market 31 drops the HK of its code (HK00700 gives 31_00700)
// while 32 keeps HSI whole; 61 and 62 write the prefix 60_; 51 and 54 lie below KTLV11 on the
// server but below KTLV locally; and the year names the folder, 2023 giving 2023YD.
INSTANTIATE_TEST_SUITE_P(
    , DscKLineFileTest,
    ::testing::Values(
        TMarketFileCase{31, "HK00700", TDscKLineKind::Days250, 0, R"(KTLV\GG\KLine\250D\31_00700.Dat)", ""},
        TMarketFileCase{32, "HSI", TDscKLineKind::Days20, 0, R"(KTLV\GG\KLine\20D\32_HSI.Dat)", ""},
        TMarketFileCase{40, "USDCNY", TDscKLineKind::Year, 2023, R"(KTLV\WH\KLine\2023YD\40_USDCNY.Dat)", ""},
        TMarketFileCase{51, "IF1306", TDscKLineKind::Days20, 0, R"(KTLV11\QH\KLine\20D\51_IF1306.Dat)",
                        R"(KTLV\QH\KLine\20D\51_IF1306.Dat)"},
        TMarketFileCase{54, "cu2412", TDscKLineKind::FiveMinutes20, 0, R"(KTLV11\QH\KLine\20D5M\54_cu2412.Dat)",
                        R"(KTLV\QH\KLine\20D5M\54_cu2412.Dat)"},
        TMarketFileCase{60, "DJI", TDscKLineKind::Days250, 0, R"(KTLV\ZS\KLine\250D\60_DJI.Dat)", ""},
        TMarketFileCase{61, "FTSE", TDscKLineKind::FiveMinutes20, 0, R"(KTLV\ZS\KLine\20D5M\60_FTSE.Dat)", ""},
        TMarketFileCase{62, "N225", TDscKLineKind::Year, 2024, R"(KTLV\ZS\KLine\2024YD\60_N225.Dat)", ""}));

TEST(DscFileOf, NoFileForOtherMarketsOrCodesThatAreNoPlainText)
{
    // Markets 10, 0 and 33 have no such file. The other rows fail on the code: HK leaves nothing
    // once its prefix is dropped, and an empty code or one with a slash, backslash or dot is
    // refused, because the code becomes part of a path and ..\USD would name another folder.
    const struct {
        int marketType;
        const char* codeCNum;
    } cases[] = {{10, "600000"}, {0, "000001"}, {33, "001398"}, {31, "HK"}, {40, ""}, {40, "..\\USD"},
                 {51, "IF/2412"}, {60, "DJI.Dat"}};
    for (const auto& c : cases)
        EXPECT_FALSE(DscFileOf(c.marketType, QString::fromLatin1(c.codeCNum), QStringLiteral("KLine\\250D\\")))
            << c.marketType << ' ' << c.codeCNum;
}

TEST(ParseDscFileName, TakesMarketAndCodeFromTheFilePart)
{
    // Slash and backslash both separate folders, and the last part alone is read: market before
    // the underscore, code after it up to the extension. 31_00700 gets its HK back, the reverse of
    // DscKLineFileOf. A part gives no name without an underscore, with a dot ahead of it, or with
    // nothing before it.
    const struct {
        const char* path;
        std::optional<TDscFileName> name;
    } cases[] = {
        {R"(KTLV\GG\KLine\250D\31_00700.Dat)", TDscFileName{"31", "HK00700"}},
        {"KTLV/QH/KLine/20D/51_IF1306.Dat", TDscFileName{"51", "IF1306"}},
        {"/home/u/KTLV/ZS/Minute/Real/60_FTSE.Dat", TDscFileName{"60", "FTSE"}},
        {"32_HSI.Dat", TDscFileName{"32", "HSI"}},
        {R"(KTLV\WH\40USDCNY.Dat)", std::nullopt},
        {R"(KTLV\WH\a.b_c)", std::nullopt},
        {R"(KTLV\WH\_USDCNY.Dat)", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseDscFileName(QString::fromLatin1(c.path)), c.name) << c.path;
}

TEST(ChooseDscDayFile, UpToDateTakesTheYearRecentTheTwentyDaysElseTheYear250)
{
    constexpr int lastRecDate = 20240614;  // a Friday
    // The year file needs both the flag and a year: 2024 without the flag, or the flag with year
    // 0, falls to the twenty days. A date carrying the extra 100000000 is judged by its plain
    // date, here 20240611.
    const struct {
        TDscDayHistory held;
        TDscKLineKind kind;
        int year;
    } cases[] = {
        {{}, TDscKLineKind::Days250, 0},
        {{false, 20240611, true, 2024}, TDscKLineKind::Year, 2024},
        {{false, 20240611, false, 2024}, TDscKLineKind::Days20, 0},
        {{false, 20240614, false, 0}, TDscKLineKind::Days20, 0},
        // 20 weekdays lie strictly between 2024-05-16 and 2024-06-14, 21 after 2024-05-15.
        {{false, 20240516, false, 0}, TDscKLineKind::Days20, 0},
        {{false, 20240515, false, 0}, TDscKLineKind::Days250, 0},
        {{false, 100000000 + 20240611, false, 0}, TDscKLineKind::Days20, 0},
        {{false, 20240611, true, 0}, TDscKLineKind::Days20, 0},
    };
    for (const auto& c : cases) {
        const TDscKLineChoice choice = ChooseDscDayFile(c.held, lastRecDate);
        EXPECT_EQ(choice.kind, c.kind) << c.held.newestDate;
        EXPECT_EQ(choice.year, c.year) << c.held.newestDate;
    }
}

TEST(NeedsDscFiveMinuteFile, NotWhenTheNewestBarIsOfTheCalendarDayBefore)
{
    // Five-minute keys hold month, day, hour and minute without a year, so 6101500 is 10 June
    // 15:00.
    const auto bars = [](std::uint32_t date) {
        THisDataItem bar{};
        bar.Date = date;
        return THisData{bar};
    };
    constexpr int recDate = 20240611;
    EXPECT_TRUE(NeedsDscFiveMinuteFile({}, recDate));
    EXPECT_FALSE(NeedsDscFiveMinuteFile(bars(6101500), recDate));
    EXPECT_TRUE(NeedsDscFiveMinuteFile(bars(6111030), recDate));
    EXPECT_TRUE(NeedsDscFiveMinuteFile(bars(6071500), recDate));
    // The day before 1 June is 31 May, so it has to come from the calendar, not from subtracting 1
    // from the number.
    EXPECT_FALSE(NeedsDscFiveMinuteFile(bars(5311500), 20240601));
}

TEST(FilePathParsers, MarketAndCodeFromAnAccountPath)
{
    const struct {
        const char* path;
        int marketType;
        const char* code;
        bool read;
    } cases[] = {
        {R"(Account\Sz\0000001.dat)", 0, "0000001", true},
        {R"(Account\Sh\10600000.dat)", 10, "10600000", true},
        {R"(Account\Hk\31.dat)", -7, "31", true},
        {R"(x\Sz\ab)", 0, "", true},
        {"600000.dat", -7, "", false},
    };
    for (const auto& c : cases) {
        // Finding -7 afterwards shows that the call left marketType alone; the Hk path does so and
        // yet returns true with its code.
        int marketType = -7;
        QString code;
        EXPECT_EQ(TQuoteStore::GetMTCFromFilePath(QString::fromLatin1(c.path), marketType, code), c.read) << c.path;
        EXPECT_EQ(marketType, c.marketType) << c.path;
        EXPECT_EQ(code, QString::fromLatin1(c.code)) << c.path;
    }
    QString last;
    EXPECT_TRUE(TQuoteStore::GetInfoFromFilePath(QStringLiteral(R"(FLBJ\Account\AccountData.dat)"), last));
    EXPECT_EQ(last, QStringLiteral("AccountData.dat"));
    EXPECT_FALSE(TQuoteStore::GetInfoFromFilePath(QString(), last));
}

}  // namespace
