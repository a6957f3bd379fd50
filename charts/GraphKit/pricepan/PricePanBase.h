#pragma once

#include "GraphKit_export.h"

#include "GraphKit/pricepanel/PanelFeed.h"

#include "ZorControl/quote/panel/PanCell.h"

#include <QWidget>

class QKeyEvent;
class QMouseEvent;
class QRegion;

// The control form of the price panels: a control of numbered rectangular cells that draws one
// security.
namespace GraphKit::PricePanels {

// What the control-form panels share: the feed, the cells, the tab client area's views and the
// double click on them. A panel lays its cells out, says which cell is the tab client area and
// draws its other cells. A paint draws only the cells its region reaches, clipped to that region;
// Qt paints widgets double-buffered.
class GRAPHKIT_EXPORT TPricePanBase : public QWidget, public TPanelFeed {
public:
    explicit TPricePanBase(QWidget* parent = nullptr);
    ~TPricePanBase() override;

    // Where a related-codes popup would open, in the parent's coordinates.
    QPoint GetRelaPt() const { return RelaPointFrom(pos()); }

    // --- Cells ------------------------------------------------------------------------------
    int GetCellCount() const { return cells_.Count(); }
    // A different count replaces every cell by an empty one.
    void SetCellCount(int count) { cells_.SetCount(count); }
    // A bad index throws EAssertionFailed.
    ZorControl::TPanCell& GetPanCells(int index) { return cells_.Cell(index); }
    // A bad index: an empty rectangle; nothing stored.
    QRect GetCellRect(int index) const { return cells_.Rect(index); }
    void SetCellRect(int index, const QRect& rect) { cells_.SetRect(index, rect); }
    int GetCellHeights(int index) const { return GetCellRect(index).height(); }
    void SetCellHeights(int index, int height) { cells_.SetHeight(index, height); }
    void ClearCells() { cells_.Clear(); }
    // The first cell holding the point, else -1.
    int MouseToCell(int x, int y) const { return cells_.CellAt(x, y); }
    // Shows the cell again, drawn anew, without erasing.
    void InvalidateCell(int index);

    // Draws one cell: the tab client area's view, then the panel's own drawing. A bad index
    // draws nothing. Outside painting the cell is drawn by the next paint.
    void DrawCell(int index);
    // DrawCell for every cell from the first.
    void DrawData();

    // Whether the cell is the tab client area while the deal, intraday graph, index graph,
    // finance or notice tab is selected; rect is then the cell's rectangle.
    virtual bool CheckDrawDeal(int index, QRect& rect) const = 0;
    virtual bool CheckDrawGraphStock(int index, QRect& rect) const = 0;
    virtual bool CheckDrawGraphIndex(int index, QRect& rect) const = 0;
    virtual bool CheckDrawFina(int index, QRect& rect) const = 0;
    virtual bool CheckDrawInfo(int index, QRect& rect) const = 0;
    // Whether the cell is the tab client area, whatever the tab.
    virtual bool CheckTabClientArean(int index, QRect& rect) const = 0;
    // Whether a double click on the cell acts on the tab client area.
    virtual bool IsBotDataRow(int index) const = 0;

protected:
    // The canvas of the drawing under way; valid inside DrawPanelCell only.
    QPainter& Canvas() const { return *canvas_; }
    // A panel's own drawing of a valid cell, after the tab client area's.
    virtual void DrawPanelCell(int index, const QRect& rect) = 0;
    // Lines a panel draws over its cells once every cell is drawn.
    virtual void DrawFrame() {}

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) final;
    void mouseDoubleClickEvent(QMouseEvent* event) final;
    // A press; a panel extends it and goes on only while it returns true: false means an
    // owner's handler freed the panel.
    virtual bool MouseDown(QMouseEvent& event, bool doubleClick);
    void keyPressEvent(QKeyEvent* event) override;

    int PanelWidth() const override { return width(); }
    ZorControl::TColor PanelColor() const override;
    void InvalidatePanel() override { update(); }

private:
    // DrawCell for every cell the region reaches.
    void DrawCellsIn(const QRegion& region);
    bool CheckDrawView(TTabView view, int index, QRect& rect) const;
    ZorControl::TPanCells cells_;
    QPainter* canvas_ = nullptr;
};

}  // namespace GraphKit::PricePanels
