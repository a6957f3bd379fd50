/*
 * Builds binary code-list files in memory by appending little-endian values field by field, so
 * tests can cut or alter them at known offsets.
 */
#pragma once

// The bytes of code-list files for the import's tests.

#include "classlib/Gbk.h"

#include <QByteArray>
#include <QString>
#include <QtEndian>

#include <cstring>
#include <vector>

namespace KeyPilot::testfiles {

struct TRecordSpec {
    int codeNum;
    QString name;
    int marketType;
    float prevClose = 10;
};

inline void AppendInt(QByteArray& bytes, qint32 value)
{
    char raw[4];
    qToLittleEndian(value, raw);
    bytes.append(raw, 4);
}

inline void AppendFloat(QByteArray& bytes, float value)
{
    // The bits are copied, not converted, so the float goes through the same byte-order step as an
    // integer.
    qint32 raw;
    std::memcpy(&raw, &value, 4);
    AppendInt(bytes, raw);
}

// A record file: the header with its three dates, then 38 bytes a record.
inline QByteArray RecordFile(const std::vector<TRecordSpec>& records, int recDate = 20261218, int recTime = 93000,
                             int lastRecDate = 20261217)
{
    QByteArray bytes;
    for (int value : {0, recDate, recTime, lastRecDate})
        AppendInt(bytes, value);
    for (const TRecordSpec& record : records) {
        AppendInt(bytes, record.codeNum);
        // The cut is made in GBK bytes, not characters: ten two-byte characters fill the field.
        // Padding then keeps the record at 38 bytes.
        const QByteArray name = classlib::toGbk(record.name).left(20);
        bytes.append(char(name.size()));
        bytes.append(name.leftJustified(20, '\0'));
        bytes.append(char(record.marketType));
        AppendFloat(bytes, record.prevClose);
        AppendFloat(bytes, 1000);
        AppendFloat(bytes, 5e6f);
    }
    return bytes;
}

}  // namespace KeyPilot::testfiles
