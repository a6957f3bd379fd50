/*
 * Brings an index's quotes into its now record, minute series and history. Snapshots and grid rows
 * fill the now record under the object lock, and a moment is turned into a slot of the minute
 * series. GetHistoryData then folds the record and the minutes into the loaded history, so its
 * result depends on what the feed stored before.
 */
#include "QuoteStore/quotes/BaseData.h"

#include "QuoteStore/quotes/QuoteContext.h"
#include "QuoteStore/quotes/detail/SessionClock.h"

#include "ZorShare100/TimeUtil.h"
#include "ZorShare100/TradeTime.h"

namespace QuoteStore {

namespace {

constexpr float MaxOrderVolume = 99999999999.0F;

// Totals that are negative, NaN or above the limit become 0.
float OrderVolume(float volume)
{
    return volume > 0 && volume <= MaxOrderVolume ? volume : 0;
}

// Serves both row types; the caller holds the object lock. The order totals are left out, so the
// shorter row keeps the held ones.
template <typename Row>
void CopyIndexGridQuote(TLocadIndexNowData& now, const Row& row)
{
    now.NowPrice = row.NowPrice;
    now.PrevClose = row.PrevClose;
    now.TodayOpen = row.TodayOpen;
    now.TodayHigh = row.TodayHigh;
    now.TodayLow = row.TodayLow;
    now.Volume = row.Volume;
    now.Amount = row.Amount;
    now.UpNum = row.UpNum;
    now.SameNum = row.SameNum;
    now.DownNum = row.DownNum;
    now.NPrice = row.NPrice;
}

// Moment and levels of an index snapshot or of a held index record, into its slot.
template <typename Record>
void StoreSlot(TIndexMinuteData2& minutes, int slot, const Record& r)
{
    // Moments that map to no slot of the day are dropped here.
    if (slot >= 0 && slot < DayMinuteSlots)
        minutes.SetMinData(slot, r.NowPrice, r.NPrice, r.Volume, r.Amount, r.UpNum, r.DownNum);
}

}  // namespace

TIndexData::TIndexData() = default;

TIndexData::~TIndexData() = default;

// NPrice is not taken over here, so the held value stays; NowToBaseMinute reads it from the
// snapshot itself.
void TIndexData::NowToBaseNow(const TIndexNowData& r)
{
    std::lock_guard lock(ObjectLock());
    TLocadIndexNowData& now = nowData_;
    now.NowPrice = r.NowPrice;
    now.PrevClose = r.PrevClose;
    now.TodayOpen = r.TodayOpen;
    now.TodayHigh = r.TodayHigh;
    now.TodayLow = r.TodayLow;
    now.Volume = r.Volume;
    now.Amount = r.Amount;
    now.UpNum = r.UpNum;
    now.DownNum = r.DownNum;
    now.SameNum = r.SameNum;
    now.TotalBuyVol = OrderVolume(r.TotalBuyVol);
    now.TotalSellVol = OrderVolume(r.TotalSellVol);
    // Both prices must be positive, which also rules out a division by zero. 3030 against a
    // previous close of 3000 gives 30 and 1 percent.
    const bool priced = r.PrevClose > 0 && r.NowPrice > 0;
    now.DeltaPrice = priced ? r.NowPrice - r.PrevClose : 0;
    now.DeltaPercent = priced ? static_cast<float>(static_cast<double>(now.DeltaPrice) / r.PrevClose * 100) : 0;
}

void TIndexData::NowToBaseMinute(const TIndexNowData& r)
{
    // The test is on the object's moment but the slot comes from the snapshot's, so SetMoment must
    // have been called with a non-zero value first.
    if (GetMoment() == 0)
        return;
    const int slot = ActiveSessionOffsetByTradeType(static_cast<std::int32_t>(r.Moment), ZorShare100::tdCHN);
    StoreSlot(*GetMinuteData(), slot, r);
}

void TIndexData::LNowToBaseMinute()
{
    if (GetMoment() == 0)
        return;
    const int slot = ZorShare100::TTimeUtil::MomentToOffset(GetMoment());
    // GetNowData returns a copy taken under the lock, so the slot gets values from one consistent
    // record.
    StoreSlot(*GetMinuteData(), slot, GetNowData());
}

void TIndexData::InputGridData(const TIndexGridDataItem& row)
{
    std::lock_guard lock(ObjectLock());
    CopyIndexGridQuote(nowData_, row);
}

void TIndexData::InputGridData(const TIndexGridDataItemEx& row)
{
    std::lock_guard lock(ObjectLock());
    CopyIndexGridQuote(nowData_, row);
    nowData_.TotalBuyVol = row.TotalBuyVol;
    nowData_.TotalSellVol = row.TotalSellVol;
}

IHisData2Ptr TIndexData::GetHistoryData(THistoryPeriod period)
{
    const auto p = static_cast<int>(period);
    // The current security is the module's: asked before the object lock,
    // as the module lock comes first.
    const bool ahMinutes = p >= 4 && p <= 7 && CurrentSecurityIsAHCode();
    // Held over load and folding: LoadHisData does not lock its test of the loaded flag, and the
    // feed must not change the record in between.
    std::lock_guard lock(ObjectLock());
    LoadHisData(period);
    IHisData2Ptr hisData = GetHisData2();
    // These indexes get their loaded history without today's figures.
    if (IsMulMarket && !IsAHCode)
        return hisData;
    // Periods 1 to 3 are day, week and month, 4 to 7 the minute periods; others are returned as
    // loaded.
    if (p < 1 || p > 7)
        return hisData;

    const std::int32_t date = CurrentRecDate();
    const TLocadIndexNowData now = nowData_;
    if (p <= 3) {
        UpdateNowToPeriod(*hisData, period, date, now.TodayOpen, now.TodayHigh, now.TodayLow, now.NowPrice,
                          now.Amount, now.Volume);
        return hisData;
    }
    const TIndexMinuteItemsPtr minutes = GetMinuteDataItems();
    // Chosen by the module's current security, not by this index's own flag.
    if (ahMinutes)
        hisData->UpdateAHMinuteToHisData(date, GetMoment(), now, *minutes);
    else
        hisData->UpdateMinuteToHisData(date, GetMoment(), now, *minutes);
    // The same object that the quote holds, updated in place, not a copy.
    return hisData;
}

}  // namespace QuoteStore
