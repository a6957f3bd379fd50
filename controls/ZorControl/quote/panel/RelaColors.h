#pragma once

// The colour slots of the related-codes pop-up lists (this library's and GraphKit's).
namespace ZorControl {

enum TRelaColorType : int {
    rctColor,        // row background
    rctTitleFont,    // caption-row text
    rctTitleColor,   // caption-row background
    rctFont,         // row text
    rctSelectColor,  // selected-row background
    rctSelectFont,   // selected-row text
    rctLineColor
};
inline constexpr int RelaColorCount = 7;

}  // namespace ZorControl
