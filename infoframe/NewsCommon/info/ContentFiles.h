#pragma once

#include "NewsCommon_export.h"

#include <QString>
#include <QStringView>

#include <optional>

// The content files of the information pages. A page names each file by a
// request key of comma-separated parts (a caption or folder word, a code,
// further parts); the server file is the key below a top folder, each part a
// folder and the last the file's name, with ".dat" appended. The file arrives
// in the work data folder at the same path.
namespace NewsCommon {

// The top folder of the per-stock and per-fund pages' files.
inline constexpr QStringView StockContentFolder = u"GGJJ\\";

// The server file of the key: 股票基本信息,600000 is GGJJ\股票基本信息\600000.dat.
// Nothing when a part is no plain path component (empty, "..", a separator).
NEWSCOMMON_EXPORT std::optional<QString> ContentServerFile(const QString& key,
                                                           QStringView topFolder = StockContentFolder);
// The key of a server file below the top folder; nothing for any other file.
NEWSCOMMON_EXPORT std::optional<QString> ContentKeyOf(const QString& serverFile,
                                                      QStringView topFolder = StockContentFolder);

}  // namespace NewsCommon
