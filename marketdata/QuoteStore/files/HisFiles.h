#pragma once

#include "QuoteStore_export.h"

#include "QuoteStore/files/FileLockManage.h"
#include "QuoteStore/history/HisData2.h"

#include "sharedtypes/Structure.h"

#include <QString>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <stdexcept>
#include <vector>

// The history files of a security. A day file is the header "ZorHisData"
// (a length-prefixed string of 13 bytes), an unused 12-byte block and the
// items ascending by date; week, month and minute-period files are the 12-byte
// history state of their period followed by the items. Every read is bounded
// by the file's size: a file whose size does not fit its layout is refused whole.
// Items with a figure no quote can have (negative, not finite, beyond a
// Single) make what holds them damaged, as in a reply of the history service.
namespace QuoteStore {

constexpr qint64 HisItemSize = sizeof(THisDataItem);
constexpr qint64 HisInfoSize = sizeof(THisDataInfo);
constexpr qint64 DayFileHeaderSize = 13;
constexpr qint64 DayFileItemsOffset = DayFileHeaderSize + HisInfoSize;
// The most items one read of a day file hands out.
constexpr qint64 DayFilePageSize = 250;

// An input/output error while reading a history file; the file's lock is released.
class QUOTESTORE_EXPORT EHisFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A file of day records: the day file header, an unused 12-byte block and
// records of one size, ascending by date. Its size must be that of whole
// records, at least one and at most MaxRecords, or the file is damaged.
struct TDayFileLayout {
    qint64 RecordSize;
    qint64 DateOffset;  // of the record's 32-bit date
    qint64 MaxRecords;
};
inline constexpr TDayFileLayout HisDayFileLayout{HisItemSize, 0, std::numeric_limits<qint64>::max() / HisItemSize};

// Reads the next page of a day file's records into page, newest page first:
// at most 250 records, ascending. The first page records the file's newest
// date in paging. False when everything was read before, when there is no
// file, when it is damaged (it is then deleted: also when valid refuses the
// page's records) or held too long by another; the paging tells which.
// Throws EHisFileError when reading fails.
QUOTESTORE_EXPORT bool ReadDayFilePageRecords(const QString& fileName, TFileLockManage& locks,
                                              const TDayFileLayout& layout, THisDataInfoEntry& paging,
                                              QByteArray& page,
                                              const std::function<bool(QByteArrayView)>& valid = {});

// The same for the K-line day file.
QUOTESTORE_EXPORT bool ReadDayFilePage(const QString& fileName, TFileLockManage& locks, THisDataInfoEntry& paging,
                                       THisData& page);

// What a save of a day series writes: items [First, End) anew or at the end of the file.
struct TDaySavePlan {
    enum class Mode { Nothing, Rewrite, Append };
    Mode WriteMode = Mode::Nothing;
    std::size_t First = 0;
    std::size_t End = 0;
};

// Whether two dates name the same day, whatever flag digit either carries.
inline bool SameHisDay(std::uint32_t a, std::uint32_t b)
{
    return a % NoOlderDataMark == b % NoOlderDataMark;
}

// The running day (dated tradeDate) is never stored; nor, with
// skipUndatedLast, a newest record dated 0 in an append. Appending starts
// after the series' record dated fileLastDate (searched down to the oldest);
// a series without it, or with nothing to store, writes nothing.
template <typename Item>
TDaySavePlan PlanDayFileSave(const std::vector<Item>& items, bool append, bool fileExists, std::uint32_t fileLastDate,
                             std::uint32_t tradeDate, bool skipUndatedLast = false)
{
    const auto dayOf = [&items](std::size_t i) { return static_cast<std::uint32_t>(items[i].Date); };
    const bool appending = append && fileExists;
    TDaySavePlan plan;
    plan.End = items.size();
    if (plan.End > 0
        && (SameHisDay(dayOf(plan.End - 1), tradeDate) || (appending && skipUndatedLast && dayOf(plan.End - 1) == 0)))
        --plan.End;
    if (!appending) {
        if (plan.End > 0)
            plan.WriteMode = TDaySavePlan::Mode::Rewrite;
        return plan;
    }
    for (std::size_t i = items.size(); i-- > 0;) {
        if (SameHisDay(dayOf(i), fileLastDate)) {
            plan.WriteMode = TDaySavePlan::Mode::Append;
            plan.First = std::min(i + 1, plan.End);
            return plan;
        }
    }
    return plan;
}

// What a save of a day series came to: stored, nothing that the file may
// take (no item older than the running day, or no item where an append could
// start), or a failure (lock, damaged file, write) that another try may mend.
enum class TDaySaveResult { Saved, NothingToSave, Failed };

// Plans a save from whether the file exists and, for an append, the date of its newest record.
using TDaySavePlanner = std::function<TDaySavePlan(bool fileExists, std::uint32_t fileLastDate)>;

// Saves a day series' records (ascending, given as their bytes) as the
// planner says, under the file's lock. A rewrite replaces the file whole or
// not at all. An append starts after the series' record dated as the file's
// newest record, and never leaves a part of the new records behind; a
// damaged file is not appended to. A save that would leave the file with more
// than the layout's MaxRecords is refused: it throws EHisFileError, as does a
// failed read of the file. The newest date written is recorded in paging.FileLastDate.
QUOTESTORE_EXPORT TDaySaveResult SaveDayFileRecords(const QString& fileName, TFileLockManage& locks,
                                                    const TDayFileLayout& layout, QByteArrayView records,
                                                    bool append, THisDataInfoEntry& paging,
                                                    const TDaySavePlanner& planner);

// The same for the K-line day file.
QUOTESTORE_EXPORT TDaySaveResult SaveDayFile(const QString& fileName, TFileLockManage& locks, const THisData& items,
                                             bool append, THisDataInfoEntry& paging, std::uint32_t tradeDate);

// Reads a whole week, month or minute-period file. False when there is none,
// when it is damaged or held too long; throws EHisFileError when reading fails.
QUOTESTORE_EXPORT bool ReadPeriodFile(const QString& fileName, TFileLockManage& locks, THisDataInfo& info,
                                      THisData& items);

// Writes a week, month or minute-period file anew, whole or not at all. An
// empty series writes nothing (false), as a day file's does.
QUOTESTORE_EXPORT bool WritePeriodFile(const QString& fileName, TFileLockManage& locks, const THisDataInfo& info,
                                       const THisData& items);

// A day file's first 13 bytes.
QUOTESTORE_EXPORT QByteArray DayFileHeader();

}  // namespace QuoteStore
