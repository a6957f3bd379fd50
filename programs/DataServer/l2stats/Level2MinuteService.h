#pragma once

#include "dataserver_export.h"

#include "DataServer/HandlerRegistry.h"
#include "DataServer/MessageKey.h"

#include <QDate>
#include <QHash>
#include <QThreadPool>

#include <mutex>
#include <vector>

namespace dataserver {

class Level2Figures;
class MarketQuotes;
struct Security;

// The level-2 minute statistics of the day on show, "L2_SH_DIST" (Shanghai
// securities) and "L2_SZ_DIST" (Shenzhen) 61052 "REQ_HQ_L2REALMIN": for the
// first security of "L2_SECUCODESEQ" (not an index), the minute slots from
// 09:30 to "EndTime" (hhmm), no further than the clock's slot, as entries of
// "L2RealMinInfos" (the client puts entry i in slot i, so a later "BeginTime"
// does not shift the list): "Time" (hhmm, UInt32); the minute's own shares
// bought and sold by extra-large ("BuyLargeOrder", "SelLargeOrder"), large
// ("Big") and medium ("Mid") orders; "BuyDiff", the main force's net shares of
// the minute; and from the book at the minute's end as the snapshots show it,
// "SelPriceAve" and "BuyPriceAve", the volume-weighted prices of its ask and
// bid levels (0 for a side without orders), and "SelPriceAll" and
// "BuyPriceAll", the shares its whole ask and bid sides hold.
// "L2_SH_DIST" 61054 "REQ_HQ_L2INDEXREALMIN" answers the same of a Shanghai
// index (market type 19) in "L2IndexRealMinItem": "SelPriceAll" and
// "BuyPriceAll" summed over its members, each minute's sums made once and
// kept for the day on show (a past minute's books never change). Answered on
// a worker, since a security's first figures of a day walk its history and an
// index's sum all its members' books.
class DATASERVER_EXPORT Level2MinuteService {
public:
    static std::vector<MessageKey> keys();

    // The quotes and the figures must outlive the service.
    Level2MinuteService(const MarketQuotes& quotes, const Level2Figures& figures);

    qpl::TDFieldSet handle(const MessageKey& key, Request& request);

private:
    // The shares the ask and bid sides of an index's members' books hold at a minute's end.
    struct BookSides {
        qint64 asks = 0;
        qint64 bids = 0;
    };

    qpl::TDSequence stockMinutes(const Security& security, QDate day, int last) const;
    qpl::TDSequence indexMinutes(const Security& index, const std::vector<const Security*>& members, QDate day,
                                 int last) const;
    // The index's sides at the end of each minute slot of the day up to last.
    std::vector<BookSides> indexSides(const Security& index, const std::vector<const Security*>& members, QDate day,
                                      int last) const;

    const MarketQuotes& quotes_;
    const Level2Figures& figures_;
    mutable std::mutex indexMutex_;
    mutable QDate indexDay_;
    mutable QHash<qint32, std::vector<BookSides>> indexSides_;  // of indexDay_, by the index's code number
    QThreadPool workers_;  // waits for the replies in work when it goes
};

}  // namespace dataserver
