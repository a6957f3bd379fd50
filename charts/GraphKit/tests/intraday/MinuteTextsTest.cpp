/*
 * Checks the texts around the intraday graph: title limits, overlay names with their hit boxes,
 * axis labels, tab captions and the scroller for captions that are too wide. Most tests draw a
 * page and count text colours in the margins around the plot, or read the scales and boxes the
 * draw left behind. The caption and limit queries also answer without a draw. The last tests
 * settle who owns a scroller: the graph deletes one it made and leaves alone one it was handed.
 */
#include "GraphKit/intraday/GraphMinuteBase.h"

#include "intraday/MinutePaintPage.h"

#include "ZorControl/general/paint/RoundReal.h"
#include "ZorControl/general/scroller/Scroller.h"

#include <QPointer>
#include <QWidget>

#include <gtest/gtest.h>

#include <optional>

namespace {

using namespace GraphKit;
using namespace graphkittest;

// Pufa and Ping An overlaid; Pufa named twice.
void ShowOverlays(PaintPage& page)
{
    // Ping An trades about 12 and Pufa about 10, so the two only fit one graph on a percentage
    // scale. Naming Pufa in slots 0 and 2 gives the tests a duplicate to drop.
    page.trade(PingAn, 12.0F, 7);
    page.graph.MultStockMode = true;
    page.graph.SetMultStock(0, QString::number(Pufa));
    page.graph.SetMultStock(1, QString::number(PingAn));
    page.graph.SetMultStock(2, QString::number(Pufa));
}

// The areas the texts lie in around the plotting area.
struct TextAreas {
    // Takes the rectangles from the plot's edges as they are now, so build it after the draw. The
    // left and right areas stop short of the plot, which keeps the frame's pixels out of the label
    // counts, and the right and time areas end at the last column and row of the image.
    explicit TextAreas(const PaintPage& page)
        : title(page.plotLeft(), 0, page.plotRight() - page.plotLeft(), page.plotTop()),
          left(0, page.plotTop(), page.plotLeft() - 1, page.plotBottom() - page.plotTop()),
          right(page.plotRight() + 2, page.plotTop(), Width - page.plotRight() - 2, page.plotBottom() - page.plotTop()),
          time(0, page.plotBottom() + 1, Width, Height - page.plotBottom() - 1)
    {
    }
    QRect title;
    QRect left;
    QRect right;
    QRect time;
};

TEST(MinuteTextsTest, AFullGraphLabelsEverySide)
{
    PaintPage page;
    ShowOverlays(page);
    page.draw();
    const TextAreas areas(page);
    EXPECT_GT(page.count(areas.title, TitleText), 0);  // the limit captions
    EXPECT_GT(page.count(areas.title, PriceUp), 0);    // and prices
    EXPECT_GT(page.count(areas.title, PriceDown), 0);
    EXPECT_GT(page.count(areas.time, AxisText), 0);
    EXPECT_GT(page.count(areas.right, PriceUp), 0);
    EXPECT_GT(page.count(areas.right, PriceDown), 0);
    EXPECT_GT(page.count(areas.left, PriceUp), 0);
    EXPECT_GT(page.count(areas.left, PriceSame), 0);  // the previous close
    EXPECT_GT(page.count(areas.left, VolumeLine), 0);  // the volume labels
}

TEST(MinuteTextsTest, AMiniGraphDrawsOnlyTheGridAndTheLeftLabels)
{
    PaintPage page;
    // This one option is the whole set, so the title, the time axis and the right labels are all
    // off.
    page.graph.SetOutlineOptions({oloShortVolTitle});
    page.draw();
    const TextAreas areas(page);
    for (const TColor color : {TitleText, Normal, PriceUp, PriceDown})
        EXPECT_EQ(page.count(areas.title, color), 0) << color;
    EXPECT_EQ(page.count(areas.time, AxisText), 0);
    EXPECT_EQ(page.count(areas.right, PriceUp), 0);
    EXPECT_EQ(page.count(areas.right, PriceDown), 0);
    EXPECT_GT(page.count(areas.left, PriceUp), 0);
    EXPECT_GT(page.count(areas.left, PriceDown), 0);
    EXPECT_GT(page.count(areas.left, VolumeLine), 0);
    // One row height below the plot's top, rounded to a pixel, must still be a grid line: the grid
    // stays when the texts go.
    EXPECT_TRUE(page.gridRowAt(page.plotTop() + ZorControl::RoundReal(page.rowHeight())));
}

struct LimitCase {
    const char* name;
    // Fraction of the price of 10, so 0.1 expects 11 and 9, and 0.05 expects 10.5 and 9.5; nullopt
    // expects no limits at all.
    std::optional<float> limit;
};

class MinuteTitleLimitTest : public ::testing::TestWithParam<LimitCase> {};

TEST_P(MinuteTitleLimitTest, TheNameSetsTheLimits)
{
    constexpr int Code = 600010;
    PaintPage page;
    page.centre.store->AddSecurity(10, Code, QStringLiteral("X"), QString::fromUtf8(GetParam().name), 10.0F, 0, 100);
    page.trade(Code, 10.0F);
    page.graph.SetCodeNum(Code);
    page.draw();
    const auto limits = page.graph.TitleLimits();
    // Both sides must agree before going on, so that the parameter holds a value wherever it is
    // dereferenced below.
    ASSERT_EQ(limits.has_value(), GetParam().limit.has_value());
    if (limits) {
        EXPECT_FLOAT_EQ(limits->rise, 10.0F * (1 + *GetParam().limit));
        EXPECT_FLOAT_EQ(limits->drop, 10.0F * (1 - *GetParam().limit));
    } else {
        // Without limits the captions must be missing from the picture too, not just from the
        // answer.
        EXPECT_EQ(page.count(TextAreas(page).title, TitleText), 0);
    }
}

// The prefix decides: ST halves the limit, while PT and N remove it, whether the N is the ASCII
// letter or the full-width one.
INSTANTIATE_TEST_SUITE_P(Names, MinuteTitleLimitTest,
                         ::testing::Values(LimitCase{"包钢股份", 0.1F}, LimitCase{"ST包钢", 0.05F},
                                           LimitCase{"N包钢", std::nullopt}, LimitCase{"Ｎ包钢", std::nullopt},
                                           LimitCase{"PT包钢", std::nullopt}));

TEST(MinuteTextsTest, AnIndexShowsNoLimits)
{
    PaintPage page;
    page.showIndex(100000);
    EXPECT_FALSE(page.graph.TitleLimits());
}

TEST(MinuteTextsTest, OverlayNamesGetHitBoxesInTheTitle)
{
    PaintPage page;
    ShowOverlays(page);
    page.draw();

    const TMultStockInfoPos& boxes = page.graph.MultStockInfo;
    // Stops the test here on a wrong size, since the lines below index both boxes.
    ASSERT_EQ(boxes.size(), 2U);  // the own code once only
    EXPECT_EQ(boxes[0].CodeNum, Pufa);
    EXPECT_EQ(boxes[1].CodeNum, PingAn);
    EXPECT_GT(boxes[0].Left, page.plotLeft());
    EXPECT_GT(boxes[0].Right, boxes[0].Left);
    EXPECT_LE(boxes[0].Right, boxes[1].Left);  // each box covers its own name
    EXPECT_EQ(boxes[1].Top, page.plotTop());
}

// A title that shows no overlay names leaves no box a click would open.
TEST(MinuteTextsTest, OverlayHitBoxesGoWithTheirNames)
{
    // Names vanish in two ways, by leaving the overlay mode or by hiding the title. Each round
    // takes a fresh page, so the second does not inherit the mode switched off in the first.
    for (const bool titleShown : {true, false}) {
        PaintPage page;
        ShowOverlays(page);
        page.draw();
        ASSERT_FALSE(page.graph.MultStockInfo.empty());

        if (titleShown)
            page.graph.MultStockMode = false;
        else
            page.graph.OutlineOptions.exclude(oloTitle);
        // The boxes of the first draw are still there at this point; the second draw has to clear
        // them.
        page.draw();
        EXPECT_TRUE(page.graph.MultStockInfo.empty()) << titleShown;
    }
}

TEST(MinuteTextsTest, OverlaysWithoutScalesLeaveTheMainScale)
{
    PaintPage page;
    page.graph.MultStockMode = true;
    page.graph.SetMultStock(0, QString::number(Pufa));
    constexpr int Unheld = 600999;  // the data centre holds no quote: its scale is all 0
    page.graph.SetMultStock(1, QString::number(Unheld));
    page.draw();
    TMultMaxMinRec other;
    // An overlay without a quote still gets a record, one filled with zeros, so the return value
    // alone does not tell that a scale is usable.
    ASSERT_TRUE(page.graph.GetMultMaxMin(Unheld, other));
    EXPECT_EQ(other.Max, 0.0F);

    // A page without overlays gives the scale to compare with; letting the zeros in would drag the
    // minimum down.
    PaintPage plain;
    plain.draw();
    EXPECT_NEAR(page.graph.PriceMax, plain.graph.PriceMax, 1e-4);
    EXPECT_NEAR(page.graph.PriceMin, plain.graph.PriceMin, 1e-4);
}

TEST(MinuteTextsTest, OverlaysShareOnePercentageScale)
{
    PaintPage page;
    ShowOverlays(page);
    page.draw();

    TMultMaxMinRec own;
    TMultMaxMinRec other;
    ASSERT_TRUE(page.graph.GetMultMaxMin(Pufa, own));
    ASSERT_TRUE(page.graph.GetMultMaxMin(PingAn, other));
    // The share is the widest move either way from the base price. If PriceMax were 10.5, the
    // share would be 0.05, the minimum 9.5, and Ping An's scale would run from 11.4 to 12.6.
    const double share = page.graph.PriceMax / 10.0 - 1;
    EXPECT_GT(share, 0.0);
    EXPECT_NEAR(page.graph.PriceMin, 10.0 * (1 - share), 1e-4);
    EXPECT_NEAR(own.Max, page.graph.PriceMax, 1e-4);
    EXPECT_NEAR(other.Max, 12.0 * (1 + share), 1e-4);
    EXPECT_NEAR(other.Min, 12.0 * (1 - share), 1e-4);
}

TEST(MinuteTextsTest, TheVolumeRatioCaptionAtMinuteZeroIsTheCaptionAlone)
{
    PaintPage page;
    page.graph.SetTabIndex(mtVolPercent);
    page.graph.SetBotHeightEx(16);
    page.draw();

    const auto atZero = page.graph.BotTitlePieces(mtVolPercent, 0);
    ASSERT_EQ(atZero.size(), 1U);
    EXPECT_EQ(atZero[0].text, QStringLiteral("量比:"));
    // From a later minute on, the value follows the caption as a second piece.
    EXPECT_EQ(page.graph.BotTitlePieces(mtVolPercent, 10).size(), 2U);
}

TEST(MinuteTextsTest, AdvancesAndDeclinesCaptionTheDayWithoutTheCursor)
{
    PaintPage page;
    const auto index = page.centre.store->GetIndexData(Composite);
    // Works on a copy of the snapshot and puts it back whole, so the fields not named here keep
    // their values.
    TLocadIndexNowData now = index->GetNowData();
    now.UpNum = 700;
    now.DownNum = 900;
    index->SetNowData(now);
    page.graph.SetIsIndex(true);
    page.graph.SetCodeNum(Composite);

    const auto pieces = page.graph.BotTitlePieces(mtUpDownCount, 0);
    ASSERT_EQ(pieces.size(), 6U);
    EXPECT_EQ(pieces[1].text, QStringLiteral("700"));
    EXPECT_EQ(pieces[3].text, QStringLiteral("900"));
    // The last value is advances minus declines, 700 - 900, and its sign picks the colour.
    EXPECT_EQ(pieces[5].text, QStringLiteral("-200"));
    EXPECT_EQ(pieces[5].color, PriceDown);
}

TEST(MinuteTextsTest, ACaptionWiderThanTheRoomShowsTheScroller)
{
    PaintPage page;
    QWidget form;
    page.graph.SetDrawingForm(&form);
    page.graph.SetTabIndex(mtVolPercent);
    page.graph.SetBotHeightEx(16);
    page.draw();
    // The scroller is made on demand, so before a caption overflows it may be missing or merely
    // hidden.
    ASSERT_TRUE(page.graph.Scroller == nullptr || page.graph.Scroller->isHidden());

    // CheckScroller is called directly here, so the bounds and the strip's buffer are set up by
    // hand first.
    page.graph.SetBoundsRect({0, 0, Width, Height});
    page.graph.InitBotExBuffer();
    EXPECT_TRUE(page.graph.CheckScroller(page.plotLeft() + 4, 1000));
    ASSERT_TRUE(page.graph.Scroller);
    EXPECT_FALSE(page.graph.Scroller->isHidden());
    // The range is the part of the text that does not fit: with a DrawRect 400 wide, 1000 - 382
    // leaves 618 to scroll.
    EXPECT_EQ(page.graph.Scroller->GetMax(), 1000 - (page.graph.DrawRect.width() - 18));
    // A caption of 40 fits, so the scroller is hidden but kept for the next wide one.
    EXPECT_FALSE(page.graph.CheckScroller(page.plotLeft() + 4, 40));
    EXPECT_TRUE(page.graph.Scroller->isHidden());
}

// The form outlives its graphs: a scroller a graph made must not call into it
// once it is gone, and a new graph on the form makes its own.
TEST(MinuteTextsTest, AGraphTakesTheScrollerItMadeWithIt)
{
    PaintPage page;
    QWidget form;
    // A QPointer turns null when its object is deleted, which lets the test watch the scroller
    // after the graph is gone.
    QPointer<ZorControl::TScroller> made;
    {
        TPlainMinuteGraph graph(&page.painter, Pufa);
        graph.SetDrawingForm(&form);
        graph.SetBoundsRect({0, 0, Width, Height});
        graph.SetTabIndex(mtVolPercent);
        graph.SetBotHeightEx(16);
        graph.InitBotExBuffer();
        ASSERT_TRUE(graph.CheckScroller(graph.Margin[0] + 4, 1000));
        made = graph.Scroller;
    }
    // The form is still alive here, so it was the graph and not the parent that deleted the
    // scroller.
    EXPECT_TRUE(made.isNull());
}

TEST(MinuteTextsTest, AGraphLeavesAScrollerItWasGiven)
{
    PaintPage page;
    QWidget form;
    QPointer<ZorControl::TScroller> given = new ZorControl::TScroller(&form);
    int clicks = 0;
    given->OnClick = [&clicks](QObject*) { ++clicks; };
    {
        TPlainMinuteGraph graph(&page.painter, Pufa);
        graph.SetScroller(given);
    }
    ASSERT_FALSE(given.isNull());
    // The maximum goes first so that position 5 lies within the range.
    given->SetMax(10);
    given->SetPosition(5);
    // The test's own handler must still be in place and fire once for both calls; had the graph
    // left it replaced or cleared, the count would be 0.
    EXPECT_EQ(clicks, 1);
}

}  // namespace
