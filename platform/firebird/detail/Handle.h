#pragma once

#include <ibase.h>

#include <cstdint>
#include <type_traits>

namespace firebird {

// The public headers keep the client library's handles as this type, so that
// no header of the library's users needs the client library's own.
using Handle = std::uint32_t;
static_assert(std::is_same_v<Handle, isc_db_handle> && std::is_same_v<Handle, isc_tr_handle>);

}  // namespace firebird
