// The window's theme applied to its parts, offscreen.
#include "theme/TestPalette.h"

#include "IntradayChartL2/parts/ChartParts.h"
#include "IntradayChartL2/theme/ChartTheme.h"
#include "IntradayChartL2/theme/PanelColors.h"
#include "IntradayChartL2/theme/ThemeWindow.h"

#include "GraphKit/intraday/PanelMiniGraph.h"
#include "GraphKit/l2lower/StringgridL2Bot.h"
#include "GraphKit/listgrids/SGridIndustIdx.h"
#include "GraphKit/listgrids/SGridRelationBid.h"
#include "GraphKit/newsgrids/PanelRelaInfo.h"
#include "GraphKit/tabs/CompositeTabs.h"
#include "GraphKit/techtabs/TechIndexTabs.h"
#include "ZorControl/general/markers/HintPrompt.h"
#include "ZorControl/kline/vcl/KLineVcl.h"
#include "ZorControl/quote/intraday/vcl/MinuteVcl.h"
#include "ZorControl/quote/panel/L1Vcl.h"
#include "ZorControl/quote/panel/PricePanRela.h"

#include <QLabel>
#include <QPixmap>

#include <gtest/gtest.h>

namespace {

using IntradayChartL2::IThemeWindow;
using IntradayChartL2::TChartParts;
using IntradayChartL2::TChartTheme;
using IntradayChartL2::TColor;
using IntradayChartL2::TPanelColorCache;
using IntradayChartL2::TThemeFormParts;
using testpalette::ImageSet;
using testpalette::Named;
using testpalette::Set1;
using testpalette::NamedColor;
using testpalette::Set1Color;

// Reads the colour back from the widget's palette and converts it to a TColor, so that it can be
// compared directly with the theme's values.
TColor textOf(const QWidget& widget) { return ZorControl::tcolorOf(widget.palette().color(QPalette::WindowText)); }
TColor backgroundOf(const QWidget& widget) { return ZorControl::tcolorOf(widget.palette().color(QPalette::Window)); }

// Counts the stock info checks and keeps what the drawing tool was last given, since the theme
// hands these to the window and not to a part.
class FakeWindow : public IThemeWindow {
public:
    void CheckRefreshStockInfo() override { ++stockInfoChecks; }
    int GetInfoFormCtrlTag() const override { return tag; }
    void SetDrawLineToolTheme(const QList<QPixmap>& images, const QImage& background, TColor border) override
    {
        drawLineImages = images.size();
        drawLineBackground = background;
        drawLineBorder = border;
    }

    int stockInfoChecks = 0;
    int tag = 0;
    qsizetype drawLineImages = 0;
    QImage drawLineBackground;
    TColor drawLineBorder = 0;
};

// Holds one of each part the theme colours, wired as the window would have them, so a test only
// has to change what it is about and call ReadColor. Reading the colours back from the parts shows
// whether each was reached.
class ChartTheme : public ::testing::Test {
protected:
    ChartTheme()
    {
        // Only two of the three price panels get a relation list. l1Two has none, so ReadColor
        // also has to cope with a panel without one.
        l1.PricePanRela = &l1Rela;
        l2.PricePanRela = &l2Rela;
        minute.FPricePanHint = &minuteHint;
        kline.PricePanHint = &klineHint;
        klineTwo.PricePanHint = &klineTwoHint;
        // Designated initialisers have to follow the order in which TChartParts declares its
        // members. Parts not named here, such as the indicator pane, keep their defaults.
        parts = {.panInfoForm = &panInfoForm, .MinuteVcl1 = &minute, .KLineOne = &kline, .KLineTwo = &klineTwo,
                 .L1VclLOne = &l1, .L1VclLTwo = &l1Two, .L2Vcl1 = &l2, .FStringgridL2Bot = &lowerGrid,
                 .FCompositeTabs = &compositeTabs, .FTechIndexTabs = &techTabs, .FSGridIndustIdx = &industIdx,
                 .FSGridIndustBid = &industBid, .FSGridRelationBid = &relationBid, .FPanelRelaInfo = &relaInfo,
                 .FL2MiniGraph = &l2Graph, .FL1MiniGraph = &l1Graph, .FL1TwoMiniGraph = &l1TwoGraph};
        form.panInfoFormChild = &panInfoFormChild;
        form.panHideWeb = &panHideWeb;
        form.lblInfoBBS = &labels[0];
        // The first label is already taken by lblInfoBBS, so link i uses label i + 1. With seven
        // labels there is room for six links; more links need a larger array.
        for (std::size_t i = 0; i < form.infoLinks.size(); ++i)
            form.infoLinks[i] = &labels[i + 1];
        form.imgInfoFormCtrl = &foldButton;
        // The form's shapes must not outnumber the five widgets made below, or the loop would run
        // past their end.
        for (std::size_t i = 0; i < form.shapes.size(); ++i)
            form.shapes[i] = &shapes[i];
    }

    // One pixel away from the edge is enough to tell the button's pictures apart, and it avoids
    // comparing whole images.
    QRgb foldButtonPixel() const { return foldButton.pixmap().toImage().pixel(1, 1); }

    // Declared first, so it exists before the widgets are made and is destroyed after them.
    testpalette::Current current;
    QWidget panInfoForm, panInfoFormChild, panHideWeb;
    std::array<QLabel, 7> labels;
    QLabel foldButton;
    std::array<QWidget, 5> shapes;
    // The lists outlive the charts and panels that point at them.
    ZorControl::TPricePanHint minuteHint, klineHint, klineTwoHint;
    ZorControl::TPricePanRela l1Rela, l2Rela;
    ZorControl::TMinuteVcl minute;
    ZorControl::TKLineVcl kline, klineTwo;
    ZorControl::TL1Vcl l1, l1Two, l2;
    GraphKit::TStringgridL2Bot lowerGrid;
    GraphKit::TCompositeTabs compositeTabs;
    GraphKit::TTechIndexTabs techTabs;
    GraphKit::TSGridIndustIdx industIdx;
    GraphKit::TSGridRelationBid industBid, relationBid;
    GraphKit::TPanelRelaInfo relaInfo;
    GraphKit::TPanelMiniGraph l2Graph, l1Graph, l1TwoGraph;
    TChartParts parts;
    TThemeFormParts form;
    FakeWindow window;
    TPanelColorCache panelColors;
    // Made from the members above, so it has to stay below them. At that moment parts and form are
    // still unfilled, because the constructor's body runs later, and a test may change them again;
    // the theme therefore has to read them when ReadColor runs.
    TChartTheme theme{parts, form, window, panelColors};
};

// Checks the parts group by group after one call. Expected values come from two lookups, Named and
// Set1, and the choice matters: a colour fetched from the wrong one should differ from what the
// part holds.
TEST_F(ChartTheme, ReadColorGivesEveryPartItsThemeColours)
{
    theme.ReadColor();

    EXPECT_EQ(theme.FSeparationLine(), NamedColor("SeparationLine"));
    EXPECT_EQ(theme.FLabelColor(), NamedColor("jr_titlefontcolor"));
    // The Level-2 panel is checked along with both Level-1 panels, because all three should end up
    // with the same colours, tab picture and icons.
    for (const ZorControl::TL1Vcl* panel : {&l2, &l1, &l1Two}) {
        EXPECT_EQ(panel->GetColor(), Set1Color("Backgd")) << "copied from the level-2 panel";
        EXPECT_EQ(panel->GetColor_Normal(), NamedColor("Normal"));
        EXPECT_EQ(panel->GetColor_TabLine(), Set1Color("TabLineColor"));
        EXPECT_EQ(panel->GetColor_SelTxtColor(), Set1Color("Grid_SelTxtColor"));
        EXPECT_EQ(panel->GetBottomTabBK(), ImageSet::Picture(QStringLiteral("BottomTabBK")));
        // The list is checked before its size is read, as a missing one would crash the test.
        ASSERT_NE(panel->GetIconList(), nullptr);
        EXPECT_EQ(panel->GetIconList()->size(), 15);
    }
    // The title colour and the VInfo picture are looked at on the Level-2 panel only.
    EXPECT_EQ(l2.TitleBkColor, NamedColor("TitleBarBK"));
    EXPECT_EQ(l2.GetNAInfoBitmap(), ImageSet::Picture(QStringLiteral("VInfo")));
    // This getter gives a Qt colour, so the expected value is converted instead of the one read.
    EXPECT_EQ(lowerGrid.GetColor(), ZorControl::colorOf(Set1Color("Backgd")));
    EXPECT_EQ(backgroundOf(panInfoForm), Set1Color("Backgd"));
    EXPECT_EQ(backgroundOf(panHideWeb), Set1Color("Backgd"));
    // The child form takes another background than the form around it.
    EXPECT_EQ(backgroundOf(panInfoFormChild), NamedColor("NormalBK"));
    for (const QLabel& label : labels)
        EXPECT_EQ(textOf(label), Set1Color("InfoFormText"));

    EXPECT_EQ(textOf(compositeTabs), NamedColor("Normal"));
    EXPECT_EQ(compositeTabs.HighlightFontColor, NamedColor("MouseOnTabFontColor"));
    EXPECT_EQ(compositeTabs.GetBackgroundColor(), Set1Color("Backgd"));
    EXPECT_EQ(compositeTabs.FrameColor, NamedColor("Grid"));
    EXPECT_EQ(compositeTabs.BackColor, Set1Color("Backgd"));
    EXPECT_EQ(compositeTabs.GetUnselectedColor(), Set1Color("Backgd"));
    EXPECT_EQ(compositeTabs.SelectedColor, NamedColor("Grid"));
    EXPECT_EQ(compositeTabs.Volume2Color, NamedColor("Volume2"));
    // The tabs have to use the theme's own system icons, so Pictures() is asked after ReadColor
    // has filled it.
    EXPECT_EQ(compositeTabs.DockIconList, theme.Pictures().imglSystem);
    EXPECT_EQ(textOf(techTabs), NamedColor("Normal"));
    EXPECT_EQ(techTabs.GetSelectedColor(), NamedColor("Grid"));
    EXPECT_EQ(techTabs.GetBackColor(), Set1Color("Backgd"));
    EXPECT_EQ(techTabs.SelectTextColor, NamedColor("SelectText"));
    for (const QWidget& shape : shapes)
        EXPECT_EQ(textOf(shape), NamedColor("Grid"));

    // There are only two lists to check, since the second Level-1 panel has none.
    for (const ZorControl::TPricePanRela* list : {&l1Rela, &l2Rela})
        EXPECT_EQ(list->GetThemeColor(ZorControl::rctLineColor), NamedColor("RelaLineColor"));
    for (const ZorControl::TPricePanHint* hint : {&minuteHint, &klineHint, &klineTwoHint}) {
        EXPECT_EQ(hint->GetThemeColor(ZorControl::hctColor), NamedColor("HintMineBK"));
        // The title font is a fixed white and does not follow the palette.
        EXPECT_EQ(hint->GetThemeColor(ZorControl::hctTitleFont), ZorControl::clWhite);
    }

    for (const GraphKit::TSGridRelationBid* grid : {&industBid, &relationBid}) {
        EXPECT_EQ(grid->GetThemeColor().Caption, Set1Color("secquotescolumnname"));
        EXPECT_EQ(grid->GetThemeColor().PriceUp, Set1Color("PriceUp"));
        EXPECT_EQ(grid->GetThemeColor().FrameColor, NamedColor("Grid"));
        // The bar picture is compared by a single pixel, like the fold button.
        EXPECT_EQ(grid->GetScrBarStyleBitmap().pixel(1, 1), ImageSet::Picture(QStringLiteral("ScrBarBK")).pixel(1, 1));
    }
    EXPECT_EQ(industIdx.GetThemeColor().Title, NamedColor("normaltitle"));
    EXPECT_EQ(relaInfo.GetColorTheme().TabHotBack, NamedColor("HighlightBK"));
    EXPECT_EQ(relaInfo.GetColorTheme().BackColor, Set1Color("Backgd"));

    // The three mini graphs are compared through their common base, which holds the theme colours.
    for (const GraphKit::TGraphMinuteBase* graph : {&l2Graph, &l1Graph, &l1TwoGraph})
        EXPECT_EQ(graph->ThemeColors.PriceLine, Set1Color("PriceLine"));
    // Exactly one check per theme change: a second one would fail here as well as a missing one.
    EXPECT_EQ(window.stockInfoChecks, 1);
    EXPECT_EQ(window.drawLineImages, 15);
    EXPECT_EQ(window.drawLineBorder, NamedColor("DrawLineToolBorder"));
    // The window's tag is still 0, which stands for the closed picture.
    EXPECT_EQ(foldButtonPixel(), ImageSet::Picture(QStringLiteral("AltZoom"), TChartTheme::FoldButtonClosed).pixel(1, 1));
}

TEST_F(ChartTheme, FoldButtonKeepsItsStateAcrossAThemeChange)
{
    // Tag 1 selects the open picture. It is set after the theme was made, so ReadColor has to ask
    // the window for the present state instead of falling back to closed.
    window.tag = 1;
    theme.ReadColor();
    EXPECT_EQ(foldButtonPixel(), ImageSet::Picture(QStringLiteral("AltZoom"), TChartTheme::FoldButtonOpen).pixel(1, 1));
}

TEST_F(ChartTheme, WithoutTheNewsPanelEverythingElseIsApplied)
{
    // Only the pointer is taken away. The panel itself lives on in the fixture, so the test can
    // see that it kept its default colours.
    parts.FPanelRelaInfo = nullptr;
    theme.ReadColor();
    EXPECT_EQ(relaInfo.GetColorTheme().BackColor, GraphKit::TPanelRelaInfo::DefaultTheme.BackColor);
    EXPECT_EQ(l2.GetColor(), Set1Color("Backgd"));
    // The panel before and the grid here show that a missing part is skipped and does not end the
    // whole update.
    EXPECT_EQ(industIdx.GetThemeColor().Title, NamedColor("normaltitle"));
}

}  // namespace
