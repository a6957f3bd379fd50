#pragma once

#include "classlib_export.h"

#include "classlib/DataFields.h"

#include <QByteArray>
#include <QList>
#include <QVariant>

#include <vector>

// The file form of a client dataset: a self-describing CBOR document of field
// definitions, index definitions and rows,
//   {"format": "ZorDataPacket", "version": 1,
//    "fields": [{"name", "type", "size", "required"}...],
//    "indexes": [{"name", "fields": "A;B", "descending", "caseInsensitive"}...],
//    "rows": [[value...]...]}
// with null for a null value, currency as integers of 1/10000 and date-times
// as days since 1899-12-30.
namespace classlib {

class CLASSLIB_EXPORT PacketError : public DataSetError {
public:
    using DataSetError::DataSetError;
};

struct DataPacket {
    QList<FieldDef> fields;
    QList<IndexDef> indexes;
    std::vector<QVariantList> rows;  // stored values, see storedValue()
};

CLASSLIB_EXPORT QByteArray writeDataPacket(const DataPacket& packet);
// Throws PacketError for anything but a whole, well-formed packet.
CLASSLIB_EXPORT DataPacket readDataPacket(QByteArrayView bytes);

}  // namespace classlib
