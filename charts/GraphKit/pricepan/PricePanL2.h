#pragma once

#include "GraphKit_export.h"

#include "GraphKit/pricepan/PricePanBase.h"

#include <QPoint>
#include <QRect>

#include <array>
#include <optional>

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
class GRAPHKIT_EXPORT TStringgridL2 : public TPricePanBase {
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
    int GetDealTabIndex() const override;
    int GetStockTabIndex() const override;
    int GetIndexTabIndex() const override;
    // A new tab repaints the strip; the owner repaints the rest once it has the tab's data.
    void SetTabIndex(int value) override;
    void InvalidateTabDataRect() override { update(); }

    // The related-codes popup would open under its icon, in the parent's coordinates.
    QPoint GetRelaPt() const;
    // The tab client area down to one pixel above the strip, drawn anew without erasing.
    void InvalidateBillDrawImmediatel();

protected:
    void DrawPanelCell(int index, const QRect& rect) override;
    void DrawFrame() override;
    bool MouseDown(QMouseEvent& event, bool doubleClick) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    enum class THotIcon { None, Hide, LevelSwitch };

    ZorControl::TColor PanelColor() const;
    int PriceDigits() const;
    bool ShowsBaseView(TTabView view, int index, QRect& rect) const;
    void Relayout();

    void DrawHead(const QRect& rect);
    void DrawBook(const QRect& rect, int index);
    void DrawPriceTable(const QRect& rect);

    bool StripClick(QPoint at);
    bool HeadClick(QPoint at);
    void HoverCell(int cell, QPoint at);
    void HoverIcon(THotIcon hot);

    std::optional<QPoint> hover_;
    THotIcon hotIcon_ = THotIcon::None;
};

}  // namespace GraphKit::PricePanels
