/*
 * Turns level-2 replies into fixed-layout records. Runs of neighbouring record fields are gathered
 * into arrays, in the order the record lays them out, and copied in at a byte offset, so the name
 * tables and the record layouts have to change together. The stock snapshot goes through the
 * optional readers for almost all its fields, while the index snapshot and the minute statistics
 * use the required ones. The converters share no state beyond name tables built on first use, and
 * they return records by value, so a throw part way leaves nothing half written for the caller.
 */
#include "L2QuoteStore/quotes/L2NowReplies.h"
#include "L2QuoteStore/wire/L2ReplyFields.h"

#include "L2QuoteStore/streams/detail/L2ReplyFields.h"

#include <QByteArray>

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace L2QuoteStore {

namespace {

constexpr int LevelsPerSide = 10;
// Levels 1 to 5 live in the embedded level-1 record and 6 to 10 in the level-2 record around it.
// PlaceSide splits a side in two equal halves, which works only while LevelsPerSide is twice this
// number.
constexpr int LevelsOfBaseRecord = 5;

// The fields of a stock's now reply, numbered once.
struct TStockNowFields {
    qpl::FieldName CodeNum{u"CodeNum"};
    qpl::FieldName Moment{u"Moment"};
    // In the order of the record's first nine singles.
    std::array<qpl::FieldName, 9> Quote{qpl::FieldName(u"NowPrice"), qpl::FieldName(u"PrevClose"),
                                        qpl::FieldName(u"TodayOpen"), qpl::FieldName(u"TodayHigh"),
                                        qpl::FieldName(u"TodayLow"),  qpl::FieldName(u"Volume"),
                                        qpl::FieldName(u"Amount"),    qpl::FieldName(u"DeltaVol"),
                                        qpl::FieldName(u"AvePrice")};
    qpl::FieldName Swing{u"Swing"};
    // From BuyVol on, up to ChangeRate, Liangbi among them.
    std::array<qpl::FieldName, 8> Orders{qpl::FieldName(u"BuyVol"),       qpl::FieldName(u"SellVol"),
                                         qpl::FieldName(u"TotalBuyVol"),  qpl::FieldName(u"TotalSellVol"),
                                         qpl::FieldName(u"Weibi"),        qpl::FieldName(u"Weicha"),
                                         qpl::FieldName(u"Liangbi"),      qpl::FieldName(u"ChangeRate")};
    qpl::FieldName BuyLevel{u"BuyLevel"};
    qpl::FieldName BuyPrice{u"BuyPrice"};
    // The same text as the first name in Orders, but looked up in an entry of the BuyLevel
    // sequence rather than in the reply itself; SellVol is shared in the same way.
    qpl::FieldName BuyVol{u"BuyVol"};
    qpl::FieldName SellLevel{u"SellLevel"};
    qpl::FieldName SellPrice{u"SellPrice"};
    qpl::FieldName SellVol{u"SellVol"};
    // Single and direction pairs from SellPriceAll to BuyPriceAveDir.
    std::array<qpl::FieldName, 8> Averages{
        qpl::FieldName(u"SellPriceAll"), qpl::FieldName(u"SellPriceAllDir"), qpl::FieldName(u"BuyPriceAll"),
        qpl::FieldName(u"BuyPriceAllDir"), qpl::FieldName(u"SellPriceAve"), qpl::FieldName(u"SellPriceAveDir"),
        qpl::FieldName(u"BuyPriceAve"), qpl::FieldName(u"BuyPriceAveDir")};
    qpl::FieldName VolAll{u"VolAll"};
    qpl::FieldName VolAve{u"VolAve"};
    qpl::FieldName IndustryCode{u"IndustryCode"};
};

const TStockNowFields& StockNowFields()
{
    // A function-local static is built on the first call, and the language guarantees that
    // concurrent first calls build it once.
    static const TStockNowFields fields;
    return fields;
}

// Writes values at a byte offset of a packed record, whose fields may lie
// on any byte.
template <typename Record, typename Value, std::size_t Count>
void Place(Record& record, std::size_t offset, const std::array<Value, Count>& values)
{
    // Checks the length of the run only. The caller must choose an offset from which the whole run
    // still fits in the record.
    static_assert(sizeof(Value) * Count <= sizeof(Record));
    // Copies bytes instead of assigning through a Value pointer, because the target may be
    // misaligned for Value.
    std::memcpy(reinterpret_cast<char*>(&record) + offset, values.data(), sizeof(Value) * Count);
}

// Shifts an offset inside the embedded level-1 record to one counted from the start of the level-2
// record, which is what Place expects.
constexpr std::size_t BaseOffset(std::size_t offsetInBase)
{
    return offsetof(TL2LocadStockNowData, NowData) + offsetInBase;
}

// The prices and volumes of one side, interleaved as the records keep them.
std::array<float, 2 * LevelsPerSide> SideLevels(const qpl::TDFieldSet& reply, qpl::FieldName side,
                                                qpl::FieldName price, qpl::FieldName volume)
{
    // Starts at zero, so levels the reply does not list read as price 0 and volume 0.
    std::array<float, 2 * LevelsPerSide> levels{};
    const qpl::TDSequence entries = SequenceOf(reply, side);
    // Entries past the tenth are ignored. With 12 entries ten are read; with 3 only elements 0 to
    // 5 are filled and the other 14 stay zero.
    const int count = std::min(entries.Size(), LevelsPerSide);
    for (int i = 0; i < count; ++i) {
        const qpl::TDFieldSet entry = entries.GetEntryByIndex(i);
        // Entry i takes elements 2i and 2i + 1, so the sixth level (i = 5) lands on 10 and 11, the
        // first pair of the half that PlaceSide puts in the outer record.
        levels[2 * i] = OptionalDecimal(entry, price);
        levels[2 * i + 1] = OptionalDecimal(entry, volume);
    }
    return levels;
}

// Copies Count values starting at First; First + Count must not exceed N.
template <std::size_t First, std::size_t Count, std::size_t N>
std::array<float, Count> Part(const std::array<float, N>& values)
{
    std::array<float, Count> part{};
    std::copy_n(values.begin() + First, Count, part.begin());
    return part;
}

void PlaceSide(TL2LocadStockNowData& record, const std::array<float, 2 * LevelsPerSide>& levels,
               std::size_t firstFive, std::size_t nextFive)
{
    // Counted in floats, not levels: five price and volume pairs make 10, so elements 0 to 9 go to
    // firstFive and 10 to 19 to nextFive.
    constexpr std::size_t Half = 2 * LevelsOfBaseRecord;
    Place(record, firstFive, Part<0, Half>(levels));
    Place(record, nextFive, Part<Half, Half>(levels));
}

// Narrows to 16 bits without wrapping: 65535 passes, while 65536 throws instead of turning into 0.
std::uint16_t Word(std::uint32_t value)
{
    if (value > std::numeric_limits<std::uint16_t>::max())
        throw std::range_error("Range check error");
    return static_cast<std::uint16_t>(value);
}

}  // namespace

TL2LocadStockNowData ConvertDMessageToL2StockNowData(const qpl::TDFieldSet& reply, QuoteStore::TQuoteStore& markets)
{
    const TStockNowFields& f = StockNowFields();
    TL2LocadStockNowData record{};
    record.CodeNum = reply.GetAscii(f.CodeNum).toInt();
    record.MarketType = SignedByte(ReplyMarketType(markets, reply));
    record.Moment = OptionalUInt32(reply, f.Moment);

    std::array<float, 9> quote{};
    for (std::size_t i = 0; i < quote.size(); ++i)
        quote[i] = OptionalDecimal(reply, f.Quote[i]);
    // Nine floats, 36 bytes, are laid down from NowPrice on. Swapping two names in Quote would
    // still compile but would put each value in the other's field.
    Place(record, BaseOffset(offsetof(TLocadStockNowData, NowPrice)), quote);
    record.NowData.Swing = OptionalDecimal(reply, f.Swing);

    std::array<float, 8> orders{};
    for (std::size_t i = 0; i < orders.size(); ++i)
        orders[i] = OptionalDecimal(reply, f.Orders[i]);
    // The index is Liangbi's place in the Orders table and must move with it. A reply value of 1.5
    // is stored as 150.
    orders[6] *= 100;  // Liangbi
    Place(record, BaseOffset(offsetof(TLocadStockNowData, BuyVol)), orders);

    PlaceSide(record, SideLevels(reply, f.BuyLevel, f.BuyPrice, f.BuyVol),
              BaseOffset(offsetof(TLocadStockNowData, BuyPrice1)), offsetof(TL2LocadStockNowData, BuyPrice6));
    PlaceSide(record, SideLevels(reply, f.SellLevel, f.SellPrice, f.SellVol),
              BaseOffset(offsetof(TLocadStockNowData, SellPrice1)), offsetof(TL2LocadStockNowData, SellPrice6));

    std::array<std::uint32_t, 8> averages{};
    for (std::size_t i = 0; i < averages.size(); i += 2) {
        // Prices and directions alternate in the record, so both travel in one array of 32-bit
        // words. The price keeps its float bit pattern, for instance 1.0 as 0x3F800000; a
        // conversion by value would store the integer 1, which the float field would read as a
        // tiny number.
        averages[i] = std::bit_cast<std::uint32_t>(OptionalDecimal(reply, f.Averages[i]));
        averages[i + 1] = OptionalUInt32(reply, f.Averages[i + 1]);
    }
    Place(record, offsetof(TL2LocadStockNowData, SellPriceAll), averages);
    record.VolAll = OptionalDecimal(reply, f.VolAll);
    record.VolAve = OptionalDecimal(reply, f.VolAve);

    // Latin-1 yields one byte per character, so after left(4) at most four bytes are copied. A
    // shorter code leaves the remaining bytes at the zero the record started with.
    const QByteArray industry = qpl::GetStringOptional(reply, f.IndustryCode.text()).left(4).toLatin1();
    std::memcpy(record.IndustryCode, industry.constData(), static_cast<std::size_t>(industry.size()));
    return record;
}

TIndexNowData ConvertQPLMessageToL2IndexNowData(const qpl::TDFieldSet& reply, QuoteStore::TQuoteStore& markets)
{
    ReplyMarketType(markets, reply);  // required, though the record keeps no market type
    const auto decimal = [&](const char16_t* name) { return Single(reply, qpl::FieldName(name)); };
    // The counts are kept in 16 bits, so 70000 is refused by Word rather than stored as 4464.
    const auto count = [&](const char16_t* name) { return Word(reply.GetUInt32(qpl::FieldName(name))); };
    TIndexNowData record{};
    record.Moment = FitInt32(reply.GetUInt32(qpl::FieldName(u"Moment")), QStringLiteral("Moment"));
    record.NowPrice = decimal(u"NowValue");
    record.PrevClose = decimal(u"PrevClose");
    record.TodayOpen = decimal(u"TodayOpen");
    record.TodayHigh = decimal(u"TodayHigh");
    record.TodayLow = decimal(u"TodayLow");
    record.Amount = decimal(u"Amount");
    record.Volume = decimal(u"Volume");
    record.TotalBuyVol = decimal(u"TotalBuyVol");
    record.TotalSellVol = decimal(u"TotalSellVol");
    record.UpNum = count(u"UpNum");
    record.DownNum = count(u"DownNum");
    record.SameNum = count(u"SameNum");
    record.NPrice = decimal(u"NPrice");
    return record;
}

namespace {

// The entries of a minute statistics sequence, checked against the minutes.
qpl::TDSequence MinuteEntries(const qpl::TDFieldSet& reply, const char16_t* name)
{
    const qpl::TDSequence entries = SequenceOf(reply, qpl::FieldName(name));
    // The converters index their slot array without a check of their own, so this test is what
    // keeps them inside it. Exactly DayMinuteSlots entries still pass.
    if (entries.Size() > QuoteStore::DayMinuteSlots)
        throw std::range_error("Range check error: more minute statistics than minutes");
    return entries;
}

}  // namespace

TL2StockRealMinSlots ConvertL2StockRealMin(const qpl::TDFieldSet& reply)
{
    // In the order of the record's singles.
    static const std::array<qpl::FieldName, 11> figures{
        qpl::FieldName(u"BuyLargeOrder"), qpl::FieldName(u"SelLargeOrder"), qpl::FieldName(u"BuyBigOrder"),
        qpl::FieldName(u"SelBigOrder"),   qpl::FieldName(u"BuyMidOrder"),   qpl::FieldName(u"SelMidOrder"),
        qpl::FieldName(u"BuyDiff"),       qpl::FieldName(u"SelPriceAve"),   qpl::FieldName(u"BuyPriceAve"),
        qpl::FieldName(u"SelPriceAll"),   qpl::FieldName(u"BuyPriceAll")};
    static const qpl::FieldName time(u"Time");
    TL2StockRealMinSlots minutes{};
    std::size_t slot = 0;
    for (const qpl::TDFieldSet entry : MinuteEntries(reply, u"L2RealMinInfos").entries()) {
        std::array<float, 11> values{};
        for (std::size_t i = 0; i < values.size(); ++i)
            values[i] = Single(entry, figures[i]);
        minutes[slot].Time = entry.GetUInt32(time);
        // Writes the eleven singles in one run from BuyLargeOrder on, so the order of figures must
        // match the record. Time is an integer outside that run and is set by itself.
        Place(minutes[slot], offsetof(TL2RealMinInfo, BuyLargeOrder), values);
        ++slot;
    }
    return minutes;
}

TL2IndexRealMinSlots ConvertL2IndexRealMin(const qpl::TDFieldSet& reply)
{
    static const qpl::FieldName sell(u"SelPriceAll");
    static const qpl::FieldName buy(u"BuyPriceAll");
    TL2IndexRealMinSlots minutes{};
    std::size_t slot = 0;
    for (const qpl::TDFieldSet entry : MinuteEntries(reply, u"L2IndexRealMinItem").entries()) {
        // Filled by position, sell before buy. Both are floats, so the compiler would not notice
        // an exchange.
        minutes[slot] = {Single(entry, sell), Single(entry, buy)};
        ++slot;
    }
    return minutes;
}

}  // namespace L2QuoteStore
