// The start-up registration of the code tables from the stand-in market's
// replies (about 5,000 securities, 100,000 board memberships): into an empty
// user database (target: 3 s) and into one that holds them already, so that
// nothing changes (target: 300 ms). The replies are fetched once over
// loopback; each round hands them to the data module's reply handlers as the
// framework's reply thread does.
#include "Loopback.h"
#include "UserDatabases.h"

#include "QuoteStore/handshake/Handshake.h"
#include "QuoteStore/module/QuoteStore.h"
#include "QuoteStore/wire/DataRoles.h"

#include "ZorPlugInterface/contract/ServiceGlobals.h"

#include <QCoreApplication>
#include <QDir>
#include <QThread>

#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <mutex>
#include <optional>

using namespace QuoteStore;

namespace {

// The five table replies as the server sends them for a terminal without tables.
struct TTableReplies {
    qpl::TDMessage codeList;
    qpl::TDMessage prevCloses;
    qpl::TDMessage boards;
    qpl::TDMessage memberships;
    qpl::TDMessage boardKinds;
};

const TDataRoleDef TableRoles[] = {
    {.name = "codeList", .service = "SECUCODELIST_DIST", .messageId = 85003, .typeName = "REQ_SECUCODELIST",
     .modelFile = "SecuCodeList_Dist.xml"},
    {.name = "prevCloses", .service = "SECUCODELIST_DIST", .messageId = 85005, .typeName = "REQ_HIS_FIVEAVGPRECLOS",
     .modelFile = "SecuCodeList_Dist.xml"},
    {.name = "boards", .service = "SECUCODELIST_DIST", .messageId = 85007, .typeName = "REQ_SECUBLOCKLIST",
     .modelFile = "SecuCodeList_Dist.xml"},
    {.name = "memberships", .service = "SECUCODELIST_DIST", .messageId = 85009, .typeName = "REQ_SECUBLOCKRELATION",
     .modelFile = "SecuCodeList_Dist.xml"},
    {.name = "boardKinds", .service = "SECUCODELIST_DIST", .messageId = 85017, .typeName = "REQ_BLOCKRELATION",
     .modelFile = "SecuCodeList_Dist.xml"},
};

// The replies to requests for the tables since `since` ("0": all of them).
TTableReplies fetchReplies(const QString& since)
{
    TDataRoles roles(TableRoles);
    std::mutex mutex;
    std::map<QString, qpl::TDMessage> replies;
    for (const TDataRoleDef& def : TableRoles) {
        const QString name = QString::fromUtf8(def.name);
        roles.Attach(
            name, [name](qpl::TDMessage& msg, const QString& params) {
                if (name == QStringLiteral("boardKinds"))
                    THandshake::BoardKindParams(msg, params);
                else if (name != QStringLiteral("prevCloses"))
                    THandshake::TableParams(msg, params);
            },
            [&, name](const qpl::TDMessage& reply) {
                std::lock_guard lock(mutex);
                replies[name] = reply;
            });
        roles.Role(name).SetSVCTimeOut(120);
        roles.Send(name, since);
    }
    const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (std::chrono::steady_clock::now() < end) {
        {
            std::lock_guard lock(mutex);
            if (replies.size() == std::size(TableRoles))
                return {replies["codeList"], replies["prevCloses"], replies["boards"], replies["memberships"],
                        replies["boardKinds"]};
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(2);
    }
    throw std::runtime_error("the table replies did not come");
}

// The market's memberships are fewer than a real market's: every security
// joins boardsPerSecurity boards of the board list instead.
constexpr int boardsPerSecurity = 20;

qpl::TDMessage widerMemberships(const TTableReplies& tables)
{
    const qpl::TDSequence boards = tables.boards.GetSequence(QStringLiteral("UpBlockInfoList"));
    const qpl::TDSequence codes = tables.codeList.GetSequence(QStringLiteral("UpCodeList"));
    std::vector<qpl::TDFieldSet> entries;
    for (int i = 0; i < codes.Size(); ++i) {
        const qpl::TDFieldSet code = codes.GetEntryByIndex(i);
        std::vector<qpl::TDFieldSet> joined;
        for (int j = 0; j < boardsPerSecurity; ++j) {
            qpl::TDFieldSet board;
            board.AddUInt64(QStringLiteral("SubTypeId"), boards.GetEntryByIndex((i * 3 + j) % boards.Size())
                                                            .GetUInt64(QStringLiteral("SubTypeId")));
            joined.push_back(board);
        }
        qpl::TDFieldSet entry;
        entry.AddAscii(QStringLiteral("CodeNum"), code.GetAscii(QStringLiteral("CodeNum")));
        entry.AddUInt32(QStringLiteral("MarketType"), code.GetUInt32(QStringLiteral("MarketType")));
        entry.AddUInt32(QStringLiteral("UpType"), 1);
        entry.AddSequence(QStringLiteral("UpBlockList"), qpl::TDSequence(std::move(joined)));
        entries.push_back(entry);
    }
    qpl::TDMessage reply = tables.memberships;
    reply.AddSequence(QStringLiteral("UpCodeList"), qpl::TDSequence(std::move(entries)));
    return reply;
}

struct TStarts {
    TTableReplies first;   // into empty tables
    TTableReplies second;  // the next start of the same day: changes only
};

const TStarts& starts()
{
    static const TStarts fetched = [] {
        bench::Loopback loopback;
        TStarts starts;
        starts.first = fetchReplies(QStringLiteral("0"));
        starts.first.memberships = widerMemberships(starts.first);
        starts.second =
            fetchReplies(QString::number(starts.first.codeList.GetUInt32(QStringLiteral("recdate"))));
        return starts;
    }();
    return fetched;
}

int entriesOf(const qpl::TDMessage& reply, const QString& list)
{
    return reply.GetSequence(list).Size();
}

int membershipsOf(const qpl::TDMessage& reply)
{
    int count = 0;
    const qpl::TDSequence codes = reply.GetSequence(QStringLiteral("UpCodeList"));
    for (const qpl::TDFieldSet& entry : codes.entries())
        count += entry.GetSequence(QStringLiteral("UpBlockList")).Size();
    return count;
}

// The replies in the order the module requests them; the registration
// commits with the second.
void registerTables(THandshake& handshake, const TTableReplies& tables)
{
    handshake.OnCodeList(tables.codeList);
    handshake.OnPrevCloses(tables.prevCloses);
    handshake.OnBoardKinds(tables.boardKinds);
    handshake.OnBoardList(tables.boards);
    handshake.OnMemberships(tables.memberships);
}

// What a committed registration left: the tables' date and their row counts.
struct TRegistered {
    int recDate = 0;
    int securityRows = 0;
    int membershipRows = 0;
    bool operator==(const TRegistered&) const = default;
};

TRegistered registered(const UserDatabases& databases)
{
    return {databases.IntegerValue(QStringLiteral("select RECDATE from CODEINFOTABLE")), databases.Count("SECURITIESCODETABLE"), databases.Count("CODETYPEDETAILLIST")};
}

// Stops the benchmark when a round did not leave the expected tables.
bool checkRegistered(benchmark::State& state, const UserDatabases& databases, const TRegistered& expected)
{
    if (registered(databases) == expected)
        return true;
    state.SkipWithError("the registration did not commit the expected tables");
    return false;
}

void setCounters(benchmark::State& state, const UserDatabases& databases, const TTableReplies& tables)
{
    state.counters["securities"] = entriesOf(tables.codeList, QStringLiteral("UpCodeList"));
    state.counters["boards"] = entriesOf(tables.boards, QStringLiteral("UpBlockInfoList"));
    state.counters["memberships"] = membershipsOf(tables.memberships);
    state.counters["securityRows"] = databases.Count("SECURITIESCODETABLE");
    state.counters["membershipRows"] = databases.Count("CODETYPEDETAILLIST");
}

void fullRegistration(benchmark::State& state)
{
    const TTableReplies& tables = starts().first;
    UserDatabases databases;
    TQuoteStore module;
    std::optional<TRegistered> first;
    for (auto _ : state) {
        state.PauseTiming();
        databases.OpenEmpty();
        state.ResumeTiming();
        registerTables(module.Handshake(), tables);
        state.PauseTiming();
        if (!first) {
            first = registered(databases);
            if (first->recDate != static_cast<int>(tables.codeList.GetUInt32(QStringLiteral("recdate"))) ||
                first->securityRows == 0 || first->membershipRows == 0) {
                state.SkipWithError("the full registration did not commit");
                break;
            }
        } else if (!checkRegistered(state, databases, *first)) {
            break;
        }
        state.ResumeTiming();
    }
    setCounters(state, databases, tables);
}
BENCHMARK(fullRegistration)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3)->ReportAggregatesOnly(true);

// Arg 0: the second start of the day, whose lists hold the changes (none);
// arg 1: the whole lists again over the tables they made.
void registrationWithoutChanges(benchmark::State& state)
{
    const TTableReplies& again = state.range(0) == 0 ? starts().second : starts().first;
    UserDatabases databases;
    TQuoteStore module;
    databases.OpenEmpty();
    registerTables(module.Handshake(), starts().first);
    const TRegistered expected = registered(databases);
    for (auto _ : state) {
        registerTables(module.Handshake(), again);
        state.PauseTiming();
        if (!checkRegistered(state, databases, expected))
            break;
        state.ResumeTiming();
    }
    setCounters(state, databases, starts().first);
    state.counters["updateFlag"] = again.codeList.GetUInt32(QStringLiteral("updateFlag"));
}
BENCHMARK(registrationWithoutChanges)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace
