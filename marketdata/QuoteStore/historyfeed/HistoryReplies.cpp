/*
 * Reads history replies and past-day file paths into plain values, and carries stop bits over into
 * a history container. ConvertQPLToHisData reads the bar list whole and checks the dates before it
 * touches the container, so a reply that throws leaves the state as it was. The past-day readers
 * share PastDays, which skips today's entry and limits the length of each minute list. The two
 * path parsers return nothing for a path of another shape.
 */
#include "QuoteStore/historyfeed/detail/HistoryReplies.h"

#include "QuoteStore/minutes/detail/HongKongSlots.h"
#include "QuoteStore/minutes/detail/ReplyValues.h"

#include "qpl/FieldSet.h"

#include <QDate>
#include <QStringList>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace QuoteStore {

namespace {

const QString DateField = QStringLiteral("Date");
const QString PriceField = QStringLiteral("Price");
const QString AvgPrice = QStringLiteral("AvgPrice");
const QString VolumeField = QStringLiteral("Volume");

THisDataItem BarOf(const qpl::TDFieldSet& entry)
{
    // The values are matched to the members of THisDataItem by position, so their order here must
    // follow the struct.
    return {entry.GetUInt32(DateField),
            RequiredSingle(entry, QStringLiteral("Open")),
            RequiredSingle(entry, QStringLiteral("High")),
            RequiredSingle(entry, QStringLiteral("Low")),
            RequiredSingle(entry, QStringLiteral("Close")),
            RequiredSingle(entry, QStringLiteral("Amount")),
            RequiredSingle(entry, VolumeField)};
}

TStockMinuteDataItem PastStockMinuteOf(const qpl::TDFieldSet& entry)
{
    return {OptionalSingle(entry, PriceField), OptionalSingle(entry, AvgPrice), OptionalSingle(entry, VolumeField)};
}

TIndexMinuteDataItem PastIndexMinuteOf(const qpl::TDFieldSet& entry)
{
    return {OptionalSingle(entry, PriceField),
            OptionalSingle(entry, AvgPrice),
            OptionalSingle(entry, VolumeField),
            OptionalSingle(entry, QStringLiteral("Amount")),
            OptionalSingle(entry, QStringLiteral("UpCount")),
            OptionalSingle(entry, QStringLiteral("DownCount"))};
}

// This limit is what keeps FillSlots inside its target. A list one minute over capacity throws,
// which gives up the whole reply and not just that day.
qpl::TDSequence MinuteList(const qpl::TDFieldSet& day, const QString& name, int capacity)
{
    qpl::TDSequence list = day.GetSequence(name);
    if (list.Size() > capacity)
        throw std::range_error(name.toStdString() + " of " + std::to_string(list.Size()) + " minutes, room for " +
                               std::to_string(capacity));
    return list;
}

// Every day but today's, read by fill(list, day) from its minute list.
template <typename TDay, typename Fill>
std::vector<TDay> PastDays(const qpl::TDFieldSet& reply, int today, const QString& listName, int capacity,
                           Fill fill)
{
    std::vector<TDay> days;
    const qpl::TDSequence list = reply.GetSequence(QStringLiteral("HISDATA_LIST"));
    for (const qpl::TDFieldSet& entry : list.entries()) {
        const auto date = static_cast<int>(entry.GetUInt32(DateField));
        if (date == today)
            continue;
        // A fixed slot array keeps its default contents behind the end of a list shorter than the
        // day.
        TDay day;
        day.Date = date;
        fill(MinuteList(entry, listName, capacity), day);
        days.push_back(std::move(day));
    }
    return days;
}

// Writes one element per list entry from the front of target and checks no bounds. The target must
// have the room already, through MinuteList's limit or a resize beforehand.
template <typename TSlots, typename Convert>
void FillSlots(const qpl::TDSequence& list, TSlots& target, Convert convert)
{
    std::transform(list.entries().begin(), list.entries().end(), target.begin(), convert);
}

bool IsDigits(const QString& text)
{
    // Only the ASCII digits pass; digits of other scripts and an empty text do not.
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// Accepts both separators, even mixed in one path. A doubled separator leaves an empty part, which
// shifts the positions that the parsers count from the end.
QStringList PathParts(const QString& path)
{
    QString unified = path;
    unified.replace(u'/', u'\\');
    return unified.split(u'\\');
}

// "000001.dat" gives "000001"; nothing unless six digits and a three-character extension remain.
std::optional<QString> CodeOfFileName(const QString& name)
{
    if (name.size() != 10 || name[6] != u'.')
        return std::nullopt;
    const QString code = name.left(6);
    return IsDigits(code) ? std::optional(code) : std::nullopt;
}

bool IsMinutePeriod(THistoryPeriod period)
{
    return period == THistoryPeriod::Min5 || period == THistoryPeriod::Min15 || period == THistoryPeriod::Min30 ||
           period == THistoryPeriod::Min60;
}

// yyyymmdd, or mmddhhmm for the minute periods; the first bar may carry the
// no-older-data mark in front.
bool IsBarDate(std::uint32_t date, THistoryPeriod period)
{
    constexpr int FirstYear = 1900;
    // Minute stamps carry no year, so their day is tried in a leap year and 29 February passes.
    constexpr int LeapYear = 2000;
    // The quotient is 0 for a plain date and 1 for a marked one; anything above is refused.
    if (date / NoOlderDataMark > 1)
        return false;
    const auto stamp = static_cast<int>(date % NoOlderDataMark);
    if (!IsMinutePeriod(period))
        return stamp / 10000 >= FirstYear && QDate(stamp / 10000, stamp / 100 % 100, stamp % 100).isValid();
    // A stamp of 1021455 splits into mmdd 102 and hhmm 1455, which is 2 January, 14:55.
    const int mmdd = stamp / 10000;
    const int hhmm = stamp % 10000;
    return QDate(LeapYear, mmdd / 100, mmdd % 100).isValid() && hhmm / 100 < 24 && hhmm % 100 < 60;
}

std::optional<int> PathDate(const QString& text)
{
    if (text.size() != 8 || !IsDigits(text))
        return std::nullopt;
    return text.toInt();
}

}  // namespace

// No value means that the reply has no HISLIST field, whereas an empty list means that it has one
// without bars.
std::optional<THistoryList> ReadHistoryList(const qpl::TDFieldSet& reply)
{
    const QString listName = QStringLiteral("HISLIST");
    if (!reply.IsHasField(listName))
        return std::nullopt;
    const qpl::TDSequence list = reply.GetSequence(listName);
    THistoryList read;
    read.Items.reserve(static_cast<std::size_t>(list.Size()));
    for (const qpl::TDFieldSet& entry : list.entries()) {
        read.Items.push_back(BarOf(entry));
        // Only a nonzero StopBit makes a mark. The mark keeps the date of its own bar, still with
        // any no-older-data mark in front.
        if (const std::uint32_t bits = qpl::GetUInt32Optional(entry, QStringLiteral("StopBit")))
            read.Marks.push_back({bits, +read.Items.back().Date});
    }
    return read;
}

void ApplyStopBits(THisDataInfo& state, std::span<const TStopMark> marks)
{
    for (const TStopMark& mark : marks) {
        // Once NoOlderData is set, later marks no longer move LoadYear. The test comes before both
        // bits, so a single mark that carries the two still applies both. UpToDate stands outside
        // and is taken from every mark.
        if (!state.NoOlderData) {
            if (mark.Bits & stop_bit::NoOlderData)
                state.NoOlderData = true;
            // The remainder strips the no-older-data mark first. A bar dated 20230105 gives 2023
            // and so a LoadYear of 2022.
            if (mark.Bits & stop_bit::LoadPreviousYear)
                state.LoadYear = static_cast<std::int32_t>(mark.Date % NoOlderDataMark / 10000) - 1;
        }
        if (mark.Bits & stop_bit::UpToDate)
            state.UpToDate = true;
    }
}

THisData ConvertQPLToHisData(const qpl::TDFieldSet& reply, IHisData2& his, THistoryPeriod period)
{
    std::optional<THistoryList> list = ReadHistoryList(reply);
    if (!list)
        return {};
    // One bad date rejects the whole series, good bars included.
    for (const THisDataItem& item : list->Items)
        if (!IsBarDate(+item.Date, period))
            throw std::range_error("a bar dated " + std::to_string(+item.Date) + " is no bar of its period");
    if (!list->Marks.empty()) {
        // The member pointers select the state of one period. It is fetched, changed and set back
        // as a whole, so a change made by another thread in between would be lost;
        // ReceiveQPLHistoryData holds the object lock around this call.
        const auto apply = [&](THisDataInfo (IHisData2::*get)() const, void (IHisData2::*set)(const THisDataInfo&)) {
            THisDataInfo state = (his.*get)();
            ApplyStopBits(state, list->Marks);
            (his.*set)(state);
        };
        switch (period) {
        case THistoryPeriod::Week:
            apply(&IHisData2::GetWeekHisInfo, &IHisData2::SetWeekHisInfo);
            break;
        case THistoryPeriod::Month:
            apply(&IHisData2::GetMonthHisInfo, &IHisData2::SetMonthHisInfo);
            break;
        case THistoryPeriod::Min5:
        case THistoryPeriod::Min15:
        case THistoryPeriod::Min30:
        case THistoryPeriod::Min60:
            apply(&IHisData2::GetMinHisInfo, &IHisData2::SetMinHisInfo);
            break;
        default:
            apply(&IHisData2::GetDayHisInfo, &IHisData2::SetDayHisInfo);
            break;
        }
    }
    return std::move(list->Items);
}

std::vector<TStockPastDay> ReadPastStockDays(const qpl::TDFieldSet& reply, int today)
{
    return PastDays<TStockPastDay>(reply, today, QStringLiteral("HISDATA_MIN_LIST"), DayMinuteSlots,
                                   [](const qpl::TDSequence& list, TStockPastDay& day) {
                                       FillSlots(list, day.Slots, PastStockMinuteOf);
                                   });
}

std::vector<TIndexPastDay> ReadPastIndexDays(const qpl::TDFieldSet& reply, int today)
{
    return PastDays<TIndexPastDay>(reply, today, QStringLiteral("HISDATA_MIN_LIST"), DayMinuteSlots,
                                   [](const qpl::TDSequence& list, TIndexPastDay& day) {
                                       FillSlots(list, day.Slots, PastIndexMinuteOf);
                                   });
}

std::vector<THongKongPastDay> ReadPastHongKongDays(const qpl::TDFieldSet& reply, int today)
{
    return PastDays<THongKongPastDay>(reply, today, QStringLiteral("STOCKLIST"), HKDaySlots,
                                      [](const qpl::TDSequence& list, THongKongPastDay& day) {
                                          // Hong Kong days hold exactly as many slots as arrived,
                                          // and the room has to exist before FillSlots writes.
                                          day.Slots.resize(static_cast<std::size_t>(list.Size()));
                                          FillSlots(list, day.Slots, PastStockMinuteOf);
                                      });
}

// Looks at the last four parts only: kind, date, exchange and file name, after any leading
// directories. The names are compared with regard to case, so "SZ" is refused.
std::optional<TPastDayFile> GetDateFromFilePath(const QString& path)
{
    const QStringList parts = PathParts(path);
    const qsizetype n = parts.size();
    if (n < 4)
        return std::nullopt;
    const QString& kind = parts[n - 4];
    const QString& exchange = parts[n - 2];
    const bool index = kind == u"minEx";
    if ((!index && kind != u"min") || (exchange != u"Sz" && exchange != u"Sh"))
        return std::nullopt;
    const std::optional<int> date = PathDate(parts[n - 3]);
    const std::optional<QString> code = CodeOfFileName(parts[n - 1]);
    if (!date || !code)
        return std::nullopt;
    // The four results are 0 for Sz min, 9 for Sz minEx, 10 for Sh min and 19 for Sh minEx.
    const int marketType = (exchange == u"Sh" ? 10 : 0) + (index ? 9 : 0);
    return TPastDayFile{*date, *code, marketType};
}

// Needs just the date directory and the file name, as in 20240102\000700.dat.
std::optional<TPastDayFile> AH_GetDateFromFilePath(const QString& path)
{
    const QStringList parts = PathParts(path);
    if (parts.size() < 2)
        return std::nullopt;
    const std::optional<int> date = PathDate(parts[parts.size() - 2]);
    const std::optional<QString> code = CodeOfFileName(parts.back());
    if (!date || !code)
        return std::nullopt;
    // The market type is a filler: OnPastDayFile builds an A+H code number from the prefix and
    // does not read it.
    return TPastDayFile{*date, *code, 0};
}

}  // namespace QuoteStore
