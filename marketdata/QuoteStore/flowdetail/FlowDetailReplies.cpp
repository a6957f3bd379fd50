/*
 * Reads funds-flow replies into point and day records, and merges newly received five-minute
 * points into stored ones. Each reader fills a local list and returns it only when finished, so an
 * exception from one entry leaves the caller with no partial result. Nullopt and an empty list are
 * different answers, and which one a missing list gives depends on the reader.
 */
#include "QuoteStore/flowdetail/detail/FlowDetailReplies.h"

#include "QuoteStore/minutes/detail/ReplyValues.h"

#include <stdexcept>
#include <string>

namespace QuoteStore {

namespace {

// Splits a packed day number: the lower eight decimal digits are the date, the digits above them
// the stop flag. With flag 20 the largest value is 2099999999, below the signed limit of
// 2147483647; flag 21 could reach 2199999999.
constexpr std::uint32_t DateModulus = 100000000;
// The largest stop flag whose date still fits a 32-bit date field.
constexpr std::uint32_t LargestStopFlag = 20;
constexpr std::uint32_t LastMoment = 235959;

// The member order must match the reading order in ReadAmounts. All eight are floats, so a swapped
// pair would still compile and put amounts in the wrong fields.
struct TAmounts {
    float buyBig, selBig, buyMin, selMin, buyMid, selMid, buyLarge, selLarge;
};

TAmounts ReadAmounts(const qpl::TDFieldSet& entry)
{
    return {RequiredSingle(entry, QStringLiteral("BuyBigOrder")),   RequiredSingle(entry, QStringLiteral("SelBigOrder")),
            RequiredSingle(entry, QStringLiteral("BuyMinOrder")),   RequiredSingle(entry, QStringLiteral("SelMinOrder")),
            RequiredSingle(entry, QStringLiteral("BuyMidOrder")),   RequiredSingle(entry, QStringLiteral("SelMidOrder")),
            RequiredSingle(entry, QStringLiteral("BuyLargeOrder")), RequiredSingle(entry, QStringLiteral("SelLargeOrder"))};
}

TStockOneFinaItem PointOf(std::uint32_t moment, const TAmounts& a)
{
    return {moment, a.buyBig, a.selBig, a.buyMin, a.selMin, a.buyMid, a.selMid, a.buyLarge, a.selLarge};
}

TStockFinaItemnDay DayOf(std::int32_t date, const TAmounts& a)
{
    return {date, a.buyBig, a.selBig, a.buyMin, a.selMin, a.buyMid, a.selMid, a.buyLarge, a.selLarge, 0};
}

// The limit itself is accepted; a larger value throws, which abandons the whole reply being read.
std::uint32_t ReadBounded(const qpl::TDFieldSet& entry, const QString& name, std::uint32_t largest)
{
    const std::uint32_t value = entry.GetUInt32(name);
    if (value > largest)
        throw std::range_error(name.toStdString() + " " + std::to_string(value) + " is out of range");
    return value;
}

// PlainDate keeps only the lower eight digits, so 120240105 becomes 20240105. The other form packs
// the separate flag above the date: flag 2 with 20240105 gives 220240105.
std::int32_t ReadDayDate(const qpl::TDFieldSet& entry, TFlowDateForm form)
{
    const std::uint32_t date = entry.GetUInt32(QStringLiteral("Date"));
    if (form == TFlowDateForm::PlainDate)
        return static_cast<std::int32_t>(date % DateModulus);
    // A date of nine digits or more would spill into the flag's digits once the two are added, so
    // it is refused first.
    if (date >= DateModulus)
        throw std::range_error("Date " + std::to_string(date) + " is no date");
    const std::uint32_t stopFlag = ReadBounded(entry, QStringLiteral("StopBit"), LargestStopFlag);
    return static_cast<std::int32_t>(stopFlag * DateModulus + date);
}

// The list of a history reply: an empty one when the reply has none, nothing
// when it has an empty one.
std::optional<qpl::TDSequence> HistoryEntries(const qpl::TDFieldSet& reply)
{
    const QString list = QStringLiteral("HISLIST");
    if (!reply.IsHasField(list))
        return qpl::TDSequence{};
    qpl::TDSequence sequence = reply.GetSequence(list);
    if (sequence.entries().empty())
        return std::nullopt;
    return sequence;
}

}  // namespace

TStockOneFinaItem ReadFlowDetail(const qpl::TDFieldSet& entry)
{
    return PointOf(entry.GetUInt32(QStringLiteral("Date")), ReadAmounts(entry));
}

// A missing list gives nullopt and a present but empty one gives an empty vector, the reverse of
// the history readers.
std::optional<std::vector<TStockOneFinaItem>> ReadFivePoints(const qpl::TDFieldSet& reply)
{
    const QString list = QStringLiteral("GGFINAFIVE_MoneyDataList");
    if (!reply.IsHasField(list))
        return std::nullopt;
    const qpl::TDSequence sequence = reply.GetSequence(list);
    std::vector<TStockOneFinaItem> points;
    for (const qpl::TDFieldSet& entry : sequence.entries())
        points.push_back(PointOf(ReadBounded(entry, QStringLiteral("Moment"), LastMoment), ReadAmounts(entry)));
    return points;
}

// An empty reply yields an empty result, even when points are stored. Otherwise stored points stay
// unchanged and are expected in ascending order, since only the last one is compared.
std::vector<TStockOneFinaItem> MergeFivePoints(const std::vector<TStockOneFinaItem>& stored,
                                               const std::vector<TStockOneFinaItem>& received)
{
    if (received.empty())
        return {};
    std::vector<TStockOneFinaItem> merged = stored;
    // With nothing stored, the first point accepted must lie a full step after
    // FirstFivePointMoment.
    std::uint32_t last = stored.empty() ? FirstFivePointMoment : stored.back().Moment;
    for (const TStockOneFinaItem& point : received) {
        // Skips repeats, older points and points too close to the last one kept. Because last
        // moves only on acceptance, this also holds within the reply itself. The sum is plain
        // arithmetic on the number, not clock time.
        if (point.Moment < last + FivePointStep)
            continue;
        merged.push_back(point);
        last = point.Moment;
    }
    return merged;
}

std::optional<std::vector<TStockFinaItemnDay>> ReadFlowDays(const qpl::TDFieldSet& reply, TFlowDateForm form)
{
    const auto entries = HistoryEntries(reply);
    if (!entries)
        return std::nullopt;
    std::vector<TStockFinaItemnDay> days;
    days.reserve(entries->entries().size());
    for (const qpl::TDFieldSet& entry : entries->entries())
        days.push_back(DayOf(ReadDayDate(entry, form), ReadAmounts(entry)));
    return days;
}

// Here Moment holds the packed flag and date, not a time of day: flag 1 on 20240105 is stored as
// 120240105. The bounds in ReadDayDate keep the value non-negative, so the cast back to unsigned
// loses nothing.
std::optional<std::vector<TStockOneFinaItem>> ReadFlowDayPoints(const qpl::TDFieldSet& reply)
{
    const auto entries = HistoryEntries(reply);
    if (!entries)
        return std::nullopt;
    std::vector<TStockOneFinaItem> points;
    points.reserve(entries->entries().size());
    for (const qpl::TDFieldSet& entry : entries->entries())
        points.push_back(PointOf(static_cast<std::uint32_t>(ReadDayDate(entry, TFlowDateForm::WithStopFlag)),
                                 ReadAmounts(entry)));
    return points;
}

}  // namespace QuoteStore
