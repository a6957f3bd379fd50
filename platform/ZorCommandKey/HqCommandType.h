#pragma once

#include "ZorCommandKey_export.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace ZorCommandKey {

// Command code of the quote protocol; held as two bytes in every record and argument.
enum TKewWordType : std::uint16_t {
#define ZOR_KEW_WORD_TYPE(name) name,
#include "ZorCommandKey/HqCommandType.def"
#undef ZOR_KEW_WORD_TYPE
};

inline constexpr std::size_t KewWordTypeCount = HQ_CMDEnd + 1;

static_assert(sizeof(TKewWordType) == 2);
static_assert(HQ_CMDEnd == 276);

// Result that a file download reports.
enum GETFILEERROR : std::uint8_t {
  GFE_Other,
  GFE_LocalNewest,
  GFE_NoFile,
  GFE_Reserved,
  GFE_NoError,
  GFE_NoConnect,
};

inline constexpr std::size_t GETFILEERRORCount = GFE_NoConnect + 1;

static_assert(sizeof(GETFILEERROR) == 1);

using TFinaMarker = std::uint8_t;

// Entry i is the identifier of member i.
extern ZORCOMMANDKEY_EXPORT const std::array<std::string_view, KewWordTypeCount> KewWordTypeName;
// Entry i describes result i to the user.
extern ZORCOMMANDKEY_EXPORT const std::array<std::string_view, GETFILEERRORCount> GETFILEERRORName;

// The member's identifier; empty for a value outside the enumeration.
ZORCOMMANDKEY_EXPORT std::string_view identifier(TKewWordType member);
// The member named by identifier, whatever its letter case.
ZORCOMMANDKEY_EXPORT std::optional<TKewWordType> kewWordTypeFromIdentifier(std::string_view identifier);

}  // namespace ZorCommandKey
