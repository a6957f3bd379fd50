/*
 * Checks the list of chart items: its sample contents, its range checks, the indexes it keeps of
 * the smallest and largest values, and its link to the charts that show it. A new list is not
 * empty, so tests that need known values call Clear first. The binding tests use unique_ptr to end
 * one side's life early and then use the survivor, which must hold no pointer to the destroyed
 * object.
 */
#include "ZorControl/general/piechart/detail/ZorChartDatas.h"
#include "ZorControl/general/piechart/detail/ZorPieChart3D.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

using namespace ZorControl;

namespace {

struct Sample {
    const char* caption;
    double value;
    TColor color;
};

TEST(ZorChartDatasTest, ANewListHoldsTheFiveSampleItems)
{
    const std::vector<Sample> samples{{"同方股份", 20, 0x000080},
                                      {"大同煤业", 30, 0x008000},
                                      {"中国平安", 50, 0x008080},
                                      {"中兴通讯", 80, 0x800000},
                                      {"浦发银行", 40, 0x808000}};
    TZorChartDatas datas;
    ASSERT_EQ(datas.GetCount(), 5);
    for (int i = 0; i < 5; ++i) {
        const TZorChartDataItem* item = datas.GetPieDataItems(i);
        EXPECT_EQ(item->GetCaption(), QString::fromUtf8(samples[i].caption)) << i;
        EXPECT_EQ(item->GetValue(), samples[i].value) << i;
        EXPECT_EQ(item->GetColor(), samples[i].color) << i;
        EXPECT_TRUE(item->GetHint().isEmpty()) << i;
    }
    // The values are 20, 30, 50, 80 and 40, so 20 at index 0 is the smallest and 80 at index 3 the
    // largest.
    EXPECT_EQ(datas.GetMinIndex(), 0);
    EXPECT_EQ(datas.GetMaxIndex(), 3);
}

TEST(ZorChartDatasTest, ClearEmptiesTheListAndForgetsTheExtremes)
{
    TZorChartDatas datas;
    datas.Clear();
    EXPECT_EQ(datas.GetCount(), 0);
    EXPECT_EQ(datas.GetMinIndex(), -1);
    EXPECT_EQ(datas.GetMaxIndex(), -1);
}

TEST(ZorChartDatasTest, AnIndexOutsideTheListIsReportedWithIt)
{
    TZorChartDatas datas;
    // One past the last of the five sample items, and one before the first.
    for (int index : {5, -1}) {
        try {
            datas.GetPieDataItems(index);
            // Records the failure without leaving the test, so the other index is still tried.
            ADD_FAILURE() << "no exception for " << index;
        } catch (const std::out_of_range& error) {
            EXPECT_EQ(QString::fromUtf8(error.what()), QStringLiteral("List index out of bounds (%1)").arg(index));
        }
    }
}

// Values added in order to an emptied list, with the indexes expected for the smallest and the
// largest.
struct ExtremesCase {
    std::vector<double> values;
    int min;
    int max;
};

class ZorChartDatasExtremesTest : public ::testing::TestWithParam<ExtremesCase> {};

TEST_P(ZorChartDatasExtremesTest, AddKeepsTheFirstSmallestAndLargestItem)
{
    TZorChartDatas datas;
    datas.Clear();
    for (double value : GetParam().values)
        datas.Add(QStringLiteral("x"), value, clBlack, QString());
    EXPECT_EQ(datas.GetMinIndex(), GetParam().min);
    EXPECT_EQ(datas.GetMaxIndex(), GetParam().max);
}

// Ties go to the earlier item. In 3 1 4 1 5 the smallest is index 1, not 3; in 2 9 -3 9 the
// largest is index 1, not 3, and the negative value at index 2 is the smallest.
INSTANTIATE_TEST_SUITE_P(Cases, ZorChartDatasExtremesTest,
                         ::testing::Values(ExtremesCase{{5}, 0, 0}, ExtremesCase{{1, 1, 1}, 0, 0},
                                           ExtremesCase{{3, 1, 4, 1, 5}, 1, 4}, ExtremesCase{{2, 9, -3, 9}, 2, 1}));

// The extremes are read only after the next Add. The single new item has to be both smallest and
// largest, so neither index may still refer to the freed items.
TEST(ZorChartDatasTest, FreeAllItemLetsTheNextItemStartTheExtremesAfresh)
{
    TZorChartDatas datas;
    datas.FreeAllItem();
    EXPECT_EQ(datas.GetCount(), 0);
    datas.Add(QStringLiteral("x"), 100, clBlack, QString());  // above the old largest item's value
    EXPECT_EQ(datas.GetMinIndex(), 0);
    EXPECT_EQ(datas.GetMaxIndex(), 0);
}

TEST(ZorChartDatasTest, AChangedValueCanMakeAnItemTheSmallestOrLargest)
{
    TZorChartDatas datas;  // 20 30 50 80 40
    // 90 passes the 80 at index 3, and below 10 undercuts the 20 at index 0, so each index moves
    // to the changed item.
    datas.SetItemValue(4, 90);
    EXPECT_EQ(datas.GetMaxIndex(), 4);
    datas.SetItemValue(2, 10);
    EXPECT_EQ(datas.GetMinIndex(), 2);
    // The values are now 20 30 10 80 60. The index still says 4 although 80 is at index 3, so
    // after a value is lowered it need not point at the true largest.
    datas.SetItemValue(4, 60);  // the largest item no longer is: the index stays
    EXPECT_EQ(datas.GetMaxIndex(), 4);
    EXPECT_THROW(datas.SetItemValue(5, 1), std::out_of_range);
}

TEST(ZorChartDatasBindingTest, AChartOutlivingItsListIsUnbound)
{
    TZorPieChart3D chart;
    auto datas = std::make_unique<TZorChartDatas>();
    chart.SetChartDatas(datas.get());
    EXPECT_EQ(chart.GetDatas(), datas.get());
    datas.reset();
    EXPECT_EQ(chart.GetDatas(), nullptr);
    // With no list bound this must yield an empty set of angles and not fail.
    chart.PieDataToAngle();
    EXPECT_TRUE(chart.GetAngles().empty());
}

TEST(ZorChartDatasBindingTest, AListOutlivingItsChartsNotifiesOnlyTheLiveOnes)
{
    TZorChartDatas datas;
    auto gone = std::make_unique<TZorPieChart3D>();
    TZorPieChart3D kept;
    gone->SetChartDatas(&datas);
    kept.SetChartDatas(&datas);
    // Binding the same list again must not register the chart twice, or one removal at its
    // destruction would leave an entry behind.
    kept.SetChartDatas(&datas);  // bound once only
    gone.reset();
    datas.Clear();  // repaints the bound charts: the destroyed one must not be among them
    datas.Add(QStringLiteral("x"), 1, clBlack, QString());
    EXPECT_EQ(kept.GetDatas(), &datas);
}

TEST(ZorChartDatasBindingTest, ARechartedControlLeavesItsOldList)
{
    TZorPieChart3D chart;
    auto first = std::make_unique<TZorChartDatas>();
    // Declared after the chart and so destroyed before it; the binding is released by the
    // SetChartDatas(nullptr) at the end.
    TZorChartDatas second;
    chart.SetChartDatas(first.get());
    chart.SetChartDatas(&second);
    first.reset();  // must not touch the chart, which is no longer its own
    EXPECT_EQ(chart.GetDatas(), &second);
    chart.SetChartDatas(nullptr);
    EXPECT_EQ(chart.GetDatas(), nullptr);
}

}  // namespace
