#pragma once

#include "dataserver_export.h"

#include <QTime>
#include <QtGlobal>

namespace dataserver {

class DayPath;
struct Security;

// What the opening call auction shows while orders are collected (09:15 to
// 09:25): the price it would match at now and what would be matched there.
struct DATASERVER_EXPORT AuctionFigures {
    double price = 0;
    qint64 volume = 0;
    double amount = 0;
    bool operator==(const AuctionFigures&) const = default;
};

// The auction's indicative figures for one security at a moment of the
// auction. This is the one place the auction model plugs into the snapshots;
// until it does, the indicative price is the previous close and nothing is
// matched.
DATASERVER_EXPORT AuctionFigures callAuctionFigures(const Security& security, const DayPath& path, QTime time);

}  // namespace dataserver
