#pragma once

#include "ZorCommandKey_export.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace ZorCommandKey {

// Key of a data-change notice; held as one byte. CKNone means no key: it is
// never registered or queued.
enum TChangeKey : std::uint8_t {
#define ZOR_CHANGE_KEY(name) name,
#include "ZorCommandKey/NoticeKeyType.def"
#undef ZOR_CHANGE_KEY
};

inline constexpr std::size_t ChangeKeyCount = CKNone + 1;

static_assert(sizeof(TChangeKey) == 1);
static_assert(CKLoginEnd == 72 && CKExit == 78 && CKNone == 109);

// Entry i is the identifier of member i, except that CKExit is spelled "CKEXIT".
extern ZORCOMMANDKEY_EXPORT const std::array<std::string_view, ChangeKeyCount> ChangeKeyName;

// The member's identifier as stored forms write it; empty for a value outside
// the enumeration.
ZORCOMMANDKEY_EXPORT std::string_view identifier(TChangeKey member);
// The member named by identifier, whatever its letter case.
ZORCOMMANDKEY_EXPORT std::optional<TChangeKey> changeKeyFromIdentifier(std::string_view identifier);

}  // namespace ZorCommandKey
