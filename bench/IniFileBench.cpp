// Reading an ini file of many keys in one section (a huge PcAccuracy.ini) and
// of many sections: the reader's time grows in step with the file.
#include "classlib/IniFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Key numbers restart at 0 in each section, so the same names recur under different headings. The
// value is the key number times 7, for example Key3=21.
QByteArray iniText(int sections, int keysPerSection)
{
    QByteArray text;
    for (int section = 0; section < sections; ++section) {
        text += "[Section" + QByteArray::number(section) + "]\n";
        for (int key = 0; key < keysPerSection; ++key)
            text += "Key" + QByteArray::number(key) + '=' + QByteArray::number(key * 7) + '\n';
    }
    return text;
}

void readIni(benchmark::State& state, int sections, int keysPerSection)
{
    // The folder and its file are deleted when this object goes out of scope, so it has to outlive
    // the timed loop.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("PcAccuracy.ini"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(iniText(sections, keysPerSection)) < 0) {
        state.SkipWithError("cannot write the ini file");
        return;
    }
    // QFile buffers its writes; closing puts the whole text on disk before the reader opens the
    // same path.
    file.close();
    for (auto _ : state) {
        const classlib::IniFile ini(path);
        benchmark::DoNotOptimize(ini.readString(QStringLiteral("Section0"), QStringLiteral("Key1"), {}));
    }
    // Both callers vary range(0), as keys or as sections, so it is the N that Complexity() fits
    // the times against: 1000, 10000 and 100000.
    state.SetComplexityN(state.range(0));
}

void BM_IniKeysOfOneSection(benchmark::State& state) { readIni(state, 1, int(state.range(0))); }
void BM_IniSectionsOfOneKey(benchmark::State& state) { readIni(state, int(state.range(0)), 1); }

}  // namespace

BENCHMARK(BM_IniKeysOfOneSection)->RangeMultiplier(10)->Range(1000, 100000)->Complexity()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IniSectionsOfOneKey)->RangeMultiplier(10)->Range(1000, 100000)->Complexity()->Unit(benchmark::kMillisecond);
