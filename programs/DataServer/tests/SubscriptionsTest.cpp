/*
 * Follows the total item count of Subscriptions through adds, removals, clears and refusals. Items
 * belong to a channel, keyed by a session and a channel number, and the tests trace the running
 * total after each change.
 */
#include "DataServer/Subscriptions.h"

#include <gtest/gtest.h>

using dataserver::ChannelKey;
using dataserver::MessageKey;
using dataserver::Subscriptions;

namespace {

const MessageKey Level1Key{QStringLiteral("QUOTE"), 7};
const MessageKey MinutesKey{QStringLiteral("QUOTE"), 9};

}  // namespace

TEST(SubscriptionsTotal, CountsTheItemsOfEverySessionAndChannel)
{
    Subscriptions subscriptions(10, 20);
    EXPECT_EQ(subscriptions.totalItemCount(), 0);
    ASSERT_TRUE(subscriptions.add({1, 5}, Level1Key, QStringLiteral("T"), {"600000", "600519"}));
    ASSERT_TRUE(subscriptions.add({1, 6}, MinutesKey, QStringLiteral("T"), {"600519"}));
    // The repeated 600519 counts once, so the total is 2 + 1 + 1 = 4.
    ASSERT_TRUE(subscriptions.add({2, 5}, Level1Key, QStringLiteral("T"), {"600519", "600519"}));
    EXPECT_EQ(subscriptions.totalItemCount(), 4);
}

TEST(SubscriptionsTotal, DropsWhatIsRemovedClearedOrSubscribedAfresh)
{
    Subscriptions subscriptions(10, 20);
    ASSERT_TRUE(subscriptions.add({1, 5}, Level1Key, QStringLiteral("T"), {"600000", "600519", "000001"}));
    ASSERT_TRUE(subscriptions.add({1, 6}, MinutesKey, QStringLiteral("T"), {"600519"}));
    ASSERT_TRUE(subscriptions.add({2, 5}, Level1Key, QStringLiteral("T"), {"600519"}));

    // 999999 was never subscribed, so only 600000 goes and 5 becomes 4.
    subscriptions.remove({1, 5}, {"600000", "999999"});
    EXPECT_EQ(subscriptions.totalItemCount(), 4);
    ASSERT_TRUE(subscriptions.add({1, 6}, Level1Key, QStringLiteral("T"), {"600036"}));  // another message: afresh
    EXPECT_EQ(subscriptions.totalItemCount(), 4);
    // The channel still held 600519 and 000001, so 4 becomes 2.
    subscriptions.clearChannel({1, 5});
    EXPECT_EQ(subscriptions.totalItemCount(), 2);
    subscriptions.clearSession(2);
    EXPECT_EQ(subscriptions.totalItemCount(), 1);
}

TEST(SubscriptionsTotal, ARefusedAddCountsNothing)
{
    Subscriptions subscriptions(2, 3);
    ASSERT_TRUE(subscriptions.add({1, 5}, Level1Key, QStringLiteral("T"), {"600000", "600519"}));
    // One more item would make three on a channel limited to two.
    EXPECT_FALSE(subscriptions.add({1, 5}, Level1Key, QStringLiteral("T"), {"000001"}));
    // Two items fit this channel, but with the other channel's two they make four, over the limit
    // of 3. Neither is kept.
    EXPECT_FALSE(subscriptions.add({1, 6}, Level1Key, QStringLiteral("T"), {"000001", "000002"}));
    EXPECT_EQ(subscriptions.totalItemCount(), 2);
}
