#pragma once

#include "classlib/DelphiFormat.h"

#include <QString>

namespace ZorShare100::detail {

// A day's part (hour, minute, month, day) in two digits, with a leading zero.
inline QString twoDigits(int value)
{
    return classlib::formatFloat(u"00", value);
}

}  // namespace ZorShare100::detail
