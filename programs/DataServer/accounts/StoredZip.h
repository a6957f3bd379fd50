#pragma once

#include "dataserver_export.h"

#include <QByteArray>

namespace dataserver {

// A zip archive of stored (uncompressed) entries, each named exactly as given
// and all dated 2024-01-01 12:00, so that the same entries always make the
// same bytes. Names are written as they are, without any check: the skin
// archives use it, and so do tests that need archives a careful archiver
// would never write.
class DATASERVER_EXPORT StoredZip {
public:
    void add(const QByteArray& name, const QByteArray& content);
    // A symbolic link to target, marked as archivers on Unix systems mark one.
    void addLink(const QByteArray& name, const QByteArray& target);
    QByteArray bytes() const;

private:
    void addEntry(const QByteArray& name, const QByteArray& content, quint16 madeBy, quint32 attributes);

    QByteArray archive_;
    QByteArray directory_;
    int entries_ = 0;
};

}  // namespace dataserver
