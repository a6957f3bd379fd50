// The keyboard wizard's import of the downloaded lists into a user database
// that holds none of them: a stock list of 6,000 records, a multi-market list
// of 3,000 rows and a relation file of 5,000 rows, each merged in one
// transaction (target: 2 s for the three), and the reading of the stock
// list's bytes alone (target: 10 ms).
#include "CodeListFixtures.h"
#include "UserDatabases.h"

#include "KeyPilot/import/CodeListFile.h"
#include "KeyPilot/import/CodeListImport.h"

#include "ZorPlugInterface/database/StockRelaMerge.h"

#include "classlib/DataPacket.h"
#include "classlib/SafeFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <stdexcept>

namespace {

using KeyPilot::testfiles::TRecordSpec;

constexpr int StockRecords = 6000;
constexpr int MultMarketRows = 3000;
constexpr int Relations = 5000;

QByteArray StockList()
{
    std::vector<TRecordSpec> records;
    // Even records get the odd codes 1 to 5999 and odd records the codes 600001 to 605999, so no
    // code occurs twice and each record can become a row of its own.
    for (int i = 0; i < StockRecords; ++i)
        records.push_back({(i % 2 ? 600000 : 1) + i, QStringLiteral("测试股票%1").arg(i), i % 2 ? 1 : 2, 10.5f});
    return KeyPilot::testfiles::RecordFile(records);
}

QByteArray MultMarketList()
{
    classlib::DataPacket packet;
    // Six text columns, then two integer ones. The row values below are matched by position, so 31
    // is the MARKETTYPE and 4 the CodeType; a column added here needs a value at the same place
    // there.
    for (const char* name : {"CodeNum", "CodeName", "CodeCNum", "PrevClose", "Last5AV", "Circulation"})
        packet.fields.append({QString::fromLatin1(name), classlib::FieldType::String});
    packet.fields.append({QStringLiteral("MARKETTYPE"), classlib::FieldType::Integer});
    packet.fields.append({QStringLiteral("CodeType"), classlib::FieldType::Integer});
    for (int i = 0; i < MultMarketRows; ++i)
        packet.rows.push_back({QString::number(4000000 + i), QStringLiteral("外盘%1").arg(i), QString::number(i),
                               QStringLiteral("1.5"), QStringLiteral("2"), QStringLiteral("3"), 31, 4});
    return classlib::writeDataPacket(packet);
}

QByteArray RelationFile()
{
    classlib::DataPacket packet;
    // The column names come from the merge's own list, but the rows below write seven values by
    // position and must be kept in step with it. Row 42 relates 600042 to 900042 and has "00042"
    // as its fifth value.
    for (const QString& name : ZorPlugInterface::StockRelaFileColumns())
        packet.fields.append({name, classlib::FieldType::String});
    for (int i = 0; i < Relations; ++i)
        packet.rows.push_back({QString::number(600000 + i), QString::number(900000 + i), QString(), QString(),
                               QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0')), QString(), QString()});
    return classlib::writeDataPacket(packet);
}

// The three files, written once.
class ImportFiles {
public:
    ImportFiles()
    {
        Save("SecuList.Dat", StockList());
        Save("DSCCodeList.Dat", MultMarketList());
        Save("StockRela.dat", RelationFile());
    }
    QString Path(const char* name) const { return folder_.filePath(QString::fromLatin1(name)); }

private:
    // Throws when a file cannot be written, so that no run is timed on an incomplete set of lists.
    void Save(const char* name, const QByteArray& bytes)
    {
        if (!classlib::saveFileSafely(Path(name), bytes))
            throw std::runtime_error("cannot write a list");
    }

    QTemporaryDir folder_;
};

void keyPilotImportMerge(benchmark::State& state)
{
    const ImportFiles files;
    UserDatabases databases;
    for (auto _ : state) {
        state.PauseTiming();
        // Each run starts from an empty database, because a second merge would meet the rows of
        // the first and measure different work. Opening it is kept out of the timing.
        databases.OpenEmpty();
        state.ResumeTiming();
        KeyPilot::RegisterCodeListFile(files.Path("SecuList.Dat"));
        KeyPilot::RegisterCodeListFile(files.Path("DSCCodeList.Dat"));
        KeyPilot::RegisterStockRelaFile(files.Path("StockRela.dat"));
        state.PauseTiming();
        // Both code lists land in one table, so it must hold 6000 + 3000 = 9000 rows; the
        // relations have their own table of 5000. The counting is not timed.
        if (databases.Count("SECURITIESCODETABLE") != StockRecords + MultMarketRows ||
            databases.Count("CODELISTFROMLIST") != Relations) {
            // SkipWithError only marks the run as failed and does not leave the loop, hence the
            // break.
            state.SkipWithError("the import did not commit every row");
            break;
        }
        state.ResumeTiming();
    }
}
// Three repetitions of three imports each, of which only the aggregates, such as mean and median,
// are printed.
BENCHMARK(keyPilotImportMerge)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3)->ReportAggregatesOnly(true);

void keyPilotReadStockList(benchmark::State& state)
{
    // Built before the loop, so that only the parsing of the bytes is timed.
    const QByteArray bytes = StockList();
    for (auto _ : state) {
        const auto list = KeyPilot::ReadCodeListFile(bytes);
        benchmark::DoNotOptimize(list);
    }
}
BENCHMARK(keyPilotReadStockList)->Unit(benchmark::kMillisecond);

}  // namespace
