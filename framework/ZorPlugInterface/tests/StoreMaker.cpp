// The program the store tests end while it makes a parameter store:
//   ZorPlugInterface_store_maker <file>
// opens or makes the parameter store database <file>. Ends with 0, or 1 when
// that fails.
#include "ZorPlugInterface/database/DatabaseFiles.h"

#include <QCoreApplication>

#include <cstdio>
#include <exception>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fputs("usage: ZorPlugInterface_store_maker <file>\n", stderr);
        return 64;
    }
    try {
        ZorPlugInterface::TZorDatabaseProcPools pools;
        ZorPlugInterface::OpenOrCreateDatabase(pools, QString::fromLocal8Bit(argv[1]), 1,
                                               ZorPlugInterface::ParamStoreScripts());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
