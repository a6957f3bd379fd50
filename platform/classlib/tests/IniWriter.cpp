// The program the ini tests run side by side with itself:
//   classlib_ini_writer <file> <key prefix> <count>
// writes the keys <prefix>0 .. <prefix><count - 1> one by one into section
// "Keys" of <file> in write-through mode. Ends with 0, or 1 when a write fails.
#include "classlib/IniFile.h"

#include <cstdio>
#include <cstdlib>
#include <exception>

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fputs("usage: classlib_ini_writer <file> <key prefix> <count>\n", stderr);
        return 64;
    }
    const QString prefix = QString::fromLocal8Bit(argv[2]);
    const int count = std::atoi(argv[3]);
    try {
        classlib::IniFile ini(QString::fromLocal8Bit(argv[1]), classlib::IniFile::WriteMode::WriteThrough);
        for (int i = 0; i < count; ++i)
            ini.writeInteger(QStringLiteral("Keys"), prefix + QString::number(i), i);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
