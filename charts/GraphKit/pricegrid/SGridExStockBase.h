#pragma once

#include "GraphKit_export.h"

#include "GraphKit/gridbase/SGridExBase.h"
#include "GraphKit/pricepanel/PanelFeed.h"

class QKeyEvent;
class QMouseEvent;

// The grid form of the price panels: a string grid of rows and columns that draws one security.
namespace GraphKit::GridPanels {

// What the grid-form panels share: the feed, the tab client area's views and the double click on
// them. A panel says which of its cells make the tab client area and draws its other cells.
class GRAPHKIT_EXPORT TSGridExStockBase : public TSGridExBase, public TPanelFeed {
public:
    explicit TSGridExStockBase(QWidget* parent = nullptr);
    ~TSGridExStockBase() override;

    // Where a related-codes popup would open, in the parent's coordinates.
    QPoint GetRelaPt() const { return RelaPointFrom(pos()); }

    // Whether cell (col, row) belongs to the tab client area while the deal, intraday graph,
    // index graph, finance or notice tab is selected; rect is then the whole area.
    virtual bool CheckDrawDeal(int col, int row, QRect& rect) const = 0;
    virtual bool CheckDrawGraphStock(int col, int row, QRect& rect) const = 0;
    virtual bool CheckDrawGraphIndex(int col, int row, QRect& rect) const = 0;
    virtual bool CheckDrawFina(int col, int row, QRect& rect) const = 0;
    virtual bool CheckDrawInfo(int col, int row, QRect& rect) const = 0;
    // Whether the cell belongs to the tab client area, whatever the tab.
    virtual bool CheckTabClientArean(int col, int row, QRect& rect) const = 0;
    // Whether a double click on the cell acts on the tab client area.
    virtual bool IsBotDataRow(int row, int col) const = 0;

protected:
    void DrawCell(int col, int row, const QRect& rect, classlib::TGridDrawState state) final;
    // A panel's own drawing of a cell, after the tab client area's.
    virtual void DrawPanelCell(int col, int row, const QRect& rect) = 0;

    void mousePressEvent(QMouseEvent* event) final;
    void mouseDoubleClickEvent(QMouseEvent* event) final;
    // A press; a panel extends it and goes on only while it returns true: false means an
    // owner's handler freed the panel.
    virtual bool MouseDown(QMouseEvent& event, bool doubleClick);
    void keyPressEvent(QKeyEvent* event) override;

    int PanelWidth() const override { return width(); }
    ZorControl::TColor PanelColor() const override;
    void InvalidatePanel() override { InvalidateGrid(); }

private:
    bool CheckDrawView(TTabView view, int col, int row, QRect& rect) const;
};

}  // namespace GraphKit::GridPanels
