#pragma once

#include "GraphKit/intlist/IntList.h"
#include "GraphKit/klinemodel/MovingAverages.h"
#include "GraphKit/techinstance/BaseTech.h"
#include "GraphKit_export.h"
#include "QuoteStore/history/HisData2.h"
#include "sharedtypes/Structure.h"

#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace GraphKit {

// The volume traded at each price of a run of bars, one bin per cent: bin k
// holds the volume at (LowPrice + k) / 100.
struct TVolumeChip {
    std::int32_t BasePrice = 0;
    std::int32_t LowPrice = 0;
    std::int32_t HighPrice = 0;
    float MaxVolume = 0;
    std::int32_t Count = 0;
    std::vector<float> Volumes;
};

// A number in text for one month (yyyymm).
struct TMonthValue {
    QString Text;
    std::int32_t Month = 0;
};
using TMonthValueList = std::vector<TMonthValue>;

enum TKLineCoorType { kctNormal, kctPercent, kctLog };

// The bar dates of the leading series of a multi-chart, ascending. Overlay
// series align their bars to it. Main thread only.
extern GRAPHKIT_EXPORT TIntList GViewMomentList;

// The model behind one K-line series: a working copy of a history series,
// adjusted for ex-rights events and folded to the chosen period, with its
// price and volume averages, one indicator, the extremes of a window and the
// chip distribution of a range. Main thread only.
class GRAPHKIT_EXPORT TBaseKLine {
public:
    static constexpr int PriceAverageCount = 7;
    static constexpr int VolumeAverageCount = 3;

    // Whether the average slots exist when the store lacks "MA1" or "VOLMA".
    enum class TAverageSlots { WhenEntryExists, Always };

    // The chart windows' model: the shared store and engine.
    static std::unique_ptr<TBaseKLine> Create();
    // The indicator-parameter package's model: the second store and engine.
    static std::unique_ptr<TBaseKLine> Create2();
    // The store and engine must outlive the model.
    TBaseKLine(ITechParamSource& techParam, std::shared_ptr<ITechCalcEngine> engine, TAverageSlots averageSlots);

    TBaseKLine(const TBaseKLine&) = delete;
    TBaseKLine& operator=(const TBaseKLine&) = delete;

    // Takes a copy of the series and recalculates; an empty series, or an
    // overlay series while GViewMomentList is empty, empties the model.
    void SetData(const QuoteStore::IHisData2& data);
    // Rebuilds the working series, averages and indicator from SourceData.
    void Calc();
    void EmptyData();

    void SetPeriod(THistoryPeriod period);
    void SetQuan(const TQuanData& quan) { Quan = quan; }
    void SetIsMajor(bool isMajor) { IsMajor = isMajor; }
    void SetShowIndex(bool show) { ShowIndex = show; }
    void SetCoorType(TKLineCoorType coorType) { CoorType = coorType; }
    void SetViewStartPos(std::int32_t pos) { ViewStartPos = pos; }
    void SetViewEndPos(std::int32_t pos) { ViewEndPos = pos; }
    void SetTechName(const QString& name);

    // Bar i of the working series; zeros outside the bars.
    THisDataItem GetData(std::int32_t i) const;
    int GetLength() const;
    const THisData& GetBars() const { return *WorkingBars; }

    // Null outside the slots or for a slot that was not built.
    TBaseMA* GetMA(std::int32_t i) const;
    TBaseMA* GetVMA(std::int32_t i) const;
    // Slots that exist with a period over 2.
    int GetValidPMANum() const;
    int GetValidVMANum() const;

    std::int32_t GetViewStartPos() const { return ViewStartPos; }
    std::int32_t GetViewEndPos() const { return ViewEndPos; }
    std::int32_t GetViewCount() const;
    // 0 when the position lies outside the bars.
    std::int32_t GetViewStartDate() const;
    std::int32_t GetViewEndDate() const;

    // Fills the price, volume and indicator extremes of bars start..end.
    void GetMaxMinValue(std::int32_t start, std::int32_t end);
    const TTechValue& GetTechValue() const { return Tech.GetData(); }
    TTechMarkerData GetTechMarketData() const { return Tech.GetTechMarkerData(); }
    // Whether a flat bar at pos is drawn as rising: the direction of the
    // nearest earlier bar that is not flat, rising when there is none.
    bool GetIsUpAtPos(std::int32_t pos) const;
    TVolumeChip GetChip(std::int32_t start, std::int32_t end);

    // The steps of Calc, each on the working series as it stands.
    void UseQuans();
    void UseOneQuan(std::int32_t index);
    void ChangePeriod();
    void ChangeDayToWeek();
    void ChangeDayToMonth();
    void Change5MinToMin(THistoryPeriod period);
    // Fills GWWLDTechValues from LinkList1 and LinkList2 by the bars' months.
    void RefreshWWLDData();

    std::int32_t CodeNum = 0;
    std::shared_ptr<QuoteStore::IHisData2> SourceData;
    std::shared_ptr<QuoteStore::IHisData2> HisData;
    QString TechName = QStringLiteral("MACD");
    TVolumeChip VolumeChip;
    bool ShowIndex = false;
    TQuanData Quan;
    TUseQuanMethod UseQuanMethod = TUseQuanMethod::Forward;
    std::int32_t UseQuanDate = 0;  // yyyymmdd; 0 switches the adjustment off
    TKLineCoorType CoorType = kctNormal;
    THistoryPeriod Period = THistoryPeriod::Day;
    float MaxPrice = 0;
    float MinPrice = 0;
    std::int32_t MaxPricePos = 0;
    std::int32_t MinPricePos = 0;
    float MaxVolume = 0;
    float TechMax = 0;
    float TechMin = 0;
    std::int32_t ViewStartPos = 0;
    std::int32_t ViewEndPos = 0;
    bool IsMajor = true;
    // Month-keyed values of ICI and 联动系数; nothing fills them yet.
    TMonthValueList ICIList;
    TMonthValueList LinkList1;
    TMonthValueList LinkList2;
    bool SkipTechCalc = false;

private:
    struct TAverageInputs;

    void BuildAverages(TAverageSlots averageSlots);
    template <typename Edit>
    void EditWorkingBars(Edit edit);
    void PublishWorkingBars(THisData bars);
    bool AdjustsPrices() const;
    void ApplyQuans(THisData& bars) const;
    void FoldPeriod(THisData& bars) const;
    static void FoldWeeks(THisData& bars);
    void FoldMonths(THisData& bars) const;
    static void FoldMinutes(THisData& bars, THistoryPeriod period);
    void FillICIValues(const THisData& monthBars) const;
    TAverageInputs AlignOverlay(const THisData& bars);
    void FeedAverages(const THisData& bars);

    ITechParamSource& TechParam;
    std::shared_ptr<ITechCalcEngine> Engine;
    std::array<std::unique_ptr<TBaseMA>, PriceAverageCount> PMAs;
    std::array<std::unique_ptr<TBaseMA>, VolumeAverageCount> VMAs;
    TBaseTech Tech;
    QuoteStore::THisDataRef WorkingBars;
};

}  // namespace GraphKit
