// The chart pages' intraday graph (GraphKit) drawing on a 1600 x 900 offscreen image.
// A full Draw of ten days with six overlaid securities: target at most 4 ms.
// A full Draw of one day of one stock, for comparison.
// A cursor move of the interactive graph over those ten days: target at most 0.5 ms.
#include "GraphKit/intraday/GraphMinute.h"
#include "GraphKit/intraday/GraphMinuteBase.h"

#include "intraday/PlainMinuteGraph.h"
#include "quote/intraday/MinuteScenarios.h"  // ZorControl's trading days
#include "types/DataCentreFixture.h"

#include "QuoteStore/module/QuoteStore.h"
#include "ServiceFakes.h"
#include "ThemeFakes.h"
#include "ZorCompresse100/CompressedStreams.h"
#include "ZorControl/general/paint/detail/Colors.h"
#include "classlib/ClientDataSet.h"
#include "sharedtypes/Structure.h"

#include <QDate>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>

#include "PixelCount.h"
#include "WidgetBenchMain.h"

namespace {

using namespace GraphKit;
using namespace graphkittest;
using ZorControl::MinuteScenarios::indexSeries;
using ZorControl::MinuteScenarios::stockSeries;

constexpr int Width = 1600;
constexpr int Height = 900;
constexpr int Today = 20261215;
constexpr int DaySlots = MinuteGraphDaySlots;
constexpr qsizetype StockClosingBlock = 192;
constexpr qsizetype IndexClosingBlock = sizeof(TIndexNowData);
constexpr TColor PriceLine = 0xFFFFFF;
// The own code's lines take the price line's colour; the other five theirs.
constexpr std::array<TColor, MinuteGraphOverlays> OverlayColors{0x00A0A0, 0x00FFFF, 0xFF00FF, 0xFFFF00, 0x0080FF,
                                                               0x80FF80};
// The data centre holds the past days of four stocks and of four indexes at most.
constexpr std::array<int, MinuteGraphOverlays> Overlays{Pufa, 600001, 600002, 600003, Composite, ComponentIndex};
constexpr int OverlayStocks = 4;

QDate dateOf(int yyyymmdd)
{
    return {yyyymmdd / 10000, yyyymmdd / 100 % 100, yyyymmdd % 100};
}

// Today and the nine trading days before it, newest first.
std::array<int, MinuteGraphMaxDays> tradingDays()
{
    std::array<int, MinuteGraphMaxDays> days{};
    QDate day = dateOf(Today);
    for (int& date : days) {
        date = day.year() * 10000 + day.month() * 100 + day.day();
        do
            day = day.addDays(-1);
        while (day.dayOfWeek() > 5);
    }
    return days;
}

// A past day as the data centre downloads it: a zipped file of a header, the
// closing block and the day's minutes.
template <typename Items>
QByteArray dayFile(const Items& items, qsizetype closingBlockSize)
{
    QByteArray content(12 + closingBlockSize, '\0');
    content.append(reinterpret_cast<const char*>(items.data()),
                   qsizetype(items.size() * sizeof(typename Items::value_type)));
    return ZorCompresse100::ZipStrm(content);
}

// Today's minutes and quote of a security.
template <typename Items, typename Now, typename Series>
void tradeToday(auto& quote, const Items& today, float prevClose)
{
    Now now{};
    ZorControl::MinuteScenarios::snapshotOf(today, prevClose, int(today.size()) - 1, now);
    quote.SetNowData(now);
    quote.SetMoment(150000);
    auto series = std::make_shared<Series>();
    series->SetDataItem(std::make_shared<const Items>(today));
    quote.SetMinuteData(series);
}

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
        writeTradingDays();
        centre.store->InitDataArray();
        centre.store->SetRecDate(Today);
        centre.store->SetCurCodeNum(QString::number(shown));
        for (int i = 0; i < MinuteGraphOverlays; ++i) {
            const int code = Overlays[std::size_t(i)];
            if (i >= OverlayStocks) {
                tradeIndex(code, 3000.0F * float(i), i * 31);
                continue;
            }
            if (code != Pufa)
                centre.store->AddSecurity(10, code, QStringLiteral("GP%1").arg(i), QStringLiteral("股票%1").arg(i));
            tradeStock(code, 10.0F + float(i), i * 31);
        }
        graph.SetCodeNum(shown);
        graph.SetBoundsRect({0, 0, Width, Height});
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

    void writeTradingDays() const
    {
        classlib::ClientDataSet table;
        table.setFieldDefs({{QStringLiteral("TradingDay"), classlib::FieldType::String, 10}});
        const auto days = tradingDays();
        for (auto day = days.rbegin(); day != days.rend(); ++day)
            table.appendRecord({dateOf(*day).toString(Qt::ISODate)});
        const QString file = folder.filePath(QStringLiteral("F9/CJ_JYRQ/DateList.dat"));
        QDir().mkpath(QFileInfo(file).path());
        table.saveToFile(file);
    }

    // Today's minutes and quote of the stock, and its past days in the multi-day cache.
    void tradeStock(int code, float prevClose, int phase) const
    {
        tradeToday<TStockMinuteDataItems, TLocadStockNowData, QuoteStore::TStockMinuteData2>(
            *centre.store->GetStockData(code), stockSeries(prevClose, DaySlots, phase), prevClose);
        centre.store->AddMultStockMinuteDate(code);
        const auto days = tradingDays();
        for (int d = 1; d < MinuteGraphMaxDays; ++d)
            centre.store->ReceiveMultMinuteStockData(
                code, days[std::size_t(d)], dayFile(stockSeries(prevClose, DaySlots, phase + d * 7), StockClosingBlock));
    }

    void tradeIndex(int code, float prevClose, int phase) const
    {
        tradeToday<TIndexMinuteDataItems, TLocadIndexNowData, QuoteStore::TIndexMinuteData2>(
            *centre.store->GetIndexData(code), indexSeries(prevClose, DaySlots, phase), prevClose);
        centre.store->AddMultIndexMinuteDate(code);
        const auto days = tradingDays();
        for (int d = 1; d < MinuteGraphMaxDays; ++d)
            centre.store->ReceiveMultMinuteIndexData(
                code, days[std::size_t(d)], dayFile(indexSeries(prevClose, DaySlots, phase + d * 7), IndexClosingBlock));
    }

    int count(const QRect& area, TColor color) const
    {
        return bench::countPixels(image, area, ZorControl::colorOf(color).rgb());
    }

    // Whether the price lines of every security shown reach into the oldest day's column.
    bool drewAllLines(int days) const
    {
        const QRect oldestDay(graph.Margin[0] + 2, graph.Margin[1] + 2, (Width - graph.Margin[0] - graph.Margin[2]) / days - 4,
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
    QImage image{Width, Height, QImage::Format_RGB32};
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
    page.graph.SetLayoutRect({0, 0, Width, Height});
    page.graph.ShowCursor = true;
    page.graph.Draw();
    // Right of the hover box, which the crosshair does not enter.
    const int left = std::max(page.graph.Margin[0], page.graph.FlyRect.right()) + 2;
    const int span = Width - page.graph.Margin[2] - 2 - left;
    const int y = Height / 3;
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

int main(int argc, char** argv)
{
    return bench::runWidgetBenchmarks(argc, argv);
}
