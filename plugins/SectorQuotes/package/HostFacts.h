#pragma once

// What the package reads of the host: its current security and its work data folder.

#include <QString>

namespace SectorQuotes {

// The host's current security; empty while the code services are missing.
QString HostCurrentCode();
// The work data folder, ending with a separator; empty while the host gives none.
QString HostWorkDataFolder();

}  // namespace SectorQuotes
