#pragma once

#include "dataserver_export.h"

#include "DataServer/SharedCap.h"

#include "qpl/FieldSet.h"

#include <QString>

#include <cstdint>

namespace dataserver {

// The "ErrCode" of a request the server cannot answer.
enum class ResultCode : std::uint32_t {
    BadRequest = 400,    // a field missing, of another type or out of range
    NotLoggedIn = 401,
    Forbidden = 403,     // what belongs to another user
    NotFound = 404,      // a handler, code, page or day the market does not have
    TooLarge = 413,      // a reply larger than a frame may be
    TooMany = 429,       // the server keeps as many of something as it allows
    ServerError = 500,
    NoTradingDay = 503,  // the market's clock is outside its calendar
};

// "ErrCode" and "ErrMsg": the reply to a request the server cannot answer.
DATASERVER_EXPORT qpl::TDFieldSet errorReply(ResultCode code, const QString& message);
// A request a handler refuses, thrown from wherever that is found out and
// caught where handlers are called (answerOf in HandlerRegistry.h), which
// replies errorReply(code, message) followed by the details.
struct Refusal {
    ResultCode code;
    QString message;
    qpl::TDFieldSet details;
};

[[noreturn]] inline void refuse(ResultCode code, const QString& message, const qpl::TDFieldSet& details = {})
{
    throw Refusal{code, message, details};
}

// The reply to a request about the day on show while the market's clock is
// outside its calendar, and the refusal that gives it.
DATASERVER_EXPORT qpl::TDFieldSet noTradingDayReply();
[[noreturn]] DATASERVER_EXPORT void refuseNoTradingDay();

// The refusal of a subscription that would keep more pushed items than cap allows.
[[noreturn]] DATASERVER_EXPORT void refuseTooManyItems(const SharedCap& cap);

}  // namespace dataserver
