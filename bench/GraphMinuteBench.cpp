// The chart pages' intraday graph (GraphKit) drawing on a 1600 x 900 offscreen image.
// A full Draw of ten days with six overlaid securities: target at most 4 ms.
// A full Draw of one day of one stock, for comparison.
// A cursor move of the interactive graph over those ten days: target at most 0.5 ms.
#include "GraphKit/intraday/GraphMinute.h"
#include "GraphKit/intraday/GraphMinuteBase.h"

#include "intraday/PlainMinuteGraph.h"
#include "TradedDays.h"
#include "DataCentreFixture.h"

#include "QuoteStore/module/QuoteStore.h"
#include "ServiceFakes.h"
#include "ThemeFakes.h"
#include "ZorControl/general/paint/Colors.h"
#include "sharedtypes/Structure.h"

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>

#include "PixelCount.h"

namespace {

using namespace GraphKit;
using namespace graphkittest;

constexpr int GraphPageWidth = 1600;
constexpr int GraphPageHeight = 900;
using bench::traded::tradeIndex;
using bench::traded::tradeStock;

constexpr TColor PriceLine = 0xFFFFFF;
// The own code's lines take the price line's colour; the other five theirs.
constexpr std::array<TColor, MinuteGraphOverlays> OverlayColors{0x00A0A0, 0x00FFFF, 0xFF00FF, 0xFFFF00, 0x0080FF,
                                                               0x80FF80};
// The data centre holds the past days of four stocks and of four indexes at most.
constexpr std::array<int, MinuteGraphOverlays> Overlays{Pufa, 600001, 600002, 600003, Composite, ComponentIndex};
constexpr int OverlayStocks = 4;

// Pufa, three more Shanghai stocks and two indexes traded a whole day today
// and on the nine trading days before, each around its own previous close;
// the graph draws the shown code (Pufa for the plain graph) on an offscreen image.
template <typename TGraph = TPlainMinuteGraph>
struct GraphPage {
    explicit GraphPage(int days, int shown = Pufa) : graph(&painter, shown)
    {
        palettehub::ColorThemeServices.set(theme);
        auto& colors = theme->colors->colors;
        colors = {{QStringLiteral("Backgd"), 0x000000},     {QStringLiteral("Grid"), 0x808080},
                  {QStringLiteral("Border"), 0x0000C0},     {QStringLiteral("PriceLine"), PriceLine},
                  {QStringLiteral("VolumeLine"), 0x00C0C0}, {QStringLiteral("AvePrice"), 0x00C000}};
        for (int i = 0; i < MinuteGraphOverlays; ++i)
            colors.insert(QStringLiteral("PriceLine%1").arg(i), OverlayColors[std::size_t(i)]);
        bench::traded::writeTradingDays(folder.path());
        centre.store->InitDataArray();
        centre.store->SetRecDate(bench::traded::Today);
        centre.store->SetCurCodeNum(QString::number(shown));
        for (int i = 0; i < MinuteGraphOverlays; ++i) {
            const int code = Overlays[std::size_t(i)];
            if (i >= OverlayStocks) {
                tradeIndex(*centre.store, code, 3000.0F * float(i), i * 31);
                continue;
            }
            if (code != Pufa)
                centre.store->AddSecurity(10, code, QStringLiteral("GP%1").arg(i), QStringLiteral("股票%1").arg(i));
            tradeStock(*centre.store, code, 10.0F + float(i), i * 31);
        }
        graph.SetCodeNum(shown);
        graph.SetBoundsRect({0, 0, GraphPageWidth, GraphPageHeight});
        graph.ReadMinuteColor();
        if (days > 1) {
            graph.CompactMode = false;
            graph.SetMinuteGraphDays(days);
            graph.MultStockMode = true;
            for (int i = 0; i < MinuteGraphOverlays; ++i)
                graph.SetMultStock(i, QString::number(Overlays[std::size_t(i)]));
        }
    }
    ~GraphPage() { palettehub::ColorThemeServices.reset(); }

    int count(const QRect& area, TColor color) const
    {
        return bench::countPixels(image, area, ZorControl::colorOf(color).rgb());
    }

    // Whether the price lines of every security shown reach into the oldest day's column.
    bool drewAllLines(int days) const
    {
        const QRect oldestDay(graph.Margin[0] + 2, graph.Margin[1] + 2,
                              (GraphPageWidth - graph.Margin[0] - graph.Margin[2]) / days - 4,
                              2 * graph.GetSectHeight(0) - 4);
        if (count(oldestDay, PriceLine) < 50)
            return false;
        for (int i = 1; i < MinuteGraphOverlays && days > 1; ++i)
            if (count(oldestDay, OverlayColors[std::size_t(i)]) < 50)
                return false;
        return true;
    }

    std::shared_ptr<themefakes::FakeTheme> theme = std::make_shared<themefakes::FakeTheme>();
    QTemporaryDir folder;
    servicefakes::Assigned<ZorPlugInterface::ISysWorkDataPath> paths{
        ZorPlugInterface::SysWorkDataPath, std::make_shared<servicefakes::FolderWorkPaths>(folder.path())};
    DataCentre centre{false};
    QImage image{GraphPageWidth, GraphPageHeight, QImage::Format_RGB32};
    QPainter painter{&image};
    TGraph graph;
};

void drawDays(benchmark::State& state, int days)
{
    GraphPage<> page(days);
    page.graph.Draw();
    if (!page.drewAllLines(days)) {
        state.SkipWithError("the graph drew no lines");
        return;
    }
    for (auto _ : state)
        page.graph.Draw();
}

void BM_GraphDrawOneStockDay(benchmark::State& state)
{
    drawDays(state, 1);
}
BENCHMARK(BM_GraphDrawOneStockDay)->Unit(benchmark::kMillisecond);

void BM_GraphDrawTenDaysSixOverlays(benchmark::State& state)
{
    drawDays(state, MinuteGraphMaxDays);
}
BENCHMARK(BM_GraphDrawTenDaysSixOverlays)->Unit(benchmark::kMillisecond);

// The mouse sweeps the plotting area minute by minute; each move redraws the
// crosshair, the tags and the hover box, not the chart.
void BM_GraphCursorMoveTenDays(benchmark::State& state)
{
    GraphPage<TGraphMinute> page(MinuteGraphMaxDays, Composite);
    page.graph.SetLayoutRect({0, 0, GraphPageWidth, GraphPageHeight});
    page.graph.ShowCursor = true;
    page.graph.Draw();
    // Right of the hover box, which the crosshair does not enter.
    const int left = std::max(page.graph.Margin[0], page.graph.FlyRect.right()) + 2;
    const int span = GraphPageWidth - page.graph.Margin[2] - 2 - left;
    const int y = GraphPageHeight / 3;
    int step = 0;
    page.graph.MouseMove(nullptr, {}, left + 1, y);
    if (page.graph.LastVertX != left + 1) {
        state.SkipWithError("the mouse did not move the crosshair");
        return;
    }
    for (auto _ : state)
        page.graph.MouseMove(nullptr, {}, left + step++ % span, y);
}
BENCHMARK(BM_GraphCursorMoveTenDays)->Unit(benchmark::kMillisecond);

}  // namespace
