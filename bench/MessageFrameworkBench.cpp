// The message framework against the data server over loopback: request round
// trips of one role, and a burst of 5,000 quote field sets of 60 fields pushed
// by the server, decoded and handed to a role's end-of-update event; and the
// decoding of the largest frame a client may send, which the server's thread
// does.
// Targets (medians): a round trip 30 µs, a burst 8 ms.
#include "Loopback.h"

#include "qpl/DataRole.h"
#include "qpl/Wire.h"

#include <QCoreApplication>
#include <QThread>

#include <benchmark/benchmark.h>

#include <atomic>
#include <optional>
#include <semaphore>
#include <vector>

using namespace qpl;
using dataserver::DataServer;

namespace {

const QString Quotes = QStringLiteral("QUOTE");
constexpr std::uint32_t Level1 = 7;
const QString BurstCode = QStringLiteral("600000");
constexpr int BurstSize = 5000;

// A plain request gets its "Code" back; a subscription command names the
// codes of its "L1_SECUCODESEQ".
TDFieldSet answerQuote(dataserver::Session&, dataserver::Request& request)
{
    TDFieldSet reply;
    if (!request.isSubscriptionCommand()) {
        reply.AddAscii(QStringLiteral("Echo"), request.fields().GetAscii(QStringLiteral("Code")));
        return reply;
    }
    QStringList codes;
    const TDSequence sequence = request.fields().GetSequence(QStringLiteral("L1_SECUCODESEQ"));
    for (const TDFieldSet& entry : sequence.entries())
        codes << entry.GetAscii(QStringLiteral("CodeNum"));
    request.nameItems(codes);
    return reply;
}

// A level-1 quote of 60 fields, as a quote service pushes it.
TDFieldSet quoteRecord(int index)
{
    TDFieldSet quote;
    const double last = 10.0 + index % 100 * 0.01;
    quote.AddAscii(QStringLiteral("CodeNum"), BurstCode);
    quote.AddUtf8(QStringLiteral("CodeName"), QStringLiteral("浦发银行"));
    quote.AddUInt32(QStringLiteral("MarketType"), 1);
    quote.AddUInt32(QStringLiteral("TradeDate"), 20240315);
    quote.AddUInt32(QStringLiteral("TradeTime"), 93000 + static_cast<std::uint32_t>(index));
    quote.AddInt32(QStringLiteral("Status"), 0);
    quote.AddUInt64(QStringLiteral("Sequence"), static_cast<std::uint64_t>(index));
    for (const char* name : {"PreClose", "Open", "High", "Low", "Last", "Change", "ChangeRatio", "Amplitude",
                             "TurnoverRate", "PE", "AveragePrice"})
        quote.AddDecimal(QString::fromLatin1(name), last);
    for (const char* name : {"Volume", "Amount", "TradeCount", "CurrentVolume"})
        quote.AddUInt64(QString::fromLatin1(name), 1000000ull + static_cast<std::uint64_t>(index));
    for (int level = 1; level <= 10; ++level) {
        const QString n = QString::number(level);
        quote.AddDecimal(QStringLiteral("BidPrice") + n, last - level * 0.01);
        quote.AddUInt64(QStringLiteral("BidVolume") + n, 100ull * static_cast<std::uint64_t>(level));
        quote.AddDecimal(QStringLiteral("AskPrice") + n, last + level * 0.01);
        quote.AddUInt64(QStringLiteral("AskVolume") + n, 200ull * static_cast<std::uint64_t>(level));
    }
    quote.AddUInt32(QStringLiteral("HaltFlag"), 0);
    return quote;
}

// The server of a benchmark answers the roles' quote requests and
// subscriptions.
void serveQuotes(DataServer& server)
{
    server.registerHandler(Quotes, Level1, answerQuote);
}

// A role whose end-of-update event counts what it receives and wakes the
// benchmark when the count reaches the target.
class CountingRole {
public:
    explicit CountingRole(const QString& typeName)
    {
        role_.SetSVCNameValue(Quotes);
        role_.SetAPPMessageID(Level1);
        role_.SetAppMessageTypeName(typeName);
        role_.SetComponentName(typeName);
        role_.SetOnAPPParamEvent([](TDMessage& msg, const QString& params, bool&) {
            if (params != BurstCode) {
                msg.AddAscii(QStringLiteral("Code"), params);
                return;
            }
            TDFieldSet entry;
            entry.AddAscii(QStringLiteral("CodeNum"), params);
            TDSequence codes;
            codes.AddEntry(entry);
            msg.AddUInt32(QStringLiteral("CommandType"), 0);
            msg.AddSequence(QStringLiteral("L1_SECUCODESEQ"), codes);
        });
        role_.SetOnEndDataUpdate([this](TQPLCComponent*, const TDMessage& msg) {
            benchmark::DoNotOptimize(msg.FieldCount());
            if (++received_ == target_)
                reached_.release();
        });
    }

    // count more events are to come before wait returns.
    void expect(long count) { target_ += count; }
    void send(const QString& params) { role_.SendCommand(params); }
    void wait() { reached_.acquire(); }

private:
    std::atomic<long> received_{0};
    std::atomic<long> target_{0};
    std::binary_semaphore reached_{0};
    TQPLAsynDataDownRole role_;  // last: gone before what its event uses
};

// One role, one request at a time: each iteration sends a request and waits
// for its reply.
void requestRoundTrip(benchmark::State& state)
{
    const bench::Loopback loopback(nullptr, serveQuotes);
    CountingRole role(QStringLiteral("REQ_ROUNDTRIP"));
    const QString code = QStringLiteral("000001");
    for (auto _ : state) {
        role.expect(1);
        role.send(code);
        role.wait();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(requestRoundTrip)->UseRealTime();

// Each iteration: the server publishes 5,000 quotes to the subscribed role;
// it ends when the role's event has had the last one.
void publishBurst(benchmark::State& state)
{
    std::vector<TDFieldSet> quotes;
    for (int i = 0; i < BurstSize; ++i)
        quotes.push_back(quoteRecord(i));
    bench::Loopback loopback(nullptr, serveQuotes);
    CountingRole role(QStringLiteral("SUB_BURST"));
    role.expect(1);
    role.send(BurstCode);
    role.wait();

    for (auto _ : state) {
        role.expect(BurstSize);
        loopback.server().call([&](DataServer& server) {
            for (const TDFieldSet& quote : quotes)
                server.publish(Quotes, Level1, BurstCode, quote);
        });
        role.wait();
    }
    state.SetItemsProcessed(state.iterations() * BurstSize);
}
BENCHMARK(publishBurst)->Unit(benchmark::kMillisecond)->UseRealTime();

// The wire alone, without threads or sockets: the burst's frames encoded, and
// the byte stream they make cut into frames again.
std::vector<Frame> burstFrames()
{
    std::vector<Frame> frames;
    for (int i = 0; i < BurstSize; ++i)
        frames.push_back({FrameKind::Publish, 0, 1, Quotes, Level1, QStringLiteral("SUB_BURST"), quoteRecord(i)});
    return frames;
}

void encodeBurst(benchmark::State& state)
{
    const std::vector<Frame> frames = burstFrames();
    for (auto _ : state) {
        FrameEncoder encoder;
        for (const Frame& frame : frames)
            benchmark::DoNotOptimize(encoder.encode(frame));
    }
    state.SetItemsProcessed(state.iterations() * BurstSize);
}
BENCHMARK(encodeBurst)->Unit(benchmark::kMillisecond);

void decodeBurst(benchmark::State& state)
{
    QByteArray stream;
    FrameEncoder encoder;
    for (const Frame& frame : burstFrames())
        stream += encoder.encode(frame);
    for (auto _ : state) {
        FrameDecoder decoder;
        decoder.feed(stream);
        while (std::optional<Frame> frame = decoder.next())
            benchmark::DoNotOptimize(frame->fields.FieldCount());
    }
    state.SetItemsProcessed(state.iterations() * BurstSize);
    state.SetBytesProcessed(state.iterations() * stream.size());
}
BENCHMARK(decodeBurst)->Unit(benchmark::kMillisecond);

// A frame of the largest body a logged-in client may send, in shapes that
// cost its decoder much per byte: one block of bytes, rows of one small field,
// and rows of many fields.
enum class LargeShape { Bytes, SmallRows, WideRows };

TDFieldSet largeFrameFields(LargeShape shape)
{
    constexpr qsizetype Room = MaxFrameBody - 1024;
    TDFieldSet fields;
    switch (shape) {
    case LargeShape::Bytes:
        fields.AddBytes(QStringLiteral("Blob"), QByteArray(Room - 64, 'x'));
        return fields;
    case LargeShape::SmallRows: {
        std::vector<TDFieldSet> rows(Room / 8);
        for (TDFieldSet& row : rows)
            row.AddUInt32(QStringLiteral("N"), 1);
        fields.AddSequence(QStringLiteral("Rows"), TDSequence(std::move(rows)));
        return fields;
    }
    case LargeShape::WideRows: {
        std::vector<TDFieldSet> rows(Room / 1200, quoteRecord(1));
        fields.AddSequence(QStringLiteral("Rows"), TDSequence(std::move(rows)));
        return fields;
    }
    }
    return fields;
}

void decodeLargestFrame(benchmark::State& state)
{
    const Frame frame{FrameKind::Request, 1, 1, Quotes, Level1, QStringLiteral("Large"),
                      largeFrameFields(LargeShape(state.range(0)))};
    const QByteArray bytes = FrameEncoder().encode(frame);
    if (bytes.size() > qsizetype(MaxFrameBody)) {
        state.SkipWithError("the frame is larger than a client may send");
        return;
    }
    for (auto _ : state) {
        FrameDecoder decoder;
        decoder.feed(bytes);
        const std::optional<Frame> decoded = decoder.next();
        if (!decoded) {
            state.SkipWithError(decoder.error().toStdString().c_str());
            return;
        }
        benchmark::DoNotOptimize(decoded->fields.FieldCount());
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(decodeLargestFrame)
    ->ArgName("shape")
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMillisecond);

}  // namespace
