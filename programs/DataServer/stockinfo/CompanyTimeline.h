#pragma once

#include "dataserver_export.h"

#include <QDate>
#include <QDateTime>

#include <optional>
#include <vector>

namespace dataserver {

class TradingCalendar;

// When the listed companies' information shows. The market's history starts on
// the calendar's first trading day, and every company is listed from that day.
DATASERVER_EXPORT QDate listingDay(const TradingCalendar& calendar);

// The information packets are kept for a whole trading day, so they show what
// was published before that day's call auction.
DATASERVER_EXPORT QDateTime informationMoment(QDate tradingDay);

// The moment a company publishes a notice of its own on a trading day: before
// the call auction, so that the day's packets hold it.
DATASERVER_EXPORT QDateTime noticeMoment(QDate tradingDay);

// The quarter of the year a day lies in, 1 to 4.
DATASERVER_EXPORT int quarterOf(QDate day);
DATASERVER_EXPORT QDate previousQuarterEnd(QDate quarterEnd);
DATASERVER_EXPORT QDate nextQuarterEnd(QDate quarterEnd);

// The trading day a quarter's report is published: the first on which the
// company tables show it. Nothing beyond the calendar.
DATASERVER_EXPORT std::optional<QDate> reportPublished(const TradingCalendar& calendar, QDate quarterEnd);

// The quarter ends whose reports the companies have published since their
// listing, up to the trading day, newest first.
DATASERVER_EXPORT std::vector<QDate> publishedQuarters(const TradingCalendar& calendar, QDate tradingDay);

// The first trading day on or after the day; nothing beyond the calendar.
DATASERVER_EXPORT std::optional<QDate> tradingDayFrom(const TradingCalendar& calendar, QDate day);

}  // namespace dataserver
