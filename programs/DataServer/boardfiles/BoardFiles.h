#pragma once

#include "dataserver_export.h"

#include <QByteArray>

#include <optional>

namespace dataserver {

class ContentFiles;
class Market;
class OtherPrices;
struct MarketMoment;
struct OtherBoard;

// A board file of the other markets (see OtherBoard): a data packet with one
// record per member standing at the moment, keyed by "NBDM", the member's
// code number; "ZXJYR" is the date of the day its market shows. Nothing for a
// moment outside the calendar.
DATASERVER_EXPORT std::optional<QByteArray> otherBoardFile(const OtherPrices& prices, const OtherBoard& board,
                                                           const MarketMoment& moment);

// The other markets' board files and the index-navigation files. The board
// files are made for the clock's minute and shared by the clients that ask
// within it; the navigation files once a trading day (see ofTradingDay).
DATASERVER_EXPORT void addBoardFiles(ContentFiles& files, const Market& market);

}  // namespace dataserver
