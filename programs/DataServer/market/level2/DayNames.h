#pragma once

#include "dataserver_export.h"

#include <QDate>
#include <QString>

namespace dataserver {

class TradingCalendar;
struct Security;

// The name a security goes by on a trading day, as the exchange's level-2
// feed shows it: its name in the universe (names under special treatment
// keep their "ST" or "*ST"), with "XD" before it on the day it goes ex a cash
// dividend (ExRights), "XR" ex bonus or transferred shares or a rights issue,
// and "DR" ex both. The universe lists no security that begins trading within
// the calendar, so no name carries the "N" of a first trading day.
DATASERVER_EXPORT QString dayName(const Security& security, const TradingCalendar& calendar, quint64 seed,
                                  QDate day);

}  // namespace dataserver
