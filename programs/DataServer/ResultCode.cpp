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

}  // namespace dataserver
