#pragma once

#include "dataserver_export.h"

#include "qpl/FieldSet.h"

#include <QDate>
#include <QTime>

#include <cstdint>
#include <optional>
#include <vector>

namespace dataserver {

class MarketQuotes;
class Request;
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

// The sequence in which the level-1 requests name their securities.
DATASERVER_EXPORT QString codeListSequence();

// The securities a request names in a sequence of {"CodeNum", "MarketType"}
// entries, each once, in their order. Refuses no codes or more than mostCodes
// (400) and a code the market does not have (404, with the code's "CodeNum"
// and "MarketType"). Board indexes count as securities. Throws
// qpl::FieldError for a missing sequence or field.
DATASERVER_EXPORT std::vector<const Security*> named(const MarketQuotes& quotes, const qpl::TDFieldSet& fields,
                                                     const QString& sequence, int mostCodes);

// Subscription commands add (0) or remove (1) items; any other command type
// is refused. A request without "CommandType" is a plain question.
DATASERVER_EXPORT void checkCommand(const Request& request);
// The request is a subscription command that adds items.
DATASERVER_EXPORT bool addsItems(const Request& request);

// "ErrCode" 0 and the security as requests name it.
DATASERVER_EXPORT qpl::TDFieldSet successHead(const Security& security);
// The security as requests name it: "CodeNum" and "MarketType".
DATASERVER_EXPORT qpl::TDFieldSet codeFields(const Security& security);

// A time of day written hhmm (up to 2359) or hhmmss; none for anything else.
DATASERVER_EXPORT std::optional<QTime> timeOfDay(qint64 value);


// A moment as the services write it: the number yyyymmddhhmmss.
DATASERVER_EXPORT quint64 dateTimeStamp(QDate day, QTime time);

// How far the market has got into day, which is not after the moment's trading
// day: the moment's time on that day, the day's last second once it is over.
DATASERVER_EXPORT QTime timeReached(const MarketMoment& moment, QDate day);

}  // namespace security_request
}  // namespace dataserver
