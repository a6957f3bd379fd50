/*
 * Converts between enum members and their names using a table indexed by member value. It works
 * only for enums that count up from 0 without gaps, in the table's order.
 */
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace ZorCommandKey::detail {

// Only A to Z change; other bytes, including those of UTF-8 text, are compared as they are,
// independent of locale.
constexpr char toAsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

constexpr bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b)
{
  return std::ranges::equal(a, b, {}, toAsciiLower, toAsciiLower);
}

template <typename Enum, std::size_t Count>
constexpr std::string_view identifierOf(const std::array<std::string_view, Count>& identifiers, Enum member)
{
  const auto ordinal = static_cast<std::size_t>(member);
  // A value at or past the table's end gives an empty view instead of reading outside it.
  return ordinal < Count ? identifiers[ordinal] : std::string_view{};
}

// Stored forms may spell an identifier in any ASCII letter case.
template <typename Enum, std::size_t Count>
constexpr std::optional<Enum> memberNamed(const std::array<std::string_view, Count>& identifiers,
                                          std::string_view identifier)
{
  const auto found = std::ranges::find_if(
      identifiers, [identifier](std::string_view candidate) { return equalsIgnoringAsciiCase(candidate, identifier); });
  if (found == identifiers.end())
    return std::nullopt;
  // The position found is the member's value; among equal names the first wins.
  return static_cast<Enum>(found - identifiers.begin());
}

}  // namespace ZorCommandKey::detail
