#pragma once

#include "GraphKit_export.h"

#include "GraphKit/pricegrid/SGridExStockBase.h"
#include "GraphKit/pricepanel/L2PanelViews.h"
#include "GraphKit/pricepanel/PanelHeader.h"

#include <array>

// The level-2 price panel of the grid form: two columns of 195 pixels. The left column holds the
// header name, the ten sell and buy levels and the short-line list; the right one the code, the
// quote table, the tab title, the tab area and the strip of eight one-letter tabs.
namespace GraphKit::GridPanels {

inline constexpr int StringgridL2ColCount = 2;
inline constexpr int StringgridL2RowCount = 7;
inline constexpr int StringgridL2ColWidth = 195;

// The rows' heights for a client height: the short-line list's row 5 takes what the others leave,
// at least 0.
GRAPHKIT_EXPORT std::array<int, StringgridL2RowCount> StringgridL2RowHeights(int clientHeight);

// The cells that draw a frame line at their bottom: all but the last row, the short-line list
// cell (0, 5) and the upper tab-area cells (1, 3) and (1, 4).
GRAPHKIT_EXPORT bool StringgridL2BottomLine(int col, int row);

class GRAPHKIT_EXPORT TStringgridL2 : public TSGridExStockBase {
public:
    explicit TStringgridL2(QWidget* parent = nullptr);
    ~TStringgridL2() override;

    // --- The form base's questions ----------------------------------------------------------------
    bool CheckDrawDeal(int col, int row, QRect& rect) const override;
    bool CheckDrawGraphStock(int col, int row, QRect& rect) const override;
    bool CheckDrawGraphIndex(int col, int row, QRect& rect) const override;
    bool CheckDrawFina(int col, int row, QRect& rect) const override;
    bool CheckDrawInfo(int col, int row, QRect& rect) const override;
    // Column 1, rows 3 to 5; rect spans them.
    bool CheckTabClientArean(int col, int row, QRect& rect) const override;
    bool IsBotDataRow(int row, int col) const override;
    int GetDealTabIndex() const override { return L2DealTab; }
    int GetStockTabIndex() const override { return L2StockGraphTab; }
    int GetIndexTabIndex() const override { return L2IndexGraphTab; }
    // A new tab repaints the strip.
    void SetTabIndex(int value) override;
    void InvalidateTabDataRect() override { InvalidateGrid(); }
    // The feed's data, the order counts, the pie and both distribution arrays; the deals zeroed
    // but for their counts.
    void ClearData() override;

    // Select the ticks, the large deals or the distribution and repaint.
    void ShowEveryBill() { ShowTab(L2TicksTab); }
    void ShowHugeBill() { ShowTab(L2LargeDealsTab); }
    void ShowPercentBill() { ShowTab(L2DistributionTab); }

    // --- Level-2 views ------------------------------------------------------------------------------
    const TL2PanelViews& Views() const { return views_; }
    void SetPieBillData(TPieBillValues values);
    void SetPieBillData2(TPieBillValues values);
    bool IsOrderView() const { return views_.IsOrderView(); }
    // The order counts of the by-order view; 0 until set and after ClearData.
    int BuyOrderCount() const { return views_.BuyOrderCount(); }
    void SetBuyOrderCount(int value) { views_.SetBuyOrderCount(value); }
    int SellOrderCount() const { return views_.SellOrderCount(); }
    void SetSellOrderCount(int value) { views_.SetSellOrderCount(value); }

    bool IsNA() const { return views_.IsNA(); }
    void SetNA(bool value);
    void SetNABKBitmap(const QImage& picture) { views_.SetNABKBitmap(picture); }
    void SetNAInfoBitmap(const QImage& picture) { views_.SetNAInfoBitmap(picture, Colors().Backgd); }

    void SetShortLineList(const TUIBillShortLineDynArray& entries);
    const TUIBillShortLineDynArray& GetShortLineList() const { return views_.GetShortLineList(); }
    void ClearShortLine() { views_.ClearShortLine(); }
    // Values below 1 are ignored.
    void SetLineHeight(int value) { views_.SetLineHeight(value); }
    void SetTriAngleColor(ZorControl::TColor color) { views_.SetTriAngleColor(color); }
    void SetShortLineOptIcon(const QImage& icon) { views_.SetShortLineOptIcon(icon); }
    const QString& DblClickCode() const { return views_.DblClickCode(); }

    void SetOnBillReviewChanged(ZorControl::TNotifyEvent handler) { views_.SetOnBillReviewChanged(std::move(handler)); }
    void SetOnShortLineOptClick(ZorControl::TNotifyEvent handler) { views_.SetOnShortLineOptClick(std::move(handler)); }
    void SetOnDblClickShortLine(ZorControl::TGetVarStrProc handler)
    {
        views_.SetOnDblClickShortLine(std::move(handler));
    }

    // Where InvalidateBillDrawImmediatel repaints: column 1 from the top of cell (1, 4) down to
    // the strip, less one pixel.
    QRect BillDrawRect() const;
    void InvalidateBillDrawImmediatel();
    // Where a related-codes popup would open, in the parent's coordinates.
    QPoint GetRelaPt() const;

protected:
    void DrawPanelCell(int col, int row, const QRect& rect) override;
    bool MouseDown(QMouseEvent& event, bool doubleClick) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:

    void Layout();
    void ShowTab(int tab);
    // A cell's rectangle from the layout, also for a cell not on screen.
    QRect LayoutCell(int col, int row) const;
    QRect TabArea() const;
    QRect ShortLineListArea() const;
    // The lowest tab-area row on screen: the short-line list's row unless it has no height.
    int LastTabAreaRow() const;
    ZorControl::TColor PanelColor() const;

    void DrawFrame(int col, int row, const QRect& rect);
    void DrawHeader(int col, const QRect& rect);
    void DrawLevels(int row);
    void DrawLeftCell(int row, const QRect& rect);
    void DrawRightCell(int row, const QRect& rect);
    bool MouseDownAt(int col, int row, const QPoint& at, bool doubleClick);
    bool ClickStrip(int x);
    void HoverHeader(const QPoint& at);

    TL2PanelViews views_;
    THeaderHot headerHover_ = THeaderHot::None;
};

}  // namespace GraphKit::GridPanels
