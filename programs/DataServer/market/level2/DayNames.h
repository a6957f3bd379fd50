#pragma once

#include "dataserver_export.h"

#include <QDate>
#include <QString>

namespace dataserver {

class TradingCalendar;
struct Security;

// The marks the exchange's level-2 feed puts before a security's name on a
// trading day: "XD" on the day it goes ex a cash dividend (ExRights), "XR" ex
// bonus or transferred shares or a rights issue, "DR" ex both; none (empty) on
// any other day. Names under special treatment keep their "ST" or "*ST" in
// the name itself. The universe lists no security that begins trading within
// the calendar, so no day carries the "N" of a first trading day.
DATASERVER_EXPORT QString dayNamePrefix(const Security& security, const TradingCalendar& calendar, quint64 seed,
                                        QDate day);

}  // namespace dataserver
