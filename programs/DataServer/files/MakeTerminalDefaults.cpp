// Makes the terminal's default local files at build time:
//   MakeTerminalDefaults <source folder> <output folder>
#include "DataServer/files/TerminalDefaults.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

int main(int argc, char* argv[])
{
    const QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 3) {
        std::fprintf(stderr, "usage: MakeTerminalDefaults <source folder> <output folder>\n");
        return 2;
    }
    QString error;
    if (!dataserver::writeTerminalDefaults(arguments[1], arguments[2], &error)) {
        std::fprintf(stderr, "MakeTerminalDefaults: %s\n", qPrintable(error));
        return 1;
    }
    return 0;
}
