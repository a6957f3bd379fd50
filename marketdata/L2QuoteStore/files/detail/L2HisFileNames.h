#pragma once

#include "L2QuoteStore_export.h"

#include <QString>

#include <optional>

namespace L2QuoteStore {

// The five level-2 statistics kinds a security's history is kept in.
enum class TL2HisKind { Para, MainHold, DispHold, DDE, DayInc };
enum class TL2HisPeriod { Day, Minute };

// What a read of a file came to. A file that could not be read (its lock not
// obtained, an input/output error) is not a missing one: what is written
// from memory must not replace it.
enum class TL2FileRead { Read, Missing, Unreadable };

// The kind's history file of a security relative to the work data folder, in
// the system's Windows spelling ("SecuData\Old\L2\DDE\Sh\600000.Dat");
// nothing for a market type without level-2 files (only the stock types of
// Shenzhen, Shanghai and A+H have them) or a negative code number.
L2QUOTESTORE_EXPORT std::optional<QString> L2HisFileRelativeName(TL2HisKind kind, TL2HisPeriod period, int codeNum,
                                                                 int marketType);

}  // namespace L2QuoteStore
