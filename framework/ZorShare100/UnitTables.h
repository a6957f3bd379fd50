#pragma once

#include "ZorShare100/UnitScale.h"

#include <array>

// Every unit table of the terminal's number texts, first step first. A text
// names its table here; tables that differ say from which and why.
namespace ZorShare100::UnitTables {

using enum TUnitTest;

// 亿 above 100,000,000 and 万 above 100,000, either sign: the K-line and
// intraday axes, the money-flow labels and the chart base's signed painters.
inline constexpr std::array<TUnitStep, 2> WanYi{{
    {Beyond, 1e8, 1e8, u"亿"},
    {Beyond, 1e5, 1e4, u"万"},
}};

// WanYi for positive values only: the painters that leave a negative value unscaled.
inline constexpr std::array<TUnitStep, 2> WanYiPositive{{
    {Above, 1e8, 1e8, u"亿"},
    {Above, 1e5, 1e4, u"万"},
}};

// The quote panel's numbers: a positive value reaches 亿 already above
// 10,000,000 (0.xx亿), a negative one only below -100,000,000.
inline constexpr std::array<TUnitStep, 3> Quote{{
    {Above, 1e7, 1e8, u"亿"},
    {Below, -1e8, 1e8, u"亿"},
    {Beyond, 1e5, 1e4, u"万"},
}};

// Quote with values under 1亿 kept in 万 (the panel's "万 under 亿" option).
inline constexpr std::array<TUnitStep, 3> QuoteWanUnderYi{{
    {AtLeast, 1e8, 1e8, u"亿"},
    {Below, -1e8, 1e8, u"亿"},
    {Beyond, 1e5, 1e4, u"万"},
}};

// Whole volumes and amounts in lists: 亿 only past 1,000,000,000, either sign.
inline constexpr std::array<TUnitStep, 2> WholeAmounts{{
    {Beyond, 1e9, 1e8, u"亿"},
    {Beyond, 1e5, 1e4, u"万"},
}};

// The level-2 price panels' volumes: WholeAmounts with the bounds taking the unit
// (10^9 and 10^5 on, -10^9 and -10^5 below).
inline constexpr std::array<TUnitStep, 4> PanelVolumes{{
    {AtLeast, 1e9, 1e8, u"亿"},
    {Below, -1e9, 1e8, u"亿"},
    {AtLeast, 1e5, 1e4, u"万"},
    {Below, -1e5, 1e4, u"万"},
}};

// The minute table's day amount: WholeAmounts for positive values only.
inline constexpr std::array<TUnitStep, 2> DayAmounts{{
    {Above, 1e9, 1e8, u"亿"},
    {Above, 1e5, 1e4, u"万"},
}};

// An index's total amount: always in a unit, 万 at least.
inline constexpr std::array<TUnitStep, 2> IndexAmounts{{
    {Above, 1e9, 1e8, u"亿"},
    {Always, 0, 1e4, u"万"},
}};

// A volume in shares shown in lots of 100 (1万手 = 10^6 shares).
inline constexpr std::array<TUnitStep, 3> IndexVolumeLots{{
    {Above, 1e11, 1e10, u"亿手"},
    {Above, 1e7, 1e6, u"万手"},
    {Always, 0, 100, u"手"},
}};

// IndexVolumeLots as the minute table words it: 亿 and 万 without 手.
inline constexpr std::array<TUnitStep, 3> DayVolumeLots{{
    {Above, 1e11, 1e10, u"亿"},
    {Above, 1e7, 1e6, u"万"},
    {Always, 0, 100, u"手"},
}};

// The level-2 order-size amounts: always in a unit, 亿 with two decimals, 万 with one.
inline constexpr std::array<TUnitStep, 2> NowRealAmounts{{
    {Above, 1e8, 1e8, u"亿", u"0.00"},
    {Always, 0, 1e4, u"万", u"0.0"},
}};
// NowRealAmounts with whole 万: a value too wide for its column of the chart.
inline constexpr std::array<TUnitStep, 2> NowRealWholeAmounts{{
    NowRealAmounts[0],
    {Always, 0, 1e4, u"万", u"0"},
}};

// An indicator axis, chosen by its largest value: 亿 from 100,000,000 on, and a
// "万" that divides by 100,000 above 100,000.
inline constexpr std::array<TUnitStep, 2> TechAxis{{
    {AtLeast, 1e8, 1e8, u"亿"},
    {Above, 1e5, 1e5, u"万"},
}};

// GraphKit's K-line graph indicator axis: as TechAxis, but its "万" divides by
// 10,000.
inline constexpr std::array<TUnitStep, 2> GraphTechAxis{{
    {AtLeast, 1e8, 1e8, u"亿"},
    {Above, 1e5, 1e4, u"万"},
}};

// Big-order indicator readouts, whose values come in tenths of a share.
inline constexpr std::array<TUnitStep, 3> BigOrderReadouts{{
    {Beyond, 1e8, 1e9, u"亿"},
    {Beyond, 1e4, 1e5, u"万"},
    {Always, 0, 10, u""},
}};

// The K-line graph's indicator value line writes the same big-order values in
// whole units (no tenths), above 10^8 in 亿 and above 10^4 in 万.
inline constexpr std::array<TUnitStep, 2> BigOrderValueLine{{
    {Beyond, 1e8, 1e8, u"亿"},
    {Beyond, 1e4, 1e4, u"万"},
}};

}  // namespace ZorShare100::UnitTables
