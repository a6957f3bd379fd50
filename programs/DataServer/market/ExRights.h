#pragma once

#include "dataserver_export.h"

#include <QByteArray>
#include <QDate>

#include <vector>

namespace dataserver {

struct Security;
class TradingCalendar;
class Universe;

// One ex-rights event of a security: on its date the shares go ex the cash
// dividend, the bonus and transferred shares and the rights issue. Ratios are
// shares per 10 held; money is in price steps of the security (ticksPerYuan).
struct DATASERVER_EXPORT ExRightsEvent {
    QDate date;
    int bonusPer10 = 0;
    int transferPer10 = 0;
    qint64 cashPerShare = 0;
    int rightsPer10 = 0;
    qint64 rightsPrice = 0;

    // The price the event day's change and limits are measured from after a
    // close (both in price steps): the close less the dividend, with the rights
    // bought at their price, spread over the rights and then the free shares,
    // rounded half up and at least one step. Adjusting the close by the event
    // forward gives this price again, so adjusted history runs on across it.
    qint64 referencePrice(qint64 close) const;
    // A level scaled as the share count changes (the free shares and rights).
    qint64 rescale(qint64 level) const;

    bool operator==(const ExRightsEvent&) const = default;
};

// The events of a security over the calendar's coverage, in date order, each
// on a trading day: about one a year for a share (mostly cash, sometimes bonus
// or transferred shares, rarely a rights issue), now and then a split for a
// fund, none for indexes and bonds. Money is drawn relative to the level the
// security's price walks around, which the events rescale; the same seed gives
// the same events.
DATASERVER_EXPORT std::vector<ExRightsEvent> exRightsEvents(const Security& security,
                                                           const TradingCalendar& calendar, quint64 seed);
// The level, in price steps, the security's price walks around at the start
// of the calendar: its base price before the share count grew by the events,
// so that the level comes back to the base price after the last one.
DATASERVER_EXPORT qint64 startLevel(const Security& security, const TradingCalendar& calendar, quint64 seed);

// The ex-rights table clients download: a data packet with one row per event
// up to the last day (later ones are not announced yet) of every security of
// the universe, columns "SecuCode", "ExRightDate",
// "BonusShareRatio", "TranAddShareRaio", "CashDivi", "ActualplaRatio" and
// "PlaPrice", money in yuan.
DATASERVER_EXPORT QByteArray exRightsTable(const Universe& universe, const TradingCalendar& calendar,
                                           quint64 seed, QDate lastDay);

}  // namespace dataserver
