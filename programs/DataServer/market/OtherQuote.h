#pragma once

#include "dataserver_export.h"

#include "DataServer/market/DayDeals.h"
#include "DataServer/market/OtherPrices.h"
#include "DataServer/market/QuoteSnapshot.h"

#include <array>
#include <optional>
#include <vector>

namespace dataserver {

struct OtherSecurity;

// One trade or a few at one moment.
struct DATASERVER_EXPORT OtherDeal {
    quint32 moment = 0;  // hhmmss
    DealSide side = DealSide::Buy;
    double price = 0;
    qint64 volume = 0;
    quint32 dealCount = 0;
};

// An other-market security as it stands at a moment: the shown day's figures
// up to its latest begun slot, a five-level book around the last price and,
// for an index, its rising, falling and unchanged members.
struct DATASERVER_EXPORT OtherQuote {
    static constexpr int bookLevels = 5;
    static constexpr int volumeRatioDays = 5;

    ShownDay shown;
    quint32 moment = 0;  // hhmmss of the latest begun slot
    double previousClose = 0;
    OtherBar today;
    qint64 lastVolume = 0;   // the day's volume before the latest slot
    qint64 deltaVolume = 0;  // traded in the latest slot
    std::array<BookLevel, bookLevels> bids{};
    std::array<BookLevel, bookLevels> asks{};
    // This day's volume per minute over that of the days before.
    double volumeRatio = 0;
    int rising = 0;
    int falling = 0;
    int unchanged = 0;

    bool closed() const { return shown.slotsBegun == int(shown.path.minutes().size()); }
    double averagePrice() const { return today.volume > 0 ? today.amount / double(today.volume) : today.close; }
    double change() const { return today.close - previousClose; }
    double changePercent() const { return previousClose > 0 ? change() / previousClose * 100 : 0; }
    qint64 bidVolume() const;
    qint64 askVolume() const;

    // Nothing outside the calendar.
    static std::optional<OtherQuote> at(const OtherPrices& prices, const OtherSecurity& security,
                                        const MarketMoment& moment);
};

// The shown day's deals, oldest first: at most count of the newest.
DATASERVER_EXPORT std::vector<OtherDeal> latestDeals(quint64 seed, const OtherSecurity& security,
                                                     const ShownDay& shown, int count);

// The members of an index rising, falling and unchanged at a price: more rise
// the further the index is up.
struct MemberCounts {
    int rising = 0;
    int falling = 0;
    int unchanged = 0;
};
DATASERVER_EXPORT MemberCounts memberCounts(int members, double price, double previousClose);

// hhmmss of a slot of a market's day.
DATASERVER_EXPORT quint32 slotMoment(const OtherSecurity& security, int slot);

}  // namespace dataserver
