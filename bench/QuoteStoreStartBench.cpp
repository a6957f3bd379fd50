// The data centre's start: Init of 5,000 quote objects from the local code
// tables (target: 300 ms).
//
// The cold start of Zor2 to the first live quote is measured by
// scripts/measure-cold-start.sh.
#include "QuoteStore/module/QuoteStore.h"

#include "ZorPlugInterface/contract/ServiceGlobals.h"
#include "ZorPlugInterface/database/DatabaseProc.h"

#include "ServiceFakes.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace QuoteStore;
using namespace ZorPlugInterface;

namespace {

constexpr int securities = 5000;

// Shanghai stocks, Shenzhen stocks and a few indexes, each with its previous close.
void FillCodeTables(IZORDatabaseProc& database)
{
    database.StartTran();
    for (int i = 0; i < securities; ++i) {
        const bool index = i % 100 == 0;
        const bool shanghai = i % 2 == 0;
        const int code = (shanghai ? 600000 : 1000000) + i;
        const int marketType = index ? (shanghai ? 19 : 9) : (shanghai ? 10 : 0);
        database.InExecSQL(QStringLiteral("insert into SECURITIESCODETABLE (CODENUM, MARKETTYPE, CODENAME, CODECNUM) "
                                          "values (?, ?, ?, ?)"),
                           {code, marketType, QStringLiteral("证券%1").arg(i), QString::number(code % 1000000)});
        database.InExecSQL(QStringLiteral("insert into SECURITIESDATATABLE (CODENUM, MARKETTYPE, PREVCLOSE, LAST5AV, "
                                          "CIRCULATION) values (?, ?, ?, ?, ?)"),
                           {code, marketType, 10.0 + i % 50, 1e6, 1e8});
    }
    database.CommitTran();
}

void InitOfFiveThousandObjects(benchmark::State& state)
{
    // The database engine keeps its lock folder in the data root of its first
    // start, so the root outlives every run of the benchmark.
    static const QTemporaryDir dataRoot;
    qputenv("ZOR_DATA_ROOT", dataRoot.path().toUtf8());
    QTemporaryDir folder;
    SysWorkDataPath.set(std::make_shared<servicefakes::FolderWorkPaths>(folder.path()));
    DataProcDmInit();
    const auto database = UserDataServices.get();
    if (!database) {
        state.SkipWithError("no user database");
        return;
    }
    FillCodeTables(*database);
    TQuoteStore store;

    for (auto _ : state)
        store.Init();

    state.counters["objects"] = store.StockList.GetCount() + store.IndexList.GetCount();
    DataProcDmFinal();
    SysWorkDataPath.reset();
}
BENCHMARK(InitOfFiveThousandObjects)->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace
