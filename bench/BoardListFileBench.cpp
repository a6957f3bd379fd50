// The board list file (DefineModule_New.ini) of 30,000 boards: reading it
// and saving it.
#include "SectorQuotes/tabs/UserModules.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using SectorQuotes::TDefineModuleList;

TDefineModuleList boards(int count)
{
    TDefineModuleList list;
    for (int i = 0; i < count; ++i)
        list.push_back({QStringLiteral("板块%1").arg(i), QStringLiteral("Group%1").arg(i)});
    return list;
}

void BM_BoardListRead(benchmark::State& state)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("DefineModule_New.ini"));
    // The file is written once, ahead of the timed loop, so the loop measures reading alone. A
    // failed write leaves before the loop, since there would be nothing valid to read.
    if (!SectorQuotes::WriteDefineModuleList(file, boards(int(state.range(0))))) {
        state.SkipWithError("cannot write the board list");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(SectorQuotes::ReadDefineModuleList(file));
    state.SetComplexityN(state.range(0));
}

void BM_BoardListSave(benchmark::State& state)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("DefineModule_New.ini"));
    // The list is built once here, so only the writing is timed; passes after the first write over
    // the file the first one made.
    const TDefineModuleList list = boards(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(SectorQuotes::WriteDefineModuleList(file, list));
    state.SetComplexityN(state.range(0));
}

}  // namespace

// Complexity() fits a growth curve to the N that each run reports through SetComplexityN, so both
// benchmarks have to set it.
BENCHMARK(BM_BoardListRead)->Arg(3000)->Arg(30000)->Complexity()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BoardListSave)->Arg(3000)->Arg(30000)->Complexity()->Unit(benchmark::kMillisecond);
