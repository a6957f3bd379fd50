/*
 * Checks the field sets, the CBOR form of a frame and the stream coding built on it. Qt's own CBOR
 * classes serve as the independent reference: cborFields and cborBody build the bytes that
 * encodeFrame must match and that decodeFrameBody must read. FrameEncoder and FrameDecoder add
 * state to this, because a name goes out with a number once and by the number alone afterwards, so
 * both ends must see the same frames in the same order. Bodies written by hand in hex then test
 * the limits of the decoder.
 */
#include "qpl/Wire.h"
#include "qpl/detail/NamePool.h"

#include <QBuffer>
#include <QCborArray>
#include <QCborMap>
#include <QCborStreamWriter>
#include <QCborValue>
#include <QtEndian>

#include <gtest/gtest.h>

using namespace qpl;

namespace {

// Holds a value of each field type that cborFields handles, with the ASCII type inside the
// sequence entries. The values are picked to go wrong easily: a negative number, one wider than 32
// bits, text outside ASCII and bytes that begin with zero.
Frame sampleFrame()
{
    TDSequence codes;
    for (const char* code : {"600000", "000001"}) {
        TDFieldSet entry;
        entry.AddAscii("CodeNum", QByteArray(code));
        entry.AddUInt32("MarketType", 0x10001);
        codes.AddEntry(entry);
    }
    Frame frame{FrameKind::Reply, 42, 7, "L1_DIST", 67028, "MessageType", {}};
    frame.fields.AddUInt32("ErrCode", 0);
    frame.fields.AddInt32("Delta", -5);
    frame.fields.AddUInt64("Volume", 0xFFFFFFFFFFFFull);
    frame.fields.AddDecimal("Price", 10.25);
    frame.fields.AddUtf8("Name", QStringLiteral("浦发银行"));
    // The length must be given, because the constructor would otherwise stop at the leading zero
    // byte and store nothing.
    frame.fields.AddBytes("FuncRight", QByteArray("\0\x01\xFF", 3));
    frame.fields.AddSequence("L1_SECUCODESEQ", codes);
    return frame;
}

// The body as a general CBOR library writes the frame's map.
QCborArray cborFields(const TDFieldSet& set)
{
    QCborArray fields;
    for (int i = 0; i < set.FieldCount(); ++i) {
        QCborValue value;
        switch (set.typeAt(i)) {
        case FieldType::Ascii:
        case FieldType::Bytes:
            value = QCborValue(set.bytesAt(i));
            break;
        case FieldType::Sequence: {
            QCborArray entries;
            // An entry is itself a field set, so the function calls itself and a sequence becomes
            // a list of field lists.
            for (const TDFieldSet& entry : set.sequenceAt(i).entries())
                entries.append(cborFields(entry));
            value = entries;
            break;
        }
        case FieldType::Utf8:
            value = QCborValue(set.utf8At(i));
            break;
        case FieldType::Decimal:
            value = QCborValue(set.decimalAt(i));
            break;
        case FieldType::UInt64:
            // A value above the signed range wraps to a negative one: 0xFFFFFFFFFFFFFFFF is
            // written as -1. The frame encoder must do the same, and the decoder must turn it
            // back.
            value = QCborValue(static_cast<qint64>(set.uint64At(i)));
            break;
        case FieldType::UInt32:
        case FieldType::Int32:
            // A double holds any 32-bit integer exactly, so the way through decimalAt loses
            // nothing. The 64-bit case above can't take it, as a double is exact only up to 53
            // bits.
            value = QCborValue(static_cast<qint64>(set.decimalAt(i)));
            break;
        }
        // Each field is a list of three: name, type number, value. The type has to travel along,
        // since CBOR alone does not tell Ascii from Bytes or a UInt32 from an Int32.
        fields.append(QCborArray{set.nameAt(i), static_cast<int>(set.typeAt(i)), value});
    }
    return fields;
}

// The fields come separately and those of the frame are ignored, so a test can write lists that a
// TDFieldSet would not hold, such as one with repeated names.
QByteArray cborBody(const Frame& frame, const QCborArray& fields)
{
    QCborMap body;
    // The map keeps the order of insertion, and BodyIsTheCborOfTheFrameMap compares bytes, so
    // these entries must stay in the order in which the encoder writes them.
    body.insert(QLatin1String("kind"), static_cast<int>(frame.kind));
    body.insert(QLatin1String("seq"), static_cast<qint64>(frame.sequence));
    body.insert(QLatin1String("channel"), static_cast<qint64>(frame.channel));
    body.insert(QLatin1String("service"), frame.service);
    body.insert(QLatin1String("msgId"), static_cast<qint64>(frame.messageId));
    body.insert(QLatin1String("type"), frame.typeName);
    body.insert(QLatin1String("fields"), fields);
    return QCborValue(body).toCbor();
}

QByteArray cborBody(const Frame& frame)
{
    return cborBody(frame, cborFields(frame.fields));
}

}  // namespace

TEST(FieldSet, TypedGettersAndErrors)
{
    const TDFieldSet fields = sampleFrame().fields;
    EXPECT_EQ(fields.GetUInt32("ErrCode"), 0u);
    EXPECT_EQ(fields.GetInt32("Delta"), -5);
    EXPECT_EQ(fields.GetUInt64("Volume"), 0xFFFFFFFFFFFFull);
    EXPECT_EQ(fields.GetDecimal("Price"), 10.25);
    EXPECT_EQ(fields.GetDecimal("Delta"), -5.0) << "any number reads as a decimal";
    EXPECT_EQ(fields.GetUtf8("Name"), QStringLiteral("浦发银行"));
    const TDSequence codes = fields.GetSequence("L1_SECUCODESEQ");
    ASSERT_EQ(codes.Size(), 2);
    EXPECT_EQ(codes.GetEntryByIndex(1).GetAscii("CodeNum"), "000001");

    EXPECT_THROW(fields.GetUInt32("Missing"), FieldError);
    EXPECT_THROW(fields.GetUInt32("Delta"), FieldError) << "negative";
    // Volume is 2^48 - 1, while a UInt32 ends at 2^32 - 1; the getter must throw instead of
    // cutting off the upper bits.
    EXPECT_THROW(fields.GetUInt32("Volume"), FieldError) << "too large";
    EXPECT_THROW(fields.GetInt32("Price"), FieldError) << "a decimal is no integer";
    EXPECT_THROW(fields.GetSequence("Name"), FieldError);
    EXPECT_THROW(codes.GetEntryByIndex(2), FieldError);

    // The optional getters give a zero for a missing field instead of throwing. For a string that
    // is the text "0", not an empty one.
    EXPECT_EQ(GetUInt32Optional(fields, "Missing"), 0u);
    EXPECT_EQ(GetStringOptional(fields, "Missing"), "0");
    EXPECT_EQ(GetDecimalOptional(fields, "Price"), 10.25);
}

TEST(FieldSet, CopiesChangeApart)
{
    const TDFieldSet original = sampleFrame().fields;
    TDFieldSet changed = original;
    // ErrCode exists already, so this replaces its value and adds no field. Only the next call
    // does, hence the count of one more below.
    changed.AddUInt32("ErrCode", 5);
    changed.AddUInt32("Added", 1);
    TDFieldSet cleared = original;
    cleared.Clear();
    EXPECT_EQ(original, sampleFrame().fields);
    EXPECT_EQ(changed.GetUInt32("ErrCode"), 5u);
    EXPECT_EQ(changed.FieldCount(), original.FieldCount() + 1);
    EXPECT_EQ(cleared.FieldCount(), 0);
    EXPECT_EQ(cleared, TDFieldSet());
}

TEST(FieldSet, CopiedFieldsAreAddedAsIfOneByOne)
{
    TDFieldSet given;
    given.AddUInt32("A", 1);
    given.AddUtf8("B", "x");
    TDFieldSet later;
    later.AddUInt32("A", 2);
    TDFieldSet copied;
    for (int i = 0; i < given.FieldCount(); ++i)
        copied.addFieldOf(given, i);
    copied.addFieldOf(later, 0);
    ASSERT_EQ(copied.FieldCount(), 2);
    EXPECT_EQ(copied.nameAt(0), "A") << "a repeat keeps the first position";
    EXPECT_EQ(copied.GetUInt32("A"), 2u);
    EXPECT_EQ(copied.GetUtf8("B"), "x");

    const TDFieldSet fields = sampleFrame().fields;
    TDFieldSet all;
    for (int i = 0; i < fields.FieldCount(); ++i)
        all.addFieldOf(fields, i);
    EXPECT_EQ(all, fields);
}

// A frame of many distinct names with repeats among them decodes in one pass:
// re-adding every field through a scan of the list took about a minute here.
TEST(Wire, RepeatedNamesAmongManyDecodeAsIfAddedOneByOne)
{
    constexpr int Names = 100000;
    const Frame frame{FrameKind::Publish, 1, 1, "L1_DIST", 1, "MessageType", {}};
    const auto uint32Field = [](const QString& name, int value) {
        return QCborArray{name, static_cast<int>(FieldType::UInt32), value};
    };
    QCborArray fields;
    for (int i = 0; i < Names; ++i)
        fields.append(uint32Field(QString::number(i), i));
    // The first and the last name are repeated, so both ends of the list are checked for a repeat
    // that changes the value in place and adds no field.
    fields.append(uint32Field(QStringLiteral("0"), 7));
    fields.append(uint32Field(QString::number(Names - 1), 8));

    const Frame decoded = decodeFrameBody(cborBody(frame, fields));
    ASSERT_EQ(decoded.fields.FieldCount(), Names);
    EXPECT_EQ(decoded.fields.nameAt(0), QStringLiteral("0")) << "a repeat keeps the first position";
    EXPECT_EQ(decoded.fields.GetUInt32("0"), 7u) << "and takes the last value";
    EXPECT_EQ(decoded.fields.GetUInt32(QString::number(Names - 1)), 8u);
    EXPECT_EQ(decoded.fields.GetUInt32("500"), 500u);
}

// A peer's name too long for the pool stays the frame's own; a name numbered
// ahead, or added again by its text, still finds it.
TEST(Wire, ANameOfTheFramesOwnIsFoundAndReplacedLikeAPooledOne)
{
    // At 70 characters the name is over the limit for pooled names, so the decoded frame has to
    // hold the text itself.
    const QString longName(70, QChar(u'L'));
    const Frame frame{FrameKind::Publish, 1, 1, "L1_DIST", 1, "MessageType", {}};
    QCborArray fields;  // appended: a braced list of one array would copy that array under Clang
    fields.append(QCborArray{longName, static_cast<int>(FieldType::UInt32), 5});
    Frame decoded = decodeFrameBody(cborBody(frame, fields));
    EXPECT_EQ(decoded.fields.GetUInt32(longName), 5u);
    EXPECT_TRUE(decoded.fields.IsHasField(FieldName(longName)));
    // The text must match the name the frame holds; otherwise this would add a second field and
    // the count below would be 2.
    decoded.fields.AddUInt32(longName, 6);
    EXPECT_EQ(decoded.fields.FieldCount(), 1);
    EXPECT_EQ(decoded.fields.GetUInt32(FieldName(longName)), 6u);
}

TEST(Wire, EchoedServiceNamesDoNotGrowThePool)
{
    const QString service(5000, QChar(u's'));
    // The result is dropped on purpose, since only what encoding leaves behind in the pool matters
    // here.
    encodeFrame(Frame{FrameKind::Reply, 1, 1, service, 1, "MessageType", {}});
    FrameEncoder encoder;
    // Cuts off the four length bytes, since decodeFrameBody takes the body alone. The encoder is
    // new, so the body can't refer to a number given in an earlier frame.
    const Frame decoded = decodeFrameBody(encoder.encode(Frame{FrameKind::Reply, 1, 1, service, 1, "T", {}}).mid(4));
    EXPECT_EQ(decoded.service, service);
    EXPECT_FALSE(name_pool::find(service));
}

TEST(Wire, AnEmptySequenceHasNoEntryToHandOut)
{
    const Frame frame{FrameKind::Publish, 1, 1, "L1_DIST", 1, "MessageType", {}};
    const Frame decoded = decodeFrameBody(cborBody(
        frame, QCborArray{QCborArray{"S", static_cast<int>(FieldType::Sequence), QCborArray{}},
                          QCborArray{"A", static_cast<int>(FieldType::UInt32), 1}}));
    const TDSequence empty = decoded.fields.GetSequence("S");
    EXPECT_TRUE(empty.entries().empty());
    // On a plain container, front() and [0] would be undefined when it is empty; here both must
    // throw.
    EXPECT_THROW(empty.entries().front(), FieldError);
    EXPECT_THROW(empty.entries()[0], FieldError);
}

TEST(Wire, BodyIsTheCborOfTheFrameMap)
{
    Frame frame = sampleFrame();
    // The extra fields reach the edges of the encoding: the largest 64-bit number, a null string
    // that is written as an empty text, and a length above 65535, which needs a four-byte count in
    // CBOR instead of a two-byte one.
    frame.fields.AddUInt64("Huge", 0xFFFFFFFFFFFFFFFFull);
    frame.fields.AddUtf8("Empty", QString());
    frame.fields.AddBytes("Long", QByteArray(70000, 'x'));
    const QByteArray bytes = encodeFrame(frame);
    // The prefix is little-endian and counts the body only, not its own four bytes.
    EXPECT_EQ(qFromLittleEndian<quint32>(bytes.constData()), static_cast<quint32>(bytes.size() - 4));
    EXPECT_EQ(bytes.sliced(4), cborBody(frame));
    EXPECT_EQ(decodeFrameBody(cborBody(frame)), frame);
}

TEST(Wire, BodiesInOtherCborFormsAreRead)
{
    // Indefinite lengths, a string in pieces, smaller floats, keys in another
    // order and entries the frame does not know.
    QByteArray body;
    QBuffer device(&body);
    device.open(QIODevice::WriteOnly);
    QCborStreamWriter writer(&device);
    // Started without a count, the map and the outer list have no length in front and end with a
    // break byte, so the decoder can't rely on a count.
    writer.startMap();
    writer.append(QLatin1String("fields"));
    writer.startArray();
    writer.startArray(3);
    writer.append(QLatin1String("Half"));
    writer.append(static_cast<int>(FieldType::Decimal));
    // The three fields are all of type Decimal but are written as a half float, a single float and
    // an integer. Each must read as the same double, for instance 7 as 7.0.
    writer.append(qfloat16(2.5f));
    writer.endArray();
    writer.startArray(3);
    writer.append(QLatin1String("Single"));
    writer.append(static_cast<int>(FieldType::Decimal));
    writer.append(-0.75f);
    writer.endArray();
    writer.startArray(3);
    writer.append(QLatin1String("Integral"));
    writer.append(static_cast<int>(FieldType::Decimal));
    writer.append(7);
    writer.endArray();
    writer.endArray();
    writer.append(42);  // a key that is no text
    writer.startArray(1);
    writer.append(QLatin1String("skipped"));
    writer.endArray();
    writer.append(QLatin1String("extra"));
    // A tag stands before the value it belongs to, so skipping this unknown entry means skipping
    // the tag and the text together. Otherwise the text would be taken for the next key.
    writer.append(QCborKnownTags::DateTimeString);
    writer.append(QLatin1String("2024-03-15T09:30:00Z"));
    for (const char* key : {"kind", "seq", "channel", "msgId"}) {
        writer.append(QLatin1String(key));
        // The value 2 is also the number of FrameKind::Publish, which is why the expected frame
        // below is a publication with 2 in its other numbers.
        writer.append(2);
    }
    writer.append(QLatin1String("type"));
    writer.append(QLatin1String("Quote"));
    writer.append(QLatin1String("service"));
    // These bytes go straight to the device, behind the key the writer has just put there. 7f
    // opens a text of unknown length, 62 and 63 lead pieces of two and three bytes, and ff ends
    // it.
    device.write(QByteArray::fromHex("7f625155634f5445ff"));  // "QU" "OTE" as one text in two pieces
    writer.endMap();

    Frame expected{FrameKind::Publish, 2, 2, "QUOTE", 2, "Quote", {}};
    expected.fields.AddDecimal("Half", 2.5);
    expected.fields.AddDecimal("Single", -0.75);
    expected.fields.AddDecimal("Integral", 7);
    EXPECT_EQ(decodeFrameBody(body), expected);
}

TEST(Wire, FramesSurviveTheWireInPieces)
{
    const Frame frame = sampleFrame();
    Frame second = frame;
    second.kind = FrameKind::Publish;
    second.sequence = 0;
    FrameEncoder encoder;
    // The first frame must be encoded before the second, because it introduces the names that the
    // second refers to by number.
    const QByteArray first = encoder.encode(frame);
    const QByteArray bytes = first + encoder.encode(second);

    FrameDecoder decoder;
    std::vector<Frame> received;
    // Steps of seven bytes cut through length prefixes, names and values, so the decoder has to
    // keep an unfinished part until the next piece arrives.
    for (qsizetype i = 0; i < bytes.size(); i += 7) {
        decoder.feed(QByteArrayView(bytes).sliced(i, std::min<qsizetype>(7, bytes.size() - i)));
        // One piece can end a frame and begin the next, so frames are taken until none is
        // complete.
        while (auto next = decoder.next())
            received.push_back(*next);
    }
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0], frame);
    EXPECT_EQ(received[1], second);
    EXPECT_FALSE(decoder.failed());
    EXPECT_LT(bytes.size() - first.size(), first.size()) << "the second frame names by number";
}

// Encoder and decoder number the same names: non-ASCII and long names stay
// text, and past the table's limit every new name does.
TEST(Wire, NamesNumberedAlikeOnBothSides)
{
    Frame frame{FrameKind::Publish, 0, 3, "QUOTE", 7, "Quote", {}};
    frame.fields.AddUInt32(QString(LongestTabledName + 1, u'L'), 1);
    frame.fields.AddUInt32(QStringLiteral("名称"), 2);
    // The loop alone offers 100 names more than the table holds, so the last ones find it full and
    // must go out as text each time.
    for (std::uint32_t i = 0; i < LargestNameTable + 100; ++i)
        frame.fields.AddUInt32(QStringLiteral("F%1").arg(i), i);
    Frame changed = frame;
    changed.fields.AddUInt32(QStringLiteral("F0"), 99);
    // This name first appears once the table is full, so it stays text, while F0 beside it goes by
    // its number.
    changed.fields.AddUInt32(QStringLiteral("New"), 5);
    Frame reordered{FrameKind::Publish, 0, 3, "QUOTE", 7, "Quote", {}};
    for (const char* name : {"F2", "New", "F0", "F1"})
        reordered.fields.AddUInt32(QString::fromLatin1(name), 1);

    FrameEncoder encoder;
    FrameDecoder decoder;
    // The same names come back in other orders and with others missing, so a decoder that relied
    // on the position of a field in the frame before would fail here. One encoder and one decoder
    // serve all five frames, as on a real connection.
    for (const Frame& sent : {frame, changed, reordered, frame, reordered}) {
        decoder.feed(encoder.encode(sent));
        const std::optional<Frame> received = decoder.next();
        ASSERT_TRUE(received) << decoder.error().toStdString();
        EXPECT_EQ(*received, sent);
    }
}

// The fields of a publication are encoded once for every connection: one
// that has not had all its names yet gets them with their numbers.
TEST(Wire, SharedFieldsDecodeOnEveryConnection)
{
    Frame quote{FrameKind::Publish, 0, 3, "QUOTE", 7, "Quote", sampleFrame().fields};
    quote.fields.AddUInt32(QString(LongestTabledName + 1, u'L'), 1);
    quote.fields.AddUInt32(QStringLiteral("名称"), 2);
    Frame earlier{FrameKind::Publish, 0, 3, "QUOTE", 7, "Quote", {}};
    earlier.fields.AddUInt32(QStringLiteral("Price"), 1);
    const SharedFields shared(quote.fields);

    FrameEncoder fresh;
    FrameEncoder warm;
    FrameDecoder freshDecoder;
    FrameDecoder warmDecoder;
    // The warm connection now knows Price but none of the other names, while the fresh one knows
    // nothing. The same shared fields must serve both.
    warmDecoder.feed(warm.encode(earlier));
    ASSERT_TRUE(warmDecoder.next());
    // In the first round the missing names travel with their numbers. In the second both
    // connections know them, and the numbers alone must be enough.
    for (int round = 0; round < 2; ++round) {
        for (auto [encoder, decoder] : {std::pair{&fresh, &freshDecoder}, std::pair{&warm, &warmDecoder}}) {
            QByteArray bytes;
            encoder->appendTo(bytes, quote, shared);
            decoder->feed(bytes);
            const std::optional<Frame> received = decoder->next();
            ASSERT_TRUE(received) << decoder->error().toStdString();
            EXPECT_EQ(*received, quote) << "round " << round;
        }
    }
    QByteArray again;
    // By now all names that can be numbered are known to this encoder, so neither call changes its
    // table and the two results can be compared byte by byte.
    fresh.appendTo(again, quote, shared);
    EXPECT_EQ(again, fresh.encode(quote)) << "the shared bytes are what the connection's encoder writes";
}

// The smallest rows a real reply carries, one small field each, decode in any
// number: their index is larger than their bytes, but within bounds.
TEST(Wire, ManyRowsOfOneSmallFieldDecode)
{
    std::vector<TDFieldSet> rows(100000);
    for (TDFieldSet& row : rows)
        row.AddUInt32(QStringLiteral("N"), 1);
    Frame frame{FrameKind::Reply, 1, 1, "QUOTE", 7, "Quote", {}};
    frame.fields.AddSequence(QStringLiteral("Rows"), TDSequence(std::move(rows)));
    FrameEncoder encoder;
    FrameDecoder decoder;
    decoder.feed(encoder.encode(frame));
    // The second copy names N by its number alone, so its rows are even smaller than those of the
    // first.
    decoder.feed(encoder.encode(frame));
    for (int i = 0; i < 2; ++i) {
        const std::optional<Frame> received = decoder.next();
        ASSERT_TRUE(received) << decoder.error().toStdString();
        EXPECT_EQ(received->fields.GetSequence(QStringLiteral("Rows")).Size(), 100000);
    }
}

// A decoder told not to pool a peer's names leaves the process's pool as it
// was, and the names still serve, as text or by the numbers sent with them.
TEST(Wire, ADecoderThatPoolsNoNamesStillDecodesThem)
{
    const Frame frame{FrameKind::Request, 1, 1, "QUOTE", 7, "Quote", {}};
    QCborArray fields;
    fields.append(QCborArray{QStringLiteral("UnpooledPlain"), static_cast<int>(FieldType::UInt32), 5});
    QByteArray body = cborBody(frame, fields);
    // This frame is built by hand with its length in front, because the encoder would send the
    // name with a number and this case needs it as plain text.
    QByteArray stream(4, '\0');
    qToLittleEndian<quint32>(static_cast<quint32>(body.size()), stream.data());
    stream += body;
    FrameEncoder encoder;
    Frame numbered = frame;
    numbered.fields.AddUInt32(QStringLiteral("UnpooledNumbered"), 6);
    stream += encoder.encode(numbered);  // the name with its number
    stream += encoder.encode(numbered);  // by the number alone

    FrameDecoder decoder;
    // Set before any bytes are fed, so that it holds from the first frame on.
    decoder.setPoolingNames(false);
    decoder.feed(stream);
    const std::optional<Frame> plain = decoder.next();
    ASSERT_TRUE(plain) << decoder.error().toStdString();
    EXPECT_EQ(plain->fields.GetUInt32(QStringLiteral("UnpooledPlain")), 5u);
    // Only this name can show that the pool is untouched. It was written as raw CBOR, whereas
    // UnpooledNumbered went through a field set and an encoder in this same process, which may
    // pool it themselves.
    EXPECT_FALSE(name_pool::find(u"UnpooledPlain")) << "the pool is as it was";
    for (int i = 0; i < 2; ++i) {
        const std::optional<Frame> received = decoder.next();
        ASSERT_TRUE(received) << decoder.error().toStdString() << " frame " << i;
        EXPECT_EQ(received->fields.GetUInt32(QStringLiteral("UnpooledNumbered")), 6u);
    }
}

// A server sends some frames encoded on their own, on other threads, between
// those of the connection's encoder: their names must not shift the numbers.
TEST(Wire, FramesEncodedOnTheirOwnLeaveTheNumbersAlone)
{
    Frame numbered{FrameKind::Publish, 0, 3, "QUOTE", 7, "Quote", {}};
    numbered.fields.AddUInt32(QStringLiteral("Price"), 1);
    Frame plain{FrameKind::Reply, 5, 1, "FILE", 1, "File", {}};
    plain.fields.AddUInt32(QStringLiteral("ErrCode"), 0);
    Frame later = numbered;
    later.fields.AddUInt32(QStringLiteral("Volume"), 2);

    FrameEncoder encoder;
    FrameDecoder decoder;
    // A braced list is evaluated from left to right, so the numbers are given in the order of
    // sending. Volume gets its number after the plain frame was made; if ErrCode had used one up
    // on either side, Volume would no longer match.
    for (const QByteArray& bytes : {encoder.encode(numbered), encodeFrame(plain), encoder.encode(later)})
        decoder.feed(bytes);
    for (const Frame& sent : {numbered, plain, later}) {
        const std::optional<Frame> received = decoder.next();
        ASSERT_TRUE(received) << decoder.error().toStdString();
        EXPECT_EQ(*received, sent);
    }
}

TEST(Wire, NumberOfNoNameFailsTheDecoder)
{
    FrameEncoder encoder;
    encoder.encode(sampleFrame());
    // The second encoding refers to names by number, and the first, which carried the names, was
    // thrown away. The numbers therefore mean nothing to any reader of these bytes.
    const QByteArray numbered = encoder.encode(sampleFrame());
    EXPECT_THROW(decodeFrameBody(QByteArrayView(numbered).sliced(4)), FieldError) << "the numbers of another stream";

    FrameDecoder decoder;
    decoder.feed(numbered);
    EXPECT_FALSE(decoder.next());
    EXPECT_TRUE(decoder.failed());
}

TEST(Wire, DamagedStreamsFailTheDecoder)
{
    const QByteArray good = encodeFrame(sampleFrame());
    QByteArray huge(4, '\0');
    // Only the prefix is sent, one above the limit. The decoder must fail on it at once instead of
    // waiting for a body of that size.
    qToLittleEndian<quint32>(MaxFrameBody + 1, huge.data());
    // The prefix promises five bytes and five follow, so the frame is complete, but "h" is 0x68,
    // the head of a text of eight bytes and not of a map. The size 9 is given because of the zero
    // bytes.
    QByteArray garbage("\x05\x00\x00\x00hello", 9);
    QByteArray flipped = good;
    flipped[good.size() / 2] = static_cast<char>(flipped[good.size() / 2] ^ 0x55);

    for (const QByteArray& bytes : {huge, garbage, flipped}) {
        FrameDecoder decoder;
        decoder.feed(bytes);
        std::optional<Frame> frame;
        try {
            frame = decoder.next();
        } catch (...) {
            FAIL() << "the decoder never throws";
        }
        // A flipped byte may still decode; anything else must fail.
        if (!frame) {
            // Without a frame the decoder must report failure, or the caller would take the damage
            // for a frame that is still on its way.
            EXPECT_TRUE(decoder.failed());
        }
    }
    FrameDecoder truncated;
    truncated.feed(good.left(good.size() - 1));
    // One byte is missing, so this is an unfinished frame and not a damaged one, and the decoder
    // must stay usable.
    EXPECT_FALSE(truncated.next());
    EXPECT_FALSE(truncated.failed()) << "waits for the rest";
}

namespace {

// A body around the given CBOR of its fields, and of one more entry if given.
QByteArray bodyWith(const QByteArray& fields, const QByteArray& extraEntry = {})
{
    // a7 and a8 open a map of seven and of eight entries. The count has to agree with what
    // follows, or the body would be refused for a reason the test does not mean.
    QByteArray body = QByteArray::fromHex(extraEntry.isEmpty() ? "a7" : "a8");
    body += QByteArray::fromHex("646b696e6402"                // "kind": 2
                                "6373657100"                  // "seq": 0
                                "676368616e6e656c01"          // "channel": 1
                                "67736572766963656151"        // "service": "Q"
                                "656d7367496401"              // "msgId": 1
                                "64747970656154"              // "type": "T"
                                "666669656c6473");            // "fields":
    return body + fields + extraEntry;
}

// A list of one sequence nesting the entries depth levels deep.
QByteArray nestedSequences(int depth)
{
    QByteArray fields = QByteArray::fromHex("80");
    for (int i = 0; i < depth; ++i)
        fields = QByteArray::fromHex("81836153") + char(FieldType::Sequence) + QByteArray::fromHex("81") + fields;
    return fields;
}

}  // namespace

// Hostile bodies: each is refused as damaged, however much it claims.
TEST(Wire, BodiesThatClaimMoreThanTheyHoldAreRefused)
{
    const QByteArray uint32Type(1, char(FieldType::UInt32));
    // The head of a tag with a two-byte number. It marks a name sent as a pair of number and text,
    // which the cases below break in several ways.
    const QByteArray newName = QByteArray::fromHex("d97a6e");
    // The bodies accepted first show that the frame around the fields is sound, so a refusal
    // further down comes from what that case breaks.
    ASSERT_EQ(decodeFrameBody(bodyWith(QByteArray::fromHex("81836141") + uint32Type + "\x05")).fields.GetUInt32("A"), 5u);
    ASSERT_NO_THROW(decodeFrameBody(bodyWith(nestedSequences(8))));
    const auto emptySets = [](std::uint32_t count) {
        QByteArray sequence = QByteArray::fromHex("81836153") + char(FieldType::Sequence) + "\x9a" + QByteArray(4, '\0');
        // Five bytes of field head and the 9a of a four-byte count come first, so the count starts
        // at offset 6. CBOR counts are big-endian, unlike the length prefix of a frame.
        qToBigEndian<quint32>(count, sequence.data() + 6);
        // An empty set is the single byte 80, so the count is truthful here. What the large case
        // tests is how much the decoder builds from so few bytes.
        return bodyWith(sequence + QByteArray(count, '\x80'));
    };
    ASSERT_EQ(decodeFrameBody(emptySets(1000)).fields.GetSequence("S").Size(), 1000) << "a few empty sets are fine";
    const auto emptySequences = [](std::uint32_t count) {
        QByteArray fields = "\x9a" + QByteArray(4, '\0');
        qToBigEndian<quint32>(count, fields.data() + 1);
        // Each field takes five bytes and again the counts are true; the names are all S, so the
        // fields are repeats of one another.
        for (std::uint32_t i = 0; i < count; ++i)
            fields += QByteArray::fromHex("836153") + char(FieldType::Sequence) + "\x80";
        return bodyWith(fields);
    };
    // The first field gives A the number 65535 with the value 5, and the second uses that number
    // with the value 6. As a repeat it replaces the value, hence the 6. The refused case below
    // uses 65536, one more.
    const Frame numbered = decodeFrameBody(
        bodyWith("\x82\x83" + newName + "\x82\x19\xff\xff\x61\x41" + uint32Type + "\x05\x83\x19\xff\xff" + uint32Type + "\x06"));
    ASSERT_EQ(numbered.fields.GetUInt32("A"), 6u) << "a name sent with its number, then by the number";

    // The false counts go far past the bytes: 7fffffff claims 2147483647 fields where one follows,
    // and the string claims 2^64 - 1 bytes, which a signed size can't hold. Among the names, one
    // has 65 characters, one holds the two bytes c3a9, and one pair gives the number 7 first to A
    // and then to B.
    const struct {
        const char* what;
        QByteArray body;
    } cases[] = {
        {"a field count beyond the bytes",
         bodyWith(QByteArray::fromHex("9a7fffffff836141") + uint32Type + "\x05")},
        {"a sequence count beyond the bytes",
         bodyWith(QByteArray::fromHex("81836153") + char(FieldType::Sequence) + QByteArray::fromHex("9a00ffffff80"))},
        {"a string beyond the bytes", bodyWith(QByteArray::fromHex("81837bffffffffffffffff"))},
        {"sequences nested too deeply", bodyWith(nestedSequences(40))},
        {"an unknown entry nested too deeply",
         bodyWith(QByteArray::fromHex("80"), QByteArray::fromHex("6178") + QByteArray(40, '\x81') + QByteArray::fromHex("80"))},
        {"a numbered name that is too long", bodyWith("\x81\x83" + newName + "\x82\x07\x78\x41" + QByteArray(65, 'A') + uint32Type + "\x05")},
        {"a numbered name that is no ASCII", bodyWith("\x81\x83" + newName + QByteArray::fromHex("820762c3a9") + uint32Type + "\x05")},
        {"the number of no name", bodyWith(QByteArray::fromHex("818300") + uint32Type + "\x05")},
        {"a name numbered twice",
         bodyWith("\x82\x83" + newName + "\x82\x07\x61\x41" + uint32Type + "\x05\x83" + newName + "\x82\x07\x61\x42" + uint32Type + "\x05")},
        {"a name number beyond any pool", bodyWith("\x81\x83" + newName + QByteArray::fromHex("821a000100006141") + uint32Type + "\x05")},
        {"a body of little but empty sets", emptySets(200000)},
        {"a body of little but empty sequences", emptySequences(100000)},
        {"a numbered name without its number", bodyWith("\x81\x83" + newName + "\x81\x61\x41" + uint32Type + "\x05")},
        {"a name with another tag", bodyWith(QByteArray::fromHex("8183c16141") + uint32Type + "\x05")},
    };
    // The type of the exception counts: a std::bad_alloc from reserving room for a claimed count
    // would fail the check too.
    for (const auto& c : cases)
        EXPECT_THROW(decodeFrameBody(c.body), FieldError) << c.what;
}

// Connections that number ever new names fill the process's pool of name
// texts; past its limit (65,536 texts), names still decode, made like other
// texts.
TEST(Wire, NamesDecodeWhenThePoolOfNameTextsIsFull)
{
    // Two connections beyond the plain quotient make up for the names each one leaves out and for
    // rounding. With a table of 1,024 names, for example, 66 connections would bring 1,022 names
    // each, 67,452 in all.
    constexpr int Connections = 65536 / LargestNameTable + 2;
    for (int connection = 0; connection < Connections; ++connection) {
        Frame frame{FrameKind::Publish, 0, 1, "QUOTE", 1, "Quote", {}};
        for (std::uint32_t i = 0; i + 2 < LargestNameTable; ++i)
            frame.fields.AddUInt32(QStringLiteral("Pool%1_%2").arg(connection).arg(i), i);
        FrameEncoder encoder;
        FrameDecoder decoder;
        const QByteArray first = encoder.encode(frame);
        // The first frame brings the names with their numbers and the second uses the numbers, so
        // both ways are tried before and after the pool is full.
        decoder.feed(first + encoder.encode(frame));
        for (int sent = 0; sent < 2; ++sent) {
            const std::optional<Frame> received = decoder.next();
            ASSERT_TRUE(received) << decoder.error().toStdString();
            ASSERT_EQ(*received, frame) << "connection " << connection << ", frame " << sent;
        }
    }
}
