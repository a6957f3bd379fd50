/*
 * Checks that FmtPrice writes two decimals without a thousands separator and rounds to the nearest
 * cent, letting the carry run through: 99999.999 becomes 100000.00.
 */
#include "ZorControl/quote/intraday/scale/detail/MinuteNumbers.h"

#include <gtest/gtest.h>

namespace ZorControl::MinuteNumbers {
namespace {

struct NumberCase {
    double value;
    const char* text;
};

TEST(MinuteNumbers, PricesWithTwoDecimals)
{
    const NumberCase cases[] = {
        {0, "0.00"}, {12.345, "12.35"}, {-3.456, "-3.46"}, {1234.5, "1234.50"}, {99999.999, "100000.00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FmtPrice(c.value), QString::fromUtf8(c.text)) << c.value;
}

}  // namespace
}  // namespace ZorControl::MinuteNumbers
