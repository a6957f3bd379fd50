#include "ZorControl/quote/intraday/scale/MinuteNumbers.h"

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

TEST(MinuteNumbers, VolumesInTenThousandsAndHundredMillions)
{
    const NumberCase cases[] = {
        {0, "0"},
        {123.6, "124"},
        {99999, "99999"},
        {100000, "100000"},  // 万 only above 100,000
        {100001, "10万"},
        {150000, "15万"},
        {-100000, "-100000"},
        {-150000, "-15万"},
        {1e9, "100000万"},  // 亿 only above 1e9
        {1000000001, "10亿"},
        {1.5e9, "15亿"},
        {-2.5e9, "-25亿"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FmtVolume(c.value), QString::fromUtf8(c.text)) << c.value;
}

}  // namespace
}  // namespace ZorControl::MinuteNumbers
