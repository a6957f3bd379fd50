#pragma once

#include "GraphKit_export.h"

#include "GraphKit/pricegrid/SGridExStockBase.h"
#include "GraphKit/pricepanel/L2PanelOf.h"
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

class GRAPHKIT_EXPORT TStringgridL2 : public TL2PanelOf<TSGridExStockBase> {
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
    // A new tab repaints the strip.
    void SetTabIndex(int value) override;
    void InvalidateTabDataRect() override { InvalidateGrid(); }
    // The feed's data, the order counts, the pie and both distribution arrays; the deals zeroed
    // but for their counts.
    void ClearData() override;

    // --- Level-2 views ------------------------------------------------------------------------------
    // The distribution by deal and by order; the shown one repaints its pie.
    void SetPieBillData(TPieBillValues values);
    void SetPieBillData2(TPieBillValues values);
    // A change repaints.
    void SetNA(bool value);
    // Replaces the short-line signals and repaints.
    void SetShortLineList(const TUIBillShortLineDynArray& entries);

    // Where InvalidateBillDrawImmediatel repaints: column 1 from the top of cell (1, 4) down to
    // the strip, less one pixel.
    QRect BillDrawRect() const;
    void InvalidateBillDrawImmediatel();

protected:
    void DrawPanelCell(int col, int row, const QRect& rect) override;
    bool MouseDown(QMouseEvent& event, bool doubleClick) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Layout();
    // A cell's rectangle from the layout, also for a cell not on screen.
    QRect LayoutCell(int col, int row) const;
    QRect TabArea() const;
    QRect ShortLineListArea() const;
    // The lowest tab-area row on screen: the short-line list's row unless it has no height.
    int LastTabAreaRow() const;
    // The bid side (rows 2 and 3) and the short-line list (rows 5 and 6) each span two rows and
    // are drawn once a paint, from the lower row on screen: the grid paints every cell it shows.
    int LowerRowShown(int upper, int lower) const;

    void DrawFrame(int col, int row, const QRect& rect);
    void DrawHeader(int col, const QRect& rect);
    void DrawLevels(int row);
    void DrawLeftCell(int row, const QRect& rect);
    void DrawRightCell(int row, const QRect& rect);
    bool MouseDownAt(int col, int row, const QPoint& at, bool doubleClick);
    bool ClickStrip(int x);
    void HoverHeader(const QPoint& at);

    THeaderHot headerHover_ = THeaderHot::None;
};

}  // namespace GraphKit::GridPanels
