#pragma once

#include "ZorCompresse100_export.h"

#include <QString>

#include <limits>

namespace classlib {
class ClientDataSet;
}

// The encrypted table files (.suc4): a dataset's data packet, compressed, then
// encrypted under the .suc4 pass phrase.
namespace ZorCompresse100 {

// False when anything fails; the previous file then stays as it was.
ZORCOMPRESSE100_EXPORT bool SaveToSuc4(const classlib::ClientDataSet& dataSet, const QString& fileName);
// False for a missing, empty, damaged or foreign file, and for one whose
// packet would inflate beyond maxPacketBytes; the dataset is then untouched.
ZORCOMPRESSE100_EXPORT bool LoadFromSuc4(classlib::ClientDataSet& dataSet, const QString& fileName,
                                         qint64 maxPacketBytes = std::numeric_limits<qint64>::max());

}  // namespace ZorCompresse100
