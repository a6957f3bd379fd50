/*
 * Tests the level-2 grid panel: its row and cell layout, the view behind each of the eight tabs,
 * and how clicks reach the strip, the sub-tabs, the icons and the short-line list. Most tests
 * start from ShownGridL2, a filled 390 x 700 panel whose feed views are recorded and not painted.
 * They then send mouse events to the viewport or take a picture and look for ink in fixed
 * rectangles. Several handlers delete the panel during its own event, to show that nothing of it
 * is used afterwards.
 */
#include "GraphKit/pricegrid/StringgridL2.h"

#include "GraphKit/intraday/GraphMinuteBase.h"

#include "PointerEvents.h"
#include "pricepanel/PanelFeedSupport.h"
#include "pricepanel/TabAreaFill.h"

#include "GridTestSupport.h"

#include <gtest/gtest.h>

#include <QPointer>

#include <functional>

#include <memory>
#include <optional>
#include <vector>

namespace {

using namespace GraphKit;
using GraphKit::GridPanels::TStringgridL2;

// The rectangles below hold for this height; at another height the short-line row and the strip
// change place or size.
constexpr int GridL2Height = 700;
// Cell rectangles of a 390 x 700 panel.
const QRect GridL2Title(195, 244, 195, 20);
// Covers rows 3 to 5 of the right column: it starts at 38 + 206 + 20 = 264 and is 186 + 16 + 216 =
// 418 high.
const QRect GridL2TabArea(195, 264, 195, 418);
// The last row, 18 pixels high, starting where the tab area ends: 264 + 418 = 682.
const QRect GridL2Strip(195, 682, 195, 18);
// Row 5 of the left column starts at 264 + 186 + 16 = 466.
const QRect GridL2ShortLines(0, 466, 195, 216);

// The grid panel with the views the base asked the feed to paint.
class RecordingGridL2 : public TStringgridL2 {
public:
    std::vector<TTabView> contents;

    // Paints nothing, so a view from the feed leaves the tab area black; this is why
    // EachTabPaintsItsView expects no ink for those tabs.
    void DrawTabContent(QPainter&, TTabView view, const QRect&) override { contents.push_back(view); }
};

// Gives the panel a size, quotes, deals and pie figures, so the level-2 views have something to
// draw. The short-line list and the ten-level prices are left to the tests that need them.
std::unique_ptr<RecordingGridL2> ShownGridL2()
{
    auto panel = std::make_unique<RecordingGridL2>();
    showAt(*panel, 390, GridL2Height);
    panel->UpdateData(PanelFeedSupport::indexWith(3000), PanelFeedSupport::stockWith(10.0F));
    auto deals = std::make_shared<TUIDealL2ListDynArray>();
    for (int i = 0; i < 6; ++i)
        deals->push_back({93000 + i, 10.2F, 500.0F, 1, 1, 3});
    // Both lists share one array, so the plain and the large-deal view have the same six rows.
    panel->SetDealL2Lists(deals);
    panel->SetDealL2LargeLists(deals);
    panel->SetPieBillData(std::make_shared<std::vector<std::int32_t>>(
        std::vector<std::int32_t>{90000, 80000, 70000, 60000, 50000, 40000, 30000, 20000}));
    return panel;
}

// Name and code carry the entry's index: entry 18 is N18 with code 300018, so a reported code
// tells which line was hit.
TUIBillShortLineDynArray GridL2ShortLineEntries(int count)
{
    TUIBillShortLineDynArray entries;
    for (int i = 0; i < count; ++i)
        entries.push_back({QStringLiteral("N%1").arg(i), 300000 + i, 100000 + i, 3, 2.0e5F});
    return entries;
}

// Tells whether a pixel inside the area differs from the background. The outermost pixel on each
// side is skipped, since a cell's frame line there would count as content; bottom() and right()
// are the last pixels inside a QRect, so the strict comparison leaves them out.
bool GridL2Inked(const QImage& image, const QRect& area, QRgb background)
{
    for (int y = area.top() + 1; y < area.bottom(); ++y)
        for (int x = area.left() + 1; x < area.right(); ++x)
            if (image.pixel(x, y) != background)
                return true;
    return false;
}

TEST(GridL2Layout, RowsByClientHeight)
{
    using Heights = std::array<int, GridPanels::StringgridL2RowCount>;
    struct Case {
        int clientHeight;
        Heights heights;
    };
    // The fixed rows take 38 + 206 + 20 + 186 + 16 + 18 = 484 pixels and row 5 gets the rest: 700
    // - 484 = 216. At 300 the rest would be -184, which becomes 0.
    const Case cases[] = {
        {700, {38, 206, 20, 186, 16, 216, 18}},
        {484, {38, 206, 20, 186, 16, 0, 18}},
        {300, {38, 206, 20, 186, 16, 0, 18}},  // never below 0
    };
    for (const Case& c : cases)
        EXPECT_EQ(GridPanels::StringgridL2RowHeights(c.clientHeight), c.heights) << c.clientHeight;
}

TEST(GridL2Layout, FrameLinesAtTheCellsBottoms)
{
    struct Case {
        int col;
        int row;
        bool line;
    };
    // In column 1 rows 3 to 5 form one tab area, so the line is missing under rows 3 and 4 and
    // appears under row 5.
    const Case cases[] = {
        {0, 0, true}, {1, 0, true},  {0, 3, true},  {1, 3, false}, {1, 4, false},
        {0, 4, true}, {0, 5, false}, {1, 5, true},  {0, 6, false}, {1, 6, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GridPanels::StringgridL2BottomLine(c.col, c.row), c.line) << c.col << "," << c.row;
}

TEST(GridL2Layout, TabAreaIsColumnOneRowsThreeToFive)
{
    TStringgridL2 panel;
    showAt(panel, 390, GridL2Height);
    for (int row = 0; row < GridPanels::StringgridL2RowCount; ++row)
        for (int col = 0; col < 2; ++col) {
            const bool inArea = col == 1 && row >= 3 && row <= 5;
            // Compared only for cells inside the area; for the others the return value alone is
            // checked.
            QRect rect;
            EXPECT_EQ(panel.IsBotDataRow(row, col), inArea) << col << "," << row;
            EXPECT_EQ(panel.CheckTabClientArean(col, row, rect), inArea) << col << "," << row;
            if (inArea) {
                EXPECT_EQ(rect, GridL2TabArea);
            }
        }
    // Starts at the top of row 4, 264 + 186 = 450, and stops one pixel above the strip, which
    // gives a height of 231.
    EXPECT_EQ(panel.BillDrawRect(), QRect(195, 450, 195, 700 - 18 - 1 - 450));
}

TEST(GridL2, EachTabPaintsItsView)
{
    struct Case {
        int tab;
        std::optional<TTabView> content;  // a view the base asks the feed for
        bool inked;                       // the level-2 views ink the tab area
        // No value means the graph is not placed over the tab area; false stands for the stock's
        // graph and true for the index's.
        std::optional<bool> graphOfIndex; // the mini graph drawn over the tab area
    };
    const Case cases[] = {
        {0, std::nullopt, true, std::nullopt},       {1, TTabView::Deal, false, std::nullopt},
        {2, std::nullopt, false, false},             {3, std::nullopt, true, std::nullopt},
        {4, std::nullopt, true, std::nullopt},       {5, std::nullopt, false, true},
        {6, TTabView::Finance, false, std::nullopt}, {7, TTabView::Notice, false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        // A new panel for each tab, so recorded views and the graph's bounds from an earlier tab
        // can't satisfy a later case.
        auto panel = ShownGridL2();
        // The graph has to exist before the tab is selected, as it is read through MiniGraph() for
        // every tab below.
        panel->InitMiniGraph();
        panel->SetTabIndex(c.tab);
        const QImage image = shot(*panel);
        if (c.content) {
            // The last entry is compared because showing the panel and taking the picture may each
            // ask for a view.
            EXPECT_TRUE(!panel->contents.empty() && panel->contents.back() == *c.content);
        } else {
            EXPECT_TRUE(panel->contents.empty());
        }
        EXPECT_EQ(GridL2Inked(image, GridL2TabArea, qRgb(0, 0, 0)), c.inked);
        const TGraphMinuteBase& graph = *panel->MiniGraph();
        // Tabs 2 and 5 leave no ink in the picture, so the graph's bounds show whether it was
        // placed there.
        EXPECT_EQ(graph.GetBoundsRect() == GridL2TabArea, c.graphOfIndex.has_value());
        if (c.graphOfIndex) {
            EXPECT_EQ(graph.IsIndex, *c.graphOfIndex);
        }
        EXPECT_TRUE(GridL2Inked(image, GridL2Title, qRgb(0, 0, 0))) << "the title row";
        EXPECT_EQ(panel->Views().PieVisible(), c.tab == L2DistributionTab);
    }
}

TEST(GridL2, APanelWithoutShortLineRowsStillPaintsTheTabArea)
{
    auto panel = ShownGridL2();
    // At 484 row 5 has no height, so the tab area shrinks to rows 3 and 4: 186 + 16 = 202 pixels.
    panel->resize(390, 484);
    const QImage image = shot(*panel);
    EXPECT_TRUE(GridL2Inked(image, QRect(195, 264, 195, 202), qRgb(0, 0, 0)));
}

// The bid side spans rows 2 and 3 and the short-line list rows 5 and 6: each is drawn once from
// the lower row on screen, and from the upper one when the lower one is cut off.
TEST(GridL2, TwoRowPartsShowWhenTheirLowerRowIsCutOff)
{
    auto panel = ShownGridL2();
    panel->SetBuyTop10Price(std::make_shared<const std::vector<float>>(10, 9.9F));
    panel->SetBuyTop10Volum(std::make_shared<const std::vector<float>>(10, 5000.0F));
    panel->SetShortLineList(GridL2ShortLineEntries(3));
    // Row 2 of the left column, the upper of the two rows the bid side spans.
    const QRect firstBidLine(0, 244, 195, 20);
    EXPECT_TRUE(GridL2Inked(shot(*panel), firstBidLine, qRgb(0, 0, 0)));
    // Row 3 is now off screen and row 2 shows 262 - 244 = 18 of its 20 pixels, so the bid side has
    // to be drawn from row 2.
    panel->resize(390, 262);  // row 3 starts at 264
    EXPECT_TRUE(GridL2Inked(shot(*panel), QRect(0, 244, 195, 18), qRgb(0, 0, 0)));

    // Row 5 is 500 - 484 = 16 high here, so the 30 pixels checked reach into row 6, which starts
    // at 482.
    panel->resize(390, 500);  // rows 5 and 6 both shown
    EXPECT_TRUE(GridL2Inked(shot(*panel), QRect(0, 466, 195, 30), qRgb(0, 0, 0)));
}

TEST(GridL2, StatisticsNotAvailableShowThePictures)
{
    auto panel = ShownGridL2();
    QImage info(30, 30, QImage::Format_RGB32);
    info.fill(Qt::white);
    panel->SetNAInfoBitmap(info);
    // The deals and pie figures set by ShownGridL2 are still there; the flag must win over them.
    panel->SetNA(true);
    for (const int tab : {3, 4}) {
        // Called in both passes; the second goes on to ShowPercentBill, which brings up tab 4.
        panel->ShowHugeBill();
        if (tab == 4)
            panel->ShowPercentBill();
        const QImage image = shot(*panel);
        // The panel's background is black, so white here can come from the information picture set
        // above.
        EXPECT_EQ(image.pixel(GridL2TabArea.left() + 100, GridL2TabArea.top() + 50), qRgb(255, 255, 255)) << tab;
        EXPECT_FALSE(panel->Views().PieVisible());
    }
}

TEST(GridL2, StripClickSelectsTheTabUnderIt)
{
    struct Case {
        int dx;
        int tab;
    };
    // slots of 195 div 8 + 1 = 25 pixels, drawn and hit alike
    const Case cases[] = {{1, 0}, {24, 0}, {25, 1}, {99, 3}, {100, 4}, {174, 6}, {175, 7}, {193, 7}};
    // The pairs 24 and 25, 99 and 100, 174 and 175 lie on either side of a slot edge. Eight slots
    // of 25 would need 200 pixels, so the last one is cut to 20, from 175 to 194.
    for (const Case& c : cases) {
        auto panel = ShownGridL2();
        GraphKitTest::clickAt(*panel->viewport(), GridL2Strip.topLeft() + QPoint(c.dx, 5));
        EXPECT_EQ(panel->TabIndex(), c.tab) << c.dx;
    }
}

TEST(GridL2, TheOwnerMayRefuseATabOrFreeThePanel)
{
    auto panel = ShownGridL2();
    std::vector<int> asked;
    panel->SetOnTabChange([&](QObject*, int tab, bool& allowChange) {
        asked.push_back(tab);
        allowChange = false;
    });
    // 60 div 25 = 2, so the handler is asked about tab 2.
    GraphKitTest::clickAt(*panel->viewport(), GridL2Strip.topLeft() + QPoint(60, 5));
    EXPECT_EQ(asked, std::vector<int>{2});
    EXPECT_EQ(panel->TabIndex(), 0);

    auto* freed = new TStringgridL2;
    showAt(*freed, 390, GridL2Height);
    QPointer<TStringgridL2> alive(freed);
    freed->SetOnTabChange([&](QObject*, int, bool&) { delete alive.data(); });
    // Only a press is sent: the handler has freed the panel by then, and a release would need its
    // viewport.
    GraphKitTest::pressAt(*freed->viewport(), GridL2Strip.topLeft() + QPoint(60, 5));
    EXPECT_TRUE(alive.isNull());
}

TEST(GridL2, AHandlerMayFreeThePanel)
{
    using Arm = void (*)(TStringgridL2&, const std::function<void()>&);
    // Arm connects the freeing callback to one event and sets up what that event needs; at is the
    // point in the viewport that raises it.
    struct Case {
        const char* name;
        Arm arm;
        QPoint at;
        bool doubleClick;
    };
    const Case cases[] = {
        {"hide icon", [](TStringgridL2& p, const std::function<void()>& f) { p.SetOnHideClick([f](QObject*) { f(); }); },
         QPoint(8, 16), false},
        {"level switch",
         [](TStringgridL2& p, const std::function<void()>& f) { p.SetOnChangeL1L2Click([f](QObject*) { f(); }); },
         QPoint(28, 16), false},
        {"sub-tab",
         [](TStringgridL2& p, const std::function<void()>& f) {
             // The sub-tabs belong to this view, so it has to be shown first; the click at 150
             // then switches to the order view and raises the event.
             p.ShowPercentBill();
             p.SetOnBillReviewChanged([f](QObject*) { f(); });
         },
         GridL2Title.topLeft() + QPoint(150, 5), false},
        {"options icon",
         [](TStringgridL2& p, const std::function<void()>& f) {
             QImage options(12, 12, QImage::Format_RGB32);
             options.fill(Qt::white);
             p.SetShortLineOptIcon(options);
             p.SetOnShortLineOptClick([f](QObject*) { f(); });
         },
         QPoint(185, 452), false},
        {"short line",
         [](TStringgridL2& p, const std::function<void()>& f) {
             // A double click needs a line under it: 5 pixels down is within the first 18-pixel
             // line.
             p.SetShortLineList(GridL2ShortLineEntries(3));
             p.SetOnDblClickShortLine([f](QString&) { f(); });
         },
         GridL2ShortLines.topLeft() + QPoint(30, 5), true},
    };
    for (const Case& c : cases) {
        auto* panel = new TStringgridL2;
        showAt(*panel, 390, GridL2Height);
        QPointer<TStringgridL2> alive(panel);
        // Deletes through the QPointer, so a second call would delete null and do no harm.
        c.arm(*panel, [&alive] { delete alive.data(); });
        GraphKitTest::sendMouse(*panel->viewport(), c.doubleClick ? QEvent::MouseButtonDblClick : QEvent::MouseButtonPress,
                                c.at, Qt::LeftButton, Qt::LeftButton);
        EXPECT_TRUE(alive.isNull()) << c.name;
        // Null when the handler has run; otherwise this frees the panel of a failed case.
        delete alive.data();
    }
}

TEST(GridL2, SubTabsSwitchAtTheSplit)
{
    auto panel = ShownGridL2();
    int changes = 0;
    panel->SetOnBillReviewChanged([&](QObject*) { ++changes; });
    panel->ShowPercentBill();
    struct Case {
        int dx;
        bool orderView;
        int changes;
    };
    // The split lies between 77 and 78. The count runs on through the cases: clicking the sub-tab
    // that is already chosen, as 77 and 150 do, raises no event.
    const Case cases[] = {{77, false, 0}, {78, true, 1}, {150, true, 1}, {30, false, 2}};
    for (const Case& c : cases) {
        GraphKitTest::clickAt(*panel->viewport(), GridL2Title.topLeft() + QPoint(c.dx, 5));
        EXPECT_EQ(panel->IsOrderView(), c.orderView) << c.dx;
        EXPECT_EQ(changes, c.changes) << c.dx;
    }
}

TEST(GridL2, OrderCountsStartAtZero)
{
    auto panel = ShownGridL2();
    EXPECT_EQ(panel->BuyOrderCount(), 0);
    EXPECT_EQ(panel->SellOrderCount(), 0);
    panel->SetBuyOrderCount(5);
    panel->SetSellOrderCount(9);
    EXPECT_EQ(panel->BuyOrderCount(), 5);
    EXPECT_EQ(panel->SellOrderCount(), 9);
    // ClearData has to reset the counts as well, or the old security's figures would remain on the
    // panel.
    panel->ClearData();
    EXPECT_EQ(panel->BuyOrderCount(), 0);
    EXPECT_EQ(panel->SellOrderCount(), 0);
}

TEST(GridL2, ShortLinesScrollAndDoubleClickThroughThePanel)
{
    auto panel = ShownGridL2();
    // A list longer than its room opens at its end: 30 entries less 12 lines puts entry 18 on top.
    panel->SetShortLineList(GridL2ShortLineEntries(30));
    // room for 216 div 18 = 12 lines
    EXPECT_EQ(panel->Views().ShortLines().Top(), 18);
    const QPoint up = panel->Views().ShortLines().Arrows().UpRect().center();
    // The arrows keep a margin inside the list's right edge.
    EXPECT_EQ(panel->Views().ShortLines().Arrows().UpRect().right(), GridL2ShortLines.right() - 3);
    GraphKitTest::clickAt(*panel->viewport(), up);
    EXPECT_EQ(panel->Views().ShortLines().Top(), 17);

    QStringList codes;
    panel->SetOnDblClickShortLine([&](QString& code) { codes << code; });
    // 18 + 5 pixels down is the second line. With entry 17 on top after the scroll, that line
    // holds entry 18, code 300018.
    const QPoint line = GridL2ShortLines.topLeft() + QPoint(30, 18 + 5);
    GraphKitTest::sendMouse(*panel->viewport(), QEvent::MouseButtonDblClick, line, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(codes, QStringList{QStringLiteral("300018")});
    // The panel keeps the code after the event, so it can be read outside the handler too.
    EXPECT_EQ(panel->DblClickCode(), QStringLiteral("300018"));
}

TEST(GridL2, ResizingMovesTheArrowsToTheListsRight)
{
    TStringgridL2 panel;
    showAt(panel, 390, 600);
    // The first layout was made for 600 pixels; the arrows have to fit the list's rectangle after
    // the resize too.
    panel.resize(390, GridL2Height);
    const QRect up = panel.Views().ShortLines().Arrows().UpRect();
    EXPECT_EQ(up.top(), GridL2ShortLines.top() + 2);
    // The arrow must be drawn exactly where it is hit, or clicks would miss it.
    EXPECT_EQ(panel.Views().ShortLines().Arrows().UpDrawRect(), up);
}

TEST(GridL2, WithoutTheQuoteObjectTheTabAreaShowsThePanelColour)
{
    // The size is fixed at 390 x 700, so the lambda can return the constant rectangle without
    // asking the panel.
    PanelFeedSupport::expectTheTabAreaIsFilledWithoutTheModesQuote<TStringgridL2>(
        {390, GridL2Height}, {L2DealTab, L2TicksTab}, [](const TStringgridL2&) { return GridL2TabArea; });
}

}  // namespace
