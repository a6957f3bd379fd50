#include "QuoteStore/files/detail/HisFiles.h"

#include "QuoteStore/history/detail/QuoteFigures.h"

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

bool sameDay(std::uint32_t a, std::uint32_t b)
{
    return a % NoOlderDataMark == b % NoOlderDataMark;
}

QByteArrayView itemBytes(const THisData& items, std::size_t first, std::size_t end)
{
    return {reinterpret_cast<const char*>(items.data() + first), static_cast<qsizetype>((end - first) * HisItemSize)};
}

// The items of the bytes; nothing when one holds a figure no quote can have.
std::optional<THisData> itemsFrom(const QByteArray& bytes)
{
    THisData items(static_cast<std::size_t>(bytes.size() / HisItemSize));
    if (!items.empty())
        std::memcpy(items.data(), bytes.constData(), items.size() * HisItemSize);
    if (!std::ranges::all_of(items, IsQuoteBar))
        return std::nullopt;
    return items;
}

// Exactly size bytes at offset, or an input/output error.
QByteArray readExactly(QFile& file, qint64 offset, qint64 size)
{
    if (!file.seek(offset))
        throw EHisFileError(("cannot seek in " + file.fileName() + ": " + file.errorString()).toStdString());
    QByteArray bytes = file.read(size);
    if (bytes.size() != size)
        throw EHisFileError(("cannot read " + file.fileName() + ": " + file.errorString()).toStdString());
    return bytes;
}

// The number of items of an open day file; nothing when it is damaged.
std::optional<qint64> dayFileItemCount(QFile& file)
{
    const qint64 size = file.size();
    if (size < DayFileItemsOffset + HisItemSize || (size - DayFileItemsOffset) % HisItemSize != 0)
        return std::nullopt;
    const QByteArray header = readExactly(file, 0, DayFileHeaderSize);
    if (header.left(11) != DayFileHeader().left(11))
        return std::nullopt;
    return (size - DayFileItemsOffset) / HisItemSize;
}

std::uint32_t itemDate(QFile& file, qint64 index)
{
    const QByteArray bytes = readExactly(file, DayFileItemsOffset + index * HisItemSize, sizeof(std::uint32_t));
    std::uint32_t date = 0;
    std::memcpy(&date, bytes.constData(), sizeof date);
    return date;
}

// The state block of a period file; its flags read as set for any byte but 0.
THisDataInfo infoFrom(const QByteArray& bytes)
{
    THisDataInfo info{};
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

// The date of the day file's newest item; nothing when the file is damaged.
std::optional<std::uint32_t> newestDate(const QString& fileName)
{
    QFile file(fileName);
    if (!classlib::openRegularFile(file, QIODevice::ReadOnly | QIODevice::Unbuffered))
        return std::nullopt;
    const auto count = dayFileItemCount(file);
    if (!count)
        return std::nullopt;
    return itemDate(file, *count - 1);
}

bool rewriteDayFile(const QString& fileName, const THisData& items, const TDaySavePlan& plan)
{
    QByteArray bytes = DayFileHeader();
    bytes.append(HisInfoSize, '\0');
    bytes.append(itemBytes(items, plan.First, plan.End));
    return classlib::saveFileSafely(fileName, bytes);
}

bool appendDayFile(const QString& fileName, const THisData& items, const TDaySavePlan& plan)
{
    return plan.First == plan.End || classlib::appendFileSafely(fileName, itemBytes(items, plan.First, plan.End));
}

}  // namespace

QByteArray DayFileHeader()
{
    QByteArray header(DayFileHeaderSize, '\0');
    header[0] = 10;
    std::memcpy(header.data() + 1, "ZorHisData", 10);
    return header;
}

bool ReadDayFilePage(const QString& fileName, TFileLockManage& locks, THisDataInfoEntry& paging, THisData& page)
{
    page.clear();
    if (paging.HaveLoadAllData)
        return false;
    const auto noUsableFile = [&paging] {
        paging.IsTheFirstLoad = true;
        paging.HaveLoadAllData = true;
        return false;
    };
    if (!QFile::exists(fileName))
        return noUsableFile();
    const TFileLockHold hold(locks, fileName);
    if (!hold.Held())
        return false;
    QFile file(fileName);
    if (!classlib::openRegularFile(file, QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        if (!file.exists())
            return noUsableFile();
        throw EHisFileError(("cannot open " + fileName + ": " + file.errorString()).toStdString());
    }
    const auto dropDamagedFile = [&] {
        file.close();
        QFile::remove(fileName);
        return noUsableFile();
    };
    const auto count = dayFileItemCount(file);
    if (!count)
        return dropDamagedFile();
    THisDataInfoEntry next = paging;
    qint64 start = 0;
    if (paging.FileIndex == -1) {
        start = *count - std::min(DayFilePageSize, *count);
        next.IsTheFirstLoad = true;
        next.FileLastDate = static_cast<std::int32_t>(itemDate(file, *count - 1));
    } else if (paging.FileIndex >= 0 && paging.FileIndex <= *count) {
        start = paging.FileIndex - std::min<qint64>(DayFilePageSize, paging.FileIndex);
        next.IsTheFirstLoad = false;
    } else {
        // The file lost items since the last page (or the state is no page of
        // it): what memory holds cannot be continued.
        paging.HaveLoadAllData = true;
        return false;
    }
    const qint64 end = paging.FileIndex == -1 ? *count : paging.FileIndex;
    std::optional<THisData> items =
        itemsFrom(readExactly(file, DayFileItemsOffset + start * HisItemSize, (end - start) * HisItemSize));
    if (!items)
        return dropDamagedFile();
    page = std::move(*items);
    next.FileIndex = static_cast<std::int32_t>(start);
    next.HaveLoadAllData = start == 0;
    paging = next;
    return true;
}

TDaySavePlan PlanDayFileSave(const THisData& items, bool append, bool fileExists, std::uint32_t fileLastDate,
                             std::uint32_t tradeDate)
{
    TDaySavePlan plan;
    plan.End = items.size();
    if (plan.End > 0 && sameDay(items.back().Date, tradeDate))
        --plan.End;
    if (!append || !fileExists) {
        if (plan.End > 0)
            plan.WriteMode = TDaySavePlan::Mode::Rewrite;
        return plan;
    }
    for (std::size_t i = items.size(); i-- > 0;) {
        if (sameDay(items[i].Date, fileLastDate)) {
            plan.WriteMode = TDaySavePlan::Mode::Append;
            plan.First = std::min(i + 1, plan.End);
            return plan;
        }
    }
    return plan;
}

TDaySaveResult SaveDayFile(const QString& fileName, TFileLockManage& locks, const THisData& items, bool append,
                           THisDataInfoEntry& paging, std::uint32_t tradeDate)
{
    const TFileLockHold hold(locks, fileName);
    if (!hold.Held())
        return TDaySaveResult::Failed;
    makeFolderOf(fileName);
    const bool fileExists = QFile::exists(fileName);
    // The file itself says where an append starts: what memory recorded may
    // be older than a save made in between.
    std::uint32_t lastDate = 0;
    if (append && fileExists) {
        const auto newest = newestDate(fileName);
        if (!newest)
            return TDaySaveResult::Failed;
        lastDate = *newest;
    }
    const TDaySavePlan plan = PlanDayFileSave(items, append, fileExists, lastDate, tradeDate);
    bool saved = false;
    switch (plan.WriteMode) {
    case TDaySavePlan::Mode::Nothing:
        return TDaySaveResult::NothingToSave;
    case TDaySavePlan::Mode::Rewrite:
        saved = rewriteDayFile(fileName, items, plan);
        break;
    case TDaySavePlan::Mode::Append:
        saved = appendDayFile(fileName, items, plan);
        break;
    }
    if (!saved)
        return TDaySaveResult::Failed;
    if (plan.First < plan.End)
        paging.FileLastDate = static_cast<std::int32_t>(items[plan.End - 1].Date);
    return TDaySaveResult::Saved;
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
    if (size < HisInfoSize || (size - HisInfoSize) % HisItemSize != 0)
        return false;
    const QByteArray bytes = readExactly(file, 0, size);
    std::optional<THisData> read = itemsFrom(bytes.mid(HisInfoSize));
    if (!read)
        return false;
    info = infoFrom(bytes);
    items = std::move(*read);
    return true;
}

bool WritePeriodFile(const QString& fileName, TFileLockManage& locks, const THisDataInfo& info,
                     const THisData& items)
{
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
