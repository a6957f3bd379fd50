// The level-2 quote panel offscreen, 407 x 700, with a full book, a price block,
// statistics and order-flow figures and a deal list of 5,000 ticks.
// A full refresh of the level-2 layout on the tick tab: target at most 3 ms.
// A masked refresh of the price cells (both ten-level cells and the price
// block): target at most 0.5 ms.
#include "ZorControl/quote/panel/L1Vcl.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <vector>

using namespace ZorControl;

namespace {

constexpr int tickCount = 5000;
constexpr int priceCellsMask = (1 << 2) | (1 << 3) | (1 << 5);

TUIDealL2ListDynArray makeTicks()
{
    TUIDealL2ListDynArray ticks(tickCount);
    for (int i = 0; i < tickCount; ++i) {
        const int second = i % 7200;
        ticks[i] = {93000 + second / 60 * 100 + second % 60, 10.0f + (i % 13) * 0.01f, 100.0f * (1 + i % 80),
                    static_cast<std::uint8_t>(i % 2), static_cast<std::uint8_t>(i % 17 == 0), i + 1};
    }
    return ticks;
}

std::vector<float> series(float first, float step, int count)
{
    std::vector<float> values(count);
    for (int i = 0; i < count; ++i)
        values[i] = first + step * i;
    return values;
}

// A level-2 panel filled as a live quote fills it.
class BenchPanel {
public:
    BenchPanel()
    {
        QImage pole(8, 21, QImage::Format_RGB32);
        pole.fill(Qt::red);
        panel.SetPoleImage(pole);
        panel.resize(TL1Vcl::L1Width, 600);
        panel.show();
        panel.SetIsCurL2Form(true);
        panel.resize(TL1Vcl::L2Width, 700);
        panel.SetCodeNum(QStringLiteral("600000"));
        panel.SetPreClose(10.0f);
        panel.SetSaleTop10Price(series(10.01f, 0.01f, 10));
        panel.SetSaleTop10Volum(series(1200, 700, 10));
        panel.SetBuyTop10Price(series(10.0f, -0.01f, 10));
        panel.SetBuyTop10Volum(series(900, 1100, 10));
        panel.SetNowPriceAreaLeft({10.05f, 10.02f, 0.05f, 0.5f, 12345678, 123456784.0f, 600000, 3000000, 2500000, 45678});
        panel.SetNowPriceAreaRight({10.03f, 10.2f, 10.1f, 9.9f, 1.2f, 0.8f, 580000, 10.12f, 9.95f, 270});
        panel.SetNowReal({1.5e6f, 3e6f, 8e6f, 2e7f, 1.2e6f, 2.5e6f, 9e6f, 1.5e7f});
        panel.SetPieBillData({120000, 340000, 560000, 780000, 110000, 330000, 550000, 770000});
        panel.SetDealL2Lists(makeTicks());
        panel.SetTabIndex(TL1Vcl::L2TickTab);
    }

    TL1Vcl panel;
};

void BM_Level2FullRefresh(benchmark::State& state)
{
    BenchPanel bench;
    for (auto _ : state) {
        bench.panel.RefreshInterface(-1);
        benchmark::DoNotOptimize(bench.panel.GetBackBuffer().constBits());
    }
}
BENCHMARK(BM_Level2FullRefresh)->Unit(benchmark::kMillisecond);

void BM_Level2PriceCellsRefresh(benchmark::State& state)
{
    BenchPanel bench;
    bench.panel.RefreshInterface(-1);
    float price = 10.05f;
    for (auto _ : state) {
        price = price > 10.5f ? 10.05f : price + 0.01f;
        bench.panel.SetNowPriceAreaLeft({price, 10.02f, price - 10, (price - 10) * 10, 12345678, 123456784.0f, 600000,
                                         3000000, 2500000, 45678});
        bench.panel.RefreshInterface(priceCellsMask);
        benchmark::DoNotOptimize(bench.panel.GetBackBuffer().constBits());
    }
}
BENCHMARK(BM_Level2PriceCellsRefresh)->Unit(benchmark::kMicrosecond);

}  // namespace
