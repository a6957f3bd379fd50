#pragma once

#include "ZorPlugInterface_export.h"

#include <QString>

namespace ZorPlugInterface {

// The installed program version, as the update manager records it in
// Upgrade.ini ([Upgrade] LastDate, e.g. "2026-05-01 (V5.0.3.1)") in the
// system configuration folder: the text after the first "(V" without its
// last character ("5.0.3.1"). Empty without the file, the value or "(V".
ZORPLUGINTERFACE_EXPORT QString UpgradeVersion();

// Major and minor number of a version text: "5.0.3.1" gives "5.0". A text
// without a "." is answered unchanged.
ZORPLUGINTERFACE_EXPORT QString MajorMinorVersion(const QString& version);

// The version the product reports to the maker's sites (the external-account
// login, the sign-up report, the web pages' addresses): the text up to and
// including the first "." followed by the part up to the next ".". Unlike
// MajorMinorVersion, a version with a single "." keeps only that "." after the
// major number ("5.3.12" gives "5.3", "6.1" gives "6.", "7" gives ""): the
// sites have always been sent it so.
ZORPLUGINTERFACE_EXPORT QString ReportedVersion(const QString& version);

}  // namespace ZorPlugInterface
