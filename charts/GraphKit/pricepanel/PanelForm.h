#pragma once

#include "ZorControl/quote/l1cells/DealRows.h"

// Everything in which the two price-panel forms differ as plain values: the grid form (a string
// grid of rows and columns) and the control form (a control of numbered cells). Painters take the
// form and read these fields; anything not listed here is drawn the same way by both.
namespace GraphKit {

// How the count column of a Shenzhen deal list shows a deal's count: the grid form ScaledTwoPart
// (count / 1000 for warrants, funds and Shenzhen B shares, else / 100, a two-part number with
// fraction style 0), the control form WholeNumber (count / 10 for warrants, funds and B shares,
// else the count itself). Both rules live with the quote panel's deal rows
// (ZorControl), which lay out the rows of both forms.
using ZorControl::TDealCountRule;

// Which deals a deal list shows when they do not all fit: the grid form TopWhileFew, the control
// form NewestAtBottom (every entry of the list; rows stop once a row's top passes the image
// height - 10).
using ZorControl::TDealRowAnchoring;

struct TPanelForm {
    // grid form: ScaledTwoPart; control form: WholeNumber
    TDealCountRule dealCountRule;
    // grid form: the PE is multiplied by the HKD or USD rate for charts of Hong Kong or US market
    // type; control form: the PE as stored
    bool peInForeignCurrency;
    // grid form: TopWhileFew; control form: NewestAtBottom
    TDealRowAnchoring dealRowAnchoring;
    // level-2 tab strip slot: grid form 0 = the strip width div 8 + 1; control form a fixed 25
    int l2TabSlotWidth;
    // tab-strip separators of the level-2 strip end this many pixels below the strip: grid form 1,
    // control form 0
    int l2SeparatorBelowBottom;
    // right-hand captions of the level-2 quote table, from the cell's left: grid form 101, control form 107
    int l2RightCaptionX;
    // the level-2 quote table's average sell/buy prices: grid form in the table's fraction style like
    // every price; control form in style 2 like the ratios
    bool l2AveragesUseTableStyle;
    // "短线出击" title from the cell's left: grid form 46, control form 58
    int shortLineTitleX;
    // short-line options icon below the cell's top: grid form 0, control form 2
    int shortLineIconDy;
    // finance rows of a security without account figures: grid form shows 0 as "---" and an empty
    // report period as nothing; control form "---" for every value
    bool financeDashesWithoutAccount;
    // the digits of the deal and minute lists (times, volumes) and of the finance values: grid form in
    // the theme font "NormalFont100"; control form in the digit font ("System" 10 bold)
    bool digitsInThemeFont;
    // the level-1 quote table's volume ratio and turnover: grid form in the table's price fraction
    // style (4 for foreign exchange); control form in style 2
    bool l1RatiosInPriceStyle;
    // a click on the level-2 tab strip repaints: grid form the strip and the tab title row; control
    // form the strip alone
    bool l2TabClickRepaintsTitle;
    // a new level-1 tab repaints: grid form the strip alone; control form the strip and the tab area
    bool l1TabChangeRepaintsTabArea;
    // time text of an index's minute list: grid form the mainland trading day's (TTimeUtil::OffsetStr);
    // control form the session of the panel's mini graph
    bool minuteTimeInGraphSession;
};

inline constexpr TPanelForm GridForm{
    .dealCountRule = TDealCountRule::ScaledTwoPart,
    .peInForeignCurrency = true,
    .dealRowAnchoring = TDealRowAnchoring::TopWhileFew,
    .l2TabSlotWidth = 0,
    .l2SeparatorBelowBottom = 1,
    .l2RightCaptionX = 101,
    .l2AveragesUseTableStyle = true,
    .shortLineTitleX = 46,
    .shortLineIconDy = 0,
    .financeDashesWithoutAccount = false,
    .digitsInThemeFont = true,
    .l1RatiosInPriceStyle = true,
    .l2TabClickRepaintsTitle = true,
    .l1TabChangeRepaintsTabArea = false,
    .minuteTimeInGraphSession = false,
};

inline constexpr TPanelForm ControlForm{
    .dealCountRule = TDealCountRule::WholeNumber,
    .peInForeignCurrency = false,
    .dealRowAnchoring = TDealRowAnchoring::NewestAtBottom,
    .l2TabSlotWidth = 25,
    .l2SeparatorBelowBottom = 0,
    .l2RightCaptionX = 107,
    .l2AveragesUseTableStyle = false,
    .shortLineTitleX = 58,
    .shortLineIconDy = 2,
    .financeDashesWithoutAccount = true,
    .digitsInThemeFont = false,
    .l1RatiosInPriceStyle = false,
    .l2TabClickRepaintsTitle = false,
    .l1TabChangeRepaintsTabArea = true,
    .minuteTimeInGraphSession = true,
};

}  // namespace GraphKit
