// The states' theme colours.
#include "MinutePage.h"

#include "IntradayChartL2/states/KLineControl.h"

#include "ThemeFakes.h"
#include "ZorControl/kline/tech/vcl/TechVcl.h"
#include "ZorControl/kline/vcl/KLineVcl.h"

#include <gtest/gtest.h>

namespace {

using namespace statetest;

// A page with a K-line chart, an indicator pane and a fake theme that holds only the colours the
// tests look at.
struct ThemedPage : MinutePage {
    ThemedPage()
    {
        parts.KLineOne = &kLineOne;
        parts.TechVcl1 = &techPane;
        // The values differ from one another, so a colour taken under the wrong name shows up in
        // the checks.
        theme->colors->colors = {{QStringLiteral("Backgd"), 0x101010},    {QStringLiteral("PriceLine0"), 0x0000AA},
                                 {QStringLiteral("PriceLine5"), 0x0000A5},
                                 {QStringLiteral("PriceUp"), 0x0000FF},   {QStringLiteral("CandleUp"), 0x2020FF},
                                 {QStringLiteral("MA[0]"), 0x00AA00},     {QStringLiteral("tech[1]"), 0xAA0000},
                                 {QStringLiteral("PriceSame"), 0xEEEEEE}, {QStringLiteral("zeroline"), 0x303030}};
        // The theme service is global, so the destructor has to reset it; otherwise later tests
        // would still find this theme.
        palettehub::ColorThemeServices.set(theme);
    }
    ~ThemedPage() { palettehub::ColorThemeServices.reset(); }

    std::shared_ptr<themefakes::FakeTheme> theme = std::make_shared<themefakes::FakeTheme>();
    ZorControl::TKLineVcl kLineOne;
    ZorControl::TTechVcl techPane;
};

TEST(ThemeColors, TheIntradayChartTakesItsNamedColoursAndTheOverlayLines)
{
    ThemedPage page;
    // Read before the update, because UpdateThemeColor replaces it and the scroller should get the
    // old value.
    const auto oldBackground = page.chart.Color;
    // The size alone identifies the picture later, so its pixels need not be set.
    page.window.pictures.Img_MineKM = QImage(4, 4, QImage::Format_RGB32);
    page.state().UpdateThemeColor();
    EXPECT_EQ(page.chart.Color, 0x101010U);
    EXPECT_EQ(page.chart.Color_ScrollerColor, oldBackground);  // the background before the new theme
    EXPECT_EQ(page.chart.GetPriceLineListColor(0), 0x0000AAU);
    EXPECT_EQ(page.chart.GetPriceLineListColor(5), 0x0000A5U) << "the last overlay slot too";
    EXPECT_EQ(page.chart.Color_PriceUp, 0x0000FFU);
    EXPECT_EQ(page.chart.MineKmBmp.size(), QSize(4, 4));
}

TEST(ThemeColors, TheKLineChartAndItsIndicatorPane)
{
    ThemedPage page;
    page.centre->GetKLineControl()->UpdateThemeColor();
    EXPECT_EQ(page.kLineOne.Colors.Color_CandleUpColor, 0x2020FFU);
    EXPECT_EQ(page.kLineOne.Colors.Color_Backgd, 0x101010U);
    EXPECT_EQ(page.kLineOne.Colors.Color_KShapeColor, 0xEEEEEEU);
    // The chart counts from 0, so MA[0] is its colour 0. The pane takes its first line from
    // tech[1], which is both Color_MA0 and its tech colour 1.
    EXPECT_EQ(page.kLineOne.Data.GetTechColor(0), 0x00AA00U);
    EXPECT_EQ(page.techPane.Color_MA0, 0xAA0000U);
    EXPECT_EQ(page.techPane.GetTechColor(1), 0xAA0000U);
    EXPECT_EQ(page.techPane.Color_ZeroLineColor, 0x303030U);
}

TEST(ThemeColors, InTheTwoChartLayoutTheIndicatorPaneKeepsItsColours)
{
    ThemedPage page;
    page.centre->MultKLine = true;
    // Compared with itself after the update, so the test does not depend on the pane's default
    // colour.
    const auto paneBackground = page.techPane.Color;
    page.centre->GetKLineControl()->UpdateThemeColor();
    // The chart itself still has to change, which shows that the update ran and left out only the
    // pane.
    EXPECT_EQ(page.kLineOne.Colors.Color, 0x101010U);
    EXPECT_EQ(page.techPane.Color, paneBackground);
}

}  // namespace
