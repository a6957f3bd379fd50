#pragma once

#include "QuoteStore_export.h"

#include "QuoteStore/files/detail/FileLockManage.h"
#include "QuoteStore/history/HisData2.h"

#include "sharedtypes/Structure.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <stdexcept>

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

// Reads the next page of the day file into page, newest page first: at most
// 250 items, ascending. False when everything was read before, when there is
// no file, when it is damaged (it is then deleted) or held too long by
// another; the paging tells which. Throws EHisFileError when reading fails.
QUOTESTORE_EXPORT bool ReadDayFilePage(const QString& fileName, TFileLockManage& locks, THisDataInfoEntry& paging,
                                       THisData& page);

// What a save of a day series writes: items [First, End) anew or at the end of the file.
struct TDaySavePlan {
    enum class Mode { Nothing, Rewrite, Append };
    Mode WriteMode = Mode::Nothing;
    std::size_t First = 0;
    std::size_t End = 0;
};

// The running day (dated tradeDate) is never stored. Appending starts after
// the series' item dated fileLastDate (searched down to the oldest item); a
// series without it, or with nothing to store, writes nothing.
QUOTESTORE_EXPORT TDaySavePlan PlanDayFileSave(const THisData& items, bool append, bool fileExists,
                                               std::uint32_t fileLastDate, std::uint32_t tradeDate);

// What a save of a day series came to: stored, nothing that the file may
// take (no item older than the running day, or no item where an append could
// start), or a failure (lock, damaged file, write) that another try may mend.
enum class TDaySaveResult { Saved, NothingToSave, Failed };

// Saves the day series (ascending) as PlanDayFileSave says, under the file's
// lock. A rewrite replaces the file whole or not at all. An append starts
// after the series' item dated as the file's newest item, and never leaves a
// part of the new items behind; a damaged file is not appended to. The
// newest date written is recorded in paging.FileLastDate.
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
