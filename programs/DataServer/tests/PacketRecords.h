#pragma once

// A made file read as the terminal's pages read it: a data packet's records,
// each field by name, and the files of a ContentFiles at a fixed China time.
#include "ContentReads.h"

#include "DataServer/ContentFiles.h"

#include "classlib/ChinaClock.h"
#include "classlib/ClientDataSet.h"
#include "classlib/DataPacket.h"
#include "classlib/Paths.h"

#include <QDateTime>
#include <QHash>
#include <QStringList>
#include <QVariant>

#include <algorithm>
#include <optional>
#include <vector>

namespace dataserver::test {

// Each field as its type reads: date-times as QDateTime, the rest as stored.
using PacketRecord = QHash<QString, QVariant>;

inline std::vector<PacketRecord> recordsOf(const QByteArray& bytes)
{
    classlib::ClientDataSet data;
    data.loadFromPacket(bytes);
    std::vector<PacketRecord> records;
    for (data.first(); !data.eof(); data.next()) {
        PacketRecord record;
        for (int i = 0; i < data.fieldCount(); ++i) {
            const classlib::Field field = data.field(i);
            record.insert(field.name(), field.type() == classlib::FieldType::DateTime && !field.isNull()
                                            ? QVariant(field.asDateTime())
                                            : field.value());
        }
        records.push_back(record);
    }
    return records;
}

inline QStringList packetFieldNames(const QByteArray& bytes)
{
    QStringList names;
    for (const classlib::FieldDef& field : classlib::readDataPacket(bytes).fields)
        names << field.name;
    return names;
}

// Reads a ContentFiles' files with China time fixed at a moment.
class FilesAtMoment {
public:
    FilesAtMoment(const ContentFiles& files, QDateTime moment) : files_(files)
    {
        classlib::setChinaClock([moment] { return moment; });
    }
    ~FilesAtMoment() { classlib::setChinaClock({}); }
    FilesAtMoment(const FilesAtMoment&) = delete;
    FilesAtMoment& operator=(const FilesAtMoment&) = delete;

    // Nothing for a path that is no file.
    std::optional<QByteArray> read(const QString& path) const
    {
        const ContentFiles::File file = files_.read(path, AnySize);
        if (file.outcome != ContentFiles::Outcome::Found)
            return std::nullopt;
        return file.bytes;
    }

private:
    const ContentFiles& files_;
};

// Whether every ID a list names could be a path component of its item.
inline bool isPlainId(const QVariant& id)
{
    const QString text = id.toString();
    return classlib::isPlainPathComponent(text)
           && std::all_of(text.begin(), text.end(), [](QChar c) {
                  return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_'
                         || c == u'-' || c == u'.';
              });
}

}  // namespace dataserver::test
