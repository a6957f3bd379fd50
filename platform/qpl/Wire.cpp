#include "qpl/Wire.h"

#include <QCborArray>
#include <QCborMap>
#include <QCborValue>
#include <QtEndian>

namespace qpl {
namespace {

[[noreturn]] void damaged(const char* what)
{
    throw FieldError(std::string("Damaged frame: ") + what);
}

QCborArray encodeFields(const TDFieldSet& set);

QCborValue encodeValue(const FieldValue& value)
{
    return std::visit(
        [](const auto& v) -> QCborValue {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, AsciiText> || std::is_same_v<T, ByteVector>)
                return QCborValue(v.value);
            else if constexpr (std::is_same_v<T, QString>)
                return QCborValue(v);
            else if constexpr (std::is_same_v<T, std::uint64_t>)
                return QCborValue(static_cast<qint64>(v));  // reinterpreted on reading
            else if constexpr (std::is_same_v<T, double>)
                return QCborValue(v);
            else if constexpr (std::is_same_v<T, TDSequence>) {
                QCborArray entries;
                for (const TDFieldSet& entry : v.entries())
                    entries.append(encodeFields(entry));
                return entries;
            } else
                return QCborValue(static_cast<qint64>(v));
        },
        value);
}

QCborArray encodeFields(const TDFieldSet& set)
{
    QCborArray out;
    for (const Field& field : set.fields())
        out.append(QCborArray{field.name, static_cast<int>(field.type()), encodeValue(field.value)});
    return out;
}

TDFieldSet decodeFields(const QCborValue& value, int depth);

FieldValue decodeValue(FieldType type, const QCborValue& v, int depth)
{
    switch (type) {
    case FieldType::Ascii:
        if (!v.isByteArray()) damaged("ascii field");
        return AsciiText{v.toByteArray()};
    case FieldType::Bytes:
        if (!v.isByteArray()) damaged("byte field");
        return ByteVector{v.toByteArray()};
    case FieldType::Utf8:
        if (!v.isString()) damaged("text field");
        return v.toString();
    case FieldType::UInt32: {
        if (!v.isInteger() || v.toInteger() < 0 || v.toInteger() > 0xFFFFFFFFLL) damaged("uint32 field");
        return static_cast<std::uint32_t>(v.toInteger());
    }
    case FieldType::Int32: {
        if (!v.isInteger() || v.toInteger() < INT32_MIN || v.toInteger() > INT32_MAX) damaged("int32 field");
        return static_cast<std::int32_t>(v.toInteger());
    }
    case FieldType::UInt64:
        if (!v.isInteger()) damaged("uint64 field");
        return static_cast<std::uint64_t>(v.toInteger());
    case FieldType::Decimal:
        if (!v.isDouble() && !v.isInteger()) damaged("decimal field");
        return v.toDouble();
    case FieldType::Sequence: {
        if (!v.isArray()) damaged("sequence");
        TDSequence sequence;
        for (const QCborValue& entry : v.toArray())
            sequence.AddEntry(decodeFields(entry, depth + 1));
        return sequence;
    }
    }
    damaged("field type");
}

TDFieldSet decodeFields(const QCborValue& value, int depth)
{
    if (depth > 16)
        damaged("sequences nested too deeply");
    if (!value.isArray())
        damaged("field list");
    TDFieldSet set;
    for (const QCborValue& item : value.toArray()) {
        const QCborArray field = item.toArray();
        if (!item.isArray() || field.size() != 3 || !field[0].isString() || !field[1].isInteger())
            damaged("field");
        const qint64 type = field[1].toInteger();
        if (type < 0 || type > static_cast<qint64>(FieldType::Bytes))
            damaged("field type");
        set.Add(field[0].toString(), decodeValue(static_cast<FieldType>(type), field[2], depth));
    }
    return set;
}

qint64 integerEntry(const QCborMap& map, const char* key, qint64 max)
{
    const QCborValue v = map.value(QLatin1String(key));
    if (!v.isInteger() || v.toInteger() < 0 || v.toInteger() > max)
        damaged(key);
    return v.toInteger();
}

QString textEntry(const QCborMap& map, const char* key)
{
    const QCborValue v = map.value(QLatin1String(key));
    if (!v.isString())
        damaged(key);
    return v.toString();
}

}  // namespace

QByteArray encodeFrame(const Frame& frame)
{
    QCborMap body;
    body.insert(QLatin1String("kind"), static_cast<int>(frame.kind));
    body.insert(QLatin1String("seq"), static_cast<qint64>(frame.sequence));
    body.insert(QLatin1String("channel"), static_cast<qint64>(frame.channel));
    body.insert(QLatin1String("service"), frame.service);
    body.insert(QLatin1String("msgId"), static_cast<qint64>(frame.messageId));
    body.insert(QLatin1String("type"), frame.typeName);
    body.insert(QLatin1String("fields"), encodeFields(frame.fields));
    const QByteArray cbor = QCborValue(body).toCbor();
    QByteArray out(4, Qt::Uninitialized);
    qToLittleEndian<quint32>(static_cast<quint32>(cbor.size()), out.data());
    return out + cbor;
}

Frame decodeFrameBody(QByteArrayView bytes)
{
    QCborParserError error;
    const QCborValue value = QCborValue::fromCbor(bytes.toByteArray(), &error);
    if (error.error != QCborError::NoError || !value.isMap())
        damaged("body");
    const QCborMap body = value.toMap();
    Frame frame;
    frame.kind = static_cast<FrameKind>(integerEntry(body, "kind", static_cast<qint64>(FrameKind::Unsubscribe)));
    frame.sequence = static_cast<std::uint64_t>(integerEntry(body, "seq", std::numeric_limits<qint64>::max()));
    frame.channel = static_cast<std::uint32_t>(integerEntry(body, "channel", 0xFFFFFFFFLL));
    frame.service = textEntry(body, "service");
    frame.messageId = static_cast<std::uint32_t>(integerEntry(body, "msgId", 0xFFFFFFFFLL));
    frame.typeName = textEntry(body, "type");
    frame.fields = decodeFields(body.value(QLatin1String("fields")), 0);
    return frame;
}

void FrameDecoder::feed(QByteArrayView bytes)
{
    if (failed_)
        return;
    if (offset_ > 0 && offset_ == buffer_.size()) {
        buffer_.clear();
        offset_ = 0;
    }
    buffer_.append(bytes);
}

std::optional<Frame> FrameDecoder::next()
{
    if (failed_ || buffer_.size() - offset_ < 4)
        return std::nullopt;
    const quint32 length = qFromLittleEndian<quint32>(buffer_.constData() + offset_);
    if (length > MaxFrameBody) {
        failed_ = true;
        error_ = QStringLiteral("frame of %1 bytes refused").arg(length);
        return std::nullopt;
    }
    if (buffer_.size() - offset_ - 4 < qsizetype(length))
        return std::nullopt;
    const QByteArrayView body(buffer_.constData() + offset_ + 4, length);
    offset_ += 4 + length;
    try {
        Frame frame = decodeFrameBody(body);
        if (offset_ > 1024 * 1024) {
            buffer_.remove(0, offset_);
            offset_ = 0;
        }
        return frame;
    } catch (const FieldError& e) {
        failed_ = true;
        error_ = QString::fromUtf8(e.what());
        return std::nullopt;
    }
}

}  // namespace qpl
