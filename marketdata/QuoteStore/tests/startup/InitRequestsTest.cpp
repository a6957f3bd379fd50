/*
 * Checks the request queue, whose entries are texts made of the kind digit and a running number:
 * pushing kinds 1, 0, 1 gives 11, 02, 13. Pump reads the kind back from the first character.
 */
#include "QuoteStore/startup/detail/InitRequests.h"

#include <gtest/gtest.h>

using namespace QuoteStore;

namespace {

TEST(InitRequests, AreTakenOldestFirstByTheirKindDigit)
{
    TInitRequests requests;
    for (int kind : {FullCheckRequest, BaseInitRequest, FullCheckRequest})
        requests.Push(kind);
    EXPECT_EQ(requests.Waiting(), (QStringList{"11", "02", "13"}));
    EXPECT_EQ(requests.Pump(), FullCheckRequest);
    EXPECT_EQ(requests.Pump(), BaseInitRequest);
    EXPECT_EQ(requests.Pump(), FullCheckRequest);
    EXPECT_EQ(requests.Pump(), std::nullopt);
}

TEST(InitRequests, ARequestWhoseTextStartsWithNoDigitIsABaseInitialisation)
{
    TInitRequests requests;
    // The text starts with a minus sign, which is read as kind 0.
    requests.Push(-1);
    EXPECT_EQ(requests.Pump(), BaseInitRequest);
}

TEST(InitRequests, SequenceNumbersRestartAtOneAfterTenThousand)
{
    TInitRequests requests;
    for (int i = 0; i < 10000; ++i)
        requests.Push(BaseInitRequest);
    // Kind 0 followed by number 10000.
    EXPECT_EQ(requests.Waiting().back(), QStringLiteral("010000"));
    EXPECT_EQ(requests.Push(FullCheckRequest), QStringLiteral("11"));
}

}  // namespace
