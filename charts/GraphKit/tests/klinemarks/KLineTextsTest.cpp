/*
 * Checks the texts shown with K-lines: period titles, clock times cut from packed minute stamps,
 * and the dates of the first and last bar in view. Each function is called directly with literal
 * input, and input outside its range is expected to give an empty string.
 */
#include "GraphKit/klinemarks/KLineTexts.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace GraphKit;

TEST(KLineTexts, PeriodTitles)
{
    // The index is the period's numeric value, so the order must follow the enumeration; value 0
    // has no title.
    const std::vector<QString> titles{{},
                                      QStringLiteral("日K线"),
                                      QStringLiteral("周K线"),
                                      QStringLiteral("月K线"),
                                      QStringLiteral("5分钟K线"),
                                      QStringLiteral("15分钟K线"),
                                      QStringLiteral("30分钟K线"),
                                      QStringLiteral("60分钟K线"),
                                      QStringLiteral("自定义")};
    for (std::size_t p = 0; p < titles.size(); ++p)
        EXPECT_EQ(GetKLinePeriodTitle(::THistoryPeriod(p)), titles[p]) << p;
    EXPECT_TRUE(GetKLinePeriodTitle(::THistoryPeriod(9)).isEmpty());
}

TEST(KLineTexts, MinuteStampsShowTheirClockInTwoDigitsEach)
{
    EXPECT_EQ(MinuteDayLineTitleString(12150935), QStringLiteral("09:35"));
    // A month below ten leaves seven digits, yet 1405 is still read from the right.
    EXPECT_EQ(MinuteDayLineTitleString(1031405), QStringLiteral("14:05"));
    EXPECT_EQ(MinuteDayLineTitleString(2012150935), QStringLiteral("09:35")) << "only the last eight digits";
}

TEST(KLineTexts, DatePeriodOfTheBarsInView)
{
    const std::vector<THisDataItem> bars{
        {20130905, 0, 0, 0, 0, 0, 0}, {20130906, 0, 0, 0, 0, 0, 0}, {20130909, 0, 0, 0, 0, 0, 0}};
    QString first, last;
    GetDatePeriod(bars, 1, 2, first, last);
    EXPECT_EQ(first, QStringLiteral("20130906"));
    EXPECT_EQ(last, QStringLiteral("20130909"));
    // Index 3 is one past the end, so last must be emptied, not left at 20130909.
    GetDatePeriod(bars, 0, 3, first, last);
    EXPECT_EQ(first, QStringLiteral("20130905"));
    EXPECT_TRUE(last.isEmpty()) << "past the bars";
    EXPECT_EQ(MineDateText(20130905), QStringLiteral("2013-09-05"));
}

}  // namespace
