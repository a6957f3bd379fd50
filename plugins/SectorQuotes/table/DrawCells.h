#pragma once

// The cells of one page of the quote table and the per-kind view state that
// follows the focused security from page to page.

#include "SectorQuotes/data/TableKinds.h"

#include "palettehub/ColorThemeInterface.h"

#include <QRect>
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace SectorQuotes {

// The four role fonts a cell can use.
enum TFontIndex : std::uint8_t { fiDefault, fiSysBold, fiSongNormal, fiSongBold };
inline constexpr int FontIndexCount = 4;

enum class TAlignment : std::uint8_t { taLeftJustify, taRightJustify, taCenter };

// A cell's marks: gdSelected in the row's other cells, gdFocused in its first.
using TGridDrawState = std::uint8_t;
inline constexpr TGridDrawState gdSelected = 1;
inline constexpr TGridDrawState gdFocused = 2;

// One column of the column model.
struct TColWidthItem {
    int ColNum = 0;     // index in the model
    QString ColName;    // the header's caption, untrimmed: selects the fill rule and the font
    int ColWidth = 0;   // pixels
};
using TColsWidth = std::vector<TColWidthItem>;

// One cell.
struct TRowRectItem {
    QRect ARect;        // paint-box coordinates; movable columns unscrolled
    QString Value;      // the text drawn
    QString CodeName;   // the row's security name
    QString CodeNum;    // the row's code number, decimal
    QString ColName;
    TAlignment Alignment = TAlignment::taLeftJustify;
    palettehub::TColor aColor = 0;
    TFontIndex FontIndex = fiDefault;
    // The value changed since the previous fill; shown highlighted until the flash ends.
    bool Flag = false;
    qint64 FlagSince = 0;  // when the change that raised Flag was seen, in flash-clock milliseconds
    QString PreName;       // Shenzhen name prefix (name column only)
    TGridDrawState DrawState = 0;

    bool Marked() const { return DrawState & (gdSelected | gdFocused); }
};
using TRowRectItems = std::vector<TRowRectItem>;  // one column, index = row
using TDrawRow = std::vector<TRowRectItems>;      // index = column

// The view state of one table kind.
struct TTabPara {
    static constexpr int NoFillYet = 9999;

    bool IsPage = false;        // a page change is under way: the next paint clamps the focus
    int ISeq = 0;
    int ISeqMax = NoFillYet;    // valid rows on the page: those before the first without code or name
    int FocuedRow = 0;
    int OldFocuedRow = -1;      // the focused row at the last paint; -1 announces the focus again
    QString FocuseCodeStr;      // the focused security; the fill puts the focus on its row
};
using TTabParas = std::array<TTabPara, 7>;  // by TSecQuotesDataType

// The role font of a column caption.
TFontIndex FontIndexOf(const QString& caption);

// Clears every draw state.
void InitDrawState(TDrawRow& cells);
// Clears texts, codes, captions and draw states (a page without rows).
void ClearDrawData(TDrawRow& cells);
// Marks the row: focused in column 0, selected in the others, unless already marked.
void UpdateDrawState(TDrawRow& cells, int aFocuedRow);
// The code of the first focused cell, column by column; empty when none.
QString GetFocuse(const TDrawRow& cells);
// A row without a name (column 2) or code (column 1); the main-force trace
// kind tests the code only.
bool IsCodeNull(const TDrawRow& cells, int row, TSecQuotesDataType kind);

}  // namespace SectorQuotes
