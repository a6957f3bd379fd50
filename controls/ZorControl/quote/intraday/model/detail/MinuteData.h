#pragma once

#include "ZorControl_export.h"

#include "ZorControl/general/markers/HintPrompt.h"
#include "ZorControl/general/markers/detail/RedGreen.h"
#include "ZorControl/general/paint/Colors.h"
#include "ZorControl/general/scroller/Scroller.h"
#include "ZorControl/quote/intraday/model/MinuteTypes.h"
#include "ZorShare100/TradeTime.h"
#include "sharedtypes/Structure.h"

#include <QImage>
#include <QPointer>
#include <QRect>
#include <QString>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

namespace ZorControl {


inline constexpr int MinuteSlotCount = 6;   // overlay slots 0..5; slot 0 is the main security
inline constexpr int MinuteMaxDays = 10;    // days shown side by side at most

// A minute series shared with the page that supplies it: the chart reads and
// repairs it in place (a cumulative volume lower than the one before is set to
// that one), and the page sees those repairs in its own copy.
using TStockMinuteSeries = std::shared_ptr<TStockMinuteDataItems>;
using TIndexMinuteSeries = std::shared_ptr<TIndexMinuteDataItems>;

// The state of the intraday chart: what the page writes (properties and input
// fields, named as the page knows them), what a redraw derives from it, and the
// geometry of the last redraw. The drawing steps read and write it; the widget
// TMinuteVcl adds painting and input handling.
class ZORCONTROL_EXPORT TMinuteData {
public:
    TMinuteData();
    virtual ~TMinuteData();
    TMinuteData(const TMinuteData&) = delete;
    TMinuteData& operator=(const TMinuteData&) = delete;

    // --- Properties written directly (a plain store that triggers nothing) ---
    float PreClose = 0;
    QString CodeName = QStringLiteral("蒲发银行");
    int JHJJIdx = 0;
    int CursorOffset = 0;  // minute offset of the cursor across all days
    TOutlineOptions OutlineOptions{oloBorder, oloTitle, oloRightCoor, oloBottomCoor, oloShortVolTitle};
    int YGridNum = 5;
    int YGridNumVol = 7;
    int XGridNum = 8;
    int MultDayLastLeft = 0;
    bool Mini = false;
    TMine MineRect;
    bool MultStockMultDays = false;  // overlay mode
    bool MultStockWarrant = false;
    bool MultIndex = false;
    TMultStockInfoPos MultStockInfoPos;
    bool IsDrawLeaf = false;
    bool IsIndex = false;
    bool IsSHCode = false;
    bool IsAStock = true;
    bool IsBStock = false;
    bool IsFuture = false;
    bool IsForiegnExchange = false;
    bool IsHCode = false;
    bool IsL2 = false;
    bool IsInternationalIndex = false;
    bool IsHIndexCode = false;
    bool IsAHCode = false;
    bool IsLevel2Index = false;
    bool IsNoQuanIndex = false;
    bool IsSpecialColor = false;
    bool ShowRiseAndDrop = false;
    bool IsHistMinute = false;
    int OffSet = 0;  // slots added to the session's count on the x axis
    int RecDate = 0;
    int MarketType = 0;
    float Last5AV = 0;
    int LastOffset = 0;
    int Moment = 0;  // hhmmss; 150000 for a finished day
    int MaxMultStock = 5;
    float TopPrice = 0;
    float BottomPrice = 99999.0F;
    int HeightMajor = 0;
    TDockBtnType DockBtnType;
    bool TechNA = false;
    bool DrawMine = false;
    int Accuracy = 2;
    // One line per information marker ("name=value"), with the marker's record.
    struct TMineLine {
        QString Text;
        std::unique_ptr<TMineEntry> Entry;
    };
    std::vector<TMineLine> MineList;

    // --- Properties whose setters act (the widget's setters redraw) ---
    const QString& GetCodeNum() const { return codeNum_; }
    // The main security as a code number, the form overlay codes take: its six
    // digits on Shanghai, 1 followed by them elsewhere.
    int MainCodeNumber() const;
    bool GetShowCursor() const { return showCursor_; }
    TMinuteTab GetTabIndex() const { return tabIndex_; }
    int GetMinuteGraphDays() const { return minuteGraphDays_; }
    // 0 becomes one day; a count outside 1..10 is kept within them.
    void SetMinuteGraphDays(int value) { minuteGraphDays_ = value < 1 ? 1 : std::min(value, MinuteMaxDays); }
    int GetMargin(int index) const;
    int MarginLeft() const { return margins_[0]; }
    int MarginTop() const { return margins_[1]; }
    int MarginRight() const { return margins_[2]; }
    int MarginBottom() const { return margins_[3]; }
    int GetBotHeightEx() const { return botHeightEx_; }
    bool GetShowDockBtn() const { return showDockBtn_; }
    bool GetDragFlyData() const { return false; }

    // --- Colours ---
    TColor Color = clBlack;
    TColor Color_Backgd = clBlack;
    TColor Color_Border = 0x0400BD;
    TColor color_ZeroLine = 0x000032;
    TColor Color_PriceUp = 0x5050FF;
    TColor Color_PriceDown = 0x00FF00;
    TColor Color_PriceSame = 0xFFFFFF;
    TColor Color_Dates = 0xFFFFFF;
    TColor Color_Normal = 0xC0C0C0;
    TColor Color_PriceLine = 0xFFFFFF;
    TColor Color_TitleText = 0xFFFF4E;
    TColor Color_Text = 0x505050;
    TColor Color_GridColor = 0x0000BE;
    TColor Color_GridLineColor = 0x000032;
    TColor Color_GridXColor = 0x6E6E6E;
    TColor Color_JHJJRecColor = 0x232323;
    TColor Color_TraVolColor = 0x00C0C0;
    TColor Color_VolumeLine = 0x54FCFC;
    TColor Color_AvePrice = 0x54FCFC;
    TColor Color_Highlight = 0xFFFFFF;
    TColor Color_SelBuyAvg = 0x808080;
    TColor Color_Cursor = 0xC0C0C0;
    TColor Color_KeyGDebtC = 0xFF0000;
    TColor Color_Labels = 0xFCFC54;
    TColor Color_FlyDataShadow = 0x404040;
    TColor Color_FlyDataBorder = 0xFFFFFF;
    TColor Color_ScrollerColor = 0;

    // The colours all drawing uses: fixed ones replace the properties under IsSpecialColor.
    TColor GetAvePriceColor() const;
    TColor GetBorderColor() const;
    TColor GetGridColor() const;
    TColor GetPriceDownXColor() const;
    TColor GetPriceLineColor() const;
    TColor GetPriceSameXColor() const;
    TColor GetPriceUpXColor() const;
    TColor GetVolumeLineXColor() const;
    TColor ColorByPriceEx(float base, float price) const;

    // --- Inputs written by the page (slot 0 is the main security) ---
    std::array<TLocadStockNowData, MinuteSlotCount> FStockNowData{};
    std::array<TLocadIndexNowData, MinuteSlotCount> FIndexNowData{};
    std::array<TStockMinuteSeries, MinuteSlotCount> FStockMinuteData;
    std::array<TIndexMinuteSeries, MinuteSlotCount> FIndexMinuteData;
    TStockJHJJData FStockJHJJData;
    TL2RealMinInfoItems FL2RealMinInfos;
    std::array<TL2IndexRealMinInfo, ZorShare100::AShareDay::SlotCount> FL2IndexRealMinInfos{};
    std::array<QString, MinuteSlotCount> FMultStock;  // overlay codes as decimal code numbers
    std::vector<TColor> FPriceLineColors;          // one per overlay slot, the last (MaxMultStock) included
    std::array<TMultMaxMinItem, MinuteSlotCount> FMultMaxMin;
    TMultDayIndexDataEX FMultDayIndexData;
    TMultDayStockDataEX FMultDayStockData;
    std::array<TMultStockMultDayIndexDataItemEX, MinuteSlotCount> FMultStockMultDayIndexData;
    std::array<TMultStockMultDayStockDataItemEX, MinuteSlotCount> FMultStockMultDayStockData;
    std::vector<int> FMultDayDates;  // yyyymmdd of the shown days, newest first
    int FHisRecDate = 0;             // the shown historical day, 0 for RecDate
    TPricePanHint* FPricePanHint = nullptr;  // owned by the page
    bool FCursorEnabled = true;
    bool FDocked = true;
    TMinuteFlyData FFlyData;
    QWidget* DrawingForm = nullptr;      // parent of the lower pane's title scroller
    QPointer<TScroller> FScroller;       // made on first need on DrawingForm
    std::vector<QImage> DockIconList;    // the dock button's images; empty when none

    // --- Input operations; indexes outside their ranges are ignored ---
    void SetStockNowData(int slot, const TLocadStockNowData& data);
    void GetStockNowData(int slot, TLocadStockNowData& data) const;
    void SetIndexNowData(int slot, const TLocadIndexNowData& data);
    void GetIndexNowData(int slot, TLocadIndexNowData& data) const;
    void SetFStockMinuteData(int slot, TStockMinuteSeries items);
    void SetIndexMinuteData(int slot, TIndexMinuteSeries items);
    // The slot's series itself: writes through it change the chart's data. Null outside the slots.
    TStockMinuteSeries GetStockMinuteData(int slot) const;
    TIndexMinuteSeries GetIndexMinuteData(int slot) const;
    TStockJHJJData& GetStockJHJJData() { return FStockJHJJData; }
    void SetL2RealMinInfosLength(int length);
    void SetL2RealMinInfos(int index, const TL2RealMinInfo& info);
    void GetL2RealMinInfo(int index, TL2RealMinInfo& info) const;
    void SetL2IndexRealMinInfos(int index, const TL2IndexRealMinInfo& info);
    void GetL2IndexRealMinInfo(int index, TL2IndexRealMinInfo& info) const;
    void SetMultStock(int slot, const QString& code);
    QString GetMultStock(int slot) const;
    void SetPriceLineColor(int slot, TColor color);
    TColor GetPriceLineListColor(int slot) const;
    void InitMultMaxMin();
    TMultMaxMinItem GetMultMaxMin(int code) const;
    void SetMultMaxMin(int code, float top, float bottom);
    bool GetMultStockIndex(int slot) const;
    void SetMultStockIndex(int slot, bool isIndex);
    void InitMultMinuteData();
    void SetMineInfo(int index, const QString& text);
    QString GetMineInfo(int index) const;
    static QString GetTabName(TMinuteTab tab);
    static TMinuteTab GetTabIndexOf(const QString& text);
    void SetDrawPos(int a, int b);

    // --- The session ---
    ZorShare100::TTradeTimeFactory& FTradeTime = ZorShare100::GTradeTimeFactory();
    // The active session of the chart's factory; the A-share day when the factory names none.
    const ZorShare100::TAnceTradeTime& Session() const;
    int SessionCount() const { return Session().GetTimeCount(); }  // N
    bool GetIsForeignExchange() const;

    // --- Derived by a redraw ---
    QRect FDataRect;    // client rectangle after CalcRect; all geometry is relative to it
    QRect FBottomRect;  // the lower pane
    QRect FFlyDataRect;
    QRect FDockIconRect;
    QRect FDockBtnRect;
    QRect FDockBotRect;
    QImage FBackBuffer;
    QImage FBotTitleBuffer;
    std::vector<float> FVolumes;  // per-minute volume of the main security
    float FMaxVolume = 0;
    std::vector<float> FVolRatios;
    float FMaxVolRatio = 0;
    int FUpDownMax = 0;
    int FL2VolMax = 0;
    float FJHJJTopPrice = 0;
    float FJHJJBottomPrice = 0;
    float FJHJJMaxVolume = 0;
    std::vector<int> FVolGridY;
    std::vector<int> FFXGridX;
    // Per day and minute of the multi-day chart; each day holds the session's slots plus OffSet.
    std::array<std::vector<float>, MinuteMaxDays> FMultDayVolumes;
    std::array<std::vector<float>, MinuteMaxDays> FMultDayPrices;
    int FLastDrawnOffset = -1;

    // --- Cursor, mouse and markers ---
    int FCursorX = 0;
    int FCursorY = 0;
    int FCursorOldX = 0;
    int FCursorOldY = 0;
    int FLeafY = 0;
    int FTimeBoxLeft = 0;
    int FMouseX = 0;
    int FMouseY = 0;
    bool FMouseIn = false;
    bool FInMouseMove = true;
    bool FDragging = false;
    int FDragDX = 0;
    int FDragDY = 0;
    bool FKeyCursor = false;
    int FMineIndex = -1;
    int FMineKind = 0;
    std::vector<int> FMineX;
    std::vector<int> FMineOfMinute;
    bool FRedGreenState = false;
    std::vector<QPointer<TRedGreenHintControl>> FRedGreenControls;  // children of the chart, reused
    QImage NAInfoBitmap;
    QImage TechNABack;
    QImage MineKmBmp;
    QImage MineJcBmp;
    QImage MineAhBmp;
    QImage MineZyBmp;

protected:
    QString codeNum_ = QStringLiteral("600000");
    bool showCursor_ = false;
    TMinuteTab tabIndex_ = mtVolume;
    int minuteGraphDays_ = 1;
    std::array<int, 4> margins_{60, 25, 60, 22};
    int botHeightEx_ = 0;
    bool showDockBtn_ = false;

private:
    bool validSlot(int slot) const { return slot >= 0 && slot < MinuteSlotCount; }
    bool readableSlot(int slot) const { return slot >= 0 && slot <= MaxMultStock && slot < MinuteSlotCount; }

    struct TDrawPos {
        int Start = 0;
        int First = 0;
        int Last = 0;
        int Limit = 0;
    } drawPos_;
};

}  // namespace ZorControl
