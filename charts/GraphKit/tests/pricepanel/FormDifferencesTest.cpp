#include "GraphKit/pricepanel/L2QuoteTable.h"
#include "GraphKit/pricepanel/PanelForm.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using namespace GraphKit;

// One row per difference between the forms: what the grid form and the control form give.
// Rows are only ever appended.
struct TFormDifference {
    std::string what;
    std::function<long(const TPanelForm&)> read;
    long grid;
    long control;
};

const TFormDifference Differences[] = {
    {"deal count rule", [](const TPanelForm& f) { return long(f.dealCountRule); },
     long(TDealCountRule::ScaledTwoPart), long(TDealCountRule::WholeNumber)},
    {"PE in foreign currency", [](const TPanelForm& f) { return long(f.peInForeignCurrency); }, 1, 0},
    {"deal row anchoring", [](const TPanelForm& f) { return long(f.dealRowAnchoring); },
     long(TDealRowAnchoring::TopWhileFew), long(TDealRowAnchoring::NewestAtBottom)},
    {"level-2 tab slot width", [](const TPanelForm& f) { return long(f.l2TabSlotWidth); }, 0, 25},
    {"level-2 separator below the strip", [](const TPanelForm& f) { return long(f.l2SeparatorBelowBottom); },
     1, 0},
    {"level-2 right caption x", [](const TPanelForm& f) { return long(f.l2RightCaptionX); }, 101, 107},
    {"level-2 averages in the table's style", [](const TPanelForm& f) { return long(f.l2AveragesUseTableStyle); },
     1, 0},
    {"short-line title x", [](const TPanelForm& f) { return long(f.shortLineTitleX); }, 46, 58},
    {"short-line icon below the top", [](const TPanelForm& f) { return long(f.shortLineIconDy); }, 0, 2},
    {"finance dashes without account figures",
     [](const TPanelForm& f) { return long(f.financeDashesWithoutAccount); }, 0, 1},
    {"fraction style of a B share's average buy price in the level-2 quote table",
     [](const TPanelForm& f) {
         TL2QuoteInput in;
         in.fractionStyle = L2QuoteFractionStyle(TCodeClass{.IsBStock = true});
         return long(L2QuoteLine(in, f, 8).right.fractionStyle);
     },
     3, 2},
};

TEST(FormDifferences, EachFormGivesItsOwnValue)
{
    for (const auto& d : Differences) {
        EXPECT_EQ(d.read(GridForm), d.grid) << d.what << " (grid form)";
        EXPECT_EQ(d.read(ControlForm), d.control) << d.what << " (control form)";
    }
}

}  // namespace
