#pragma once

// The building blocks of the column rules that every kind shares.

#include "SectorQuotes/table/RowFill.h"
#include "SectorQuotes/table/detail/RowView.h"

#include <initializer_list>

namespace SectorQuotes::detail {

using TCellColor = palettehub::TColor;

inline void SetCell(TRowRectItem& cell, const QString& text, TAlignment alignment, TCellColor color)
{
    cell.Value = text;
    cell.Alignment = alignment;
    cell.aColor = color;
}

// The texts of the colour names: Grid, Name and NowVol.
inline TCellColor Grid(const TRowView& row) { return row.Colors().FSecQuotesdxGridFont; }
inline TCellColor Name(const TRowView& row) { return row.Colors().FSecQuotesColumnName; }
inline TCellColor NowVol(const TRowView& row) { return row.Colors().FSecQuotesColumnNowVol; }
inline TCellColor BySign(const TRowView& row, double value)
{
    return row.Colors().GetColor(static_cast<float>(value), 0.0f);
}

// "－" when the test holds, else the field's text followed by suffix.
inline QString DashOr(bool dash, const QString& text, const QString& suffix = {})
{
    return dash ? EmptyValueText : text + suffix;
}

// The row number, the code's last codeLength characters, the name.
inline TKindRules::TEntry RowNumberRule()
{
    return {QStringLiteral("序号"), [](TRowView& row, TRowRectItem& cell) {
                SetCell(cell, row.Field(0), TAlignment::taCenter, Grid(row));
            }};
}
inline TKindRules::TEntry CodeRule(int codeLength)
{
    return {QStringLiteral("代码"), [codeLength](TRowView& row, TRowRectItem& cell) {
                SetCell(cell, row.Field(1).right(codeLength), row.Align(1), Name(row));
            }};
}
inline TKindRules::TEntry NameRule()
{
    return {QStringLiteral("名称"), [](TRowView& row, TRowRectItem& cell) {
                SetCell(cell, row.Field(2), row.Align(2), Name(row));
            }};
}

// A field in Name colour, its text made by text(row, field).
template <class Text>
TKindRules::TEntry NameColumn(const char16_t* caption, int field, Text text)
{
    return {QString::fromUtf16(caption), [field, text](TRowView& row, TRowRectItem& cell) {
                SetCell(cell, text(row, field), row.Align(field), Name(row));
            }};
}

inline QString Unchanged(TRowView& row, int field) { return row.Field(field); }

}  // namespace SectorQuotes::detail
