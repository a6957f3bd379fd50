/*
 * Turns a page of texts into drawable cells. FillPage wraps each row in a TRowView, marks the rows
 * that equal the previous page's, then goes column by column and lets the rule found by caption
 * write text, alignment and colour, adding rectangle, code and name itself. Cells survive from one
 * fill to the next, and Flash relies on that: it compares the new price with what the cell still
 * holds, so a cell's code number may be replaced only after its rule has run.
 */
#include "SectorQuotes/table/RowFill.h"

#include "SectorQuotes/rows/detail/NumberTexts.h"
#include "SectorQuotes/table/CellFacts.h"
#include "SectorQuotes/table/TableColumns.h"
#include "SectorQuotes/table/detail/RowView.h"

#include <algorithm>

namespace SectorQuotes {

namespace {

// Right leaves the switch to share the final return, which also catches values outside the
// enumeration.
TAlignment AlignmentOf(QuoteStore::TGridAlignment alignment)
{
    switch (alignment) {
    case QuoteStore::TGridAlignment::Left:
        return TAlignment::taLeftJustify;
    case QuoteStore::TGridAlignment::Centre:
        return TAlignment::taCenter;
    case QuoteStore::TGridAlignment::Right:
        break;
    }
    return TAlignment::taRightJustify;
}

// The last valid row, or the first row when there is none.
int LastValidRow(int validRows) { return std::max(validRows - 1, 0); }

QRect RowRect(const TFillTarget& target, int x, int width, int row)
{
    return {x, target.bound.top() + row * target.rowHeight, width, target.rowHeight};
}

}  // namespace

const QuoteStore::TGridDataHeaderInfoItem* TRowView::Entry(int k) const
{
    // Without a row number entry the offset is 1, so field 1 maps to entry 0 and field 0 to -1,
    // which yields null.
    const int entry = k - context_.headerOffset;
    if (entry < 0 || entry >= static_cast<int>(context_.header.size()))
        return nullptr;
    return &context_.header[static_cast<std::size_t>(entry)];
}

TAlignment TRowView::Align(int k) const
{
    const auto* entry = Entry(k);
    return entry ? AlignmentOf(entry->Alignment) : TAlignment::taRightJustify;
}

const QString& TRowView::Format(int k) const
{
    static const QString none;
    const auto* entry = Entry(k);
    return entry ? entry->FormatStr : none;
}

QString TRowView::Formatted(double value, const QString& pattern) { return context_.texts(pattern, value); }

QString TRowView::Big(int k)
{
    return BigNumberText(static_cast<float>(Number(k)), Format(k), context_.texts);
}

void TRowView::Flash(TRowRectItem& cell, const QString& text)
{
    // The cell still holds the previous fill here. On the same security, 10.50 followed by 10.51
    // raises the flag; an equal text leaves the flag and its start time alone, so a running flash
    // goes on.
    if (cell.Value.isEmpty() || cell.CodeNum.isEmpty() || cell.Value == EmptyValueText || !context_.online) {
        cell.Flag = false;
    } else if (cell.CodeNum == codeNum_ && cell.Value != text) {
        cell.Flag = true;
        cell.FlagSince = context_.now;
        flagRaised_ = true;
    }
    cell.Value = text;
}

const TCellRule* TKindRules::Find(const QString& caption) const
{
    // The first matching caption wins; null tells the caller that the kind has no rule for the
    // column.
    for (const TEntry& entry : entries) {
        if (entry.caption == caption)
            return &entry.rule;
    }
    return nullptr;
}

TFillResult FillPage(const QuoteStore::TRawGridData& page, const TKindRules& rules, const TFillTarget& target)
{
    TTabPara& para = target.para;
    const TColsWidth& columns = target.model.Columns();
    const int count = std::min(target.pageRows, static_cast<int>(page.Line.size()));
    // Starts as the full row count and is lowered below at the first row without a code or name.
    para.ISeqMax = std::max(count, 0);
    if (columns.empty() || count <= 0) {
        ClearDrawData(target.cells);
        return {};
    }

    target.cells.resize(columns.size());
    for (TRowRectItems& column : target.cells)
        column.resize(static_cast<std::size_t>(count));
    InitDrawState(target.cells);

    TNumberTexts texts;
    const bool rowNumberEntry = !page.Header.empty() && page.Header.front().ColName == QStringLiteral("序号");
    const TRowContext context{page.Header, rowNumberEntry ? 0 : 1, target.colors, target.facts,
                              texts,       target.facts.IsOnline(), target.now};
    // One view per row serves all columns, so each field is converted to a number at most once per
    // fill.
    std::vector<TRowView> rows;
    rows.reserve(static_cast<std::size_t>(count));
    for (int q = 0; q < count; ++q)
        rows.emplace_back(context, page.Line[static_cast<std::size_t>(q)], rules.codeNumField);

    // A row whose texts equal those of the previous fill under the same
    // rules and layout would get the same cells: only its focus is redone.
    std::vector<char> unchanged(static_cast<std::size_t>(count), 0);
    std::vector<char> focused(static_cast<std::size_t>(count), 0);
    // Codes are compared as integers, so "000700" and "700" are the same security.
    const int focusCode = QStringView(para.FocuseCodeStr).trimmed().toInt();
    for (int q = 0; q < count; ++q) {
        const auto at = static_cast<std::size_t>(q);
        // Equal texts prove nothing for rules that also read the market, so those rows are always
        // refilled, as are rows beyond the end of the previous page.
        unchanged[at] = target.previous && !rules.readsFacts && at < target.previous->Line.size() &&
                        target.previous->Line[at] == page.Line[at];
        focused[at] = !para.FocuseCodeStr.isEmpty() && focusCode == QStringView(rows[at].CodeNum()).trimmed().toInt();
    }

    bool validRowsFound = false;
    int x = target.marginLeft;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const TColWidthItem& column = columns[i];
        if (i > 0)
            x += columns[i - 1].ColWidth;
        // Read before column 0 is filled, so this is still the previous fill's first security; if
        // it differs from the new one, the remembered focus row no longer applies.
        const TRowRectItem& first = target.cells[0][0];
        if (first.CodeNum.isEmpty() || (!validRowsFound && first.CodeNum != rows[0].CodeNum()))
            para.OldFocuedRow = -1;
        const int width = column.ColWidth - (i + 1 == columns.size() ? 10 : 0);
        const TCellRule* rule = rules.Find(column.ColName);
        TRowRectItems& cells = target.cells[i];
        for (int q = 0; q < count; ++q) {
            const auto at = static_cast<std::size_t>(q);
            TRowView& row = rows[at];
            // Despite its name, the flag means that the first invalid row was found. If row 12 is
            // the first to lack a name, ISeqMax becomes 12 and later rows are not tested.
            if (!validRowsFound &&
                (QStringView(row.Field(2)).trimmed().isEmpty() || QStringView(row.Field(1)).trimmed().isEmpty())) {
                para.ISeqMax = q;
                validRowsFound = true;
            }
            TRowRectItem& cell = cells[at];
            if (!unchanged[at]) {
                cell.ARect = RowRect(target, x, width, q);
                cell.ColName = column.ColName;
                // Without a rule the cell keeps the text and colour it had and gets only its
                // place, code and name.
                if (rule)
                    (*rule)(row, cell);
                cell.CodeNum = row.CodeNum();
                cell.CodeName = row.Field(2);
            }
            if (focused[at]) {
                cell.DrawState = gdFocused;
                // A focus beyond the valid rows falls back to the last valid one: with ISeqMax 12,
                // row 15 gives 11.
                para.FocuedRow = q >= para.ISeqMax ? LastValidRow(para.ISeqMax) : q;
            } else {
                cell.DrawState = 0;
            }
        }
    }
    TFillResult result;
    result.flagRaised = std::any_of(rows.begin(), rows.end(), [](const TRowView& row) { return row.FlagRaised(); });
    // An empty list means that no row was refilled, while an unset one stands for all rows.
    if (target.previous) {
        result.refilled.emplace();
        for (int q = 0; q < count; ++q) {
            if (!unchanged[static_cast<std::size_t>(q)])
                result.refilled->push_back(q);
        }
    }
    return result;
}

}  // namespace SectorQuotes
