#pragma once

#include "QuoteStore_export.h"

#include <QString>

#include <array>
#include <cstdint>
#include <mutex>

namespace QuoteStore {

#pragma pack(push, 1)

// One ranked security of a sort group.
struct TSortEntry {
    std::int32_t CodeNum;  // 0 for an empty entry
    char CodeName[9];      // GBK, at most 8 bytes, zero-terminated
    std::int32_t Value1;
    float PrevClose;
    std::int32_t Value2;
};

struct TSortGroup {
    char GroupName[20];  // GBK, zero-terminated when shorter
    std::int32_t GroupValue;
    TSortEntry Entries[10];
};

// The table of one ranking kind.
struct TSortTable {
    TSortGroup Groups[12];
};

#pragma pack(pop)

static_assert(sizeof(TSortEntry) == 25);
static_assert(sizeof(TSortGroup) == 274);
static_assert(sizeof(TSortTable) == 3288);

// The four ranking tables of the sort feed, kept in memory and saved to
// SecuData\Class\sortdata.dat. Writers hold the data module's lock.
class QUOTESTORE_EXPORT TAllSortData {
public:
    static constexpr int TableCount = 4;
    static constexpr qint64 FileSize = TableCount * sizeof(TSortTable);

    TAllSortData();

    // The table of that index; nullptr outside 0..3.
    TSortTable* GetSortDatas(int index);
    // Empties every entry; group names and values stay.
    void ClearEntries();
    // Writes the file anew from the tables; false (logged) when it could not.
    bool SaveSortData();
    // Reads the file back when it exists. A file of another size is refused
    // whole (logged), and the tables stay as they were.
    bool LoadSortData();

    QString FileName() const;

private:
    QString FWorkFolder;
    std::array<TSortTable, TableCount> FTables{};
};

// Empties the entries of every table under the data module's lock, then
// announces the change (CKSortData, value -1).
QUOTESTORE_EXPORT void InitSortData(std::recursive_mutex& moduleLock, TAllSortData& sortData);

// The table index of a ranking kind code: "81" to "84" give 0 to 3, any other text -1.
QUOTESTORE_EXPORT int SortTableIndexOfKind(const QString& kind);

}  // namespace QuoteStore
