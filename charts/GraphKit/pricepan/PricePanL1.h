#pragma once

#include "GraphKit_export.h"

#include "GraphKit/pricepan/PricePanBase.h"
#include "GraphKit/pricepanel/L1PanelOf.h"

namespace GraphKit::PricePanels {

// The level-1 price panel as a control of seven cells stacked in one column, one for each of the
// panel's parts.
class GRAPHKIT_EXPORT TStringgridL1 : public TL1PanelOf<TPricePanBase> {
public:
    explicit TStringgridL1(QWidget* parent = nullptr);
    ~TStringgridL1() override;

    bool CheckDrawDeal(int index, QRect& rect) const override;
    bool CheckDrawGraphStock(int index, QRect& rect) const override;
    bool CheckDrawGraphIndex(int index, QRect& rect) const override;
    bool CheckDrawFina(int index, QRect& rect) const override;
    bool CheckDrawInfo(int index, QRect& rect) const override;
    // The tab area is the cell before the strip.
    bool CheckTabClientArean(int index, QRect& rect) const override;
    bool IsBotDataRow(int index) const override;

protected:
    void DrawPanelCell(int index, const QRect& rect) override { DrawPart(Canvas(), index, rect); }

    int PartAt(QPoint point) const override { return MouseToCell(point.x(), point.y()); }
    QRect PartRect(int part) const override { return GetCellRect(part); }
    void ApplyPartHeights(const TL1PartHeights& heights) override;
    void InvalidatePart(int part) override { InvalidateCell(part); }
    void InvalidateArea(const QRect& rect) override { update(rect); }

private:
    bool ShowsView(TTabView view, int index, QRect& rect) const;
};

}  // namespace GraphKit::PricePanels
