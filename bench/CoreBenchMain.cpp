// The main of the benchmarks that post events: an application without a
// window system.
#include "BenchMain.h"

#include <QCoreApplication>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return bench::runBenchmarks(argc, argv);
}
