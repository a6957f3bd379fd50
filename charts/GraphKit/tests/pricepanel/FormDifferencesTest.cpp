#include "GraphKit/pricepanel/DealList.h"
#include "GraphKit/pricepanel/Finance.h"
#include "GraphKit/pricepanel/L2QuoteTable.h"
#include "GraphKit/pricepanel/PanelForm.h"

#include "QuoteStore/module/QuoteStore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace {

using namespace GraphKit;

// The first of n deals at consecutive seconds a narrow panel shows, as seconds after 09:30:00.
long FirstDealShownOnANarrowPanel(const TPanelForm& form, int n)
{
    TUIDealL2ListDynArray deals(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        deals[static_cast<std::size_t>(i)] = {.Moment = 93000 + i, .Price = 10, .Volume = 500, .DealCount = i + 1};
    ZorControl::TDealRowMemo memo;
    const auto rows = DealListRows({.rect = QRect(0, 0, 226, 400), .maxRows = 12}, deals, form, memo);
    return rows.empty() ? -1 : rows.front().timeText.right(2).toLong();
}

// The count column of a Shenzhen warrant's deal of 12345 deals, in thousandths.
long WarrantDealCount(const TPanelForm& form)
{
    TDealListInput input{.rect = QRect(0, 0, 226, 100)};
    input.codeClass.IsSZCode = true;
    input.codeClass.IsCurWarr = true;
    ZorControl::TDealRowMemo memo;
    const auto rows =
        DealListRows(input, {{.Moment = 93000, .Price = 10, .Volume = 500, .DealCount = 12345}}, form, memo);
    return rows.empty() || !rows[0].dealCount ? -1 : std::lround(*rows[0].dealCount * 1000);
}

// How many deal rows a list with a priceless second deal of three shows.
long RowsAroundAPricelessDeal(const TPanelForm& form)
{
    const TUIDealL2ListDynArray deals{{.Moment = 93000, .Price = 10, .Volume = 500, .DealCount = 1},
                                      {.Moment = 93001, .Price = 0, .Volume = 500, .DealCount = 2},
                                      {.Moment = 93002, .Price = 10, .Volume = 500, .DealCount = 3}};
    ZorControl::TDealRowMemo memo;
    return long(DealListRows({.rect = QRect(0, 0, 226, 100)}, deals, form, memo).size());
}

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
    {"list times and volumes in the theme font", [](const TPanelForm& f) { return long(f.listDigitsInThemeFont); },
     1, 0},
    {"first of 15 deals on a narrow panel", [](const TPanelForm& f) { return FirstDealShownOnANarrowPanel(f, 15); },
     0, 3},
    {"Shenzhen warrant deal count in thousandths", WarrantDealCount, 12345, 1234000},
    {"rows around a priceless deal", RowsAroundAPricelessDeal, 1, 2},
    {"PE of a US dollar chart, times 10000",
     [](const TPanelForm& f) { return long(peCurrencyFactor(f, {.USDRate = 73000, .HKDRate = 9400}, 11) * 10000); },
     73000, 10000},
    {"PE of a Hong Kong dollar chart, times 10000",
     [](const TPanelForm& f) { return long(peCurrencyFactor(f, {.USDRate = 73000, .HKDRate = 9400}, 1) * 10000); },
     9400, 10000},
    {"report period without account figures shows dashes",
     [](const TPanelForm& f) { return long(panelFinanceRows(600000, std::nullopt, 1, f)[0].value.text() == "---"); },
     0, 1},
    {"level-1 ratios in the price fraction style", [](const TPanelForm& f) { return long(f.l1RatiosInPriceStyle); },
     1, 0},
    {"level-2 tab click repaints the title row",
     [](const TPanelForm& f) { return long(f.l2TabClickRepaintsTitle); }, 1, 0},
    {"new level-1 tab repaints the tab area",
     [](const TPanelForm& f) { return long(f.l1TabChangeRepaintsTabArea); }, 0, 1},
    {"fraction style of a B share's average buy price in the level-2 quote table",
     [](const TPanelForm& f) {
         TL2QuoteInput in;
         in.fractionStyle = L2QuoteFractionStyle(TCodeClass{.IsBStock = true});
         return long(L2QuoteLine(in, f, 8).right.fractionStyle);
     },
     3, 2},
    {"index minute times in the mini graph's session",
     [](const TPanelForm& f) { return long(f.minuteTimeInGraphSession); }, 0, 1},
};

TEST(FormDifferences, EachFormGivesItsOwnValue)
{
    for (const auto& d : Differences) {
        EXPECT_EQ(d.read(GridForm), d.grid) << d.what << " (grid form)";
        EXPECT_EQ(d.read(ControlForm), d.control) << d.what << " (control form)";
    }
}

}  // namespace
