/*
 * Reads and writes binary price history: day files page by page from the newest record backwards,
 * period files whole. Each read or save holds the file's lock from TFileLockHold while it works
 * and gives up, changing nothing, when the lock is not held. THisDataInfoEntry carries the
 * position from one page read to the next, so the caller passes the same entry back until
 * HaveLoadAllData is set. A day file save first reads the end of the existing file when appending,
 * lets the planner choose the records, and then rewrites or appends.
 */
#include "QuoteStore/files/HisFiles.h"

#include "QuoteStore/history/QuoteFigures.h"

#include "classlib/RegularFile.h"
#include "classlib/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <optional>

namespace QuoteStore {

namespace {

// A view into the vector's own memory, not a copy: the items must outlive it and must not be
// resized while it is in use.
QByteArrayView itemBytes(const THisData& items, std::size_t first, std::size_t end)
{
    return {reinterpret_cast<const char*>(items.data() + first), static_cast<qsizetype>((end - first) * HisItemSize)};
}

// Whether no bar of the bytes holds a figure no quote can have.
bool quoteBars(QByteArrayView bytes)
{
    // An empty view passes, so a period file that holds nothing but its state block is accepted.
    return std::ranges::all_of(std::span(reinterpret_cast<const THisDataItem*>(bytes.data()),
                                         static_cast<std::size_t>(bytes.size() / HisItemSize)),
                               IsQuoteBar);
}

THisData barsOf(QByteArrayView bytes)
{
    THisData items(static_cast<std::size_t>(bytes.size() / HisItemSize));
    // An empty vector's data() may be null, which memcpy must not be given even for zero bytes.
    if (!items.empty())
        std::memcpy(items.data(), bytes.data(), items.size() * HisItemSize);
    return items;
}

// Exactly size bytes at offset, or an input/output error.
QByteArray readExactly(QFile& file, qint64 offset, qint64 size)
{
    if (!file.seek(offset))
        throw EHisFileError(("cannot seek in " + file.fileName() + ": " + file.errorString()).toStdString());
    QByteArray bytes = file.read(size);
    // A read past the end returns fewer bytes without failing, so comparing the size catches a
    // short file as well as a device error.
    if (bytes.size() != size)
        throw EHisFileError(("cannot read " + file.fileName() + ": " + file.errorString()).toStdString());
    return bytes;
}

// The number of records of an open day file; nothing when it is damaged.
std::optional<qint64> dayFileRecordCount(QFile& file, const TDayFileLayout& layout)
{
    // What is left after header and unused block must be whole records. With 28-byte records, a
    // file of 81 bytes leaves 81 - 25 = 56, which is 2 records; one of 80 bytes leaves 55 and is
    // damaged. A file shorter than the header gives a negative size and stops at the first test,
    // before the header is read.
    const qint64 size = file.size() - DayFileItemsOffset;
    if (size < layout.RecordSize || size % layout.RecordSize != 0 || size / layout.RecordSize > layout.MaxRecords)
        return std::nullopt;
    const QByteArray header = readExactly(file, 0, DayFileHeaderSize);
    // The comparison covers the length byte and the ten letters; the header's last two bytes may
    // hold anything.
    if (header.left(11) != DayFileHeader().left(11))
        return std::nullopt;
    return size / layout.RecordSize;
}

// The index counts from 0, oldest record first, and must lie below the count from
// dayFileRecordCount, or readExactly throws.
std::uint32_t recordDate(QFile& file, const TDayFileLayout& layout, qint64 index)
{
    const QByteArray bytes =
        readExactly(file, DayFileItemsOffset + index * layout.RecordSize + layout.DateOffset, sizeof(std::uint32_t));
    std::uint32_t date = 0;
    std::memcpy(&date, bytes.constData(), sizeof date);
    return date;
}

// The state block of a period file; its flags read as set for any byte but 0.
THisDataInfo infoFrom(const QByteArray& bytes)
{
    THisDataInfo info{};
    // The offsets are those of THisDataInfo in memory, which WritePeriodFile stores as it stands.
    // Changing the struct's layout therefore changes the file format.
    info.NoOlderData = bytes[0] != 0;
    std::memcpy(info.Unused1, bytes.constData() + 1, sizeof info.Unused1);
    std::memcpy(&info.LoadYear, bytes.constData() + offsetof(THisDataInfo, LoadYear), sizeof info.LoadYear);
    info.UpToDate = bytes[offsetof(THisDataInfo, UpToDate)] != 0;
    std::memcpy(info.Unused2, bytes.constData() + offsetof(THisDataInfo, Unused2), sizeof info.Unused2);
    return info;
}

void makeFolderOf(const QString& fileName)
{
    QDir().mkpath(QFileInfo(fileName).path());
}

struct TDayFileEnd {
    qint64 RecordCount;
    std::uint32_t NewestDate;
};

// The day file's number of records and its newest record's date; nothing when the file is damaged.
std::optional<TDayFileEnd> dayFileEnd(const QString& fileName, const TDayFileLayout& layout)
{
    QFile file(fileName);
    if (!classlib::openRegularFile(file, QIODevice::ReadOnly | QIODevice::Unbuffered))
        return std::nullopt;
    const auto count = dayFileRecordCount(file, layout);
    if (!count)
        return std::nullopt;
    // A count that was given is at least 1, so count - 1 is a valid index.
    return TDayFileEnd{*count, recordDate(file, layout, *count - 1)};
}

// A file the reader would count as damaged is never written.
void checkRecordBound(const QString& fileName, const TDayFileLayout& layout, qint64 recordCount)
{
    if (recordCount > layout.MaxRecords)
        throw EHisFileError(("refusing to write " + fileName + ": " + QString::number(recordCount)
                             + " records exceed the most a day file holds, " + QString::number(layout.MaxRecords))
                                .toStdString());
}

bool rewriteDayFile(const QString& fileName, QByteArrayView records)
{
    // The zero block between header and records puts the first record at DayFileItemsOffset, where
    // the readers look for it.
    QByteArray bytes = DayFileHeader();
    bytes.append(HisInfoSize, '\0');
    bytes.append(records);
    return classlib::saveFileSafely(fileName, bytes);
}

bool appendDayFile(const QString& fileName, QByteArrayView records)
{
    // Nothing to append counts as success, so a file that is already up to date is reported as
    // Saved.
    return records.empty() || classlib::appendFileSafely(fileName, records);
}

}  // namespace

QByteArray DayFileHeader()
{
    QByteArray header(DayFileHeaderSize, '\0');
    // Byte 0 is the length 10, bytes 1 to 10 are the letters, and bytes 11 and 12 stay zero.
    header[0] = 10;
    std::memcpy(header.data() + 1, "ZorHisData", 10);
    return header;
}

// FileIndex is -1 before the first page and afterwards the index where the last page started,
// which is where the next one ends. A file of 600 records is handed out as [350, 600), [100, 350)
// and [0, 100); the last one sets HaveLoadAllData.
bool ReadDayFilePageRecords(const QString& fileName, TFileLockManage& locks, const TDayFileLayout& layout,
                            THisDataInfoEntry& paging, QByteArray& page,
                            const std::function<bool(QByteArrayView)>& valid)
{
    page.clear();
    if (paging.HaveLoadAllData)
        return false;
    // Setting both flags tells the caller that there was nothing from the start, and makes later
    // calls return at once.
    const auto noUsableFile = [&paging] {
        paging.IsTheFirstLoad = true;
        paging.HaveLoadAllData = true;
        return false;
    };
    if (!QFile::exists(fileName))
        return noUsableFile();
    const TFileLockHold hold(locks, fileName);
    // The paging stays as it was, so the same page can be asked for again.
    if (!hold.Held())
        return false;
    QFile file(fileName);
    if (!classlib::openRegularFile(file, QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        // The file may have been deleted between the check above and getting the lock; that is the
        // same as having no file, not an error.
        if (!file.exists())
            return noUsableFile();
        throw EHisFileError(("cannot open " + fileName + ": " + file.errorString()).toStdString());
    }
    const auto dropDamagedFile = [&] {
        // Windows does not delete a file that is still open, so it is closed first.
        file.close();
        QFile::remove(fileName);
        return noUsableFile();
    };
    const auto count = dayFileRecordCount(file, layout);
    if (!count)
        return dropDamagedFile();
    // Changes are gathered in a copy, so an exception from a failed read leaves the caller's
    // paging at the old page.
    THisDataInfoEntry next = paging;
    qint64 start = 0;
    if (paging.FileIndex == -1) {
        start = *count - std::min(DayFilePageSize, *count);
        next.IsTheFirstLoad = true;
        next.FileLastDate = static_cast<std::int32_t>(recordDate(file, layout, *count - 1));
    } else if (paging.FileIndex >= 0 && paging.FileIndex <= *count) {
        start = paging.FileIndex - std::min<qint64>(DayFilePageSize, paging.FileIndex);
        next.IsTheFirstLoad = false;
    } else {
        // The file lost records since the last page (or the state is no page
        // of it): what memory holds cannot be continued.
        paging.HaveLoadAllData = true;
        return false;
    }
    const qint64 end = paging.FileIndex == -1 ? *count : paging.FileIndex;
    QByteArray records =
        readExactly(file, DayFileItemsOffset + start * layout.RecordSize, (end - start) * layout.RecordSize);
    // The check sees this page's records alone, but a refusal deletes the whole file.
    if (valid && !valid(records))
        return dropDamagedFile();
    page = std::move(records);
    next.FileIndex = static_cast<std::int32_t>(start);
    next.HaveLoadAllData = start == 0;
    paging = next;
    return true;
}

bool ReadDayFilePage(const QString& fileName, TFileLockManage& locks, THisDataInfoEntry& paging, THisData& page)
{
    page.clear();
    QByteArray records;
    if (!ReadDayFilePageRecords(fileName, locks, HisDayFileLayout, paging, records, quoteBars))
        return false;
    page = barsOf(records);
    return true;
}

TDaySaveResult SaveDayFileRecords(const QString& fileName, TFileLockManage& locks, const TDayFileLayout& layout,
                                  QByteArrayView records, bool append, THisDataInfoEntry& paging,
                                  const TDaySavePlanner& planner)
{
    // The lock is held from reading the file's end to the write, so the end the planner sees is
    // still the end when records are added.
    const TFileLockHold hold(locks, fileName);
    if (!hold.Held())
        return TDaySaveResult::Failed;
    makeFolderOf(fileName);
    const bool fileExists = QFile::exists(fileName);
    // The file itself says where an append starts: what memory recorded may
    // be older than a save made in between.
    TDayFileEnd fileEnd{0, 0};
    // A rewrite does not look at the old content, so it can also replace a damaged file.
    if (append && fileExists) {
        const auto end = dayFileEnd(fileName, layout);
        if (!end)
            return TDaySaveResult::Failed;
        fileEnd = *end;
    }
    const TDaySavePlan plan = planner(fileExists, fileEnd.NewestDate);
    const auto writtenCount = static_cast<qint64>(plan.End - plan.First);
    // The planner must return First <= End <= the number of records; sliced() requires a range
    // inside the view.
    const QByteArrayView written = records.sliced(static_cast<qsizetype>(plan.First) * layout.RecordSize,
                                                  static_cast<qsizetype>(writtenCount * layout.RecordSize));
    bool saved = false;
    switch (plan.WriteMode) {
    case TDaySavePlan::Mode::Nothing:
        return TDaySaveResult::NothingToSave;
    case TDaySavePlan::Mode::Rewrite:
        checkRecordBound(fileName, layout, writtenCount);
        saved = rewriteDayFile(fileName, written);
        break;
    case TDaySavePlan::Mode::Append:
        checkRecordBound(fileName, layout, fileEnd.RecordCount + writtenCount);
        saved = appendDayFile(fileName, written);
        break;
    }
    if (!saved)
        return TDaySaveResult::Failed;
    // An append with nothing new leaves FileLastDate as it was, because there is no last record to
    // take a date from.
    if (plan.First < plan.End) {
        std::int32_t newest = 0;
        std::memcpy(&newest, written.data() + written.size() - layout.RecordSize + layout.DateOffset, sizeof newest);
        paging.FileLastDate = newest;
    }
    return TDaySaveResult::Saved;
}

TDaySaveResult SaveDayFile(const QString& fileName, TFileLockManage& locks, const THisData& items, bool append,
                           THisDataInfoEntry& paging, std::uint32_t tradeDate)
{
    // With items of days 1, 2 and 3, a file ending at day 1 and trade date 3, the plan drops day 3
    // and starts after day 1, so an append writes day 2.
    return SaveDayFileRecords(fileName, locks, HisDayFileLayout, itemBytes(items, 0, items.size()), append, paging,
                              [&](bool fileExists, std::uint32_t fileLastDate) {
                                  return PlanDayFileSave(items, append, fileExists, fileLastDate, tradeDate);
                              });
}

bool ReadPeriodFile(const QString& fileName, TFileLockManage& locks, THisDataInfo& info, THisData& items)
{
    if (!QFile::exists(fileName))
        return false;
    const TFileLockHold hold(locks, fileName);
    if (!hold.Held())
        return false;
    QFile file(fileName);
    if (!classlib::openRegularFile(file))
        return false;
    const qint64 size = file.size();
    // Unlike a damaged day file, a damaged period file is left in place.
    if (size < HisInfoSize || (size - HisInfoSize) % HisItemSize != 0)
        return false;
    const QByteArray bytes = readExactly(file, 0, size);
    const QByteArrayView bars = QByteArrayView(bytes).sliced(HisInfoSize);
    if (!quoteBars(bars))
        return false;
    // The results are assigned after the last check, so a false return leaves info and items
    // untouched.
    info = infoFrom(bytes);
    items = barsOf(bars);
    return true;
}

bool WritePeriodFile(const QString& fileName, TFileLockManage& locks, const THisDataInfo& info,
                     const THisData& items)
{
    // Tested before anything is opened, so an empty series does not replace an existing file.
    if (items.empty())
        return false;
    const TFileLockHold hold(locks, fileName);
    if (!hold.Held())
        return false;
    makeFolderOf(fileName);
    QByteArray bytes(reinterpret_cast<const char*>(&info), HisInfoSize);
    bytes.append(itemBytes(items, 0, items.size()));
    return classlib::saveFileSafely(fileName, bytes);
}

}  // namespace QuoteStore
