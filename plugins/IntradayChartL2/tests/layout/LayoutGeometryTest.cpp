// The chart window's layout worked out from sizes and visibilities.
#include "IntradayChartL2/layout/LayoutGeometry.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using namespace IntradayChartL2;
using ZorControl::kdmK;
using ZorControl::TKLineDisplayMode;
using ZorControl::kdmKT;
using ZorControl::kdmKV;
using ZorControl::kdmKVT;
using ZorControl::kdmT;
using ZorControl::kdmV;

// A Shanghai stock on the level-2 panel in a 1000 x 700 window: the panel is
// 407 wide, the strip 20 high, the lower grid shown, the information strip open.
TLayoutInput Level2Stock()
{
    TLayoutInput in;
    in.Panel1 = QSize(1000, 700);
    in.InfoHeight = 20;
    in.ScreenWidth = 1920;
    in.Market = TCodeMarket::Shanghai;
    // This width is taken off the chart: 1000 - 407 = 593, the chart width that the level-2
    // expectations below are built on.
    in.L2Vcl1 = {true, 407, 700};
    in.L1VclLOne = {false, 236, 700};
    in.L1VclLTwo = {false, 236, 350};
    in.TechVcl1 = {true, 593, 200};
    in.FStringgridL2Bot = {true, 593, 184};
    in.FSGridIndustIdx = {false, 564, 150};
    in.FSGridIndustBid = {false, 200, 150};
    // The strips keep their 20-pixel height but not their width, which follows the chart: the
    // level-1 tests get 764 from this 593.
    in.FCompositeTabs = {true, 593, 20};
    in.FTechIndexTabs = {false, 605, 20};
    in.L2TitleCellHeight = 25;
    // 218 + 189 = 407, so the cell ends flush with the panel, at x = 1000 in the window. The
    // screen-edge cases of ScopeAggrRect depend on that sum.
    in.L2QuoteCellLeft = 218;
    in.L2QuoteCellWidth = 189;
    return in;
}

// The same window on the level-1 panel (764 pixels of chart width).
TLayoutInput Level1Stock()
{
    // Starts from the level-2 input, so a size changed there changes the level-1 tests too. With
    // the 236-pixel panel shown instead, the chart gets 1000 - 236 = 764.
    TLayoutInput in = Level2Stock();
    // The two panel flags are switched together; the level-1 expectations assume that exactly one
    // of these panels takes width from the chart.
    in.L2Vcl1.Visible = false;
    in.L1VclLOne.Visible = true;
    in.FStringgridL2Bot.Visible = false;
    return in;
}

// Gives the placement's rectangle, or an off-window one no test expects, so a part left unplaced
// fails the comparison with readable values instead of reading an empty optional. Tests that want
// no placement check Bounds itself.
QRect Bounds(const TPartPlacement& placement)
{
    return placement.Bounds.value_or(QRect(-999, -999, 0, 0));
}

struct TLowerGridCase {
    // Used as the last part of the generated test name, so it must be unique within its table and
    // hold just letters, digits or underscores, as GoogleTest demands.
    const char* name;
    TCodeMarket market;
    bool multKLine;
    bool level2;
    bool isIndex;
    // An empty value means the pass must report no change, which differs from false, an explicit
    // order to hide. The same holds for the two fields below.
    std::optional<bool> l2Bot;
    std::optional<bool> industryGrids;
    std::optional<bool> showIndexDock;
};

class LowerGridVisibility : public ::testing::TestWithParam<TLowerGridCase> {};

TEST_P(LowerGridVisibility, FollowsMarketPanelAndIndexFlag)
{
    const TLowerGridCase& c = GetParam();
    TLayoutInput in = Level2Stock();
    in.Market = c.market;
    in.MultKLine = c.multKLine;
    in.L2Vcl1.Visible = c.level2;
    // Kept opposite to the level-2 flag so that each case has one price panel shown.
    in.L1VclLOne.Visible = !c.level2;
    in.IsIndex = c.isIndex;
    // Every grid shown before the pass: what the pass leaves alone stays shown.
    in.FStringgridL2Bot.Visible = in.FSGridIndustIdx.Visible = in.FSGridIndustBid.Visible = true;

    // EXPECT_EQ on these optionals tells empty from false, so a pass that hides a grid it should
    // leave alone fails, and so does one that leaves a grid it should hide.
    const TLayoutResult out = ComputeLayout(in);
    EXPECT_EQ(out.FStringgridL2Bot.Visible, c.l2Bot);
    EXPECT_EQ(out.FSGridIndustIdx.Visible, c.industryGrids);
    EXPECT_EQ(out.FSGridIndustBid.Visible, c.industryGrids);
    EXPECT_EQ(out.ShowIndexDock, c.showIndexDock);
}

constexpr auto SH = TCodeMarket::Shanghai;
constexpr auto SZ = TCodeMarket::Shenzhen;
constexpr auto Other = TCodeMarket::Other;

// The order of the decisions shows in the rows: another market or MultKLine hides all the grids
// and leaves ShowIndexDock empty; then the level-2 panel gives the same result for a stock and an
// index; IsIndex makes a difference just on level 1, where a stock also gets ShowIndexDock false.
INSTANTIATE_TEST_SUITE_P(
    Cases, LowerGridVisibility,
    ::testing::Values(
        TLowerGridCase{"OtherMarketLevel2", Other, false, true, false, false, false, std::nullopt},
        TLowerGridCase{"OtherMarketLevel1Index", Other, false, false, true, false, false, std::nullopt},
        TLowerGridCase{"MultKLine", SH, true, false, false, false, false, std::nullopt},
        TLowerGridCase{"Level2Stock", SH, false, true, false, std::nullopt, false, true},
        TLowerGridCase{"Level2Index", SZ, false, true, true, std::nullopt, false, true},
        TLowerGridCase{"Level1Index", SZ, false, false, true, false, std::nullopt, true},
        TLowerGridCase{"Level1Stock", SH, false, false, false, false, false, false}),
    [](const auto& info) { return info.param.name; });

TEST(Level2Layout, LowerGridAboveInformationStripAndStripsAboveIt)
{
    // The heights are taken from the bottom up: 700 - 20 = 680 is the information strip's top, 680
    // - 184 = 496 the lower grid's, and 496 - 20 = 476 the tab strips', which is also the height
    // left for the chart.
    const TLayoutResult out = ComputeLayout(Level2Stock());
    EXPECT_EQ(Bounds(out.L2Vcl1), QRect(593, 0, 407, 700));  // beside the information strip
    EXPECT_EQ(Bounds(out.FStringgridL2Bot), QRect(0, 680 - 184, 593, 184));
    EXPECT_EQ(Bounds(out.FCompositeTabs), QRect(0, 476, 593, 20));
    // This strip starts 12 pixels left of the chart and is 12 wider, so its right edge still meets
    // the chart's: -12 + 605 = 593. It is hidden in this input and placed all the same.
    EXPECT_EQ(Bounds(out.FTechIndexTabs), QRect(-12, 476, 605, 20));
    EXPECT_EQ(Bounds(out.MinuteVcl1), QRect(0, 0, 593, 476));
    EXPECT_EQ(Bounds(out.panInfoForm), QRect(0, 680, 593, 20));
    EXPECT_TRUE(out.CheckLayout);
}

TEST(Level2Layout, WithoutLowerGridStripsSitOnInformationStrip)
{
    TLayoutInput in = Level2Stock();
    // Without the grid's 184 pixels the strips drop from 476 to 680 - 20 = 660. The hidden grid
    // itself gets no rectangle.
    in.FStringgridL2Bot.Visible = false;
    const TLayoutResult out = ComputeLayout(in);
    EXPECT_FALSE(out.FStringgridL2Bot.Bounds);
    EXPECT_EQ(Bounds(out.FCompositeTabs), QRect(0, 660, 593, 20));
    EXPECT_EQ(Bounds(out.MinuteVcl1), QRect(0, 0, 593, 660));
}

TEST(Level2Layout, HiddenStripsArePlacedButTakeNoHeight)
{
    TLayoutInput in = Level2Stock();
    in.FCompositeTabs.Visible = in.FTechIndexTabs.Visible = false;
    const TLayoutResult out = ComputeLayout(in);
    // On level 2 the strips are placed at 496 - 20 even when both are hidden, while the chart runs
    // down to 496 and covers their row. Level 1 differs, see HiddenStripsAreLeftWhereTheyAre.
    EXPECT_EQ(Bounds(out.FCompositeTabs), QRect(0, 476, 593, 20));
    EXPECT_EQ(Bounds(out.FTechIndexTabs), QRect(-12, 476, 605, 20));
    EXPECT_EQ(Bounds(out.MinuteVcl1), QRect(0, 0, 593, 496));
}

struct TClosedStripCase {
    const char* name;
    // A function rather than a stored input, so each case builds a fresh window that the test may
    // change.
    TLayoutInput (*window)();
    QRect tabs;
    QRect minute;
    QRect info;
};

class ClosedInformationStrip : public ::testing::TestWithParam<TClosedStripCase> {};

TEST_P(ClosedInformationStrip, LeavesTheWholeHeight)
{
    TLayoutInput in = GetParam().window();
    // A height of 0 still yields a rectangle for the strip: zero pixels high at y = 700, with the
    // parts above it gaining the 20 pixels.
    in.InfoHeight = 0;
    const TLayoutResult out = ComputeLayout(in);
    EXPECT_EQ(Bounds(out.FCompositeTabs), GetParam().tabs);
    EXPECT_EQ(Bounds(out.MinuteVcl1), GetParam().minute);
    EXPECT_EQ(Bounds(out.panInfoForm), GetParam().info);
}

// Level 2: the strip sits on the 184-pixel lower grid at the bottom.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClosedInformationStrip,
    ::testing::Values(TClosedStripCase{"Level2", Level2Stock, QRect(0, 496, 593, 20), QRect(0, 0, 593, 496),
                                       QRect(0, 700, 593, 0)},
                      TClosedStripCase{"Level1", Level1Stock, QRect(0, 680, 764, 20), QRect(0, 0, 764, 680),
                                       QRect(0, 700, 764, 0)}),
    [](const auto& info) { return info.param.name; });

struct TScopeCase {
    const char* name;
    int screenWidth;
    int cellWidth;
    QRect expected;
};

class ScopeAggrRect : public ::testing::TestWithParam<TScopeCase> {};

// From cell 3 of the level-2 panel (x 593 + 218, below its 25-pixel title) to
// one pixel under the panel, shifted left only as far as the screen needs.
TEST_P(ScopeAggrRect, CoversQuoteCellAndStaysOnScreen)
{
    // The top is 25 - 1 = 24 and the bottom 24 + 677 = 701, one pixel past the 700-pixel panel.
    TLayoutInput in = Level2Stock();
    in.ScreenWidth = GetParam().screenWidth;
    in.L2QuoteCellWidth = GetParam().cellWidth;
    EXPECT_EQ(ComputeLayout(in).FScopeAggrRect, GetParam().expected);
}

// The unshifted right edge is 811 + 189 = 1000. A screen of 1000 therefore needs no shift, and one
// of 900 moves the rectangle by the excess of 100, to 711. A width of -189 is used by its absolute
// value.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScopeAggrRect,
    ::testing::Values(TScopeCase{"OnScreen", 1920, 189, QRect(811, 24, 189, 677)},
                      TScopeCase{"RightEdgeOnScreenEdge", 1000, 189, QRect(811, 24, 189, 677)},
                      TScopeCase{"ShiftedLeftByExcess", 900, 189, QRect(711, 24, 189, 677)},
                      TScopeCase{"NegativeCellWidthCountsAsWidth", 1920, -189, QRect(811, 24, 189, 677)}),
    [](const auto& info) { return info.param.name; });

TEST(Level1Layout, HasNoScopeAggrRect)
{
    EXPECT_FALSE(ComputeLayout(Level1Stock()).FScopeAggrRect);
}

TEST(Level1Layout, IndustryGridsStripsAndChartStackUpFromInformationStrip)
{
    TLayoutInput in = Level1Stock();
    // Needed for the grids to stay: on level 1 the pass hides both industry grids for a stock, and
    // their heights would not be reserved.
    in.IsIndex = true;
    in.FSGridIndustIdx.Visible = in.FSGridIndustBid.Visible = true;
    const TLayoutResult out = ComputeLayout(in);
    // 680 - 150 = 530 is the grids' top and 530 - 20 = 510 the strips'. Both grids keep their
    // input sizes and are not fitted to the 764-pixel chart.
    EXPECT_EQ(Bounds(out.FSGridIndustIdx), QRect(0, 530, 564, 150));
    EXPECT_EQ(Bounds(out.FSGridIndustBid), QRect(565, 530, 200, 150));  // one pixel right of the index grid
    EXPECT_EQ(Bounds(out.FCompositeTabs), QRect(0, 510, 764, 20));
    // The width is 764 + 12 = 776, worked out from the chart; the input's 605 is not used. One
    // visible strip is enough on level 1 for both to be placed.
    EXPECT_EQ(Bounds(out.FTechIndexTabs), QRect(-12, 510, 776, 20));
    EXPECT_EQ(Bounds(out.MinuteVcl1), QRect(0, 0, 764, 510));
    EXPECT_EQ(Bounds(out.L1VclLOne), QRect(764, 0, 236, 700));
    EXPECT_EQ(Bounds(out.panInfoForm), QRect(0, 680, 764, 20));
}

TEST(Level1Layout, HiddenStripsAreLeftWhereTheyAre)
{
    TLayoutInput in = Level1Stock();
    // Both must be hidden for level 1 to skip placing them; the chart then reaches down to the
    // information strip at 680.
    in.FCompositeTabs.Visible = in.FTechIndexTabs.Visible = false;
    const TLayoutResult out = ComputeLayout(in);
    EXPECT_FALSE(out.FCompositeTabs.Bounds);
    EXPECT_FALSE(out.FTechIndexTabs.Bounds);
    EXPECT_EQ(Bounds(out.MinuteVcl1), QRect(0, 0, 764, 680));
}

TEST(Level1Layout, EitherStripShownReservesTheStripHeight)
{
    TLayoutInput in = Level1Stock();
    // The strips share one row, so the chart loses 20 pixels once, 680 - 20 = 660, whichever of
    // them is shown.
    in.FCompositeTabs.Visible = false;
    in.FTechIndexTabs.Visible = true;
    EXPECT_EQ(Bounds(ComputeLayout(in).MinuteVcl1), QRect(0, 0, 764, 660));
}

TEST(MultKLineLayout, OddHeightGivesEqualHalves)
{
    TLayoutInput in = Level1Stock();
    in.MultKLine = true;
    // 701 / 2 is 350 in integer division, and both halves use that value, so the odd pixel is left
    // over at the bottom.
    in.Panel1 = QSize(1000, 701);
    const TLayoutResult out = ComputeLayout(in);
    EXPECT_EQ(Bounds(out.L1VclLOne), QRect(764, 0, 236, 350));
    EXPECT_EQ(Bounds(out.L1VclLTwo), QRect(764, 350, 236, 350));  // ends at 700, one short
    EXPECT_EQ(Bounds(out.KLineOne), QRect(0, 0, 764, 350));
    // The halves divide the full window height, not the part above the information strip: this one
    // ends at 700 although the strip starts at 701 - 20 = 681.
    EXPECT_EQ(Bounds(out.KLineTwo), QRect(0, 350, 764, 350));
    // Compared with false because the part is visible in the input and an explicit order to hide
    // it is wanted; EXPECT_FALSE would also accept an empty value.
    EXPECT_EQ(out.TechVcl1.Visible, false);
    EXPECT_FALSE(out.TechVcl1.Bounds);
    EXPECT_EQ(out.L1VclLTwo.Visible, true);
    EXPECT_FALSE(out.MinuteVcl1.Bounds);
    EXPECT_EQ(Bounds(out.panInfoForm), QRect(0, 681, 764, 20));
    EXPECT_FALSE(out.ChangKLineType);
}

TEST(MultKLineLayout, LeavesVisibilityAlreadyRight)
{
    TLayoutInput in = Level1Stock();
    in.MultKLine = true;
    in.TechVcl1.Visible = false;
    in.L1VclLTwo.Visible = true;
    const TLayoutResult out = ComputeLayout(in);
    // Tests that the optional is empty, not that it holds false: the input already has the right
    // visibility, so no change may be reported. An engaged false would fail here.
    EXPECT_FALSE(out.TechVcl1.Visible);
    EXPECT_FALSE(out.L1VclLTwo.Visible);
}

struct TSplitCase {
    int height;
    // Picks the larger share for the indicator pane. Above 350 pixels the reserve is 210 instead
    // of 110: 351 gives 141 or 241. Up to 350 the K-line heights fit 11/19 instead of 7/10,
    // rounded down: 350 gives 202 or 245.
    bool big;
    int klineHeight;
};

class TechPanelSplit : public ::testing::TestWithParam<TSplitCase> {};

TEST_P(TechPanelSplit, KLineOnTopIndicatorPaneTakesTheRest)
{
    const TSplitCase& c = GetParam();
    const TTechPanelSplit split = SplitTechPanel(QSize(600, c.height), c.big);
    EXPECT_EQ(split.KLineOne, QRect(0, 0, 600, c.klineHeight));
    // The pane's height is the remainder, not a rounded share of its own, so the two parts meet
    // without a gap or overlap even when the division is inexact.
    EXPECT_EQ(split.TechVcl1, QRect(0, c.klineHeight, 600, c.height - c.klineHeight));
}

// Proportions up to 350 pixels (integer division), a fixed reserve above.
INSTANTIATE_TEST_SUITE_P(Cases, TechPanelSplit,
                         ::testing::Values(TSplitCase{350, false, 245}, TSplitCase{351, false, 241},
                                           TSplitCase{350, true, 202}, TSplitCase{351, true, 141},
                                           TSplitCase{349, false, 244}, TSplitCase{349, true, 202},
                                           TSplitCase{19, true, 11}, TSplitCase{0, false, 0},
                                           TSplitCase{700, true, 490}));

struct TDivisionCase {
    const char* name;
    bool klinePage;
    TKLineDisplayMode mode;
    int techModuleType;
    bool templateActive;
    // Empty when the display mode leaves the part out, in which case it gets no rectangle; the
    // part that remains takes the whole area.
    std::optional<QRect> kline;
    std::optional<QRect> tech;
};

class KLineDivision : public ::testing::TestWithParam<TDivisionCase> {};

// The level-1 chart area is 764 x 660 (strip shown, information strip open).
TEST_P(KLineDivision, FollowsPageAndDisplayMode)
{
    const TDivisionCase& c = GetParam();
    TLayoutInput in = Level1Stock();
    in.KLinePageShown = c.klinePage;
    in.KLineDisplayMode = c.mode;
    in.TechModuleType = c.techModuleType;
    in.FTemplateActive = c.templateActive;
    const TLayoutResult out = ComputeLayout(in);
    EXPECT_EQ(out.KLineOne.Bounds, c.kline);
    EXPECT_EQ(out.TechVcl1.Bounds, c.tech);
    // The flag must follow the page alone, whatever the display mode, module type or template.
    EXPECT_EQ(out.ChangKLineType, c.klinePage);
}

const QRect Whole(0, 0, 764, 660);
// 660 is above the 350-pixel threshold, so the fixed reserves apply: 660 - 110 = 550 here and 660
// - 210 = 450 for the pair below.
const QRect KSmall(0, 0, 764, 550), TSmall(0, 550, 764, 110);
const QRect KBig(0, 0, 764, 450), TBig(0, 450, 764, 210);

// On the intraday page the display mode is ignored: kdmT and kdmK both give a split. There and in
// kdmKVT the template picks the larger reserve, but in kdmKT the module type does: type 0 stays
// small with a template active, and type 2 is large without one.
INSTANTIATE_TEST_SUITE_P(
    Cases, KLineDivision,
    ::testing::Values(TDivisionCase{"IntradayPage", false, kdmT, 0, false, KSmall, TSmall},
                      TDivisionCase{"IntradayPageTemplate", false, kdmK, 0, true, KBig, TBig},
                      TDivisionCase{"KVT", true, kdmKVT, 1, false, KSmall, TSmall},
                      TDivisionCase{"KVTTemplate", true, kdmKVT, 0, true, KBig, TBig},
                      TDivisionCase{"KV", true, kdmKV, 0, true, Whole, std::nullopt},
                      TDivisionCase{"K", true, kdmK, 0, false, Whole, std::nullopt},
                      TDivisionCase{"V", true, kdmV, 0, false, Whole, std::nullopt},
                      TDivisionCase{"KTNormalModule", true, kdmKT, 0, true, KSmall, TSmall},
                      TDivisionCase{"KTOtherModule", true, kdmKT, 2, false, KBig, TBig},
                      TDivisionCase{"T", true, kdmT, 0, false, std::nullopt, Whole}),
    [](const auto& info) { return info.param.name; });

struct TThresholdCase {
    int panelHeight;
    int klineHeight;
};

class DivisionThroughPass : public ::testing::TestWithParam<TThresholdCase> {};

// Chart area = panel height - 20 (information strip) - 20 (tab strip).
TEST_P(DivisionThroughPass, ChartAreaChoosesProportionOrReserve)
{
    // Heights 390, 391 and 389 leave chart areas of 350, 351 and 349, either side of the
    // threshold. One pixel more than 350 makes the K-line part shorter, 351 - 110 = 241 against
    // 245.
    TLayoutInput in = Level1Stock();
    in.Panel1.setHeight(GetParam().panelHeight);
    EXPECT_EQ(Bounds(ComputeLayout(in).KLineOne).height(), GetParam().klineHeight);
}

INSTANTIATE_TEST_SUITE_P(Cases, DivisionThroughPass,
                         ::testing::Values(TThresholdCase{390, 245}, TThresholdCase{391, 241},
                                           TThresholdCase{389, 244}));

// A plain TEST may share the name of the parameterized suite, since those cases are registered
// with the prefix Cases/.
TEST(DivisionThroughPass, Level2UsesChartHeightAboveGridAndStrips)
{
    TLayoutInput in = Level2Stock();
    // Written as the chart height plus what lies below it, so that 350 pixels remain for the chart
    // and 7/10 of them, 245, go to the K-line part.
    in.Panel1.setHeight(350 + 20 + 184 + 20);
    EXPECT_EQ(Bounds(ComputeLayout(in).KLineOne), QRect(0, 0, 593, 245));
}

struct TDockCase {
    const char* name;
    TPartSize l2;
    TPartSize l1One;
    TPartSize l1Two;
    bool multKLine;
    bool shown;
};

class DockPanelShown : public ::testing::TestWithParam<TDockCase> {};

TEST_P(DockPanelShown, SomePricePanelVisibleWithWidth)
{
    const TDockCase& c = GetParam();
    TLayoutInput in = Level1Stock();
    // All three panels are replaced, so no visibility or width from Level1Stock can affect the
    // result.
    in.L2Vcl1 = c.l2;
    in.L1VclLOne = c.l1One;
    in.L1VclLTwo = c.l1Two;
    in.MultKLine = c.multKLine;
    EXPECT_EQ(ComputeLayout(in).DockPanelShown, c.shown);
}

// A panel counts when it is visible and wider than 0; its height does not matter. The last row has
// every panel hidden in the input and still expects true, because MultKLine makes the pass show
// the second level-1 panel, so the flag must be worked out from the visibility after that change.
INSTANTIATE_TEST_SUITE_P(
    Cases, DockPanelShown,
    ::testing::Values(TDockCase{"AllHidden", {false, 407, 700}, {false, 236, 700}, {false, 236, 0}, false, false},
                      TDockCase{"AllWidthZero", {false, 0, 700}, {true, 0, 700}, {true, 0, 0}, false, false},
                      TDockCase{"Level2", {true, 407, 700}, {false, 236, 700}, {false, 236, 0}, false, true},
                      TDockCase{"Level2WidthZero", {true, 0, 700}, {false, 236, 700}, {false, 0, 0}, false, false},
                      TDockCase{"Level1", {false, 407, 700}, {true, 236, 700}, {false, 236, 0}, false, true},
                      TDockCase{"SecondShownByMultKLine", {false, 0, 0}, {false, 236, 0}, {false, 236, 0}, true,
                                true}),
    [](const auto& info) { return info.param.name; });

}  // namespace
