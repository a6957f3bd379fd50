#pragma once

#include "sharedtypes/Structure.h"

namespace QuoteStore {

// The five levels of each side of a snapshot (level-1, or the level-2 now
// record's level-1 part) into a now record, with their volume totals. The
// records are packed, so their fields are copied by name, never through
// pointers or references that would be misaligned.
template <typename Snapshot>
void CopyBookLevels(TLocadStockNowData& now, const Snapshot& r)
{
    now.BuyPrice1 = r.BuyPrice1, now.BuyVol1 = r.BuyVol1;
    now.BuyPrice2 = r.BuyPrice2, now.BuyVol2 = r.BuyVol2;
    now.BuyPrice3 = r.BuyPrice3, now.BuyVol3 = r.BuyVol3;
    now.BuyPrice4 = r.BuyPrice4, now.BuyVol4 = r.BuyVol4;
    now.BuyPrice5 = r.BuyPrice5, now.BuyVol5 = r.BuyVol5;
    now.SellPrice1 = r.SellPrice1, now.SellVol1 = r.SellVol1;
    now.SellPrice2 = r.SellPrice2, now.SellVol2 = r.SellVol2;
    now.SellPrice3 = r.SellPrice3, now.SellVol3 = r.SellVol3;
    now.SellPrice4 = r.SellPrice4, now.SellVol4 = r.SellVol4;
    now.SellPrice5 = r.SellPrice5, now.SellVol5 = r.SellVol5;
    const double buyVol = double(r.BuyVol1) + r.BuyVol2 + r.BuyVol3 + r.BuyVol4 + r.BuyVol5;
    const double sellVol = double(r.SellVol1) + r.SellVol2 + r.SellVol3 + r.SellVol4 + r.SellVol5;
    now.BuyVol = static_cast<float>(buyVol);
    now.SellVol = static_cast<float>(sellVol);
}

// A snapshot's quote into a now record: price and open always; the day's
// figures (deltaVol the volume of the last deal) only while both are non-zero,
// else zero; the levels in either case. True when they are non-zero.
template <typename Snapshot>
bool CopySnapshotQuote(TLocadStockNowData& now, const Snapshot& r, float deltaVol)
{
    now.NowPrice = r.NowPrice;
    now.TodayOpen = r.TodayOpen;
    const bool traded = r.NowPrice != 0 && r.TodayOpen != 0;
    now.TodayHigh = traded ? r.TodayHigh : 0;
    now.TodayLow = traded ? r.TodayLow : 0;
    now.Volume = traded ? r.Volume : 0;
    now.Amount = traded ? r.Amount : 0;
    now.DeltaVol = traded ? deltaVol : 0;
    now.TotalBuyVol = traded ? r.TotalBuyVol : 0;
    now.TotalSellVol = traded ? r.TotalSellVol : 0;
    CopyBookLevels(now, r);
    return traded;
}

}  // namespace QuoteStore
