/*
 * Pins the arithmetic that turns a market type and a six-digit code into one code number, and the
 * ways back to text. Tables of cases drive the mapping between market types and the server's
 * types, in which the high word stands for the exchange and the low word for a sub-type, and loops
 * check that the two directions undo each other. The remaining tests cover text forms, request
 * keys and clock times. A refusal shows as 0, an empty string, a result that tests false, or an
 * exception.
 */
#include "QuoteStore/codes/CodeNumbers.h"

#include "ServiceFakes.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace QuoteStore;

namespace {

// codeNum is the code plus a prefix in millions chosen by the market type: type 0 with 000001
// gives 1000001, while type 10 adds nothing and 600000 stays 600000. An expected 0 means that the
// pair is refused.
struct IntegratedCase {
    int marketType;
    const char* code;
    int codeNum;
};

class IntegratedCodeNum : public testing::TestWithParam<IntegratedCase> {};

TEST_P(IntegratedCodeNum, JoinsTheMarketPrefixAndTheCode)
{
    const auto& c = GetParam();
    EXPECT_EQ(GetIntegratedCodeNum(c.marketType, QString::fromLatin1(c.code)), c.codeNum);
}

// Without the length rule, 1000001 under type 10 would equal the number of 000001 under type 0,
// and 6000003 that of 000003 under type 60.
INSTANTIATE_TEST_SUITE_P(
    MarketTypes, IntegratedCodeNum,
    testing::Values(IntegratedCase{0, "000001", 1000001}, IntegratedCase{9, "399001", 1399001},
                    IntegratedCase{10, "600000", 600000}, IntegratedCase{19, "000001", 1},
                    IntegratedCase{30, "000700", 3000700}, IntegratedCase{33, "000700", 3000700},
                    IntegratedCase{40, "000001", 4000001}, IntegratedCase{54, "000002", 5000002},
                    IntegratedCase{60, "000003", 6000003}, IntegratedCase{62, "000003", 6000003},
                    IntegratedCase{31, "00700", 3000700}, IntegratedCase{32, "800000", 3800000},
                    // Unlisted types have no code numbers.
                    IntegratedCase{20, "600000", 0},
                    IntegratedCase{55, "000001", 0}, IntegratedCase{-1, "000001", 0},
                    // Text that is no code.
                    IntegratedCase{9, "abc", 0}, IntegratedCase{10, "", 0}, IntegratedCase{0, "99999999999", 0},
                    // More than six digits, a sign or blanks would name another security's number.
                    IntegratedCase{10, "1000001", 0}, IntegratedCase{10, "6000003", 0}, IntegratedCase{10, "-1", 0},
                    IntegratedCase{19, "+00001", 0}, IntegratedCase{10, " 600000", 0}, IntegratedCase{0, "00001 ", 0}));

// Used in both directions: FromServerType feeds serverType and expects marketType, ToServerType
// does the reverse.
struct ServerCase {
    int serverType;
    int marketType;
};

class FromServerType : public testing::TestWithParam<ServerCase> {};

TEST_P(FromServerType, GivesTheMarketType)
{
    EXPECT_EQ(ConvertQPLtoZORMarketType(GetParam().serverType), GetParam().marketType);
}

// The sub-type is not simply the market type's last digit: 0x20001 gives 0, but 0x20000 gives 7.
// Exchange words 1 and 3 shift the same pattern by 10 and 30, so 0x30004 gives 33. An unknown
// exchange word gives 0, which is also a real market type, so the result alone does not reveal the
// failure.
INSTANTIATE_TEST_SUITE_P(Exchanges, FromServerType,
                         testing::Values(ServerCase{0x20001, 0}, ServerCase{0x20000, 7}, ServerCase{0x20009, 9},
                                         ServerCase{0x1000A, 20}, ServerCase{0x10001, 10},
                                         ServerCase{0x10000, 17}, ServerCase{0x30001, 30},
                                         ServerCase{0x30004, 33}, ServerCase{0x30002, 31},
                                         ServerCase{0x40001, 0}, ServerCase{0x00001, 0}));

class ToServerType : public testing::TestWithParam<ServerCase> {};

TEST_P(ToServerType, GivesTheServerType)
{
    EXPECT_EQ(ConvertZORtoQPLMarketType(GetParam().marketType), GetParam().serverType);
}

// Types outside the exchanges get a sub-type without an exchange word: 40 and -10 both give plain
// 1.
INSTANTIATE_TEST_SUITE_P(MarketTypes, ToServerType,
                         testing::Values(ServerCase{0x20001, 0}, ServerCase{0x20000, 7}, ServerCase{0x20009, 9},
                                         ServerCase{0x10001, 10}, ServerCase{0x10009, 19},
                                         ServerCase{0x10006, 25}, ServerCase{0x30001, 30},
                                         ServerCase{0x30004, 33}, ServerCase{1, 40}, ServerCase{1, -10},
                                         ServerCase{0, -3}));

TEST(MarketTypeConversion, EveryTypeOfTheExchangesComesBackUnchanged)
{
    // Two types sharing one server type would fail here, since the way back can give just one of
    // them.
    for (int type = 0; type <= 39; ++type) {
        if (type >= 20 && type <= 29)
            continue;  // Shanghai's second range maps onto its first
        EXPECT_EQ(ConvertQPLtoZORMarketType(ConvertZORtoQPLMarketType(type)), type) << type;
    }
}

// Sub-type 10 reaches past the exchange's ten market types (Shenzhen's 10 is
// Shanghai's first type), so only 0..9 come back.
TEST(MarketTypeConversion, EveryServerSubTypeBelowTenComesBackUnchanged)
{
    for (const int exchange : {0x10000, 0x20000, 0x30000})
        for (int sub = 0; sub <= 9; ++sub)
            EXPECT_EQ(ConvertZORtoQPLMarketType(ConvertQPLtoZORMarketType(exchange + sub)), exchange + sub)
                << exchange << '+' << sub;
}

TEST(MarketTypeConversion, ASubTypeAboveTenIsLoggedAndGivesZero)
{
    // The conversion logs through the global debug service, so the recorder has to be in place
    // before the first call.
    auto debug = std::make_shared<servicefakes::RecordingDebug>();
    servicefakes::Assigned<ZorPlugInterface::IDebugServers> assigned(ZorPlugInterface::DebugServers, debug);

    EXPECT_EQ(ConvertQPLtoZORMarketType(0x2000B), 0);
    EXPECT_EQ(ConvertQPLtoZORMarketType(0x40001), 0);

    // 131083 is 0x2000B in decimal. Two calls give one line, because the unknown exchange word of
    // 0x40001 yields 0 without a log entry.
    EXPECT_EQ(debug->lines(), QStringList{QStringLiteral("ConvertQPLtoZORMarketType转换错误: 131083")});
}

TEST(MarketTypeConversion, ANegativeServerTypeIsOutOfRange)
{
    EXPECT_THROW(ConvertQPLtoZORMarketType(-1), std::range_error);
}

// The market prefix is dropped and the rest padded to six digits, so 1000001 and the text 1 both
// give 000001. The result no longer tells the two markets apart.
TEST(CodeNumText, GivesTheSixDigitsOfACodeNumber)
{
    EXPECT_EQ(IntCodeNumToStr(1000001), QStringLiteral("000001"));
    EXPECT_EQ(IntCodeNumToStr(600000), QStringLiteral("600000"));
    EXPECT_EQ(IntCodeNumToStr(QStringLiteral("1399001")), QStringLiteral("399001"));
    EXPECT_EQ(IntCodeNumToStr(QStringLiteral("1")), QStringLiteral("000001"));
    EXPECT_EQ(IntCodeNumToStr(QStringLiteral("abc")), QString());
    EXPECT_EQ(IntCodeNumToStr(QString()), QString());
}

// Five digits survive behind HK, so 3000700 and 3100700 give the same text.
TEST(CodeNumText, GivesTheHongKongFormOfAnAPlusHCodeNumber)
{
    EXPECT_EQ(AHIntCodeNumToStr(3000700), QStringLiteral("HK00700"));
    EXPECT_EQ(AHIntCodeNumToStr(QStringLiteral("3100700")), QStringLiteral("HK00700"));
    EXPECT_EQ(AHIntCodeNumToStr(QStringLiteral("x")), QString());
}

TEST(CodeNumText, IsOneToSixDecimalDigits)
{
    for (const char* code : {"000000", "1", "600000"})
        EXPECT_TRUE(IsCodeText(QString::fromLatin1(code))) << code;
    for (const char* code : {"", "1000001", "-1", "+1", " 60000", "60000 ", "60a"})
        EXPECT_FALSE(IsCodeText(QString::fromLatin1(code))) << code;
}

// A minus sign is accepted here though IsCodeText refuses it, so a parsed number is not yet proof
// of a valid code.
TEST(CodeNumText, ParsesOnlyWholeIntegers)
{
    EXPECT_EQ(ParseCodeNum(QStringLiteral("600000")), 600000);
    EXPECT_EQ(ParseCodeNum(QStringLiteral("-1")), -1);
    EXPECT_FALSE(ParseCodeNum(QStringLiteral("60a")));
    EXPECT_FALSE(ParseCodeNum(QStringLiteral("1.5")));
    EXPECT_FALSE(ParseCodeNum(QString()));
}

// No separator stands between the parts, so the code has to be six characters long for
// SplitRequestKey to find the boundary again.
TEST(RequestKey, IsTheMarketTypeFollowedByTheCode)
{
    EXPECT_EQ(MakeRequestKey(10, QStringLiteral("600000")), QStringLiteral("10600000"));
    EXPECT_EQ(MakeRequestKey(0, QStringLiteral("000001")), QStringLiteral("0000001"));
}

TEST(RequestKey, SplitsOffTheLastSixCharactersAsTheCode)
{
    // The types differ in length, which counting from the end allows: -1000700 splits into -1 and
    // 000700.
    for (const int type : {0, 9, 10, 33, -1}) {
        const auto key = SplitRequestKey(MakeRequestKey(type, QStringLiteral("000700")));
        EXPECT_EQ(key.marketType, QString::number(type));
        EXPECT_EQ(key.code, QStringLiteral("000700"));
    }
}

TEST(RequestKey, AKeyOfSixCharactersOrFewerHasNoMarketType)
{
    EXPECT_EQ(SplitRequestKey(QStringLiteral("600000")).marketType, QString());
    EXPECT_EQ(SplitRequestKey(QStringLiteral("600000")).code, QStringLiteral("600000"));
    EXPECT_EQ(SplitRequestKey(QStringLiteral("7")).marketType, QString());
}

// Mode 0 drops the seconds, mode 1 appends two zeros for them, and the unknown mode 2 gives 0.
// 30000000 times 100 is 3000000000, above the 2147483647 of a 32-bit int, hence the exception
// instead of a wrapped time.
TEST(FormatMoment, ConvertsBetweenHhmmssAndHhmm)
{
    EXPECT_EQ(FormatMoment(93000, 0), 930);
    EXPECT_EQ(FormatMoment(930, 1), 93000);
    EXPECT_EQ(FormatMoment(930, 2), 0);
    EXPECT_THROW(FormatMoment(30000000, 1), std::overflow_error);
}

}  // namespace
