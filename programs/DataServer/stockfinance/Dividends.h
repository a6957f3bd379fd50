#pragma once

#include "DataServer/market/ExRights.h"

#include <QDate>

#include <optional>
#include <vector>

namespace dataserver {

class Market;
class TradingCalendar;
struct Security;

// The ex-rights events of a share from first to last, both included, oldest
// first: the dividends, free shares and rights issues the market's prices go
// ex by.
std::vector<ExRightsEvent> exRightsBetween(const Market& market, const Security& security, QDate first, QDate last);

// Money of an event, in price steps of the security, as a Currency value of yuan.
qint64 currencyOfTicks(const Security& security, qint64 ticks);

// The cash dividends a share went ex by from first to last, as a Currency
// value of yuan a share.
qint64 cashDividendsBetween(const Market& market, const Security& security, QDate first, QDate last);

// The day the shares of a rights issue start trading, some trading days after
// it went ex; nothing past the calendar.
std::optional<QDate> rightsListingDay(const TradingCalendar& calendar, const ExRightsEvent& rightsIssue);

}  // namespace dataserver
