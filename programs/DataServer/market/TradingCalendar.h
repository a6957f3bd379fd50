#pragma once

#include "dataserver_export.h"

#include <QDate>
#include <QString>
#include <QStringView>

#include <optional>
#include <span>
#include <vector>

namespace dataserver {

// The trading days of the Shanghai and Shenzhen exchanges: weekdays less the
// exchanges' holidays, over the span a holiday list covers. Every question about
// a date outside that span is refused (an empty optional, or false from covers),
// and every answer is found by search in the stored days, so no input costs
// more than a logarithmic look-up.
class DATASERVER_EXPORT TradingCalendar {
public:
    // Reads a holiday list ("coverage FIRST LAST" and "FIRST LAST name" lines,
    // '#' comments); on failure says which line is wrong.
    static std::optional<TradingCalendar> parse(QStringView holidayList, QString* error);
    // The calendar of the holiday list the server ships with.
    static const TradingCalendar& shipped();

    QDate firstCovered() const { return first_; }
    QDate lastCovered() const { return last_; }
    bool covers(QDate date) const;

    // False for a date outside the coverage too; ask covers() to tell them apart.
    bool isTradingDay(QDate date) const;
    // The nearest trading day strictly before, respectively after, the date.
    std::optional<QDate> previousTradingDay(QDate date) const;
    std::optional<QDate> nextTradingDay(QDate date) const;
    // The n-th trading day before the date (n = 1 is the previous one); n < 1 is refused.
    std::optional<QDate> tradingDayBefore(QDate date, qint64 n) const;
    // The n-th trading day after date (n >= 1); nothing past the calendar.
    std::optional<QDate> tradingDayAfter(QDate date, qint64 n) const;
    // The trading days from first to last, both included, in order; empty when
    // first is after last. Refused when either end is outside the coverage.
    std::optional<std::span<const QDate>> tradingDays(QDate first, QDate last) const;

private:
    TradingCalendar(QDate first, QDate last, std::vector<QDate> days);

    // Position of the first trading day on or after a covered date.
    std::ptrdiff_t indexFrom(QDate date) const;

    QDate first_;
    QDate last_;
    std::vector<QDate> days_;
};

}  // namespace dataserver
