#include "GraphKit/intraday/GraphMinuteBase.h"

#include "intraday/MinuteSeries.h"
#include "intraday/PlainMinuteGraph.h"
#include "types/DataCentreFixture.h"

#include "QuoteStore/module/QuoteStore.h"
#include "ThemeFakes.h"
#include "ZorControl/general/paint/detail/Colors.h"
#include "ZorControl/general/paint/detail/RoundReal.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using namespace GraphKit;
using namespace graphkittest;

constexpr TColor Background = 0x000000;
constexpr TColor Grid = 0x808080;
constexpr TColor Border = 0x0000C0;
constexpr TColor PriceLine = 0xFFFFFF;
constexpr TColor VolumeLine = 0x00FFFF;
constexpr TColor AvePrice = 0x00C000;
constexpr TColor Untouched = 0x123456;

constexpr int Width = 600;
constexpr int Height = 442;

// Pufa traded a whole day around its previous close of 10, drawn by a graph
// on an offscreen image.
struct PaintPage {
    PaintPage()
    {
        palettehub::ColorThemeServices.set(theme);
        theme->colors->colors = {{QStringLiteral("Backgd"), Background}, {QStringLiteral("Grid"), Grid},
                                 {QStringLiteral("Border"), Border},     {QStringLiteral("PriceLine"), PriceLine},
                                 {QStringLiteral("VolumeLine"), VolumeLine}, {QStringLiteral("AvePrice"), AvePrice}};
        centre.store->SetCurCodeNum(QString::number(Pufa));
        centre.store->SetRecDate(20261215);
        trade(Pufa, 10.0F);
        graph.SetCodeNum(Pufa);
        graph.SetBoundsRect({0, 0, Width, Height});
        graph.ReadMinuteColor();
    }
    ~PaintPage() { palettehub::ColorThemeServices.reset(); }

    // A whole day of the stock around its previous close, in waves of period minutes.
    void trade(int code, float prevClose, int period = 20) const
    {
        const auto stock = centre.store->GetStockData(code);
        TLocadStockNowData now{};
        now.PrevClose = prevClose;
        now.TodayOpen = prevClose;
        now.TodayHigh = prevClose * 1.04F;
        now.TodayLow = prevClose * 0.97F;
        now.NowPrice = prevClose * 1.02F;
        stock->SetNowData(now);
        stock->SetMoment(150000);
        std::vector<TStockMinuteDataItem> items(MinuteGraphDaySlots);
        for (std::size_t i = 0; i < items.size(); ++i) {
            items[i].Price = prevClose * (1.0F + 0.03F * float(i % period) / float(period) - 0.01F);
            items[i].AvePrice = prevClose * 1.005F;
            items[i].Volume = float(1000 * (i + 1));
        }
        auto series = std::make_shared<QuoteStore::TStockMinuteData2>();
        series->SetDataItem(std::make_shared<const std::vector<TStockMinuteDataItem>>(std::move(items)));
        stock->SetMinuteData(series);
    }

    void draw()
    {
        image.fill(ZorControl::colorOf(Untouched));
        graph.Draw();
    }
    int count(const QRect& area, TColor color) const { return CountColor(image, area, color); }
    int plotLeft() const { return graph.Margin[0]; }
    int plotRight() const { return Width - graph.Margin[2]; }
    int plotTop() const { return graph.Margin[1]; }
    int priceBottom() const { return plotTop() + 2 * graph.GetSectHeight(0); }
    int plotBottom() const { return Height - graph.Margin[3]; }
    QRect priceArea() const { return {plotLeft() + 2, plotTop() + 2, plotRight() - plotLeft() - 4, priceBottom() - plotTop() - 4}; }
    QRect bottomArea() const { return {plotLeft() + 2, priceBottom() + 1, plotRight() - plotLeft() - 4, plotBottom() - priceBottom() - 2}; }
    double rowHeight() const { return double(graph.DrawAreaHeight()) / (2 * graph.PriceRows + graph.BottomRows); }
    // A good part of the row at y is grid (volume bars cross the bottom rows).
    bool gridRowAt(int y) const
    {
        return count(QRect(plotLeft() + 2, y, plotRight() - plotLeft() - 4, 1), Grid) > (plotRight() - plotLeft()) / 4;
    }

    std::shared_ptr<themefakes::FakeTheme> theme = std::make_shared<themefakes::FakeTheme>();
    DataCentre centre{false};
    QImage image{Width, Height, QImage::Format_RGB32};
    QPainter painter{&image};
    TPlainMinuteGraph graph{&painter, Pufa};
};

TEST(MinutePaintTest, OneDayDrawsTheLinesOverTheGridAndTheBarsBelow)
{
    PaintPage page;
    page.graph.Mines.push_back({});
    page.graph.MineX.push_back(1);
    page.draw();

    EXPECT_GT(page.count(page.priceArea(), PriceLine), 100);
    EXPECT_GT(page.count(page.priceArea(), VolumeLine), 100);  // the average line
    EXPECT_EQ(page.count(page.bottomArea(), PriceLine), 0);
    EXPECT_GT(page.count(page.bottomArea(), AvePrice), 200);  // the volume bars
    EXPECT_TRUE(page.gridRowAt(page.plotTop() + ZorControl::RoundReal(page.rowHeight())));
    EXPECT_EQ(page.count({0, 0, Width, 1}, Untouched), 0);  // the background is filled

    EXPECT_GT(page.graph.PriceMax, 10.0F);
    EXPECT_LT(page.graph.PriceMin, 10.0F);
    EXPECT_TRUE(page.graph.Mines.empty());
    EXPECT_TRUE(page.graph.MineX.empty());
}

TEST(MinutePaintTest, AStockWithoutPreviousCloseDrawsNoLines)
{
    PaintPage page;
    TLocadStockNowData now = page.centre.store->GetStockData(Pufa)->GetNowData();
    now.PrevClose = 0;
    page.centre.store->GetStockData(Pufa)->SetNowData(now);
    page.draw();
    EXPECT_EQ(page.count(page.priceArea(), PriceLine), 0);
    EXPECT_EQ(page.count(page.priceArea(), VolumeLine), 0);
}

TEST(MinutePaintTest, AHiddenGraphPaintsNothing)
{
    PaintPage page;
    page.graph.SetVisible(false);
    page.draw();
    EXPECT_EQ(page.count(page.image.rect(), Untouched), Width * Height);
}

TEST(MinutePaintTest, FiveDaysDrawTodayInTheRightmostColumnWithDottedColumnLines)
{
    PaintPage page;
    page.graph.CompactMode = false;
    page.graph.SetMinuteGraphDays(5);
    page.draw();

    const int width = page.plotRight() - page.plotLeft();
    const QRect price = page.priceArea();
    const int todayLeft = page.plotLeft() + 1 + width / 5 * 4;
    EXPECT_GT(page.count(QRect(QPoint(todayLeft + 2, price.top()), price.bottomRight()), PriceLine), 50);
    EXPECT_EQ(page.count(QRect(price.topLeft(), QPoint(todayLeft - 2, price.bottom())), PriceLine), 0);
    const QRect bottom = page.bottomArea();
    EXPECT_GT(page.count(QRect(QPoint(todayLeft, bottom.top()), bottom.bottomRight()), VolumeLine), 50);
    EXPECT_EQ(page.graph.DayLastIdx, page.graph.GetLastMinuteIdx());
    EXPECT_EQ(page.graph.MultDayLeft, todayLeft);

    // Column lines: solid at a day's start, dotted within it.
    const int columns = page.graph.TimeCoorCount * 5;
    const auto column = [&](int k) {
        const int x = page.plotLeft() + ZorControl::RoundReal(double(k) * width / columns);
        return QRect(x, page.plotTop() + 2, 1, page.graph.GetSectHeight(0) - 4);
    };
    EXPECT_EQ(page.count(column(page.graph.TimeCoorCount), Grid), column(0).height());
    const int dotted = page.count(column(1), Grid);
    EXPECT_GT(dotted, 0);
    EXPECT_LT(dotted, column(1).height());
}

TEST(MinutePaintTest, AMorningIndexLineSpreadsOverTheLeftHalfAndLeavesTheFormingMinuteOut)
{
    PaintPage page;
    const auto index = page.centre.store->GetIndexData(Composite);
    TLocadIndexNowData now{};
    now.PrevClose = 3000.0F;
    now.TodayOpen = 3000.0F;
    now.TodayHigh = 3020.0F;
    now.TodayLow = 2990.0F;
    now.NowPrice = 3010.0F;
    index->SetNowData(now);
    index->SetMoment(100000);
    std::vector<TIndexMinuteDataItem> items(MinuteGraphDaySlots);
    for (std::size_t i = 0; i < items.size(); ++i) {
        items[i].Price = 3000.0F + float(i % 10);
        items[i].Volume = 100.0F;
    }
    auto series = std::make_shared<QuoteStore::TIndexMinuteData2>();
    series->SetDataItem(std::make_shared<const std::vector<TIndexMinuteDataItem>>(std::move(items)));
    index->SetMinuteData(series);
    page.centre.store->SetCurCodeNum(QString::number(Composite));
    page.graph.CompactMode = false;
    page.graph.SetIsIndex(true);
    page.graph.SetCodeNum(Composite);
    page.draw();

    const int last = page.graph.GetLastMinuteIdx();
    ASSERT_GT(last, 1);
    const int half = ZorShare100::ActiveSessionOrAShareDay(ZorShare100::GTradeTimeFactory()).GetTimeCount() / 2;
    const int width = page.plotRight() - page.plotLeft();
    const int x0 = page.plotLeft() + 1;
    const auto x = [&](int minute) { return x0 + ZorControl::RoundReal(minute * (width / 2.0) / half); };
    const QRect price = page.priceArea();
    EXPECT_GT(page.count(QRect(QPoint(x(last - 2), price.top()), QPoint(x(last - 1), price.bottom())), PriceLine), 0);
    EXPECT_EQ(page.count(QRect(QPoint(x(last - 1) + 1, price.top()), price.bottomRight()), PriceLine), 0);
}

TEST(MinutePaintTest, ANotAvailableCurveShowsItsPictureUnderTheMiddleLine)
{
    constexpr TColor Back = 0x3050A0;
    constexpr TColor Info = 0x10E0E0;
    PaintPage page;
    page.graph.SetTabIndex(mtBuySaleVol);
    page.graph.TechNA = true;
    QImage back(1000, 200, QImage::Format_RGB32);
    back.fill(ZorControl::colorOf(Back));
    page.graph.SetTechNABack(back);
    QImage info(40, 20, QImage::Format_RGB32);
    info.fill(ZorControl::colorOf(Info));
    info.setPixel(0, 0, ZorControl::colorOf(0xFF00FF).rgb());
    page.graph.SetNAInfoBitmap(info);
    page.draw();

    const int middle = page.graph.GridY[std::size_t(page.graph.BottomRows / 2 - 1)];
    const QRect bottom = page.bottomArea();
    EXPECT_EQ(page.count(QRect(bottom.topLeft(), QPoint(bottom.right(), middle)), Back), 0);
    EXPECT_GT(page.count(QRect(QPoint(bottom.left(), middle + 2), bottom.bottomRight()), Back), 1000);
    EXPECT_EQ(page.count(bottom, Info), 40 * 20 - 1);
    EXPECT_EQ(page.count(page.image.rect(), 0xFF00FF), 0);
}

class MinutePaintOverlayTest : public ::testing::TestWithParam<bool> {};

TEST_P(MinutePaintOverlayTest, OverlaysDrawInTheirColoursAndTheOwnCodeOnlyAmongThem)
{
    constexpr TColor Overlay1 = 0xA0A0FF;
    PaintPage page;
    page.theme->colors->colors.insert(QStringLiteral("PriceLine0"), 0x00A0A0);
    page.theme->colors->colors.insert(QStringLiteral("PriceLine1"), Overlay1);
    page.graph.ReadMinuteColor();
    page.trade(PingAn, 12.0F, 7);  // unlike Pufa's, so that neither line hides the other
    page.graph.MultStockMode = true;
    const bool own = GetParam();
    page.graph.SetMultStock(0, own ? QString::number(Pufa) : QString());
    page.graph.SetMultStock(1, QString::number(PingAn));
    page.draw();

    EXPECT_GT(page.count(page.priceArea(), Overlay1), 100);
    EXPECT_EQ(page.count(page.priceArea(), 0x00A0A0), 0);  // the own code keeps the price line's colour
    EXPECT_EQ(page.count(page.priceArea(), PriceLine) > 100, own);
    EXPECT_EQ(page.count(page.priceArea(), AvePrice) > 100, own);
    EXPECT_EQ(page.count(page.priceArea(), VolumeLine), 0);  // no single-day average line
}

INSTANTIATE_TEST_SUITE_P(OwnCode, MinutePaintOverlayTest, ::testing::Bool());

struct TabCase {
    TMinuteTab tab;
    bool split;  // the tab's curve takes the lower half of the bottom area
};

class MinutePaintTabTest : public ::testing::TestWithParam<TabCase> {};

TEST_P(MinutePaintTabTest, TheBottomGridAndBarsFollowTheTab)
{
    PaintPage page;
    page.graph.SetTabIndex(GetParam().tab);
    page.graph.SetBotHeightEx(GetParam().split ? 16 : 0);
    page.draw();

    const int rows = page.graph.BottomRows;
    ASSERT_EQ(int(page.graph.GridY.size()), rows);
    EXPECT_TRUE(page.gridRowAt(page.graph.GridY[0]));
    EXPECT_TRUE(page.gridRowAt(page.graph.GridY[std::size_t(rows - 2)]));
    const int middle = page.graph.GridY[std::size_t(rows / 2 - 1)];
    const QRect bottom = page.bottomArea();
    const int barsBelowMiddle = page.count(QRect(QPoint(bottom.left(), middle + 2), bottom.bottomRight()), AvePrice);
    EXPECT_GT(page.count(QRect(bottom.topLeft(), QPoint(bottom.right(), middle)), AvePrice), 50);
    if (GetParam().split) {
        EXPECT_EQ(page.graph.DrawRect.top(), middle + 1);
        EXPECT_TRUE(page.gridRowAt(middle + 16));  // the caption strip's lower edge
        EXPECT_EQ(barsBelowMiddle, 0);
    } else {
        EXPECT_GT(barsBelowMiddle, 50);
    }
}

INSTANTIATE_TEST_SUITE_P(Tabs, MinutePaintTabTest,
                         ::testing::Values(TabCase{mtVolume, false}, TabCase{mtBuySaleAvgPrice, false},
                                           TabCase{mtBuySaleVol, true}, TabCase{mtVolPercent, true},
                                           TabCase{mtUpDownCount, true}));

}  // namespace
