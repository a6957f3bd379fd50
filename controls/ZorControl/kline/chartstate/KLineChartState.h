#pragma once

#include "ZorControl_export.h"

#include "ZorControl/general/paint/Colors.h"
#include "ZorControl/general/paint/RoundReal.h"
#include "ZorControl/kline/klinedata/KLineData.h"
#include "ZorControl/kline/overlays/ShapeCaptions.h"
#include "sharedtypes/Structure.h"

#include <QDateTime>
#include <QImage>
#include <QRect>
#include <QString>

#include <vector>

namespace ZorControl {

// The chart's colours as $BBGGRR; those the owner sets from its theme start black.
struct TKLineColors {
    TColor Color = 0x000000;  // background
    TColor Color_BoardColor = 0x0400BD;
    TColor Color_GridColor = 0x0000BE;
    TColor Color_GridLineColor = 0x000032;
    TColor Color_CandleUpColor = 0x5050FF;
    TColor Color_CandleDownColor = 0x00FF00;
    TColor Color_AmericanColor = 0x808000;
    TColor Color_PriceLineColor = 0xFFFFFF;
    TColor Color_PriceUpColor = 0x5050FF;
    TColor Color_PriceDownColor = 0x00FF00;
    TColor Color_PriceSameColor = 0xFFFFFF;
    TColor Color_Normal = 0xC0C0C0;
    TColor Color_NormalTitleColor = 0xC0C0C0;
    TColor Color_TitleTextColor = 0xFFFF4E;
    TColor Color_TitleBackgdColor = 0x000000;
    TColor Color_LabelsColor = 0xFCFC54;
    TColor Color_VolumeColor = 0x54FCFC;
    TColor Color_Volume2Color = 0x50F8FF;
    TColor Color_KShapeColor = 0x54FC54;
    TColor Color_FlyDataBorderColor = 0xFFFFFF;
    TColor Color_FlyDataShadowColor = 0x404040;
    TColor Color_FlyDataBackgd = 0x000000;
    TColor Color_QuanColor = 0x000000;
    TColor Color_CursorColor = 0x000000;
    TColor Color_Highlight = 0x000000;
    TColor Color_Backgd = 0x000000;
    TColor Color_HighlightBK = 0x000000;
    TColor Color_DatesColor = 0x000000;
    TColor Color_ChipsColor = 0x000000;
    TColor Color_ChipsDown = 0x000000;
    TColor Color_ChipsUp = 0x000000;
};
inline constexpr TColor KLineThinAmericanColor = 0xB0B000;
inline constexpr TColor KLineMaxMinArrowColor = 0x54FC54;

// The panes of the chart in client pixels, recomputed by each layout. Their
// edges are Windows edges: Right and Bottom lie just outside the rectangle.
struct TKLineGeometry {
    TPixelRect ClientRect;
    TPixelRect TitleRect;
    TPixelRect KLineRect;
    TPixelRect VolumeRect;
    TPixelRect DateRect;
    TPixelRect DockBtnRect;
    float KPaneRatio = 0.8F;  // the K pane's share in layouts kdmKVT and kdmKV
    int KLineGridNum = 4;     // price grid intervals wanted
    int MarkerUnit = 10;      // m: the forecast marker's height, the layout's spacing unit
    int RectDateHight = 0;    // the date strip's height; 16 while shown
    int ResizeY = 0;          // where a pane border is being dragged to
};

// The cross cursor: where it is and what its last drawing left on the back
// buffer, so that drawing it again (exclusive-or) erases it.
struct TKLineCursor {
    int CursorPos = 0;
    std::int64_t CursorDate = 20100101;
    float CursorPrice = 0;
    int CursorX = 0;
    int CursorY = 0;
    int CursorDragPos = 0;
    bool ShowCursor = false;
    bool IsCrossCursor = false;
    bool KeyboardMoved = false;  // the next cursor redraw puts the line on the cursor bar's close

    // Reset by every full redraw: 0 means nothing drawn.
    int DrawnVertX = 0;
    int DrawnHorzY = 0;
    int DrawnChipBoxX = 0;
    int DrawnChipBoxY = 0;
    int DrawnPriceBoxY = 0;
    int DrawnDateBoxX = 0;
    float ChipsAbove = 0;  // chips at or above the cursor price
    float ChipsBelow = 0;

    void ForgetDrawn() { DrawnVertX = DrawnHorzY = DrawnChipBoxX = DrawnChipBoxY = DrawnPriceBoxY = DrawnDateBoxX = 0; }
};

// An information mine the owner hangs on a moment; kind 1 marks a day mine,
// kind 2 is drawn with the "zy" picture.
struct TMineRecord {
    QString MineId;  // up to 32 characters
    QDateTime MineTime;
    int MineKind = 0;
};
// One mine mark drawn.
struct TKLineMineBox {
    QRect Rect;
    int MineIndex = -1;
    int Kind = 0;
};
using TKLineMine = std::vector<TKLineMineBox>;

// The pictures of information mines; empty until the owner sets them.
struct TKLineMinePictures {
    QImage MineKmBmp;
    QImage MineJcBmp;
    QImage MineAhBmp;
    QImage MineZyBmp;
};

// Everything the K-line chart draws from, apart from its widget: the data side
// (bars, window, scales), the colours, the panes' geometry, the cursor, the
// owner's display flags and the overlays' inputs and hit records.
struct ZORCONTROL_EXPORT TKLineChartState {
    TKLineData Data;
    TKLineColors Colors;
    TKLineGeometry Geometry;
    TKLineCursor Cursor;
    QImage BackBuffer;  // every drawing goes here; painting copies it to the window

    // --- Display inputs from the owner ---
    QString CodeName;
    bool ISBStock = false;  // prices with three decimals
    int Accuracy = 2;       // decimals of the price axis
    bool IsAHCode = false;
    bool IsAStock = false;
    bool ShowChip = false;
    bool IsDrawLeaf = false;  // cursor read-out boxes
    bool ShowRectDate = false;
    bool DrawMine = false;
    bool ISOUT_MARKET_RELA_TITLE = false;  // suppresses the MA lines
    bool GHistKMult = false;
    bool ShowDockBtn = false;
    bool DockPanelShown = true;
    bool DockBtnHover = false;
    bool ShowRedGreenLines = false;
    int TITLE_HEIGHT = 16;
    std::vector<QImage> DockIconList;

    // --- Range statistic ---
    TScopeStatType ScopeStatType = sstNone;
    TMouseDragMode MouseDragMode = mdmNone;
    int AreaStatResultLeft = 483;
    int AreaStatResultTop = 97;

    // --- Shapes, alerts and indicator markers ---
    TKShapeEngineType KShapeEngineType = KSNone;
    std::int32_t KShapeFlagDate = 0;
    bool KShapeAlert = false;
    bool IndiKingAlert = false;
    std::int32_t IndiKingAlertDate = 0;
    std::int32_t IndiFirstDate = -1;
    int MinIndiPos = 0;
    int IsRight = 0;
    int ActiveKShapeId = 0;
    TStockShape StockShape;
    TTechMarkerData TechMarkerData;
    TKShapeInfoPos KShapeInfoPos{TKShapeInfoPosItem{}};

    // --- Information mines ---
    std::vector<TMineRecord> MineList;  // owned by the owner's side; ClearMine empties it
    std::vector<QString> MineInfo;      // "name=value" lines of SetMineInfo
    TKLineMinePictures MinePictures;
    std::vector<int> BarMineIndex;  // per bar of HisData: the index of its mine or -1
    TKLineMine MineRect;                // the mine marks drawn
    std::vector<int> MineXs;        // their bars' x, for the hint test

    // --- Drawing state of the frame and read-outs ---
    int ValueAtPosX = 0;  // where the last full redraw's MA read-outs ended
    int TitleEnd = 0;     // where the title ends; the read-outs start after it

    // --- Drawing state of the bars ---
    int CandlePassCodeNum = 0;  // the security the last candle pass was for

    // --- Drawing state of the overlays ---
    // What the cursor's read-out boxes covered, each at its offset(); put back
    // when the cursor is erased. Valid while the cursor bookkeeping records the box.
    QImage CursorDateBoxUnder;
    QImage CursorChipBoxUnder;
    QImage CursorPriceBoxUnder;
    QPointer<TRedGreenHintControl> ForecastMarker;  // a child of the chart widget; the list is Data.RedGreenMarkers
    std::function<void()> OnDrawAreaStatResultEvent;           // the owner draws the range statistic's result
    std::function<void()> OnDrawScopeStatHugeBillResultEvent;  // the same for the huge-bill statistic
    std::function<void(bool)> OnShowScopeStat;                 // false: the statistic's result box goes away

    // --- Interaction state ---
    QPoint DownPoint;                                // where the mouse last went down
    TPixelRect DownSelRect;                          // the range selection at that moment
    QPoint GrabOffset;                               // from a dragged box's corner to the mouse
    int HoverBar = 0;                                // the bar under the mouse
    bool InCandle = false;                           // the mouse is over that bar's high-low range
    Qt::CursorShape ScreenCursor = Qt::ArrowCursor;  // chosen by the hit tests
    int HoverMineIndex = -1;                         // the info mine under the mouse
    int HoverMineKind = 0;
    bool SkipMouseDown = false;  // set by the owner before a double click: the next press does nothing
    bool ICIMoveLeft = false;    // set by MoveLeft: the next mouse move is ignored
    std::int64_t GrabbedBarDate = 0;  // the date of the bar a drag scroll holds (Cursor.CursorDragPos)

    // x(i): the wick of bar i in the K pane.
    int BarX(int index) const
    {
        const auto& v = Data.View;
        return Geometry.KLineRect.Left + v.CandleHalf + (index - v.ViewStartPos) * v.BarSpacing8 / 8 + 1;
    }
    // The bar whose wick lies nearest x, the inverse of BarX; 1 while no
    // spacing is known. Not limited to the bars.
    int BarAt(int x) const
    {
        const auto& v = Data.View;
        if (v.BarSpacing8 == 0)
            return 1;
        const double offset = (double(x) - Geometry.KLineRect.Left - 1) * 8 / v.BarSpacing8;
        return ClampToInt(std::int64_t(RoundReal(offset)) + v.ViewStartPos);
    }
    bool HasKPane() const
    {
        const auto mode = Data.GetKLineDisplayMode();
        return mode == kdmKVT || mode == kdmKV || mode == kdmK || mode == kdmKT;
    }
    bool HasVolumePane() const
    {
        const auto mode = Data.GetKLineDisplayMode();
        return mode == kdmKVT || mode == kdmKV || mode == kdmV;
    }
};

}  // namespace ZorControl
