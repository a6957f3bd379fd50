// The chart base's K-line graph (GraphKit) drawing on a 1920 x 1080 offscreen image.
// A full Draw of 2,000 day bars with seven price and three volume averages,
// the volume bars, the chip distribution and MACD: target at most 4 ms.
#include "GraphKit/klinegraph/GraphHistory.h"
#include "GraphKit/techengine/StaticTechCalcEngine.h"
#include "GraphKit/techparam/TechParamData.h"

#include "klinegraph/HistoryGraph.h"
#include "DataCentreFixture.h"

#include "QuoteStore/history/HisData2.h"
#include "ThemeFakes.h"

#include <QDate>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

using namespace GraphKit;
using namespace graphkittest;

constexpr int KLinePageWidth = 1920;
constexpr int KLinePageHeight = 1080;
constexpr int KLinePageBars = 2000;

// Trading days from 2018 on, around a wandering price.
THisData dayBars()
{
    THisData bars;
    QDate day(2018, 1, 2);
    for (int i = 0; i < KLinePageBars; ++i) {
        // Qt numbers Saturday 6 and Sunday 7. The check runs before a bar is made, so a Friday's
        // next day moves on to Monday.
        while (day.dayOfWeek() > 5)
            day = day.addDays(1);
        // The sine swings the price by 3 either way about every 251 bars, and the drift adds about
        // 4 by the last bar, so prices stay well above zero.
        const float base = 10.0F + 3.0F * float(std::sin(i / 40.0)) + 0.002F * float(i);
        // Bars 0, 3, 6 and so on fall and the others rise. The body lies between base and base +
        // 0.25 either way, inside the low at base - 0.2 and the high at base + 0.4.
        const bool up = i % 3 != 0;
        const float open = up ? base : base + 0.25F;
        const float close = up ? base + 0.25F : base;
        // Packs the date as yyyymmdd: 2 January 2018 becomes 20180102.
        const auto date = std::uint32_t(day.year() * 10000 + day.month() * 100 + day.day());
        bars.push_back({date, open, base + 0.4F, base - 0.2F, close, 100000.0F + 300.0F * float(i % 50),
                        1.0e6F + 3000.0F * float(i % 70)});
        day = day.addDays(1);
    }
    return bars;
}

TParamEntries parameters()
{
    TParamEntries params;
    params.entries = {{QStringLiteral("MA1"), ValueEntry(QStringLiteral("MA1"), {5, 10, 20, 30, 60, 120, 250})},
                      {QStringLiteral("VOLMA"), ValueEntry(QStringLiteral("VOLMA"), {5, 10, 20})},
                      {QStringLiteral("MACD"), ValueEntry(QStringLiteral("MACD"), {12, 26, 9})}};
    return params;
}

// The graph of Pufa's day bars on the whole image, every bar in view.
struct KLinePage {
    // The members, graph included, are already built when this body runs; it installs the theme
    // and puts the bars in the store before SetData is called.
    KLinePage()
    {
        palettehub::ColorThemeServices.set(theme);
        // The engine is given the address of this page's own params, so both have to live in the
        // same page.
        engine->SetTechParam(&params);
        auto series = std::make_shared<QuoteStore::THisData2>();
        series->SetPeriod(THistoryPeriod::Day);
        series->SetDayHisData(dayBars());
        series->SetDayLoaded(true);
        centre.store->GetStockData(Pufa)->SetHisData2(series);
        graph.Canvas = &painter;
        graph.SetBoundsRect(QRect(0, 0, KLinePageWidth, KLinePageHeight));
        graph.SetTechName(QStringLiteral("MACD"));
        graph.SetData();
        graph.IsIndex = false;
        graph.ShowChip = true;
        graph.View.DayNum = KLinePageBars - 5;
    }
    // Clears the shared theme service while the members still exist, so the page's theme does not
    // stay installed for later benchmarks.
    ~KLinePage() { palettehub::ColorThemeServices.reset(); }

    // Declaration order matters from here on: graph is built from params and engine, and painter
    // from image. Destruction runs in reverse, so the painter ends before the image it paints on,
    // as Qt requires.
    const DataCentre centre{false};
    std::shared_ptr<themefakes::FakeTheme> theme = std::make_shared<themefakes::FakeTheme>();
    TParamEntries params = parameters();
    std::shared_ptr<TStaticTechCalcEngine> engine = std::make_shared<TStaticTechCalcEngine>();
    THistoryGraph graph{params, Pufa, engine};
    QImage image{KLinePageWidth, KLinePageHeight, QImage::Format_RGB32};
    QPainter painter{&image};
};

void BM_FullDraw(benchmark::State& state)
{
    KLinePage page;
    // One draw ahead of the loop keeps first-time work out of the measured passes.
    page.graph.Draw();
    for (auto _ : state) {
        page.graph.Draw();
        benchmark::ClobberMemory();
    }
    // Read after the last draw, so the report shows how many bars the timing stands for.
    state.counters["barsDrawn"] = page.graph.KLineDrawNum();
}
BENCHMARK(BM_FullDraw)->Unit(benchmark::kMillisecond);

}  // namespace
