#pragma once

#include "ZorControl_export.h"

#include "ZorControl/general/charts/ChartTypes.h"
#include "ZorControl/general/events/Events.h"
#include "ZorControl/general/paint/Colors.h"
#include "ZorControl/kline/areastat/detail/AreaStat.h"
#include "ZorControl/kline/klinedata/KLineTypes.h"
#include "ZorControl/kline/klinedata/detail/TechParams.h"
#include "classlib/ClientDataSet.h"
#include "sharedtypes/Structure.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <mutex>
#include <span>
#include <utility>
#include <vector>

class QPainter;

namespace ZorControl {

// One indicator line, indexed like the bars, and the lines of one indicator.
using TTechLine = std::vector<float>;
using TTechValue = std::vector<TTechLine>;
using TTechColor = std::vector<TColor>;
using TPointDynArray = std::vector<QPoint>;

// The centre of bar index on an indicator pane whose bars start right of left:
// left + half + ((index - viewStart) x step8) div 8 + 1, where step8 is the bar
// step in eighths of a pixel; bars too far off to matter are kept 2^24 pixels
// out, clear of int overflow.
inline int TechBarX(int left, int half, int step8, int viewStart, int index)
{
    constexpr std::int64_t far = 1 << 24;
    const std::int64_t x = std::int64_t(left) + half + (std::int64_t(index) - viewStart) * step8 / 8 + 1;
    return int(std::clamp(x, -far, far));
}

// Whether a flat bar at index is drawn rising: the last earlier bar whose close
// differs from its open has the close above; true when none or past the bars.
ZORCONTROL_EXPORT bool BarsRiseBefore(const std::vector<THisDataItem>& bars, int index);

// One monthly value of ICI or of a linkage series as the owner pushes it: the
// value as decimal text and its month yyyymm.
struct TMonthValue {
    QString Text;
    int Month = 0;
};
using TMonthValueList = std::vector<TMonthValue>;

// The pane's layouts (TechModuleType).
inline constexpr int TechLayoutSingle = 0;       // one indicator
inline constexpr int TechLayoutMajorRetail = 1;  // main-force and retail halves
inline constexpr int TechLayoutDDXYZ = 2;        // DDX, DDY and DDZ thirds

// RangeLines: which lines the value range covers.
inline constexpr int RangeAllLines = -1;
inline constexpr int RangeLineZero = 0;
inline constexpr int RangeLinesFromOne = 1;

inline constexpr TColor clGray = 0x808080;
inline constexpr TColor clSilver = 0xC0C0C0;

using TTechNameChangeEvent = std::function<void(QObject* sender, const QString& techName, QPainter* canvas)>;
using TOnTechNAClickEvent = std::function<void(QObject* sender)>;
using TOnTechInfoClickEvent = std::function<void(QObject* sender, const QString& infoName)>;
using TOnMouseMovePosEvent = std::function<void(QObject* sender, int pos, int curX, std::uint32_t cursorDate)>;
using TDoDrawTech = std::function<void(QObject* sender, const QRect& rect, QPainter& canvas)>;
using TOnGetMajorDateEvent = std::function<void(int index, std::int64_t& date)>;

// What the pane's widget paints into a full redraw and how it is redrawn. The
// model and the drawing call them when assigned; the widget fills them.
struct TTechPaneHooks {
    // A full redraw: the setters that redraw call it.
    std::function<void()> Redraw;
    // The date strip into DateRect.
    std::function<void(QPainter& canvas)> DrawDate;
    // The title with the parameter values at the top right (layout 0).
    std::function<void(QPainter& canvas)> DrawTitle;
    // The title row of a level-2 sub-pane ("主力持仓", "散户线", "DDX", "DDY", "DDZ"),
    // with TechName and TechValue set to that sub-pane's.
    std::function<void(QPainter& canvas, const QString& name)> DrawL2TitleRow;
    // The two index names of the linkage indicator at the top right.
    std::function<void(QPainter& canvas)> DrawLinkageNames;
    // The end of a full redraw, once the bitmap is painted and no painter is
    // open on it: the cursor, the value read-outs and the copy to the screen.
    std::function<void()> FinishRedraw;
};

// The state of the indicator pane under a K-line chart: what its owner pushes
// (bars, indicator values, parameter sets, the K-line chart's view window and
// bar geometry), the value range, the colours and what the last full redraw
// left. The drawing (TechDraw) and the widget TTechVcl work on it; the widget
// fills Hooks and EventSender.
class ZORCONTROL_EXPORT TTechPaneData {
public:
    TTechPaneData();
    virtual ~TTechPaneData();
    TTechPaneData(const TTechPaneData&) = delete;
    TTechPaneData& operator=(const TTechPaneData&) = delete;

    // --- Properties written directly (a plain store) ---
    THistoryPeriod Period = 0;
    int TechModuleType = TechLayoutSingle;
    bool IsNOWL2 = false;
    bool IsL2TechName = false;
    QImage TechNABack;
    QImage TechNABackX;
    QImage TechNAInfo;
    int ViewStartPos = 0;
    int ViewEndPos = 0;
    int MoveOffset = 0;
    int KLineLen = 0;
    int KLineDrawNum = 0;
    std::uint32_t ViewStartDate = 0;
    std::uint32_t ViewEndDate = 0;
    int CursorX = 0;
    int CursorDragPos = 0;
    int RecDate = 0;
    int RectDateHight = 16;  // 0 while the date strip is hidden
    int TechTitleHeight = 12;
    int MarginLeft = 60;
    int MarginRight = 0;
    int Margin = -1;
    float MaxTech = 20.0F;  // the range drawing uses
    float MinTech = 0;
    float MaxTechValue = 0;  // the range GetMaxMinValue last computed
    float MinTechValue = 0;
    int MinIndiPos = 0;  // warm-up bars of the indicator drawn, set by the redraw
    int CandleWidth = 0;
    int ZoomFactor = 0;
    int MAX_TECH_GROUP = 5;  // highest line index that has a colour
    std::int32_t GFirstDDXIdx = 0;  // first date with DDX data; earlier columns are not drawn
    std::int32_t GFirstDDYIdx = 0;
    std::int32_t GFirstDDZIdx = 0;
    bool GKeyDowned = false;  // suppresses the main-force and retail layout
    QString GWWLDDaoVal;
    QString GWWLDHengVal;
    bool GHistKMult = false;
    bool IsMajor = false;
    std::int32_t IndiFirstDate = 0;  // 0 or less: the trading line in one colour
    bool IndiKingAlert = false;      // the trading line in one colour
    std::int32_t IndiKingAlertDate = 0;
    QString CoorAttr;
    classlib::ClientDataSet ClientDataSetICI;  // stored for the owner
    classlib::ClientDataSet ClientDataSetLDXX;
    TMonthValueList ICIDataList;
    TMonthValueList WWLDDataList;
    TMonthValueList WWLDDataList2;

    // --- Colours ($BBGGRR) ---
    TColor Color = clBlack;  // background
    TColor Color_Border = 0x0400BD;
    TColor Color_PriceUp = 0x5050FF;
    TColor Color_PriceDown = 0x00FF00;
    TColor Color_PriceSame = clWhite;
    TColor Color_Normal = clSilver;
    TColor Color_TitleText = 0xFFFF4E;
    TColor Color_GridColor = 0x0000BE;
    TColor Color_GridLineColor = 0;
    TColor Color_DatesColor = clWhite;
    TColor Color_MA0 = 0;
    TColor Color_MA1 = 0;
    TColor Color_MA2 = 0;
    TColor Color_TechPercentGrid = 0;
    TColor Color_TechLabel = 0;
    TColor Color_CursorColor = 0;
    TColor Color_FlyDataBorderColor = 0;
    TColor Color_HighlightBK = 0;
    TColor Color_Highlight = 0;
    TColor Color_NormalTitle = 0;
    TColor Color_ZeroLineColor = 0;

    // --- Properties whose setters act ---
    int GetCodeNum() const { return codeNum_; }
    // MarginLeft follows MarkType (70 for market type 40, else 60) on every
    // call; a different code is stored and every bar is zeroed, the count kept.
    void SetCodeNum(int code);
    const QString& GetTechName() const { return techName_; }
    // A different name is stored and OnTechNameChange fires with the canvas of
    // the redraw under way (nullptr outside a redraw).
    void SetTechName(const QString& name, QPainter* canvas = nullptr);
    bool GetTechNA() const { return techNA_; }
    void SetTechNA(bool value);
    bool GetShowCursor() const { return showCursor_; }
    void SetShowCursor(bool value);
    bool GetShowRectDate() const { return showRectDate_; }
    // Hiding the strip also sets RectDateHight to 0; the next redraw gives a
    // shown strip with 0 its 16 pixels back.
    void SetShowRectDate(bool value);
    // Settles the date strip from ShowRectDate: its height (16 when shown
    // without one, 0 hidden) and DateRect (empty when hidden, so no drag starts
    // there). True when the strip is shown.
    bool PlaceDateRect();
    int GetCursorPos() const { return cursorPos_; }
    void SetCursorPos(int value);
    TDockBtnType GetDockBtnType() const { return dockBtnType_; }
    void SetDockBtnType(TDockBtnType value);
    int GetMAX_MA_IN_GROUP() const { return maxMAInGroup_; }
    // A different count resizes the colour table to it.
    void SetMAX_MA_IN_GROUP(int count);

    // --- Data pushed by the owner ---
    // Under PaneLock: copies the bars, pulls ViewEndPos back onto the last bar,
    // takes the range over the view window into MaxTech/MinTech and redraws.
    void SetHisData(const std::vector<THisDataItem>& bars);
    const std::vector<THisDataItem>& GetHisData() const { return HisData; }
    // False, changing nothing, for an index outside the bars.
    bool SetData(int index, const THisDataItem& item);
    // index < 0 leaves item as it is; otherwise item is zeroed and gets bar
    // index when there is one.
    void GetData(int index, THisDataItem& item) const;
    void SetTechValue(TTechValue values) { TechValue = std::move(values); }
    void SetTechParamName(TTechParamSet set) { TechParamSet = std::move(set); }
    const TTechParamSet& GetTechParamName() const { return TechParamSet; }
    // Replaces the values, labels and attribute of the entry of that name.
    void SetTechParamData(const QString& name, const TTechParamData& data);
    // Empty set: data stays; unknown name: data's name and values are emptied;
    // else data becomes a copy of the entry.
    void GetTechParamData(const QString& name, TTechParamData& data) const;
    // The first entry named exactly name, -1 for none.
    static int LookUp(const QString& name, const TTechParamSet& set);
    // Entries of the multi-part layouts; false or empty outside the table.
    bool SetMultTechValue(int index, TTechValue values);
    TTechValue GetMultTechValue(int index) const;
    void SetTechMarketData(const TTechMarkerData& data) { TechMarkerData = data; }
    const TTechMarkerData& GetTechMarketData() const { return TechMarkerData; }
    // Keeps the triangles sorted by their stamp and redraws.
    void SetRedGreen(const std::vector<TRedGreenTriangle>& list);
    void ClearRedGreen() { SetRedGreen({}); }
    // Line colours 0..MAX_TECH_GROUP that lie in the table; 0 (and no write) outside.
    TColor GetTechColor(int index) const;
    void SetTechColor(int index, TColor color);
    // Empties the bars, the marker data and the indicator, ICI and linkage values.
    void ClearData();
    // Build one line (ICI, x 100) or two lines (linkage) as long as the bars from
    // the monthly lists, make them the values drawn, take the range and redraw,
    // all under PaneLock.
    void RefreshICIData();
    void RefreshWWLDData();

    // --- View window and value range ---
    // Places the window at start..end shifted by MoveOffset, kept on the bars,
    // and takes the range.
    void SetDrawPos(int start, int end);
    // Keeps the window on the bars, moving MoveOffset by what it takes off.
    void SetKLineDrawPos();
    // Bars that fit the plot of the last redraw.
    int GetKLineDrawNum() const;
    // The range of the values start..end into MaxTechValue/MinTechValue, after
    // the indicator's warm-up; nothing for end < start or an empty parameter set.
    void GetMaxMinValue(int start, int end);
    // The range of the lines RangeLines selects from max(start, warmUp) to end:
    // {max, min}, NaN and infinities left out. Starts from {1.4e-45, 3.4e38}:
    // all-negative values keep a maximum just above 0.
    std::pair<float, float> TechGetMaxMinValue(int start, int end, int warmUp) const;
    // GetMaxMinValue over the view window, copied into MaxTech/MinTech.
    void TakeViewRange();
    // Whether the bars before index rise: the last one whose close differs
    // from its open has the close above; True when none or past the bars.
    bool GetIsUpAtPos(int index) const;

    // --- Geometry of the last redraw ---
    int L0() const { return PaneRect.Left + MarginLeft; }  // the value axis
    // x(index); bars too far off to matter are kept 2^24 pixels out, clear of int overflow.
    int BarX(int index) const { return TechBarX(L0(), CandleHalf, BarSpacing8, ViewStartPos, index); }
    // A third of the plot height above the date strip, and the top of part k (1 or 2).
    int TechTopOfPart3H() const;
    int TechTopOfPart3(int k) const;

    // --- Classification through the code service ---
    bool IsAStock() const;
    bool IsBStock() const;
    // IsNOWL2, an A or B share and the day period: the level-2 indicators apply.
    bool Level2Applies() const;

    // --- Pane state ---
    std::vector<THisDataItem> HisData;  // 20 zeroed bars at creation
    TTechParamSet TechParamSet;         // 21 entries at creation, entry 0 "MACD"
    TTechValue TechValue;               // the values drawn, one line each
    std::vector<TTechValue> MultTechValue;  // DDX, DDY, DDZ or main force, retail; sized by the owner
    TTechColor TechColor;               // 5 entries at creation
    std::vector<TRedGreenTriangle> RedGreen;
    TTechMarkerData TechMarkerData;  // kept for the owner, never drawn
    TTechValue ICITechValue;
    TTechValue WWLDTechValue;
    TPixelRect PaneRect;  // the client rectangle of the last redraw (R)
    TPixelRect DateRect;
    int CandleHalf = 0;
    int BarSpacing8 = 0;
    int MarkType = 0;
    int RangeLines = RangeAllLines;
    QImage Bitmap;  // the off-screen picture the widget copies to the screen
    mutable std::recursive_mutex PaneLock;  // guards the bars and the built ICI and linkage values

    // --- Cursor and mouse ---
    std::uint32_t CursorDate = 0;
    int PrevCursorX = 0;  // 0: nothing drawn since the last full redraw
    int PrevTipX = 0;
    bool Dragging = false;
    Qt::CursorShape HoverCursor = Qt::ArrowCursor;

    // --- Events ---
    QObject* EventSender = nullptr;  // the widget, passed as sender
    TTechNameChangeEvent OnTechNameChange;
    TOnTechAreaClickEvent OnTechAreaClickEvent;
    TOnTechNAClickEvent OnTechNAClickEvent;
    TOnTechInfoClickEvent OnTechInfoClickEvent;
    TOnKLineDrawPosEvent OnKLineDrawPosEvent;
    TOnMouseMovePosEvent OnMouseMovePosEvent;
    TDoDrawTech OnDrawTech;
    TNotifyEvent OnBeforeResize;
    TOnGetMajorDateEvent OnGetMajorCursorDate;  // stored only

    TTechPaneHooks Hooks;

    // The parameter entry of TechName; nullptr when the set has none.
    const TTechParamData* CurrentParams() const;
    // Parameter value n of an entry as an integer; 0 past its values.
    static int ParamValue(const TTechParamData& entry, int n);
    // All of an entry's values as integers.
    static std::vector<int> ParamValues(const TTechParamData& entry);
    // The level-2 holding indicators "主力持仓" and "散户线".
    static bool IsHoldingName(const QString& name);
    // The bars an indicator needs before its first value: max(P0, P1) + P2 for
    // MACD, max(P0, P1) + P0 for DMA, else the largest value (twice for BOLL);
    // within 0..INT_MAX. A MACD entry of fewer than three values needs 0 bars
    // when macdNeedsAllThree (the read-outs' rule), else its missing P2 is 0.
    static int WarmUp(const QString& name, std::span<const int> values, bool macdNeedsAllThree);

protected:
    void Redraw() const;

private:
    TTechValue buildMonthly(const TMonthValueList& list, float factor) const;

    int codeNum_ = 0;
    QString techName_ = QStringLiteral("MACD");
    bool techNA_ = false;
    bool showCursor_ = false;
    bool showRectDate_ = false;
    int cursorPos_ = 0;
    TDockBtnType dockBtnType_;
    int maxMAInGroup_ = 7;
};

}  // namespace ZorControl
