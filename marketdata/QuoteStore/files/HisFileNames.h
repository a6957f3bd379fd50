#pragma once

#include "QuoteStore_export.h"

#include <QString>

#include <optional>

namespace QuoteStore {

enum class THisFileKind { Day, Week, Month, Minute };

// The market types that have a history folder: "Sz" 0 to 8, "Sh" 10 to 18 and
// "AH" 30 for every history file; day files also take the index types 9 and 19
// and the A+H type 33.
enum class TMarketFolders { StocksOnly, WithIndexes };

// A security's file in a kind folder ("SecuData\Old\Week\"), in the
// system's Windows spelling: the market folder, the six-digit code (of code
// number mod 3000000 for "AH", else mod 1000000) and ".Dat"; nothing for a
// market type without a folder or a negative code number.
QUOTESTORE_EXPORT std::optional<QString> SecurityFileRelativeName(const QString& kindFolder, TMarketFolders folders,
                                                                  int codeNum, int marketType);

// A relative name in the system's spelling below a work data folder (ending
// with a separator), as a local path.
QUOTESTORE_EXPORT QString WorkFileName(const QString& workFolder, const QString& relativeName);

// The history file of a security relative to the work data folder, in the
// system's Windows spelling ("SecuData\Old\Sz\000001.Dat"); nothing for a
// market type without a file of that kind, or a negative code number.
QUOTESTORE_EXPORT std::optional<QString> HisFileRelativeName(THisFileKind kind, int codeNum, int marketType);

// The same below a work data folder (ending with a separator), as a local path.
QUOTESTORE_EXPORT std::optional<QString> HisFileName(const QString& workFolder, THisFileKind kind, int codeNum,
                                                     int marketType);

}  // namespace QuoteStore
