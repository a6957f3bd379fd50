#pragma once

#include "dataserver_export.h"

#include "DataServer/market/DayPathCache.h"
#include "DataServer/market/IndexMembers.h"
#include "DataServer/market/MarketClock.h"
#include "DataServer/market/OrderBook.h"
#include "DataServer/market/QuoteSnapshot.h"

#include <QHash>
#include <QStringView>

#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace dataserver {

class Market;
struct IndexDay;
class MembersScale;

// The live quotes of the market: what any security, index or board index
// shows at any moment of the market's clock, drawn from the day paths of the
// day on show. A stock shows its path up to the moment's minute slot; an index
// moves with the circulation-weighted return of its members (IndexMembers) on
// top of its own previous close. Before 09:15, and all day while suspended, a
// security stands at its previous close without trades; during the call
// auction it shows the auction's indicative figures (callAuctionFigures); from
// 09:25 to 09:30 its open. After the close, and on days without trading, it
// shows the last trading day's close. Day paths and index days are kept for
// the day on show; safe to use from any thread.
class DATASERVER_EXPORT MarketQuotes {
public:
    // The market must outlive the quotes.
    explicit MarketQuotes(const Market& market);
    ~MarketQuotes();

    MarketQuotes(const MarketQuotes&) = delete;
    MarketQuotes& operator=(const MarketQuotes&) = delete;

    const Market& market() const { return market_; }
    const IndexMembers& indexMembers() const { return indexMembers_; }

    // A security of the universe or a board index; null, with the reason in
    // error, for anything else.
    const Security* find(int marketType, QStringView code, QString* error = nullptr) const;
    const Security* findByCodeNumber(qint32 codeNumber) const;

    // Nothing for a moment whose day the calendar does not cover.
    std::optional<QuoteSnapshot> snapshot(const Security& security, const MarketMoment& moment) const;
    // The day a stock's snapshots of date are drawn from, kept for the day on show.
    std::shared_ptr<const SecurityDay> securityDay(const Security& security, QDate date) const
    {
        return days_.day(security, date);
    }
    // A stock's book at the end of a minute slot of a day the calendar
    // covers, as its snapshots show it then; empty while suspended.
    OrderBook minuteBook(const Security& security, QDate date, int slot) const;
    // The whole trading day of an index (a security of an index market type)
    // that its snapshots show slot by slot; date is a day of the calendar.
    std::shared_ptr<const IndexDay> indexDay(const Security& index, QDate date) const;
    // The same for trading days before the day on show, oldest first, made
    // anew on every call (each member's history is walked once for them all).
    std::vector<IndexDay> pastIndexDays(const Security& index, const std::vector<QDate>& dates) const;
    // The size of an index's members, which its own history trades on; null
    // for an index without members. Made once per index.
    std::shared_ptr<const MembersScale> membersScale(const Security& index) const;

private:
    QuoteSnapshot stockSnapshot(const Security& security, const MarketMoment& moment) const;
    const std::vector<const Security*>& membersOf(const Security& index) const;
    QuoteSnapshot indexSnapshot(const Security& index, const MarketMoment& moment) const;

    const Market& market_;
    IndexMembers indexMembers_;
    mutable DayPathCache days_;
    mutable std::mutex indexDaysMutex_;
    mutable QHash<qint32, std::pair<QDate, std::shared_ptr<const IndexDay>>> indexDays_;  // by index code number
    mutable std::mutex scalesMutex_;
    mutable QHash<qint32, std::shared_ptr<const MembersScale>> scales_;  // by index code number
};

// The moment a snapshot carries, hhmmss: the clock's time while the market
// trades or is about to, 11:30 over lunch and 15:00 once it has closed.
DATASERVER_EXPORT quint32 quoteMoment(const MarketMoment& moment);

}  // namespace dataserver
