#pragma once

#include "L2QuoteStore/files/detail/L2HisFileNames.h"

#include "ZorPlugInterface/contract/Guard.h"

#include <QString>

#include <utility>

namespace L2QuoteStore {

// A store routine's name in the log: the verb, "L2" ("L2Min" for a minute
// history), the kind and the suffix: "LoadL2DDEDataFile", "SaveL2MinDayIncData".
inline QString L2RoutineName(const char* verb, TL2HisKind kind, TL2HisPeriod period, const char* suffix)
{
    static const char* const names[] = {"His", "MainHold", "DispHold", "DDE", "DayInc"};
    return QLatin1String(verb) + QLatin1String(period == TL2HisPeriod::Minute ? "L2Min" : "L2")
           + QLatin1String(names[static_cast<int>(kind)]) + QLatin1String(suffix);
}

// Runs body as a routine of the store that logs its error and answers fallback.
template <typename Body, typename Result = bool>
Result L2Guarded(const QString& routine, Body&& body, Result fallback = false)
{
    return ZorPlugInterface::Guarded(QStringLiteral("L2QuoteStore"), QStringLiteral("L2LocatDBOperUnit"), routine,
                                     std::forward<Body>(body), fallback);
}

}  // namespace L2QuoteStore
