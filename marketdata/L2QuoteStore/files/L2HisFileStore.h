#pragma once

#include "L2QuoteStore_export.h"
#include "L2QuoteStore/files/L2Records.h"
#include "L2QuoteStore/files/detail/L2HisFileNames.h"

#include "QuoteStore/files/LocatDBOper.h"

#include "sharedtypes/Structure.h"

#include <QByteArray>

#include <cstdint>

#include <memory>
#include <optional>
#include <vector>

namespace L2QuoteStore {

// The level-2 history files of every security below the work data folder.
// The day order-statistics and DDE files are read in pages of 250 records
// from the end; their paging state is the security's L2Para and DDE entry of
// its quote object. Every file is held by its name in the level-1 store's
// lock manager while open. A security's market type, index flag and the
// trading date come from CodeNumServices. No exception leaves an operation:
// errors are logged and answered false (Failed for the day writers).
class L2QUOTESTORE_EXPORT TL2HisFileStore {
public:
    TL2HisFileStore(std::shared_ptr<QuoteStore::IHisFileSecurities> securities, QuoteStore::TFileLockManage& locks);

    // The next page, older than what was read before, of the day file. False
    // when everything was read, when the file is missing or damaged (deleted;
    // the kind then counts as fully loaded) or held too long.
    bool LoadL2HisDataFile(int codeNum, TL2ParaItems& items);
    bool LoadL2DDEDataFile(int codeNum, TL2DDEItems& items);
    // The same, telling a page that could not be read (the file held too
    // long, an input/output error: the next call tries again) from a file
    // that has nothing more to give. Item is the kind's record.
    template <typename Item>
    TL2FileRead LoadDayPage(TL2HisKind kind, int codeNum, std::vector<Item>& items);

    // Write the day series: anew, or (append) the records newer than the
    // file's newest. The running day's record, and in a DDE append a newest
    // record dated 0, is never written. changesSeen is the paging entry's
    // Changes read before the series was taken from memory. On success the
    // paging state records the newest date written and the need to save is
    // cleared unless the series changed since; a failure (lock not obtained,
    // damaged file, write error) leaves it set, as does an append that finds
    // no record dated as the file's newest (memory cannot continue the file
    // without a gap). A security without level-2 files has nothing to save
    // and its need is cleared.
    QuoteStore::TDaySaveResult SaveL2HisDataFile(int codeNum, const TL2ParaItems& items, bool append,
                                                 std::uint32_t changesSeen);
    QuoteStore::TDaySaveResult SaveL2DDEDataFile(int codeNum, const TL2DDEItems& items, bool append,
                                                 std::uint32_t changesSeen);

    // Any other file of a kind, whole: its whole records (an empty file gives
    // none). Missing for a security without level-2 files. Item is the kind's record.
    template <typename Item>
    TL2FileRead LoadWholeFile(TL2HisKind kind, TL2HisPeriod period, int codeNum, std::vector<Item>& items);
    // Writes such a file anew with every record; true for a security without level-2 files.
    template <typename Item>
    bool SaveWholeFile(TL2HisKind kind, TL2HisPeriod period, int codeNum, const std::vector<Item>& items);

private:
    struct TSecurityFile {
        QString fileName;
        bool isIndex = false;
    };
    std::optional<TSecurityFile> SecurityFile(TL2HisKind kind, TL2HisPeriod period, int codeNum) const;

    template <typename Item>
    QuoteStore::TDaySaveResult SaveDay(TL2HisKind kind, int codeNum, const std::vector<Item>& items, bool append,
                                       std::uint32_t changesSeen);
    void RecordSave(TL2HisKind kind, int codeNum, bool isIndex, const QuoteStore::THisDataInfoEntry& written,
                    std::uint32_t changesSeen);

    TL2FileRead LoadWholeRecords(TL2HisKind kind, TL2HisPeriod period, int codeNum, QByteArray& records);
    bool SaveWholeRecords(TL2HisKind kind, TL2HisPeriod period, int codeNum, QByteArrayView records);

    std::shared_ptr<QuoteStore::IHisFileSecurities> FSecurities;
    QuoteStore::TFileLockManage& FLocks;
};

template <typename Item>
TL2FileRead TL2HisFileStore::LoadWholeFile(TL2HisKind kind, TL2HisPeriod period, int codeNum,
                                           std::vector<Item>& items)
{
    QByteArray records;
    const TL2FileRead result = LoadWholeRecords(kind, period, codeNum, records);
    if (result == TL2FileRead::Read)
        items = L2RecordsOf<Item>(records);
    return result;
}

template <typename Item>
bool TL2HisFileStore::SaveWholeFile(TL2HisKind kind, TL2HisPeriod period, int codeNum, const std::vector<Item>& items)
{
    return SaveWholeRecords(kind, period, codeNum, L2BytesOf(items));
}

}  // namespace L2QuoteStore
