#pragma once

#include "GraphKit/techparam/TechParamData.h"

namespace ZorPlugInterface {
class IZORDatabaseProc;
}

// The parameter sets in the user database: TECHPARAMSET (one row per entry),
// TECHDATA (one per value item) and TECHLABELS (one per label), each row
// tagged with its set's MARKTYPE.
namespace GraphKit::detail {

enum class TTechParamMark { System = 0, User = 1 };

// Reads the set of the mark in one transaction. Sizes come from the highest
// numbers in the tables, so a gap in the numbering leaves empty items; rows
// numbered past those sizes are skipped. Throws EDatabaseProcError.
TTechParamSet LoadParamSet(ZorPlugInterface::IZORDatabaseProc& database, TTechParamMark mark);

// Replaces the user rows of the three tables with set in one transaction;
// on any failure the transaction is rolled back, the old rows stay and the
// EDatabaseProcError is passed on.
void SaveUserRows(ZorPlugInterface::IZORDatabaseProc& database, const TTechParamSet& set);

// True when the tables hold at least one user entry.
bool HasUserRows(ZorPlugInterface::IZORDatabaseProc& database);

}  // namespace GraphKit::detail
