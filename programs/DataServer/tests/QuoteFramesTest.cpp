// The bytes a burst of snapshot publications puts on the wire, pinned: the
// feed's field sets and the frame encoder may be made faster, never different.
#include "DataServer/market/MarketType.h"
#include "DataServer/market/QuoteSnapshot.h"
#include "DataServer/market/Universe.h"
#include "DataServer/services/QuoteFields.h"

#include "qpl/Wire.h"

#include <QCryptographicHash>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace dataserver;

namespace {

Security stock()
{
    return {QStringLiteral("600000"), 10, QStringLiteral("PFBank"), 10.5, 1'000'000'000, false};
}

Security componentIndex()
{
    return {QStringLiteral("399001"), market_type::shenzhenIndex, QStringLiteral("SZ Component"), 9000, 0, false};
}

QuoteSnapshot stockQuote(int minute)
{
    QuoteSnapshot quote;
    quote.moment = 93500 + 100 * minute;
    quote.previousClose = 10.5;
    quote.last = 10.61 + 0.01 * minute;
    quote.open = 10.52;
    quote.high = 10.7;
    quote.low = 10.49;
    quote.volume = 1'234'500 + 1000 * minute;
    quote.amount = 13'000'000.25;
    quote.lastVolume = 1'200'000;
    quote.bids = {{{10.6, 300}, {10.59, 1200}, {10.58, 4500}}};  // a book shorter than five levels
    quote.asks = {{{10.62, 100}, {10.63, 2000}, {10.64, 700}, {10.65, 800}, {10.66, 9000}}};
    quote.totalBidVolume = 80'000;
    quote.totalAskVolume = 95'000;
    quote.outsideVolume = 80'000;  // what "TotalBuyVol" and "TotalSellVol" carry
    quote.insideVolume = 95'000;
    return quote;
}

QuoteSnapshot indexQuote()
{
    QuoteSnapshot quote;
    quote.moment = 93600;
    quote.previousClose = 9000;
    quote.last = 9012.34;
    quote.open = 8999.5;
    quote.high = 9020;
    quote.low = 8990.25;
    quote.volume = 5'000'000'000;
    quote.amount = 6.5e10;
    quote.totalBidVolume = 12'000'000;
    quote.totalAskVolume = 13'000'000;
    quote.upCount = 300;
    quote.downCount = 150;
    quote.sameCount = 50;
    quote.equalWeighted = 0.37;
    return quote;
}

qpl::Frame publication(std::uint32_t channel, const qpl::TDFieldSet& fields)
{
    return {qpl::FrameKind::Publish, 0, channel, QStringLiteral("L1_HQ"), 67001, QStringLiteral("SUB_HQ_NOWEX"), fields};
}

std::string hexDigest(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex().toStdString();
}

TEST(QuoteFrames, BurstOfSnapshotsKeepsItsBytes)
{
    // The first frame names every field, the second numbers them, the third
    // names the index's own fields among numbered ones. The numbers are those
    // of the process's pool of names, which depend on what the program
    // numbered before: the burst's bytes are pinned as the frames decode.
    const std::vector<qpl::Frame> frames = {
        publication(3, quote_fields::now(stock(), stockQuote(0))),
        publication(3, quote_fields::now(stock(), stockQuote(1))),
        publication(4, quote_fields::now(componentIndex(), indexQuote())),
    };
    qpl::FrameEncoder encoder;
    std::vector<QByteArray> encoded;
    QByteArray stream;
    for (const qpl::Frame& frame : frames)
        stream += encoded.emplace_back(encoder.encode(frame));
    EXPECT_LT(encoded[1].size(), encoded[0].size() * 2 / 3) << "the second frame gives names by number";

    qpl::FrameDecoder decoder;
    decoder.feed(stream);
    QByteArray decoded;
    for (const qpl::Frame& frame : frames) {
        const std::optional<qpl::Frame> received = decoder.next();
        ASSERT_TRUE(received) << decoder.error().toStdString();
        EXPECT_EQ(*received, frame);
        decoded += qpl::encodeFrame(*received);
    }
    EXPECT_FALSE(decoder.next());
    EXPECT_EQ(decoded.size(), 1757);
    EXPECT_EQ(hexDigest(decoded), "24081bb97af84067f9ee9ff2bb4a7a5ade93c15156d11005b8e0c592a621e3c4");
}

TEST(QuoteFrames, FrameOnItsOwnKeepsItsBytes)
{
    const QByteArray bytes = qpl::encodeFrame(publication(3, quote_fields::now(stock(), stockQuote(0))));
    EXPECT_EQ(bytes.size(), 691);
    EXPECT_EQ(hexDigest(bytes), "d672ae6c4222a7016b086fe75f2466b59f7627e1630b9c41d1ac7f59fdff21c1");
}

}  // namespace
