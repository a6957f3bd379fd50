#pragma once

#include "dataserver_export.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace dataserver {

// The column title files of the quote tables' finance, statistics, main-trace
// and forecast kinds: data packets of one record per column, "FiledName" (the
// column's component name), "Btitle" (its caption, which the table's rows are
// filled by), "ColWidth" (pixels) and "Colid" (the id its rows sort by; empty
// for a column that does not sort). The first records stand for fixed
// columns, code and name (code alone in the forecast file): the table does not
// add them as columns but sorts those by their ids too.
struct ColumnTitleFile {
    QString path;  // below the work data folder, as the server serves it too
    QByteArray packet;
};

DATASERVER_EXPORT const std::vector<ColumnTitleFile>& columnTitleFiles();

}  // namespace dataserver
