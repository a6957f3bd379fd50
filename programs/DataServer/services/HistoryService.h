#pragma once

#include "dataserver_export.h"

#include "DataServer/HandlerRegistry.h"
#include "DataServer/MessageKey.h"
#include "DataServer/market/OtherPrices.h"
#include "DataServer/market/SecurityHistory.h"

#include <QThreadPool>

#include <span>
#include <vector>

namespace dataserver {

class Market;
class MarketQuotes;
class Session;

// The stop bits of a history entry, combined as bit flags.
namespace stop_bit {
constexpr std::uint32_t noOlderData = 1;    // the first entry is the oldest bar there is
constexpr std::uint32_t loadPreviousYear = 2;  // older bars exist
constexpr std::uint32_t upToDate = 4;       // the last entry is the newest bar there is

// The stop bits of entry i of the entries [first, last) of count bars.
constexpr std::uint32_t of(std::size_t i, std::size_t first, std::size_t last, std::size_t count)
{
    std::uint32_t bits = 0;
    if (i == first)
        bits |= first == 0 ? noOlderData : loadPreviousYear;
    if (i + 1 == last && last == count)
        bits |= upToDate;
    return bits;
}
}  // namespace stop_bit

// The entries of "HISLIST" for the bars [first, last) of all the bars of a
// history: "Date", "Open", "High", "Low", "Close", "Amount", "Volume",
// "StopBit", oldest first.
DATASERVER_EXPORT qpl::TDSequence historyList(std::span<const Bar> bars, std::size_t first, std::size_t last);

// Service "HISDATA_L1_DIST": the history of a security as the market stands
// at the clock's moment. Day, week, month and five-minute bars come by date
// range ("BeginDate"/"EndDate", for five-minute bars "BeginDateTime"/
// "EndDateTime" as mmddhhmm) or by count ("BaseDate", "NoOfDays": negative
// counts back from the base, positive on from it), the security in the
// sequence "HISDATA_SECUCODESEQ" (or "L2_SECUCODESEQ"); the minute paths of
// the last ten trading days by a date range (every day in "HISDATA_LIST") or a
// date list ("HISDATELIST", one date: its "Date" and "HISDATE_MIN_LIST" beside
// the reply's head).
// A+H securities (market types 30..39) are the Hong Kong sides of the A+H
// pairs, drawn from the Hong Kong market (302 minutes a day). A+H month bars by range have message 65068 of their own; 65009 gives
// them too when asked with "BeginDate", else five-minute bars.
class DATASERVER_EXPORT HistoryService {
public:
    static QString serviceName() { return QStringLiteral("HISDATA_L1_DIST"); }
    static std::vector<std::uint32_t> messageIds();
    static constexpr std::uint32_t ahMonthRange = 65068;

    // The quotes must outlive the service: an index's today and past days
    // are the figures of their members that the quotes show.
    explicit HistoryService(const MarketQuotes& quotes);

    // Reads and checks the request, then draws the history and answers on a
    // worker: a ten-year history takes about a millisecond.
    qpl::TDFieldSet handle(Session& session, Request& request);

private:
    static constexpr int workerCount = 4;

    const MarketQuotes& quotes_;
    const Market& market_;
    OtherPrices prices_;
    QThreadPool workers_;  // waits for the replies in work when it goes
};

}  // namespace dataserver
