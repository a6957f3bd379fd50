/*
 * Feeds small panels with width, tab, code flags and quote data, then checks what the tab area
 * gets and paints. The input tests compare the plain values worked out for the deal list, the
 * index minute list and the minute times, without painting. The painting tests run DrawTabContent
 * and measure the ink it leaves. A feed's form is fixed when it is built, and its data and mini
 * graph must be in place before the call under test. Each case builds its own feeds, so no panel
 * state passes from one case to the next.
 */
#include "GraphKit/pricepanel/TabContent.h"

#include "GraphKit/intraday/GraphMinuteBase.h"
#include "GraphKit/pricepanel/PanelForm.h"

#include "InkBounds.h"
#include "PanelFeedSupport.h"

#include "ZorShare100/TradeTime.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using namespace GraphKit;
using PanelFeedSupport::indexWith;
using PanelFeedSupport::indexWithMinutes;
using PanelFeedSupport::stockWith;
using PanelFeedSupport::TestPanelFeed;

// Stays 226 wide in every test, even where feed.width is 390, so a change in maxRows comes from
// the feed's width and not from this rectangle.
const QRect TabContentArea(0, 40, 226, 190);

TEST(TabContentInputs, DealListOfThePanel)
{
    struct Case {
        const char* name;
        int width;
        int tab;
        std::optional<int> graphDigits;  // none: no mini graph yet
        bool narrow;
        int maxRows;
        int priceDecimals;
    };
    // 226 and 227 stand on either side of the width where the list grows from 12 to 20 rows. The
    // third case has tab 0 like the first but still gets 20 rows, so the width decides and not the
    // tab.
    const Case cases[] = {
        {"narrow panel, deal tab", 226, 0, 2, false, 12, 2},
        {"wide panel, other tab", 227, 1, 2, false, 20, 2},
        {"the mini graph's decimals", 390, 0, 3, true, 20, 3},
        {"no mini graph yet", 390, 0, std::nullopt, false, 20, TGraphMinuteBase::DefaultPriceDigits},
    };
    for (const Case& c : cases) {
        TestPanelFeed feed;
        feed.width = c.width;
        feed.SetTabIndex(c.tab);
        feed.SetIsSZCode(true);
        feed.SetIsL2(true);
        // The 10 and the 13 given here must come back below as preClose and marketType.
        feed.UpdateData(indexWith(3100), stockWith(10, 13));
        // The mini graph must exist before its PriceDigits can be set. The case without one skips
        // both steps and expects the default decimals.
        if (c.graphDigits) {
            feed.InitMiniGraph();
            feed.MiniGraph()->PriceDigits = *c.graphDigits;
        }
        const TDealListInput input = PanelDealListInput(feed, TabContentArea, 0x123456, c.narrow);
        EXPECT_EQ(input.rect, TabContentArea) << c.name;
        EXPECT_EQ(input.maxRows, c.maxRows) << c.name;
        EXPECT_EQ(input.priceDecimals, c.priceDecimals) << c.name;
        EXPECT_EQ(input.marksBigOrders, c.tab == 0) << c.name;
        EXPECT_EQ(input.narrowPriceColumn, c.narrow) << c.name;
        EXPECT_EQ(input.marketType, 13) << c.name;
        EXPECT_EQ(input.preClose, 10.0F) << c.name;
        EXPECT_TRUE(input.isL2) << c.name;
        EXPECT_TRUE(input.codeClass.IsSZCode) << c.name;
        EXPECT_EQ(input.panelColor, 0x123456U) << c.name;
    }
}

TEST(TabContentInputs, MinuteListOfTheIndex)
{
    struct Case {
        const char* name;
        int width;
        std::int32_t moment;  // 0: no index object
        int currentMinute;
        int maxRows;
    };
    // The moment is hhmmss and the minute counts from 09:30: 93500 gives 5 and 100000 gives 30. At
    // the same widths this list has one row fewer than the deal list, 11 for 12 and 19 for 20.
    const Case cases[] = {
        {"09:35 on a narrow panel", 226, 93500, 5, 11},
        {"10:00 on a wide panel", 390, 100000, 30, 19},
        {"no index object", 390, 0, 0, 19},
    };
    for (const Case& c : cases) {
        TestPanelFeed feed;
        feed.width = c.width;
        feed.SetIsIndex(true);
        if (c.moment != 0)
            feed.UpdateData(indexWithMinutes(c.moment, 0), nullptr);
        const TIndexMinutesInput input = PanelIndexMinutesInput(feed, TabContentArea);
        EXPECT_EQ(input.currentMinute, c.currentMinute) << c.name;
        EXPECT_EQ(input.maxRows, c.maxRows) << c.name;
        EXPECT_EQ(input.rect, TabContentArea) << c.name;
    }
}

// The grid form writes the mainland day's times; the control form its mini graph's session's.
TEST(TabContentInputs, MinuteTimesByForm)
{
    // The mini graph keeps a pointer to this session, so it is declared outside the loop and
    // outlives every feed.
    ZorShare100::TTradeTimeFactory usSession;
    usSession.TradeDistType = ZorShare100::tdUSA;
    const QString usFirstMinute = ZorShare100::ActiveSessionOrAShareDay(usSession).GetOffSetStr(0);
    // If both sessions began with the same text, the control form case would pass even when the
    // graph's session was ignored.
    ASSERT_NE(usFirstMinute, "09:30");
    struct Case {
        const char* name;
        const TPanelForm& form;
        bool withGraph;
        QString firstMinute;
    };
    const Case cases[] = {
        {"grid form", GridForm, true, "09:30"},
        {"control form", ControlForm, true, usFirstMinute},
        {"control form before the mini graph", ControlForm, false, "09:30"},
    };
    for (const Case& c : cases) {
        TestPanelFeed feed(c.form);
        if (c.withGraph) {
            feed.InitMiniGraph();
            feed.MiniGraph()->TradeTimeFactory = &usSession;
        }
        EXPECT_EQ(PanelMinuteTimeText(feed)(0), c.firstMinute) << c.name;
    }
}

// Painted straight, without its quote object a view inks nothing.
TEST(TabContent, NothingWithoutTheQuoteObjectOfTheMode)
{
    struct Case {
        const char* name;
        bool index;
        TTabView view;
    };
    const Case cases[] = {
        {"stock deals", false, TTabView::Deal},
        {"index minutes", true, TTabView::Deal},
        {"stock finance", false, TTabView::Finance},
        {"graph", false, TTabView::StockGraph},
    };
    for (const Case& c : cases) {
        for (const TPanelForm* form : {&GridForm, &ControlForm}) {
            // UpdateData is not called, so the feed has neither an index nor a stock object in
            // either mode.
            TestPanelFeed feed(*form);
            feed.SetIsIndex(c.index);
            const QRect ink = pricepaneltest::InkBounds(
                [&](QPainter& canvas) { feed.DrawTabContent(canvas, c.view, TabContentArea); });
            EXPECT_TRUE(ink.isEmpty()) << c.name;
        }
    }
}

// A panel whose first deal repeats the last row another panel drew still draws it, in both forms.
TEST(TabContent, EachFeedKeepsItsOwnLastDealRow)
{
    for (const TPanelForm* form : {&GridForm, &ControlForm}) {
        TestPanelFeed first(*form);
        TestPanelFeed second(*form);
        // The first panel holds deals 0 to 4 and the second 4 to 8, so deal 4 ends one list and
        // starts the other. The last moments are therefore 93004 and 93008.
        first.UpdateData(indexWith(3100), PanelFeedSupport::stockWithDealsFrom(0, 5));
        second.UpdateData(indexWith(3100), PanelFeedSupport::stockWithDealsFrom(4, 5));
        const auto paint = [](TestPanelFeed& feed) {
            return pricepaneltest::InkBounds(
                [&](QPainter& canvas) { feed.DrawTabContent(canvas, TTabView::Deal, TabContentArea); });
        };
        // The first panel has to paint before the second. A memo shared by both would then already
        // hold deal 4, the second panel would drop its top row, and the ink's top or height would
        // differ.
        const QRect firstInk = paint(first);
        const QRect secondInk = paint(second);
        EXPECT_EQ(secondInk.top(), firstInk.top());
        EXPECT_EQ(secondInk.height(), firstInk.height());
        EXPECT_EQ(first.DealRowMemo().DealMoment, 93004);
        EXPECT_EQ(second.DealRowMemo().DealMoment, 93008);
    }
}

}  // namespace
