// The data windows and the translucent panel as widgets: their sizes from
// the charts' layouts, what they draw and the panel's figures from the
// indicator pane's datasets.
#include "IntradayChartL2/fly/FlyWindow.h"
#include "IntradayChartL2/fly/MinFlyWindow.h"
#include "IntradayChartL2/fly/TransPanel.h"
#include "IntradayChartL2/fly/FlyWindowMakers.h"
#include "IntradayChartL2/parts/ChartParts.h"
#include "IntradayChartL2/fly/FloatingWindow.h"

#include "ZorControl/general/paint/Colors.h"
#include "ZorControl/kline/tech/vcl/TechVcl.h"
#include "ZorControl/kline/vcl/KLineVcl.h"
#include "ZorControl/quote/intraday/vcl/MinuteVcl.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

using IntradayChartL2::TfmFlyWindow;
using IntradayChartL2::TfmMinFlyWindow;
using IntradayChartL2::TfmTransPanel;

constexpr ZorControl::TColor FlyBackground = 0x203040;

class FlyWindowTest : public ::testing::Test {
protected:
    FlyWindowTest()
    {
        chart.Data.SetPeriod(ZorControl::hpDay);
        chart.Colors.Color_FlyDataBackgd = FlyBackground;
        chart.FlyDataX = 0;
        chart.FlyDataY = 0;
        window.FKLineVcl = &chart;
    }

    void setBars(std::vector<THisDataItem> bars)
    {
        chart.SetHisData(bars);
        chart.Data.View.ViewStartPos = 0;
        chart.Data.View.ViewEndPos = int(bars.size()) - 1;
    }

    QColor probeInsideBox()
    {
        const QImage image = window.grab().toImage();
        return image.pixelColor(10, 100);
    }

    ZorControl::TKLineVcl chart;
    TfmFlyWindow window;
};

TEST_F(FlyWindowTest, SizesFollowTheLayoutAndPeriod)
{
    struct Case {
        bool compact;
        ZorControl::THistoryPeriod period;
        int accuracy;
        QSize size;
    };
    const Case cases[] = {{true, ZorControl::hpMin5, 2, {128, 275}},
                          {true, ZorControl::hpDay, 2, {128, 255}},
                          {false, ZorControl::hpDay, 4, {76, 343}},
                          {false, ZorControl::hpDay, 2, {66, 343}}};
    for (const Case& c : cases) {
        window.FMiniFlyData = c.compact;
        chart.Data.SetPeriod(c.period);
        chart.Accuracy = c.accuracy;
        window.FitToChart();
        EXPECT_EQ(window.size(), c.size);
    }
}

TEST_F(FlyWindowTest, DrawsOnlyABarWithADate)
{
    EXPECT_FALSE(window.FitToChart());
    EXPECT_NE(probeInsideBox(), ZorControl::colorOf(FlyBackground));

    setBars({{0, 10, 11, 9, 10, 1000, 100}});
    EXPECT_FALSE(window.FitToChart());

    setBars({{20240304, 10, 11, 9, 10, 1000, 100}, {20240305, 10, 12, 9, 11, 2000, 300}});
    window.FFlyPos = 1;
    EXPECT_TRUE(window.FitToChart());
    EXPECT_EQ(probeInsideBox(), ZorControl::colorOf(FlyBackground));
}

TEST(MinFlyWindow, TimeKindFollowsTheChartsCode)
{
    ZorControl::TMinuteVcl chart;
    TfmMinFlyWindow window;
    window.FMinuteVcl = &chart;
    EXPECT_EQ(window.NowTimeCoorType(), ZorShare100::tctMainland);
    chart.IsAHCode = true;
    EXPECT_EQ(window.NowTimeCoorType(), ZorShare100::tctHK);
    EXPECT_EQ(TfmMinFlyWindow::OffStr(151, window.NowTimeCoorType(), false), "14:30");
}

TEST(MinFlyWindow, TallerByTheDateRowsOverSeveralDays)
{
    ZorControl::TMinuteVcl chart;
    chart.resize(600, 400);
    TfmMinFlyWindow window;
    window.FMinuteVcl = &chart;
    ASSERT_TRUE(window.FitToChart());
    const QSize single = window.size();
    chart.SetMinuteGraphDays(3);
    window.FitToChart();
    EXPECT_EQ(window.size(), single + QSize(0, 40));
    EXPECT_FALSE(window.grab().isNull());
}

class TransPanelWidgetTest : public ::testing::Test {
protected:
    TransPanelWidgetTest()
    {
        using classlib::FieldType;
        pane.ClientDataSetICI.setFieldDefs(
            {{"year", FieldType::Integer}, {"month", FieldType::Integer}, {"tzzxxzs", FieldType::Float}});
        pane.ClientDataSetICI.appendRecord({2024, 1, 0.50});
        pane.ClientDataSetICI.appendRecord({2024, 2, 0.55});
        std::vector<THisDataItem> bars{{20240131, 10, 11, 9, 3000, 0, 0}, {20240229, 10, 11, 9, 3300, 0, 0}};
        kline.SetHisData(bars);
    }

    void cursorAt(std::int64_t date, int pos)
    {
        kline.Cursor.CursorDate = date;
        kline.Cursor.CursorPos = pos;
    }

    ZorControl::TTechVcl pane;
    ZorControl::TKLineVcl kline;
    TfmTransPanel panel{pane, kline, [] { return QDate(2024, 6, 1); }};
};

TEST_F(TransPanelWidgetTest, KindIsTheSize)
{
    EXPECT_EQ(panel.GetTransPanelType(), IntradayChartL2::tptOutMarket);
    EXPECT_EQ(panel.size(), QSize(260, 228));
    panel.SetTransPanelType(IntradayChartL2::tptInvestIndex);
    EXPECT_EQ(panel.size(), QSize(210, 85));
    EXPECT_EQ(panel.GetTransPanelType(), IntradayChartL2::tptInvestIndex);
    // Already 210 wide: the height stays.
    panel.setFixedSize(210, 228);
    panel.SetTransPanelType(IntradayChartL2::tptInvestIndex);
    EXPECT_EQ(panel.height(), 228);
}

TEST_F(TransPanelWidgetTest, IciKeepsTheLastFiguresWhenAMonthIsMissing)
{
    panel.SetTransPanelType(IntradayChartL2::tptInvestIndex);
    cursorAt(20240229, 1);
    panel.PrepareData();
    EXPECT_EQ(panel.FICIPeriodText, "2024-1～2024-2");
    EXPECT_DOUBLE_EQ(panel.FCurICI, 0.55);
    EXPECT_DOUBLE_EQ(panel.FPrevClose, 3000);
    EXPECT_DOUBLE_EQ(panel.FCurClose, 3300);

    cursorAt(20240131, 0);
    panel.PrepareData();
    EXPECT_EQ(panel.FICIPeriodText, "2024-1～2024-2");
    EXPECT_DOUBLE_EQ(panel.FCurICI, 0.55);
    EXPECT_FALSE(panel.grab().isNull());
}

TEST_F(TransPanelWidgetTest, LinkageWithoutARecordShowsTheFrameOnly)
{
    using classlib::FieldType;
    pane.ClientDataSetLDXX.setFieldDefs({{"RelateCode", FieldType::String},
                                         {"HqDate", FieldType::DateTime},
                                         {"DCoefficient", FieldType::Float},
                                         {"WCoefficient", FieldType::Float},
                                         {"MCoefficient", FieldType::Float}});
    pane.ClientDataSetLDXX.appendRecord({"000001DJI", QDateTime(QDate(2024, 3, 5), QTime()), 0.5, 0.4, 0.3});
    cursorAt(20240306, 0);
    panel.PrepareData();
    EXPECT_TRUE(panel.FLinkLines.empty());
    EXPECT_FALSE(panel.grab().isNull());
}

TEST_F(TransPanelWidgetTest, ARiseGetsARedArrowAFallAGreenOne)
{
    using classlib::FieldType;
    pane.ClientDataSetLDXX.setFieldDefs({{"RelateCode", FieldType::String},
                                         {"HqDate", FieldType::DateTime},
                                         {"DCoefficient", FieldType::Float},
                                         {"WCoefficient", FieldType::Float},
                                         {"MCoefficient", FieldType::Float}});
    pane.ClientDataSetLDXX.appendRecord({"000001DJI", QDateTime(QDate(2024, 3, 5), QTime()), 0.5, 0.4, 0.3});
    pane.ClientDataSetLDXX.appendRecord({"000001DJI", QDateTime(QDate(2024, 3, 6), QTime()), 0.8, 0.1, 0.3});
    cursorAt(20240306, 0);
    panel.PrepareData();
    ASSERT_EQ(panel.FLinkLines.size(), 6U);
    EXPECT_EQ(pane.GWWLDDaoVal, "0.80");

    const QImage image = panel.grab().toImage();
    const QFontMetrics metrics(panel.font());
    const auto arrowCentre = [&](int line) {
        return image.pixelColor(metrics.horizontalAdvance(panel.FLinkLines[size_t(line)].Text) + 4 + 7,
                                6 + line * 20 + 7);
    };
    EXPECT_EQ(arrowCentre(2), QColor(Qt::red));
    EXPECT_EQ(arrowCentre(3), QColor(Qt::green));
    EXPECT_NE(arrowCentre(4), QColor(Qt::red)) << "an unchanged figure has no arrow";
    EXPECT_NE(arrowCentre(4), QColor(Qt::green));
}

TEST(FlyWindowMakers, EachWindowIsBoundToItsChart)
{
    ZorControl::TKLineVcl one, two;
    ZorControl::TMinuteVcl minute;
    ZorControl::TTechVcl pane;
    IntradayChartL2::TChartParts parts;
    parts.KLineOne = &one;
    parts.KLineTwo = &two;
    parts.MinuteVcl1 = &minute;
    parts.TechVcl1 = &pane;
    QWidget chartWindow;
    const auto windows = IntradayChartL2::MakeFloatingWindows(parts, chartWindow, nullptr);

    windows->fmFlyWindowTwo.ShowFollowing(7, 70);
    windows->fmFlyWindowTwo.ShowFollowing(8, 70);
    const auto* fly = dynamic_cast<TfmFlyWindow*>(windows->fmFlyWindowTwo.Window());
    ASSERT_NE(fly, nullptr);
    EXPECT_EQ(fly->FKLineVcl, &two);
    EXPECT_EQ(fly->FFlyPos, 8);

    minute.FFlyData.Price = 12.5F;
    windows->fmMinFlyWindow.ShowFollowing(3, 70);
    windows->fmMinFlyWindow.ShowFollowing(3, 70);
    const auto* minuteFly = dynamic_cast<TfmMinFlyWindow*>(windows->fmMinFlyWindow.Window());
    ASSERT_NE(minuteFly, nullptr);
    EXPECT_EQ(minuteFly->FMinuteVcl, &minute);
    EXPECT_FLOAT_EQ(minuteFly->FFlyData.Price, 12.5F);

    windows->fmTransPanel.ShowKind(IntradayChartL2::tptInvestIndex, 100, {0, 0, 1280, 800});
    const auto* panel = dynamic_cast<TfmTransPanel*>(windows->fmTransPanel.Window());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetTransPanelType(), IntradayChartL2::tptInvestIndex);
    EXPECT_EQ(panel->FChartWindow, &chartWindow);
}

}  // namespace
