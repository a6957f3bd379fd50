#pragma once

#include "classlib_export.h"

#include <QDateTime>
#include <QTimeZone>

#include <functional>

namespace classlib {

// Dates and moments of the markets are China time (UTC+8, no daylight saving)
// whatever zone the machine is set to.
CLASSLIB_EXPORT QTimeZone chinaZone();
CLASSLIB_EXPORT QDateTime chinaNow();
CLASSLIB_EXPORT QDate chinaToday();

// Replaces the clock behind chinaNow (tests fix the day and hour with it);
// an empty function restores the system clock.
CLASSLIB_EXPORT void setChinaClock(std::function<QDateTime()> clock);

}  // namespace classlib
