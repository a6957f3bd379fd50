#pragma once

// The my-stock editor's grid of one board's stocks: one row per stock, whole
// rows selected, Shift for a range and Ctrl-clicks for single picks. Only the
// code and the name are seen; the entry price, the mark and the code number
// ride along in hidden columns. An empty grid keeps one blank row.

#include "classlib/gui/StringGrid.h"

#include <QColor>
#include <QStringList>

#include <functional>
#include <vector>

namespace SectorQuotes {

enum TContentColumn : int {
    ccCode,        // "600000" or "HK00700"
    ccName,
    ccPrice,       // entry price, two decimals
    ccShownMark,   // the mark as shown: whole or abbreviated
    ccCodeNum,     // the code number as decimal text
    ccMark,        // the whole mark
    ContentColumns
};

struct TContentGridColors {
    QColor Background;   // an empty grid
    QColor EvenRow;
    QColor OddRow;
    QColor SelectedRow;
    QColor SelectedText;
    QColor Text;
    QColor Frame;        // around the price and mark cells
};

class TSectorContentGrid final : public classlib::TStringGrid {
public:
    using TMouseDown = std::function<void(Qt::MouseButton button, Qt::KeyboardModifiers modifiers,
                                          classlib::TGridCoord cell)>;

    explicit TSectorContentGrid(QWidget* parent = nullptr);

    // False when cell (0,0) is empty: the grid holds no stock.
    bool GetIshaveData() const;
    // Every cell emptied, one row left.
    void ClearStrnGrd();
    // Removes count rows from row on; the last row left is emptied instead.
    void DeleteRowEx(int row, int count);
    // A row's cells, all columns.
    QStringList RowCells(int row) const;
    // Writes a row's cells, growing the grid to hold the row.
    void SetRowCells(int row, const QStringList& cells);
    void ExchangeRows(int first, int second);
    // The first row whose code number column holds codeNum; -1 when none.
    int FindCodeNum(const QString& codeNum) const;
    // Code and name share the client width; the other columns are hidden.
    void SetColumnWidths();

    // Rows picked with Ctrl-clicks, in pick order.
    const std::vector<int>& CtrlPicks() const { return FSelectRows1; }
    void ToggleCtrlPick(int row);
    void ClearCtrlPicks() { FSelectRows1.clear(); }

    void SetColors(const TContentGridColors& colors);
    // After the grid's own handling of a press: the cell under it, (-1,-1) for none.
    void SetOnMouseDown(TMouseDown handler) { onMouseDown_ = std::move(handler); }
    void SetOnDoubleClick(std::function<void()> handler) { onDoubleClick_ = std::move(handler); }
    // A wheel turn over the grid, before it scrolls.
    void SetOnWheel(std::function<void()> handler) { onWheel_ = std::move(handler); }

protected:
    void DrawCell(int col, int row, const QRect& rect, classlib::TGridDrawState state) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool IsPicked(int row) const;

    TContentGridColors colors_;
    std::vector<int> FSelectRows1;
    TMouseDown onMouseDown_;
    std::function<void()> onDoubleClick_;
    std::function<void()> onWheel_;
};

}  // namespace SectorQuotes
