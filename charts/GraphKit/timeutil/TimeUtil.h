#pragma once

#include "GraphKit_export.h"

#include "ZorShare100/ChartDay.h"
#include "ZorShare100/TimeUtil.h"

#include <QDate>
#include <QString>
#include <QTime>

namespace GraphKit {

using ZorShare100::TTimeCoorType;
using ZorShare100::tctHK;
using ZorShare100::tctMainland;

// The chart base's time helpers: dates as yyyymmdd, moments as hhmmss, and
// the offsets of the intraday graph's time axis (0 to 241, 09:30 on 0). The
// date and moment helpers are the common utilities' (ZorShare100::TTimeUtil);
// the axis offsets are the chart day's (ZorShare100::ChartDay), which
// ZorControl's intraday chart shares. Never instantiated.
class GRAPHKIT_EXPORT TTimeUtil : private ZorShare100::TTimeUtil {
    using Common = ZorShare100::TTimeUtil;

public:
    TTimeUtil() = delete;

    using Common::AbsValidDaysBetween;
    using Common::DaysBetween;
    using Common::GetMoment;
    using Common::IsWeekend;
    using Common::LongTimeStr;
    using Common::LongwordDate;
    using Common::MomentStr;
    using Common::NextLongwordDate;
    using Common::NextLongwordDates;
    using Common::NextValidDate;
    using Common::NowMoment;
    using Common::PrevLongwordDate;
    using Common::PrevLongwordDates;
    using Common::TDateDate;
    using Common::TDateStr;
    using Common::TimeStr;
    using Common::ValidDaysBetween;

    // "yyyy年m月d日", also for 1900-01-01 (the common utilities write "-" for it).
    static QString TDateCStr(QDate date);

    // The axis offset of a clock time (seconds ignored); -1 outside the day.
    static int TimeToOffset(QTime time);
    static int TimeToOffsetHK(QTime time);
    // The same for an hhmmss moment; a moment that is no clock time gives -1
    // and a debug line.
    static int MomentToOffset(int moment, TTimeCoorType coorType);
    // The hhmm an offset is traded at: the morning's points at their own
    // minute (0 is 930), the afternoon's at the minute after (121 is 1301,
    // 240 and above 1500); 0 outside 0..242.
    static int OffsetToMomentX(int offset);
    // The Hong Kong hhmm of an offset (10:00 at 0, 14:30 at 151, 1600 at 241
    // and 242); 0 outside 0..242.
    static int OffsetToMomentHK(int offset);
    // The axis label of an offset held to 0..241: "HH:MM", or "HH点MM分" with words.
    static QString OffsetStr(int offset, TTimeCoorType coorType, bool words);
};

}  // namespace GraphKit
