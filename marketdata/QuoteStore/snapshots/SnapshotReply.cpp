/*
 * Turns snapshot, grid and sorted-page replies into the quote records, checking each number on the
 * way. Single snapshots go through TNowReply, which locates its fields once in a slot table and
 * then answers for the security, the error code and the converted record from those positions.
 * Lists of rows go through RowsOf, which gives each entry its own TFieldCursor and a function that
 * builds one row. Both paths hand a TFoundField to the same small readers, which decide on
 * absence, type and range. A reader that refuses a value throws, so the record or rows under
 * construction are dropped with the unwinding stack.
 */
#include "QuoteStore/snapshots/detail/SnapshotReply.h"

#include "QuoteStore/codes/CodeNumbers.h"
#include "QuoteStore/feed/detail/DealReply.h"
#include "QuoteStore/quotes/detail/SnapshotDeals.h"

#include "ZorPlugInterface/contract/ServiceInterfaces.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"

#include "qpl/FieldSet.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>

namespace QuoteStore {

namespace {

// Picks the lower bound in FloatOf: zero for NonNegative, the most negative finite float for
// Signed.
enum class TSign { NonNegative, Signed };
// Decides what an absent field means: Required makes Present throw, Optional lets the reader fall
// back to 0 or to an empty sequence.
enum class TPresence { Required, Optional };

// The book in ReadLevels is sized from this, and a static_assert there ties that size to the
// record's layout, so the number can't change without the record.
constexpr int LevelCount = 5;
// The rise speed is kept times 10000 in 32 bits; a whole number, so that it
// stays in range as a float.
constexpr double MostUpSpeed = 214748;

// A field of a reply as a converter found it: its set and position (-1 when
// absent) and the name it goes by in errors.
struct TFoundField {
    // Both the set and the name are borrowed, so a found field must not outlive the cursor, slot
    // view or reply it came from.
    const qpl::TDFieldSet* set;
    int index;
    const QString& name;

    bool Present(TPresence presence) const
    {
        // With Optional an absent field is no error; the caller gets false and must not use index,
        // which is then -1.
        if (index < 0 && presence == TPresence::Required)
            throw qpl::FieldError(QStringLiteral("Field %1 not found").arg(name).toStdString());
        return index >= 0;
    }
    qpl::FieldType Type() const { return set->typeAt(index); }
};

bool IsInteger(qpl::FieldType type)
{
    // Signed 32-bit values count as integers too, so a reader that wants a count still has to
    // check for negatives, as UInt32 does.
    return type == qpl::FieldType::UInt32 || type == qpl::FieldType::Int32 || type == qpl::FieldType::UInt64;
}

double Decimal(TFoundField field, TPresence presence)
{
    // This has to come before the type check, since Type() would otherwise ask the set about
    // position -1.
    if (!field.Present(presence))
        return 0;
    // Integer fields are accepted as decimals, so a price sent as a whole number still reads; text
    // or a sequence under a numeric name throws.
    if (field.Type() != qpl::FieldType::Decimal && !IsInteger(field.Type()))
        throw qpl::FieldError(QStringLiteral("Field %1 is not a number").arg(field.name).toStdString());
    return field.set->decimalAt(field.index);
}

std::uint32_t UInt32(TFoundField field, TPresence presence)
{
    if (!field.Present(presence))
        return 0;
    if (IsInteger(field.Type())) {
        // Going through a double loses nothing here: each 32-bit integer is exact in it, and a
        // 64-bit value large enough to be rounded is far above the limit and refused below.
        const double value = field.set->decimalAt(field.index);
        // An Int32 of -1 or a UInt64 of 4294967296 fails this test and falls through to the same
        // error as a field of the wrong type.
        if (value >= 0 && value <= std::numeric_limits<std::uint32_t>::max())
            return static_cast<std::uint32_t>(value);
    }
    throw qpl::FieldError(QStringLiteral("Field %1 is no 32-bit count").arg(field.name).toStdString());
}

QString Text(TFoundField field)
{
    // Called for its exception alone; once it returns, index is a real position.
    field.Present(TPresence::Required);
    return field.set->asciiAt(field.index);
}

// The entries of a sequence; none when it is absent.
qpl::TDSequence::Entries Entries(TFoundField field)
{
    if (!field.Present(TPresence::Optional))
        return qpl::TDSequence().entries();
    return field.set->sequenceAt(field.index).entries();
}

// The fields of one set by name. Rows hold their fields in the order the
// converters ask for them, so the search starts after the field found last.
class TFieldCursor {
public:
    // Takes its own copy of the set, so the found fields that point to set_ stay valid as long as
    // the cursor does.
    explicit TFieldCursor(qpl::TDFieldSet set) : set_(std::move(set)), count_(set_.FieldCount()) {}

    // A lookup that succeeds moves the cursor, but the result carries its own position and is
    // unaffected by later lookups.
    TFoundField operator[](qpl::FieldName name) { return {&set_, Find(name), name.text()}; }
    TFoundField operator[](const QString& name) { return (*this)[qpl::FieldName(name)]; }

private:
    int Find(qpl::FieldName name)
    {
        // Tries each position at most once, wrapping at the end: with 10 fields and next_ at 3 it
        // looks at 3 to 9, then 0 to 2. Fields in an unexpected order are therefore still found,
        // just more slowly.
        for (int k = 0, at = next_; k < count_; ++k, ++at) {
            if (at >= count_)
                at = 0;
            if (set_.isNameAt(at, name)) {
                // May become equal to count_, which the wrap at the top of the loop turns into 0.
                // Asking for the same name again starts behind this match, so of two fields with
                // one name the second is returned next.
                next_ = at + 1;
                return at;
            }
        }
        // next_ stays where it was, so a missing optional field doesn't spoil the starting point
        // for the one after it.
        return -1;
    }

    // Must stay declared before count_: members are initialised in declaration order, and count_
    // is read from set_ after the constructor's argument has been moved away.
    const qpl::TDFieldSet set_;
    const int count_;
    int next_ = 0;
};

// The fields a converter reads by slot: Slot is an enum of them, names the
// static table of their names, listed in the order the server sends them, so
// that the search for the next field's slot starts right after the last one found.
template <typename Slot, std::size_t Count>
class TFieldSlots {
public:
    using TSlot = Slot;
    using TNames = std::array<qpl::FieldName, Count>;
    using TValues = std::array<int, Count>;

    // The positions of the named fields of set, found in one walk over it.
    static TValues Find(const TNames& names, const qpl::TDFieldSet& set)
    {
        TValues values;
        // A slot whose name does not turn up keeps -1, the mark that TFoundField::Present reads as
        // absent.
        values.fill(-1);
        std::size_t next = 0;
        for (int i = 0; i < set.FieldCount(); ++i) {
            // Here the walk is over the reply and the search is over the names. After NowPrice the
            // next guess is PrevClose; if the server left that out, TodayOpen matches on the
            // second comparison. A field with an unknown name costs one full round and leaves next
            // alone.
            for (std::size_t k = 0, at = next; k < Count; ++k, ++at) {
                if (at >= Count)
                    at = 0;
                if (set.isNameAt(i, names[at])) {
                    // If a name occurs twice in the reply, the later position replaces the earlier
                    // one.
                    values[at] = i;
                    next = at + 1;
                    break;
                }
            }
        }
        return values;
    }

    // A view that copies nothing: the names, the positions and the set must outlive it, and the
    // positions must come from Find on this same set.
    TFieldSlots(const TNames& names, const TValues& values, const qpl::TDFieldSet& set)
        : names_(names), values_(values), set_(set)
    {
    }

    TFoundField operator[](Slot slot) const
    {
        // The enumerator's value is the index into both arrays, so Count itself must not be
        // passed.
        const auto at = static_cast<std::size_t>(slot);
        return {&set_, values_[at], names_[at].text()};
    }

private:
    const TNames& names_;
    const TValues& values_;
    const qpl::TDFieldSet& set_;
};

void LogClamped(const QString& name, double value, double kept)
{
    // Without a debug server the message is dropped, and the caller clamps just the same.
    if (const auto debug = ZorPlugInterface::DebugServers.get())
        debug->WriteDebug(QStringLiteral("QuoteStore.bpl->QuoteStoreUnit->%1 超出范围: %2, 取 %3")
                              .arg(name)
                              .arg(value, 0, 'g', 17)
                              .arg(kept, 0, 'g', 17));
}

// The common gate for floating-point figures, so a value reaches a record as a finite float or not
// at all.
float FloatOf(double value, const QString& name, TSign sign)
{
    const double least = sign == TSign::NonNegative ? 0.0 : -double(std::numeric_limits<float>::max());
    // Written as a negated "in range" because NaN fails both comparisons and is thus refused;
    // testing for "below or above" would let it through. Infinity fails the upper bound.
    if (!(value >= least && value <= double(std::numeric_limits<float>::max())))
        throw TReplyError(QStringLiteral("%1 out of range: %2").arg(name).arg(value).toStdString());
    return static_cast<float>(value);
}

// For prices, volumes and amounts. An absent optional field arrives as 0 and passes.
float NonNegative(TFoundField field, TPresence presence = TPresence::Required)
{
    return FloatOf(Decimal(field, presence), field.name, TSign::NonNegative);
}

// For figures that can fall below zero, such as UpDown or DeltaVol.
float Signed(TFoundField field, TPresence presence = TPresence::Required)
{
    return FloatOf(Decimal(field, presence), field.name, TSign::Signed);
}

// A member count in the 16 bits of the records.
std::uint16_t Count16(TFoundField field, TPresence presence)
{
    // A negative or non-integer count still throws here; clamping applies just to counts that are
    // valid but too large, so 70000 is stored as 65535.
    const std::uint32_t value = UInt32(field, presence);
    constexpr std::uint32_t most = std::numeric_limits<std::uint16_t>::max();
    if (value <= most)
        return static_cast<std::uint16_t>(value);
    LogClamped(field.name, value, most);
    return most;
}

std::uint32_t ValidMoment(std::uint32_t moment, const QString& name)
{
    // The digits are read as hours, minutes and seconds: 93015 splits into 9, 30 and 15 and
    // passes, 96000 fails on its 60 minutes and 240000 on its 24 hours. 0 is valid, which lets an
    // absent optional moment through.
    if (moment / 10000 > 23 || moment / 100 % 100 > 59 || moment % 100 > 59)
        throw TReplyError(QStringLiteral("%1 is no time of day: %2").arg(name).arg(moment).toStdString());
    return moment;
}

std::uint32_t MomentOf(TFoundField field, TPresence presence)
{
    return ValidMoment(UInt32(field, presence), field.name);
}

float UpSpeedOf(TFieldCursor& fields)
{
    const QString name = QStringLiteral("UpSpeed");
    // Signed runs first, so NaN or an infinite speed throws and does not reach the clamp.
    const float speed = Signed(fields[name]);
    // A speed of 300000 becomes 214748, and 214748 times 10000 is 2147480000, still below the
    // 32-bit limit of 2147483647.
    const double kept = std::clamp(double(speed), -MostUpSpeed, MostUpSpeed);
    // The exact comparison is sound because the bound is a whole number that float and double both
    // hold exactly; it differs only when the clamp has changed the value.
    if (kept != double(speed))
        LogClamped(name, speed, kept);
    return static_cast<float>(kept);
}

// The book of a snapshot: price and volume of each level of both sides, in
// the record's order (buy price, buy volume, sell price, sell volume).
void ReadLevels(TFoundField buyLevels, TFoundField sellLevels, TStockNowData& snapshot)
{
    // Static, so the names are built on the first call and reused for later snapshots.
    static const qpl::FieldName buyPrice(u"BuyPrice");
    static const qpl::FieldName buyVolume(u"BuyVol");
    static const qpl::FieldName sellPrice(u"SellPrice");
    static const qpl::FieldName sellVolume(u"SellVol");
    // Starts at zero, so a side that is absent or has fewer than five entries leaves zeros in its
    // remaining levels.
    float book[LevelCount][4]{};
    // Column is where the side's price goes, with the volume right behind it. The second sell
    // entry fills book[1][2] and book[1][3], the seventh and eighth floats of the block.
    const auto readSide = [&](TFoundField levels, qpl::FieldName price, qpl::FieldName volume, int column) {
        const auto entries = Entries(levels);
        for (std::size_t k = 0; k < entries.size() && k < LevelCount; ++k) {
            TFieldCursor level(entries[k]);
            book[k][column] = NonNegative(level[price], TPresence::Optional);
            book[k][column + 1] = NonNegative(level[volume], TPresence::Optional);
        }
    };
    readSide(buyLevels, buyPrice, buyVolume, 0);
    readSide(sellLevels, sellPrice, sellVolume, 2);
    // Guards the copy below: 5 levels of 4 floats are 80 bytes, and the record must have exactly
    // that much between BuyPrice1 and TotalBuyVol. It checks the size but not the order of the
    // members, which has to be kept by hand.
    static_assert(offsetof(TStockNowData, TotalBuyVol) - offsetof(TStockNowData, BuyPrice1) == sizeof(book));
    std::memcpy(reinterpret_cast<char*>(&snapshot) + offsetof(TStockNowData, BuyPrice1), book, sizeof(book));
}

// The deals of a snapshot, one per entry of the list: the first six, all a
// snapshot holds.
void ReadDeals(const qpl::TDFieldSet& reply, TStockNowData& snapshot)
{
    SetSnapshotDeals(snapshot, ConvertQPLToStockDealData(reply));
}

// Reads the named list into rows, calling readRow with a fresh cursor for each entry. One bad
// entry throws out of the loop and the rows read so far go with it; an absent list gives an empty
// vector.
template <typename Row, typename ReadRow>
std::vector<Row> RowsOf(const qpl::TDFieldSet& reply, const QString& list, ReadRow readRow)
{
    TFieldCursor fields(reply);
    const auto entries = Entries(fields[list]);
    std::vector<Row> rows;
    rows.reserve(entries.size());
    for (const qpl::TDFieldSet& entry : entries) {
        TFieldCursor row(entry);
        rows.push_back(readRow(row));
    }
    return rows;
}

// Both fields are required whatever the caller does with the rest, since a reply or row without
// them can't be matched to a security.
TSnapshotSecurity SecurityOf(TFoundField code, TFoundField marketType)
{
    TSnapshotSecurity security;
    security.code = Text(code);
    security.marketType = ConvertQPLtoZORMarketType(static_cast<int>(UInt32(marketType, TPresence::Required)));
    return security;
}

std::int32_t RowCodeNum(TFieldCursor& entry)
{
    // The compiler may evaluate the two lookups in either order. Both fields are found all the
    // same, because the cursor's search wraps around.
    const TSnapshotSecurity security = SecurityOf(entry[QStringLiteral("CodeNum")], entry[QStringLiteral("MarketType")]);
    return GetIntegratedCodeNum(security.marketType, security.code);
}

// What the stock rows of grids and sorted pages share, "PrevClose" to "SellVol1".
template <typename Row>
Row StockRowStart(TFieldCursor& entry, TPresence presence)
{
    // Zeroes the whole row, so columns not read here hold 0 until the caller fills them.
    Row row{};
    // Presence does not reach this call: even when the figures are optional, a row without its
    // code or market type throws.
    row.CodeNum = RowCodeNum(entry);
    row.PrevClose = NonNegative(entry[QStringLiteral("PrevClose")], presence);
    row.NowPrice = NonNegative(entry[QStringLiteral("NowPrice")], presence);
    row.TodayOpen = NonNegative(entry[QStringLiteral("TodayOpen")], presence);
    row.TodayHigh = NonNegative(entry[QStringLiteral("TodayHigh")], presence);
    row.TodayLow = NonNegative(entry[QStringLiteral("TodayLow")], presence);
    row.BuyPrice1 = NonNegative(entry[QStringLiteral("BuyPrice1")], presence);
    row.SellPrice1 = NonNegative(entry[QStringLiteral("SellPrice1")], presence);
    row.Volume = NonNegative(entry[QStringLiteral("Volume")], presence);
    row.Amount = NonNegative(entry[QStringLiteral("Amount")], presence);
    row.DeltaVol = Signed(entry[QStringLiteral("DeltaVol")], presence);
    row.BuyVol1 = NonNegative(entry[QStringLiteral("BuyVol1")], presence);
    row.SellVol1 = NonNegative(entry[QStringLiteral("SellVol1")], presence);
    return row;
}

// What the index rows of grids and sorted pages share, "PrevClose" to the member counts.
template <typename Row>
Row IndexRowStart(TFieldCursor& entry)
{
    // Takes no presence argument as the stock version does: a missing figure in an index row
    // rejects the whole list.
    Row row{};
    row.CodeNum = RowCodeNum(entry);
    row.PrevClose = NonNegative(entry[QStringLiteral("PrevClose")]);
    row.NowPrice = NonNegative(entry[QStringLiteral("NowPrice")]);
    row.TodayOpen = NonNegative(entry[QStringLiteral("TodayOpen")]);
    row.TodayHigh = NonNegative(entry[QStringLiteral("TodayHigh")]);
    row.TodayLow = NonNegative(entry[QStringLiteral("TodayLow")]);
    row.Volume = NonNegative(entry[QStringLiteral("Volume")]);
    row.Amount = NonNegative(entry[QStringLiteral("Amount")]);
    row.TotalBuyVol = NonNegative(entry[QStringLiteral("TotalBuyVol")]);
    row.TotalSellVol = NonNegative(entry[QStringLiteral("TotalSellVol")]);
    // The order of these three differs from that of the snapshot's slots. The order of asking
    // affects how quickly a field is found, not which one.
    row.UpNum = Count16(entry[QStringLiteral("UpNum")], TPresence::Required);
    row.SameNum = Count16(entry[QStringLiteral("SameNum")], TPresence::Required);
    row.DownNum = Count16(entry[QStringLiteral("DownNum")], TPresence::Required);
    return row;
}

// The fields of the snapshot replies, in the order the server sends them.
enum class TStockNowSlot {
    // The enumerators and StockNowNames are matched by position alone. A new slot needs its name
    // at the same place in that array and must stay ahead of Count, which gives the array its
    // size.
    ErrCode, CodeNum, MarketType, Moment, NowPrice, PrevClose, TodayOpen, TodayHigh, TodayLow, Amount, Volume,
    LastVolume, BuyLevel, SellLevel, TotalBuyVol, TotalSellVol, Deals, Count
};
using TStockNowFields = TFieldSlots<TStockNowSlot, std::size_t(TStockNowSlot::Count)>;
// Entry i names slot i. The last slot is called Deals in code but "DealData_List" in the reply.
const TStockNowFields::TNames StockNowNames = {
    qpl::FieldName(u"ErrCode"),     qpl::FieldName(u"CodeNum"),     qpl::FieldName(u"MarketType"),
    qpl::FieldName(u"Moment"),      qpl::FieldName(u"NowPrice"),    qpl::FieldName(u"PrevClose"),
    qpl::FieldName(u"TodayOpen"),   qpl::FieldName(u"TodayHigh"),   qpl::FieldName(u"TodayLow"),
    qpl::FieldName(u"Amount"),      qpl::FieldName(u"Volume"),      qpl::FieldName(u"LastVolume"),
    qpl::FieldName(u"BuyLevel"),    qpl::FieldName(u"SellLevel"),   qpl::FieldName(u"TotalBuyVol"),
    qpl::FieldName(u"TotalSellVol"), qpl::FieldName(u"DealData_List")};

enum class TIndexNowSlot {
    // The slots up to Volume carry the same enumerator names as the stock ones, which is what lets
    // ReadPriceBlock and TNowReply serve both kinds.
    ErrCode, CodeNum, MarketType, Moment, NowPrice, PrevClose, TodayOpen, TodayHigh, TodayLow, Amount, Volume,
    TotalBuyVol, TotalSellVol, UpNum, DownNum, SameNum, NPrice, Count
};
using TIndexNowFields = TFieldSlots<TIndexNowSlot, std::size_t(TIndexNowSlot::Count)>;
// Same positional pairing as the stock table, here with TIndexNowSlot.
const TIndexNowFields::TNames IndexNowNames = {
    qpl::FieldName(u"ErrCode"),     qpl::FieldName(u"CodeNum"),      qpl::FieldName(u"MarketType"),
    qpl::FieldName(u"Moment"),      qpl::FieldName(u"NowPrice"),     qpl::FieldName(u"PrevClose"),
    qpl::FieldName(u"TodayOpen"),   qpl::FieldName(u"TodayHigh"),    qpl::FieldName(u"TodayLow"),
    qpl::FieldName(u"Amount"),      qpl::FieldName(u"Volume"),       qpl::FieldName(u"TotalBuyVol"),
    qpl::FieldName(u"TotalSellVol"), qpl::FieldName(u"UpNum"),       qpl::FieldName(u"DownNum"),
    qpl::FieldName(u"SameNum"),     qpl::FieldName(u"NPrice")};

template <typename Fields>
bool ErrCodeIsZero(const Fields& fields)
{
    // A reply without an error code counts as successful. A negative code is no 32-bit count, so
    // it throws instead of giving false.
    return UInt32(fields[Fields::TSlot::ErrCode], TPresence::Optional) == 0;
}

// What both snapshot kinds carry first, "Moment" to "Volume".
template <typename Fields, typename Snapshot>
void ReadPriceBlock(const Fields& fields, Snapshot& snapshot)
{
    using TSlot = typename Fields::TSlot;
    constexpr TPresence optional = TPresence::Optional;
    // An absent moment is stored as 0, the same value as midnight, so the record can't tell the
    // two apart.
    snapshot.Moment = MomentOf(fields[TSlot::Moment], optional);
    snapshot.NowPrice = NonNegative(fields[TSlot::NowPrice], optional);
    snapshot.PrevClose = NonNegative(fields[TSlot::PrevClose], optional);
    snapshot.TodayOpen = NonNegative(fields[TSlot::TodayOpen], optional);
    snapshot.TodayHigh = NonNegative(fields[TSlot::TodayHigh], optional);
    snapshot.TodayLow = NonNegative(fields[TSlot::TodayLow], optional);
    snapshot.Amount = NonNegative(fields[TSlot::Amount], optional);
    snapshot.Volume = NonNegative(fields[TSlot::Volume], optional);
}

TStockNowData StockNowOf(const TStockNowFields& fields, const qpl::TDFieldSet& reply)
{
    using enum TStockNowSlot;
    constexpr TPresence optional = TPresence::Optional;
    TStockNowData snapshot{};
    // Returns before any figure is read, so bad values in a reply that reports an error don't
    // throw.
    if (!ErrCodeIsZero(fields))
        return snapshot;
    ReadPriceBlock(fields, snapshot);
    snapshot.LastVolume = NonNegative(fields[LastVolume], optional);
    ReadLevels(fields[BuyLevel], fields[SellLevel], snapshot);
    snapshot.TotalBuyVol = NonNegative(fields[TotalBuyVol], optional);
    snapshot.TotalSellVol = NonNegative(fields[TotalSellVol], optional);
    // The slot is used just to learn whether the list is there; the deals themselves are converted
    // from the whole reply, which is why this function needs it besides the fields.
    if (fields[Deals].index >= 0)
        ReadDeals(reply, snapshot);
    return snapshot;
}

TIndexNowData IndexNowOf(const TIndexNowFields& fields)
{
    using enum TIndexNowSlot;
    constexpr TPresence optional = TPresence::Optional;
    TIndexNowData snapshot{};
    // As for stocks, an error code other than 0 yields the zeroed record, so callers that must
    // tell this from a real snapshot of zeros ask Succeeded.
    if (!ErrCodeIsZero(fields))
        return snapshot;
    ReadPriceBlock(fields, snapshot);
    snapshot.TotalBuyVol = NonNegative(fields[TotalBuyVol], optional);
    snapshot.TotalSellVol = NonNegative(fields[TotalSellVol], optional);
    // Optional here but required in the index rows of grids; an absent count becomes 0.
    snapshot.UpNum = Count16(fields[UpNum], optional);
    snapshot.DownNum = Count16(fields[DownNum], optional);
    snapshot.SameNum = Count16(fields[SameNum], optional);
    snapshot.NPrice = Signed(fields[NPrice], optional);
    return snapshot;
}

// Maps a record type to its slot table and converter. The general form has no body, so TNowReply
// for another record type fails to compile.
template <typename Snapshot>
struct TNowLayout;

template <>
struct TNowLayout<TStockNowData> {
    using TFields = TStockNowFields;
    static const TFields::TNames& Names() { return StockNowNames; }
    // Has the same signature in both specialisations so that TNowReply::Converted can call either
    // one.
    static TStockNowData Converted(const TFields& fields, const qpl::TDFieldSet& reply)
    {
        return StockNowOf(fields, reply);
    }
};

template <>
struct TNowLayout<TIndexNowData> {
    using TFields = TIndexNowFields;
    static const TFields::TNames& Names() { return IndexNowNames; }
    // The reply goes unused because an index snapshot has no deal list to convert.
    static TIndexNowData Converted(const TFields& fields, const qpl::TDFieldSet&) { return IndexNowOf(fields); }
};

}  // namespace

// The one walk over the reply happens here. Only positions are stored, so a wrong type or range
// shows up later, when a method reads the field.
template <typename Snapshot>
TNowReply<Snapshot>::TNowReply(const qpl::TDFieldSet& reply)
    : reply_(reply), values_(TNowLayout<Snapshot>::TFields::Find(TNowLayout<Snapshot>::Names(), reply))
{
    // Both kinds have 17 slots at present; the build stops if a slot is added without changing the
    // class's FieldCount.
    static_assert(std::tuple_size_v<typename TNowLayout<Snapshot>::TFields::TValues> == FieldCount);
}

// Reads just the code and the market type, so a caller can find the quote object before paying for
// the full conversion.
template <typename Snapshot>
TSnapshotSecurity TNowReply<Snapshot>::Security() const
{
    using TFields = typename TNowLayout<Snapshot>::TFields;
    const TFields fields(TNowLayout<Snapshot>::Names(), values_, reply_);
    return SecurityOf(fields[TFields::TSlot::CodeNum], fields[TFields::TSlot::MarketType]);
}

// Looks at the error code alone; a true result does not promise that Converted won't throw on one
// of the figures.
template <typename Snapshot>
bool TNowReply<Snapshot>::Succeeded() const
{
    return ErrCodeIsZero(typename TNowLayout<Snapshot>::TFields(TNowLayout<Snapshot>::Names(), values_, reply_));
}

// Converts anew on each call and keeps no result.
template <typename Snapshot>
Snapshot TNowReply<Snapshot>::Converted() const
{
    using TLayout = TNowLayout<Snapshot>;
    return TLayout::Converted(typename TLayout::TFields(TLayout::Names(), values_, reply_), reply_);
}

// The member definitions and TNowLayout are local to this source file, so other files can link
// only against the kinds instantiated here.
template class TNowReply<TStockNowData>;
template class TNowReply<TIndexNowData>;

// For callers that want the record alone; the located positions are discarded with the temporary.
TStockNowData ConvertQPLToStockAHNowData(const qpl::TDFieldSet& reply)
{
    return TStockNowReply(reply).Converted();
}

TIndexNowData ConvertQPLToIndexNowData(const qpl::TDFieldSet& reply)
{
    return TIndexNowReply(reply).Converted();
}

// The caller names the field, and it is required: unlike in a snapshot, a missing moment throws
// and is not taken for midnight.
std::uint32_t ReplyMoment(const qpl::TDFieldSet& reply, const QString& field)
{
    TFieldCursor fields(reply);
    return MomentOf(fields[field], TPresence::Required);
}

TStockGridData ConvertQPLToStockGridData(const qpl::TDFieldSet& reply, bool withChangeRate)
{
    return RowsOf<TStockGridDataItem>(reply, QStringLiteral("StockGridDataList"), [&](TFieldCursor& entry) {
        auto row = StockRowStart<TStockGridDataItem>(entry, TPresence::Optional);
        // When not asked for, ChangeRate keeps the 0 from the row's initialisation, the same as
        // when the field is absent.
        if (withChangeRate)
            row.ChangeRate = NonNegative(entry[QStringLiteral("ChangeRate")], TPresence::Optional);
        return row;
    });
}

TIndexGridData ConvertQPLToIndexGridData(const qpl::TDFieldSet& reply)
{
    return RowsOf<TIndexGridDataItem>(reply, QStringLiteral("IndexGridDataList"), [](TFieldCursor& entry) {
        auto row = IndexRowStart<TIndexGridDataItem>(entry);
        // Read after the shared part, as the cursor then stands just behind the member counts.
        row.NPrice = Signed(entry[QStringLiteral("NPrice")]);
        return row;
    });
}

TStockGridDataEx ConvertQPLToStockSortGridData(const qpl::TDFieldSet& reply)
{
    return RowsOf<TStockGridDataItemEx>(reply, QStringLiteral("StockGridDataList"), [](TFieldCursor& entry) {
        // The same columns as in the plain grid, but Required: a sorted row with a missing figure
        // is an error, not a zero.
        auto row = StockRowStart<TStockGridDataItemEx>(entry, TPresence::Required);
        row.EPS = Signed(entry[QStringLiteral("EPS")]);
        row.TotalShare = NonNegative(entry[QStringLiteral("TotalShare")]);
        row.FlowValue = NonNegative(entry[QStringLiteral("FlowValue")]);
        row.PE = Signed(entry[QStringLiteral("PE")]);
        row.ChangeRate = NonNegative(entry[QStringLiteral("ChangeRate")]);
        row.UpDownRate = Signed(entry[QStringLiteral("UpDownRate")]);
        row.UpDown = Signed(entry[QStringLiteral("UpDown")]);
        // The one figure here that is clamped when too large; for the others, a value beyond a
        // float rejects the page.
        row.UpSpeed = UpSpeedOf(entry);
        row.VolRate = NonNegative(entry[QStringLiteral("VolRate")]);
        row.MarketValue = NonNegative(entry[QStringLiteral("MarketValue")]);
        row.MarketNetRate = Signed(entry[QStringLiteral("MarketNetRate")]);
        return row;
    });
}

TIndexGridDataEx ConvertQPLToIndexSortGridData(const qpl::TDFieldSet& reply)
{
    return RowsOf<TIndexGridDataItemEx>(reply, QStringLiteral("IndexGridDataList"), [](TFieldCursor& entry) {
        auto row = IndexRowStart<TIndexGridDataItemEx>(entry);
        // These columns follow the shared index part and may be negative when the index has
        // fallen.
        row.UpDownRate = Signed(entry[QStringLiteral("UpDownRate")]);
        row.UpDown = Signed(entry[QStringLiteral("UpDown")]);
        row.NPrice = Signed(entry[QStringLiteral("NPrice")]);
        return row;
    });
}

}  // namespace QuoteStore
