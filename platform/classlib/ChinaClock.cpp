#include "classlib/ChinaClock.h"

#include <QTimeZone>

#include <mutex>

namespace classlib {
namespace {

std::mutex clockMutex;
std::function<QDateTime()> clockOverride;

}  // namespace

QTimeZone chinaZone()
{
    static const QTimeZone zone = QTimeZone::isTimeZoneIdAvailable("Asia/Shanghai")
                                      ? QTimeZone("Asia/Shanghai")
                                      : QTimeZone(8 * 3600);
    return zone;
}

QDateTime chinaNow()
{
    {
        std::lock_guard lock(clockMutex);
        if (clockOverride)
            return clockOverride().toTimeZone(chinaZone());
    }
    // From UTC: the machine's local time would look its zone file up at every call.
    return QDateTime::currentDateTimeUtc().toTimeZone(chinaZone());
}

QDate chinaToday()
{
    return chinaNow().date();
}

void setChinaClock(std::function<QDateTime()> clock)
{
    std::lock_guard lock(clockMutex);
    clockOverride = std::move(clock);
}

}  // namespace classlib
