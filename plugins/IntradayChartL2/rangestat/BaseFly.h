#pragma once

#include "ZorControl/general/paint/Colors.h"
#include "classlib/gui/DrawGrid.h"

#include <QPoint>
#include <QWidget>

namespace GraphKit {
class TSGridExBase;
}

namespace IntradayChartL2 {

// The cursor over the fly grid after the pointer moved to at (grid
// coordinates) in row: the hand inside the grab area of the first row, the
// default elsewhere in it; in other rows a hand goes back to the default and
// any other cursor stays.
Qt::CursorShape FlyGridCursor(QPoint at, int row, int gridWidth, int firstRowHeight,
                                                     Qt::CursorShape current);

// A borderless window kept above the others, filled by one owner-drawn grid
// framed in the drag grids' outer line colour. The user moves it by the
// first row, where the hand cursor shows.
class TfmBaseFly : public QWidget {
public:
    static constexpr int Tag = 99;
    static constexpr int RowHeight = 20;

    explicit TfmBaseFly(QWidget* owner = nullptr);
    ~TfmBaseFly() override;

    GraphKit::TSGridExBase& sgrdBase() const { return *FGrid; }
    ZorControl::TColor LineColor() const { return FLineColor; }
    // The window's colour, which every cell is filled with.
    ZorControl::TColor Color() const { return FColor; }
    void SetColor(ZorControl::TColor value);

protected:
    // Fills the cell and draws the grid's outer lines; descendants draw their
    // contents after it.
    virtual void sgrdBaseDrawCell(int col, int row, const QRect& rect, classlib::TGridDrawState state);
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void sgrdBaseMouseMove(QPoint at);
    // True when the press started a move of the window.
    bool sgrdBaseMouseDown(const QMouseEvent& event);

    GraphKit::TSGridExBase* FGrid;
    ZorControl::TColor FLineColor;
    ZorControl::TColor FColor = ZorControl::clBtnFace;
};

}  // namespace IntradayChartL2
