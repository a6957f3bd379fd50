/*
 * Turns two kinds of A+H service reply into plain values: a minute list into a series indexed by
 * Hong Kong slot, and a type list into grid rows. Both walk the reply's sequence and hand each
 * entry to a small reader. Results are built in locals and nothing is kept between calls, so a
 * reader that throws leaves no half-filled result behind. Without its list the minute conversion
 * returns nothing, the grid conversion an empty set of rows.
 */
#include "QuoteStore/ah/detail/AHReplies.h"

#include "QuoteStore/minutes/detail/HongKongSlots.h"
#include "QuoteStore/minutes/detail/ReplyValues.h"

#include "ZorPlugInterface/contract/ServiceGlobals.h"
#include "qpl/FieldSet.h"

#include <QTime>

#include <algorithm>
#include <array>

namespace QuoteStore {

namespace {

// The Hong Kong slot of an hhmmss time; -1 outside the day or for no time.
int SlotOf(std::uint32_t moment)
{
    // 93015 splits into 9, 30 and 15; 250000 makes an invalid QTime and so ends as -1.
    const QTime time(static_cast<int>(moment / 10000), static_cast<int>(moment % 10000 / 100),
                     static_cast<int>(moment % 100));
    return time.isValid() ? TimeToOffsetHK(time) : -1;
}

TStockMinuteDataItem MinuteOf(const qpl::TDFieldSet& entry)
{
    return {RequiredSingle(entry, QStringLiteral("Price")), RequiredSingle(entry, QStringLiteral("AvePrice")),
            RequiredSingle(entry, QStringLiteral("Volume"))};
}

TStockGridDataItem GridRowOf(const qpl::TDFieldSet& entry)
{
    const auto figure = [&](const char* name) { return OptionalSingle(entry, QString::fromLatin1(name)); };
    TStockGridDataItem row{};
    // Code 600036 gives 3600036, the key GetIntegratedCodeNum builds for the prefix 3.
    row.CodeNum = AHCodeNumBase + ReadSixDigitCode(entry);
    row.PrevClose = figure("PrevClose");
    row.NowPrice = figure("NowPrice");
    row.TodayOpen = figure("TodayOpen");
    row.TodayHigh = figure("TodayHigh");
    row.TodayLow = figure("TodayLow");
    row.BuyPrice1 = figure("BuyPrice1");
    row.SellPrice1 = figure("SellPrice1");
    row.Volume = figure("Volume");
    row.Amount = figure("Amount");
    row.DeltaVol = figure("DeltaVol");
    row.BuyVol1 = figure("BuyVol1");
    row.SellVol1 = figure("SellVol1");
    return row;
}

}  // namespace

std::optional<TAHMinuteSeries> ConvertQPLToAHStockMinData(const qpl::TDFieldSet& reply)
{
    const QString listName = QStringLiteral("AHREAL_STOCKDATALIST");
    if (!reply.IsHasField(listName))
        return std::nullopt;
    const qpl::TDSequence list = reply.GetSequence(listName);
    // Zero-filled, so a slot that no entry reaches but a later one passes comes out as a zero
    // item.
    std::array<TStockMinuteDataItem, HKDaySlots> bySlot{};
    TAHMinuteSeries series;
    int highest = -1;
    int skipped = 0;
    for (const qpl::TDFieldSet& entry : list.entries()) {
        const std::uint32_t moment = entry.GetUInt32(QStringLiteral("Time"));
        // Read before the slot is tested: a malformed entry throws even if its time would have it
        // skipped.
        const TStockMinuteDataItem minute = MinuteOf(entry);
        // In a list of 3 entries a time of slot 10 lands in slot 2, and a later entry for the same
        // slot overwrites it. The -1 of an outside time survives the minimum.
        const int slot = std::min(SlotOf(moment), list.Size() - 1);
        if (slot < 0) {
            ++skipped;
            continue;
        }
        bySlot[static_cast<std::size_t>(slot)] = minute;
        highest = std::max(highest, slot);
        series.moment = static_cast<std::int32_t>(moment);
    }
    if (skipped > 0)
        ZorPlugInterface::WriteDebug(
            QStringLiteral("QuoteStore.bpl->QuoteStoreUnit->ConvertStreamToStockMinData: %1 entries outside the Hong "
                           "Kong day skipped")
                .arg(skipped));
    // If no entry was placed, highest is still -1 and the series is present but empty.
    series.items.assign(bySlot.begin(), bySlot.begin() + (highest + 1));
    return series;
}

TStockGridData ConvertQPLToAHStockGridData(const qpl::TDFieldSet& reply)
{
    const QString listName = QStringLiteral("HQ_AHTYPE_LIST");
    TStockGridData rows;
    if (!reply.IsHasField(listName))
        return rows;
    const qpl::TDSequence list = reply.GetSequence(listName);
    rows.reserve(static_cast<std::size_t>(list.Size()));
    for (const qpl::TDFieldSet& entry : list.entries())
        rows.push_back(GridRowOf(entry));
    return rows;
}

}  // namespace QuoteStore
