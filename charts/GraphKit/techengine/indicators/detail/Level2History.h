#pragma once

// The level-2 indicators' access to the level-2 data centre: the history of
// the security whose bars the engine holds, its series laid on those bars.

#include "GraphKit/techengine/TechDispatch.h"

#include "sharedtypes/Structure.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace L2QuoteStore {
class IL2HisData2;
}

namespace GraphKit {

// A level-2 history record's date: flag digits above the eight date digits
// mark the first (and a received day increment's last) record of a history.
inline constexpr std::int32_t Level2DateModulus = 100000000;

// One record per bar, oldest first: a bar gets the record of its date, every
// other bar a zero record (date 0). The level-2 centre lays records on its
// own history's bars in the same way (L2QuoteStore's AlignToBars, a header of
// its own); the engine lays them on the bars it holds, which may be of
// another security or another length. The holding lines place their values
// with MapByDate instead, as their definition asks.
template <typename Item>
std::vector<Item> LayOnBars(std::span<const THisDataItem> bars, std::span<const Item> records)
{
    std::vector<Item> laid(bars.size());
    // Records and bars both come oldest first, so one walk over the bars places
    // them; a record not newer than the bar placed last is searched for again
    // (a later record of one date replaces the earlier).
    std::size_t next = 0;
    for (const Item& record : records) {
        const auto date = static_cast<std::uint32_t>(record.Date % Level2DateModulus);
        if (next > 0 && date <= bars[next - 1].Date)
            next = static_cast<std::size_t>(std::ranges::lower_bound(bars, date, {}, &THisDataItem::Date) - bars.begin());
        while (next < bars.size() && bars[next].Date < date)
            ++next;
        if (next < bars.size() && bars[next].Date == date)
            laid[next++] = record;
    }
    return laid;
}

// BIG: the big and large buy orders less the big and large sell orders, at 80 bits.
template <typename Item>
long double BigOrderBalance(const Item& item)
{
    return static_cast<long double>(item.BuyBigOrder) + item.BuyLargeOrder - item.SelBigOrder - item.SelLargeOrder;
}

// The level-2 history of the engine's security (its code number, or the
// terminal's current code when the engine was given none).
class TLevel2History {
public:
    // Nothing when the security has no level-2 history.
    static std::optional<TLevel2History> Find(const TTechCalcInput& input);
    // The same, failing the routine (ETechCalcError) when there is none.
    static TLevel2History Require(const TTechCalcInput& input);

    // CIRC: the security's circulating share count.
    float Circulation() const { return circulation_; }

    // The order statistics of the engine's period on its bars; none at all
    // when there are no records.
    std::vector<TL2ParaItem> OrderStatistics() const;
    // The DDE records of the engine's period on its bars.
    std::vector<TL2DDEItem> DDE() const;
    // The day increments of the engine's period on its bars.
    std::vector<TBigOrderEnergyItem> DayIncrements() const;
    // The stored day items of the main-force and the disperse holding.
    std::shared_ptr<const std::vector<TStockMainHoldItem>> MainHold() const;
    std::shared_ptr<const std::vector<TStockMainHoldItem>> DisperseHold() const;

private:
    TLevel2History(const TTechCalcInput& input, std::shared_ptr<L2QuoteStore::IL2HisData2> history,
                   float circulation);

    std::span<const THisDataItem> bars_;
    THistoryPeriod period_;
    std::shared_ptr<L2QuoteStore::IL2HisData2> history_;
    float circulation_;
};

// The DDE, holding and published indicators of the family.
void RegisterLevel2DDEIndicators(TTechDispatchTable& routines);

}  // namespace GraphKit
