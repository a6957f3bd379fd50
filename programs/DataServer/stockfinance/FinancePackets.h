#pragma once

#include "classlib/DataPacket.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace dataserver::finance_packets {

// The fields of the per-stock information packets, named as the pages read them.
inline classlib::FieldDef field(const QString& name, classlib::FieldType type)
{
    return {name, type};
}
inline classlib::FieldDef textField(const QString& name)
{
    return field(name, classlib::FieldType::String);
}

inline QByteArray packet(QList<classlib::FieldDef> fields, std::vector<QVariantList> rows)
{
    return classlib::writeDataPacket({std::move(fields), {}, std::move(rows)});
}

// A number rounded to hundredths, as the pages show the figures.
inline double hundredths(double value)
{
    return double(qRound64(value * 100)) / 100;
}

}  // namespace dataserver::finance_packets
