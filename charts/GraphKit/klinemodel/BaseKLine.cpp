/*
 * Holds one K-line series and derives from it the bars, averages and indicator values that a graph
 * shows. SetData stores a copy of the source, and Calc adjusts its prices, folds them to the
 * period, publishes the result as WorkingBars and feeds averages and indicator from it. The
 * getters read those working bars, so they follow the last publication. A leading series averages
 * its own columns, while an overlay is first lined up with the dates in the global
 * GViewMomentList, which must therefore be filled before the overlay gets its data.
 */
#include "GraphKit/klinemodel/BaseKLine.h"

#include "GraphKit/techengine/Level2Globals.h"
#include "GraphKit/techengine/TechEngineFactory.h"
#include "GraphKit/techinstance/TechWarmUp.h"
#include "GraphKit/techparam/TechParam.h"
#include "ZorControl/kline/klinedata/Chip.h"
#include "ZorControl/kline/klinedata/ExRights.h"
#include "ZorControl/kline/klinedata/PeriodFold.h"
#include "ZorControl/kline/klinedata/PriceScale.h"

#include <algorithm>

namespace GraphKit {

// Shared by all series: its positions are the slots an overlay's bars are sorted into. While it is
// empty, SetData empties any series that is not the leading one.
TIntList GViewMomentList;

namespace {

using QuoteStore::IHisData2;

// Replaces the array that the container's selected period addresses.
void SetSelectedArray(IHisData2& data, THisData bars)
{
    // The container's own period decides, not the Period member. They can differ: bars folded to
    // weeks from a container set to days go back into the day array.
    switch (data.GetPeriod()) {
    case THistoryPeriod::Week: data.SetWeekHisData(std::move(bars)); break;
    case THistoryPeriod::Month: data.SetMonthHisData(std::move(bars)); break;
    case THistoryPeriod::Min5:
    case THistoryPeriod::Min15:
    case THistoryPeriod::Min30:
    case THistoryPeriod::Min60: data.SetMinHisData(std::move(bars)); break;
    default: data.SetDayHisData(std::move(bars)); break;
    }
}

// The new container lets Calc replace the bars in HisData without replacing the array held by the
// source.
std::shared_ptr<IHisData2> CopyOf(const IHisData2& data)
{
    auto copy = std::make_shared<QuoteStore::THisData2>();
    copy->AssignFrom(data);
    return copy;
}

// Dates are numbers of the form yyyymmdd, so 20240315 becomes 202403.
std::int32_t MonthOf(std::uint32_t date) { return std::int32_t(date / 100); }

// The first value of the month read as a number; 0 when absent or unreadable.
float MonthValue(const TMonthValueList& values, std::int32_t month)
{
    const auto found = std::find_if(values.begin(), values.end(),
                                    [month](const TMonthValue& value) { return value.Month == month; });
    if (found == values.end())
        return 0;
    bool readable = false;
    const float value = found->Text.trimmed().toFloat(&readable);
    return readable ? value : 0;
}

// The indicators drawn over the prices, whose range takes in the prices'.
bool DrawsOverPrices(const QString& name)
{
    return name == QStringLiteral("EXPMA") || name == QStringLiteral("TWR") || name == QStringLiteral("SAR")
           || name == QStringLiteral("BOLL");
}

}  // namespace

// Columns of the working bars that feed the averages: the overlay's are
// aligned to GViewMomentList, the leading series' are its own.
struct TBaseKLine::TAverageInputs {
    std::vector<float> Closes;
    std::vector<float> Amounts;
    std::vector<float> Volumes;
};

std::unique_ptr<TBaseKLine> TBaseKLine::Create()
{
    return std::make_unique<TBaseKLine>(CreateTechParam(), TTechEngineFactory::CreateStaticTechEngine(),
                                        TAverageSlots::WhenEntryExists);
}

std::unique_ptr<TBaseKLine> TBaseKLine::Create2()
{
    return std::make_unique<TBaseKLine>(CreateTechParam2(), TTechEngineFactory::CreateStaticTechEngine2(),
                                        TAverageSlots::Always);
}

// WorkingBars is initialised from HisData, and members are initialised in the order of their
// declaration, so HisData has to be declared first in the class.
TBaseKLine::TBaseKLine(ITechParamSource& techParam, std::shared_ptr<ITechCalcEngine> engine, TAverageSlots averageSlots)
    : HisData(std::make_shared<QuoteStore::THisData2>()), TechParam(techParam), Engine(std::move(engine)),
      WorkingBars(HisData->GetHisData())
{
    BuildAverages(averageSlots);
    if (Engine)
        Engine->SetTechParam(&TechParam);
    Tech.SetTechCalcEngine(Engine);
    Tech.SetTechName(TechName);
}

// With WhenEntryExists a missing parameter entry leaves the slots null, which is why users of the
// averages have to expect null. With Always the slots are built even from an empty entry.
void TBaseKLine::BuildAverages(TAverageSlots averageSlots)
{
    const auto build = [&](const QString& name, auto& averages) {
        const TTechParamData entry = TechParam.GetParamData(name);
        if (entry.TechName.isEmpty() && averageSlots == TAverageSlots::WhenEntryExists)
            return;
        for (std::size_t i = 0; i < averages.size(); ++i)
            averages[i] = std::make_unique<TPMA>(ItemValue(entry, i));
    };
    build(QStringLiteral("MA1"), PMAs);
    build(QStringLiteral("VOLMA"), VMAs);
}

void TBaseKLine::SetData(const IHisData2& data)
{
    const bool hasBars = !data.GetHisData()->empty();
    // An overlay without shared dates has nothing to be lined up with, so it is emptied just like
    // a series without bars.
    if (hasBars && (IsMajor || GViewMomentList.Count() > 0)) {
        SourceData = CopyOf(data);
        Calc();
    } else {
        EmptyData();
    }
}

// Prices are adjusted before folding, because a week or month that contains an ex-rights date
// would otherwise mix prices from before and after it. For the leading series SourceData stays
// unchanged, so another Calc starts again from unadjusted bars.
void TBaseKLine::Calc()
{
    if (!SourceData)
        SourceData = std::make_shared<QuoteStore::THisData2>();
    HisData = CopyOf(*SourceData);
    THisData bars = *HisData->GetHisData();
    ApplyQuans(bars);
    FoldPeriod(bars);
    PublishWorkingBars(std::move(bars));
    FeedAverages(*WorkingBars);
    // When the calculation is skipped, Tech keeps the data it was given before.
    if (!SkipTechCalc)
        Tech.SetData(*WorkingBars);
}

void TBaseKLine::EmptyData()
{
    for (const auto& average : PMAs)
        if (average)
            average->SetData({}, {});
    for (const auto& average : VMAs)
        if (average)
            average->SetData({}, {});
    HisData = std::make_shared<QuoteStore::THisData2>();
    // WorkingBars has to be fetched again, or it would go on pointing at the array of the
    // container just replaced.
    WorkingBars = HisData->GetHisData();
    Tech.SetData(*WorkingBars);
}

// Only records the period and passes it to the engine. The bars keep their old period until Calc
// or one of the Change methods runs.
void TBaseKLine::SetPeriod(THistoryPeriod period)
{
    Period = period;
    if (Engine)
        Engine->SetPeriod(period);
}

void TBaseKLine::SetTechName(const QString& name)
{
    TechName = name;
    Tech.SetTechName(name);
}

// An index outside the bars gives a default item, so callers such as GetViewStartDate need no
// check of their own.
THisDataItem TBaseKLine::GetData(std::int32_t i) const
{
    if (i < 0 || std::size_t(i) >= WorkingBars->size())
        return {};
    return (*WorkingBars)[std::size_t(i)];
}

int TBaseKLine::GetLength() const { return int(WorkingBars->size()); }

// Null means either an index out of range or a slot that was not built.
TBaseMA* TBaseKLine::GetMA(std::int32_t i) const
{
    return i >= 0 && i < PriceAverageCount ? PMAs[std::size_t(i)].get() : nullptr;
}

TBaseMA* TBaseKLine::GetVMA(std::int32_t i) const
{
    return i >= 0 && i < VolumeAverageCount ? VMAs[std::size_t(i)].get() : nullptr;
}

namespace {

template <typename Averages>
int CountValid(const Averages& averages)
{
    // Unbuilt slots and averages with N of 2 or less are not counted. The result is a count, not
    // the index of the last valid slot.
    return int(std::count_if(averages.begin(), averages.end(), [](const auto& average) { return average && average->N > 2; }));
}

}  // namespace

int TBaseKLine::GetValidPMANum() const { return CountValid(PMAs); }
int TBaseKLine::GetValidVMANum() const { return CountValid(VMAs); }

std::int32_t TBaseKLine::GetViewCount() const
{
    // Both ends count: 10 to 19 gives 10 bars, and 0 to -1 gives none. The 64-bit sum with the
    // clamp prevents overflow at extreme positions.
    const std::int64_t count = std::int64_t(ViewEndPos) - ViewStartPos + 1;
    return std::int32_t(std::clamp<std::int64_t>(count, INT32_MIN, INT32_MAX));
}

std::int32_t TBaseKLine::GetViewStartDate() const { return std::int32_t(GetData(ViewStartPos).Date); }
std::int32_t TBaseKLine::GetViewEndDate() const { return std::int32_t(GetData(ViewEndPos).Date); }

void TBaseKLine::GetMaxMinValue(std::int32_t start, std::int32_t end)
{
    const THisData& bars = *WorkingBars;
    ZorControl::TKLinePriceScale scale;
    // On failure all the earlier extremes stay as they were.
    if (!ZorControl::GetMaxMinValue(bars, start, end, scale))
        return;
    // The range may reach past the bars, so it is cut to valid indexes before bars is read
    // directly below.
    start = std::max(start, 0);
    end = std::min(end, GetLength() - 1);
    // The first bar with a low, or the window's last bar when none has one.
    std::int32_t first = start;
    while (first < end && bars[std::size_t(first)].Low == 0)
        ++first;
    MaxPrice = scale.MaxPriceValue;
    MaxPricePos = scale.MaxPricePos;
    MinPrice = scale.MinPriceValue;
    MinPricePos = scale.MinPricePos;
    // The low can still be zero here only when the search stopped at the window's last bar. That
    // bar's own volume is then used in place of the scale's maximum.
    MaxVolume = bars[std::size_t(first)].Low == 0 ? bars[std::size_t(first)].Volume : scale.MaxVolumeValue;

    // The indicator is measured from the first bar with a low, and the count from its parameters
    // tells Tech about its warm-up.
    Tech.GetMaxMinValue(first, end, TechWarmUpCount(TechParam.GetParamData(TechName)));
    TechMax = Tech.GetMaxValue();
    TechMin = Tech.GetMinValue();
    // With a TechMax of 10.5 and a MaxPrice of 11, TechMax becomes 11, so indicator and candles
    // both fit one scale.
    if (DrawsOverPrices(TechName)) {
        TechMax = std::max(TechMax, MaxPrice);
        TechMin = std::min(TechMin, MinPrice);
    }
}

bool TBaseKLine::GetIsUpAtPos(std::int32_t pos) const
{
    return ZorControl::BarsRiseBefore(*WorkingBars, pos);
}

// The result is a copy of the member, whose volumes, maximum and count are reset first. A reversed
// range returns it with the base, low and high price of the last successful call.
TVolumeChip TBaseKLine::GetChip(std::int32_t start, std::int32_t end)
{
    VolumeChip.Volumes.clear();
    VolumeChip.MaxVolume = 0;
    VolumeChip.Count = 0;
    if (start > end)
        return VolumeChip;
    ZorControl::TVolumeChip chip = ZorControl::GetChip(*WorkingBars, start, end);
    // Returns a default chip here, not the member, so no earlier prices show through.
    if (chip.ChipCount == 0)
        return {};
    VolumeChip.BasePrice = chip.ChipBase;
    VolumeChip.LowPrice = chip.ChipLow;
    VolumeChip.HighPrice = chip.ChipHigh;
    VolumeChip.MaxVolume = chip.ChipMax;
    VolumeChip.Count = chip.ChipCount;
    VolumeChip.Volumes = std::move(chip.ChipBuckets);
    return VolumeChip;
}

// Works on a copy and then publishes it. Averages and indicator are not fed again, so they keep
// describing the earlier bars until something like Calc feeds them.
template <typename Edit>
void TBaseKLine::EditWorkingBars(Edit edit)
{
    THisData bars = *WorkingBars;
    edit(bars);
    PublishWorkingBars(std::move(bars));
}

void TBaseKLine::PublishWorkingBars(THisData bars)
{
    // The order matters: the array must be stored before WorkingBars is fetched, otherwise the
    // getters would go on reading the old bars.
    SetSelectedArray(*HisData, std::move(bars));
    WorkingBars = HisData->GetHisData();
}

void TBaseKLine::UseQuans()
{
    EditWorkingBars([this](THisData& bars) { ApplyQuans(bars); });
}

// Applies a single entry to the bars already published, not to the source. An index out of range,
// or a method that adjusts no prices, leaves them alone.
void TBaseKLine::UseOneQuan(std::int32_t index)
{
    if (index < 0 || std::size_t(index) >= Quan.size() || !AdjustsPrices())
        return;
    const bool backward = UseQuanMethod == TUseQuanMethod::Backward;
    EditWorkingBars([&](THisData& bars) {
        ZorControl::ExRights::UseOneQuan(Quan[std::size_t(index)], backward, bars,
                                         ZorControl::ExRights::TZeroOpenBar::Adjust);
    });
}

// Unlike the K-line control, the fixed-date methods adjust nothing here.
bool TBaseKLine::AdjustsPrices() const
{
    return UseQuanMethod == TUseQuanMethod::Forward || UseQuanMethod == TUseQuanMethod::Backward;
}

void TBaseKLine::ApplyQuans(THisData& bars) const
{
    if (!AdjustsPrices())
        return;
    ZorControl::ExRights::UseQuans(Quan, int(UseQuanMethod), UseQuanDate, bars,
                                   ZorControl::ExRights::TZeroOpenBar::Adjust);
}

// Folds the bars as they are now published, so it expects them not to have been folded already, as
// Calc does for the current period.
void TBaseKLine::ChangePeriod()
{
    EditWorkingBars([this](THisData& bars) { FoldPeriod(bars); });
}

void TBaseKLine::ChangeDayToWeek()
{
    EditWorkingBars(FoldWeeks);
}

void TBaseKLine::ChangeDayToMonth()
{
    EditWorkingBars([this](THisData& bars) { FoldMonths(bars); });
}

void TBaseKLine::Change5MinToMin(THistoryPeriod period)
{
    EditWorkingBars([period](THisData& bars) { FoldMinutes(bars, period); });
}

// Day and five-minute bars pass through unchanged, since they are the units the longer periods are
// folded from.
void TBaseKLine::FoldPeriod(THisData& bars) const
{
    switch (Period) {
    case THistoryPeriod::Week: FoldWeeks(bars); break;
    case THistoryPeriod::Month: FoldMonths(bars); break;
    case THistoryPeriod::Min15:
    case THistoryPeriod::Min30:
    case THistoryPeriod::Min60: FoldMinutes(bars, Period); break;
    default: break;
    }
}

void TBaseKLine::FoldWeeks(THisData& bars)
{
    bars = ZorControl::PeriodFold::ChangeDayToWeek(bars, ZorControl::PeriodFold::TWeekDate::FirstDay);
}

void TBaseKLine::FoldMonths(THisData& bars) const
{
    bars = ZorControl::PeriodFold::ChangeDayToMonth(bars);
    // Needs the folded bars, because it stores one value for each month bar.
    FillICIValues(bars);
}

void TBaseKLine::FoldMinutes(THisData& bars, THistoryPeriod period)
{
    bars = ZorControl::PeriodFold::Change5MinToMin(int(period), bars);
}

// Although const, this replaces GICITechValues as a whole, so each month fold overwrites the
// values of the one before. A text of 0.5 is stored as 50, and a month without a readable value as
// 0.
void TBaseKLine::FillICIValues(const THisData& monthBars) const
{
    TTechValue values(1, TTechValue::value_type(monthBars.size()));
    for (std::size_t i = 0; i < monthBars.size(); ++i)
        values[0][i] = MonthValue(ICIList, MonthOf(monthBars[i].Date)) * 100;
    GICITechValues = std::move(values);
}

// Gives each working bar the value of its month, so bars dated 20240304 and 20240318 both get the
// one for 202403. The values are not scaled, and a month missing from a list gives 0.
void TBaseKLine::RefreshWWLDData()
{
    const THisData& bars = *WorkingBars;
    TTechValue values(2, TTechValue::value_type(bars.size()));
    for (std::size_t i = 0; i < bars.size(); ++i) {
        values[0][i] = MonthValue(LinkList1, MonthOf(bars[i].Date));
        values[1][i] = MonthValue(LinkList2, MonthOf(bars[i].Date));
    }
    GWWLDTechValues = std::move(values);
}

// Places the overlay's closes at the positions their dates have in GViewMomentList, so that index
// k means the same date as in the shared list. No more bars are taken than there are dates,
// counted from the front. The lined-up bars are written back to SourceData, while WorkingBars is
// left as it is.
TBaseKLine::TAverageInputs TBaseKLine::AlignOverlay(const THisData& bars)
{
    const std::size_t dateCount = std::size_t(GViewMomentList.Count());
    const std::size_t taken = std::min(dateCount, bars.size());
    const THisData window(bars.begin(), bars.begin() + std::ptrdiff_t(taken));

    TAverageInputs inputs{ZorControl::BarColumn(window, &THisDataItem::Close), ZorControl::BarColumn(window, &THisDataItem::Amount),
                          ZorControl::BarColumn(window, &THisDataItem::Volume)};
    for (auto* column : {&inputs.Closes, &inputs.Amounts, &inputs.Volumes})
        column->resize(dateCount);

    SourceData->SetLength(std::int32_t(dateCount));
    THisData aligned = *SourceData->GetHisData();
    std::vector<float> alignedCloses(dateCount);
    for (std::size_t i = 0; i < taken; ++i) {
        std::int32_t k = 0;
        // A bar whose date is not in the shared list has no slot and is left out.
        if (!GViewMomentList.Find(std::int32_t(window[i].Date), k))
            continue;
        aligned[std::size_t(k)] = window[i];
        alignedCloses[std::size_t(k)] = window[i].Close;
    }
    SetSelectedArray(*SourceData, std::move(aligned));

    // Dates the overlay has no bar for repeat its first close, not its latest.
    const auto firstClose = std::find_if(alignedCloses.begin(), alignedCloses.end(), [](float c) { return c != 0; });
    // Closes of 0, 10, 0, 12 become 0, 10, 10, 12: zeros before the first close stay, later ones
    // take its value. With no close at all there is nothing to repeat.
    if (firstClose != alignedCloses.end())
        std::replace(firstClose, alignedCloses.end(), 0.0f, *firstClose);
    inputs.Closes = std::move(alignedCloses);
    return inputs;
}

void TBaseKLine::FeedAverages(const THisData& bars)
{
    // The leading series averages its own closes and volumes.
    TAverageInputs inputs = IsMajor ? TAverageInputs{ZorControl::BarColumn(bars, &THisDataItem::Close),
                                                     ZorControl::BarColumn(bars, &THisDataItem::Amount),
                                                     ZorControl::BarColumn(bars, &THisDataItem::Volume)}
                                    : AlignOverlay(bars);
    for (const auto& average : PMAs)
        ZorControl::FeedAverage(average.get(), inputs.Closes, inputs.Amounts, inputs.Volumes);
    // Volumes take the place of the closes here, so the same averaging code yields volume
    // averages; the other two columns stay empty.
    for (const auto& average : VMAs)
        ZorControl::FeedAverage(average.get(), inputs.Volumes, {}, {});
}

}  // namespace GraphKit
