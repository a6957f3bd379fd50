/*
 * Turns downloaded data packets into bars, minute series and snapshot records. Each reader loads
 * the packet into a data set placed on its first record, then fetches fields by name. Results are
 * built in local values and returned whole, so an exception midway leaves the caller's data as it
 * was. Bar and minute readers walk through all records, while the snapshot readers use the first
 * one and start from a copy of the held record.
 */
#include "QuoteStore/markets/detail/MultiMarketPackets.h"

#include "QuoteStore/history/HisData2.h"

#include "classlib/ClientDataSet.h"

#include <QStringList>

#include <algorithm>
#include <limits>
#include <string>

namespace QuoteStore {

namespace {

// Moves to the first record, which the loops and the snapshot readers rely on, since none of them
// positions the data set before reading.
classlib::ClientDataSet LoadPacket(QByteArrayView packet)
{
    classlib::ClientDataSet data;
    data.loadFromPacket(packet);
    data.first();
    return data;
}

float FloatOf(const classlib::ClientDataSet& data, const QString& name)
{
    return static_cast<float>(data.fieldByName(name).asFloat());
}

// Clamps before narrowing, because a bare cast would wrap: 70000 becomes 65535 instead of 4464,
// and -5 becomes 0.
std::uint16_t CountOf(const classlib::ClientDataSet& data, const QString& name)
{
    return static_cast<std::uint16_t>(std::clamp(data.fieldByName(name).asInteger(), 0, 0xFFFF));
}

// Calls read with every record and stores its item into the slot of its time.
template <typename TItem, typename Read>
TDscMinutes<TItem> ReadMinutes(QByteArrayView packet, int count, const TSlotOfTime& slotOf, Read read)
{
    classlib::ClientDataSet data = LoadPacket(packet);
    // A negative count gives an empty series, and the slot test below then refuses every record.
    TDscMinutes<TItem> minutes{std::vector<TItem>(static_cast<std::size_t>(std::max(count, 0))), {}};
    for (; !data.eof(); data.next()) {
        const QDateTime moment = data.fieldByName(QStringLiteral("Date")).asDateTime();
        // Read before the slot is checked, so a missing field throws even for a record whose time
        // falls outside the session.
        const TItem item = read(data);
        const int slot = slotOf(moment.time());
        // With a count of 240, slots 0 to 239 are stored and 240 is dropped. Two records of the
        // same slot leave the later one in place, and slots without a record stay zero.
        if (slot >= 0 && slot < count)
            minutes.items[static_cast<std::size_t>(slot)] = item;
        // Follows file order and includes records outside the slots, so it is the last record's
        // moment and not necessarily the latest; the feed compares it to tell whether a file is
        // newer.
        minutes.last = moment;
    }
    return minutes;
}

}  // namespace

// One bad date rejects the whole file, not just its bar. A packet without records gives an empty
// list, which the feed does not merge.
THisData ReadDscBars(QByteArrayView packet, TDscBarDates dates)
{
    classlib::ClientDataSet data = LoadPacket(packet);
    THisData bars;
    bars.reserve(static_cast<std::size_t>(data.recordCount()));
    for (; !data.eof(); data.next()) {
        const qint64 date = data.fieldByName(QStringLiteral("Date")).asInt64();
        // Checked while still 64 bits wide, since the cast below would silently wrap: 4294967296
        // would turn into 0.
        if (date < 0 || date > std::numeric_limits<std::uint32_t>::max())
            throw classlib::DataSetError("a bar date out of range: " + std::to_string(date));
        THisDataItem bar{};
        // Five-minute dates keep the mark if they carry it, so code comparing them has to strip it
        // first, as NeedsDscFiveMinuteFile does.
        bar.Date = static_cast<std::uint32_t>(dates == TDscBarDates::Day ? date % NoOlderDataMark : date);
        bar.Open = FloatOf(data, QStringLiteral("Open"));
        bar.High = FloatOf(data, QStringLiteral("High"));
        bar.Low = FloatOf(data, QStringLiteral("Low"));
        bar.Close = FloatOf(data, QStringLiteral("Close"));
        bar.Amount = FloatOf(data, QStringLiteral("Amount"));
        bar.Volume = FloatOf(data, QStringLiteral("Volume"));
        bars.push_back(bar);
    }
    return bars;
}

TDscMinutes<TStockMinuteDataItem> ReadDscStockMinutes(QByteArrayView packet, int count, const TSlotOfTime& slotOf)
{
    return ReadMinutes<TStockMinuteDataItem>(packet, count, slotOf, [](const classlib::ClientDataSet& data) {
        // Values are matched to members by position, so this order must follow the declaration of
        // the item type.
        return TStockMinuteDataItem{FloatOf(data, QStringLiteral("Price")), FloatOf(data, QStringLiteral("AvePrice")),
                                    FloatOf(data, QStringLiteral("Volume"))};
    });
}

TDscMinutes<TIndexMinuteDataItem> ReadDscIndexMinutes(QByteArrayView packet, int count, const TSlotOfTime& slotOf)
{
    return ReadMinutes<TIndexMinuteDataItem>(packet, count, slotOf, [](const classlib::ClientDataSet& data) {
        // The fixed zero fills the amount, which is not read from the file; leaving it out would
        // shift the up and down counts by one member.
        return TIndexMinuteDataItem{FloatOf(data, QStringLiteral("Price")),   FloatOf(data, QStringLiteral("NPrice")),
                                    FloatOf(data, QStringLiteral("Volume")),  0.0F,
                                    FloatOf(data, QStringLiteral("UpCount")), FloatOf(data, QStringLiteral("DownCount"))};
    });
}

// Needs the record currently held, and the caller must keep it from changing until the result is
// stored, or an update made in between would be overwritten.
std::optional<TLocadStockNowData> ReadDscStockNow(QByteArrayView packet, const TLocadStockNowData& held)
{
    const classlib::ClientDataSet data = LoadPacket(packet);
    if (data.isEmpty())
        return std::nullopt;
    const auto f = [&](const char* name) { return FloatOf(data, QString::fromLatin1(name)); };
    // Starting from the held record keeps the members that are not assigned below.
    TLocadStockNowData now = held;
    now.NowPrice = f("NowPrice");
    now.PrevClose = f("PrevClose");
    now.TodayOpen = f("TodayOpen");
    now.TodayHigh = f("TodayHigh");
    now.TodayLow = f("TodayLow");
    now.Volume = f("Volume");
    now.Amount = f("Amount");
    now.DeltaVol = f("DeltaVol");
    now.AvePrice = f("AvePrice");
    now.DeltaPrice = f("DeltaPrice");
    now.DeltaPercent = f("DeltaPercent");
    now.Swing = f("Swing");
    now.BuyPrice1 = f("BuyPrice1");
    now.BuyPrice2 = f("BuyPrice2");
    now.BuyPrice3 = f("BuyPrice3");
    now.BuyPrice4 = f("BuyPrice4");
    now.BuyPrice5 = f("BuyPrice5");
    now.BuyVol1 = f("BuyVol1");
    now.BuyVol2 = f("BuyVol2");
    now.BuyVol3 = f("BuyVol3");
    now.BuyVol4 = f("BuyVol4");
    now.BuyVol5 = f("BuyVol5");
    now.SellPrice1 = f("SellPrice1");
    now.SellPrice2 = f("SellPrice2");
    now.SellPrice3 = f("SellPrice3");
    now.SellPrice4 = f("SellPrice4");
    now.SellPrice5 = f("SellPrice5");
    now.SellVol1 = f("SellVol1");
    now.SellVol2 = f("SellVol2");
    now.SellVol3 = f("SellVol3");
    now.SellVol4 = f("SellVol4");
    now.SellVol5 = f("SellVol5");
    now.BuyVol = f("BuyVol");
    now.SellVol = f("SellVol");
    now.TotalBuyVol = f("TotalBuyVol");
    now.TotalSellVol = f("TotalSellVol");
    now.Weibi = f("Weibi");
    now.Weicha = f("Weicha");
    now.Liangbi = f("Liangbi");
    now.ChangeRate = f("ChangeRate");
    return now;
}

// Works like the stock reader, with held values surviving in members not assigned here.
std::optional<TLocadIndexNowData> ReadDscIndexNow(QByteArrayView packet, const TLocadIndexNowData& held)
{
    const classlib::ClientDataSet data = LoadPacket(packet);
    if (data.isEmpty())
        return std::nullopt;
    const auto f = [&](const char* name) { return FloatOf(data, QString::fromLatin1(name)); };
    TLocadIndexNowData now = held;
    now.NowPrice = f("NowPrice");
    now.PrevClose = f("PrevClose");
    now.TodayOpen = f("TodayOpen");
    now.TodayHigh = f("TodayHigh");
    now.TodayLow = f("TodayLow");
    // The field and the member differ in spelling; the lookup uses the file's "TodayClose".
    now.ToDayClose = f("TodayClose");
    now.DeltaPrice = f("DeltaPrice");
    now.DeltaPercent = f("DeltaPercent");
    now.Volume = f("Volume");
    now.Amount = f("Amount");
    now.TotalBuyVol = f("TotalBuyVol");
    now.TotalSellVol = f("TotalSellVol");
    // The three counts are read as integers and limited to 16 bits, unlike the float fields above.
    now.UpNum = CountOf(data, QStringLiteral("UpNum"));
    now.DownNum = CountOf(data, QStringLiteral("DownNum"));
    now.SameNum = CountOf(data, QStringLiteral("SameNum"));
    return now;
}

}  // namespace QuoteStore
