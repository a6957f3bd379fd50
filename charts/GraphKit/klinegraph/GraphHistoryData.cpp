/*
 * Feeds the graph's two series from the chart data module and keeps the settings that shape them:
 * period, rights adjustment and average lengths. SetData runs ReadData under a guard; that picks a
 * path by index, bar or minute period, sets the adjustment on KLine, loads both series and then
 * realigns the cursor. The setters store their values in the graph and its series without calling
 * SetData, so ReadData works with whatever was set before it. For painting, ReOrderMaxMin widens
 * the scales of the bars in view, and UpdateKLineDrawInfoObj copies scales and view to the user's
 * drawings and the range statistics.
 */
#include "GraphKit/klinegraph/GraphHistory.h"
#include "GraphKit/klinegraph/detail/HistoryGuard.h"

#include "GraphKit/datamodule/MinuteGraphDM.h"
#include "GraphKit/techparam/TechParam.h"

#include "QuoteStore/codes/MarketClass.h"
#include "ZorControl/general/paint/RoundReal.h"

#include <QMetaObject>

namespace GraphKit {

using ZorControl::ClampToInt;

namespace {

constexpr std::int32_t BackwardQuanBaseDate = 19910101;
constexpr float VolumeHeadroom = 1.05F;
constexpr float PriceMargin = 0.035F;   // of the price range, at each end
constexpr float MinPriceStep = 0.01F;   // per grid row
constexpr float MinBSharePriceStep = 0.001F;

// A range test on the enumerators' order: a value inserted between Day and Month would count as a
// bar period and take the rights-adjusted path in ReadData.
bool IsBarPeriod(THistoryPeriod period)
{
    return period >= THistoryPeriod::Day && period <= THistoryPeriod::Month;
}

bool IsMinutePeriod(THistoryPeriod period)
{
    return ZorControl::IsMinutePeriod(int(period));
}

// The period an average group's coordinate text names by its first letter.
THistoryPeriod AverageGroupPeriod(const QString& coorAttr)
{
    // The test is case-sensitive, and an empty or unknown text falls through to Day.
    if (coorAttr.startsWith(QLatin1Char('M')))
        return THistoryPeriod::Month;
    if (coorAttr.startsWith(QLatin1Char('W')))
        return THistoryPeriod::Week;
    return THistoryPeriod::Day;
}

// A series without history (no data centre object) shows no bars.
void LoadSeries(TBaseKLine& series, const QuoteStore::IHisData2Ptr& data)
{
    if (data)
        series.SetData(*data);
    else
        series.EmptyData();
}

}  // namespace

// Skips a series that is null. The template's body is visible in this source file alone, so a
// caller elsewhere would need it moved to a header.
template <typename Visit>
void TGraphHistory::ForEachSeries(Visit visit) const
{
    for (TBaseKLine* series : {KLine.get(), IndexKLine.get()})
        if (series)
            visit(*series);
}

void TGraphHistory::SetData()
{
    GuardedHistory(*this, "SetData", [this] { ReadData(); });
}

void TGraphHistory::ReadData()
{
    TMinuteGraphDM& module = DataModule();
    KLine->CodeNum = CodeNum;
    int oldCount = 0;
    // An index is loaded whatever its period and never asks for rights data; its adjustment date
    // is 0. In each loading path the old bar count is taken before LoadKLine replaces the bars,
    // since ShiftCursor needs the difference.
    if (IsIndex) {
        oldCount = KLine->GetLength();
        KLine->UseQuanDate = 0;
        LoadKLine(module);
        // An index is its own reference.
        LoadSeries(*IndexKLine, module.GetHisData(DataIndex, KLine->Period));
        IndexKLine->CodeNum = CodeNum;
        FetchShapes();
    } else if (IsBarPeriod(Period)) {
        // The rights data and the adjustment date go into KLine before its bars do, so that the
        // load finds those of the security now shown.
        TQuanData quan;
        module.GetQuan(DataIndex, quan);
        KLine->SetQuan(quan);
        ChooseQuanDate(module);
        oldCount = KLine->GetLength();
        LoadKLine(module);
        LoadIndexKLine(module);
    } else if (IsMinutePeriod(Period)) {
        KLine->UseQuanDate = 0;
        oldCount = KLine->GetLength();
        LoadKLine(module);
        LoadIndexKLine(module);
    }
    ShiftCursor(oldCount);
}

void TGraphHistory::LoadKLine(TMinuteGraphDM& module)
{
    const bool splitIndicator = TechModuleType == 1 || TechModuleType == 2;
    // Set ahead of the load it applies to. A split indicator area (two halves or three parts) is
    // calculated only while slot 0 has level 2 data; the single layout depends on TechNA alone.
    KLine->SkipTechCalc = TechNA || (splitIndicator && !IsNowL2());
    LoadSeries(*KLine, module.GetHisData(DataIndex, KLine->Period));
}

void TGraphHistory::LoadIndexKLine(TMinuteGraphDM& module)
{
    IndexKLine->UseQuanDate = 0;
    LoadSeries(*IndexKLine, module.GetIndexHisData(DataIndex, IndexKLine->Period));
    FetchShapes();
}

void TGraphHistory::ChooseQuanDate(TMinuteGraphDM& module)
{
    // With AutoQuan the method picks the date: the module's record date for Forward, the fixed
    // base date for Backward. Another method leaves KLine's date as it was.
    if (AutoQuan) {
        if (UseQuanMethod == TUseQuanMethod::Forward)
            KLine->UseQuanDate = module.GetRecDate();
        else if (UseQuanMethod == TUseQuanMethod::Backward)
            KLine->UseQuanDate = BackwardQuanBaseDate;
        return;
    }
    // A date chosen by hand belongs to one security, so it is dropped when the code changes.
    if (CodeNum != PrevCodeNum)
        UseQuanDate = 0;
    KLine->UseQuanDate = UseQuanDate;
}

void TGraphHistory::FetchShapes()
{
    // With KSNone the handler isn't asked and StockShape keeps its earlier content.
    if (KShapeEngineType != KSNone)
        Fire(OnFetchShapeData, this, CodeNum, StockShape);
}

// Bars added at the front move the cursor with its bar.
void TGraphHistory::ShiftCursor(int oldCount)
{
    const int newCount = KLine->GetLength();
    View.KLineLen = newCount;
    // With the cursor on bar 80, growth from 100 to 150 bars puts it on 130. The sum is made in 64
    // bits and clamped to int, but not to the series: after a shrink the cursor can lie outside
    // it.
    if (newCount != oldCount)
        CursorPos = ClampToInt(std::int64_t(CursorPos) + newCount - oldCount);
}

void TGraphHistory::SetPeriod(THistoryPeriod period)
{
    // Setting the same period again does nothing. Otherwise the graph, both series and the data
    // module are changed together, because ReadData branches on the graph's period but asks for
    // history by each series' own.
    if (period == Period)
        return;
    Period = period;
    KLine->SetPeriod(period);
    IndexKLine->SetPeriod(period);
    DataModule().SetPeriod(0, period);
}

void TGraphHistory::SetUseQuanMethod(TUseQuanMethod value)
{
    UseQuanMethod = value;
    // A date chosen under the former method doesn't carry over to the new one.
    UseQuanDate = 0;
    KLine->UseQuanMethod = value;
}

void TGraphHistory::ChangePMAGroup(int group)
{
    MAGroupNum = group;
    // Group 0 sets the length of every price average to 0 and leaves the period alone; other
    // groups also switch the chart to the period their parameter entry names.
    if (group == 0) {
        ForEachSeries([](TBaseKLine& series) {
            for (int i = 0; i < TBaseKLine::PriceAverageCount; ++i)
                if (TBaseMA* average = series.GetMA(i))
                    average->N = 0;
        });
        return;
    }
    const TTechParamData entry = TechParam.GetParamData(QStringLiteral("MA") + QString::number(group));
    SetPeriod(AverageGroupPeriod(entry.CoorAttr));
    // Averages beyond the entry's values keep their periods.
    ForEachSeries([&entry](TBaseKLine& series) {
        for (int i = 0; i < TBaseKLine::PriceAverageCount && std::size_t(i) < entry.ValueItems.size(); ++i)
            if (TBaseMA* average = series.GetMA(i))
                average->N = entry.ValueItems[std::size_t(i)].DataValue;
    });
}

void TGraphHistory::ChangeVMAGroup()
{
    const TTechParamData entry = TechParam.GetParamData(QStringLiteral("VOLMA"));
    ForEachSeries([&entry](TBaseKLine& series) {
        // The entry's item count bounds the loop, and an item for which the series has no volume
        // average is skipped.
        for (std::size_t i = 0; i < entry.ValueItems.size(); ++i)
            if (TBaseMA* average = series.GetVMA(int(i)))
                average->N = entry.ValueItems[i].DataValue;
    });
}

std::int32_t TGraphHistory::TechParamItem(std::size_t n) const
{
    return ItemValue(TechParam.GetParamData(TechName), n);
}

// Works in place on the current scales, so they must be loaded afresh before each call; a second
// call would widen them again. A volume top of 1000 becomes 1050, and prices 9.00 to 10.00 become
// 8.965 to 10.035.
void TGraphHistory::ReOrderMaxMin()
{
    MaxVolume *= VolumeHeadroom;
    if (KVisible()) {
        const float range = MaxPrice - MinPrice;
        MaxPrice += PriceMargin * range;
        MinPrice -= PriceMargin * range;
        const float rows = float(KLineGridNum);
        const float minStep = GetISBStock() ? MinBSharePriceStep : MinPriceStep;
        // Keeps a flat or nearly flat range from collapsing to zero height. With four rows and all
        // prices at 10.00, the bottom drops to 9.96 while the top stays. Markets with finer quotes
        // use a tenth of that step.
        if ((MaxPrice - MinPrice) / rows < minStep)
            MinPrice = MaxPrice - rows * minStep;
    }
    const bool techShown = KLineDisplayMode == kdmKVT || KLineDisplayMode == kdmKT || KLineDisplayMode == kdmT;
    if (techShown) {
        const QString coorAttr = TechParam.GetParamData(TechName).CoorAttr;
        // Indicators with this coordinate text get a fixed scale of 0 to 100 instead of the one
        // found from their values.
        if (coorAttr == QStringLiteral("p") || coorAttr == QStringLiteral("-p")) {
            MaxTechValue = 100;
            MinTechValue = 0;
        }
    }
}

// The values are copies: after a change of layout, zoom, view or scale, the drawings keep the old
// mapping until this runs again. Call it after ReOrderMaxMin, or they miss the widened prices.
void TGraphHistory::UpdateKLineDrawInfoObj()
{
    TKLineDrawInfoObj& info = *KLineDrawInfo;
    info.SetCodeNum(CodeNum);
    const TPixelRect& price = Areas.KLineRect;
    info.DrawRect = {price.Left, price.Top, price.Right, price.Bottom};
    info.CandleWidth = CandleWidth();
    info.BarSpacing8 = KLineStep();
    info.ViewStartPos = View.ViewStartPos;
    info.ViewEndPos = View.ViewEndPos;
    info.MaxPrice = MaxPrice;
    info.MinPrice = MinPrice;
    AreaStat.UpdateKLineProp(Areas.KLineRect, View.ViewStartPos, View.ViewEndPos, KLineStep());
}

bool TGraphHistory::IsNowL2()
{
    return DataModule().GetIsLevle2(0);
}

// The markets quoted in tenths of a cent: B shares, funds and warrants.
bool TGraphHistory::GetISBStock()
{
    // Answered before the market type is read, so an index always gets the coarser price step in
    // ReOrderMaxMin.
    if (IsIndex)
        return false;
    const int marketType = DataModule().GetMarkType(0);
    return QuoteStore::IsBStockByType(marketType) || QuoteStore::IsFundByType(marketType) ||
           QuoteStore::IsWarrantByType(marketType);
}

std::int32_t TGraphHistory::GetPriceDate()
{
    return TMinuteGraphDM::GetRecDate();
}

TTechParam& TGraphHistory::GetTechParam()
{
    // This is the shared store, while the members above read TechParam, the source given at
    // construction; the two can differ in an instance built with its own store.
    return CreateTechParam2();
}

bool TGraphHistory::IsMajorDrawingForm() const
{
    return DrawsOnChartWindow();
}

}  // namespace GraphKit
