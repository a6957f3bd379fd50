// The level-2 chart window's intraday state pushing the data into the intraday
// chart: UpdateData with six overlaid securities over ten days (the earlier
// days out of the multi-day cache, each overlay's price range, then the
// chart's redraw); target at most 2 ms.
#include "IntradayChartL2/control/ControlCenter.h"
#include "IntradayChartL2/parts/ChartParts.h"
#include "IntradayChartL2/states/MinuteControl.h"
#include "IntradayChartL2/states/StateRequests.h"
#include "IntradayChartL2/states/StateWindow.h"

#include "DataCentreFixture.h"
#include "TradedDays.h"

#include "GraphKit/datamodule/MinuteGraphDM.h"
#include "QuoteStore/module/QuoteStore.h"
#include "ServiceFakes.h"
#include "ZorControl/quote/intraday/vcl/MinuteVcl.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <array>

namespace {

using namespace IntradayChartL2;
using graphkittest::Composite;
using graphkittest::ComponentIndex;
using graphkittest::Pufa;

// The position in this array is also the overlay slot passed to SetMultStock and the input to each
// security's made-up prices. The stocks must come first and the indexes after them, because
// OverlayPage tells the two apart by position alone.
constexpr std::array<int, 6> Overlays{Pufa, 600001, 600002, 600003, Composite, ComponentIndex};
constexpr int OverlayStocks = 4;

// Gives the state fixed answers, false or zero, and ignores its calls, so no window work enters
// the timing. Pictures() returns a reference to the member, which therefore has to live as long as
// the window does.
class NoWindow : public IStateWindow {
public:
    bool L2RefreshFlag() const override { return false; }
    int FPriorRightTab() const override { return 0; }
    int FPriorBotTab() const override { return 0; }
    void tmrCKOREDERSTATL2Timer() override {}
    void SendShortLineCommand(bool) override {}
    const TChartPictures& Pictures() const override { return pictures; }
    void SetAccuracyThree() override {}
    void StopTmrIndustIdx() override {}
    int LastChangedCode() const override { return 0; }
    TChartPictures pictures;
};

// Drops every request, so nothing is fetched during a run: whatever the state reads must already
// have been put in place by OverlayPage.
class NoRequests : public IStateRequests {
public:
    bool SameCodePageSwitch() const override { return false; }
    void SetChartCode(int) override {}
    void SendNowData(int, const QString&, int, bool) override {}
    void SendAHNowData(int, const QString&, int, bool) override {}
    void SendSZAHNowData(int, const QString&, int, bool) override {}
    void SendMinuteData(int, int) override {}
    void SendAHMinuteData(int, int) override {}
    void SendStockDealExData(int, int, int) override {}
    void SendAHStockDealExData(int, int) override {}
    void SendJHJJData(int, int) override {}
    void SendRedGreen(const QString&, int) override {}
    void SendHistoryData(int, THistoryPeriod, int, bool, bool) override {}
    void SendL2NowData(int, const QString&, int) override {}
    void SendL2NowDataEx(int, const QString&, int, int, int, int) override {}
    void SendSZPreName(int, const QString&) override {}
    void SendZjFlowsNowRealData(int, int, int) override {}
    void SendCloseZjFlowsData(int, unsigned) override {}
    void SendParaL2Data(int, THistoryPeriod, int, bool) override {}
    void DeleteL2ReCommandList(int, int, bool) override {}
    void DeleteCommand(int, const QString&) override {}
};

// Pufa shown with itself, three more Shanghai stocks and two indexes overlaid,
// all traded today and on the nine trading days before.
struct OverlayPage {
    // The members are all built before this body runs, so the work path already points at the
    // temporary folder. The trading days are written there first, then the store is prepared and
    // given its date, and only then are trades added and the chart told what to show.
    OverlayPage()
    {
        bench::traded::writeTradingDays(folder.path());
        data.store->InitDataArray();
        data.store->SetRecDate(bench::traded::Today);
        for (int i = 0; i < int(Overlays.size()); ++i) {
            const int code = Overlays[std::size_t(i)];
            if (i >= OverlayStocks) {
                // The base price and the last argument both grow with the slot, so no two
                // securities get the same inputs: slot 4 trades around 12,000 with 124, slot 5
                // around 15,000 with 155.
                bench::traded::tradeIndex(*data.store, code, 3000.0F * float(i), i * 31);
                continue;
            }
            if (code != Pufa)
                data.store->AddSecurity(10, code, QStringLiteral("GP%1").arg(i), QStringLiteral("股票%1").arg(i));
            // Stocks start from 10 in slot 0 up to 13 in slot 3, far below the indexes, so the
            // overlays have different price ranges to work out.
            bench::traded::tradeStock(*data.store, code, 10.0F + float(i), i * 31);
        }
        module->ChangCodeNum(QString::number(Pufa), 0);
        parts.MinuteVcl1 = &chart;
        chart.resize(1600, 900);
        chart.SetCodeNum(QString::number(Pufa));
        chart.SetMultStockMultDays(true);
        chart.SetMinuteGraphDays(bench::traded::ShownDays);
        // Slots count from zero, so the last one of a full day is DaySlots - 1.
        chart.LastOffset = bench::traded::DaySlots - 1;
        for (int i = 0; i < int(Overlays.size()); ++i)
            chart.SetMultStock(i, QString::number(Overlays[std::size_t(i)]));
        chart.InitMultMinuteData();
    }

    // The order of these members matters. The folder comes before the paths that are built from
    // its name, and parts, window and requests come before the centre that is given them;
    // destruction runs the other way round, so the centre goes first.
    QTemporaryDir folder;
    servicefakes::Assigned<ZorPlugInterface::ISysWorkDataPath> paths{
        ZorPlugInterface::SysWorkDataPath, std::make_shared<servicefakes::FolderWorkPaths>(folder.path())};
    graphkittest::DataCentre data{false};
    std::shared_ptr<GraphKit::TMinuteGraphDM> module = GraphKit::AcquireMinuteGraphDM();
    ZorControl::TMinuteVcl chart;
    TChartParts parts;
    NoWindow window;
    NoRequests requests;
    TMControlCenter centre{TStateContext{parts, window, requests}, 1, false};
};

void BM_UpdateDataSixOverlaysTenDays(benchmark::State& state)
{
    OverlayPage page;
    TMinuteControl& minute = *page.centre.GetMinuteControlState();
    // One untimed call comes first, so that the check below has data to look at and the first
    // filling stays out of the measurement.
    minute.UpdateData();
    // Slot 1 is the first overlay that is not the chart's own code, and Days[9] is the last of its
    // ten days. A zero date there means the past days were not filled, and the times would
    // describe a much smaller job. After SkipWithError the loop makes no passes, so no return is
    // needed.
    if (page.chart.FMultStockMultDayStockData[1].Days[9].Date == 0)
        state.SkipWithError("the overlays' earlier days are missing");
    for (auto _ : state)
        minute.UpdateData();
}
BENCHMARK(BM_UpdateDataSixOverlaysTenDays)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

// The same without the chart's redraw that ends UpdateData: the state's own share.
void BM_MultDayDataSixOverlaysTenDays(benchmark::State& state)
{
    OverlayPage page;
    TMinuteControl& minute = *page.centre.GetMinuteControlState();
    for (auto _ : state)
        minute.MultDayData();
}
BENCHMARK(BM_MultDayDataSixOverlaysTenDays)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

}  // namespace
