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
inline classlib::FieldDef textField(const char16_t* name)
{
    return textField(QString::fromUtf16(name));
}
inline classlib::FieldDef floatField(const char16_t* name)
{
    return field(QString::fromUtf16(name), classlib::FieldType::Float);
}

inline QByteArray packet(QList<classlib::FieldDef> fields, std::vector<QVariantList> rows)
{
    return classlib::writeDataPacket({std::move(fields), {}, std::move(rows)});
}

// The pages count shares in ten thousands (万股).
inline constexpr double sharesPerTenThousand = 10000;

// A number rounded to hundredths, as the pages show the figures.
inline double hundredths(double value)
{
    return double(qRound64(value * 100)) / 100;
}

}  // namespace dataserver::finance_packets
