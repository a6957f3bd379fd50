#pragma once

#include <benchmark/benchmark.h>

namespace bench {

// Runs the benchmarks the command line picks, once a program's main has set up
// what they share.
inline int runBenchmarks(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace bench
