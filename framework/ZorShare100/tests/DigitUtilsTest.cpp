/*
 * Fixes the exact results of the TDigitUtils helpers, mostly at the points where they change
 * behaviour: rounding halves, unit thresholds, padding, and ranges that are clipped or empty. The
 * tests are independent of each other and share no state.
 */
#include "ZorShare100/DigitUtils.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <limits>
#include <vector>

using ZorShare100::TDigitUtils;

TEST(DigitUtils, RoundRealHalvesToEvenAndInvalidToZero)
{
    // A half goes to the even neighbour, so 1.5 and 2.5 both give 2. NaN, the infinities and 1e30,
    // which is beyond 64-bit integers, give 0. Up to 16777216, or 2^24, a float holds each whole
    // number exactly.
    const std::pair<float, std::int64_t> cases[] = {
        {0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {3.5f, 4}, {-0.5f, 0}, {-2.5f, -2}, {-1.6f, -2}, {2.4999f, 2},
        {std::numeric_limits<float>::quiet_NaN(), 0}, {std::numeric_limits<float>::infinity(), 0},
        {-std::numeric_limits<float>::infinity(), 0}, {1e30f, 0}, {16777216.0f, 16777216},
    };
    for (auto [value, expected] : cases)
        EXPECT_EQ(TDigitUtils::RoundReal(value), expected) << value;
}

TEST(DigitUtils, AvgIntDynArray)
{
    EXPECT_EQ(TDigitUtils::AvgIntDynArray({}), 0);
    const std::vector<std::int32_t> oneTwo{1, 2};
    // The averages are 1.5 and, below, 2.5; both must give 2, which rules out plain rounding up as
    // well as truncation.
    EXPECT_EQ(TDigitUtils::AvgIntDynArray(oneTwo), 2);
    const std::vector<std::int32_t> oneToFour{1, 2, 3, 4};
    EXPECT_EQ(TDigitUtils::AvgIntDynArray(oneToFour), 2);
    const std::vector<std::int32_t> large{2'000'000'000, 2'000'000'000};
    EXPECT_EQ(TDigitUtils::AvgIntDynArray(large), 2'000'000'000) << "the sum is 64-bit";
}

TEST(DigitUtils, FmtVolumeThresholds)
{
    // The thresholds are exclusive: 100000 stays plain and 100001 becomes 10万, just as 1000000000
    // is still 100000万 and 1000000001 is 10亿. The sign does not matter for the choice. A half goes
    // up here, 12.5 to 13万, unlike in RoundReal.
    const std::pair<double, const char*> cases[] = {
        {99999, "99999"},          {100000, "100000"},        {100001, "10万"},
        {-150000, "-15万"},        {500000000, "50000万"},    {1000000000, "100000万"},
        {1200000000, "12亿"},      {1500000000, "15亿"},      {-1500000000, "-15亿"},
        {0, "0"},                  {125000, "13万"},          {123.6, "124"},
        {-100000, "-100000"},      {1000000001, "10亿"},      {-2.5e9, "-25亿"},
    };
    for (auto [value, text] : cases)
        EXPECT_EQ(TDigitUtils::FmtVolume(value), QString::fromUtf8(text)) << value;
}

TEST(DigitUtils, PriceCodeAndTimeTexts)
{
    EXPECT_EQ(TDigitUtils::FmtPrice(0), "0.00");
    EXPECT_EQ(TDigitUtils::FmtPrice(1234.5f), "1234.50");
    EXPECT_EQ(TDigitUtils::FmtPrice(-3.456f), "-3.46");
    // Only the last six digits count, and shorter numbers are padded with zeros.
    EXPECT_EQ(TDigitUtils::Fmt6CodeNum(1399001), "399001");
    EXPECT_EQ(TDigitUtils::Fmt6CodeNum(1), "000001");
    EXPECT_EQ(TDigitUtils::Fmt6CodeNum(600000), "600000");
    // The time is a packed hhmmss number, so 93000 is half past nine and 5 is five seconds past
    // midnight. The flag drops the seconds.
    EXPECT_EQ(TDigitUtils::FmtDateTime(93000, false, u':'), "09:30:00");
    EXPECT_EQ(TDigitUtils::FmtDateTime(93000, true, u':'), "09:30");
    EXPECT_EQ(TDigitUtils::FmtDateTime(5, false, u':'), "00:00:05");
    EXPECT_EQ(TDigitUtils::FmtDateTime(150000, false, u'-'), "15-00-00");
}

TEST(DigitUtils, SecondsBetweenMoments)
{
    // The packed numbers differ by 130, but the clock difference is 90 seconds. The next case has
    // the later time first and still expects a positive result.
    EXPECT_EQ(TDigitUtils::SecondsBetween(93000, 93130), 90);
    EXPECT_EQ(TDigitUtils::SecondsBetween(150000, 130000), 7200);
}

TEST(DigitUtils, MaxAndMinOverClippedRanges)
{
    const std::vector<float> values{3, -1, 7};
    EXPECT_EQ(TDigitUtils::GetMaxValue({}, 0, 5, 1.5f), 1.5f);
    // Bounds outside the vector are clipped to it, so -3 to 99 covers all three values.
    EXPECT_EQ(TDigitUtils::GetMaxValue(values, -3, 99, 0), 7);
    EXPECT_EQ(TDigitUtils::GetMinValue(values, -3, 99, 0), -1);
    EXPECT_EQ(TDigitUtils::GetMaxValue(values, 0, 1, 10), 10) << "init takes part";
    EXPECT_EQ(TDigitUtils::GetMaxValue(values, 3, 5, 4), 4) << "start past the end";
    EXPECT_EQ(TDigitUtils::GetMinValue(values, 2, 1, 4), 4) << "empty range";
    // The end index is inclusive: a range from 2 to 2 still reads the value 7.
    EXPECT_EQ(TDigitUtils::GetMinValue(values, 2, 2, 10), 7);
}

TEST(DigitUtils, SetNormalFont)
{
    // The painter needs a device to be active, and a small image serves without a widget. It is
    // declared first so that it outlives the painter.
    QImage image(10, 10, QImage::Format_RGB32);
    QPainter painter(&image);
    TDigitUtils::SetNormalFont(painter, Qt::red);
    EXPECT_TRUE(painter.font().bold());
    EXPECT_EQ(painter.font().pointSize(), 10);
    EXPECT_EQ(painter.pen().color(), QColor(Qt::red));
}
