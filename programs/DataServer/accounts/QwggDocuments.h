#pragma once

#include "dataserver_export.h"

#include <QByteArray>
#include <QStringList>

#include <optional>

namespace dataserver {

class ContentFiles;

// The documents under "QWGG\", where the information pages' announcement and
// report links lead (by the FILE service and the HTTP port): any path of plain
// components whose name ends in ".pdf", ".doc", ".txt" or ".xls" (any letter
// case) is a small document of that type saying that it stands in for the
// document of that name: a one-page PDF, rich text for ".doc", UTF-8 text, an
// XML spreadsheet for ".xls". The same path always gives the same bytes. Any
// other path there is no file.
DATASERVER_EXPORT void addQwggDocuments(ContentFiles& files);

// A PDF of one A4 page holding the lines, in a standard Chinese font that
// readers provide themselves (nothing embedded): the text in UCS-2, characters
// beyond it as "?". Lines run on past the page's edge: keep them short.
DATASERVER_EXPORT QByteArray onePagePdf(const QStringList& lines);

// The document of a path below "QWGG\", by its components.
DATASERVER_EXPORT std::optional<QByteArray> qwggDocument(const QStringList& components);

}  // namespace dataserver
