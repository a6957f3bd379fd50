#pragma once

#include "ZorShare100_export.h"

#include <QString>

namespace ZorShare100 {

// The serial number of the first physical disk, which the login sends as the
// machine identifier; /etc/machine-id stands in when no disk serial can be read.
// At most 20 characters up to the first NUL, trimmed; empty when nothing can be read.
ZORSHARE100_EXPORT QString GetIdeSerialNumber();

// Where GetIdeSerialNumber looks; tests point it at a fake tree.
struct MachineIdSources {
    QString sysBlock = QStringLiteral("/sys/block");
    QString diskById = QStringLiteral("/dev/disk/by-id");
    QString machineIdFile = QStringLiteral("/etc/machine-id");
};

ZORSHARE100_EXPORT QString GetIdeSerialNumber(const MachineIdSources& sources);

}  // namespace ZorShare100
