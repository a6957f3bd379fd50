#pragma once

// What the context menus of several windows share about a security: its
// kind for the menus, the deep-information page of each kind and the index
// items of the "大盘走势" sub-menus.

#include "ZorPlugInterface_export.h"

#include <QString>

#include <cstdint>
#include <span>

namespace ZorPlugInterface {

// The kind of a code for the menus: 0 share, 1 warrant, 2 index, 3 fund,
// 4 bond, 5 future, 6 foreign exchange, 7 Hong Kong stock or A+H pair
// (tested in this order; anything else is a share).
ZORPLUGINTERFACE_EXPORT int MenuCodeKind(const QString& codeNum);
// The deep-information address of a code kind; empty where a kind has none.
ZORPLUGINTERFACE_EXPORT QString DepthInfoAddress(int codeKind);

// Whether a package has registered the address with the host: a menu item
// that leads to an address no package offers is shown disabled.
ZORPLUGINTERFACE_EXPORT bool MenuAddressRegistered(const QString& addressName);
// The key code (Windows numbering) that the menus' "个股F10" items send.
inline constexpr std::uint16_t MenuKeyF10 = 121;
// Whether a terminal key pressed without shift leads, through the hot-key
// table, to a registered address (the menus' F9 and F10 items send keys).
ZORPLUGINTERFACE_EXPORT bool MenuKeyReachesAddress(std::uint16_t key);

struct TIndexMenuItem {
    enum TMarket { Shanghai, Shenzhen, Both };
    const char* name;
    const char16_t* caption;
    int codeNum;
    TMarket market;
};
// The index items, Shanghai's first, then Shenzhen's, then the indices of both markets.
ZORPLUGINTERFACE_EXPORT std::span<const TIndexMenuItem> IndexMenuItems();

}  // namespace ZorPlugInterface
