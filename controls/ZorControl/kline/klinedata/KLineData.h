#pragma once

#include "ZorControl_export.h"

#include "ZorControl/general/events/Events.h"
#include "ZorControl/general/paint/Colors.h"
#include "ZorControl/kline/areastat/detail/AreaStat.h"
#include "ZorControl/kline/averages/MovingAverages.h"
#include "ZorControl/kline/klinedata/KLineTypes.h"
#include "ZorControl/kline/klinedata/KLineView.h"
#include "ZorControl/kline/klinedata/PriceScale.h"
#include "ZorControl/kline/klinedata/detail/TechParams.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <mutex>
#include <span>

namespace ZorControl {

class TRedGreenHintControl;

inline constexpr int KLinePriceMASlots = 7;
inline constexpr int KLineVolumeMASlots = 3;

// What the K-line chart holds and derives from the bars its owner pushes: the
// pushed, adjusted and shown bar arrays, ex-rights, period folds, the visible
// window and its scales. Every change of what is shown ends in one
// recalculation from the pushed bars, which ends in OnRecalculated (the chart
// redraws there). The chart widget owns one and adds drawing and input.
class ZORCONTROL_EXPORT TKLineData : public QObject {
public:
    TKLineData();
    ~TKLineData();
    TKLineData(const TKLineData&) = delete;
    TKLineData& operator=(const TKLineData&) = delete;

    // --- Data input ---
    // Stores bars as pushed and recalculates; a shown range selection is moved
    // to the bars of its dates in the new bars.
    void SetHisData(const THisData& bars);
    void SetIndexHisData(const THisData& bars) { IndexHisData = bars; }
    // The security's day bars, stored only (push them before SetHisData). With
    // an adjustment on, the week and month bars they cover are folded from the
    // adjusted days, so a period holding an ex-date shows no jump.
    void SetDayHisData(const THisData& days) { DayHisData = days; }
    void SetQuan(const TQuanData& entries) { Quan = entries; }
    // Empties the bars and entries, frees the averages and leaves no bar in view.
    void ClearData();
    // Clears all data, keeps sets and creates simple averages: price slot i with
    // the length of value i of set "MA<MAGroupNum>", volume slot i from set
    // "VOLMA" (0 past a set's values; no averages when the set is missing).
    void SetTechParamName(const TTechParamSet& sets);
    const TTechParamSet& GetTechParamName() const { return techParams_; }
    // The named set; an empty one for an unknown name.
    TTechParamData GetTECHPARAM(const QString& name) const;
    // Replaces the values, labels and attribute of the named set; an unknown name does nothing.
    void SetTECHPARAM(const QString& name, const TTechParamData& param);
    // Takes the price-MA lengths from set "MA<n>" (all 0 for n = 0), switches to
    // the set's period and recalculates.
    void ChangePMAGroup(int n);
    // Takes the volume-MA lengths from set "VOLMA"; no recalculation.
    void ChangeVMAGroup();

    // --- Settings that recalculate when they change ---
    THistoryPeriod GetPeriod() const { return period_; }
    void SetPeriod(THistoryPeriod value);
    int GetUseQuanMethod() const { return UseQuanDate != 0 ? useQuanMethod_ : int(quanNone); }
    void SetUseQuanMethod(int value);
    void SetUseQuanDate(std::int32_t value);
    bool GetAutoQuan() const { return autoQuan_; }
    void SetAutoQuan(bool value);
    void SetMoveOffset(int value);
    TKLineDisplayMode GetKLineDisplayMode() const { return displayMode_; }
    void SetKLineDisplayMode(TKLineDisplayMode value);
    TKLineType GetKLineType() const { return klineType_; }
    void SetKLineType(TKLineType value);
    // Left, top, right and bottom margins are indices 0..3; others are ignored.
    int GetMargin(int index) const;
    void SetMargin(int index, int value);
    // Sets the margins and hover-box width for the code's market; a new code
    // drops a fixed-date method. True when the code changed.
    bool SetCodeNum(int code);
    int GetCodeNum() const { return codeNum_; }

    // --- Queries ---
    // Bar index of the shown bars; a zeroed bar outside them.
    THisDataItem GetData(int index) const;
    THisDataItem GetIndexData(int index) const;
    // Overwrite one bar in place; an index outside the bars is ignored.
    void SetData(int index, const THisDataItem& bar);
    void SetIndexData(int index, const THisDataItem& bar);
    bool GetIsUpAtPos(int index) const;
    std::vector<float> GetCloses() const;
    std::vector<float> GetVolumes() const;
    std::vector<float> GetAmounts() const;
    int LookForPos(std::int64_t date) const;
    int LookForPos(std::int64_t date, int from, int to) const;
    std::int64_t LookForDate(int index) const;
    TVolumeChip GetChip(int from, int to) const;
    // Dates of the first and last bar in view; 0 when no bar is in view.
    // The window lies inside the shown bars.
    bool HasWindow() const
    {
        return View.ViewStartPos >= 0 && View.ViewStartPos <= View.ViewEndPos && View.ViewEndPos < int(HisData.size());
    }
    std::int64_t GetViewStartDate() const;
    std::int64_t GetViewEndDate() const;
    // Price MA slot i below MAX_MA_IN_GROUP and volume MA slot i; nullptr when empty or outside.
    TBaseMA* GetMA(int index) const;
    TBaseMA* GetVMA(int index) const;
    // Replaces price MA slot index (e.g. with another kind); ignored outside the slots.
    void SetMA(int index, std::unique_ptr<TBaseMA> ma);
    // Averages whose length is above 2.
    int GetValidPMANum() const;
    int GetValidVMANum() const;
    // Colours of the MA slots, one per slot walked; 0 outside the table.
    TColor GetTechColor(int index) const;
    void SetTechColor(int index, TColor color);
    int GetMAX_MA_IN_GROUP() const { return int(techColors_.size()); }
    // Limited to the seven price-MA slots.
    void SetMAX_MA_IN_GROUP(int count);

    // Recalculates the shown bars from source (the pushed bars).
    void CalcHisData(const THisData& source);

    // --- Bars ---
    THisData RawHisData;    // as last pushed
    THisData QuanHisData;   // working copy, adjusted for ex-rights
    THisData HisData;       // shown: adjusted and folded; every index refers to it
    THisData IndexHisData;  // a reference index's bars, stored only
    THisData DayHisData;    // day bars the adjusted week and month bars fold from
    TQuanData Quan;

    TKLineView View;
    TKLinePriceScale Scale;       // computed over the visible window
    float MaxPrice = 0;      // the scales drawing uses, copied at each full redraw
    float MinPrice = 0;
    float MaxVolume = 0;

    // --- Classification and ex-rights inputs from the owner ---
    bool IsIndex = true;
    int MarkType = 0;
    bool NowIsMult = false;
    std::int32_t UseQuanDate = 0;  // base date of the adjustment; 0 for none
    std::int32_t RecDate = 0;      // the current trading date
    int FlyDataWidth = 66;
    int MAGroupNum = 1;  // the price averages come from set "MA<MAGroupNum>"

    // The red-green markers re-priced with the bars; owned by the chart widget.
    std::vector<QPointer<TRedGreenHintControl>> RedGreenMarkers;

    // The range selection, and the dates of its first and last bar when new bars
    // were pushed (0 for none); they are re-found in the shown bars.
    TAreaStat AreaStat;
    std::int64_t AreaStatFromDate = 0;
    std::int64_t AreaStatToDate = 0;

    // --- Events ---
    TNotifyEvent OnQuanChanged;
    std::function<void(THistoryPeriod)> OnPeriodChangEvent;
    TNotifyEvent OnRecalculated;      // end of every recalculation: the chart redraws
    TNotifyEvent OnTechChange;                                 // stored for the owner
    std::function<void(int, std::int64_t&)> OnGetMajorCursorDate;  // stored for the owner

private:
    void CalcFMA();
    TTechParamData* FindTechParam(const QString& name);
    const TTechParamData* FindTechParam(const QString& name) const;
    void Recalculate() { CalcHisData(RawHisData); }
    void UseQuans();
    void CalRedGreenQuan();
    void ChangePeriod();
    void RefindAreaStat();
    bool FoldsDays() const;
    bool FoldsAdjustedDays() const;
    void FoldAdjustedDays();
    THisData FoldToPeriod(std::span<const THisDataItem> days) const;
    bool SamePeriod(const THisDataItem& a, const THisDataItem& b) const;

    std::recursive_mutex lock_;
    THistoryPeriod period_ = hpDay;
    int useQuanMethod_ = quanNone;
    bool autoQuan_ = false;
    bool refindAreaStat_ = true;  // also at the first recalculation
    TKLineDisplayMode displayMode_ = kdmKVT;
    TKLineType klineType_ = ktCandle;
    std::array<int, 4> margins_{60, 20, 60, 22};
    int codeNum_ = 0;
    std::vector<TColor> techColors_;
    TTechParamSet techParams_;
    std::array<std::unique_ptr<TBaseMA>, KLinePriceMASlots> priceMAs_;
    std::array<std::unique_ptr<TBaseMA>, KLineVolumeMASlots> volumeMAs_;
};

}  // namespace ZorControl
