#include "GraphKit/pricepanel/PanelForm.h"
#include "GraphKit/pricepanel/TabSlots.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace GraphKit;

// The strips of a 390 x 700 level-2 panel and a 226-wide level-1 panel.
const QRect L1Strip(0, 682, 226, 18);
const QRect L2Strip(195, 682, 195, 18);

struct TStrip {
    std::string name;
    TTabSlots tabs;
};

std::vector<TStrip> EveryStrip()
{
    return {{"level-1, five tabs", L1TabSlots(L1Strip, 5)},
            {"level-1, three tabs", L1TabSlots(L1Strip, 3)},
            {"level-2, grid form", L2TabSlots(L2Strip, GridForm)},
            {"level-2, control form", L2TabSlots(L2Strip, ControlForm)}};
}

TEST(TabSlots, SlotWidthAndCaptionRectOfEachStrip)
{
    const struct {
        TTabSlots tabs;
        int count;
        int slotWidth;
        int tab;
        QRect caption;
    } cases[] = {
        {L1TabSlots(L1Strip, 5), 5, 46, 0, QRect(10, 684, 36, 14)},
        {L1TabSlots(L1Strip, 5), 5, 46, 4, QRect(194, 684, 36, 14)},
        {L1TabSlots(L1Strip, 3), 3, 76, 2, QRect(162, 684, 66, 14)},
        {L2TabSlots(L2Strip, GridForm), 8, 25, 0, QRect(199, 684, 15, 14)},
        {L2TabSlots(L2Strip, GridForm), 8, 25, 7, QRect(374, 684, 15, 14)},
        {L2TabSlots(L2Strip, ControlForm), 8, 25, 3, QRect(274, 684, 15, 14)},
        // the grid form's slot follows the column width; the control form's stays 25
        {L2TabSlots(QRect(195, 682, 235, 18), GridForm), 8, 30, 1, QRect(229, 684, 20, 14)},
        {L2TabSlots(QRect(195, 682, 235, 18), ControlForm), 8, 25, 1, QRect(224, 684, 15, 14)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "slot " << c.slotWidth << " tab " << c.tab);
        EXPECT_EQ(c.tabs.Count(), c.count);
        EXPECT_EQ(c.tabs.SlotWidth(), c.slotWidth);
        EXPECT_EQ(c.tabs.CaptionRect(c.tab), c.caption);
    }
}

// A click selects the tab drawn under it: the slot's last pixel still belongs to that tab, where a
// hit rule one pixel narrower than the drawn slot used to pick the next one.
TEST(TabSlots, ClickHitsTheTabDrawnUnderIt)
{
    const struct {
        TTabSlots tabs;
        int x;
        int tab;
    } cases[] = {
        {L1TabSlots(L1Strip, 5), 0, 0},
        {L1TabSlots(L1Strip, 5), 45, 0},
        {L1TabSlots(L1Strip, 5), 46, 1},
        {L1TabSlots(L1Strip, 5), 183, 3},
        {L1TabSlots(L1Strip, 5), 184, 4},
        {L1TabSlots(L1Strip, 5), 225, 4},
        {L1TabSlots(L1Strip, 3), 151, 1},
        {L1TabSlots(L1Strip, 3), 225, 2},
        {L2TabSlots(L2Strip, GridForm), 195 + 174, 6},
        {L2TabSlots(L2Strip, GridForm), 195 + 175, 7},
        {L2TabSlots(L2Strip, ControlForm), 195 + 168, 6},
        {L2TabSlots(L2Strip, ControlForm), 195 + 175, 7},
        {L2TabSlots(L2Strip, ControlForm), 195 + 194, 7},
        // outside the strip: the nearest end tab
        {L2TabSlots(L2Strip, ControlForm), 190, 0},
        {L2TabSlots(L2Strip, ControlForm), 500, 7},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.tabs.TabAt(c.x), c.tab) << "x " << c.x << " slot " << c.tabs.SlotWidth();
}

TEST(TabSlots, EveryCaptionOfEveryStripHitsItsOwnTab)
{
    for (const auto& strip : EveryStrip()) {
        for (int tab = 0; tab < strip.tabs.Count(); ++tab) {
            const QRect caption = strip.tabs.CaptionRect(tab);
            for (const int x : {caption.left(), caption.center().x(), caption.right()})
                EXPECT_EQ(strip.tabs.TabAt(x), tab) << strip.name << " x " << x;
        }
    }
}

}  // namespace
