/*
 * Re-prices bars and markers for share bonuses, rights issues and cash dividends. UseQuans picks
 * the entries that count for the method and base date and gives them one by one to UseOneQuan,
 * which turns an entry into factors and changes the bars on one side of its date in place.
 * RedGreenQuanPrice applies the same kind of formula to a single price. Since entries compound,
 * their order matters, and both functions rely on the list being in date order.
 */
#include "ZorControl/kline/klinedata/ExRights.h"

#include <cstddef>
#include <cstring>
#include <vector>

namespace ZorControl::ExRights {

namespace {

struct TQuanFactors {
    float s;  // free shares per share
    float r;  // rights shares per share
    float p;  // rights price
    float c;  // cash per share
    float g;  // 1 + s
    float f;  // 1 + r
    float e;  // p * r
    // Which steps the entry takes, decided once for all its bars.
    bool cash;
    bool rights;
    bool shares;
};

TQuanFactors FactorsOf(const TQuanDataItem& entry)
{
    TQuanFactors q{};
    // Bonus, transfer and rights are given per 10 shares: a bonus of 3 and a transfer of 2 make s
    // 0.5 and g 1.5.
    q.s = (entry.QuanBonus + entry.QuanTransfer) / 10;
    q.r = entry.QuanRights / 10;
    q.p = entry.QuanRightsPrice;
    q.c = entry.QuanCash;
    q.g = 1 + q.s;
    q.f = 1 + q.r;
    q.e = q.p * q.r;
    q.cash = q.c != 0;
    // A rights issue without a price is skipped as a whole, volume included; the test on f keeps
    // the later division from hitting 0.
    q.rights = q.r != 0 && q.p != 0 && q.f != 0;
    q.shares = q.s != 0 && q.g != 0;
    return q;
}

// ValuesOf and Store copy four floats starting at Open, so inserting a field between the prices
// would corrupt bars.
static_assert(offsetof(THisDataItem, Close) == offsetof(THisDataItem, Open) + 3 * sizeof(float),
              "the four prices lie side by side");

// A bar's prices (open, high, low, close) and volume, adjusted as one block in
// registers and written back once: each price step becomes a single vector
// operation.
struct TBarValues {
    float Prices[4];
    float Volume;
};

TBarValues ValuesOf(const THisDataItem& bar)
{
    TBarValues values;
    std::memcpy(values.Prices, &bar.Open, sizeof values.Prices);
    values.Volume = bar.Volume;
    return values;
}

void Store(const TBarValues& values, THisDataItem& bar)
{
    std::memcpy(&bar.Open, values.Prices, sizeof values.Prices);
    bar.Volume = values.Volume;
}

template <typename PriceStep>
void EachPrice(TBarValues& bar, PriceStep step)
{
    for (float& price : bar.Prices)
        price = step(price);
}

void AdjustForward(TBarValues& bar, const TQuanFactors& q)
{
    if (q.cash)
        EachPrice(bar, [&](float v) { return v - q.c; });
    if (q.rights) {
        EachPrice(bar, [&](float v) { return (v + q.e) / q.f; });
        bar.Volume *= q.f;
    }
    if (q.shares) {
        EachPrice(bar, [&](float v) { return v / q.g; });
        bar.Volume *= q.g;
    }
}

// The exact reverse of AdjustForward, in opposite order: 13 times 1.5 is 19.5, plus 0.5 is 20.
// Changing one of the two means changing the other.
void AdjustBackward(TBarValues& bar, const TQuanFactors& q)
{
    if (q.shares) {
        EachPrice(bar, [&](float v) { return v * q.g; });
        bar.Volume /= q.g;
    }
    if (q.rights) {
        EachPrice(bar, [&](float v) { return v * q.f - q.e; });
        bar.Volume /= q.f;
    }
    if (q.cash)
        EachPrice(bar, [&](float v) { return v + q.c; });
}

// The first bar after the first one that lies on or after date while the bar
// before it lies before date; bars.size() when there is none.
std::size_t FirstBarFrom(std::span<const THisDataItem> bars, std::int64_t date)
{
    // Starts at 1 because a bar before the date must exist; an entry dated on or before the first
    // bar therefore finds nothing.
    for (std::size_t i = 1; i < bars.size(); ++i)
        if (std::int64_t(bars[i].Date) >= date && std::int64_t(bars[i - 1].Date) < date)
            return i;
    return bars.size();
}

// Only the four methods adjust; none, and any other number, leaves prices alone.
bool Adjusts(int method, std::int32_t useQuanDate)
{
    return useQuanDate != 0 && (IsBackwardQuan(method) || IsForwardQuan(method));
}

}  // namespace

void UseOneQuan(const TQuanDataItem& entry, bool backward, std::span<THisDataItem> bars, TZeroOpenBar zeroOpen)
{
    const std::size_t first = FirstBarFrom(bars, entry.QuanDate);
    if (first >= bars.size())
        return;
    const TQuanFactors q = FactorsOf(entry);
    // Backward takes the found bar and those after it, forward those before it.
    const auto affected = backward ? bars.subspan(first) : bars.first(first);
    for (THisDataItem& bar : affected) {
        TBarValues adjusted = ValuesOf(bar);
        if (backward)
            AdjustBackward(adjusted, q);
        else
            AdjustForward(adjusted, q);
        // Under KeepOld a bar whose new open is 0 keeps its volume as well as its prices.
        if (adjusted.Prices[0] != 0 || zeroOpen == TZeroOpenBar::Adjust)
            Store(adjusted, bar);
    }
}

bool UseQuans(std::span<const TQuanDataItem> entries, int method, std::int32_t useQuanDate,
              std::span<THisDataItem> bars, TZeroOpenBar zeroOpen)
{
    if (!Adjusts(method, useQuanDate))
        return false;
    if (IsBackwardQuan(method)) {
        // Working from the last entry undoes the latest event first, the mirror of the forward
        // order below.
        for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry)
            if (QuanDay(*entry) >= useQuanDate)
                UseOneQuan(*entry, true, bars, zeroOpen);
    } else {
        for (const TQuanDataItem& entry : entries)
            if (QuanDay(entry) <= useQuanDate)
                UseOneQuan(entry, false, bars, zeroOpen);
    }
    return true;
}

std::int64_t StampDay(std::int64_t stamp)
{
    // 202401020930 gives 20240102 at once; 20240102093000 gives 2024010209, which is over eight
    // digits and loses two more.
    std::int64_t day = stamp / 10000;
    if (day > 99999999)
        day /= 100;
    return day;
}

double RedGreenQuanPrice(std::int64_t stamp, double basePrice, std::span<const TQuanDataItem> entries, int method,
                         std::int32_t useQuanDate)
{
    if (!Adjusts(method, useQuanDate))
        return basePrice;
    const std::int64_t day = StampDay(stamp);
    double price = basePrice;
    if (IsBackwardQuan(method)) {
        for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
            const TQuanFactors q = FactorsOf(*entry);
            // The marker is on or after the event, as the bars are that backward adjustment
            // changes.
            if (QuanDay(*entry) >= useQuanDate && day >= entry->QuanDate)
                price = q.c + price * q.g * q.f - q.p * q.r;
        }
    } else {
        for (const TQuanDataItem& entry : entries) {
            const TQuanFactors q = FactorsOf(entry);
            // Only events after the marker's day lower its price; both divisors are tested because
            // they are used without the step flags.
            if (QuanDay(entry) <= useQuanDate && entry.QuanDate > day && q.f != 0 && q.g != 0)
                price = (price - q.c + q.p * q.r) / q.f / q.g;
        }
    }
    return price;
}

}  // namespace ZorControl::ExRights
