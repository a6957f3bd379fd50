#pragma once

#include "GraphKit_export.h"

#include "GraphKit/gridbase/OwnerEvents.h"
#include "GraphKit/gridbase/SGridExBase.h"
#include "GraphKit/gridbase/WheelNotches.h"
#include "GraphKit/gridbase/ZorScrollBarX.h"
#include "GraphKit/listgrids/SortArrows.h"
#include "GraphKit/matrixlist/MatrixList.h"

#include <QPointer>

#include <functional>
#include <memory>

#include <utility>

namespace GraphKit {

// What the list grids share: a ranked table of lines in a matrix, painted
// entirely by the grid, with a skinned scroll bar whose position is the first
// line shown and a title whose captions sort the table. The bar lies over the
// grid, a sibling in the grid's parent (a child of the grid while it has none).
class GRAPHKIT_EXPORT TSGridListBase : public TSGridExBase {
public:
    // Lines a data area shows before the bar has room to move.
    static constexpr int ShownLines = 7;
    // The security code that keys a line: its first characters.
    static constexpr int CodeLength = 6;
    static constexpr int LineHeight = 18;
    static constexpr int TitleHeight = 20;

    ~TSGridListBase() override;

    TMatrixList* GetData() { return matrix_.get(); }
    const TMatrixList* GetData() const { return matrix_.get(); }
    void ClearMatrixList() { matrix_->Clear(); }

    const TSubGridThemeColor& GetThemeColor() const { return theme_; }
    void SetThemeColor(const TSubGridThemeColor& theme) { theme_ = theme; }
    QImage GetScrBarStyleBitmap() const;
    void SetScrBarStyleBitmap(const QImage& bitmap);

    // Null once the bar was destroyed elsewhere.
    TZorScrollBarX* ScrollBar() const { return bar_; }
    bool ScrollBarShown() const { return bar_ && !bar_->isHidden(); }
    // The bar's position while it is shown, else 0.
    int GetTopIndex() const;
    // Clamped by the bar.
    void SetTopIndex(int index);
    void HideScrollBar();

    // A negative column sorts again by the sort column; any other sorts by it
    // afresh, descending the first time. The direction argument is not read.
    void SortCol(bool ASortUp, int ACol);

    virtual void CheckLayout() = 0;

protected:
    TSGridListBase(QWidget* parent, const char* unitName);

    // A grid whose lines sort their own way brings its own list, in place of
    // the plain one every grid starts with (and before any line is added).
    void ReplaceData(std::unique_ptr<TMatrixList> list);

    const TSortArrows& SortArrows() const { return arrows_; }
    // Where the grid's top-left corner lies in the bar's parent.
    QPoint OriginForBar() const;
    void PlaceBar(const QRect& bounds);
    // After new lines: the bar's range follows the count and keeps its
    // position where the range still holds it.
    void KeepBarPosition(bool clampToMax);

    // The line a point of a data area lies on, counted from the top index.
    int LineUnder(int y, const QRect& dataCell) const;

    // Sizes are set only when they change, as every change repaints the grid.
    void SetColWidth(int col, int width);
    void SetRowHeight(int row, int height);

    void SetTextColor(TColor color);
    // Text whose right end is at x.
    void TextRight(int x, int y, const QString& text);
    void TextAt(int x, int y, const QString& text);

    // Runs an owner's handler; false when the grid was destroyed meanwhile.
    template <typename Handler, typename... Args>
    bool Fire(const Handler& handler, Args&&... args)
    {
        return FireOwnerEvent(*this, handler, std::forward<Args>(args)...);
    }
    template <typename Body>
    void Guarded(const char* routine, Body&& body)
    {
        runGuarded(routine, std::function<void()>(std::forward<Body>(body)));
    }

    // Every cell is laid out afresh and starts in Color with a clear brush and
    // the caption font; then PaintCell draws what the grid shows in it.
    void DrawCell(int col, int row, const QRect& rect, classlib::TGridDrawState state) override;
    virtual void PaintCell(int col, int row, const QRect& rect) = 0;

    virtual void ScrollBarChanged() { InvalidateGrid(); }
    // True when a wheel turn at the screen point scrolls this grid's rows.
    virtual bool ReceiveMouseWheel(const QPoint& mousePos);
    // Whether the screen point lies over the data row of a shown, enabled grid.
    bool OverDataRow(const QPoint& mousePos) const;

    void DoVisibleChanged() override;
    bool event(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    // A double click comes as a press that carries its type, as the handlers
    // tell the two apart by it; the scroll area would drop it.
    void mouseDoubleClickEvent(QMouseEvent* event) override { mousePressEvent(event); }

private:
    void runGuarded(const char* routine, const std::function<void()>& body);
    void adoptBar();

    const char* unitName_;
    std::unique_ptr<TMatrixList> matrix_;
    TSubGridThemeColor theme_;
    TSortArrows arrows_;
    QPointer<TZorScrollBarX> bar_;
    TWheelNotches wheel_;
};

}  // namespace GraphKit
