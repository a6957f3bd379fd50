/*
 * Declares the grid's answers to two sets of questions: the grid form's, asked by column and row,
 * and the level-1 panel's, asked by part number. Both meet in column 0, where part n is row n.
 */
#pragma once

#include "GraphKit_export.h"

#include "GraphKit/pricegrid/SGridExStockBase.h"
#include "GraphKit/pricepanel/L1PanelOf.h"

namespace GraphKit::GridPanels {

// The level-1 price panel as a one-column grid whose seven rows are the panel's parts.
class GRAPHKIT_EXPORT TStringgridL1 : public TL1PanelOf<TSGridExStockBase> {
public:
    explicit TStringgridL1(QWidget* parent = nullptr);
    ~TStringgridL1() override;

    bool CheckDrawDeal(int col, int row, QRect& rect) const override;
    bool CheckDrawGraphStock(int col, int row, QRect& rect) const override;
    bool CheckDrawGraphIndex(int col, int row, QRect& rect) const override;
    bool CheckDrawFina(int col, int row, QRect& rect) const override;
    bool CheckDrawInfo(int col, int row, QRect& rect) const override;
    // The tab area is the row above the strip.
    bool CheckTabClientArean(int col, int row, QRect& rect) const override;
    bool IsBotDataRow(int row, int col) const override;

protected:
    void DrawPanelCell(int col, int row, const QRect& rect) override;

    int PartAt(QPoint point) const override;
    QRect PartRect(int part) const override { return CellRect(0, part); }
    void ApplyPartHeights(const TL1PartHeights& heights) override;
    void InvalidatePart(int part) override { InvalidateCell(0, part); }
    // The rectangle is in viewport coordinates, the same ones CellRect and MouseToCell use, so it
    // goes to the viewport and not to the widget.
    void InvalidateArea(const QRect& rect) override { viewport()->update(rect); }

private:
    // Shared by the five CheckDraw methods, which differ just in the view they pass.
    bool ShowsView(TTabView view, int col, int row, QRect& rect) const;
};

}  // namespace GraphKit::GridPanels
