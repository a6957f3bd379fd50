#pragma once

#include "QuoteStore_export.h"

#include <QString>

#include <optional>

namespace QuoteStore {

enum class THisFileKind { Day, Week, Month, Minute };

// The history file of a security relative to the work data folder, in the
// system's Windows spelling ("SecuData\Old\Sz\000001.Dat"); nothing for a
// market type without a file of that kind, or a negative code number.
QUOTESTORE_EXPORT std::optional<QString> HisFileRelativeName(THisFileKind kind, int codeNum, int marketType);

// The same below a work data folder (ending with a separator), as a local path.
QUOTESTORE_EXPORT std::optional<QString> HisFileName(const QString& workFolder, THisFileKind kind, int codeNum,
                                                     int marketType);

}  // namespace QuoteStore
