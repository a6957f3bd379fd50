/*
 * Rescales price bars around ex-rights events so that the bars on both sides of an event compare.
 * AdjustHisData copies the bars, picks the events on the wanted side of a date and passes them one
 * by one to ApplyQuanEvent, which works in place on the result of the events before. For each
 * event the ratios become QuanFactors, exRightsBar finds the dividing bar, and adjustedBefore or
 * adjustedFrom computes the bars on one side of it. Dates are not altered, so the dividing bar of
 * a later event does not depend on the earlier adjustments.
 */
#include "QuoteStore/exrights/detail/AdjustedHistory.h"

#include <cstdint>
#include <optional>

namespace QuoteStore {

namespace {

// The factors of an event, each held as a Single as the charts hold them.
struct QuanFactors {
    float freeShares;   // bonus and transferred shares per share
    float rightShares;  // rights shares per share
    float rightsPrice;
    float cash;
    float rightsCost;   // rights price times rights shares
    float rightsScale;  // 1 + rights shares
    float shareScale;   // 1 + free shares

    // Bonus, transfer and rights come per 10 shares and are divided by 10, while cash and the
    // rights price are taken as they are. Bonus 1.5 and transfer 1 give 0.25 free shares and a
    // shareScale of 1.25; rights of 2 at a price of 5 give a rightsCost of 1 and a rightsScale of
    // 1.2. The last three members are computed from earlier ones, so the order of declaration must
    // stay.
    explicit QuanFactors(const TQuanDataItem& event)
        : freeShares(float(double(event.QuanBonus) / 10 + double(event.QuanTransfer) / 10)),
          rightShares(float(double(event.QuanRights) / 10)),
          rightsPrice(event.QuanRightsPrice),
          cash(event.QuanCash),
          rightsCost(float(double(rightsPrice) * rightShares)),
          rightsScale(float(1.0 + rightShares)),
          shareScale(float(1.0 + freeShares))
    {
    }

    bool hasFreeShares() const { return freeShares != 0; }
    bool hasRights() const { return rightShares != 0 && rightsPrice != 0; }
    bool hasCash() const { return cash != 0; }
    // A ratio of -10 per 10 or below would scale by 0 or less.
    bool scalable() const { return (!hasFreeShares() || shareScale > 0) && (!hasRights() || rightsScale > 0); }
};

// Every price of the bar through price, each result stored as a Single.
template <typename PriceMap>
void mapPrices(THisDataItem& bar, PriceMap price)
{
    bar.Open = float(price(double(bar.Open)));
    bar.High = float(price(double(bar.High)));
    bar.Low = float(price(double(bar.Low)));
    bar.Close = float(price(double(bar.Close)));
}

void multiplyVolume(THisDataItem& bar, float factor)
{
    bar.Volume = float(double(bar.Volume) * factor);
}

void divideVolume(THisDataItem& bar, float divisor)
{
    bar.Volume = float(double(bar.Volume) / divisor);
}

THisDataItem adjustedBefore(THisDataItem bar, const QuanFactors& f)
{
    if (f.hasCash())
        mapPrices(bar, [&](double p) { return p - f.cash; });
    if (f.hasRights()) {
        mapPrices(bar, [&](double p) { return (p + f.rightsCost) / f.rightsScale; });
        multiplyVolume(bar, f.rightsScale);
    }
    if (f.hasFreeShares()) {
        mapPrices(bar, [&](double p) { return p / f.shareScale; });
        multiplyVolume(bar, f.shareScale);
    }
    return bar;
}

// Undoes the steps of adjustedBefore in reverse order: with the same factors 8 becomes 10, then
// 11, then 12. Another order would not lead back to the same price.
THisDataItem adjustedFrom(THisDataItem bar, const QuanFactors& f)
{
    if (f.hasFreeShares()) {
        mapPrices(bar, [&](double p) { return p * f.shareScale; });
        divideVolume(bar, f.shareScale);
    }
    if (f.hasRights()) {
        mapPrices(bar, [&](double p) { return p * f.rightsScale - f.rightsCost; });
        divideVolume(bar, f.rightsScale);
    }
    if (f.hasCash())
        mapPrices(bar, [&](double p) { return p + f.cash; });
    return bar;
}

// The first bar dated on or after date whose predecessor is dated before it.
std::optional<std::size_t> exRightsBar(const THisData& bars, std::uint32_t date)
{
    // Starts at 1 because the first bar has no predecessor to compare with, which also covers
    // empty and one-bar arrays.
    for (std::size_t k = 1; k < bars.size(); ++k) {
        if (bars[k].Date >= date && bars[k - 1].Date < date)
            return k;
    }
    return std::nullopt;
}

void replaceUnlessOpenIsZero(THisDataItem& bar, const THisDataItem& adjusted)
{
    // The test covers the bar as a whole: if a cash dividend of 0.5 brings an open of 0.5 down to
    // 0, the other prices and the volume stay unadjusted too.
    if (adjusted.Open != 0)
        bar = adjusted;
}

}  // namespace

void ApplyQuanEvent(THisData& bars, const TQuanDataItem& event, QuanDirection direction)
{
    const QuanFactors factors(event);
    const std::optional<std::size_t> k = exRightsBar(bars, event.QuanDate);
    if (!k || !factors.scalable())
        return;
    if (direction == QuanDirection::Forward) {
        // Visits the bars from k - 1 down to 0; testing before the decrement keeps the unsigned
        // index from running below zero.
        for (std::size_t j = *k; j-- > 0;)
            replaceUnlessOpenIsZero(bars[j], adjustedBefore(bars[j], factors));
    } else {
        for (std::size_t j = *k; j < bars.size(); ++j)
            replaceUnlessOpenIsZero(bars[j], adjustedFrom(bars[j], factors));
    }
}

THisData AdjustHisData(const THisData& bars, const TQuanData& events, int date, TUseQuanMethod method)
{
    THisData adjusted = bars;
    // Both sides are compared as signed 64-bit values, so a negative date keeps its sign.
    const std::int64_t baseDate = date;
    switch (method) {
    case TUseQuanMethod::Forward:
        // The order of the events affects the result, because subtracting cash and scaling do not
        // commute: 10 less 1 and then halved is 4.5, but halved first it is 4.
        for (const TQuanDataItem& event : events) {
            if (std::int64_t{event.QuanDate} <= baseDate)
                ApplyQuanEvent(adjusted, event, QuanDirection::Forward);
        }
        break;
    case TUseQuanMethod::Backward:
        for (auto event = events.rbegin(); event != events.rend(); ++event) {
            if (std::int64_t{event->QuanDate} >= baseDate)
                ApplyQuanEvent(adjusted, *event, QuanDirection::Backward);
        }
        break;
    default:
        break;
    }
    return adjusted;
}

}  // namespace QuoteStore
