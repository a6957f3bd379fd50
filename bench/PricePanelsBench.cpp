// The level-2 price panels of the chart package offscreen, 390 x 700, with both books of ten
// levels, the quote table and 5,000 level-2 ticks on the tick tab.
// A full repaint into an image: target at most 1.5 ms for each form.
#include "GraphKit/pricegrid/StringgridL2.h"
#include "GraphKit/pricepan/PricePanL2.h"

#include "QuoteStore/quotes/BaseData.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int benchTickCount = 5000;
constexpr int benchPanelWidth = 390;
constexpr int benchPanelHeight = 700;

GraphKit::TPanelDeals makeL2Ticks()
{
    auto ticks = std::make_shared<TUIDealL2ListDynArray>(benchTickCount);
    for (int i = 0; i < benchTickCount; ++i) {
        const int second = i % 7200;
        (*ticks)[i] = {93000 + second / 60 * 100 + second % 60, 10.0f + (i % 13) * 0.01f, 100.0f * (1 + i % 80),
                       static_cast<std::uint8_t>(i % 2), static_cast<std::uint8_t>(i % 17 == 0), i + 1};
    }
    return ticks;
}

GraphKit::TPanelValues series(float first, float step)
{
    auto values = std::make_shared<std::vector<float>>(10);
    for (int i = 0; i < 10; ++i)
        (*values)[i] = first + step * i;
    return values;
}

// A level-2 panel of either form filled as a live quote fills it, on the tick tab.
template <typename Panel>
void fillL2Panel(Panel& panel)
{
    QImage pole(8, 27, QImage::Format_RGB32);
    pole.fill(Qt::red);
    panel.SetPoleImage(pole);
    panel.resize(benchPanelWidth, benchPanelHeight);
    panel.show();
    panel.InitMiniGraph();
    panel.SetCodeNum(600000);
    panel.SetCodeName(QStringLiteral("浦发银行"));
    auto stock = std::make_shared<QuoteStore::TStockData>();
    stock->SetPrevClose(10.0f);
    panel.UpdateData(std::make_shared<QuoteStore::TIndexData>(), stock);
    panel.SetSaleTop10Price(series(10.01f, 0.01f));
    panel.SetSaleTop10Volum(series(1200, 700));
    panel.SetBuyTop10Price(series(10.0f, -0.01f));
    panel.SetBuyTop10Volum(series(900, 1100));
    panel.SetNowPriceAreaLeft(std::make_shared<std::vector<float>>(
        std::vector<float>{10.05f, 10.02f, 0.05f, 0.5f, 12345678, 123456784.0f, 600000, 3000000, 2500000, 45678}));
    panel.SetNowPriceAreaRight(std::make_shared<std::vector<float>>(
        std::vector<float>{10.03f, 10.2f, 10.1f, 9.9f, 1.2f, 0.8f, 580000, 10.12f, 9.95f, 270}));
    panel.SetDealL2Lists(makeL2Ticks());
    panel.SetTabIndex(0);
}

template <typename Panel>
void fullRepaint(benchmark::State& state)
{
    Panel panel;
    fillL2Panel(panel);
    QImage image(panel.size(), QImage::Format_RGB32);
    for (auto _ : state) {
        panel.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}

void BM_ControlFormL2FullRepaint(benchmark::State& state) { fullRepaint<GraphKit::PricePanels::TStringgridL2>(state); }
BENCHMARK(BM_ControlFormL2FullRepaint)->Unit(benchmark::kMillisecond);

void BM_GridFormL2FullRepaint(benchmark::State& state) { fullRepaint<GraphKit::GridPanels::TStringgridL2>(state); }
BENCHMARK(BM_GridFormL2FullRepaint)->Unit(benchmark::kMillisecond);

}  // namespace
