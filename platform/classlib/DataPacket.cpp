/*
 * Turns a data packet into CBOR and back. The writer streams a map whose keys come in a fixed
 * order, and the reader asks for the same keys in the same order, so the two halves have to change
 * together. Field definitions precede the rows because the type of each field decides how the
 * values in its column are written and read. The reader is a cursor over the caller's bytes: each
 * helper checks the current item, takes it and moves on to the next. Whatever does not fit ends in
 * a PacketError that carries the byte offset.
 */
#include "classlib/DataPacket.h"

#include <QCborStreamReader>
#include <QCborStreamWriter>

#include <algorithm>
#include <array>
#include <limits>

namespace classlib {
namespace {

constexpr auto formatName = "ZorDataPacket";
// The reader accepts exactly this number, so raising it makes packets written before unreadable
// unless run() learns to take both.
constexpr int formatVersion = 1;

// Used in both directions, by typeName() for writing and by fieldType() for reading. The texts are
// part of the file format: changing one breaks packets that already contain it.
constexpr std::array<std::pair<FieldType, const char*>, 9> typeNames{{
    {FieldType::String, "string"},
    {FieldType::Integer, "integer"},
    {FieldType::Int64, "int64"},
    {FieldType::Float, "float"},
    {FieldType::Currency, "currency"},
    {FieldType::DateTime, "datetime"},
    {FieldType::Boolean, "boolean"},
    {FieldType::Memo, "memo"},
    {FieldType::Blob, "blob"},
}};

const char* typeName(FieldType type)
{
    for (const auto& [t, name] : typeNames) {
        if (t == type)
            return name;
    }
    // A type without an entry in the table is written under this name.
    return "string";
}

// ---- Writing ------------------------------------------------------------------

void writeValue(QCborStreamWriter& w, FieldType type, const QVariant& v)
{
    // This has to come before the switch: the conversions below would turn an invalid variant into
    // an empty text or zero, and null would be lost.
    if (!v.isValid()) {
        w.append(nullptr);
        return;
    }
    switch (type) {
    case FieldType::String:
    case FieldType::Memo: w.append(v.toString()); break;
    case FieldType::Integer:
    case FieldType::Int64:
    // Currency is already scaled in its stored form, so 12.5 is held as 125000 and goes out as
    // that integer, without rounding.
    case FieldType::Currency: w.append(static_cast<qint64>(v.toLongLong())); break;
    case FieldType::Float:
    // Date-times are day counts with the time of day as the fraction: 1.5 is noon on 1899-12-31.
    case FieldType::DateTime: w.append(v.toDouble()); break;
    case FieldType::Boolean: w.append(v.toBool()); break;
    case FieldType::Blob: w.append(v.toByteArray()); break;
    }
}

void writeFields(QCborStreamWriter& w, const QList<FieldDef>& fields)
{
    // The length is written up front, so exactly this many items must follow before endArray().
    // The same holds for the other arrays and maps here.
    w.startArray(fields.size());
    for (const FieldDef& f : fields) {
        // Counts key and value pairs, not single items. A new key needs this number raised and a
        // matching expectKey() in fieldDef().
        w.startMap(4);
        w.append(QLatin1StringView("name"));
        w.append(f.name);
        w.append(QLatin1StringView("type"));
        w.append(QLatin1StringView(typeName(f.type)));
        w.append(QLatin1StringView("size"));
        w.append(f.size);
        w.append(QLatin1StringView("required"));
        w.append(f.required);
        w.endMap();
    }
    w.endArray();
}

void writeIndexes(QCborStreamWriter& w, const QList<IndexDef>& indexes)
{
    w.startArray(indexes.size());
    for (const IndexDef& index : indexes) {
        w.startMap(4);
        w.append(QLatin1StringView("name"));
        w.append(index.name);
        w.append(QLatin1StringView("fields"));
        // The names travel as one text, {"A", "B"} as "A;B", which indexDef() splits again.
        w.append(index.fields.join(u';'));
        w.append(QLatin1StringView("descending"));
        w.append(index.descending);
        w.append(QLatin1StringView("caseInsensitive"));
        w.append(index.caseInsensitive);
        w.endMap();
    }
    w.endArray();
}

// ---- Reading ------------------------------------------------------------------

class PacketReader {
public:
    // The reader works on the caller's bytes, which outlive it: no copy.
    explicit PacketReader(QByteArrayView bytes) : bytes_(bytes), r_(bytes.data(), bytes.size()) {}

    // Reads the whole packet in the order writeDataPacket() wrote it. The packet is returned only
    // after the last check, so a caller never gets a half-read one.
    DataPacket run()
    {
        DataPacket packet;
        enterMap();
        expectKey("format");
        if (text() != QLatin1String(formatName))
            fail("not a data packet");
        expectKey("version");
        if (integer(0, std::numeric_limits<int>::max()) != formatVersion)
            fail("unsupported version");
        expectKey("fields");
        // Must be filled before readRows(), which takes the row width and the value types from it.
        packet.fields = readList<FieldDef>([this] { return fieldDef(); });
        expectKey("indexes");
        packet.indexes = readList<IndexDef>([this] { return indexDef(); });
        expectKey("rows");
        readRows(packet);
        leave();
        // The map has to end exactly where the bytes end; anything after it is refused, even if it
        // is valid CBOR.
        if (r_.lastError() != QCborError::NoError || r_.currentOffset() != bytes_.size())
            fail("trailing or damaged data");
        return packet;
    }

private:
    // Being noreturn lets value-returning methods such as fieldType() end in a call to this
    // without a return statement.
    [[noreturn]] void fail(const char* what) const
    {
        throw PacketError(QStringLiteral("Invalid data packet: %1 (offset %2)")
                              .arg(QLatin1String(what))
                              .arg(r_.currentOffset())
                              .toStdString());
    }

    // Moving to the next item already parses its header, so damage there shows up right after
    // next(). The scalar readers call this before they hand out their value.
    void check()
    {
        if (r_.lastError() != QCborError::NoError)
            fail("damaged data");
    }

    void enterMap()
    {
        // The type test comes first because enterContainer() may only be called on an array or a
        // map.
        if (!r_.isMap() || !r_.enterContainer())
            fail("expected a map");
    }

    void enterArray()
    {
        if (!r_.isArray() || !r_.enterContainer())
            fail("expected an array");
    }

    void leave()
    {
        // Entries left over count as an error, which is how surplus keys and rows that are too
        // long get caught.
        if (r_.hasNext() || !r_.leaveContainer())
            fail("unexpected entries");
    }

    QString text()
    {
        return whole<QString>(r_.isString(), [this] { return r_.readString(); }, "expected a text");
    }

    QByteArray bytes()
    {
        return whole<QByteArray>(r_.isByteArray(), [this] { return r_.readByteArray(); }, "expected bytes");
    }

    // CBOR may split a string into chunks. Each successful read yields one of them, so "ab" and
    // "c" are joined to "abc", until a status other than Ok reports the end or an error.
    template <typename Result, typename ReadChunk>
    Result whole(bool rightType, ReadChunk readChunk, const char* wrongType)
    {
        if (!rightType)
            fail(wrongType);
        // A length beyond the remaining bytes can only be damage.
        if (r_.isLengthKnown() && r_.length() > quint64(bytes_.size() - r_.currentOffset()))
            fail("length beyond the end of the packet");
        Result out;
        auto chunk = readChunk();
        for (; chunk.status == QCborStreamReader::Ok; chunk = readChunk())
            out += chunk.data;
        if (chunk.status == QCborStreamReader::Error)
            fail("damaged data");
        return out;
    }

    // Reads an integer within min and max, both included. The two checks before toInteger() are
    // needed because that call cannot represent values outside the signed 64-bit range.
    qint64 integer(qint64 min, qint64 max)
    {
        if (!r_.isInteger())
            fail("expected an integer");
        if (r_.isUnsignedInteger() && quint64(r_.toUnsignedInteger()) > quint64(std::numeric_limits<qint64>::max()))
            fail("integer out of range");
        // The negative value is held here as its magnitude, and the lowest qint64 has a magnitude
        // one above the highest: -9223372036854775808 passes, one less does not.
        if (r_.isNegativeInteger() && quint64(r_.toNegativeInteger()) > quint64(std::numeric_limits<qint64>::max()) + 1)
            fail("integer out of range");
        const qint64 value = r_.toInteger();
        if (value < min || value > max)
            fail("integer out of range");
        r_.next();
        check();
        return value;
    }

    // The writer emits doubles, but shorter floats and integers are accepted too, since CBOR
    // allows a number such as 2 in any of these forms.
    double number()
    {
        double value = 0;
        if (r_.isDouble())
            value = r_.toDouble();
        else if (r_.isFloat())
            value = r_.toFloat();
        else if (r_.isFloat16())
            value = r_.toFloat16();
        else if (r_.isInteger())
            return static_cast<double>(integer(std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max()));
        else
            fail("expected a number");
        r_.next();
        check();
        return value;
    }

    bool boolean()
    {
        if (!r_.isBool())
            fail("expected a boolean");
        const bool value = r_.toBool();
        r_.next();
        check();
        return value;
    }

    // Keys are matched by position, not looked up. On a mismatch the message consists of the key
    // that was expected.
    void expectKey(const char* key)
    {
        if (!r_.hasNext() || text() != QLatin1String(key))
            fail(key);
    }

    // readOne must consume exactly one array element per call, or the loop loses its place.
    // hasNext() also copes with arrays of unknown length.
    template <typename Item, typename ReadOne>
    QList<Item> readList(ReadOne readOne)
    {
        QList<Item> items;
        enterArray();
        while (r_.hasNext())
            items.append(readOne());
        leave();
        return items;
    }

    FieldDef fieldDef()
    {
        FieldDef def;
        enterMap();
        expectKey("name");
        def.name = text();
        expectKey("type");
        def.type = fieldType(text());
        expectKey("size");
        def.size = static_cast<int>(integer(0, std::numeric_limits<int>::max()));
        expectKey("required");
        def.required = boolean();
        leave();
        if (def.name.isEmpty())
            fail("field without a name");
        return def;
    }

    // Unlike typeName() this has no fallback: an unknown name is refused, as the values in that
    // column could not be decoded. The comparison is case-sensitive.
    FieldType fieldType(const QString& name) const
    {
        for (const auto& [type, typeText] : typeNames) {
            if (name == QLatin1String(typeText))
                return type;
        }
        fail("unknown field type");
    }

    IndexDef indexDef()
    {
        IndexDef index;
        enterMap();
        expectKey("name");
        index.name = text();
        expectKey("fields");
        index.fields = splitFieldNames(text());
        expectKey("descending");
        index.descending = boolean();
        expectKey("caseInsensitive");
        index.caseInsensitive = boolean();
        leave();
        return index;
    }

    void readRows(DataPacket& packet)
    {
        reserveRows(packet);
        enterArray();
        const qsizetype width = packet.fields.size();
        while (r_.hasNext()) {
            enterArray();
            // Creates all values as nulls at once, so the loop can assign through a plain pointer
            // without a detach check per value.
            QVariantList row(width);
            QVariant* values = row.data();
            for (qsizetype i = 0; i < width; ++i) {
                if (!r_.hasNext())
                    fail("row too short");
                values[i] = value(packet.fields[i].type);
            }
            // With two fields, a row of one value fails in the loop above and a row of three fails
            // here.
            leave();
            packet.rows.push_back(std::move(row));
        }
        leave();
    }

    // A row takes at least a byte for itself and one per value, which bounds
    // what a damaged length can make us reserve.
    void reserveRows(DataPacket& packet)
    {
        // Without a usable length nothing is reserved and the vector grows as rows arrive. A wrong
        // type is left for enterArray() to report.
        if (!r_.isArray() || !r_.isLengthKnown())
            return;
        const quint64 remaining = quint64(bytes_.size() - r_.currentOffset());
        const quint64 rowBytes = quint64(packet.fields.size()) + 1;
        // With two fields a row takes at least 3 bytes, so 30 remaining bytes reserve 10 rows at
        // most, even if the array claims a million.
        packet.rows.reserve(std::size_t(std::min(r_.length(), remaining / rowBytes)));
    }

    QVariant value(FieldType type)
    {
        // Null is accepted for every type, and the required flag of the field is not consulted.
        if (r_.isNull()) {
            r_.next();
            check();
            return {};
        }
        switch (type) {
        case FieldType::String:
        case FieldType::Memo: return text();
        case FieldType::Integer:
            // Held to 32 bits so the cast cannot cut off digits; the variant then contains an int,
            // where Int64 and Currency give a qint64.
            return static_cast<int>(integer(std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()));
        case FieldType::Int64:
        case FieldType::Currency:
            return integer(std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max());
        case FieldType::Float:
        case FieldType::DateTime: return number();
        case FieldType::Boolean: return boolean();
        case FieldType::Blob: return bytes();
        }
        fail("unknown field type");
    }

    QByteArrayView bytes_;
    QCborStreamReader r_;
};

}  // namespace

QByteArray writeDataPacket(const DataPacket& packet)
{
    QByteArray out;
    QCborStreamWriter w(&out);
    // Five pairs: format, version, fields, indexes and rows.
    w.startMap(5);
    w.append(QLatin1StringView("format"));
    w.append(QLatin1StringView(formatName));
    w.append(QLatin1StringView("version"));
    w.append(formatVersion);
    w.append(QLatin1StringView("fields"));
    writeFields(w, packet.fields);
    w.append(QLatin1StringView("indexes"));
    writeIndexes(w, packet.indexes);
    w.append(QLatin1StringView("rows"));
    w.startArray(packet.rows.size());
    for (const QVariantList& row : packet.rows) {
        // The width comes from the field list, not from the row. value(i) gives an invalid variant
        // past the end, so a short row is filled up with nulls and surplus values are left out.
        w.startArray(packet.fields.size());
        for (qsizetype i = 0; i < packet.fields.size(); ++i)
            writeValue(w, packet.fields[i].type, row.value(i));
        w.endArray();
    }
    w.endArray();
    w.endMap();
    return out;
}

DataPacket readDataPacket(QByteArrayView bytes)
{
    if (bytes.isEmpty())
        throw PacketError("Invalid data packet: empty");
    return PacketReader(bytes).run();
}

}  // namespace classlib
