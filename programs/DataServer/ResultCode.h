#pragma once

#include "dataserver_export.h"

#include "qpl/FieldSet.h"

#include <QString>

#include <cstdint>

namespace dataserver {

// The "ErrCode" of a request the server cannot answer.
enum class ResultCode : std::uint32_t {
    BadRequest = 400,    // a field missing, of another type or out of range
    NotLoggedIn = 401,
    NotFound = 404,      // a handler, code, page or day the market does not have
    TooMany = 429,       // the server keeps as many of something as it allows
    ServerError = 500,
    NoTradingDay = 503,  // the market's clock is outside its calendar
};

// "ErrCode" and "ErrMsg": the reply to a request the server cannot answer.
DATASERVER_EXPORT qpl::TDFieldSet errorReply(ResultCode code, const QString& message);
// A request a handler refuses, thrown from wherever that is found out and
// caught where its reply, errorReply(code, message), is made.
struct Refusal {
    ResultCode code;
    QString message;
};

[[noreturn]] inline void refuse(ResultCode code, const QString& message)
{
    throw Refusal{code, message};
}

// The reply to a request about the day on show while the market's clock is
// outside its calendar.
DATASERVER_EXPORT qpl::TDFieldSet noTradingDayReply();

}  // namespace dataserver
