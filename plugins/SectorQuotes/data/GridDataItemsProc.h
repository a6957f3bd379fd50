#pragma once

#include <QString>

namespace QuoteStore {
struct TRawGridData;
}

namespace SectorQuotes {

// What the data package asks of the processors that keep the rows of the
// finance, statistics and main-trace kinds: the package loads their local
// files when it is made and hands their display cells to the table.
class IGridDataItemsProc {
public:
    virtual ~IGridDataItemsProc() = default;

    // Takes in the data-set file; a missing file leaves the processor as it is.
    virtual void LoadFromDataSet(const QString& FileName) = 0;
    // The display lines of Count rows from row FromPos (from 0).
    virtual QuoteStore::TRawGridData GetDisplayCells(int FromPos, int Count) = 0;
};

}  // namespace SectorQuotes
