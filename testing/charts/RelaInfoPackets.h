#pragma once

#include "classlib/DataPacket.h"

#include <QByteArray>
#include <QString>

// An item file of the related information: one record whose "content" is the item's text.
inline QByteArray RelaInfoContentPacket(const QString& content)
{
    classlib::DataPacket packet;
    classlib::FieldDef field;
    field.name = QStringLiteral("content");
    field.type = classlib::FieldType::Memo;
    packet.fields.append(field);
    packet.rows.push_back({content});
    return classlib::writeDataPacket(packet);
}
