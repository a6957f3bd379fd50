// The chosen overlays: at most five, no caption twice, the captions of the
// overlays already drawn and the parameter of the multi-stock address.
#include "IntradayChartL2/overlay/OverlayChoice.h"

#include <gtest/gtest.h>

namespace {

using IntradayChartL2::TOverlayPick;
using IntradayChartL2::TOverlayPicks;
using IntradayChartL2::TPickResult;

// Builds a pick the way the chooser does. The same code gives the same caption, and the caption is
// what Add compares.
TOverlayPick pick(int codeNum)
{
    return {IntradayChartL2::OverlayCaption(codeNum, QStringLiteral(" 名称 ")), codeNum};
}

// Code numbers from 1000000 to 1999999 count as Shenzhen: 1000001 / 1000000 is 1, while 600000
// gives 0.
bool shenzhen(int codeNum)
{
    return codeNum / 1000000 == 1;
}

TEST(OverlayChoiceTest, AtMostFivePicksAndNoCaptionTwice)
{
    TOverlayPicks picks;
    EXPECT_EQ(picks.Add(pick(600000)), TPickResult::Added);
    EXPECT_EQ(picks.Add(pick(600000)), TPickResult::AlreadyChosen);
    // Four more codes after 600000 fill the list to its limit of five.
    for (int code : {1000001, 1000002, 600036, 601988})
        EXPECT_EQ(picks.Add(pick(code)), TPickResult::Added);
    EXPECT_EQ(picks.Add(pick(600016)), TPickResult::ListFull);
    // 600000 is in the list, yet the answer is ListFull: the limit is checked before the
    // duplicate.
    EXPECT_EQ(picks.Add(pick(600000)), TPickResult::ListFull);
    EXPECT_EQ(picks.Items().size(), 5U);
    picks.RemoveAt(0);
    // Four picks are left, so index 9 lies past the end and is ignored.
    picks.RemoveAt(9);
    EXPECT_EQ(picks.Items().front().codeNum, 1000001);
    EXPECT_EQ(picks.Add(pick(600016)), TPickResult::Added);
    EXPECT_EQ(IntradayChartL2::OverlayListFullText(), QStringLiteral("最多只能选取5个品种，请重新选取"));
}

TEST(OverlayChoiceTest, CaptionsAndCodeNumbers)
{
    EXPECT_EQ(IntradayChartL2::OverlayCaption(1000001, QStringLiteral(" 平安银行 ")), QStringLiteral("000001   平安银行"));
    // Short codes are padded to six digits, so 1 and 1000001 both show 000001 and only the name
    // tells their captions apart.
    EXPECT_EQ(IntradayChartL2::OverlayCaption(1, QStringLiteral("上证指数")), QStringLiteral("000001   上证指数"));
    // The six-digit codes beginning with 0 or 3 get a 1 in front, 600000 stays as it is, and the
    // shorter codes pass unchanged, without padding.
    const struct {
        const char* code;
        const char* codeNum;
    } cases[] = {{"000001", "1000001"}, {"300750", "1300750"}, {"600000", "600000"}, {"00001", "00001"}, {"1", "1"}};
    for (const auto& c : cases)
        EXPECT_EQ(IntradayChartL2::GetCodeNum(QString::fromLatin1(c.code)), QString::fromLatin1(c.codeNum)) << c.code;
}

TEST(OverlayChoiceTest, OverlaysAlreadyDrawnBecomePicks)
{
    // The blanks around the name must be gone from the caption.
    const auto nameOf = [](const QString& code) { return u' ' + code + u' '; };
    EXPECT_TRUE(IntradayChartL2::InitialOverlayPicks(QStringLiteral(","), nameOf).empty());
    // A blank after the comma is no code either.
    EXPECT_TRUE(IntradayChartL2::InitialOverlayPicks(QStringLiteral(", "), nameOf).empty());
    const auto picks = IntradayChartL2::InitialOverlayPicks(QStringLiteral(",1000001,600000"), nameOf);
    ASSERT_EQ(picks.size(), 2U);
    EXPECT_EQ(picks[0].caption, QStringLiteral("000001   1000001"));
    EXPECT_EQ(picks[0].codeNum, 1000001);
    EXPECT_EQ(picks[1].caption, QStringLiteral("600000   600000"));
}

TEST(OverlayChoiceTest, ParameterLeavesOutTheCurrentSecurity)
{
    const std::vector<TOverlayPick> two{pick(1000001), pick(1000002)};
    const struct {
        std::vector<TOverlayPick> picks;
        int current;
        const char* param;
    } cases[] = {
        {{}, 600000, "."},
        {two, 600000, "600000,1000001,1000002,"},
        {{pick(1000001), pick(600000), pick(2)}, 600000, "600000,1000001,000002,"},
        {{pick(600000)}, 600000, "."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IntradayChartL2::OverlayParameter(c.picks, c.current, 600000, shenzhen), QString::fromLatin1(c.param))
            << c.param;
    // Only the current security is left out. The list code 1000001 leads and, being chosen too,
    // appears a second time.
    EXPECT_EQ(IntradayChartL2::OverlayParameter(two, 1, 1000001, shenzhen), QStringLiteral("1000001,1000001,1000002,"));
}

TEST(OverlayChoiceTest, ForeignMarketTypes)
{
    // The edges count here: 30 to 32 and 50 to 54 are foreign at both ends, while their neighbours
    // 33, 49 and 55 are not.
    for (int type : {30, 31, 32, 40, 50, 54, 60})
        EXPECT_TRUE(IntradayChartL2::IsForeignMarketType(type)) << type;
    for (int type : {0, 1, 19, 33, 49, 55, 61})
        EXPECT_FALSE(IntradayChartL2::IsForeignMarketType(type)) << type;
}

}  // namespace
