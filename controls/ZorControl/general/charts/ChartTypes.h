#pragma once

#include <cstdint>
#include <initializer_list>

// The small types the intraday and K-line charts share.
namespace ZorControl {

// A set of enumeration members as bits, member n at bit n.
template <typename Enum>
class TEnumSet {
public:
    constexpr TEnumSet() = default;
    constexpr TEnumSet(std::initializer_list<Enum> members)
    {
        for (const Enum member : members)
            bits_ |= bit(member);
    }
    constexpr bool contains(Enum member) const { return (bits_ & bit(member)) != 0; }
    constexpr void include(Enum member) { bits_ |= bit(member); }
    constexpr void exclude(Enum member) { bits_ &= static_cast<std::uint8_t>(~bit(member)); }
    friend constexpr bool operator==(TEnumSet, TEnumSet) = default;

private:
    static constexpr std::uint8_t bit(Enum member) { return static_cast<std::uint8_t>(1U << member); }
    std::uint8_t bits_ = 0;
};

// The kinds of dock button a chart shows.
enum TDockBtnKind : std::uint8_t { dbtL1, dbtL2, dbtL2Bot };
using TDockBtnType = TEnumSet<TDockBtnKind>;

}  // namespace ZorControl
