#pragma once

#include "dataserver_export.h"

#include "qpl/FieldSet.h"

#include <QDate>
#include <QTime>

#include <cstdint>
#include <optional>

namespace dataserver {

class Universe;
struct MarketMoment;
struct Security;

// What the level-1 services share in reading a request and answering it.
namespace security_request {

// The security a request names by "CodeNum" (six digits) and "MarketType"
// (server market type); null, with the reason in error, for one the universe
// does not list. Throws qpl::FieldError when a field is missing or of a type
// that cannot be read.
DATASERVER_EXPORT const Security* find(const Universe& universe, const qpl::TDFieldSet& fields, QString* error);

// "ErrCode" 0 and the security as requests name it.
DATASERVER_EXPORT qpl::TDFieldSet successHead(const Security& security);

// A time of day written hhmm (up to 2359) or hhmmss; none for anything else.
DATASERVER_EXPORT std::optional<QTime> timeOfDay(qint64 value);

// How far the market has got into day, which is not after the moment's trading
// day: the moment's time on that day, the day's last second once it is over.
DATASERVER_EXPORT QTime timeReached(const MarketMoment& moment, QDate day);

}  // namespace security_request
}  // namespace dataserver
