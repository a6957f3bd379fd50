/*
 * Checks the size limit of a frame body from both sides: the largest reply must fit through
 * encodeFrame and FrameDecoder, and a larger body must end the connection. Sizes here count the
 * body alone, so the four bytes of the length word are taken off an encoded frame before
 * comparing.
 */
#include "QplFixture.h"

#include "qpl/Wire.h"

#include <QtEndian>

#include <gtest/gtest.h>

using namespace qpl;
using namespace qpltest;

namespace {

// A list of the full market, the largest reply there is: 5,000 securities of
// 60 fields, named as long as real ones are.
Frame fullMarketReply()
{
    TDSequence securities;
    for (int code = 0; code < 5000; ++code) {
        TDFieldSet security;
        security.AddAscii(QStringLiteral("CodeNum"), QStringLiteral("%1").arg(600000 + code));
        security.AddUInt32(QStringLiteral("MarketType"), 0x10001);
        security.AddUtf8(QStringLiteral("SecuName"), QStringLiteral("浦发银行"));
        // Fields 3 to 59 are 57 decimals, which with the three above make 60.
        for (int field = 3; field < 60; ++field)
            security.AddDecimal(QStringLiteral("BuyPrice%1Ex").arg(field), 1234.5678 + code + field / 7.0);
        securities.AddEntry(security);
    }
    Frame frame{FrameKind::Reply, 1, 1, QStringLiteral("QUOTE"), 1, QStringLiteral("MessageType"), {}};
    frame.fields.AddUInt32(QStringLiteral("ErrCode"), 0);
    frame.fields.AddSequence(QStringLiteral("SecuList"), securities);
    return frame;
}

// The length word of a frame body, with no body after it.
QByteArray frameHead(quint32 bodyLength)
{
    QByteArray head(4, '\0');
    qToLittleEndian(bodyLength, head.data());
    return head;
}

class ServerFrames : public QplFixture {};

}  // namespace

TEST(FrameLimit, HoldsTheLargestReply)
{
    const Frame reply = fullMarketReply();
    const QByteArray bytes = encodeFrame(reply);
    EXPECT_LE(bytes.size() - 4, qsizetype{MaxFrameBody});
    FrameDecoder decoder;
    decoder.feed(bytes);
    const std::optional<Frame> decoded = decoder.next();
    ASSERT_TRUE(decoded) << decoder.error().toStdString();
    const TDSequence securities = decoded->fields.GetSequence(QStringLiteral("SecuList"));
    EXPECT_EQ(securities.entries().size(), 5000u);
}

TEST(FrameLimit, ABoundedEncodingGivesNothingPastItsBound)
{
    const Frame reply = fullMarketReply();
    const QByteArray whole = encodeFrame(reply);
    const auto body = static_cast<std::uint32_t>(whole.size() - 4);
    // The bound is inclusive: a body of exactly that size is encoded, and one byte less gives
    // nothing instead of a cut frame.
    EXPECT_EQ(encodeFrame(reply, body), whole);
    EXPECT_EQ(encodeFrame(reply, body - 1), std::nullopt);
    EXPECT_EQ(encodeFrame(reply, 1024), std::nullopt);
}

TEST_F(ServerFrames, LargerThanTheLargestReplyCloseTheConnection)
{
    // Larger than any real reply, well within what once was allowed.
    server_.sendRaw(0, frameHead(24 * 1024 * 1024));
    EXPECT_TRUE(logShows(QStringLiteral("damaged data")));
    EXPECT_TRUE(waitUntil([&] { return server_.sessionCount() == 2; })) << "the client connects again";
}
