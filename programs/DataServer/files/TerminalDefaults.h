#pragma once

#include "dataserver_export.h"

#include <QByteArray>
#include <QString>

namespace dataserver {

class TradingCalendar;

// The local files the terminal reads but never downloads, as the project ships
// them for its first start. They are made at build time from the sources in
// files/defaults and the market's calendar, into two trees the terminal's host
// copies from: "system" (below the host's folder) and "work" (below the work
// data folder).

// The trading days of the calendar's whole span: a data packet with one row
// per day, the text field TradingDay ("yyyy-MM-dd"), in date order.
DATASERVER_EXPORT QByteArray tradingDayList(const TradingCalendar& calendar);

// The red-green condition names: a data packet with the text fields CONDITION
// and CONDITIONNAME.
DATASERVER_EXPORT QByteArray conditionTable();

// The seed rows of the code tables, as data packets of the tables' columns:
// the first two digits of the market's Shenzhen codes (CodeNum2Char,
// MarketLabel "1": the terminal takes a code of such a prefix for Shenzhen's),
// and the one row of the code-table dates (RecDate, RecTime, LastRecDate, all
// 0 until the first registration).
DATASERVER_EXPORT QByteArray codePrefixTable();
DATASERVER_EXPORT QByteArray codeInfoTable();

// Plain text as rich text: a paragraph per line that is not blank, in one
// font, characters beyond ASCII as Unicode escapes.
DATASERVER_EXPORT QByteArray minimalRtf(const QString& text);

// Writes both trees below output from the sources; false, with the reason in
// error, when a source is missing or a file cannot be written.
DATASERVER_EXPORT bool writeTerminalDefaults(const QString& sources, const QString& output, QString* error);

}  // namespace dataserver
