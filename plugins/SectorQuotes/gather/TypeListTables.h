#pragma once

// The older group editor's kinds: every level read from MainCodeTypeList of
// the user database (the newer editor reads its upper levels from
// MainCodeType).

#include "SectorQuotes/boardlist/RangeTree.h"

#include "SectorQuotes_export.h"

namespace SectorQuotes {

class SECTORQUOTES_EXPORT TTypeListTables final : public TRangeTables {
public:
    // Rows with MainTypeid '0', ordered by XH.
    TClassificationRows TopRanges() override;
    // Rows under a kind, in the order the database returns them.
    TClassificationRows SubRanges(const QString& rangeId) override;
    // Rows under a kind, ordered by XH.
    TClassificationRows RangeBoards(const QString& rangeId) override;
};

}  // namespace SectorQuotes
