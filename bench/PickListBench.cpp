// The my-stock editor's pick list of all A and B shares (about 5,500 lines):
// filling it into its list box, and narrowing it by a typed digit, which
// fills and filters again on every keystroke (target: 20 ms at most).

#include "SectorQuotes/boardlist/PickList.h"
#include "SectorQuotes/boardlist/RangeTree.h"

#include "CodeNumFakes.h"
#include "mystocks/MyStockFakes.h"

#include <QHash>
#include <QListWidget>

#include <benchmark/benchmark.h>

namespace {

using namespace SectorQuotes;

// Shanghai A (600000 up), Shanghai B (900900 up), Shenzhen A (1000001 up) and
// Shenzhen B (1200001 up) shares with names.
struct MarketCodes : servicefakes::NullCodeNumServices {
    MarketCodes()
    {
        const auto add = [this](int first, int count) {
            for (int i = 0; i < count; ++i) {
                codes.push_back(first + i);
                names.insert(first + i, QStringLiteral("股票%1").arg(first + i));
            }
        };
        add(600000, 2200);
        add(900900, 50);
        add(1000001, 3200);
        add(1200001, 50);
    }
    using servicefakes::NullCodeNumServices::GetCodeName;
    QString GetCodeName(int code) override { return names.value(code); }
    std::vector<int> GetCodeListByMarketTypes(const std::vector<int>&) override { return codes; }

    std::vector<int> codes;
    QHash<int, QString> names;
};

struct PickListSetup {
    MarketCodes codes;
    mystockfakes::FakeMyStockServices groups;
    TRangeTree ranges;
    TPickList list{ranges, codes, groups};
    QListWidget box;
};

void BM_FillAllStocks(benchmark::State& state)
{
    PickListSetup setup;
    for (auto _ : state) {
        setup.list.FillStock(TRangeTree::AllStocks, {});
        ShowPickLines(setup.box, setup.list.Lines());
    }
    state.counters["lines"] = static_cast<double>(setup.box.count());
}
BENCHMARK(BM_FillAllStocks)->Unit(benchmark::kMillisecond);

void BM_TypeADigit(benchmark::State& state)
{
    PickListSetup setup;
    const QString typed = QString::number(state.range(0));
    for (auto _ : state) {
        setup.list.KeyCodeChanged(TRangeTree::AllStocks, typed);
        ShowPickLines(setup.box, setup.list.Lines());
    }
    state.counters["lines"] = static_cast<double>(setup.box.count());
}
BENCHMARK(BM_TypeADigit)->Arg(6)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace
