#pragma once

#include "ZorControl_export.h"

#include "ZorControl/general/ehcommon/detail/ControlEhCommon.h"
#include "ZorControl/general/events/Events.h"
#include "ZorControl/general/paint/Colors.h"
#include "ZorControl/quote/l1cells/DealRows.h"
#include "ZorControl/quote/l1cells/PanelCaptions.h"
#include "ZorControl/quote/panel/detail/L1VclInput.h"
#include "ZorControl/quote/panel/detail/L1VclLayout.h"
#include "ZorControl/quote/panel/detail/L1VclPainter.h"
#include "ZorControl/quote/panel/detail/L1VclPreNameHints.h"
#include "ZorControl/quote/panel/PanCell.h"

#include "sharedtypes/Structure.h"

#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class QMouseEvent;
class QPainter;

namespace ZorControl {

class TPricePanChart;
class TPricePanRela;

// The security kinds a panel is told about; only tkIsCurWH changes the drawing.
enum TCodeTypeKind : int {
    tkIsBStock,
    tkIsShCode,
    tkIsSZCode,
    tkIsCurAH,
    tkIsCurWH,
    tkIsCurGJIndex,
    tkIsCurHK,
    tkIsCurHkIndex,
    tkIsCurWarr,
    tkIsCurFund,
    tkIsCurFutu,
    tkIsCurBond
};

// Indexes of the order-flow amounts in NowReal: small, medium, big and extra-big
// buy, then the same four for sell.
enum TNowRealType : int {
    nrtMinBuy,
    nrtMidBuy,
    nrtBigBuy,
    nrtLagBuy,
    nrtMinSel,
    nrtMidSel,
    nrtBigSel,
    nrtLagSel
};
inline constexpr int NowRealCount = 8;

// The pictures a panel's icons come from (shared with the caller, not copied).
using TImageList = std::shared_ptr<const QList<QImage>>;
using TRects = std::vector<QRect>;

using TGetBolProc = std::function<void(bool& value)>;
using TDrawRect = std::function<void(const QRect& rect)>;
using TGetDealDataParam =
    std::function<void(QObject* sender, int rowCount, bool isIndex, TDealDataParams& deals)>;
using TGetAccount = std::function<void(QObject* sender, TUIFinacyList& finance)>;

// The quote panel beside the intraday and K-line charts. It fetches nothing:
// the caller fills its properties, public fields and arrays, picks a layout and
// calls RefreshInterface with a mask of the cells to redraw (bit i for cell i).
// Every cell is painted into one back buffer; paintEvent only copies it.
//
// Layouts: level-1 stock and level-1 index (7 cells, 236 pixels wide) and
// level-2 (11 cells, 407 pixels wide). The cells' contents are drawn by the
// level-1 and level-2 cell painters (PanelCells.h).
//
// Rectangles are QRects; the design's right and bottom edges (one past the
// last pixel) are rightOf() and bottomOf().
class ZORCONTROL_EXPORT TL1Vcl : public QWidget {
public:
    // Asked before a clicked tab becomes current; allowChange starts true. The
    // panel's own, with the canvas: the tab sets' TTabChangeEvent has none.
    using TTabChangeEvent = std::function<void(QObject* sender, int newTab, QPainter* canvas, bool& allowChange)>;

    static constexpr int L1Width = 236;
    static constexpr int L2Width = 407;
    static constexpr int L1CellCount = 7;
    static constexpr int L2CellCount = 11;
    static constexpr int ShortLineRowHeight = 18;
    static constexpr int L1TabWidth = 41;
    static constexpr int L2TabWidth = 19;
    static constexpr int L2TabCount = 9;
    // Tabs of the level-2 layout with a meaning of their own.
    static constexpr int L2TickTab = 0, L2DetailTab = 1, L2BigOrderTab = 3, L2StatisticsTab = 4,
                         L2FinanceTab = 6, L2ShortLineTab = 7, L2NotesTab = 8;
    // Cells of the level-2 layout the panel itself handles.
    static constexpr int L2TitleCell = 0, L2TabCaptionCell = 6, L2TabContentCell = 7, L2TabStripCell = 10;
    // The statistics modes (BillReviewMode).
    static constexpr int ActiveTradeMode = 0, OrderIncludingMode = 1;

    explicit TL1Vcl(QWidget* parent = nullptr);
    ~TL1Vcl() override;

    // --- Published properties ---
    bool GetIsCurL2Form() const { return isCurL2Form_; }
    void SetIsCurL2Form(bool value);
    QString GetCodeNum() const { return codeNum_; }
    // A different code clears PreName.
    void SetCodeNum(const QString& value);
    QString GetCodeName() const { return codeName_; }
    void SetCodeName(const QString& value) { codeName_ = value; }
    // The special-treatment letters before the name; "...." means none.
    QString GetPreName() const { return preName_; }
    // Stores the text; a non-empty one redraws everything.
    void SetPreName(const QString& value);
    int GetDrawTime() const { return drawTime_; }
    void SetDrawTime(int value) { drawTime_ = value; }
    QString GetCheckedCodeName() const { return checkedCodeName_; }
    void SetCheckedCodeName(const QString& value) { checkedCodeName_ = value; }
    bool GetIsMiniTitleFont() const { return isMiniTitleFont_; }
    void SetIsMiniTitleFont(bool value) { isMiniTitleFont_ = value; }
    float GetPreClose() const { return preClose_; }
    void SetPreClose(float value) { preClose_ = value; }
    float GetDeltaVol() const { return deltaVol_; }
    void SetDeltaVol(float value) { deltaVol_ = value; }
    bool GetAccuracyThree() const { return accuracyThree_; }
    void SetAccuracyThree(bool value) { accuracyThree_ = value; }
    int GetAccuracy() const { return accuracy_; }
    void SetAccuracy(int value) { accuracy_ = value; }

    // The ten ask and bid levels, index 0 the best; volumes in shares. The
    // caller may hand arrays of any length: readers use valueAt().
    const std::vector<float>& GetSaleTop10Price() const { return saleTop10Price_; }
    void SetSaleTop10Price(std::vector<float> value) { saleTop10Price_ = std::move(value); }
    const std::vector<float>& GetSaleTop10Volum() const { return saleTop10Volum_; }
    void SetSaleTop10Volum(std::vector<float> value) { saleTop10Volum_ = std::move(value); }
    const std::vector<float>& GetBuyTop10Price() const { return buyTop10Price_; }
    void SetBuyTop10Price(std::vector<float> value) { buyTop10Price_ = std::move(value); }
    const std::vector<float>& GetBuyTop10Volum() const { return buyTop10Volum_; }
    void SetBuyTop10Volum(std::vector<float> value) { buyTop10Volum_ = std::move(value); }
    // Left and right value of row i of the current-price block.
    const std::vector<float>& GetNowPriceAreaLeft() const { return nowPriceAreaLeft_; }
    void SetNowPriceAreaLeft(std::vector<float> value) { nowPriceAreaLeft_ = std::move(value); }
    const std::vector<float>& GetNowPriceAreaRight() const { return nowPriceAreaRight_; }
    void SetNowPriceAreaRight(std::vector<float> value) { nowPriceAreaRight_ = std::move(value); }
    // Index figures: [0] latest index, [3] total amount, [4] total volume.
    const std::vector<float>& GetNowPriceArea() const { return nowPriceArea_; }
    void SetNowPriceArea(std::vector<float> value) { nowPriceArea_ = std::move(value); }
    // Index previous close, open, high, low.
    const std::vector<float>& GetPreCloseArea() const { return preCloseArea_; }
    void SetPreCloseArea(std::vector<float> value) { preCloseArea_ = std::move(value); }
    // Counts of rising, flat and falling stocks.
    const std::vector<float>& GetUpNumArea() const { return upNumArea_; }
    void SetUpNumArea(std::vector<float> value) { upNumArea_ = std::move(value); }
    // Order-flow amounts indexed by TNowRealType.
    const std::vector<float>& GetNowReal() const { return nowReal_; }
    void SetNowReal(std::vector<float> value) { nowReal_ = std::move(value); }
    // Entry i of values, 0 past its end or below 0.
    static float valueAt(const std::vector<float>& values, int i);

    // The selected tab; -1 means none (history mode).
    int GetTabIndex() const { return tabIndex_; }
    void SetTabIndex(int value) { tabIndex_ = value; }
    QString GetInfoArea() const { return infoArea_; }
    void SetInfoArea(const QString& value) { infoArea_ = value; }
    TCodeTypeKind GetCodeTypeKind() const { return codeTypeKind_; }
    // Redraws everything when the kind changes.
    void SetCodeTypeKind(TCodeTypeKind value);
    int GetCellCount() const { return cells_.Count(); }
    // A different count replaces every cell by an empty one; below 0 counts as 0.
    void SetCellCount(int value);
    bool GetGHistMult() const { return gHistMult_; }
    // History (multi-day) mode: TabIndex -1 when on, 0 when off; re-lays out.
    void SetHistMultState(bool value);
    bool GetIsIndex() const { return isIndex_; }
    void SetIsIndex(bool value);
    bool GetTopLined() const { return topLined_; }
    void SetTopLined(bool value) { topLined_ = value; }
    // Abbreviated layout: three tabs, only the best level shown.
    bool GetIsAbbrTabCap() const { return isAbbrTabCap_; }
    void SetIsAbbrTabCap(bool value);
    // The stored Rate property (the volume divisor is GetRate()).
    int GetStoredRate() const { return rate_; }
    // Values below 1 are ignored.
    void SetRate(int value);
    int GetMargin() const { return margin_; }
    // Values below -1 are ignored; a change redraws everything.
    void SetMargin(int value);
    const TImageList& GetIconList() const { return iconList_; }
    void SetIconList(TImageList value) { iconList_ = std::move(value); }

    // Colours ($BBGGRR).
    TColor GetColor() const { return color_; }
    void SetColor(TColor value) { color_ = value; }
    TColor GetColor_TitleText() const { return colorTitleText_; }
    void SetColor_TitleText(TColor value) { colorTitleText_ = value; }
    TColor GetColor_CodeNum() const { return colorCodeNum_; }
    void SetColor_CodeNum(TColor value) { colorCodeNum_ = value; }
    TColor GetColor_Normal() const { return colorNormal_; }
    void SetColor_Normal(TColor value) { colorNormal_ = value; }
    TColor GetColor_Volume2() const { return colorVolume2_; }
    void SetColor_Volume2(TColor value) { colorVolume2_ = value; }
    TColor GetColor_Border() const { return colorBorder_; }
    void SetColor_Border(TColor value) { colorBorder_ = value; }
    TColor GetColor_Border_Gray() const { return colorBorderGray_; }
    void SetColor_Border_Gray(TColor value) { colorBorderGray_ = value; }
    TColor GetColor_PriceUp() const { return colorPriceUp_; }
    void SetColor_PriceUp(TColor value) { colorPriceUp_ = value; }
    TColor GetColor_PriceDown() const { return colorPriceDown_; }
    void SetColor_PriceDown(TColor value) { colorPriceDown_ = value; }
    TColor GetColor_PriceSame() const { return colorPriceSame_; }
    void SetColor_PriceSame(TColor value) { colorPriceSame_ = value; }
    TColor GetColor_HighLight() const { return colorHighLight_; }
    void SetColor_HighLight(TColor value) { colorHighLight_ = value; }
    TColor GetColor_HighlightBK() const { return colorHighlightBK_; }
    void SetColor_HighlightBK(TColor value) { colorHighlightBK_ = value; }
    TColor GetColor_BackGd() const { return colorBackGd_; }
    void SetColor_BackGd(TColor value) { colorBackGd_ = value; }
    TColor GetColor_SelectText() const { return colorSelectText_; }
    void SetColor_SelectText(TColor value) { colorSelectText_ = value; }
    TColor GetColor_PreName() const { return colorPreName_; }
    void SetColor_PreName(TColor value) { colorPreName_ = value; }
    TColor GetColor_UnSelectText() const { return colorUnSelectText_; }
    void SetColor_UnSelectText(TColor value) { colorUnSelectText_ = value; }
    TColor GetColor_TabLine() const { return colorTabLine_; }
    void SetColor_TabLine(TColor value) { colorTabLine_ = value; }
    TColor GetColor_SelectRowBgColor() const { return colorSelectRowBgColor_; }
    void SetColor_SelectRowBgColor(TColor value) { colorSelectRowBgColor_ = value; }
    TColor GetColor_SelTxtColor() const { return colorSelTxtColor_; }
    void SetColor_SelTxtColor(TColor value) { colorSelTxtColor_ = value; }
    TColor GetColor_MouseOnTabFontColor() const { return colorMouseOnTabFontColor_; }
    void SetColor_MouseOnTabFontColor(TColor value) { colorMouseOnTabFontColor_ = value; }
    TColor GetColor_GridLineHfsbotmcol() const { return colorGridLineHfsbotmcol_; }
    void SetColor_GridLineHfsbotmcol(TColor value) { colorGridLineHfsbotmcol_ = value; }
    TColor GetColor_GridLine() const { return colorGridLine_; }
    void SetColor_GridLine(TColor value) { colorGridLine_ = value; }

    // --- Events ---
    TNotifyEvent GetOnHideClick() const { return onHideClick_; }
    void SetOnHideClick(TNotifyEvent value) { onHideClick_ = std::move(value); }
    TNotifyEvent GetOnChangeL1L2Click() const { return onChangeL1L2Click_; }
    void SetOnChangeL1L2Click(TNotifyEvent value) { onChangeL1L2Click_ = std::move(value); }
    TNotifyEvent GetOnRelaClick() const { return onRelaClick_; }
    void SetOnRelaClick(TNotifyEvent value) { onRelaClick_ = std::move(value); }
    TNotifyEvent GetOnShortLineOptClick() const { return onShortLineOptClick_; }
    void SetOnShortLineOptClick(TNotifyEvent value) { onShortLineOptClick_ = std::move(value); }
    // Stored only; never fired.
    TNotifyEvent GetOnCheckMinuteGraph() const { return onCheckMinuteGraph_; }
    void SetOnCheckMinuteGraph(TNotifyEvent value) { onCheckMinuteGraph_ = std::move(value); }
    TTabChangeEvent GetOnTabChange() const { return onTabChange_; }
    void SetOnTabChange(TTabChangeEvent value) { onTabChange_ = std::move(value); }
    TNotifyEvent GetOnBillReviewChanged() const { return onBillReviewChanged_; }
    void SetOnBillReviewChanged(TNotifyEvent value) { onBillReviewChanged_ = std::move(value); }
    // A short-line row was double-clicked: its code number in decimal.
    TGetVarStrProc GetOnDblClickShortLine() const { return onDblClickShortLine_; }
    void SetOnDblClickShortLine(TGetVarStrProc value) { onDblClickShortLine_ = std::move(value); }
    // The caller draws a chart into the given rectangle of the back buffer (GetCanvasX()).
    TDrawRect GetOnDrawMinuteGraph() const { return onDrawMinuteGraph_; }
    void SetOnDrawMinuteGraph(TDrawRect value) { onDrawMinuteGraph_ = std::move(value); }
    TGetAccount GetOnGetAccount() const { return onGetAccount_; }
    void SetOnGetAccount(TGetAccount value) { onGetAccount_ = std::move(value); }
    TGetDealDataParam GetOnGetDealData() const { return onGetDealData_; }
    void SetOnGetDealData(TGetDealDataParam value) { onGetDealData_ = std::move(value); }
    TGetBolProc GetOnNeedDealData() const { return onNeedDealData_; }
    void SetOnNeedDealData(TGetBolProc value) { onNeedDealData_ = std::move(value); }
    TNotifyEvent GetOnClick() const { return onClick_; }
    void SetOnClick(TNotifyEvent value) { onClick_ = std::move(value); }
    TNotifyEvent GetOnDblClick() const { return onDblClick_; }
    void SetOnDblClick(TNotifyEvent value) { onDblClick_ = std::move(value); }
    // Any press, single or double, once the panel has handled it: a clicked tab is already current.
    TMouseEvent GetOnMouseDown() const { return onMouseDown_; }
    void SetOnMouseDown(TMouseEvent value) { onMouseDown_ = std::move(value); }

    // --- Public fields the caller writes directly ---
    // The related-codes popup of this panel, or nullptr; owned by the caller.
    TPricePanRela* PricePanRela = nullptr;
    // Trend marks of the level-2 rows: 1 up, 2 down, any other value none.
    int SellVolTrend = 0;
    int BuyVolTrend = 0;
    int SellAvgTrend = 0;
    float BuyAvgTrend = 0;
    int BuyOrderCount = 0;
    int SellOrderCount = 0;
    int NowMoment = 0;  // hhmmss of the current quote
    TColor TitleBkColor = clBlack;
    bool FourDecimals = false;
    bool ThreeDecimals = false;

    // --- Cells ---
    // Index outside 0 .. CellCount - 1: an empty rectangle, nothing stored.
    QRect GetCellRect(int index) const;
    void SetCellRect(int index, const QRect& rect);
    int GetCellHeights(int index) const;
    void SetCellHeights(int index, int height);
    // Index outside 0 .. CellCount - 1 throws EAssertionFailed with "无效的绘制区域索引！".
    TPanCell& GetPanCells(int index);
    // The first cell holding the point (remembered as the last mouse cell), else -1.
    int MouseToCell(int x, int y);
    int GetLastMouseCell() const { return input_.LastCell(); }
    // Rows of the tab area: its height divided by 19, never below 0.
    int GetRowCount() const;
    // 11 when the panel is narrower than 227 pixels, else 19.
    int GetDealRowCount() const;

    // --- Redraw ---
    // Repaints the cells of mask into the back buffer, then the frame lines, then shows it.
    void DrawInterface(int mask);
    void RefreshInterface(int mask) { DrawInterface(mask); }
    void InvalidateCell(int index);
    void InvalidateTabDataRect() { DrawInterface(-1); }
    // Draws every cell into the back buffer without clearing, clipping or showing.
    void DrawData();
    void RefreshRightBot() { DrawInterface(192); }
    // The painter on the back buffer while a redraw runs, else nullptr.
    QPainter* GetCanvasX() const { return painter_.Canvas(); }
    // The image the panel shows.
    const QImage& GetBackBuffer() const { return painter_.BackBuffer(); }

    // --- Data ---
    void SetStockInfo(const QString& codeNum, const QString& codeName, bool isIndex);
    void ClearData();
    const TUIDealL2ListDynArray& GetDealL2Lists() const { return dealL2Lists_; }
    void SetDealL2Lists(TUIDealL2ListDynArray list) { dealL2Lists_ = std::move(list); }
    void SetDealL2ListsLength(int n);
    const TUIDealL2ListDynArray& GetDealL2LargeLists() const { return dealL2LargeLists_; }
    void SetDealL2LargeLists(TUIDealL2ListDynArray list) { dealL2LargeLists_ = std::move(list); }
    void SetDealL2LargeListsLength(int n);
    // The 8 figures of the active-trade and of the order-including statistics.
    const std::vector<int>& GetPieBillData() const { return pieBillData_; }
    void SetPieBillData(const std::vector<int>& values) { pieBillData_ = values; }
    const std::vector<int>& GetPieBillData2() const { return pieBillData2_; }
    void SetPieBillData2(const std::vector<int>& values) { pieBillData2_ = values; }
    // Empties the pie chart and loads entry i with |values[i] / 100|.
    void UpdatePieBillData(const std::vector<int>& values);
    // The statistics pie (level-2 layout only; nullptr before it is first entered).
    TPricePanChart* GetPieChart() const { return pieChart_.get(); }
    int GetBillReviewMode() const { return billReviewMode_; }

    // Short-line alerts, sorted by moment.
    void SetShortLineList(const TUIBillShortLineDynArray& list);
    const TUIBillShortLineDynArray& GetShortLineList() const { return shortLines_; }
    void ClearShortLine();
    int GetShortLineTop() const { return shortLineTop_; }
    // Clamped to 0 .. row count - 1 (0 for an empty list).
    void SetShortLineTop(int value);
    // The double-clicked row, -1 for none.
    int GetSelectedShortLine() const { return selectedShortLine_; }
    int GetShortLineRowHeight() const { return shortLineRowHeight_; }
    void SetLineHeight(int value) { shortLineRowHeight_ = value; }
    // The scroll buttons where they are drawn (offset by one while pressed).
    QRect GetShortLineUpRect() const { return upButtonDrawn_; }
    QRect GetShortLineDownRect() const { return downButtonDrawn_; }

    // The not-available state: the big-order and statistics tabs stay blank.
    bool GetNA() const { return na_; }
    void SetNA(bool value);
    const QImage& GetNABKBitmap() const { return naBKBitmap_; }
    void SetNABKBitmap(const QImage& value) { naBKBitmap_ = value; }
    const QImage& GetNAInfoBitmap() const { return naInfoBitmap_; }
    void SetNAInfoBitmap(const QImage& value) { naInfoBitmap_ = value; }

    // The ini file of the name-prefix hints; opened on the first call only.
    void SetPreNameIniFile(const QString& path);
    QString GetPreNameIniFile() const { return preNameHints_.Path(); }
    // The hint of one prefix letter at a position, "" when the file has none.
    QString ReadPreNameHint(int position, int marketType, QChar letter) const;
    // The hint text of the current prefix, "" when none is shown.
    QString PreNameHintText() const;

    int GetMarketType() const { return marketType_; }
    virtual void SetMarketType(int value) { marketType_ = value; }
    bool GetIsL2() const { return isL2_; }
    void SetIsL2(bool value) { isL2_ = value; }
    bool GetIsSZCode() const { return isSZCode_; }
    void SetIsSZCode(bool value) { isSZCode_ = value; }
    bool GetIsBStock() const { return isBStock_; }
    void SetIsBStock(bool value) { isBStock_ = value; }
    bool GetIsABStock() const { return isABStock_; }
    void SetIsABStock(bool value) { isABStock_ = value; }
    bool GetIsCurFund() const { return isCurFund_; }
    void SetIsCurFund(bool value) { isCurFund_ = value; }
    bool GetIsCurWarr() const { return isCurWarr_; }
    void SetIsCurWarr(bool value) { isCurWarr_ = value; }
    bool GetActive() const { return active_; }
    void SetActive(bool value) { active_ = value; }

    // The volume divisor of the market type (VolumeRateOfMarketType).
    int GetRate() const;

    // --- Pictures (copied in) ---
    const QImage& GetPoleImage() const { return poleImage_; }
    void SetPoleImage(const QImage& value) { poleImage_ = value; }
    const QImage& GetBottomTabBK() const { return bottomTabBK_; }
    void SetBottomTabBK(const QImage& value) { bottomTabBK_ = value; }
    const QImage& GetNowRealBar() const { return nowRealBar_; }
    void SetNowRealBar(const QImage& value) { nowRealBar_ = value; }
    const QImage& GetNowRealTriangle() const { return nowRealTriangle_; }
    void SetNowRealTriangle(const QImage& value) { nowRealTriangle_ = value; }
    const QImage& GetShortLineOptIcon() const { return shortLineOptIcon_; }
    void SetShortLineOptIcon(const QImage& value) { shortLineOptIcon_ = value; }
    // The short-line scroll triangles (11 x 7, magenta transparent).
    const QImage& GetUpTriangle() const { return upTriangle_; }
    const QImage& GetDownTriangle() const { return downTriangle_; }
    // Rebuilds both triangles in color when it differs from the last one.
    void SetTriAngleColor(TColor color);

    // --- Tabs ---
    int GetStockTabIndex() const;
    int GetIndexTabIndex() const;
    int GetDealTabIndex() const;
    // The notes tab is current.
    bool IsLastTab() const;
    // The tabs of the current layout: 9 level-2; 3 abbreviated, 4 index, 5 stock.
    int GetTabCount() const;
    void ShowEveryBill();
    void ShowHugeBill();
    void ShowPercentBill();
    bool CheckTabClientArea(int cell, QRect& rect) const;
    bool CheckDrawFina(int cell, QRect& rect) const;
    bool CheckDrawInfo(int cell, QRect& rect) const;
    // OnNeedDealData's answer; false when unassigned.
    bool GetNeedDealData() const;

    // --- Title icons and the related-codes popup ---
    QRect GetHideIconRect() const { return hideIconRect_; }
    QRect GetL1L2IconRect() const { return l1l2IconRect_; }
    QRect GetRelaIconRect() const { return relaIconRect_; }
    // The prefix's rectangle, set by the title cell when it draws one.
    QRect GetPreNameRect() const { return preNameRect_; }
    void SetPreNameRect(const QRect& rect) { preNameRect_ = rect; }
    virtual void SetIcoPostion(bool relaAvailable, bool isL2Form, bool isL2);
    bool GetRelaAvailable() const;
    bool GetRelaVisible() const;
    QPoint GetRelaPt() const;
    void SetRelaVisible(bool value);
    // The cursor in client coordinates while it is over the panel, else (-1, -1).
    QPoint GetMousePoint() const { return input_.MousePoint(); }
    bool IsMouseOver(const QRect& rect) const { return input_.IsMouseOver(rect); }

    // --- Fonts (theme fonts; unchanged while no theme is loaded) ---
    void SetCaptionFont(int size, TColor color);
    void SetMiniCaptionFont(TColor color) { SetCaptionFont(9, color); }
    void SetNormalCaptionFont(TColor color) { SetCaptionFont(11, color); }
    void SetNormalCaptionFont(QPainter& canvas, int size, TColor color) const;
    void SetCanvasCaptionFont(QPainter& canvas, const QString& fontName, TColor color) const;

    // Shared by the arrow drawing of the deal lists.
    std::recursive_mutex& GetArrowLock() const { return arrowLock_; }
    TDealRowMemo& GetDealRowMemo() { return dealRowMemo_; }

    // --- Drawing entry points (bodies in the cell painters) ---
    virtual void ResizeL2Stock();
    virtual void DrawAccount(const QRect& rect);
    virtual void DrawCell(int index);
    virtual bool ReceiveMouseWheel(const QPoint& screenPoint);
    virtual void DrawL2BottomTab(const QRect& rect);
    // The older form of the level-1 tab strip; like the cells, it draws only
    // while the panel redraws (GetCanvasX()).
    void DrawIndexOrL1StockTab(const QRect& rect);
    virtual void DrawNowRealTitle(const QRect& rect);

    // The cells the wheel scrolls: cell 7 while the level-2 layout shows the short-line tab.
    TRects MouseWheelRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    friend class TL1VclLayout;
    friend class TL1VclPainter;
    friend class TL1VclInput;

    void ensureL2Resources();
    void fireMouseDown(const QMouseEvent& event);
    void placeIcons();
    bool validCell(int index) const { return cells_.IsValid(index); }

    TPanCells cells_;
    mutable std::recursive_mutex arrowLock_;
    TDealRowMemo dealRowMemo_;

    bool isCurL2Form_ = false;
    QString codeNum_ = QStringLiteral("600000");
    QString codeName_ = QStringLiteral("浦发银行");
    QString preName_ = QStringLiteral("....");
    int drawTime_ = 0;
    QString checkedCodeName_;
    bool isMiniTitleFont_ = false;
    float preClose_ = 0;
    float deltaVol_ = 0;
    bool accuracyThree_ = false;
    int accuracy_ = 2;
    std::vector<float> saleTop10Price_ = std::vector<float>(10);
    std::vector<float> saleTop10Volum_ = std::vector<float>(10);
    std::vector<float> buyTop10Price_ = std::vector<float>(10);
    std::vector<float> buyTop10Volum_ = std::vector<float>(10);
    std::vector<float> nowPriceAreaLeft_ = std::vector<float>(10);
    std::vector<float> nowPriceAreaRight_ = std::vector<float>(10);
    std::vector<float> nowPriceArea_ = std::vector<float>(5);
    std::vector<float> preCloseArea_ = std::vector<float>(4);
    std::vector<float> upNumArea_ = std::vector<float>(4);
    std::vector<float> nowReal_ = std::vector<float>(NowRealCount);
    int tabIndex_ = 0;
    QString infoArea_;
    TCodeTypeKind codeTypeKind_ = tkIsSZCode;
    bool gHistMult_ = false;
    bool isIndex_ = false;
    bool topLined_ = false;
    bool isAbbrTabCap_ = false;
    int rate_ = 100;
    int margin_ = -1;
    TImageList iconList_;

    TColor color_ = clBlack;
    TColor colorTitleText_ = 0xFFFF4E;
    TColor colorCodeNum_ = 0x5050FF;
    TColor colorNormal_ = 0xC0C0C0;
    TColor colorVolume2_ = 0x50F8FF;
    TColor colorBorder_ = 0x0400BD;
    TColor colorBorderGray_ = 0x02005E;
    TColor colorPriceUp_ = 0x5050FF;
    TColor colorPriceDown_ = 0x00FF00;
    TColor colorPriceSame_ = 0xFFFFFF;
    TColor colorHighLight_ = 0xFFFFFF;
    TColor colorHighlightBK_ = 0x0000BE;
    TColor colorBackGd_ = clBlack;
    TColor colorSelectText_ = 0xFFFFFF;
    TColor colorPreName_ = 0xFC5B00;
    TColor colorUnSelectText_ = 0;
    TColor colorTabLine_ = 0;
    TColor colorSelectRowBgColor_ = 0;
    TColor colorSelTxtColor_ = 0;
    TColor colorMouseOnTabFontColor_ = 0;
    TColor colorGridLineHfsbotmcol_ = 0;
    TColor colorGridLine_ = 0;

    TNotifyEvent onHideClick_;
    TNotifyEvent onChangeL1L2Click_;
    TNotifyEvent onRelaClick_;
    TNotifyEvent onShortLineOptClick_;
    TNotifyEvent onCheckMinuteGraph_;
    TTabChangeEvent onTabChange_;
    TNotifyEvent onBillReviewChanged_;
    TGetVarStrProc onDblClickShortLine_;
    TDrawRect onDrawMinuteGraph_;
    TGetAccount onGetAccount_;
    TGetDealDataParam onGetDealData_;
    TGetBolProc onNeedDealData_;
    TNotifyEvent onClick_;
    TNotifyEvent onDblClick_;
    TMouseEvent onMouseDown_;

    int billReviewMode_ = ActiveTradeMode;
    TUIBillShortLineDynArray shortLines_;
    int shortLineTop_ = 0;
    int selectedShortLine_ = -1;
    int shortLineRowHeight_ = ShortLineRowHeight;
    QRect hideIconRect_;
    QRect l1l2IconRect_;
    QRect relaIconRect_;
    QRect preNameRect_;
    QRect upButtonRest_;
    QRect downButtonRest_;
    QRect upButtonDrawn_;
    QRect downButtonDrawn_;

    QImage poleImage_;
    QImage bottomTabBK_;
    QImage nowRealTriangle_;
    QImage nowRealBar_;
    QImage naBKBitmap_;
    QImage naInfoBitmap_;
    QImage shortLineOptIcon_;
    QImage upTriangle_;
    QImage downTriangle_;
    TColor triangleColor_ = 0;
    bool trianglesBuilt_ = false;
    std::unique_ptr<TPricePanChart> pieChart_;
    TUIDealL2ListDynArray dealL2Lists_;
    TUIDealL2ListDynArray dealL2LargeLists_;
    std::vector<int> pieBillData_;
    std::vector<int> pieBillData2_;

    int marketType_ = 0;
    bool isL2_ = false;
    bool isSZCode_ = false;
    bool isBStock_ = false;
    bool isABStock_ = false;
    bool isCurFund_ = false;
    bool isCurWarr_ = false;
    bool active_ = false;
    bool na_ = false;

    TL1VclLayout layout_{*this};
    TL1VclPainter painter_{*this};
    TL1VclInput input_{*this};
    TL1VclPreNameHints preNameHints_;
};

}  // namespace ZorControl
