/*
 * Exercises the level two views: which view a tab selects, what is painted into the tab area, and
 * how clicks on the title, the tab strip and the short-line list are handled. The feed holds the
 * market data and the selected tab, the views object holds display state such as the order view
 * and the scroll position, and painting brings the two together. Clicks can run callbacks that
 * delete the panel, so the click methods report whether it is still alive.
 */
#include "GraphKit/pricepanel/L2PanelViews.h"

#include "pricepanel/InkBounds.h"
#include "pricepanel/PanelFeedSupport.h"

#include <gtest/gtest.h>

#include <QObject>
#include <QPointer>

#include <memory>
#include <optional>
#include <vector>

namespace {

using namespace GraphKit;
using PanelFeedSupport::TestPanelFeed;
using pricepaneltest::InkBounds;

// The areas fit a canvas of 390 by 700: the title ends where the tab area starts, at y 264, and
// the strip ends at the bottom edge. The short-line list has room for ten rows of 18 pixels.
const QRect ViewsTabArea(195, 264, 195, 400);
const QRect ViewsTitle(195, 244, 195, 20);
const QRect ViewsStrip(195, 682, 195, 18);
const QRect ViewsShortLineList(0, 466, 195, 180);

// The last field, 7, is the DealCount that ClearData leaves alone. A count of 0 gives an empty
// list, not a null pointer.
TPanelDeals ViewsDeals(int count, std::uint8_t bigOrder = 0)
{
    auto deals = std::make_shared<TUIDealL2ListDynArray>();
    for (int i = 0; i < count; ++i)
        deals->push_back({93000 + i, 10.5F, 300.0F + float(i), 1, bigOrder, 7});
    return deals;
}

// Entry i has the code 600000 + i, so a code read back tells which entry was hit.
TUIBillShortLineDynArray ViewsShortLineEntries(int count)
{
    TUIBillShortLineDynArray entries;
    for (int i = 0; i < count; ++i)
        entries.push_back({QStringLiteral("S%1").arg(i), 600000 + i, 93000 + i, 1 + i % 6, 1.5e5F});
    return entries;
}

struct L2PanelViewsWithStock : ::testing::Test {
    L2PanelViewsWithStock()
    {
        feed.UpdateData(PanelFeedSupport::indexWith(3000), PanelFeedSupport::stockWith(10.0F));
        feed.SetDealL2Lists(ViewsDeals(5, 1));
        feed.SetDealL2LargeLists(ViewsDeals(4));
        views.SetPieBillData(std::make_shared<std::vector<std::int32_t>>(
            std::vector<std::int32_t>{500000, 40000, 30000, 2000, 600000, 30000, 20000, 1000}));
    }

    // Selects the tab in the feed, where it stays selected after the call, and returns the bounds
    // of what was painted.
    QRect Paint(int tab)
    {
        feed.SetTabIndex(tab);
        return InkBounds([&](QPainter& canvas) { views.PaintTabArea(canvas, feed, {ViewsTabArea, 700}, 0x202020); },
                         {390, 700});
    }

    TestPanelFeed feed;
    TL2PanelViews views;
};

TEST(L2PanelViews, EachTabShowsItsView)
{
    struct Case {
        int tab;
        bool na;
        TL2TabView view;
        TTabView baseView;
    };
    // With the flag set, tabs 3 and 4 turn to NotAvailable while 0 and 5 keep their views.
    // L2BaseView names a view where the first function answers Base, and None elsewhere. Tabs -1
    // and 8 lie just outside the range.
    const Case cases[] = {
        {-1, false, TL2TabView::None, TTabView::None},
        {0, false, TL2TabView::Ticks, TTabView::None},
        {0, true, TL2TabView::Ticks, TTabView::None},
        {1, false, TL2TabView::Base, TTabView::Deal},
        {2, false, TL2TabView::Base, TTabView::StockGraph},
        {3, false, TL2TabView::LargeDeals, TTabView::None},
        {3, true, TL2TabView::NotAvailable, TTabView::None},
        {4, false, TL2TabView::Distribution, TTabView::None},
        {4, true, TL2TabView::NotAvailable, TTabView::None},
        {5, true, TL2TabView::Base, TTabView::IndexGraph},
        {6, false, TL2TabView::Base, TTabView::Finance},
        {7, false, TL2TabView::Base, TTabView::Notice},
        {8, false, TL2TabView::None, TTabView::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "tab " << c.tab << " na " << c.na);
        EXPECT_EQ(L2TabViewOf(c.tab, c.na), c.view);
        EXPECT_EQ(L2BaseView(c.tab), c.baseView);
    }
}

TEST_F(L2PanelViewsWithStock, LevelTwoTabsPaintTheirViewsOverTheTabAreaOnly)
{
    for (const int tab : {0, 3, 4}) {
        SCOPED_TRACE(tab);
        const QRect ink = Paint(tab);
        EXPECT_FALSE(ink.isEmpty());
        EXPECT_TRUE(QRect(0, 0, 390, 700).contains(ink));
        EXPECT_GE(ink.left(), ViewsTabArea.left());
    }
    for (const int tab : {1, 2, 5, 6, 7, -1})
        EXPECT_TRUE(Paint(tab).isEmpty()) << tab;
}

TEST_F(L2PanelViewsWithStock, DealViewsNeedTheStockAndTheTicks)
{
    // Black is the untouched canvas and grey 0x20 the panel colour passed in, so a pixel of
    // another colour means that a view drew its content.
    const auto onlyPanelColour = [&](TPanelFeed& painted, int tab) {
        painted.SetTabIndex(tab);
        QImage image(390, 700, QImage::Format_RGB32);
        image.fill(Qt::black);
        {
            QPainter canvas(&image);
            views.PaintTabArea(canvas, painted, {ViewsTabArea, 700}, 0x202020);
        }
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) != qRgb(0, 0, 0) && image.pixel(x, y) != qRgb(0x20, 0x20, 0x20))
                    return false;
        return true;
    };
    // no ticks: the large deals are not drawn either
    feed.SetDealL2Lists(ViewsDeals(0));
    EXPECT_TRUE(onlyPanelColour(feed, 0));
    EXPECT_TRUE(onlyPanelColour(feed, 3));

    // Ticks alone are not enough: without stock data the tick tab stays blank despite its five
    // deals.
    TestPanelFeed withoutStock;
    withoutStock.SetDealL2Lists(ViewsDeals(5));
    withoutStock.SetTabIndex(0);
    EXPECT_TRUE(InkBounds([&](QPainter& canvas) { views.PaintTabArea(canvas, withoutStock, {ViewsTabArea, 700}, 0x202020); },
                          {390, 700})
                    .isEmpty());
}

TEST_F(L2PanelViewsWithStock, NotAvailableShowsItsPicturesOnTheStatisticsTabs)
{
    QImage info(40, 20, QImage::Format_RGB32);
    info.fill(Qt::white);
    views.SetNAInfoBitmap(info, 0);
    // SetNA returns whether the flag changed, hence true and then false for the same value.
    EXPECT_TRUE(views.SetNA(true));
    EXPECT_FALSE(views.SetNA(true));
    const auto whiteAt = [&](int tab) {
        feed.SetTabIndex(tab);
        QImage image(390, 700, QImage::Format_RGB32);
        image.fill(Qt::black);
        QPainter canvas(&image);
        views.PaintTabArea(canvas, feed, {ViewsTabArea, 700}, 0x202020);
        // Probes pixel (294, 309), which the white picture covers when the tab shows it.
        return image.pixel(ViewsTabArea.left() + 94 + 5, ViewsTabArea.top() + 40 + 5) == qRgb(255, 255, 255);
    };
    EXPECT_TRUE(whiteAt(3));
    EXPECT_TRUE(whiteAt(4));
    EXPECT_FALSE(whiteAt(0));
}

TEST_F(L2PanelViewsWithStock, PieShowsOnlyOnTheDistributionTabWithStatistics)
{
    struct Case {
        int tab;
        bool na;
        bool visible;
    };
    for (const Case c : {Case{4, false, true}, Case{4, true, false}, Case{0, false, false}, Case{3, false, false},
                         Case{7, false, false}}) {
        views.SetNA(c.na);
        // PieVisible takes no feed, so the views learn the tab from painting and the check has to
        // come after it.
        Paint(c.tab);
        EXPECT_EQ(views.PieVisible(), c.visible) << c.tab << " " << c.na;
    }
}

TEST_F(L2PanelViewsWithStock, OrderCountsStartAtZeroAndClearToZero)
{
    EXPECT_EQ(views.BuyOrderCount(), 0);
    EXPECT_EQ(views.SellOrderCount(), 0);
    views.SetBuyOrderCount(12);
    views.SetSellOrderCount(34);
    EXPECT_EQ(views.BuyOrderCount(), 12);
    EXPECT_EQ(views.SellOrderCount(), 34);
    views.ClearData(feed);
    EXPECT_EQ(views.BuyOrderCount(), 0);
    EXPECT_EQ(views.SellOrderCount(), 0);
}

TEST_F(L2PanelViewsWithStock, ClearDataZeroesTheDealsButTheirCounts)
{
    // The feed shares this list with its owner, so ClearData must not zero it in place: the feed
    // ends up with three zeroed deals while the owner's first time is still 93000.
    const TPanelDeals owners = ViewsDeals(3, 1);
    feed.SetDealL2Lists(owners);
    views.ClearData(feed);
    ASSERT_EQ(feed.DealL2Lists().size(), 3U);
    for (const TUIDealL2List& deal : feed.DealL2Lists()) {
        EXPECT_EQ(deal.Moment, 0);
        EXPECT_EQ(deal.Price, 0.0F);
        EXPECT_EQ(deal.BigOrder, 0);
        EXPECT_EQ(deal.DealCount, 7);
    }
    EXPECT_EQ(feed.DealL2LargeLists().size(), 4U);
    EXPECT_EQ(owners->front().Moment, 93000) << "the owner's list is left as it is";
}

TEST_F(L2PanelViewsWithStock, SubTabsSwitchTheViewOnTheDistributionTabOnly)
{
    QObject panel;
    int changes = 0;
    views.SetOnBillReviewChanged([&](QObject* sender) {
        EXPECT_EQ(sender, &panel);
        ++changes;
    });
    struct Case {
        int tab;
        int x;
        bool orderView;
        int changes;
    };
    // The cases build on one another and changes is a running total. On the distribution tab,
    // offsets up to 77 pick the left side and 78 onwards the right; clicking the side already
    // active raises no event.
    const Case cases[] = {
        {0, ViewsTitle.left() + 150, false, 0},  // another tab: no switch
        {4, ViewsTitle.left() + 77, false, 0},   // the active side again
        {4, ViewsTitle.left() + 78, true, 1},
        {4, ViewsTitle.left() + 150, true, 1},
        {4, ViewsTitle.left() + 10, false, 2},
    };
    for (const Case& c : cases) {
        feed.SetTabIndex(c.tab);
        // True means that the panel survived the click, not that the view switched.
        EXPECT_TRUE(views.ClickTitle(panel, feed, ViewsTitle, c.x));
        EXPECT_EQ(views.IsOrderView(), c.orderView) << c.x;
        EXPECT_EQ(changes, c.changes) << c.x;
    }
}

TEST_F(L2PanelViewsWithStock, StripClickSelectsTheTabUnderItUnlessTheOwnerRefuses)
{
    QObject panel;
    std::optional<bool> allow;
    std::vector<int> asked;
    feed.SetOnTabChange([&](QObject*, int tab, bool& allowChange) {
        asked.push_back(tab);
        allowChange = *allow;
    });
    // The tab is the offset divided by 25: 174 gives 6, 175 gives 7, and so does the last pixel,
    // 194. In the last case offset 60 asks for tab 2, the handler refuses, and tab 7 stays
    // selected.
    struct Case {
        int x;
        std::optional<bool> allow;
        int tab;
    };
    // grid form: slots of 195 div 8 + 1 = 25 pixels, drawn and hit alike
    const Case cases[] = {
        {ViewsStrip.left(), true, 0},        {ViewsStrip.left() + 24, true, 0}, {ViewsStrip.left() + 25, true, 1},
        {ViewsStrip.left() + 174, true, 6}, {ViewsStrip.left() + 175, true, 7}, {ViewsStrip.right(), true, 7},
        {ViewsStrip.left() + 60, false, 7},
    };
    for (const Case& c : cases) {
        allow = c.allow;
        EXPECT_TRUE(views.ClickStrip(panel, feed, ViewsStrip, c.x));
        EXPECT_EQ(feed.TabIndex(), c.tab) << c.x;
    }
    EXPECT_EQ(asked.back(), 2);
}

TEST_F(L2PanelViewsWithStock, HandlersMayFreeThePanel)
{
    auto* strip = new QObject;
    feed.SetOnTabChange([&](QObject* sender, int, bool&) { delete sender; });
    EXPECT_FALSE(views.ClickStrip(*strip, feed, ViewsStrip, ViewsStrip.left() + 60));

    auto* title = new QObject;
    views.SetOnBillReviewChanged([](QObject* sender) { delete sender; });
    // The handler runs only on a real switch, which takes the distribution tab and a click on the
    // side not yet active.
    feed.SetTabIndex(L2DistributionTab);
    EXPECT_FALSE(views.ClickTitle(*title, feed, ViewsTitle, ViewsTitle.left() + 150));

    auto* list = new QObject;
    // This callback receives a code but no sender, so the panel is reached through a QPointer,
    // which turns null once the object is deleted.
    QPointer<QObject> listAlive(list);
    views.SetShortLineList(ViewsShortLineEntries(3), ViewsShortLineList.height());
    views.SetOnDblClickShortLine([&](QString&) { delete listAlive.data(); });
    const TShortLinePress press = views.PressShortLines(*list, ViewsShortLineList, ViewsShortLineList.topLeft() + QPoint(20, 20), true);
    EXPECT_FALSE(press.alive);
    // The entry is reported even though the panel is gone: 20 / 18 gives row 1 of an unscrolled
    // list.
    EXPECT_EQ(press.entry, 1);
}

TEST_F(L2PanelViewsWithStock, ShortLinesScrollAndNameTheDoubleClickedEntry)
{
    QObject panel;
    views.LayoutShortLines(ViewsShortLineList);
    views.SetShortLineList(ViewsShortLineEntries(30), ViewsShortLineList.height());
    // Setting the list scrolls it to the end: 30 entries less the 10 visible rows puts entry 20 on
    // top.
    EXPECT_EQ(views.ShortLines().Top(), 20);

    const QPoint up = views.ShortLines().Arrows().UpRect().center();
    TShortLinePress press = views.PressShortLines(panel, ViewsShortLineList, up, false);
    EXPECT_TRUE(press.scrolled);
    EXPECT_EQ(views.ShortLines().Top(), 19);
    views.ReleaseShortLines();

    QStringList codes;
    views.SetOnDblClickShortLine([&](QString& code) { codes << code; });
    // y 39 falls in row 2, and with entry 19 on top that is entry 21.
    press = views.PressShortLines(panel, ViewsShortLineList, ViewsShortLineList.topLeft() + QPoint(20, 2 * 18 + 3), true);
    EXPECT_EQ(press.entry, 21);
    EXPECT_EQ(codes, QStringList{QStringLiteral("600021")});
    EXPECT_EQ(views.DblClickCode(), QStringLiteral("600021"));

    views.SetShortLineList(ViewsShortLineEntries(3), ViewsShortLineList.height());
    // y 90 falls in row 5, past the three entries, so no callback runs and the list of codes does
    // not grow.
    press = views.PressShortLines(panel, ViewsShortLineList, ViewsShortLineList.topLeft() + QPoint(20, 5 * 18), true);
    EXPECT_EQ(press.entry, -1) << "below the last entry";
    EXPECT_EQ(codes.size(), 1);
}

TEST_F(L2PanelViewsWithStock, ShortLineOptionsIconRaisesItsEvent)
{
    QObject panel;
    QImage icon(12, 12, QImage::Format_RGB32);
    icon.fill(Qt::white);
    views.SetShortLineOptIcon(icon);
    int clicks = 0;
    views.SetOnShortLineOptClick([&](QObject*) { ++clicks; });
    const QRect cell(0, 450, 195, 16);
    // Both clicks return true because the panel survives, but just one of them, near the right
    // edge, hits the icon.
    EXPECT_TRUE(views.ClickShortLineTitle(panel, cell, QPoint(cell.right() - 5, cell.top() + 3)));
    EXPECT_TRUE(views.ClickShortLineTitle(panel, cell, QPoint(cell.left() + 50, cell.top() + 3)));
    EXPECT_EQ(clicks, 1);
}

}  // namespace
