/*
 * Paints one part of a level-1 panel and handles clicks on its header and tab strip. DrawL1Part
 * builds a short-lived drawing object that fills the background, draws the border and then picks
 * the content by part and by stock or index. Values are read from the feed and the index arrays at
 * each paint, so nothing here needs refreshing when they change. The click functions raise the
 * owner's events and pass on whether the panel survived them.
 */
#include "GraphKit/pricepanel/L1Panel.h"

#include "GraphKit/drawing/Canvas.h"
#include "GraphKit/gridbase/OwnerEvents.h"
#include "GraphKit/intraday/GraphMinuteBase.h"
#include "GraphKit/pricepanel/Levels.h"
#include "GraphKit/pricepanel/PanelHeader.h"

#include "ZorControl/quote/panel/PanCell.h"

#include <QPainter>

#include <algorithm>

namespace GraphKit {

namespace {

using ZorControl::bottomOf;
using ZorControl::rightOf;

constexpr std::size_t L1NowPriceAreaLength = 5;
constexpr std::size_t L1PreCloseAreaLength = 4;
constexpr std::size_t L1UpNumAreaLength = 4;
// The side captions of the level lists, 30 pixels apart.
constexpr int L1SideCaptionSpacing = 30;

TPanelValues L1ZeroedArray(std::size_t length) { return std::make_shared<const std::vector<float>>(length, 0.0F); }

// The span only views the vector, so values must outlive it. A null pointer gives an empty span.
std::span<const float> L1SpanOf(const TPanelValues& values)
{
    return values ? std::span<const float>(*values) : std::span<const float>();
}

// Keeps references to all its arguments, so it must not outlive the call that made it.
class TL1PartDrawing {
public:
    TL1PartDrawing(QPainter& canvas, const TPanelFeed& feed, const TL1IndexArrays& index, const TL1PartScene& scene)
        : canvas_(canvas), feed_(feed), index_(index), scene_(scene), rect_(scene.rect)
    {
    }

    void Draw()
    {
        // The tab area's view is already on the canvas at this point, and a fill would erase it.
        if (scene_.part != L1TabAreaPart)
            FillRect(canvas_, rect_, scene_.panelColor);
        DrawBorder();
        DrawContent();
    }

private:
    void DrawBorder()
    {
        // QRect::right() is the last column inside the rectangle, so the right line stays within
        // the part: left 0 and width 226 put it at 225.
        const ZorControl::TColor border = feed_.Colors().Border;
        VertLine(canvas_, rect_.left(), rect_.top(), bottomOf(rect_), border);
        VertLine(canvas_, rect_.right(), rect_.top(), bottomOf(rect_), border);
        if (scene_.part != L1StripPart)
            HorzLine(canvas_, rect_.left(), rect_.bottom(), rightOf(rect_), border);
    }

    void DrawContent()
    {
        // The layout gives some parts no height, such as the four between header and tab area
        // while a tab is open in the multi-K-line state.
        if (rect_.height() <= 0)
            return;
        switch (scene_.part) {
        case L1HeaderPart: DrawHeader(); break;
        case L1UpperPart:
        case L1LowerPart: DrawUpperOrLower(); break;
        case L1SummaryPart: DrawSummary(); break;
        case L1TablePart: DrawTable(); break;
        case L1StripPart: DrawStrip(); break;
        // The tab area ends up here: it gets its border lines but no content.
        default: break;
        }
    }

    void DrawHeader()
    {
        TPanelHeader header(canvas_, feed_);
        header.DrawIcons(scene_.multiK, scene_.hotIcon);
        header.DrawName(rect_, false);
        header.DrawCode(rect_, false);
    }

    void DrawUpperOrLower()
    {
        // For an index the side only tells the upper part (its figures) from the lower one (its
        // order sums).
        const TBookSide side = scene_.part == L1UpperPart ? TBookSide::Sell : TBookSide::Buy;
        if (feed_.IsIndex()) {
            const TL1IndexValues values = index_.IndexValuesOf(feed_);
            Tables().Draw(side == TBookSide::Sell ? L1IndexFigures(values, rect_, feed_.Colors())
                                                  : L1IndexOrders(values, rect_, feed_.Colors()));
            return;
        }
        TLevelsPainter levels(canvas_, feed_.Colors(), scene_.panelColor, feed_.PoleImage());
        levels.DrawDivider(rect_);
        levels.DrawSideCaption(rect_, side, L1SideCaptionSpacing);
        const TLevelsInput input{.book = OrderBookOf(feed_),
                                 .side = side,
                                 .rate = feed_.GetRate(),
                                 .preClose = feed_.PreClose(),
                                 .priceDigits = feed_.PriceDecimals(),
                                 .shortSet = feed_.IsAbbrTabCap()};
        levels.Draw(input, FiveLevels, rect_, rect_.left());
    }

    void DrawSummary()
    {
        if (feed_.IsIndex()) {
            Tables().Draw(L1IndexPrices(index_.IndexValuesOf(feed_), rect_, feed_.Colors()));
            return;
        }
        const TL1StockValues values = StockValues();
        Tables().Draw(scene_.multiK ? L1CompactSummary(values, rect_, feed_.Colors())
                                    : L1OrderSummary(values, rect_, feed_.Colors()));
    }

    // An index in the multi-K-line state draws no content here, although the compact plan gives
    // this part the remaining height; it shows just background and border.
    void DrawTable()
    {
        if (!feed_.IsIndex())
            Tables().Draw(L1QuoteTable(StockValues(), rect_, feed_.Colors(), feed_.Form()));
        else if (!scene_.multiK)
            Tables().Draw(L1IndexBreadth(index_.IndexValuesOf(feed_), rect_, feed_.Colors()));
    }

    void DrawStrip()
    {
        TTabStripPainter(canvas_, feed_.Colors(), scene_.panelColor)
            .DrawL1(rect_, L1TabCaptions(feed_.IsAbbrTabCap()), scene_.strip);
    }

    TL1StockValues StockValues() const { return L1StockValuesOf(feed_, feed_.GetRate(), feed_.PriceDecimals()); }
    TL1TablesPainter Tables() const { return TL1TablesPainter(canvas_, feed_.PriceDecimals()); }

    QPainter& canvas_;
    const TPanelFeed& feed_;
    const TL1IndexArrays& index_;
    const TL1PartScene& scene_;
    QRect rect_;
};

}  // namespace

TL1IndexArrays::TL1IndexArrays()
    : nowPriceArea_(L1ZeroedArray(L1NowPriceAreaLength)),
      preCloseArea_(L1ZeroedArray(L1PreCloseAreaLength)),
      upNumArea_(L1ZeroedArray(L1UpNumAreaLength))
{
}

// The vectors are const and may be shared, so each pointer is swapped for a new zeroed array
// instead of being written through. A null pointer becomes an array of length 0, which reads as
// empty just the same.
void TL1IndexArrays::ClearIndexArrays()
{
    for (TPanelValues* values : {&nowPriceArea_, &preCloseArea_, &upNumArea_})
        *values = L1ZeroedArray(*values ? (*values)->size() : 0);
}

TL1IndexValues TL1IndexArrays::IndexValuesOf(const TPanelFeed& feed) const
{
    return L1IndexValuesOf(feed, L1SpanOf(nowPriceArea_), L1SpanOf(preCloseArea_), L1SpanOf(upNumArea_));
}

// The hide icon is tested first, and the order matters where the two rectangles overlap. With
// those set by the TL1PanelOf constructor, the point (10, 25) lies in both and counts as Hide.
// L1HeaderClick tests in the same order, so such a click hides as well.
THeaderHot L1HotIconAt(const TPanelFeed& feed, QPoint point, bool multiK)
{
    if (feed.HideRect().contains(point))
        return THeaderHot::Hide;
    if (ShowsLevelSwitch(feed, multiK) && !feed.CodeClass().IsSZCode && feed.L1L2Rect().contains(point))
        return THeaderHot::LevelSwitch;
    return THeaderHot::None;
}

void DrawL1Part(QPainter& canvas, const TPanelFeed& feed, const TL1IndexArrays& index, const TL1PartScene& scene)
{
    TL1PartDrawing(canvas, feed, index, scene).Draw();
}

// After a false result the caller must not touch panel or feed again: in TL1PanelOf both are the
// same object. A click beside the icons does nothing and returns true.
bool L1HeaderClick(QObject& panel, const TPanelFeed& feed, QPoint point, bool multiK)
{
    if (feed.HideRect().contains(point))
        return FireOwnerEvent(panel, feed.OnHideClick(), &panel);
    if (ShowsLevelSwitch(feed, multiK) && feed.L1L2Rect().contains(point))
        return FireOwnerEvent(panel, feed.OnChangeL1L2Click(), &panel);
    return true;
}

// The owner is asked before the index changes, so its handler still finds the old tab in the feed.
// In the multi-K-line state with tab 2 open, a click on 2 skips the question and sets -1.
bool L1StripClick(QObject& panel, TPanelFeed& feed, int clicked, bool multiK)
{
    const TL1TabChoice choice = L1TabChoice(clicked, feed.TabIndex(), multiK);
    if (choice.asksOwner) {
        // Starts as true, so the change goes ahead unless a handler clears it.
        bool allowChange = true;
        if (!FireOwnerEvent(panel, feed.OnTabChange(), &panel, choice.tab, allowChange))
            return false;
        // A refusal also returns true, because the result tells whether the panel still exists,
        // not whether the tab changed.
        if (!allowChange)
            return true;
    }
    feed.SetTabIndex(choice.tab);
    return true;
}

}  // namespace GraphKit
