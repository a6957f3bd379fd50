#pragma once

#include "host_export.h"

#include <QString>
#include <QStringList>

namespace host {

// The local files the terminal ships with: the trading-day list, the shape
// and condition tables, the search archive, the exchange rates, the web
// settings, the version, the menu's custom buttons and template, the seed
// rows of the code tables, the quote tables' board list, settings and column
// titles, and the indicator notes. They lie in the program's
// share/terminal/defaults, in a tree for the host's folder ("system") and one
// for the work data folder ("work").
HOST_EXPORT QString shippedDefaultsFolder();

struct InstalledFiles {
    QStringList installed;  // relative paths
    QStringList failed;     // relative paths, each with the reason
};

// Copies every file below shipped that target lacks, under the same relative
// path, through the safe write; whatever target already holds at that path,
// in any letter case, is kept as it is. A path that would lead through a
// link, or out of target, is refused. A missing shipped folder installs
// nothing.
HOST_EXPORT InstalledFiles installMissingFiles(const QString& shipped, const QString& target);

}  // namespace host
