#pragma once

#include "classlibgui_export.h"

#include "classlib/gui/DrawGrid.h"

#include <QColor>
#include <QRect>
#include <QWidget>

#include <vector>

class QPainter;

namespace classlib {

// The class library's column header: a bar of one title cell per column over
// a grid, in two bands. The fixed band holds the fixed columns and stays put;
// the scrolling band starts at the grid's first scrolling column, so the
// header follows the grid's horizontal scrolling. Cells are laid from the left
// edge with the full height of the bar, as wide as their columns, without gaps.
// A header that scrolls by pixels rather than by columns moves its scrolling
// band left under the fixed band by its scroll offset. Subclasses say which
// columns there are and draw the cells.
class CLASSLIBGUI_EXPORT TColumnHeader : public QWidget {
public:
    // One title cell on the bar.
    struct Cell {
        int col;
        QRect rect;
    };

    explicit TColumnHeader(QWidget* parent = nullptr);

    // A transparent header leaves its parent's background under the titles.
    bool GetTransparent() const { return transparent_; }
    void SetTransparent(bool value);
    QColor GetColor() const { return color_; }
    void SetColor(const QColor& value);

    // The cells on the bar: the fixed columns, then from the first scrolling
    // one to the last; a cell whose left edge lies beyond the bar ends them.
    // A scrolling cell wholly under the fixed band is left out; one partly
    // under it keeps its whole rectangle and is painted clipped.
    std::vector<Cell> Cells() const;
    // The column at x: the first one, in the order of the cells, whose running
    // sum of widths exceeds x; -1 when none does.
    int ColumnAt(int x) const;

    // The painter of the running paint; valid inside DrawCell only.
    QPainter& Canvas() const { return *canvas_; }

protected:
    virtual int HeaderFixedCols() const = 0;
    virtual int HeaderLeftCol() const = 0;
    virtual int HeaderColCount() const = 0;
    virtual int HeaderColWidth(int col) const = 0;
    // Pixels by which the scrolling band is moved left; 0 by default.
    virtual int HeaderScrollOffset() const { return 0; }
    // Draws one title cell on Canvas().
    virtual void DrawCell(int col, const QRect& rect) = 0;
    // Fills the bar under the cells when it is not transparent.
    virtual void PaintBackground(QPainter& painter);

    // Whether a cell ends within the bar's width.
    bool FitsWidth(const QRect& rect) const { return rect.x() + rect.width() <= width(); }

    void paintEvent(QPaintEvent* event) override;

private:
    template <typename Visit>
    void forEachColumn(Visit visit) const;
    // The right edge of the fixed band.
    int fixedBandRight() const;

    bool transparent_ = true;
    QColor color_;
    QPainter* canvas_ = nullptr;
};

}  // namespace classlib
