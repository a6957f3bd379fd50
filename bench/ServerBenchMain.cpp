// The main of the benchmarks that run the data server: its heap kept as the
// server program keeps it, and an application for the framework's events.
#include "BenchMain.h"

#include "DataServer/HeapTuning.h"

#include <QCoreApplication>

int main(int argc, char** argv)
{
    dataserver::keepFreedHeap();
    QCoreApplication app(argc, argv);
    return bench::runBenchmarks(argc, argv);
}
