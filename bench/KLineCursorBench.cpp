// The K-line graph (GraphKit) on a 1920 x 1080 offscreen image with 2,000 day
// bars, chips shown: one cursor move, that is the bar and price under a new
// mouse position and the cursor drawn there over the painted chart (lines,
// date and price tags, chip shares). Target: at most 0.5 ms.
#include "klinegraph/HistoryGraph.h"
#include "klinegraph/DayBars.h"
#include "DataCentreFixture.h"

#include <QDate>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

using namespace GraphKit;
using namespace graphkittest;

constexpr int CursorPageWidth = 1920;
constexpr int CursorPageHeight = 1080;
constexpr int Bars = 2000;

struct CursorPage {
    CursorPage()
    {
        palettehub::ColorThemeServices.set(theme);
        // A wave around 20.
        const auto close = [](int i) { return 20.0F + 5.0F * float(std::sin(i / 40.0)); };
        PublishDayBars(*centre.store->GetStockData(Pufa), DayBars(Bars, QDate(2016, 1, 4), close));
        graph.SetBoundsRect(QRect(0, 0, CursorPageWidth, CursorPageHeight));
        graph.SetData();
        graph.IsIndex = false;
        graph.ShowChip = true;
        graph.CursorShown = true;
        graph.CursorLineColor = 0x00FFFF;
        form.resize(CursorPageWidth, CursorPageHeight);
        graph.SetDrawingForm(&form);
        graph.Canvas = &painter;
        graph.Draw();
    }
    ~CursorPage() { palettehub::ColorThemeServices.reset(); }

    // What the mouse handler does on a move while the cursor is shown.
    void moveTo(int x, int y)
    {
        graph.CursorX = x;
        graph.CursorY = y;
        graph.CursorPos = graph.GetCursorPos(x, y);
        graph.CursorPrice = graph.GetCursorPrice(x, y);
        graph.DrawCursor();
    }

    const DataCentre centre{false};
    std::shared_ptr<ChartTheme> theme = std::make_shared<ChartTheme>();
    TParamEntries params;
    THistoryGraph graph{params, Pufa};
    QImage image{CursorPageWidth, CursorPageHeight, QImage::Format_RGB32};
    QPainter painter{&image};
    QWidget form;
};

// The mouse sweeps the price area pixel by pixel, rising as it goes.
void BM_KLineCursorMove(benchmark::State& state)
{
    CursorPage page;
    const TPixelRect& price = page.graph.Areas.KLineRect;
    const int span = price.Right - price.Left - 2;
    const int rows = price.Bottom - price.Top - 2;
    page.moveTo(price.Left + 1, price.Top + 1);
    if (page.graph.LastCursorLineY != price.Top + 1 || page.graph.LastDateLabelX == 0) {
        state.SkipWithError("the move drew no cursor");
        return;
    }
    int step = 0;
    for (auto _ : state) {
        ++step;
        page.moveTo(price.Left + 1 + step % span, price.Top + 1 + step % rows);
    }
}
BENCHMARK(BM_KLineCursorMove)->Unit(benchmark::kMillisecond);

}  // namespace
