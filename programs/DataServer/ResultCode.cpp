/*
 * Builds the error answers that handlers share. An answer is either returned as a field set or
 * thrown as a Refusal, and both forms for a missing trading day take their text from one function,
 * so their messages stay the same.
 */
#include "DataServer/ResultCode.h"

namespace dataserver {

qpl::TDFieldSet errorReply(ResultCode code, const QString& message)
{
    qpl::TDFieldSet reply;
    reply.AddUInt32(QStringLiteral("ErrCode"), static_cast<std::uint32_t>(code));
    reply.AddUtf8(QStringLiteral("ErrMsg"), message);
    return reply;
}

namespace {

QString outsideCalendar()
{
    return QStringLiteral("the market's clock is outside its calendar");
}

}  // namespace

qpl::TDFieldSet noTradingDayReply()
{
    return errorReply(ResultCode::NoTradingDay, outsideCalendar());
}

void refuseNoTradingDay()
{
    refuse(ResultCode::NoTradingDay, outsideCalendar());
}

void refuseTooManyItems(const SharedCap& cap)
{
    // Each arg call fills the lowest marker left, so the order of the three calls matters.
    refuse(ResultCode::TooMany, QStringLiteral("a client may keep %1 pushed items of a kind, and %2 once the server keeps %3")
                                    .arg(cap.ofAClient)
                                    .arg(cap.ownShare)
                                    .arg(cap.total));
}

}  // namespace dataserver
