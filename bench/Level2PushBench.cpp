// Pushes under load: 200 clients, each subscribed to the snapshots of 50
// stocks, the level-2 now data of 10 of them and their level-2 ticks, on the
// replayed morning with the server's own push timers (every 100 ms). Each
// iteration moves the market a minute on and takes in every push that follows
// until the clients have been quiet for a second; a push's delay is the time
// from the move to its arrival, the timer's wait included (target: p99 under
// 500 ms, median of the repetitions).
#include "Loopback.h"
#include "ThreadCpu.h"

#include "DataServer/PasswordHash.h"
#include "DataServer/market/Market.h"
#include "DataServer/market/MarketType.h"

#include "qpl/Wire.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <stdexcept>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace qpl;
using bench::at0935;
using bench::marketMinute;
using bench::replayElapsed;
using bench::threadCpuSeconds;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int clientCount = 200;
constexpr int level1Codes = 50;
constexpr int level2Codes = 10;

QString userOf(int client)
{
    return QStringLiteral("load%1").arg(client);
}

QString passwordOf(int client)
{
    return userOf(client) + QStringLiteral("-pw");
}

// One client on a blocking socket of its own, read through poll().
class LoadClient {
public:
    explicit LoadClient(quint16 port) : socket_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0))
    {
        sockaddr_in server{};
        server.sin_family = AF_INET;
        server.sin_port = htons(port);
        server.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (socket_ < 0 || ::connect(socket_, reinterpret_cast<const sockaddr*>(&server), sizeof server) != 0)
            throw std::runtime_error("cannot connect");
    }
    ~LoadClient() { ::close(socket_); }
    LoadClient(const LoadClient&) = delete;
    LoadClient& operator=(const LoadClient&) = delete;

    int socket() const { return socket_; }

    void send(std::uint32_t channel, const QString& service, std::uint32_t messageId, const TDFieldSet& fields)
    {
        const QByteArray bytes = encodeFrame({FrameKind::Request, ++sequence_, channel, service, messageId,
                                              QStringLiteral("MessageType"), fields});
        for (qsizetype sent = 0; sent < bytes.size();) {
            const ssize_t n = ::send(socket_, bytes.constData() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL);
            if (n <= 0)
                throw std::runtime_error("cannot send");
            sent += n;
        }
    }
    // Reads what is there; returns the frames it completes.
    std::vector<Frame> read()
    {
        char buffer[65536];
        const ssize_t n = ::recv(socket_, buffer, sizeof buffer, MSG_DONTWAIT);
        if (n == 0)
            throw std::runtime_error("the server closed a connection");
        if (n > 0)
            decoder_.feed(QByteArray(buffer, qsizetype(n)));
        std::vector<Frame> frames;
        while (std::optional<Frame> frame = decoder_.next())
            frames.push_back(std::move(*frame));
        return frames;
    }
    // Reads what is there; returns how many frames it completes, without
    // decoding them: once the requests are answered only pushes come, and
    // the client's decoding would count in their delays.
    int countFrames()
    {
        char buffer[65536];
        const ssize_t n = ::recv(socket_, buffer, sizeof buffer, MSG_DONTWAIT);
        if (n == 0)
            throw std::runtime_error("the server closed a connection");
        if (n > 0)
            unread_.append(buffer, qsizetype(n));
        int frames = 0;
        qsizetype at = 0;
        while (unread_.size() - at >= 4) {
            const auto byte = [&](int i) { return quint32(quint8(unread_[at + i])) << (8 * i); };
            const qsizetype length = 4 + qsizetype(byte(0) | byte(1) | byte(2) | byte(3));
            if (unread_.size() - at < length)
                break;
            at += length;
            ++frames;
        }
        unread_.remove(0, at);
        return frames;
    }
    std::uint64_t lastSequence() const { return sequence_; }

private:
    int socket_;
    FrameDecoder decoder_;
    QByteArray unread_;
    std::uint64_t sequence_ = 0;
};

class Load {
public:
    explicit Load(quint16 port)
    {
        for (int i = 0; i < clientCount; ++i)
            clients_.push_back(std::make_unique<LoadClient>(port));
        for (const auto& client : clients_)
            polled_.push_back({client->socket(), POLLIN, 0});
    }

    LoadClient& client(int i) { return *clients_[size_t(i)]; }

    // Reads until every client has its replies up to its last request, and
    // the publications that follow until the clients are quiet for quiet.
    void awaitReplies(std::chrono::milliseconds quiet)
    {
        std::vector<std::uint64_t> answered(clients_.size(), 0);
        const auto done = [&] {
            for (size_t i = 0; i < clients_.size(); ++i)
                if (answered[i] < clients_[i]->lastSequence())
                    return false;
            return true;
        };
        while (readAll(done() ? quiet : std::chrono::seconds(60), [&](LoadClient& client, size_t i) {
            for (const Frame& frame : client.read())
                if (frame.kind == FrameKind::Reply)
                    answered[i] = std::max(answered[i], frame.sequence);
        })) {
        }
        if (!done())
            throw std::runtime_error("requests unanswered");
    }

    // The delays of the pushes that arrive until the clients are quiet for quiet.
    std::vector<double> pushDelays(Clock::time_point from, std::chrono::milliseconds quiet)
    {
        std::vector<double> delays;
        while (readAll(quiet, [&](LoadClient& client, size_t) {
            const int frames = client.countFrames();
            const double delay = std::chrono::duration<double, std::milli>(Clock::now() - from).count();
            delays.insert(delays.end(), size_t(frames), delay);
        })) {
        }
        return delays;
    }

private:
    // Waits up to patience for input; false when none came.
    template <class Take>
    bool readAll(std::chrono::milliseconds patience, Take take)
    {
        if (::poll(polled_.data(), polled_.size(), int(patience.count())) <= 0)
            return false;
        for (size_t i = 0; i < polled_.size(); ++i)
            if (polled_[i].revents != 0)
                take(*clients_[i], i);
        return true;
    }

    std::vector<std::unique_ptr<LoadClient>> clients_;
    std::vector<pollfd> polled_;
};

TDFieldSet codeEntry(const dataserver::Security& security)
{
    TDFieldSet entry;
    entry.AddAscii(QStringLiteral("CodeNum"), security.code);
    entry.AddUInt32(QStringLiteral("MarketType"), dataserver::market_type::toServer(security.marketType));
    return entry;
}

TDFieldSet subscription(const QString& sequence, const std::vector<const dataserver::Security*>& securities)
{
    TDSequence codes;
    for (const dataserver::Security* security : securities)
        codes.AddEntry(codeEntry(*security));
    TDFieldSet fields;
    fields.AddUInt32(QStringLiteral("CommandType"), 0);
    fields.AddSequence(sequence, codes);
    return fields;
}

TDFieldSet loginFields(int client)
{
    TDFieldSet request;
    request.AddUtf8(QStringLiteral("UserName"), userOf(client));
    request.AddAscii(QStringLiteral("Password"), QString::fromLatin1(dataserver::loginDigest(passwordOf(client))));
    request.AddUInt32(QStringLiteral("IsFreeUser"), 0);
    request.AddAscii(QStringLiteral("InstallVer"), QStringLiteral("5.0"));
    request.AddAscii(QStringLiteral("Version"), QStringLiteral("5.2"));
    request.AddAscii(QStringLiteral("MachineDigest"), QStringLiteral("0123456789ABCDEF0123456789ABCDEF"));
    return request;
}

// Each client's codes: shares of the market drawn at random, the first
// level2Codes of them also at level 2.
void subscribe(Load& load, const dataserver::Market& market)
{
    std::vector<const dataserver::Security*> shares;
    for (const dataserver::Security& security : market.universe().securities())
        if (dataserver::market_type::isAShare(security.marketType))
            shares.push_back(&security);
    std::mt19937 draws(75);
    for (int i = 0; i < clientCount; ++i) {
        std::vector<const dataserver::Security*> codes;
        std::sample(shares.begin(), shares.end(), std::back_inserter(codes), level1Codes, draws);
        std::shuffle(codes.begin(), codes.end(), draws);
        LoadClient& client = load.client(i);
        std::uint32_t channel = 1;
        client.send(channel++, QStringLiteral("L1_DIST"), 67009, subscription(QStringLiteral("L1_SECUCODESEQ"), codes));
        std::vector<const dataserver::Security*> shanghai;
        std::vector<const dataserver::Security*> shenzhen;
        for (int k = 0; k < level2Codes; ++k) {
            const dataserver::Security* code = codes[size_t(k)];
            const bool inShanghai = dataserver::market_type::isShanghai(code->marketType);
            (inShanghai ? shanghai : shenzhen).push_back(code);
            TDFieldSet ticks = subscription(QStringLiteral("L2_SECUCODESEQ"), {code});
            ticks.AddUInt32(QStringLiteral("DataNum"), 50);
            client.send(channel++, inShanghai ? QStringLiteral("L2_SH_DIST") : QStringLiteral("L2_SZ_DIST"), 61005,
                        ticks);
        }
        if (!shanghai.empty())
            client.send(channel++, QStringLiteral("L2_SH_DIST"), 61002,
                        subscription(QStringLiteral("L2_SECUCODESEQ"), shanghai));
        if (!shenzhen.empty())
            client.send(channel++, QStringLiteral("L2_SZ_DIST"), 61002,
                        subscription(QStringLiteral("L2_SECUCODESEQ"), shenzhen));
    }
}

double processCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
           + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

double percentile(std::vector<double> values, double part)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, size_t(part * double(values.size())))];
}

void pushesUnderLoad(benchmark::State& state)
{
    replayElapsed = at0935;
    dataserver::ServerConfig config;
    config.port = 0;
    config.httpPort = 0;
    bench::useReplay(config);
    config.pushInterval = std::chrono::milliseconds(100);
    config.limits.connectionsPerAddress = clientCount;
    for (int i = 0; i < clientCount; ++i)
        config.accounts.push_back({userOf(i), QString::number(20000 + i),
                                   dataserver::hashPassword(dataserver::loginDigest(passwordOf(i)), 1000),
                                   dataserver::AccountState::Active,
                                   {QStringLiteral("Standard"), {{100, 1, -1, {}, QStringLiteral("Standard")}}, {}}});
    dataserver::ServerThread server(std::move(config));
    QString error;
    if (!server.start(&error))
        throw std::runtime_error(error.toStdString());

    Load load(server.port());
    for (int i = 0; i < clientCount; ++i)
        load.client(i).send(0, QStringLiteral("LOGIN"), 10012, loginFields(i));
    load.awaitReplies(std::chrono::milliseconds(0));
    const dataserver::Market* market = nullptr;
    server.call([&](dataserver::DataServer& s) { market = &s.market(); });
    subscribe(load, *market);
    load.awaitReplies(std::chrono::seconds(2));  // and the first publications of the subscriptions

    std::vector<double> delays;
    double cpu = 0;
    for (auto _ : state) {
        const double cpuStart = processCpuSeconds() - threadCpuSeconds();
        const Clock::time_point start = Clock::now();
        replayElapsed += marketMinute;
        const std::vector<double> round = load.pushDelays(start, std::chrono::seconds(1));
        // Until the last push: the quiet second after it is not the server's work.
        const double last = round.empty() ? 0 : round.back();
        cpu += processCpuSeconds() - threadCpuSeconds() - cpuStart;
        state.SetIterationTime(last / 1000);
        delays.insert(delays.end(), round.begin(), round.end());
    }
    state.counters["pushes per minute"] = double(delays.size()) / double(state.iterations());
    state.counters["delay p50 ms"] = percentile(delays, 0.5);
    state.counters["delay p99 ms"] = percentile(delays, 0.99);
    // What a market minute costs the server, on every thread but the clients'.
    state.counters["server CPU ms per minute"] = 1000 * cpu / double(state.iterations());
}
BENCHMARK(pushesUnderLoad)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(3);

}  // namespace
