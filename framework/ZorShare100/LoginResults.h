#pragma once

#include "ZorShare100_export.h"

#include <QString>

#include <cstdint>

namespace ZorShare100 {

// The text the terminal shows for a result code of the login answer; codes
// without a text of their own read as a time-out.
ZORSHARE100_EXPORT QString LoginResultText(std::uint32_t code);

}  // namespace ZorShare100
