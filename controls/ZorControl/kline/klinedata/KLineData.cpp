/*
 * Keeps the pushed bars of a K-line chart and derives from them what the chart shows. SetHisData
 * stores the raw bars, and CalcHisData turns them into HisData by adjusting for ex-rights events
 * and folding to the period, then sets the visible window, the price scale and the averages. Most
 * setters of chart settings return early when nothing changes and otherwise recalculate. Parameter
 * sets must be loaded before the bars, because SetTechParamName clears the data.
 */
#include "ZorControl/kline/klinedata/KLineData.h"

#include "ZorControl/general/markers/detail/RedGreen.h"
#include "ZorControl/kline/klinedata/Chip.h"
#include "ZorControl/kline/klinedata/PeriodFold.h"
#include "ZorControl/kline/klinedata/BarSearch.h"
#include "ZorControl/kline/klinedata/ExRights.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ZorControl {

namespace {

constexpr int MarketWithWideMargin = 40;
constexpr std::int32_t FirstTradingDate = 19910101;

// Volumes travel as floats; a period's sum of day volumes and the pushed
// period's volume agree to float precision.
bool SameVolume(double folded, double pushed)
{
    // The tolerance is relative, so a volume of 1,000,000 may differ by 10; the floor of 1.0 keeps
    // it above zero when both volumes are 0.
    return std::abs(folded - pushed) <= 1e-5 * std::max({std::abs(folded), std::abs(pushed), 1.0});
}

const QString VolumeMASetName = QStringLiteral("VOLMA");

QString PriceMASetName(int group)
{
    return QStringLiteral("MA%1").arg(group);
}

THistoryPeriod PeriodOfSet(const TTechParamData& set)
{
    // An empty attribute yields a null character and so falls through to day.
    const QChar letter = set.Attribute.isEmpty() ? QChar() : set.Attribute.front();
    return letter == u'M' ? hpMonth : letter == u'W' ? hpWeek : hpDay;
}

// Value index of set as an average's length; 0 past the values or for one that is no length.
int LengthAt(const TTechParamData& set, std::size_t index)
{
    if (index >= set.Values.size())
        return 0;
    const double value = set.Values[index];
    // The range is tested before the cast because converting a double that does not fit an int is
    // undefined; NaN fails the test and gives 0.
    return value >= 0 && value <= double(std::numeric_limits<int>::max()) ? int(value) : 0;
}

template <std::size_t Count>
void CreateSimpleAverages(std::array<std::unique_ptr<TBaseMA>, Count>& averages, const TTechParamData* set)
{
    if (!set)
        return;
    // Slots beyond the set's values still get an average, with length 0, so that TakeLengths can
    // fill them later.
    for (std::size_t i = 0; i < Count; ++i)
        averages[i] = std::make_unique<TPMA>(LengthAt(*set, i));
}

// Slots up to the set's values take its lengths; the others keep theirs.
template <std::size_t Count>
void TakeLengths(std::array<std::unique_ptr<TBaseMA>, Count>& averages, const TTechParamData& set)
{
    for (std::size_t i = 0; i < Count && i < set.Values.size(); ++i)
        if (averages[i])
            averages[i]->N = LengthAt(set, i);
}

template <std::size_t Count>
int ValidCount(const std::array<std::unique_ptr<TBaseMA>, Count>& averages, int walked)
{
    // Averages of length 2 or less are not counted, nor are empty slots.
    return int(std::count_if(averages.begin(), averages.begin() + std::min<std::size_t>(walked, Count),
                             [](const auto& ma) { return ma && ma->N > 2; }));
}

bool IsBar(const THisData& bars, int index)
{
    return index >= 0 && index < int(bars.size());
}

}  // namespace

TKLineData::TKLineData()
    : techColors_(KLinePriceMASlots, 0)
{
    // Called for its side effects too: it fills in margin 0 and FlyDataWidth.
    SetCodeNum(600000);
}

TKLineData::~TKLineData() = default;

void TKLineData::SetHisData(const THisData& bars)
{
    AreaStatFromDate = 0;
    AreaStatToDate = 0;
    if (AreaStat.Active) {
        // The selection is held as positions, which mean nothing in the new bars. Its dates are
        // read here while HisData still has the old ones, and RefindAreaStat turns them back into
        // positions.
        AreaStatFromDate = std::max<std::int64_t>(LookForDate(AreaStat.GetIndex(0)), 0);
        AreaStatToDate = std::max<std::int64_t>(LookForDate(AreaStat.GetIndex(1)), 0);
        refindAreaStat_ = true;
    }
    // CalcHisData takes lock_ again on the same thread, so it must be a mutex that allows
    // re-entry.
    std::lock_guard guard(lock_);
    RawHisData = bars;
    CalcHisData(RawHisData);
}

void TKLineData::ClearData()
{
    for (auto& ma : priceMAs_)
        ma.reset();
    for (auto& ma : volumeMAs_)
        ma.reset();
    Quan.clear();
    RawHisData.clear();
    HisData.clear();
    QuanHisData.clear();
    DayHisData.clear();
    IndexHisData.clear();
    // The window and scales of no bars, as a recalculation would leave them.
    View.KLineLen = 0;
    View.KLineDrawNum = 0;
    // An end before the start marks a window without bars.
    View.SetKLineDrawPos(0, -1);
    Scale = TKLinePriceScale{};
}

void TKLineData::SetTechParamName(const TTechParamSet& sets)
{
    // Also drops the averages, so a group missing from the new sets leaves its slots empty instead
    // of keeping old lengths.
    ClearData();
    techParams_ = sets;
    // Group 0 means averages switched off, and there is no length set to look up for it.
    if (MAGroupNum == 0)
        MAGroupNum = 1;
    CreateSimpleAverages(priceMAs_, FindTechParam(PriceMASetName(MAGroupNum)));
    CreateSimpleAverages(volumeMAs_, FindTechParam(VolumeMASetName));
}

TTechParamData* TKLineData::FindTechParam(const QString& name)
{
    const auto set = std::find_if(techParams_.begin(), techParams_.end(),
                                  [&](const TTechParamData& param) { return param.Name == name; });
    // The pointer leads into techParams_ and is invalid once SetTechParamName replaces the sets.
    return set == techParams_.end() ? nullptr : &*set;
}

const TTechParamData* TKLineData::FindTechParam(const QString& name) const
{
    return const_cast<TKLineData*>(this)->FindTechParam(name);
}

TTechParamData TKLineData::GetTECHPARAM(const QString& name) const
{
    const TTechParamData* set = FindTechParam(name);
    return set ? *set : TTechParamData{};
}

void TKLineData::SetTECHPARAM(const QString& name, const TTechParamData& param)
{
    TTechParamData* set = FindTechParam(name);
    if (!set)
        return;
    // An existing set changes but the averages do not; ChangePMAGroup or ChangeVMAGroup carries
    // the new lengths over.
    set->Values = param.Values;
    set->Labels = param.Labels;
    set->Attribute = param.Attribute;
}

void TKLineData::ChangePMAGroup(int n)
{
    MAGroupNum = n;
    if (n == 0) {
        // The averages stay in place with length 0, because TakeLengths fills only slots that hold
        // one.
        for (auto& ma : priceMAs_)
            if (ma)
                ma->N = 0;
    } else {
        // An unknown group yields an empty set: the period becomes day and the lengths stay as
        // they were.
        const TTechParamData set = GetTECHPARAM(PriceMASetName(n));
        SetPeriod(PeriodOfSet(set));
        TakeLengths(priceMAs_, set);
    }
    // Needed even after SetPeriod, which ran with the old lengths and does nothing when the period
    // is unchanged.
    Recalculate();
}

void TKLineData::ChangeVMAGroup()
{
    // Sets lengths only; the averages are fed again at the next recalculation.
    TakeLengths(volumeMAs_, GetTECHPARAM(VolumeMASetName));
}

TBaseMA* TKLineData::GetMA(int index) const
{
    // The object keeps ownership, so the pointer ends with ClearData, SetTechParamName or SetMA
    // for that slot.
    return index >= 0 && index < GetMAX_MA_IN_GROUP() ? priceMAs_[index].get() : nullptr;
}

TBaseMA* TKLineData::GetVMA(int index) const
{
    return index >= 0 && index < KLineVolumeMASlots ? volumeMAs_[index].get() : nullptr;
}

void TKLineData::SetMA(int index, std::unique_ptr<TBaseMA> ma)
{
    if (index >= 0 && index < KLinePriceMASlots)
        priceMAs_[index] = std::move(ma);
}

int TKLineData::GetValidPMANum() const { return ValidCount(priceMAs_, GetMAX_MA_IN_GROUP()); }
int TKLineData::GetValidVMANum() const { return ValidCount(volumeMAs_, KLineVolumeMASlots); }

void TKLineData::SetPeriod(THistoryPeriod value)
{
    if (value == period_)
        return;
    period_ = value;
    // Recalculating before the event lets its handler read bars of the new period.
    Recalculate();
    if (OnPeriodChangEvent)
        OnPeriodChangEvent(value);
}

void TKLineData::SetUseQuanMethod(int value)
{
    if (value == GetUseQuanMethod())
        return;
    useQuanMethod_ = value;
    Recalculate();
}

void TKLineData::SetUseQuanDate(std::int32_t value)
{
    if (value == UseQuanDate)
        return;
    UseQuanDate = value;
    Recalculate();
}

void TKLineData::SetAutoQuan(bool value)
{
    if (value == autoQuan_)
        return;
    autoQuan_ = value;
    // Backward methods take entries dated on or after the base date, so an early date takes in
    // those from 1991 on; forward methods take those up to it, so RecDate is used. Switching off
    // leaves the date as it is.
    if (value) {
        const int method = GetUseQuanMethod();
        if (IsBackwardQuan(method))
            UseQuanDate = FirstTradingDate;
        else if (IsForwardQuan(method))
            UseQuanDate = RecDate;
    }
    Recalculate();
}

void TKLineData::SetMoveOffset(int value)
{
    if (value == View.MoveOffset)
        return;
    View.MoveOffset = value;
    Recalculate();
}

void TKLineData::SetKLineDisplayMode(TKLineDisplayMode value)
{
    if (value == displayMode_)
        return;
    displayMode_ = value;
    Recalculate();
}

void TKLineData::SetKLineType(TKLineType value)
{
    if (value == klineType_)
        return;
    klineType_ = value;
    Recalculate();
}

int TKLineData::GetMargin(int index) const
{
    return index >= 0 && index < int(margins_.size()) ? margins_[index] : 0;
}

void TKLineData::SetMargin(int index, int value)
{
    if (index < 0 || index >= int(margins_.size()) || margins_[index] == value)
        return;
    margins_[index] = value;
    Recalculate();
}

bool TKLineData::SetCodeNum(int code)
{
    // The widths are set before the code is compared, since MarkType or NowIsMult may have changed
    // while the code did not.
    const bool wide = MarkType == MarketWithWideMargin;
    SetMargin(0, wide ? 70 : 60);
    FlyDataWidth = NowIsMult ? 128 : wide ? 76 : 66;
    if (code == codeNum_)
        return false;
    codeNum_ = code;
    // The two fixed methods do not carry over to another code; other methods do.
    if (useQuanMethod_ == quanFixedForward || useQuanMethod_ == quanFixedBackward)
        useQuanMethod_ = quanNone;
    return true;
}

THisDataItem TKLineData::GetData(int index) const
{
    // A position outside the bars gives a default bar, so callers need no range check of their
    // own.
    return IsBar(HisData, index) ? HisData[index] : THisDataItem{};
}

THisDataItem TKLineData::GetIndexData(int index) const
{
    return IsBar(IndexHisData, index) ? IndexHisData[index] : THisDataItem{};
}

void TKLineData::SetData(int index, const THisDataItem& bar)
{
    // Only the bar is replaced; averages, scale and window wait for the next recalculation.
    if (IsBar(HisData, index))
        HisData[index] = bar;
}

void TKLineData::SetIndexData(int index, const THisDataItem& bar)
{
    if (IsBar(IndexHisData, index))
        IndexHisData[index] = bar;
}

bool TKLineData::GetIsUpAtPos(int index) const { return BarSearch::GetIsUpAtPos(HisData, index); }

std::vector<float> TKLineData::GetCloses() const
{
    return BarColumn(HisData, &THisDataItem::Close);
}

std::vector<float> TKLineData::GetVolumes() const
{
    return BarColumn(HisData, &THisDataItem::Volume);
}

std::vector<float> TKLineData::GetAmounts() const
{
    return BarColumn(HisData, &THisDataItem::Amount);
}

int TKLineData::LookForPos(std::int64_t date) const { return BarSearch::LookForPos(HisData, date); }

int TKLineData::LookForPos(std::int64_t date, int from, int to) const
{
    return BarSearch::LookForPos(HisData, date, from, to);
}

std::int64_t TKLineData::LookForDate(int index) const { return BarSearch::LookForDate(HisData, index); }

TVolumeChip TKLineData::GetChip(int from, int to) const { return ZorControl::GetChip(HisData, from, to); }

std::int64_t TKLineData::GetViewStartDate() const
{
    // Gives 0 when there is no bar to date, unlike LookForDate, which gives -1.
    return View.HasBarsInView() && IsBar(HisData, View.ViewStartPos) ? HisData[View.ViewStartPos].Date : 0;
}

std::int64_t TKLineData::GetViewEndDate() const
{
    return View.HasBarsInView() && IsBar(HisData, View.ViewEndPos) ? HisData[View.ViewEndPos].Date : 0;
}

TColor TKLineData::GetTechColor(int index) const
{
    return index >= 0 && index < int(techColors_.size()) ? techColors_[index] : 0;
}

void TKLineData::SetTechColor(int index, TColor color)
{
    if (index >= 0 && index < int(techColors_.size()))
        techColors_[index] = color;
}

void TKLineData::SetMAX_MA_IN_GROUP(int count)
{
    // Shrinking loses the colours past the new count; growing again fills them with 0.
    techColors_.resize(std::clamp(count, 0, KLinePriceMASlots), 0);
}

void TKLineData::CalcHisData(const THisData& source)
{
    std::lock_guard guard(lock_);
    // Clearing the base date turns the adjustment off for markers as well, so this must come
    // before CalRedGreenQuan. The date stays 0 until it is set again.
    if (IsMinutePeriod(period_))
        UseQuanDate = 0;
    QuanHisData = source;
    HisData = QuanHisData;  // the folds and the adjustment below start from the pushed bars
    if (IsQuanPeriod(period_) && !IsIndex)
        UseQuans();
    CalRedGreenQuan();
    ChangePeriod();
    if (FoldsAdjustedDays())
        FoldAdjustedDays();
    // Dates can be looked up only now, when folding has settled the bars and their positions.
    RefindAreaStat();

    View.KLineLen = int(HisData.size());
    View.KLineDrawNum = View.GetKLineDrawNum(period_);
    // Shows the newest bars: 500 bars with 120 drawn give positions 380 to 499.
    View.SetKLineDrawPos(View.KLineLen - View.KLineDrawNum, View.KLineLen - 1);
    Scale = TKLinePriceScale{};
    GetMaxMinValue(HisData, View.ViewStartPos, View.ViewEndPos, Scale);
    // The averages and the event come last, as both depend on the finished HisData.
    CalcFMA();
    fireEvent(OnRecalculated, this);
}

void TKLineData::CalcFMA()
{
    const std::vector<float> closes = GetCloses();
    const std::vector<float> volumes = GetVolumes();
    const std::vector<float> amounts = GetAmounts();
    for (int i = 0; i < GetMAX_MA_IN_GROUP(); ++i)
        FeedAverage(priceMAs_[i].get(), closes, amounts, volumes);
    // Volume averages take volume as their main series and need no weights.
    for (const auto& ma : volumeMAs_)
        FeedAverage(ma.get(), volumes, {}, {});
}

void TKLineData::UseQuans()
{
    if (UseQuanDate == 0) {
        HisData = RawHisData;
        return;
    }
    // Adjusts QuanHisData in place, which ChangePeriod folds afterwards; RawHisData stays as
    // pushed.
    ExRights::UseQuans(Quan, useQuanMethod_, UseQuanDate, QuanHisData);
    HisData = QuanHisData;
    fireEvent(OnQuanChanged, this);
}

void TKLineData::CalRedGreenQuan()
{
    const int method = GetUseQuanMethod();
    // Each price is worked out from the marker's original price, so repeated recalculation does
    // not compound the adjustment.
    for (const auto& marker : RedGreenMarkers)
        if (marker)
            marker->SetPrice(
                ExRights::RedGreenQuanPrice(marker->GetDateTime(), marker->GetPriceOrg(), Quan, method, UseQuanDate));
}

bool TKLineData::FoldsDays() const
{
    // Chooses between two routes for week and month bars: when true, ChangePeriod folds them from
    // the pushed bars; when false, the pushed bars count as weeks or months already.
    return MarkType > 30 && MarkType != 33;
}

bool TKLineData::FoldsAdjustedDays() const
{
    return (period_ == hpWeek || period_ == hpMonth) && !FoldsDays() && !IsIndex &&
           GetUseQuanMethod() != quanNone && !DayHisData.empty();
}

// Pushed week and month bars are adjusted whole, so the one holding an ex-date
// mixes prices from both sides of it; the periods the day bars cover are folded
// again from the adjusted days. Both date a period by its last day. A folded
// period replaces the pushed one only when the days cover all of it: the days
// may start or end inside a period (an older copy of the days, or the week
// answer arriving first), and there the pushed bar, which holds all of it,
// stays. The edge periods show that by their volumes.
void TKLineData::FoldAdjustedDays()
{
    // A copy is adjusted because the unadjusted days are needed below: bonus and rights steps
    // change volumes, which would spoil the comparison with the pushed ones.
    THisData days = DayHisData;
    ExRights::UseQuans(Quan, useQuanMethod_, UseQuanDate, days);
    const THisData folded = FoldToPeriod(days);
    const THisData unadjusted = FoldToPeriod(DayHisData);
    const auto coversWhole = [&](std::size_t fold, std::size_t pushed) {
        // Only the first and last fold can be cut short by where the days begin or end. Adjusting
        // leaves dates alone, so both folds have the same positions.
        const bool edge = fold == 0 || fold + 1 == folded.size();
        return !edge || SameVolume(unadjusted[fold].Volume, RawHisData[pushed].Volume);
    };
    // HisData holds the pushed bars, adjusted, at their pushed positions.
    const THisData pushed = std::move(HisData);
    // A moved-from vector has no guaranteed content, so it is emptied before being refilled.
    HisData.clear();
    std::size_t p = 0;
    std::size_t f = 0;
    // Merges two lists in date order. Dates alone cannot pair the bars: a pushed week dated Friday
    // and a fold of days ending on Wednesday are one period, so SamePeriod is asked before either
    // is taken alone.
    while (p < pushed.size() || f < folded.size()) {
        if (f == folded.size() || (p < pushed.size() && pushed[p].Date < folded[f].Date &&
                                   !SamePeriod(pushed[p], folded[f])))
            HisData.push_back(pushed[p++]);
        else if (p == pushed.size() || !SamePeriod(folded[f], pushed[p]))
            HisData.push_back(folded[f++]);
        else {
            HisData.push_back(coversWhole(f, p) ? folded[f] : pushed[p]);
            ++p;
            ++f;
        }
    }
}

THisData TKLineData::FoldToPeriod(std::span<const THisDataItem> days) const
{
    return period_ == hpWeek ? PeriodFold::ChangeDayToWeek(days) : PeriodFold::ChangeDayToMonth(days);
}

// Two bars, each dated by a day inside its period, share the period when the
// fold makes one bar of them.
bool TKLineData::SamePeriod(const THisDataItem& a, const THisDataItem& b) const
{
    // The pair is put in date order first, because the fold is meant for days that ascend.
    const bool ordered = a.Date <= b.Date;
    const THisDataItem pair[]{ordered ? a : b, ordered ? b : a};
    return FoldToPeriod(pair).size() == 1;
}

void TKLineData::ChangePeriod()
{
    // A period that matches no branch keeps the HisData it already has.
    if (period_ == hpWeek && FoldsDays())
        HisData = PeriodFold::ChangeDayToWeek(QuanHisData);
    else if (period_ == hpMonth && FoldsDays())
        HisData = PeriodFold::ChangeDayToMonth(QuanHisData);
    else if (KLineFoldFactor(period_) > 0)
        HisData = PeriodFold::Change5MinToMin(period_, QuanHisData);
}

void TKLineData::RefindAreaStat()
{
    if (!refindAreaStat_)
        return;
    // Cleared at once, so the search runs once per push and later recalculations leave the
    // selection alone.
    refindAreaStat_ = false;
    // Dates are matched exactly, so an end whose date is no longer a bar's date becomes -1.
    AreaStat.SetIndexs(LookForPos(AreaStatFromDate), LookForPos(AreaStatToDate));
}

}  // namespace ZorControl
