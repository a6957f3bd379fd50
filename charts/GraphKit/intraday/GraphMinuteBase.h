#pragma once

#include "GraphKit_export.h"

#include "GraphKit/graphbase/GraphBase.h"

#include "QuoteStore/quotes/BaseData.h"
#include "ZorControl/quote/intraday/frame/MinuteTitleTexts.h"
#include "ZorControl/quote/intraday/layout/MinuteGridRules.h"
#include "ZorControl/quote/intraday/lowerpane/LowerPaneTitle.h"
#include "ZorShare100/TradeTime.h"
#include "sharedtypes/Structure.h"

#include <QImage>
#include <QPointer>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace ZorControl {
class TScroller;
namespace Canvas {
class TLineBatch;
}
}

namespace GraphKit {

using ZorControl::TMinuteFlyData;
using ZorControl::TOutlineOption;
using ZorControl::TOutlineOptions;
using ZorControl::oloBorder;
using ZorControl::oloBottomCoor;
using ZorControl::oloRightCoor;
using ZorControl::oloShortVolTitle;
using ZorControl::oloTitle;
using ZorControl::mtBuySaleAvgPrice;
using ZorControl::mtBuySaleVol;
using ZorControl::mtUpDownCount;
using ZorControl::mtVolPercent;
using ZorControl::mtVolume;

// This graph's bottom tabs: ZorControl's first five (it has no call-auction pane).
inline constexpr int MinuteGraphTabCount = mtUpDownCount + 1;
inline constexpr int MinuteGraphMaxDays = 10;
inline constexpr int MinuteGraphOverlays = 6;
// The minute slots of a trading day the graph draws: the data centre's day.
inline constexpr int MinuteGraphDaySlots = QuoteStore::DayMinuteSlots;

using TMinuteEvent = std::function<void(QObject* sender)>;

// The day records of the shown security and of its overlays, in the data
// centre's multi-day layout: day 0 today, day d the d-th older trading day.
struct TMinuteDayBuffers {
    template <typename TDay>
    struct TOverlay {
        std::int32_t CodeNum = 0;
        std::array<TDay, MinuteGraphMaxDays> Days{};
    };
    using TDayValues = std::array<std::array<float, MinuteGraphDaySlots>, MinuteGraphMaxDays>;

    std::array<TMultDayIndexDataItem, MinuteGraphMaxDays> IndexDays{};
    std::array<TMultDayStockDataItem, MinuteGraphMaxDays> StockDays{};
    std::array<TOverlay<TMultDayIndexDataItem>, MinuteGraphOverlays> OverlayIndex{};
    std::array<TOverlay<TMultDayStockDataItem>, MinuteGraphOverlays> OverlayStock{};
    // Per day and minute, derived by the scales.
    TDayValues DayVolumes{};
    TDayValues DayPrices{};
};

// The price scale of one overlay.
struct TMultMaxMinRec {
    std::int32_t CodeNum = 0;
    float Max = 0;
    float Min = 99999;
};

// The intraday graph of one security on its host's canvas: a price area
// symmetric around the previous close over a bottom area of volume bars and a
// tab curve, for 1 to 10 days side by side and up to six overlays. It pulls
// its data on every Draw: quote objects and today's minutes from the chart
// data module by its slot, earlier days and overlays from the data centre.
// The price panels use it as it is; the interactive graph adds input.
class GRAPHKIT_EXPORT TGraphMinuteBase : public TGraphBase {
public:
    TGraphMinuteBase(QPainter* canvas, std::int32_t codeNum);
    ~TGraphMinuteBase() override;

    void SetData() override;
    void SetTech() override {}
    void ChangeLayout() override { SetGridNum(); }
    bool GetDragFlyData() override { return false; }
    // Loads the data and paints the chart on the canvas: frame, grid, lines,
    // volume bars and the cursor.
    void Draw() override;
    void MoveUp(Qt::KeyboardModifiers shift, int step) override;
    void MoveDown(Qt::KeyboardModifiers shift, int step) override;
    void EndKey() override {}
    void HomeKey() override {}
    void MouseDown(QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) override {}
    void MouseMove(QObject*, Qt::KeyboardModifiers, int, int) override {}
    void MouseUp(QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) override {}
    void DblClick(QObject*, int, int) override {}
    void DragFlyDataCancel() override {}

    // Day records.
    void InitMultMinuteData();
    static bool FindStockMinutaData(std::int32_t codeNum, int count);
    static bool FindIndexMinutaData(std::int32_t codeNum, int count);
    // The date of the day-th (1-based) record of the code among the first count; 0 when none.
    static std::int32_t GetStockMultDate(std::int32_t codeNum, int day, int count);
    static std::int32_t GetIndexMultDate(std::int32_t codeNum, int day, int count);
    // The 242 items of that record; false, and the items untouched, when there is none.
    static bool GetStockMinuteData(std::int32_t codeNum, int day, TStockMinuteDataItem* items, int count);
    static bool GetIndexMinuteData(std::int32_t codeNum, int day, TIndexMinuteDataItem* items, int count);
    void SetMultStockData(std::int32_t codeNum, int overlay);
    void SetMultIndexData(std::int32_t codeNum, int overlay);
    const TMinuteDayBuffers& DayBuffers() const { return *days_; }

    // Scales: the price area symmetric around the previous close, the volumes
    // and the overlays' own price scales.
    void GetStockMaxMin();
    void GetIndexMaxMin();
    void GetMultStockMaxMin(std::int32_t codeNum, int overlay);
    void GetMultIndexMaxMin(std::int32_t codeNum, int overlay);
    void GetVolMax(float& max);
    void InitMultMaxMin();
    void SetMultMaxMin(std::int32_t codeNum, float max, float min);
    bool GetMultMaxMin(std::int32_t codeNum, TMultMaxMinRec& rec) const;
    // The y of a price in the main scale, or in the overlay's of the code;
    // upOnly measures against the upper half only.
    int CalcNowPriceY(float base, float price, bool upOnly) const;
    int CalcMultNowPriceY(float base, float price, bool upOnly, std::int32_t codeNum) const;
    // Their scales, for a whole series.
    ZorControl::TPriceScale NowPriceScale(float base, bool upOnly) const;
    ZorControl::TPriceScale MultNowPriceScale(float base, bool upOnly, std::int32_t codeNum) const;
    // The percentage at the top of a scale.
    static double CalcMaxRate(float max, float min, float close, int rows);

    int GetLastMinuteIdx() const { return LastMinuteIdx; }
    void Reset();
    void GetMinutePriceMaxMin(float& max, float& min) const;

    // The first and last shown trading day, "yyyy/mm/dd-yyyy/mm/dd".
    void GetMultDays(QString& text) const;
    // The security's quote is not complete yet.
    bool CheckCurrCodeNum(std::int32_t codeNum) const;
    bool IsNoQuanIndex() const { return IsNoQuanIndex2(CodeNum); }
    bool IsNoQuanIndex2(std::int32_t codeNum) const;
    bool GetIsForeignExchange() const;
    bool NowTimeCoorType() const;

    // Tabs.
    void SetTabIndex(TMinuteTab tab);
    TMinuteTab GetTabIndex() const { return TabIndex; }
    static void GetTabName(TMinuteTab tab, QString& name);
    static TMinuteTab GetTabIndexOf(const QString& name);

    void SetOutlineOptions(TOutlineOptions options) { OutlineOptions = options; }
    void SetTechNA(bool value) { TechNA = value; }
    void SetOnDrawFlyData(TMinuteEvent event) { OnDrawFlyData = std::move(event); }
    void SetOnDrawLingXian(TMinuteEvent event) { OnDrawLingXian = std::move(event); }
    void SetNAInfoBitmap(const QImage& picture) { NAInfoBitmap = picture; }
    void SetTechNABack(const QImage& picture) { TechNABack = picture; }
    // An owner may give the caption strip's scroller; without one, CheckScroller
    // makes it on the drawing form when the strip first needs it.
    void SetScroller(ZorControl::TScroller* scroller);
    void SetScrollerColor(TColor color);
    void SetBotHeightEx(int height);
    void InitBotExBuffer();
    void RedrawBot() const { Invalidate(); }
    void FOnScrollerClick(QObject* sender) const;
    // Draws the caption of the tab's curve at the cursor's minute (the last
    // minute without the cursor) into BotExBuffer; its width in pixels.
    int DrawBottomBotTitle(TMinuteTab tab);
    // The caption's texts at a minute of today.
    std::vector<ZorControl::TBotTitlePiece> BotTitlePieces(TMinuteTab tab, int minute);
    // Copies the caption strip to (x, the top of DrawRect), cut to width; with
    // the scroller, made on first need, when it is wider than the room. True then.
    bool CheckScroller(int x, int width);
    // The day's limit prices the title shows, when it shows them.
    std::optional<ZorControl::TRiseDropPrices> TitleLimits();

    // Colours.
    void ReadMinuteColor();
    bool IsSpecialColor() const;
    TColor GetBackgroundColor() const;
    // The line colour of overlay i: "PriceLine" followed by its digit.
    TColor GetOverlayColor(int overlay) const;
    TColor GetAvePriceColor() const;
    TColor GetPriceUpXColor() const;
    TColor GetPriceDownXColor() const;
    TColor GetPriceSameXColor() const;
    TColor GetPriceLineColor() const;
    TColor GetVolumeLineXColor() const;
    TColor GetGridColor() const;
    TColor GetBorderColor() const;

    // Layout.
    void RefreshTradeTime(ZorShare100::TTradeTimeFactory& factory);
    // "HH:MM" of a minute slot of the graph's trading session.
    QString SessionOffsetStr(int offset) const;
    void SetGridNum();
    int DrawAreaHeight() const;
    // Sections 0 and 1 (the price halves) and 2 (the bottom area); 0 for another.
    int GetSectHeight(int section) const;
    // Also moves DrawRect's edges to the bottom area's.
    void GetBottomRect(QRect& rect);
    void GetBottomRectEx(QRect& rect) const;
    int GetBottomExCoorCount() const;
    int GetUpDownZeroPos() const;

    // The cursor (MinuteCursor.cpp). The crosshair is XORed into the canvas's
    // image, so that drawing it again at the same place takes it away; tags
    // overlapping the hover box are not drawn, and their old places repainted.
    void DrawCursor(bool showTags);
    // CursorPos as a day (0 today, the rightmost column) and its minute.
    void GetCursorDateTime(int& day, int& minute) const;
    // Fills FlyData with the values of the day's minute.
    void SetFlyData(int day, int minute);
    // The value tag left of the plotting area at CursorY.
    void DrawHLeaf();

    // State, named as the painting passes know it.
    std::array<int, 11> GridX{};
    std::vector<int> GridY;
    int PriceRows = 7;
    int BottomRows = 10;
    int TimeCoorCount = 8;
    int MultDayLeft = 0;
    std::vector<float> VolumeBuf;
    float VolMax = 0;
    std::int32_t BuySaleVolMax = 0;
    TMinuteEvent OnDrawLingXian;
    TMinuteEvent OnDrawFlyData;
    TOutlineOptions OutlineOptions{oloBorder, oloTitle, oloRightCoor, oloBottomCoor, oloShortVolTitle};
    TMinuteTab TabIndex = mtVolume;
    int BotHeightEx = 0;
    bool TechNA = false;
    static constexpr int DefaultPriceDigits = 2;
    int PriceDigits = DefaultPriceDigits;
    QImage BotExBuffer;
    QImage NAInfoBitmap;
    QImage TechNABack;
    QPointer<ZorControl::TScroller> Scroller;
    std::shared_ptr<QuoteStore::TIndexData> RefIndexData;
    std::int32_t UpDownMax = 0;
    float VolPercentMax = 0;
    std::vector<float> VolPercentBuf;
    TColor AvePriceColor = 0;
    TColor PriceUpColor = 0;
    TColor PriceDownColor = 0;
    TColor PriceSameColor = 0;
    bool CompactMode = true;
    int CursorX = 0;
    int CursorY = 0;
    int LastHorzY = 0;
    int LastVertX = 0;
    int TimeTagX = 0;
    int ValueTagY = 0;
    QRect FlyRect;
    TMinuteFlyData FlyData;
    QRect DrawRect;
    int LastMinuteIdx = 0;
    int DayLastIdx = -1;
    float PriceMax = 0;
    float PriceMin = 99999;
    std::array<TMultMaxMinRec, MinuteGraphOverlays> MultMaxMin{};
    ZorShare100::TTradeTimeFactory* TradeTimeFactory = nullptr;

protected:
    // The graph's slot of the data module.
    int Slot() const { return DataIndex; }
    const ZorShare100::TAnceTradeTime& Session() const;
    // The index the chart refers to, chosen at the start of every Draw.
    std::shared_ptr<QuoteStore::TIndexData> ChooseRefIndexData();
    // Painting passes, in Draw's order; they paint on Canvas, which Draw
    // checks, so they are for Draw and the graphs built on this one.
    void DrawBorder();
    void DrawGrid();
    void DrawStockPrices();
    void DrawMultDaysStockPrices();
    void DrawIndexPrices();
    // The days of overlay `overlay` in its colour; the own code keeps the price line's.
    void DrawMultStockMultDaysStockPrices(std::int32_t codeNum, TColor color, int overlay);
    void DrawMultStockMultDaysIndexPrices(std::int32_t codeNum, TColor color, int overlay);
    void DrawVolume();
    void DrawMultDaysVolume();
    // Covers the bottom curve's area with the not-available picture.
    void DrawTechNA();
    void DrawTitle();
    void DrawTimeCoor();
    void DrawCoor();
    // The level-2 buy and sell average lines from x0 over width (its buy/sell average tab).
    void CheckSelBuyAvgPrice(int x0, int width);
    void DrawMultDaysIndexPrices();
    // A curve of values in rect over the session's minutes, as lines or bars,
    // up from the bottom or down from the top, scaled to top (useTop) or to the largest value.
    void DrawSamples(const QRect& rect, const std::vector<float>& values, TColor color, bool useTop, bool fromBottom,
                     bool asLine, float top);
    // Counts up from rect's bottom, value x scale pixels high.
    void DrawUpDownSamples(double scale, const QRect& rect, const std::vector<float>& values, TColor color);

private:
    void Paint(QPainter& canvas);
    // The cursor's parts (MinuteCursor.cpp).
    bool ShowsTags();
    void XorCrosshair(int bottom);
    void DrawTimeTag(int minute);
    double HLeafValue() const;
    float CursorMinutePrice(int day, int minute);
    // The x of minute i of today's single-day column.
    int MinuteX(int minute) const;
    // The volume bars' base line and the height the scale top reaches.
    std::pair<int, int> VolumeArea();
    void DrawVolumeBar(ZorControl::Canvas::TLineBatch& bars, int x, float volume, int base, int height) const;
    void DrawOverlays();
    // The left x of day d's column (0 today, the rightmost).
    int DayLeft(int day) const;
    // Day d's series in its column from minute 0 to last.
    void TraceDay(int day, int last, TColor color, const std::function<float(int)>& value,
                  const std::function<int(float)>& y);
    template <typename TDay>
    void DrawOverlayDays(const TMinuteDayBuffers::TOverlay<TDay>& block, TColor color, bool upOnly,
                         std::int32_t moment, float prevClose);
    void DrawTimeGridLines(int top, int bottom);
    // The lower part of a split bottom area: its scale, left labels and caption strip.
    void DrawBottomExScale(int middleY);
    void CalcBuySaleVolMax();
    void CalcVolPercent();
    void CalcUpDownMax();
    void DrawBottomExLabels(int middleY);
    // The tab's curve in the lower part of the bottom area.
    void DrawTabCurve();
    void DrawBuySaleVolCurves(const QRect& area);
    void DrawUpDownCountCurves(const QRect& area);
    void DrawOverlayTitle(QPainter& canvas, int y, int& x, int& right);
    void DrawTitleLimits(QPainter& canvas, int right);
    struct TCoorSnapshot {
        float close = 0;
        float price = 0;
        float high = 0;
        float low = 0;
    };
    // The shown security's previous close, price, high and low.
    TCoorSnapshot CoorSnapshot();
    void DrawPriceLabels(float close);
    void DrawVolumeLabels();
    // The common percentage scale of the overlays and the level-2 average widening.
    void ShareOverlayScale(float close);
    void WidenCoorByLevel2Averages();
    // The minute the caption shows.
    int BotTitleMinute() const;
    // Slot 0's level-2 statistics of minutes 0 .. LastMinuteIdx; empty without them.
    std::vector<TL2RealMinInfo> Level2StockInfos();
    std::vector<TL2IndexRealMinInfo> Level2IndexInfos();
    // The level-2 sell and buy totals of a minute, when slot 0 has level-2 data.
    std::optional<std::pair<float, float>> Level2Totals(int minute);
    struct TUpDownCounts {
        int up = 0;
        int down = 0;
        int difference = 0;
    };
    // The advances and declines the caption shows: of the minute with the cursor, of the day without.
    TUpDownCounts UpDownCountsAt(int minute);
    void DrawBottomGridLines(double rowHeight);
    ZorControl::TMinuteGridRows Rows() const { return {PriceRows, BottomRows}; }
    ZorControl::TPriceScale PriceScale(float base, float max, float min, bool upOnly) const;
    int ShownDays() const;
    // The minute slots of day d the scales read: today up to the last minute.
    int DaySlots(int day) const;
    void ScaleStockDays(float& max, float& min, int marketType);
    void ScaleIndexDays(float& max, float& min);
    void WidenByLevel2Averages();
    void LoadIndexDays();
    void LoadStockDays();
    void LoadOverlays();
    template <typename TDay, typename TQuote>
    void LoadOverlay(TMinuteDayBuffers::TOverlay<TDay>& block, std::int32_t codeNum, const TQuote& quote,
                     const std::vector<TDay>& cache) const;
    void SendDayCount() const;
    void ChangeDays(int days);

    std::unique_ptr<TMinuteDayBuffers> days_ = std::make_unique<TMinuteDayBuffers>();
    // The scroller CheckScroller made: it calls back into this graph, so it
    // goes with the graph, while the form it sits on may live on.
    QPointer<ZorControl::TScroller> madeScroller_;
};

}  // namespace GraphKit
