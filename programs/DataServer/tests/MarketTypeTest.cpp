/*
 * Pins down the mapping between the server's market types and the internal ones in both
 * directions, and the number that is made from a market and a code.
 */
#include "DataServer/market/MarketType.h"

#include <gtest/gtest.h>

using namespace dataserver;

TEST(MarketTypeTest, ServerToInternal)
{
    // Several server types can share one internal type: 0x20001, 0x2000B and 0x40001 all give 0,
    // so the way back cannot restore each of them.
    const std::pair<quint32, int> cases[] = {
        {0x20001, 0}, {0x20000, 7}, {0x10001, 10}, {0x10000, 17}, {0x30001, 30},
        {0x30004, 33}, {0x30002, 31}, {0x2000B, 0}, {0x40001, 0}, {0x20009, 9}, {0x10009, 19},
    };
    for (const auto& [server, internal] : cases)
        EXPECT_EQ(market_type::fromServer(server), internal) << std::hex << server;
}

TEST(MarketTypeTest, InternalToServer)
{
    const std::pair<int, quint32> cases[] = {
        {0, 0x20001}, {7, 0x20000}, {9, 0x20009}, {10, 0x10001}, {19, 0x10009},
        {25, 0x10006}, {30, 0x30001}, {33, 0x30004}, {40, 1}, {-3, 0}, {-10, 1},
    };
    for (const auto& [internal, server] : cases)
        EXPECT_EQ(market_type::toServer(internal), server) << internal;
}

TEST(MarketTypeTest, EveryExchangeTypeSurvivesTheRoundTrip)
{
    for (int type = 0; type <= 39; ++type) {
        if (type >= 20 && type < 30)
            continue;  // 20..29 go to Shanghai and come back as 10..19
        // Type 33, for instance, goes out as 0x30004 and comes back as 33.
        EXPECT_EQ(market_type::fromServer(market_type::toServer(type)), type) << type;
    }
}

// The market puts a digit in front of the code: type 0 turns 000001 into 1000001 and type 30 turns
// 000700 into 3000700. Types 10 to 29 in the table add none, so leading zeros vanish and 000001
// becomes 1. Text that is empty or not all digits gives 0, as does a result too large for 32 bits.
TEST(MarketTypeTest, CodeNumber)
{
    EXPECT_EQ(market_type::codeNumber(0, u"000001"), 1000001);
    EXPECT_EQ(market_type::codeNumber(9, u"399001"), 1399001);
    EXPECT_EQ(market_type::codeNumber(10, u"600000"), 600000);
    EXPECT_EQ(market_type::codeNumber(19, u"000001"), 1);
    EXPECT_EQ(market_type::codeNumber(30, u"000700"), 3000700);
    EXPECT_EQ(market_type::codeNumber(40, u"000001"), 4000001);
    EXPECT_EQ(market_type::codeNumber(31, u"000700"), 3000700);
    EXPECT_EQ(market_type::codeNumber(32, u"800000"), 3800000);
    EXPECT_EQ(market_type::codeNumber(20, u"600000"), 600000);
    EXPECT_EQ(market_type::codeNumber(9, u"abc"), 0);
    EXPECT_EQ(market_type::codeNumber(10, u""), 0);
    EXPECT_EQ(market_type::codeNumber(0, u"00 001"), 0);
    EXPECT_EQ(market_type::codeNumber(60, u"12345678"), 612345678);
    EXPECT_EQ(market_type::codeNumber(0, u"1234567890"), 0) << "beyond a 32-bit number";
}
