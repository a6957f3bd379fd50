/*
 * Tells whether two bar dates share an ISO week or a calendar month, the tests that the bucket
 * folds and merges are given.
 */
#include "QuoteStore/history/detail/HistoryBuckets.h"

#include <QDate>

namespace QuoteStore {

namespace {

QDate calendarDay(std::uint32_t date)
{
    const auto plain = static_cast<int>(PlainDate(date));
    return QDate(plain / 10000, plain / 100 % 100, plain % 100);
}

}  // namespace

bool SameIsoWeek(std::uint32_t first, std::uint32_t second)
{
    const QDate a = calendarDay(first);
    const QDate b = calendarDay(second);
    // Dates that are no calendar day match only when equal.
    if (!a.isValid() || !b.isValid())
        return PlainDate(first) == PlainDate(second);
    // The ISO year is compared as well: 2024-12-30 and 2025-01-02 both lie in week 1 of 2025.
    int yearA = 0;
    int yearB = 0;
    const int weekA = a.weekNumber(&yearA);
    const int weekB = b.weekNumber(&yearB);
    return weekA == weekB && yearA == yearB;
}

bool SameCalendarMonth(std::uint32_t first, std::uint32_t second)
{
    return PlainDate(first) / 100 == PlainDate(second) / 100;
}

}  // namespace QuoteStore
