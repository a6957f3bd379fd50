// A full market's code table (5,000 rows of 12 fields) through the client
// dataset: loading and indexing a packet, loading a .suc4 file, filtering.
#include "ZorCompresse100/Suc4File.h"

#include "classlib/ClientDataSet.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using classlib::ClientDataSet;
using classlib::FieldType;

namespace {

constexpr int rowCount = 5000;

// Builds the table in memory, with the index definition added before the rows.
ClientDataSet marketTable()
{
    ClientDataSet ds;
    ds.setFieldDefs({{"CodeNum", FieldType::Integer},     {"CodeName", FieldType::String, 20},
                     {"CodeCNum", FieldType::String, 6},  {"MarketType", FieldType::Integer},
                     {"CodePinYin", FieldType::String},   {"FilterStr", FieldType::String},
                     {"PrevClose", FieldType::Float},     {"Volume", FieldType::Int64},
                     {"Amount", FieldType::Currency},     {"ListDate", FieldType::DateTime},
                     {"Halted", FieldType::Boolean},      {"CodeType", FieldType::Integer}});
    ds.addIndex({"ByMarket", {"MarketType", "CodeNum"}});
    const QString names[] = {QStringLiteral("浦发银行"), QStringLiteral("平安银行"), QStringLiteral("中国平安"),
                             QStringLiteral("海康威视"), QStringLiteral("贵州茅台")};
    for (int i = 0; i < rowCount; ++i) {
        // Odd rows get codes from 1,000,001 up and market 0, even rows codes from 600,000 up and
        // market 10. The text code keeps the last six digits with leading zeros, so row 1 has code
        // 1000001, text "000001" and filter string "000001,PY1".
        const int code = (i % 2 ? 1000000 : 600000) + i;
        const QString cnum = QStringLiteral("%1").arg(code % 1000000, 6, 10, QLatin1Char('0'));
        const QString pinyin = QStringLiteral("PY%1").arg(i % 97);
        ds.appendRecord({code, names[i % 5], cnum, i % 2 ? 0 : 10, pinyin, cnum + u',' + pinyin, 10.0 + i % 300 / 7.0,
                         qint64(i) * 1000, i * 12.5, 40000.0 + i, i % 50 == 0, 1});
    }
    ds.mergeChangeLog();
    return ds;
}

const QByteArray& marketPacket()
{
    // Built on the first call and kept, so later calls return the same bytes without making the
    // table again.
    static const QByteArray packet = marketTable().saveToPacket();
    return packet;
}

void loadAndIndexPacket(benchmark::State& state)
{
    for (auto _ : state) {
        // A fresh dataset in each pass makes the load start from nothing. It defines no index of
        // its own, so ByMarket has to arrive with the packet, and the packet must be loaded before
        // the index is chosen.
        ClientDataSet ds;
        ds.loadFromPacket(marketPacket());
        ds.setIndexName("ByMarket");
        ds.first();
        benchmark::DoNotOptimize(ds.recNo());
    }
}
BENCHMARK(loadAndIndexPacket)->Unit(benchmark::kMillisecond);

void loadFromSuc4(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath("market.suc4");
    // Writing happens once, outside the timing. The folder and its file last until the function
    // returns, so the path stays valid for all passes.
    if (!ZorCompresse100::SaveToSuc4(marketTable(), path)) {
        state.SkipWithError("cannot write the .suc4 file");
        return;
    }
    for (auto _ : state) {
        ClientDataSet ds;
        benchmark::DoNotOptimize(ZorCompresse100::LoadFromSuc4(ds, path));
    }
}
BENCHMARK(loadFromSuc4)->Unit(benchmark::kMillisecond);

void evaluateFilter(benchmark::State& state)
{
    ClientDataSet ds;
    ds.loadFromPacket(marketPacket());
    ds.setFilterOptions({true, false});
    ds.setFiltered(true);
    for (auto _ : state) {
        // The market test leaves the 2,500 odd rows. Halted rows are multiples of 50 and so even,
        // which means the last condition removes no further row but still belongs to the
        // expression. Asking for the count uses the filtered result.
        ds.setFilter("MarketType in (0, 9) and FilterStr Like '%py1%*' and not Halted = 1");
        benchmark::DoNotOptimize(ds.recordCount());
    }
}
BENCHMARK(evaluateFilter)->Unit(benchmark::kMillisecond);

}  // namespace
