/*
 * Checks the range of the numbers SeededDraws gives and that drawSeed turns different keys into
 * different seeds. A test makes a seed from the market seed, a purpose and one or two numbers,
 * then draws from the stream it starts. As the seeds are fixed, every run sees the same draws, so
 * a check that a value turns up within 1000 draws does not pass or fail by chance.
 */
#include "FullMarket.h"

#include "DataServer/market/SeededDraws.h"

#include <gtest/gtest.h>

#include <limits>

namespace dataserver {
namespace {

using test::MarketSeed;

// Bounds on every side of the three ways a draw maps its bits.
TEST(SeededDrawsTest, DrawsStayBelowTheirBound)
{
    SeededDraws draws(drawSeed(MarketSeed, DrawPurpose::Deals, 600000));
    for (const quint64 bound : {quint64(1), quint64(2), quint64(100), quint64(1) << 16, (quint64(1) << 16) + 1,
                                quint64(1) << 32, (quint64(1) << 32) + 1, std::numeric_limits<quint64>::max()}) {
        SCOPED_TRACE(bound);
        // A bound of 1 allows only 0, so there is no upper half to reach. For 100, some draw has
        // to be 50 or more.
        bool aboveHalf = bound < 2;
        for (int i = 0; i < 1000; ++i) {
            const quint64 drawn = draws.below(bound);
            ASSERT_LT(drawn, bound);
            aboveHalf = aboveHalf || drawn >= bound / 2;
        }
        // A mapping that lost the top bits would still stay below the bound; only this check would
        // notice.
        EXPECT_TRUE(aboveHalf) << "draws reach the upper half of the range";
    }
}

TEST(SeededDrawsTest, AnEmptyRangeGivesItsLowEnd)
{
    SeededDraws draws(drawSeed(MarketSeed, DrawPurpose::Deals, 600000));
    EXPECT_EQ(draws.below(0), 0u);
    // The ends are reversed here, and the first argument comes back.
    EXPECT_EQ(draws.within(5, 4), 5);
    EXPECT_EQ(draws.within(-3, -3), -3);
    EXPECT_EQ(draws.around(0), 0);
}

TEST(SeededDrawsTest, WithinReachesBothEnds)
{
    // Both ends are inclusive, so -2 to 2 has five possible values.
    SeededDraws draws(drawSeed(MarketSeed, DrawPurpose::History, 1));
    bool low = false;
    bool high = false;
    for (int i = 0; i < 1000; ++i) {
        const qint64 drawn = draws.within(-2, 2);
        ASSERT_GE(drawn, -2);
        ASSERT_LE(drawn, 2);
        low = low || drawn == -2;
        high = high || drawn == 2;
    }
    EXPECT_TRUE(low && high);
}

// Purposes, securities and days each pick streams of their own.
TEST(SeededDrawsTest, EveryKeyPicksAStreamOfItsOwn)
{
    const quint64 base = drawSeed(MarketSeed, DrawPurpose::Deals, 600000, 2460476);
    EXPECT_NE(base, drawSeed(MarketSeed, DrawPurpose::CallAuction, 600000, 2460476));
    EXPECT_NE(base, drawSeed(MarketSeed, DrawPurpose::Deals, 600001, 2460476));
    EXPECT_NE(base, drawSeed(MarketSeed, DrawPurpose::Deals, 600000, 2460477));
    EXPECT_NE(base, drawSeed(MarketSeed + 1, DrawPurpose::Deals, 600000, 2460476));
    // The same two numbers swapped must differ too, which a plain sum or exclusive or of them
    // would not manage.
    EXPECT_NE(drawSeed(MarketSeed, DrawPurpose::Deals, 1, 2), drawSeed(MarketSeed, DrawPurpose::Deals, 2, 1));
    // Equal keys have to give equal seeds, or a market could not be reproduced from its seed.
    EXPECT_EQ(base, drawSeed(MarketSeed, DrawPurpose::Deals, 600000, 2460476));
}

}  // namespace
}  // namespace dataserver
