/*
 * Converts between clock times, hhmmss moments and offsets on the intraday axis. The slot
 * arithmetic is left to the chart day functions; this layer rejects input that is no time or lies
 * off the axis, and shifts the afternoon offsets to the minute they trade at.
 */
#include "GraphKit/timeutil/TimeUtil.h"

#include "ZorPlugInterface/contract/Guard.h"
#include "classlib/DelphiFormat.h"

#include <algorithm>

namespace GraphKit {

namespace {

using namespace ZorShare100::ChartDay;
using ZorShare100::AShareDay::LastSlot;
using ZorShare100::AShareDay::NoonSlot;
using ZorShare100::AShareDay::SlotCount;

// The upper end is included, so 242, one past the last slot, still passes; the callers cap it at
// LastSlot.
bool onAxis(int offset)
{
    return offset >= 0 && offset <= SlotCount;
}

}  // namespace

QString TTimeUtil::TDateCStr(QDate date)
{
    return classlib::format(u"%4s年%d月%d日",
                            {classlib::formatFloat(u"0000", date.year()), date.month(), date.day()});
}

int TTimeUtil::TimeToOffset(QTime time)
{
    return time.isValid() ? SlotOfMinute(MinuteOfDay(time), tctMainland) : -1;
}

int TTimeUtil::TimeToOffsetHK(QTime time)
{
    return time.isValid() ? SlotOfMinute(MinuteOfDay(time), tctHK) : -1;
}

int TTimeUtil::MomentToOffset(int moment, TTimeCoorType coorType)
{
    const auto minute = MinuteOfMoment(moment);
    if (!minute) {
        ZorPlugInterface::ReportGuardedError(QStringLiteral("GraphKit"), QStringLiteral("unTimeUtils"),
                                             QStringLiteral("QSort"),
                                             QStringLiteral("Invalid argument to time encode: %1").arg(moment));
        return -1;
    }
    return SlotOfMinute(*minute, coorType);
}

int TTimeUtil::OffsetToMomentX(int offset)
{
    if (!onAxis(offset))
        return 0;
    // The afternoon moves on by one slot: 121 becomes 122, which is 1301. The cap keeps 241 and
    // 242 on the last slot, 1500.
    const int traded = offset <= NoonSlot ? offset : std::min(offset + 1, LastSlot);
    return HhmmOfMinute(MinuteOfSlot(traded, tctMainland));
}

int TTimeUtil::OffsetToMomentHK(int offset)
{
    return onAxis(offset) ? HhmmOfMinute(MinuteOfSlot(std::min(offset, LastSlot), tctHK)) : 0;
}

QString TTimeUtil::OffsetStr(int offset, TTimeCoorType coorType, bool words)
{
    return SlotText(offset, coorType, words);
}

}  // namespace GraphKit
