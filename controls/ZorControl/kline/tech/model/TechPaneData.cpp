/*
 * Keeps the indicator pane's state between redraws: the owner pushes bars, values and parameter
 * sets in, and a view window and a value range for the drawing come out. The range is found in
 * steps: the entry of the current name gives a warm-up, TechValue is scanned over the window after
 * it, and the result lands in MaxTech and MinTech. Bars, indicator lines and window share one
 * index, so bars must be in place before monthly lines are built from them. Several setters end in
 * the Redraw hook, and the pane also works with none assigned.
 */
#include "ZorControl/kline/tech/model/TechPaneData.h"

#include "ZorControl/general/paint/RoundReal.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

namespace ZorControl {

namespace {

constexpr int InitialBarCount = 20;
constexpr int InitialParamEntries = 21;
constexpr int InitialLineColors = 5;
constexpr int WideAxisMarketType = 40;

// The warm-up before the first value that counts toward the range; summed
// wide, so that huge parameter values give a huge warm-up.
}  // namespace

TTechPaneData::TTechPaneData()
    : HisData(InitialBarCount, THisDataItem{}),
      TechParamSet(InitialParamEntries),
      TechColor(InitialLineColors, TColor(0))
{
    // The name matches the initial techName_, so CurrentParams finds an entry from the start. Its
    // single value gives a warm-up of max(1, 0) + 0 = 1, which keeps bar 0 out of the range.
    TechParamSet[0].Name = QStringLiteral("MACD");
    TechParamSet[0].Values = {1};
    TechParamSet[0].Attribute = QStringLiteral("D");
}

TTechPaneData::~TTechPaneData() = default;

void TTechPaneData::Redraw() const
{
    // Calls a copy, so the function stays alive even if the hook is reassigned while it runs.
    if (const auto redraw = Hooks.Redraw)
        redraw();
}

// --- Setters that act ---

void TTechPaneData::SetCodeNum(int code)
{
    // Stands before the comparison because MarkType may have changed while the code stayed the
    // same.
    MarginLeft = MarkType == WideAxisMarketType ? 70 : 60;
    if (code == codeNum_)
        return;
    codeNum_ = code;
    // Zeroing instead of clearing keeps the bar count, so indexes and the view window still point
    // at existing bars until new ones arrive.
    std::fill(HisData.begin(), HisData.end(), THisDataItem{});
}

void TTechPaneData::SetTechName(const QString& name, QPainter* canvas)
{
    if (name == techName_)
        return;
    // Stored before the event fires, so a handler that reads the name gets the new one, and one
    // that sets the same name again returns at once instead of recursing.
    techName_ = name;
    fireEvent(OnTechNameChange, EventSender, techName_, canvas);
}

void TTechPaneData::SetTechNA(bool value)
{
    if (value == techNA_)
        return;
    techNA_ = value;
    Redraw();
}

void TTechPaneData::SetShowCursor(bool value)
{
    if (value == showCursor_)
        return;
    showCursor_ = value;
    Redraw();
}

void TTechPaneData::SetShowRectDate(bool value)
{
    if (value == showRectDate_)
        return;
    showRectDate_ = value;
    if (!value)
        RectDateHight = 0;
    Redraw();
}

bool TTechPaneData::PlaceDateRect()
{
    constexpr int defaultHeight = 16;
    if (!showRectDate_) {
        RectDateHight = 0;
        DateRect = {};
        return false;
    }
    // Only a height of 0, left by hiding the strip, is replaced; another height set by the owner
    // stays. With a pane bottom of 300 the default strip runs from 284 to 300.
    if (RectDateHight == 0)
        RectDateHight = defaultHeight;
    DateRect = {L0(), PaneRect.Bottom - RectDateHight, PaneRect.Right - MarginRight, PaneRect.Bottom};
    return true;
}

void TTechPaneData::SetCursorPos(int value)
{
    if (value == cursorPos_)
        return;
    cursorPos_ = value;
    Redraw();
}

void TTechPaneData::SetDockBtnType(TDockBtnType value)
{
    if (value == dockBtnType_)
        return;
    dockBtnType_ = value;
    Redraw();
}

void TTechPaneData::SetMAX_MA_IN_GROUP(int count)
{
    // A negative count must be refused, since the cast to size_t below would turn it into a huge
    // size.
    if (count == maxMAInGroup_ || count < 0)
        return;
    maxMAInGroup_ = count;
    // Colours below the new count are kept, and added entries start at 0.
    TechColor.resize(std::size_t(count), TColor(0));
}

// --- Pushed data ---

void TTechPaneData::SetHisData(const std::vector<THisDataItem>& bars)
{
    // Held through the redraw. The mutex is recursive, so drawing code may lock it again on the
    // same thread.
    std::lock_guard lock(PaneLock);
    HisData = bars;
    // With no bars this gives -1. A window starting at 0 then ends before it starts, and the range
    // keeps its last computed values.
    if (ViewEndPos >= int(HisData.size()))
        ViewEndPos = int(HisData.size()) - 1;
    TakeViewRange();
    Redraw();
}

bool TTechPaneData::SetData(int index, const THisDataItem& item)
{
    if (index < 0 || index >= int(HisData.size()))
        return false;
    HisData[std::size_t(index)] = item;
    return true;
}

void TTechPaneData::GetData(int index, THisDataItem& item) const
{
    if (index < 0)
        return;
    item = THisDataItem{};
    if (index < int(HisData.size()))
        item = HisData[std::size_t(index)];
}

int TTechPaneData::LookUp(const QString& name, const TTechParamSet& set)
{
    const auto found = std::find_if(set.begin(), set.end(), [&name](const auto& entry) { return entry.Name == name; });
    return found == set.end() ? -1 : int(found - set.begin());
}

void TTechPaneData::SetTechParamData(const QString& name, const TTechParamData& data)
{
    const int index = LookUp(name, TechParamSet);
    if (index < 0)
        return;
    // The entry keeps its own name, whatever data.Name holds, so later look-ups still find it.
    auto& entry = TechParamSet[std::size_t(index)];
    entry.Values = data.Values;
    entry.Labels = data.Labels;
    entry.Attribute = data.Attribute;
}

void TTechPaneData::GetTechParamData(const QString& name, TTechParamData& data) const
{
    if (TechParamSet.empty())
        return;
    const int index = LookUp(name, TechParamSet);
    // For an unknown name the labels and attribute in data keep what the caller had there.
    if (index < 0) {
        data.Name.clear();
        data.Values.clear();
        return;
    }
    data = TechParamSet[std::size_t(index)];
}

bool TTechPaneData::SetMultTechValue(int index, TTechValue values)
{
    if (index < 0 || index >= int(MultTechValue.size()))
        return false;
    MultTechValue[std::size_t(index)] = std::move(values);
    return true;
}

TTechValue TTechPaneData::GetMultTechValue(int index) const
{
    if (index < 0 || index >= int(MultTechValue.size()))
        return {};
    return MultTechValue[std::size_t(index)];
}

void TTechPaneData::SetRedGreen(const std::vector<TRedGreenTriangle>& list)
{
    RedGreen = list;
    // The stable sort leaves triangles with equal stamps in the order they were pushed.
    std::stable_sort(RedGreen.begin(), RedGreen.end(),
                     [](const auto& a, const auto& b) { return a.TriggerDateTime < b.TriggerDateTime; });
    Redraw();
}

TColor TTechPaneData::GetTechColor(int index) const
{
    // Both limits are needed: MAX_TECH_GROUP is inclusive, so with its initial 5 and a table of 5
    // colours, index 5 passes the first and is stopped by the second.
    if (index < 0 || index > MAX_TECH_GROUP || index >= int(TechColor.size()))
        return 0;
    return TechColor[std::size_t(index)];
}

void TTechPaneData::SetTechColor(int index, TColor color)
{
    if (index < 0 || index > MAX_TECH_GROUP || index >= int(TechColor.size()))
        return;
    TechColor[std::size_t(index)] = color;
}

// Leaves the view window, the range and the monthly source lists alone and does not redraw.
void TTechPaneData::ClearData()
{
    HisData.clear();
    TechMarkerData = {};
    TechValue.clear();
    WWLDTechValue.clear();
    ICITechValue.clear();
}

TTechValue TTechPaneData::buildMonthly(const TMonthValueList& list, float factor) const
{
    std::unordered_map<int, float> byMonth;
    for (const auto& item : list) {
        bool ok = false;
        const double value = item.Text.trimmed().toDouble(&ok);
        // The first item of a month wins over later duplicates, and text that is no number counts
        // as 0. With factor 100, "0.25" becomes 25.
        byMonth.try_emplace(item.Month, ok ? float(value) * factor : 0.0F);
    }
    TTechLine line(HisData.size(), 0.0F);
    for (std::size_t i = 0; i < HisData.size(); ++i) {
        // Dropping the day turns a date such as 20240315 into the month 202403, so every bar of a
        // month gets the same value; bars of a month without an item stay 0.
        const auto found = byMonth.find(int(HisData[i].Date / 100));
        if (found != byMonth.end())
            line[i] = found->second;
    }
    return {std::move(line)};
}

void TTechPaneData::RefreshICIData()
{
    std::lock_guard lock(PaneLock);
    ICITechValue = buildMonthly(ICIDataList, 100.0F);
    TechValue = ICITechValue;
    TakeViewRange();
    Redraw();
}

void TTechPaneData::RefreshWWLDData()
{
    std::lock_guard lock(PaneLock);
    WWLDTechValue = buildMonthly(WWLDDataList, 1.0F);
    // front() is valid because buildMonthly returns exactly one line, even for an empty list.
    WWLDTechValue.push_back(buildMonthly(WWLDDataList2, 1.0F).front());
    TechValue = WWLDTechValue;
    TakeViewRange();
    Redraw();
}

// --- View window and range ---

void TTechPaneData::SetDrawPos(int start, int end)
{
    ViewStartPos = start + MoveOffset;
    if (ViewStartPos < 0) {
        // Cuts the offset back to what puts the window on bar 0. With start 4, end 23 and offset
        // -10 the start would be -6; the offset becomes -4 and the end, computed from it below,
        // 19.
        MoveOffset = -start;
        ViewStartPos = 0;
    }
    ViewEndPos = end + MoveOffset;
    if (ViewEndPos > KLineLen - 1) {
        ViewEndPos = KLineLen - 1;
        MoveOffset = KLineLen - end - 1;
    }
    TakeViewRange();
}

// Unlike SetDrawPos this takes no range, so MaxTech and MinTech still describe the earlier window.
void TTechPaneData::SetKLineDrawPos()
{
    if (ViewStartPos < 0) {
        MoveOffset -= ViewStartPos;
        ViewStartPos = 0;
    }
    if (ViewEndPos > KLineLen - 1) {
        MoveOffset += KLineLen - ViewEndPos - 1;
        ViewEndPos = KLineLen - 1;
    }
}

int TTechPaneData::GetKLineDrawNum() const
{
    if (KLineLen < 2)
        return KLineLen;
    if (Period < hpDay || Period > hpMin60)
        return 1;
    const int step = BarSpacing8 > 0 ? BarSpacing8 : 48;
    // Spacing is in eighths of a pixel, hence the factor 8. A plot from 60 to 660 with spacing 48
    // fits 599 x 8 / 48 = 99 bars; a pane narrower than its margin goes negative and is clamped to
    // 0.
    const std::int64_t fits = (std::int64_t(PaneRect.Right) - L0() - 1) * 8 / step;
    return int(std::clamp<std::int64_t>(fits, 0, KLineLen));
}

const TTechParamData* TTechPaneData::CurrentParams() const
{
    const int index = LookUp(techName_, TechParamSet);
    return index < 0 ? nullptr : &TechParamSet[std::size_t(index)];
}

int TTechPaneData::ParamValue(const TTechParamData& entry, int n)
{
    if (n < 0 || n >= int(entry.Values.size()))
        return 0;
    return RoundReal(entry.Values[std::size_t(n)]);
}

bool TTechPaneData::IsHoldingName(const QString& name)
{
    return name == QStringLiteral("主力持仓") || name == QStringLiteral("散户线");
}

std::vector<int> TTechPaneData::ParamValues(const TTechParamData& entry)
{
    std::vector<int> values;
    for (int n = 0; n < int(entry.Values.size()); ++n)
        values.push_back(ParamValue(entry, n));
    return values;
}

// For example, MACD 12, 26, 9 needs 26 + 9 = 35 bars, DMA 10, 50 needs 50 + 10 = 60, and BOLL 20,
// 2 needs 20 x 2 = 40.
int TTechPaneData::WarmUp(const QString& name, std::span<const int> values, bool macdNeedsAllThree)
{
    const auto p = [values](std::size_t n) { return n < values.size() ? std::int64_t(values[n]) : 0; };
    std::int64_t warmUp = 0;
    if (name == QStringLiteral("MACD"))
        warmUp = macdNeedsAllThree && values.size() < 3 ? 0 : std::max(p(0), p(1)) + p(2);
    else if (name == QStringLiteral("DMA"))
        warmUp = std::max(p(0), p(1)) + p(0);
    else {
        warmUp = values.empty() ? 0 : *std::ranges::max_element(values);
        if (name == QStringLiteral("BOLL"))
            warmUp *= 2;
    }
    // Wide sums: huge parameter values keep every bar back.
    return int(std::clamp<std::int64_t>(warmUp, 0, std::numeric_limits<int>::max()));
}

void TTechPaneData::GetMaxMinValue(int start, int end)
{
    if (end < start || TechParamSet.empty())
        return;
    const auto* entry = CurrentParams();
    // A name without an entry gets no warm-up, so its range covers the window from the first bar.
    const auto [maxValue, minValue] = TechGetMaxMinValue(start, end, entry ? WarmUp(entry->Name, ParamValues(*entry), false) : 0);
    MaxTechValue = maxValue;
    MinTechValue = minValue;
}

std::pair<float, float> TTechPaneData::TechGetMaxMinValue(int start, int end, int warmUp) const
{
    float maxValue = std::numeric_limits<float>::denorm_min();
    float minValue = 3.4e38F;
    // The holding lines leave zeros out of the minimum: values 0, 30 and 45 give 30 to 45, not 0
    // to 45.
    const bool zerosOutOfMin = IsHoldingName(techName_);
    const int first = std::max({start, warmUp, 0});
    const int firstLine = RangeLines == RangeLinesFromOne ? 1 : 0;
    const int lastLine = RangeLines == RangeLineZero ? 0 : int(TechValue.size()) - 1;
    // The second test matters for RangeLineZero, where lastLine is 0 even when there are no lines.
    for (int line = firstLine; line <= lastLine && line < int(TechValue.size()); ++line) {
        const auto& values = TechValue[std::size_t(line)];
        const int last = std::min(end, int(values.size()) - 1);
        for (int i = first; i <= last; ++i) {
            const float v = values[std::size_t(i)];
            if (!std::isfinite(v))
                continue;
            if (v > maxValue)
                maxValue = v;
            if (v < minValue && !(zerosOutOfMin && v == 0))
                minValue = v;
        }
    }
    // When no value counted, the starting pair comes back with the maximum below the minimum.
    return {maxValue, minValue};
}

void TTechPaneData::TakeViewRange()
{
    // May return without computing; the copies below then take the last computed range again.
    GetMaxMinValue(ViewStartPos, ViewEndPos);
    MaxTech = MaxTechValue;
    MinTech = MinTechValue;
}

bool BarsRiseBefore(const std::vector<THisDataItem>& bars, int index)
{
    if (index >= int(bars.size()))
        return true;
    // Flat bars are passed over. With closes minus opens of +2, 0, 0 before the index, the first
    // bar decides and the answer is true.
    for (int i = std::min(index, int(bars.size())) - 1; i >= 0; --i) {
        const auto& bar = bars[std::size_t(i)];
        if (bar.Close != bar.Open)
            return bar.Close > bar.Open;
    }
    return true;
}

bool TTechPaneData::GetIsUpAtPos(int index) const
{
    return BarsRiseBefore(HisData, index);
}

// --- Geometry ---

int TTechPaneData::TechTopOfPart3H() const
{
    // Integer division: a pane 316 high with a 16 pixel strip gives thirds of 100, and up to 2
    // pixels can remain above the strip.
    return (PaneRect.Bottom - PaneRect.Top - RectDateHight) / 3;
}

int TTechPaneData::TechTopOfPart3(int k) const
{
    return k == 1 || k == 2 ? PaneRect.Top + k * TechTopOfPart3H() : PaneRect.Top;
}

// --- Classification ---

bool TTechPaneData::IsAStock() const
{
    const auto codes = ZorPlugInterface::CodeNumServices.get();
    // Without a code service the answer is false, so Level2Applies is false as well.
    return codes && codes->IsAStock(codeNum_);
}

bool TTechPaneData::IsBStock() const
{
    const auto codes = ZorPlugInterface::CodeNumServices.get();
    return codes && codes->IsBStock(codeNum_);
}

bool TTechPaneData::Level2Applies() const
{
    // IsNOWL2 is tested first, so the code service is not asked while it is off.
    return IsNOWL2 && (IsAStock() || IsBStock()) && Period == hpDay;
}

}  // namespace ZorControl
