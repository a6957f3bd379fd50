#pragma once

#include "dataserver_export.h"

#include <QDate>
#include <QTime>
#include <QtGlobal>

#include <deque>
#include <memory>
#include <mutex>
#include <span>
#include <utility>
#include <vector>

namespace dataserver {

class DayOrders;
class Level2Ticks;
class Universe;
struct Security;

// The kinds of short-line signals, as the level-2 lists number them.
enum class ShortLineKind : quint32 {
    BigBuyOrder = 1,   // a big or extra-big buy order placed
    BigSellOrder = 2,  // ... sell order placed
    BigBuyDeal = 3,    // a deal of big or extra-big orders bought
    BigSellDeal = 4,   // ... sold
    TractorBuy = 5,    // a run of equal small orders bought
    TractorSell = 6,   // ... sold
};
inline constexpr int shortLineKindCount = 6;

// One signal: when, of which security, of which kind, and its count: the
// volume in lots of 100 shares of a big order or a big deal, the trades of a
// tractor.
struct DATASERVER_EXPORT ShortLineSignal {
    QTime time;
    const Security* security = nullptr;
    ShortLineKind kind = ShortLineKind::BigBuyOrder;
    quint32 count = 0;
    double amount = 0;  // yuan, of the order or the run
    bool operator==(const ShortLineSignal&) const = default;
};

// The short-line signals of the Shanghai A shares' trading days, found in
// their order flow (DayOrders) and their level-2 ticks (Level2Ticks; the
// trades of one deal taken together):
// - a big order: a big or extra-big order placed (not its cancellation);
// - a big deal: a deal whose trades are big or extra-big orders;
// - a tractor: a deal of at least tractorTrades equal ordinary trades.
// Of the signals of one second at most one of each kind is kept, the largest
// by amount (the first in the universe's order among equals), so that the
// whole market signals a few times a second. Everything is a function of the
// seed, the security and the day; safe to use from any thread.
class DATASERVER_EXPORT ShortLineSignals {
public:
    // The securities signalled: the Shanghai A shares.
    static constexpr int marketType = 10;
    static constexpr int tractorTrades = 6;
    // The days kept, each some tens of kilobytes.
    static constexpr std::size_t keptDays = 2;

    // What one security's orders and ticks of a day signal, in time order,
    // before the market's choice.
    static std::vector<ShortLineSignal> of(const Security& security, const DayOrders& orders, const Level2Ticks& ticks);

    // The universe must outlive the signals.
    ShortLineSignals(const Universe& universe, quint64 seed) : universe_(universe), seed_(seed) {}

    // The whole trading day's signals in time order, made on first use on a
    // few threads (a few seconds for the market) and kept.
    std::shared_ptr<const std::vector<ShortLineSignal>> day(QDate date) const;

private:
    std::vector<ShortLineSignal> make(QDate date) const;

    const Universe& universe_;
    const quint64 seed_;
    mutable std::mutex mutex_;
    mutable std::deque<std::pair<QDate, std::shared_ptr<const std::vector<ShortLineSignal>>>> days_;
};

// The signals after one time and up to another.
DATASERVER_EXPORT std::span<const ShortLineSignal> signalsBetween(std::span<const ShortLineSignal> found,
                                                                  QTime after, QTime upTo);

}  // namespace dataserver
