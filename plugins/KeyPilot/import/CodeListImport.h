#pragma once

// Merging the downloaded code lists and the relation file into the local
// user database. Each code list is merged in one transaction of a free
// connection: rows are updated in place, new codes inserted and, from a
// whole list, codes it no longer holds deleted. The wizard's candidate list
// is not refreshed here.

#include <QString>

namespace KeyPilot {

// Chooses the import by the file's name without folder, in any case:
// "SecuList.Dat", "CodeList.Dat" or "DSCCodeList.Dat"; any other name is ignored.
void RegisterCodeListFile(const QString& fileName);

// Merges a relation file into CodeListFromList: rows are updated or added,
// none deleted; a stored Hong Kong code changes only while "支持a+h" is on.
// Any failure ends it silently (logged); rows already applied stay.
void RegisterStockRelaFile(const QString& fileName);

}  // namespace KeyPilot
