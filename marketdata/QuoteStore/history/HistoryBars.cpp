/*
 * Folds live quotes and minute records into bar arrays that the caller passes in. The day fold
 * replaces or appends the last bar, and the bucket fold recomputes the last bar from a base bar
 * plus the running quote. The five-minute rebuilds turn running totals into values per slot, cut
 * the current day off the end of the array and build it anew. Repeated calls with fresher data
 * therefore do not add the same volume twice. There is no locking here, so the caller must guard
 * both the array and the base.
 */
#include "QuoteStore/history/detail/HistoryBars.h"

#include "ZorPlugInterface/contract/Guard.h"
#include "QuoteStore/minutes/detail/HongKongSlots.h"
#include "ZorShare100/ChartDay.h"
#include "ZorShare100/TimeUtil.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace QuoteStore {

namespace {

using ZorShare100::TTimeUtil;

bool validQuote(const TRunningQuote& quote)
{
    return quote.Open > 0 && quote.High > 0 && quote.Low > 0 && quote.Close > 0 && quote.High >= quote.Low;
}

// One minute slot's own values.
struct Slot {
    float Price = 0;
    float Amount = 0;
    float Volume = 0;
};

// A running total that falls back counts as no trade: 500 after 300 gives 200, 300 after 500 gives
// 0.
float increase(float now, float before)
{
    return now > before ? now - before : 0.0f;
}

// Volume is a running total and the records are read for no amount, so a slot's amount is its
// volume increase times the average price. Totals of 300 then 500 at an average of 10 give slot 1
// a volume of 200 and an amount of 2000. minutes must not be empty, as the first record is read
// unasked.
std::vector<Slot> stockSlots(std::span<const TStockMinuteDataItem> minutes, float todayOpen)
{
    std::vector<Slot> values(minutes.size());
    float price = minutes[0].Price != 0 ? minutes[0].Price : todayOpen;
    float average = minutes[0].AvePrice != 0 ? minutes[0].AvePrice : todayOpen;
    values[0] = {price, minutes[0].Volume * average, minutes[0].Volume};
    for (std::size_t k = 1; k < minutes.size(); ++k) {
        // A zero price is a gap, filled with the last known price; taken as it is, it would pull
        // the bar's low to zero.
        if (minutes[k].Price != 0)
            price = minutes[k].Price;
        if (minutes[k].AvePrice != 0)
            average = minutes[k].AvePrice;
        const float volume = increase(minutes[k].Volume, minutes[k - 1].Volume);
        values[k] = {price, std::max(volume * average, 0.0f), volume};
    }
    return values;
}

// Index records carry a running amount, so both amount and volume come from differences and no
// average is needed. Here too minutes must not be empty.
std::vector<Slot> indexSlots(std::span<const TIndexMinuteDataItem> minutes, float todayOpen)
{
    std::vector<Slot> values(minutes.size());
    float price = minutes[0].Price != 0 ? minutes[0].Price : todayOpen;
    values[0] = {price, minutes[0].Amount, minutes[0].Volume};
    for (std::size_t k = 1; k < minutes.size(); ++k) {
        if (minutes[k].Price != 0)
            price = minutes[k].Price;
        values[k] = {price, increase(minutes[k].Amount, minutes[k - 1].Amount),
                    increase(minutes[k].Volume, minutes[k - 1].Volume)};
    }
    return values;
}

// Cuts the running day's bars (mmdd of date) off the end of the array.
void dropRunningDay(THisData& bars, std::uint32_t date)
{
    // Minute bars are stamped month, day and time without a year: for 20240315 the key is 315, and
    // a bar dated 3150935 matches. Walking back from the end stops at the first other day, which
    // keeps last year's bars of the same date.
    const std::uint32_t monthDay = PlainDate(date) % 10000;
    auto firstOfDay = bars.end();
    while (firstOfDay != bars.begin() && PlainDate(std::prev(firstOfDay)->Date) / 10000 == monthDay)
        --firstOfDay;
    bars.erase(firstOfDay, bars.end());
}

// Construction removes the running day's old bars, so it must come before the first open. After
// that open has to precede fold, because fold changes whatever bar is last and would otherwise
// touch the previous day's.
class FiveMinuteBars {
public:
    FiveMinuteBars(THisData& bars, std::uint32_t date) : bars_(bars), dayStamp_(PlainDate(date) % 10000 * 10000)
    {
        dropRunningDay(bars_, date);
    }

    void open(const Slot& slot, int moment)
    {
        bars_.push_back({dayStamp_ + static_cast<std::uint32_t>(moment), slot.Price, slot.Price, slot.Price,
                         slot.Price, slot.Amount, slot.Volume});
    }

    void fold(const Slot& slot, int moment)
    {
        THisDataItem& bar = bars_.back();
        // The stamp moves with each slot folded in, so a finished bar carries the time of its last
        // slot.
        bar.Date = dayStamp_ + static_cast<std::uint32_t>(moment);
        bar.High = std::max(bar.High, slot.Price);
        bar.Low = std::min(bar.Low, slot.Price);
        bar.Close = slot.Price;
        const float amount = bar.Amount + slot.Amount;
        const float volume = bar.Volume + slot.Volume;
        // On overflow the bar keeps its earlier amount and volume, both of them, while the price
        // and time changes above stand. The rebuild goes on with the next slot.
        if (!std::isfinite(amount) || !std::isfinite(volume)) {
            ZorPlugInterface::ReportGuardedError(QStringLiteral("QuoteStore"), QStringLiteral("QuoteStoreUnit"),
                                                 QStringLiteral("UpdateMinuteToHisData"),
                                                 QStringLiteral("Floating point overflow"));
            return;
        }
        bar.Amount = amount;
        bar.Volume = volume;
    }

private:
    THisData& bars_;
    std::uint32_t dayStamp_;
};

}  // namespace

bool FoldRunningDay(THisData& bars, const TRunningQuote& quote)
{
    if (quote.Close <= 0)
        return false;
    // An empty array counts as ending on 1991-01-01, so a later quote gets the first bar.
    const std::uint32_t lastDate = bars.empty() ? 19910101u : bars.back().Date;
    if (quote.Date < lastDate)
        return false;
    if (quote.Date != lastDate)
        bars.push_back(THisDataItem{});
    THisDataItem& target = bars.back();
    if (validQuote(quote)) {
        // A full quote replaces the whole bar, since its figures already cover the day. An
        // incomplete one, say open 0 and close 12.5, makes a flat bar at 12.5 if the bar has no
        // open yet, and otherwise leaves the bar alone.
        target = quote;
    } else if (target.Open == 0) {
        target = {quote.Date, quote.Close, quote.Close, quote.Close, quote.Close, quote.Amount, quote.Volume};
    }
    return true;
}

// base is the last bar without the running day, and the bar is computed from it afresh on each
// call. With a base volume of 1000, quotes of 50 and then 80 give 1050 and then 1080, not 1130.
bool FoldRunningBucket(THisData& bars, THisDataItem& base, const TRunningQuote& quote, BucketTest sameBucket)
{
    if (bars.size() < 2 || !validQuote(quote))
        return false;
    const std::uint32_t lastDate = bars.back().Date;
    if (base.Open == 0)
        base = bars.back();
    if (quote.Date < lastDate)
        return false;
    if (sameBucket(lastDate, quote.Date)) {
        THisDataItem& bar = bars.back();
        bar.Date = quote.Date;
        bar.Open = base.Open != 0 ? base.Open : quote.Open;
        bar.High = std::max(base.High, quote.High);
        bar.Low = (quote.Low < base.Low || base.Low == 0) ? quote.Low : base.Low;
        bar.Close = quote.Close;
        bar.Amount = base.Amount + quote.Amount;
        bar.Volume = base.Volume + quote.Volume;
        return true;
    }
    // A new bucket starts with the quote itself. The base keeps its prices but drops amount and
    // volume, because the next quote of the day brings those totals again.
    bars.push_back(quote);
    base = quote;
    base.Amount = 0;
    base.Volume = 0;
    return true;
}

void RebuildStockFiveMinuteBars(THisData& bars, std::uint32_t date, float todayOpen,
                                std::span<const TStockMinuteDataItem> minutes)
{
    if (minutes.empty())
        return;
    const std::vector<Slot> values = stockSlots(minutes.first(std::min(minutes.size(), MainlandSlotCount)), todayOpen);
    FiveMinuteBars builder(bars, date);
    builder.open(values[0], TTimeUtil::OffsetToMoment(0));
    // Slot 1 (09:31) belongs to the first bar; from slot 2 a bar opens on
    // every fifth minute, the afternoon counted on from 13:00.
    for (std::size_t k = 1; k < values.size(); ++k) {
        const auto slot = static_cast<int>(k);
        const int moment = TTimeUtil::OffsetToMoment(slot);
        // Slots 0 to 5 share the first bar; slot 6 counts as 5 and opens the second. From
        // AfternoonSlot on one more slot is taken off the count.
        const int sinceStart = slot - (slot < ZorShare100::AShareDay::AfternoonSlot ? 1 : 2);
        if (sinceStart > 0 && sinceStart % 5 == 0)
            builder.open(values[k], moment);
        else
            builder.fold(values[k], moment);
    }
}

void RebuildIndexFiveMinuteBars(THisData& bars, std::uint32_t date, float todayOpen,
                                std::span<const TIndexMinuteDataItem> minutes, std::size_t slotCount,
                                SlotMoment slotMoment)
{
    if (minutes.empty())
        return;
    const std::vector<Slot> values = indexSlots(minutes.first(std::min(minutes.size(), slotCount)), todayOpen);
    FiveMinuteBars builder(bars, date);
    builder.open(values[0], slotMoment(0));
    // The last bar runs from the fifth minute before the close to the end.
    const std::size_t lastOpening = slotCount - 2;
    for (std::size_t k = 1; k < values.size(); ++k) {
        // Stamps run one slot ahead, so slotMoment must also accept a slot equal to slotCount.
        const int moment = slotMoment(static_cast<int>(k) + 1);
        if (k % 5 == 0 && k < lastOpening)
            builder.open(values[k], moment);
        else
            builder.fold(values[k], moment);
    }
}

int HongKongSlotMoment(int slot)
{
    return ZorShare100::ChartDay::HhmmOfMinute(HKMinuteOfSlot(slot));
}

// Takes hhmmss and ignores the seconds: 93500 becomes minute 575 of the day.
int HongKongMomentToSlot(int moment)
{
    return HKSlotOfMinute(moment / 10000 * 60 + moment / 100 % 100);
}

}  // namespace QuoteStore
