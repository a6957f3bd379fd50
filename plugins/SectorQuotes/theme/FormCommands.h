#pragma once

// The quote form's F10 and F9 commands, which hand over to the terminal's own keys.

#include <cstdint>

namespace SectorQuotes {

inline constexpr std::uint16_t VkF9 = 120;
inline constexpr std::uint16_t VkF10 = 121;

// Runs a key of the terminal in-process, as if it had been pressed without
// shift keys: the packages' key receivers see it go down and, unless one of
// them takes it, up, and then its hot key enters its page. Nothing without
// the hot-key manager. This acts on the host's current code, which the table
// keeps at its focused row.
void RunTerminalKey(std::uint16_t key);

// "个股F10" and "深度F9" of the context menus.
void F101Click();
void F91Click();

}  // namespace SectorQuotes
