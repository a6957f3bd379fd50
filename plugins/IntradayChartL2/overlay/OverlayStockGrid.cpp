/*
 * Lays a category's securities out in column pairs and keeps the mouse selection to a run of
 * filled cells in one column. ShowCodes fills the cells and resets the selection; each mouse
 * release then goes through SnapSelection, which trims the new selection or falls back to the
 * remembered one. SelectedLines turns the result into captions and code numbers, and a double
 * click is handed to OnDblClick.
 */
#include "IntradayChartL2/overlay/OverlayStockGrid.h"

#include <QMouseEvent>
#include <QPainter>

namespace IntradayChartL2 {

namespace {

constexpr int StockCaptionWidth = 114;
constexpr int StockRowHeight = 20;

}  // namespace

TOverlayStockGrid::TOverlayStockGrid(QWidget* parent) : classlib::TStringGrid(parent)
{
    SetFixedCols(0);
    SetFixedRows(0);
    SetDefaultColWidth(StockCaptionWidth);
    SetDefaultRowHeight(StockRowHeight);
    SetGridLineWidth(0);
    SetOptions(classlib::goRangeSelect);
    // DrawCell paints the background and text itself.
    SetDefaultDrawing(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ShowCodes({}, {});
}

void TOverlayStockGrid::ShowCodes(const std::vector<int>& codes, const std::function<QString(int)>& captionOf)
{
    // Rounds up: 19 codes give (19 + 17) / 18 = 2 pairs, hence four columns. An empty list still
    // gets one pair, so cell 0,0 exists for the selection reset below.
    const int pairs = std::max(1, int((codes.size() + RowsPerColumn - 1) / RowsPerColumn));
    SetColCount(2 * pairs);
    SetRowCount(RowsPerColumn);
    ClearCells();
    // Zero width hides the code columns while their cells stay readable for SelectedLines.
    for (int col = 0; col < GetColCount(); ++col)
        SetColWidths(col, col % 2 == 0 ? 0 : StockCaptionWidth);
    for (int i = 0; i < int(codes.size()); ++i) {
        // Fills downwards, then to the right: index 20 lands in row 2 with its code in column 2
        // and its caption in column 3.
        const int row = i % RowsPerColumn;
        const int col = 2 * (i / RowsPerColumn);
        SetCells(col, row, QString::number(codes[size_t(i)]));
        SetCells(col + 1, row, captionOf(codes[size_t(i)]));
    }
    // The reset selection lies in the hidden column, so it counts as no choice. The remembered
    // selection is replaced too, otherwise a later snap could restore a range from the previous
    // category.
    SetSelection({0, 0, 0, 0});
    prevSelection_ = GetSelection();
}

void TOverlayStockGrid::SetTextColors(const QColor& unselected, const QColor& selected)
{
    unselectedText_ = unselected;
    selectedText_ = selected;
    InvalidateGrid();
}

void TOverlayStockGrid::SetSelection(const classlib::TGridRect& selection)
{
    StoreAnchor({selection.Left, selection.Top});
    StoreCurrent({selection.Right, selection.Bottom});
    InvalidateGrid();
}

void TOverlayStockGrid::SnapSelection()
{
    classlib::TGridRect selection = GetSelection();
    // A selection across columns, or one whose last cell is empty, is rejected as a whole in
    // favour of the previous one.
    if (selection.Left != selection.Right || !hasText(selection.Right, selection.Bottom)) {
        selection = prevSelection_;
    } else {
        // Cuts the range at the first gap: rows 2 to 9 with row 5 empty become rows 2 to 4.
        for (int row = selection.Top; row <= selection.Bottom; ++row)
            if (!hasText(selection.Left, row)) {
                selection.Bottom = row - 1;
                break;
            }
    }
    SetSelection(selection);
    // The accepted range becomes the fallback for the next release.
    prevSelection_ = selection;
}

std::vector<std::pair<QString, int>> TOverlayStockGrid::SelectedLines() const
{
    std::vector<std::pair<QString, int>> lines;
    const classlib::TGridRect selection = GetSelection();
    // The caption test also keeps col - 1 valid, since the lowest caption column is 1.
    for (int col = selection.Left; col <= selection.Right; ++col)
        for (int row = selection.Top; row <= selection.Bottom; ++row)
            if (isCaptionColumn(col) && hasText(col, row))
                lines.emplace_back(GetCells(col, row), GetCells(col - 1, row).toInt());
    return lines;
}

bool TOverlayStockGrid::SelectCell(int col, int row)
{
    return hasText(col, row) && classlib::TStringGrid::SelectCell(col, row);
}

void TOverlayStockGrid::DrawCell(int col, int row, const QRect& rect, classlib::TGridDrawState state)
{
    QPainter& canvas = Canvas();
    // An unset grid colour falls back to the palette's base colour.
    canvas.fillRect(rect, GetColor().isValid() ? GetColor() : palette().color(QPalette::Base));
    const QString text = GetCells(col, row);
    if (text.trimmed().isEmpty())
        return;
    canvas.setPen(state.testFlag(classlib::gdSelected) ? selectedText_ : unselectedText_);
    canvas.setFont(font());
    // The leading blank serves as a left margin and is counted when the text is shortened.
    const QString shown = canvas.fontMetrics().elidedText(u' ' + text, Qt::ElideRight, rect.width());
    canvas.drawText(rect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
}

void TOverlayStockGrid::mouseReleaseEvent(QMouseEvent* event)
{
    // The base class handles the release first, so the snap works on the selection it leaves
    // behind.
    classlib::TStringGrid::mouseReleaseEvent(event);
    SnapSelection();
}

void TOverlayStockGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->accept();
    if (OnDblClick)
        OnDblClick();
}

// Even columns hold the hidden code numbers; the reset selection and the
// arrow keys can reach them, but a code number is not a choice.
bool TOverlayStockGrid::isCaptionColumn(int col) { return col % 2 == 1; }

bool TOverlayStockGrid::hasText(int col, int row) const
{
    return !GetCells(col, row).trimmed().isEmpty();
}

}  // namespace IntradayChartL2
