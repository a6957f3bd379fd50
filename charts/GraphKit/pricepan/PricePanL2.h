#pragma once

#include "GraphKit_export.h"

#include "GraphKit/pricepan/PricePanBase.h"
#include "GraphKit/pricepanel/L2PanelOf.h"

#include <QPoint>
#include <QRect>

#include <array>
#include <utility>

namespace GraphKit::PricePanels {

// The cells of the level-2 panel: the head over both columns; the sell and buy books (a label
// column and the levels) in the left column beside the price table, the tab title, the tab
// client area and the tab strip in the right column; the short-line title and list under the
// books.
enum TL2PanCell {
    L2HeadCell,
    L2SellLabelCell,
    L2SellLevelsCell,
    L2PriceTableCell,
    L2BuyLabelCell,
    L2BuyLevelsCell,
    L2TabTitleCell,
    L2TabClientCell,
    L2ShortLineTitleCell,
    L2ShortLineListCell,
    L2TabStripCell,
    L2PanCellCount
};

using TL2PanCellRects = std::array<QRect, L2PanCellCount>;

// The cells for a client size: the left column 195 pixels wide, the right column the rest; the tab
// client area and the short-line list take what the fixed rows leave (none when nothing is left).
GRAPHKIT_EXPORT TL2PanCellRects L2PanCellRectsOf(int width, int height);

// The level-2 price panel as a control of eleven cells in two columns.
class GRAPHKIT_EXPORT TStringgridL2 : public TL2PanelOf<TPricePanBase> {
public:
    static constexpr int L2PanelWidth = 390;

    explicit TStringgridL2(QWidget* parent = nullptr);
    ~TStringgridL2() override;

    // --- Answers to the base and the feed --------------------------------------------------------
    bool CheckDrawDeal(int index, QRect& rect) const override;
    bool CheckDrawGraphStock(int index, QRect& rect) const override;
    bool CheckDrawGraphIndex(int index, QRect& rect) const override;
    bool CheckDrawFina(int index, QRect& rect) const override;
    bool CheckDrawInfo(int index, QRect& rect) const override;
    // The tab client area is cell 7 whatever the tab.
    bool CheckTabClientArean(int index, QRect& rect) const override;
    // A double click acts on the tab content in the tab client area.
    bool IsBotDataRow(int index) const override { return index == L2TabClientCell; }
    // A new tab repaints the strip; the owner repaints the rest once it has the tab's data.
    void SetTabIndex(int value) override;
    void InvalidateTabDataRect() override { update(); }

    // Order counts 0, the pie and both distribution arrays cleared, the ticks and large deals
    // zeroed; repaints.
    void ClearData() override;

    // The tab client area down to one pixel above the strip, drawn anew without erasing.
    void InvalidateBillDrawImmediatel();

    // --- Level-2 views -----------------------------------------------------------------------------
    // The distribution by deal and by order; the shown one redraws its pie.
    void SetPieBillData(TPieBillValues values);
    void SetPieBillData2(TPieBillValues values);

    // Level-2 statistics the user may not see: the large deals and the distribution show the
    // pictures instead. A change repaints.
    void SetNA(bool value);

    // Replaces the short-line signals, scrolled to the newest, and repaints.
    void SetShortLineList(const TUIBillShortLineDynArray& entries);
    // The signal last double-clicked (0 before any); kept until another one is.
    int SelectedShortLine() const { return selectedShortLine_; }

protected:
    void DrawPanelCell(int index, const QRect& rect) override;
    void DrawFrame() override;
    bool MouseDown(QMouseEvent& event, bool doubleClick) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // What the hand cursor points at.
    enum class THotIcon { None, Hide, LevelSwitch, ShortLineOption };

    bool ShowsBaseView(TTabView view, int index, QRect& rect) const;
    void Relayout();
    void InvalidatePie();

    void DrawHead(const QRect& rect);
    void DrawBook(const QRect& rect, int index);
    void DrawPriceTable(const QRect& rect);
    void DrawTabClient(const QRect& rect);

    bool TitleClick(QPoint at);
    bool StripClick(QPoint at);
    bool HeadClick(QPoint at);
    bool ShortLinePress(QPoint at, bool doubleClick);
    THotIcon HotIconAt(int cell, QPoint at) const;
    void HoverCell(int cell, QPoint at);
    void HoverIcon(THotIcon hot);

    bool hovering_ = false;
    THotIcon hotIcon_ = THotIcon::None;
    int selectedShortLine_ = 0;
};

}  // namespace GraphKit::PricePanels
