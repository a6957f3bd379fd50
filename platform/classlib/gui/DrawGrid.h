#pragma once

#include "classlibgui_export.h"

#include "classlib/NotifyEvent.h"

#include <QAbstractScrollArea>
#include <QColor>
#include <QFlags>
#include <QRect>

#include <functional>
#include <stdexcept>
#include <vector>

class QPainter;

// The class library's draw grid: a table of cells that its owner draws. Rows
// and columns have sizes of their own; the first FixedRows rows and FixedCols
// columns stay in place while the rest scrolls by whole cells. Only the cells
// on screen are ever laid out or drawn.
namespace classlib {

enum TGridOption : unsigned {
    goFixedVertLine = 0x01,
    goFixedHorzLine = 0x02,
    goVertLine = 0x04,
    goHorzLine = 0x08,
    goRangeSelect = 0x10,
    goDrawFocusSelected = 0x20,
    goRowSelect = 0x40,
};
Q_DECLARE_FLAGS(TGridOptions, TGridOption)

enum TGridDrawStateItem : unsigned {
    gdSelected = 0x01,
    gdFocused = 0x02,
    gdFixed = 0x04,
};
Q_DECLARE_FLAGS(TGridDrawState, TGridDrawStateItem)

// A cell position: X the column, Y the row; -1 for none.
struct TGridCoord {
    int X = -1;
    int Y = -1;
    friend bool operator==(const TGridCoord&, const TGridCoord&) = default;
};

// A block of cells, its bounds included.
struct TGridRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    bool Contains(int col, int row) const { return col >= Left && col <= Right && row >= Top && row <= Bottom; }
    friend bool operator==(const TGridRect&, const TGridRect&) = default;
};

// A grid operation that the grid's counts do not allow.
class CLASSLIBGUI_EXPORT EInvalidGridOperation : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

CLASSLIBGUI_EXPORT extern const char* const SGridIndexOutOfRange;
CLASSLIBGUI_EXPORT extern const char* const SFixedColTooBig;
CLASSLIBGUI_EXPORT extern const char* const SFixedRowTooBig;

// Sender, column, row, the cell's rectangle in the grid's viewport, its state.
using TDrawCellEvent =
    std::function<void(QObject* sender, int col, int row, const QRect& rect, TGridDrawState state)>;
using TSelectCellEvent = std::function<void(QObject* sender, int col, int row, bool& canSelect)>;

class CLASSLIBGUI_EXPORT TDrawGrid : public QAbstractScrollArea {
public:
    // One row or column on screen: its index, start and size in pixels.
    struct Span {
        int index;
        int start;
        int size;
    };

    explicit TDrawGrid(QWidget* parent = nullptr);
    ~TDrawGrid() override;

    int GetColCount() const { return colCount_; }
    virtual void SetColCount(int value);
    int GetRowCount() const { return rowCount_; }
    virtual void SetRowCount(int value);
    int GetFixedCols() const { return fixedCols_; }
    virtual void SetFixedCols(int value);
    int GetFixedRows() const { return fixedRows_; }
    virtual void SetFixedRows(int value);

    // The first scrolling row and column on screen.
    int GetTopRow() const { return topLeft_.Y; }
    void SetTopRow(int value);
    int GetLeftCol() const { return topLeft_.X; }
    void SetLeftCol(int value);

    // The current cell.
    int GetCol() const { return current_.X; }
    void SetCol(int value);
    int GetRow() const { return current_.Y; }
    void SetRow(int value);

    int GetDefaultColWidth() const { return defaultColWidth_; }
    // Every column takes the new width.
    void SetDefaultColWidth(int value);
    int GetDefaultRowHeight() const { return defaultRowHeight_; }
    // Every row takes the new height.
    void SetDefaultRowHeight(int value);
    // A width or height of 0 or less hides the column or row.
    virtual int GetColWidths(int index) const;
    void SetColWidths(int index, int value);
    virtual int GetRowHeights(int index) const;
    void SetRowHeights(int index, int value);

    int GetGridLineWidth() const { return gridLineWidth_; }
    void SetGridLineWidth(int value);
    TGridOptions GetOptions() const { return options_; }
    void SetOptions(TGridOptions value);
    bool GetDefaultDrawing() const { return defaultDrawing_; }
    void SetDefaultDrawing(bool value);
    QColor GetColor() const { return color_; }
    void SetColor(const QColor& value);
    QColor GetFixedColor() const { return fixedColor_; }
    void SetFixedColor(const QColor& value);

    virtual TGridRect GetSelection() const;
    // The anchor of the selection: the corner that stays while the current cell moves.
    TGridCoord GetAnchor() const { return anchor_; }

    // The rows and columns after the fixed ones that are wholly on screen.
    int VisibleRowCount() const;
    int VisibleColCount() const;
    // A cell's rectangle in the viewport; empty when the cell is not on screen.
    QRect CellRect(int col, int row) const;
    // The cell under a point of the viewport; (-1, -1) where there is none.
    TGridCoord MouseToCell(int x, int y) const;

    // The painter of the running paint; valid while painting only.
    QPainter& Canvas() const { return *canvas_; }
    bool IsPainting() const { return canvas_ != nullptr; }
    // Draws what is on screen into painter, as a paint of the viewport would.
    void PaintTo(QPainter& painter);

    void InvalidateCell(int col, int row);
    void InvalidateGrid();

    TDrawCellEvent GetOnDrawCell() const { return onDrawCell_; }
    void SetOnDrawCell(TDrawCellEvent handler) { onDrawCell_ = std::move(handler); }
    TNotifyEvent GetOnTopLeftChanged() const { return onTopLeftChanged_; }
    void SetOnTopLeftChanged(TNotifyEvent handler) { onTopLeftChanged_ = std::move(handler); }
    TSelectCellEvent GetOnSelectCell() const { return onSelectCell_; }
    void SetOnSelectCell(TSelectCellEvent handler) { onSelectCell_ = std::move(handler); }

protected:
    // The whole picture: cells, grid lines and the colour beyond the last cells.
    virtual void Paint(QPainter& painter);
    // Draws one cell on Canvas(); by default runs OnDrawCell.
    virtual void DrawCell(int col, int row, const QRect& rect, TGridDrawState state);
    // Takes new counts: sizes for new rows and columns, the current cell and
    // the first scrolling row and column brought within them.
    virtual void ChangeSize(int newColCount, int newRowCount);
    // Scrolls so that the cell is wholly on screen.
    virtual void ClampInView(const TGridCoord& cell);
    // Makes (col, row) the current cell when SelectCell agrees.
    virtual void MoveCurrent(int col, int row, bool moveAnchor, bool show);
    virtual bool SelectCell(int col, int row);
    // After the first scrolling row or column changed; runs OnTopLeftChanged.
    virtual void TopLeftChanged();
    // After a column's width (a row's height) took a new value, or the default
    // width (height) was set.
    virtual void ColWidthsChanged() {}
    virtual void RowHeightsChanged() {}

    // The current cell, anchor and first scrolling cell after the fixed ones.
    void InitializeGrid();
    // New counts without any rule on the fixed counts; the caller keeps them valid.
    void StoreCounts(int colCount, int rowCount);
    void StoreFixed(int fixedCols, int fixedRows);
    void StoreCurrent(const TGridCoord& current) { current_ = current; }
    void StoreAnchor(const TGridCoord& anchor) { anchor_ = anchor; }
    // Moves the first scrolling row and column, kept within their range.
    void MoveTopLeft(int leftCol, int topRow);
    // The largest first row (column) that still fills the screen.
    int MaxTopRow() const;
    int MaxLeftCol() const;
    // The first scrolling row (column) after scrolling the least that brings
    // the row (column) wholly on screen; the current one for a fixed row (column).
    int TopRowShowing(int row) const;
    int LeftColShowing(int col) const;
    // Whether the whole cell is on screen.
    bool IsCellVisible(const TGridCoord& cell) const;
    void UpdateScrollBars();

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct Axis;
    Axis columns() const;
    Axis rows() const;
    int horzLineWidth() const;
    int vertLineWidth() const;
    void drawCells(QPainter& painter, const std::vector<Span>& cols, const std::vector<Span>& rows);
    void drawGridLines(QPainter& painter, const std::vector<Span>& cols, const std::vector<Span>& rows) const;
    void drawFixedEdges(QPainter& painter, const QRect& rect) const;
    TGridDrawState stateOf(int col, int row, const TGridRect& selection) const;
    QColor lineColor() const;
    void moveBy(int dCol, int dRow);

    int colCount_ = 5;
    int rowCount_ = 5;
    int fixedCols_ = 1;
    int fixedRows_ = 1;
    int defaultColWidth_ = 64;
    int defaultRowHeight_ = 24;
    int gridLineWidth_ = 1;
    std::vector<int> colWidths_;
    std::vector<int> rowHeights_;
    TGridCoord topLeft_{1, 1};
    TGridCoord current_{1, 1};
    TGridCoord anchor_{1, 1};
    TGridOptions options_{goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goRangeSelect};
    bool defaultDrawing_ = true;
    QColor color_;
    QColor fixedColor_;
    bool syncingScrollBars_ = false;
    QPainter* canvas_ = nullptr;
    TDrawCellEvent onDrawCell_;
    TNotifyEvent onTopLeftChanged_;
    TSelectCellEvent onSelectCell_;
};

}  // namespace classlib

Q_DECLARE_OPERATORS_FOR_FLAGS(classlib::TGridOptions)
Q_DECLARE_OPERATORS_FOR_FLAGS(classlib::TGridDrawState)
