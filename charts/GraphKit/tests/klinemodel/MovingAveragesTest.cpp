/*
 * Checks a plain moving average against short series worked out by hand. plainAverage fills a TPMA
 * through SetData and seriesOf copies the result out through GetData, so whole series are
 * compared. The length is read after SetData, as it sizes the copy.
 */
#include "GraphKit/klinemodel/MovingAverages.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using GraphKit::TBaseMA;
using GraphKit::TPMA;
using TSeries = std::vector<float>;

TSeries seriesOf(const TBaseMA& average)
{
    TSeries series(static_cast<std::size_t>(average.GetLength()));
    for (std::size_t i = 0; i < series.size(); ++i)
        series[i] = average.GetData(static_cast<int>(i));
    return series;
}

TSeries plainAverage(int period, const TSeries& input)
{
    TPMA average(period);
    static_cast<TBaseMA&>(average).SetData(input, {});
    return seriesOf(average);
}

TEST(PlainAverage, KeepsTheInputBeforeTheFirstFullWindow)
{
    EXPECT_EQ(plainAverage(5, {}), TSeries{}) << "empty input";
    EXPECT_EQ(plainAverage(5, {1, 2, 3, 4, 5}), (TSeries{1, 2, 3, 4, 5})) << "exactly one period";
    // The first four values stay as given; index 4 becomes (1+2+3+4+5)/5 = 3 and index 5
    // (2+3+4+5+6)/5 = 4. An input no longer than the period stays unchanged, which is why five
    // values keep their 5.
    EXPECT_EQ(plainAverage(5, {1, 2, 3, 4, 5, 6}), (TSeries{1, 2, 3, 4, 3, 4})) << "one past the period";
    EXPECT_EQ(plainAverage(0, {7, 8, 9}), (TSeries{7, 8, 9})) << "period 0";
    EXPECT_EQ(plainAverage(2, {2, 4, 6}), (TSeries{2, 3, 5})) << "period 2";
}

TEST(PlainAverage, RecomputingDiscardsThePreviousSeries)
{
    TPMA average(2);
    average.SetData(TSeries{10, 20, 30, 40}, {});
    // Shorter than the first input, so a length left over from it would show.
    average.SetData(TSeries{2, 4, 6}, {});
    EXPECT_EQ(seriesOf(average), (TSeries{2, 3, 5}));
}

TEST(PlainAverage, GetDataIsZeroOutsideTheSeries)
{
    TPMA average(5);
    average.SetData(TSeries{1, 2, 3, 4, 5}, {});
    EXPECT_EQ(average.GetData(-1), 0.0F);
    EXPECT_EQ(average.GetData(average.GetLength()), 0.0F);
}

}  // namespace
