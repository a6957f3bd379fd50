/*
 * Tests the shipped pairs of a mainland A share and the Hong Kong share of the same company, and
 * the premium of one price over the other. A pair can be found by the code number of either side.
 * A Hong Kong code number is 3,000,000 plus the code, a Shenzhen one 1,000,000 plus the code, and
 * a Shanghai code is its own number: 01398 is 3001398, 000063 is 1000063.
 */
#include "DataServer/market/AhPairs.h"
#include "DataServer/market/Universe.h"

#include <gtest/gtest.h>

#include <QSet>

using namespace dataserver;

TEST(AhPairsTest, FindsWellKnownPairsFromEitherSide)
{
    const struct {
        qint32 aCodeNumber;
        const char* hCode;
        qint32 hCodeNumber;
    } cases[] = {
        {601398, "01398", 3001398}, {600036, "03968", 3003968}, {601318, "02318", 3002318},
        {601988, "03988", 3003988}, {1000063, "00763", 3000763}, {1002594, "01211", 3001211},
    };
    for (const auto& [aCodeNumber, hCode, hCodeNumber] : cases) {
        const AhPair* fromA = AhPairs::shipped().byACodeNumber(aCodeNumber);
        ASSERT_NE(fromA, nullptr) << aCodeNumber;
        EXPECT_EQ(fromA->hCode, QLatin1String(hCode));
        EXPECT_EQ(fromA->hCodeNumber(), hCodeNumber);
        const AhPair* fromH = AhPairs::shipped().byHCodeNumber(hCodeNumber);
        ASSERT_NE(fromH, nullptr) << hCodeNumber;
        EXPECT_EQ(fromH->aCodeNumber, aCodeNumber);
    }
}

TEST(AhPairsTest, EveryPairJoinsAShippedAShareToOneHongKongCode)
{
    // Built at the full length of the shipped list, so that an A share cannot be missing merely
    // because a smaller universe was drawn.
    const std::optional<Universe> listed = Universe::make(Universe::shippedList(), 1,
                                                          qsizetype(Universe::shippedList().size()), nullptr);
    ASSERT_TRUE(listed);
    const std::vector<AhPair>& pairs = AhPairs::shipped().pairs();
    EXPECT_GE(pairs.size(), 12u);
    QSet<qint32> hCodeNumbers;
    for (const AhPair& pair : pairs) {
        const Security* aShare = listed->findByCodeNumber(pair.aCodeNumber);
        ASSERT_NE(aShare, nullptr) << pair.aCodeNumber;
        EXPECT_TRUE(aShare->marketType == 0 || aShare->marketType == 10) << pair.aCodeNumber;
        EXPECT_EQ(pair.hCode.size(), 5);
        EXPECT_FALSE(hCodeNumbers.contains(pair.hCodeNumber())) << pair.hCode.toStdString();
        hCodeNumbers.insert(pair.hCodeNumber());
        // Compares addresses, not contents: each lookup must lead back to this very entry. Two
        // entries with the same A share would fail, since a lookup can return only one of them.
        EXPECT_EQ(AhPairs::shipped().byHCodeNumber(pair.hCodeNumber()), &pair);
        EXPECT_EQ(AhPairs::shipped().byACodeNumber(pair.aCodeNumber), &pair);
    }
}

TEST(AhPairsTest, RefusesCodesOfNoPairWithAReason)
{
    // Includes 3001398, a good code of the other side, as the H lookup below includes 601398 and
    // the bare 1398: neither lookup may convert what it is given.
    for (qint32 codeNumber : {0, -1, 600519, 3001398, 1000001}) {
        QString error;
        EXPECT_EQ(AhPairs::shipped().byACodeNumber(codeNumber, &error), nullptr) << codeNumber;
        EXPECT_FALSE(error.isEmpty());
    }
    for (qint32 codeNumber : {0, -1, 601398, 1398, 3000700}) {
        QString error;
        EXPECT_EQ(AhPairs::shipped().byHCodeNumber(codeNumber, &error), nullptr) << codeNumber;
        EXPECT_FALSE(error.isEmpty());
    }
}

// The premium is the A price over the Hong Kong price in yuan, less one, in percent. The tolerance
// is needed because values such as 0.90 and a third have no exact double.
TEST(AhPairsTest, ThePremiumComparesBothPricesInYuan)
{
    const struct {
        double aSharePrice;
        double hongKongPrice;
        double hkdInYuan;
        double premium;
    } cases[] = {
        {10.00, 10.00, 1.00, 0},        // same price, same money
        {3.60, 4.00, 0.90, 0},          // 4 HKD are 3.60 yuan
        {6.00, 5.00, 0.90, 100.0 / 3},  // 6 yuan against 4.50: a third dearer
        {2.70, 4.00, 0.90, -25},        // 2.70 yuan against 3.60: a quarter cheaper
    };
    for (const auto& c : cases)
        EXPECT_NEAR(ahPremium(c.aSharePrice, c.hongKongPrice, c.hkdInYuan), c.premium, 1e-9)
            << c.aSharePrice << " " << c.hongKongPrice << " " << c.hkdInYuan;
}
