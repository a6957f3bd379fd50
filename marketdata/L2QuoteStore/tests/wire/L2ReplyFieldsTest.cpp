/*
 * Pins down how numbers from a reply are narrowed to the smaller types that hold them. The
 * optional 64-bit getter wraps silently and reads an absent field as 0, while the Fit functions
 * throw std::range_error, and an unreadable error code throws qpl::FieldError.
 */
#include "L2QuoteStore/wire/L2ReplyFields.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace {

using namespace L2QuoteStore;

// The upper half is cut off, not checked: 0x100000005 is 2^32 + 5 and gives 5, and 0xFFFFFFFF has
// all 32 low bits set, which reads as -1.
TEST(L2ReplyFields, AWideFieldGivesItsLow32BitsSigned)
{
    qpl::TDFieldSet fields;
    fields.AddUInt64(QStringLiteral("Small"), 1234);
    fields.AddUInt64(QStringLiteral("Wide"), 0x100000005ULL);
    fields.AddUInt64(QStringLiteral("AllOnes"), 0xFFFFFFFFULL);

    EXPECT_EQ(GetuInt64Optional_DFS(fields, QStringLiteral("Small")), 1234);
    EXPECT_EQ(GetuInt64Optional_DFS(fields, QStringLiteral("Wide")), 5);
    EXPECT_EQ(GetuInt64Optional_DFS(fields, QStringLiteral("AllOnes")), -1);
    EXPECT_EQ(GetuInt64Optional_DFS(fields, QStringLiteral("Absent")), 0);
}

TEST(L2ReplyFields, AnUnsignedValueBeyondItsSignedFigureIsARangeFailure)
{
    EXPECT_EQ(FitInt32(0x7FFFFFFFU, QStringLiteral("Volume")), 0x7FFFFFFF);
    EXPECT_THROW(FitInt32(0x80000000U, QStringLiteral("Volume")), std::range_error);
    EXPECT_EQ(FitInt8(127, QStringLiteral("Kind")), 127);
    EXPECT_THROW(FitInt8(128, QStringLiteral("Kind")), std::range_error);
}

// Both ends of the float range still fit. 1e39 lies beyond the largest float, about 3.4e38, and
// infinity and NaN are refused too rather than passed on.
TEST(L2ReplyFields, ADecimalThatNoSingleHoldsIsARangeFailure)
{
    constexpr double SingleMax = std::numeric_limits<float>::max();
    EXPECT_EQ(FitSingle(-SingleMax, QStringLiteral("Price")), -std::numeric_limits<float>::max());
    EXPECT_EQ(FitSingle(2.5, QStringLiteral("Price")), 2.5f);
    for (const double value : {1e39, -1e39, std::numeric_limits<double>::infinity(), std::nan("")})
        EXPECT_THROW(FitSingle(value, QStringLiteral("Price")), std::range_error) << value;
}

TEST(L2ReplyFields, AnErrorCodeThatIsNoNumberFailsTheReply)
{
    qpl::TDFieldSet reply;
    // An absent code counts as 0; only a code that is present and unreadable throws.
    EXPECT_EQ(ErrCode(reply), 0U);
    reply.AddAscii(QStringLiteral("ErrCode"), QStringLiteral("x"));
    EXPECT_THROW(ErrCode(reply), qpl::FieldError);
    EXPECT_THROW(Succeeded(reply), qpl::FieldError);
}

}  // namespace
