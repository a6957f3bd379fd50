/*
 * Checks the decimals used for prices: reading them from an ini file, the built-in defaults, and
 * the choice of kind from market type and code. Settings start from the defaults, and usable file
 * entries replace them one by one.
 */
#include "TestFiles.h"

#include "ZorShare100/PriceAccuracy.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace ZorShare100;

namespace {

class PriceAccuracyFile : public ::testing::Test {
protected:
    QTemporaryDir folder;
    // Uses `folder`, which must therefore be declared first. Nothing exists at this path until a
    // test writes it.
    QString path = folder.path() + QStringLiteral("/Config/PcAccuracy.ini");
};

TEST_F(PriceAccuracyFile, NoFileGivesNothing)
{
    EXPECT_FALSE(ReadPcAccuracyFile(path).has_value());
}

TEST_F(PriceAccuracyFile, MissingKeysTextsAndImpossibleDecimalsTakeTheirDefaults)
{
    // 6 is accepted but 7, -1, 100000 and the text "x" are not, so those keys keep their defaults,
    // as do absent ones.
    testsupport::writeFile(path, "[SZ]\nAStock=3\nFund=x\nGEM=-1\nETF=6\nBStock=7\n[SH]\nFund=100000\n"
                                 "[Other]\nForiegnExchange=5\n");
    const auto settings = ReadPcAccuracyFile(folder.path() + u'/' + QString::fromUtf16(PcAccuracyFile));
    ASSERT_TRUE(settings.has_value());
    TPcAccuracySettings expected = DefaultPcAccuracy();
    expected[pakSzAStock] = 3;
    expected[pakSzETF] = 6;
    expected[pakForiegnExchange] = 5;
    EXPECT_EQ(*settings, expected);
}

TEST(PriceAccuracyDefaults, FollowTheShippedTable)
{
    EXPECT_EQ(DefaultPcAccuracy(), (TPcAccuracySettings{2, 3, 3, 3, 2, 3, 2, 2, 2, 2, 2, 3, 3, 2, 3, 2, 4}));
}

TEST(PriceAccuracyKind, ShenzhenSharesGoByCodeRangeOthersByMarketType)
{
    // The codes for market 0 sit on both sides of each range border, such as 1002999 and 1003000.
    // Unlisted market types give no kind.
    const struct {
        int marketType;
        int codeNum;
        std::optional<TPcAccuracyKind> kind;
    } cases[] = {
        {0, 1001999, pakSzAStock}, {0, 1002000, pakSzETF},   {0, 1002999, pakSzETF},
        {0, 1003000, pakSzAStock}, {0, 1299999, pakSzAStock}, {0, 1300000, pakSzGEM},
        {0, 1309999, pakSzGEM},    {0, 1310000, pakSzAStock}, {14, 10, pakShBond},
        {1, 1200001, pakSzBStock}, {18, 580000, pakShWarrant}, {40, 1, pakForiegnExchange},
        {9, 1, std::nullopt},      {19, 1, std::nullopt},     {-1, 1, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PcAccuracyKindOf(c.marketType, c.codeNum), c.kind) << c.marketType << " " << c.codeNum;
}

}  // namespace
