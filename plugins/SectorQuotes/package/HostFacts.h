#pragma once

// What the package reads of the host: its current security and its work data folder.

#include "SectorQuotes_export.h"

#include <QString>

namespace SectorQuotes {

// The host's current security; empty while the code services are missing.
SECTORQUOTES_EXPORT QString HostCurrentCode();
// The work data folder, ending with a separator; empty while the host gives none.
SECTORQUOTES_EXPORT QString HostWorkDataFolder();

}  // namespace SectorQuotes
