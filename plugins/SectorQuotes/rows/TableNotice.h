#pragma once

#include "SectorQuotes_export.h"

namespace SectorQuotes {

// Tells the form that the table's rows are ready to repaint (CKTypeOk, 0).
SECTORQUOTES_EXPORT void AnnounceTableOk();

}  // namespace SectorQuotes
