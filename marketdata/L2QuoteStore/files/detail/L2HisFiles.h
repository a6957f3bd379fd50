#pragma once

// The level-2 history files of a security, one per statistics kind and
// period. The day order-statistics and DDE files have the day file layout
// (header, unused block, records) and are read in pages from the end; every
// other file holds bare records, oldest first, and is read whole.

#include "L2QuoteStore_export.h"

#include "QuoteStore/files/FileLockManage.h"
#include "QuoteStore/files/HisFiles.h"

#include "sharedtypes/Structure.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <optional>

namespace L2QuoteStore {

// The most records a level-2 day file holds: a century of days, more than any
// real history reaches. It bounds what a read of a damaged file allocates; a
// larger file is damaged, and the writers refuse to make one.
inline constexpr qint64 L2DayFileMaxRecords = 100 * 366;

template <typename Item>
constexpr QuoteStore::TDayFileLayout L2DayFileLayout{sizeof(Item), offsetof(Item, Date), L2DayFileMaxRecords};

// The largest file of bare records that a read takes: far beyond a century
// of days or years of minutes. A larger file is damaged.
inline constexpr qint64 L2RecordFileMaxBytes = qint64{64} << 20;

// A file of bare records, read whole under its lock; nothing when there is
// none or when it is damaged (it is then deleted). Throws
// QuoteStore::EHisFileError when its lock is not obtained or reading fails.
L2QUOTESTORE_EXPORT std::optional<QByteArray> ReadL2RecordFile(const QString& fileName,
                                                               QuoteStore::TFileLockManage& locks);

// Writes a file of bare records anew, whole or not at all, under its lock.
L2QUOTESTORE_EXPORT bool WriteL2RecordFile(const QString& fileName, QuoteStore::TFileLockManage& locks,
                                           QByteArrayView records);

}  // namespace L2QuoteStore
