#pragma once

#include "GraphKit_export.h"

#include <QByteArray>
#include <QHash>
#include <QString>

// The industry boards of the local security database and their members.
namespace GraphKit {

// The user database's industry boards: the last six characters of each
// subtypeid (the industry index's code) to its blockcode.
GRAPHKIT_EXPORT QHash<QString, QString> ReadIndustryBlockCodes();

// The comma list of the CodeNum fields of a board's data packet
// (GetBoardData); empty for an empty packet or one without that field.
GRAPHKIT_EXPORT QString BoardCodeList(const QByteArray& packet);

}  // namespace GraphKit
