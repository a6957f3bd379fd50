/*
 * Works on a page's cells, held as cells[col][row]: picks a font from a caption, marks rows, finds
 * the focused code and tests for rows without data. UpdateDrawState only adds marks, so moving the
 * focus takes InitDrawState first; otherwise the old row stays marked too and GetFocuse returns
 * whichever focused row comes first.
 */
#include "SectorQuotes/table/DrawCells.h"

namespace SectorQuotes {

namespace {

struct TDrawCellsNameIndex {
    const char16_t* caption;
    TFontIndex font;
};

constexpr std::array<TDrawCellsNameIndex, 9> DrawCellsNameIndex{{
    {u"2012预测家数", fiSongBold},
    {u"代码", fiSongBold},
    {u"机构关注度", fiSongNormal},
    {u"机构评级", fiSongNormal},
    {u"名称", fiSongNormal},
    {u"行业", fiSongNormal},
    {u"序号", fiSongBold},
    {u"岳通评级", fiSongNormal},
    {u"最新交易日", fiSongBold},
}};

// A column or row outside the page counts as empty, as does text made only of blanks, so callers
// need no bounds check.
bool CellIsEmpty(const TDrawRow& cells, std::size_t col, std::size_t row)
{
    return col >= cells.size() || row >= cells[col].size() || QStringView(cells[col][row].Value).trimmed().isEmpty();
}

}  // namespace

TFontIndex FontIndexOf(const QString& caption)
{
    // The match is exact: a caption with an extra blank falls through to fiSysBold.
    for (const auto& entry : DrawCellsNameIndex) {
        if (caption == QStringView(entry.caption))
            return entry.font;
    }
    return fiSysBold;
}

void InitDrawState(TDrawRow& cells)
{
    for (TRowRectItems& column : cells)
        for (TRowRectItem& cell : column)
            cell.DrawState = 0;
}

// Rectangles, colours and flash flags stay, so the page keeps its shape.
void ClearDrawData(TDrawRow& cells)
{
    for (TRowRectItems& column : cells) {
        for (TRowRectItem& cell : column) {
            cell.Value.clear();
            cell.CodeName.clear();
            cell.CodeNum.clear();
            cell.ColName.clear();
            cell.DrawState = 0;
        }
    }
}

void UpdateDrawState(TDrawRow& cells, int aFocuedRow)
{
    if (aFocuedRow < 0)
        return;
    const auto row = static_cast<std::size_t>(aFocuedRow);
    for (std::size_t col = 0; col < cells.size(); ++col) {
        if (cells[col].size() <= row)
            continue;
        TRowRectItem& cell = cells[col][row];
        if (!cell.Marked())
            cell.DrawState = col == 0 ? gdFocused : gdSelected;
    }
}

QString GetFocuse(const TDrawRow& cells)
{
    for (const TRowRectItems& column : cells)
        for (const TRowRectItem& cell : column)
            if (cell.DrawState & gdFocused)
                return cell.CodeNum;
    return {};
}

bool IsCodeNull(const TDrawRow& cells, int row, TSecQuotesDataType kind)
{
    // A negative row turns into a huge index here, which CellIsEmpty reports as empty.
    const auto at = static_cast<std::size_t>(row);
    if (kind == cdtMHT)
        return CellIsEmpty(cells, 1, at);
    return CellIsEmpty(cells, 2, at) || CellIsEmpty(cells, 1, at);
}

}  // namespace SectorQuotes
