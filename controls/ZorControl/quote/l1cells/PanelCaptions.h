#pragma once

#include <array>

// Fixed captions of the quote panels: level numbers, short-line kinds and tab captions. Kept apart
// from the panel widget so that other panels can show the same captions without its header.
namespace ZorControl {

// Level numbers "①" to "⑩".
inline constexpr std::array<const char*, 10> CIRCLE_NUMS = {"①", "②", "③", "④", "⑤",
                                                            "⑥", "⑦", "⑧", "⑨", "⑩"};
// Captions of the short-line kinds 1 to 6.
inline constexpr std::array<const char*, 6> OPTION_TITLE = {"委买大单", "委卖大单", "买入大单",
                                                            "卖出大单", "拖拉机买", "拖拉机卖"};
// Tab captions: level-2, abbreviated, index, stock.
inline constexpr std::array<const char*, 9> DEAL_TAB_CAPTION = {"笔", "细", "势", "单", "统",
                                                                "盘", "财", "短", "注"};
inline constexpr std::array<const char*, 3> DEAL_TAB_CAPTION3 = {"明细", "走势", "说明"};
inline constexpr std::array<const char*, 4> DEAL_TAB_CAPTION4 = {"明细", "走势", "大盘", "说明"};
inline constexpr std::array<const char*, 5> DEAL_TAB_CAPTION5 = {"明细", "走势", "大盘", "财务", "说明"};

}  // namespace ZorControl
