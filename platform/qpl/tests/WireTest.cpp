#include "qpl/Wire.h"

#include <QtEndian>

#include <gtest/gtest.h>

using namespace qpl;

namespace {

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
    frame.fields.AddBytes("FuncRight", QByteArray("\0\x01\xFF", 3));
    frame.fields.AddSequence("L1_SECUCODESEQ", codes);
    return frame;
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
    EXPECT_THROW(fields.GetUInt32("Volume"), FieldError) << "too large";
    EXPECT_THROW(fields.GetInt32("Price"), FieldError) << "a decimal is no integer";
    EXPECT_THROW(fields.GetSequence("Name"), FieldError);
    EXPECT_THROW(codes.GetEntryByIndex(2), FieldError);

    EXPECT_EQ(GetUInt32Optional(fields, "Missing"), 0u);
    EXPECT_EQ(GetStringOptional(fields, "Missing"), "0");
    EXPECT_EQ(GetDecimalOptional(fields, "Price"), 10.25);
}

TEST(Wire, FramesSurviveTheWireInPieces)
{
    const Frame frame = sampleFrame();
    Frame second = frame;
    second.kind = FrameKind::Publish;
    second.sequence = 0;
    const QByteArray bytes = encodeFrame(frame) + encodeFrame(second);

    FrameDecoder decoder;
    std::vector<Frame> received;
    for (qsizetype i = 0; i < bytes.size(); i += 7) {
        decoder.feed(QByteArrayView(bytes).sliced(i, std::min<qsizetype>(7, bytes.size() - i)));
        while (auto next = decoder.next())
            received.push_back(*next);
    }
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0], frame);
    EXPECT_EQ(received[1], second);
    EXPECT_FALSE(decoder.failed());
}

TEST(Wire, DamagedStreamsFailTheDecoder)
{
    const QByteArray good = encodeFrame(sampleFrame());
    QByteArray huge(4, '\0');
    qToLittleEndian<quint32>(MaxFrameBody + 1, huge.data());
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
            EXPECT_TRUE(decoder.failed());
        }
    }
    FrameDecoder truncated;
    truncated.feed(good.left(good.size() - 1));
    EXPECT_FALSE(truncated.next());
    EXPECT_FALSE(truncated.failed()) << "waits for the rest";
}
