/*
 * Turns records, tables and lists into the bytes of a classlib data packet. A record becomes a
 * table of one row with types taken from its values, and a list a table of one String column. Both
 * end in fundTablePacket, where values are converted for their columns and the packet is written.
 */
#include "DataServer/fundinfo/FundPackets.h"

#include "classlib/DataPacket.h"

#include <algorithm>

namespace dataserver {
namespace {

using classlib::FieldDef;
using classlib::FieldType;

// Texts longer than this many characters are Memo fields.
constexpr qsizetype fundLongestString = 120;

FieldType fundFieldTypeOf(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Double: return FieldType::Float;
    case QMetaType::Int:
    case QMetaType::LongLong: return FieldType::Int64;
    case QMetaType::QDate: return FieldType::DateTime;
    // A text of 120 characters is still a String, one of 121 a Memo. An empty QVariant ends here
    // too, as a String.
    default: return value.toString().size() > fundLongestString ? FieldType::Memo : FieldType::String;
    }
}

}  // namespace

QByteArray fundRecordPacket(const FundRecord& record)
{
    QList<FieldDef> columns;
    QVariantList row;
    for (const FundField& field : record) {
        columns.push_back({field.name, fundFieldTypeOf(field.value)});
        row.push_back(field.value);
    }
    return fundTablePacket(columns, {row});
}

QByteArray fundTablePacket(const QList<FieldDef>& columns, const std::vector<QVariantList>& rows)
{
    classlib::DataPacket packet;
    packet.fields = columns;
    for (const QVariantList& values : rows) {
        QVariantList stored;
        // Runs over the columns, not the values: value(i) fills a short row with empty values, and
        // surplus values are dropped.
        for (qsizetype i = 0; i < columns.size(); ++i)
            stored.push_back(classlib::storedValue(columns[i], values.value(i)));
        packet.rows.push_back(std::move(stored));
    }
    return classlib::writeDataPacket(packet);
}

QByteArray fundListPacket(const QString& fieldName, const QStringList& items)
{
    std::vector<QVariantList> rows;
    for (const QString& item : items)
        rows.push_back({item});
    return fundTablePacket({{fieldName, FieldType::String}}, rows);
}

bool isDecimalDigits(QStringView text)
{
    // Compares with '0' to '9' because QChar::isDigit would also accept the digits of other
    // scripts.
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

}  // namespace dataserver
