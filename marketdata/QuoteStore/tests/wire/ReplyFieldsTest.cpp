/*
 * Reads an optional unsigned 64-bit field as a signed 32-bit number and checks its limits: absent
 * gives zero, too large or of another type throws.
 */
#include "QuoteStore/wire/detail/ReplyFields.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

namespace {

using namespace QuoteStore;

qpl::TDFieldSet Reply()
{
    qpl::TDFieldSet reply;
    reply.AddUInt64(QStringLiteral("Largest"), 2147483647u);
    // One more than the largest signed 32-bit number; it has to be refused, since a plain
    // narrowing would turn it into -2147483648.
    reply.AddUInt64(QStringLiteral("TooLarge"), 2147483648u);
    reply.AddDecimal(QStringLiteral("Price"), 10.5);
    return reply;
}

TEST(OptionalSixtyFourBitGetter, GivesTheValueOrZero)
{
    const qpl::TDFieldSet reply = Reply();

    EXPECT_EQ(GetuInt64Optional_DFS(reply, QStringLiteral("Largest")), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(GetuInt64Optional_DFS(reply, QStringLiteral("Absent")), 0);
}

TEST(OptionalSixtyFourBitGetter, RefusesAValueBeyondThirtyTwoBitsAndAnotherType)
{
    const qpl::TDFieldSet reply = Reply();

    EXPECT_THROW(GetuInt64Optional_DFS(reply, QStringLiteral("TooLarge")), std::range_error);
    EXPECT_THROW(GetuInt64Optional_DFS(reply, QStringLiteral("Price")), qpl::FieldError);
}

}  // namespace
