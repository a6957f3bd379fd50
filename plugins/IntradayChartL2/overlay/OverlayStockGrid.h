#pragma once

#include "classlib/gui/StringGrid.h"

#include <QColor>

#include <functional>
#include <vector>

namespace IntradayChartL2 {

// The securities of a category in the overlay chooser: 18 rows per column
// pair, the even column (hidden) holding the code number, the odd one the
// caption. Only cells with text can be selected, and a selection stays
// within one column and above the first empty cell.
class TOverlayStockGrid : public classlib::TStringGrid {
public:
    static constexpr int RowsPerColumn = 18;

    explicit TOverlayStockGrid(QWidget* parent = nullptr);

    // Fills the grid; a line's caption comes from captionOf(code number).
    void ShowCodes(const std::vector<int>& codes, const std::function<QString(int codeNum)>& captionOf);
    void SetTextColors(const QColor& unselected, const QColor& selected);
    void SetSelection(const classlib::TGridRect& selection);
    // The mouse let go: the selection kept within the rules, else the previous one.
    void SnapSelection();
    // The selected captions, column by column and row by row, with the code numbers beside them.
    std::vector<std::pair<QString, int>> SelectedLines() const;

    std::function<void()> OnDblClick;

protected:
    bool SelectCell(int col, int row) override;
    void DrawCell(int col, int row, const QRect& rect, classlib::TGridDrawState state) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    static bool isCaptionColumn(int col);
    bool hasText(int col, int row) const;

    classlib::TGridRect prevSelection_;
    QColor unselectedText_;
    QColor selectedText_;
};

}  // namespace IntradayChartL2
