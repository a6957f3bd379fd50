#pragma once

#include "SectorQuotes/table/DrawCells.h"

#include <QRect>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace QuoteStore {
struct TRawGridData;
}

namespace SectorQuotes {

class TCellFacts;
class TTableColumns;
struct TDetailColors;
class TNumberTexts;
class TRowView;

// One column's rule: the cell's text, alignment and colour from the row.
using TCellRule = std::function<void(TRowView& row, TRowRectItem& cell)>;

// The column rules of one kind of page, by caption, and where its rows keep
// the code number.
struct TKindRules {
    struct TEntry {
        QString caption;
        TCellRule rule;
    };
    int codeNumField = 0;
    std::vector<TEntry> entries;
    bool readsFacts = false;  // a rule reads the market besides the row

    const TCellRule* Find(const QString& caption) const;
};

// The rules of the quote kind by board family, and of the other six kinds.
const TKindRules& StockRules();
const TKindRules& IndexRules();
const TKindRules& HQQQIndexRules();
const TKindRules& HkStockRules();
const TKindRules& FutuRules();
const TKindRules& ForeRules();
const TKindRules& FinaRules();
const TKindRules& StatRules();
const TKindRules& BigStockRules();
const TKindRules& DDEStockRules();
const TKindRules& MHTRules();
const TKindRules& PredictRules();

// Where the page's cells go and what the rules read besides the page.
struct TFillTarget {
    TDrawRow& cells;
    TTabPara& para;
    const TTableColumns& model;
    const TDetailColors& colors;
    const TCellFacts& facts;
    QRect bound;
    int marginLeft = 0;
    int rowHeight = 0;
    int pageRows = 0;  // CalcRecordCount
    qint64 now = 0;    // the flash clock
    // The page of the previous fill when it was filled under the same rules
    // and layout into these cells; null to fill every row afresh.
    const QuoteStore::TRawGridData* previous = nullptr;
};

struct TFillResult {
    bool flagRaised = false;  // a change raised a flag
    // The rows filled afresh; every row (none given) when the page was
    // cleared or filled without a previous page.
    std::optional<std::vector<int>> refilled;
};

// The common fill of every kind: lays the page's rows out column by column,
// applies the kind's rules, counts the valid rows, raises the change flags of
// changed prices and puts the focus on the focused security's row. Rows
// equal to the previous page's keep their cells.
TFillResult FillPage(const QuoteStore::TRawGridData& page, const TKindRules& rules,
                                  const TFillTarget& target);

}  // namespace SectorQuotes
