#pragma once

// What tells the three file-built tables apart, as data: the file's fields
// and the item fields they fill, the cells of a display line and the sort
// columns with their ids.

#include "QuoteStore/snapshots/GridRows.h"

#include <QString>

#include <variant>
#include <vector>

namespace SectorQuotes {

// The quarter mark of a report date field: "①" to "④" for reports of March,
// June, September and December, nothing for any other month.
template <typename Item>
struct TReportMark {
    QString Item::*member;
};

// One field of the file and the item field it fills. Numbers are multiplied
// by scale; an integer field is read as a 32-bit integer.
template <typename Item>
struct TFileField {
    QString name;
    std::variant<double Item::*, float Item::*, int Item::*, QString Item::*, TReportMark<Item>> member;
    double scale = 1;
};

// The cells of a display line.
struct TPositionCell {};  // the item's position in the list, from 1
struct TEmptyCell {};
template <typename Item>
struct TTextCell {
    QString Item::*member;
    bool indented = false;  // " " and the trimmed text
};
template <typename Item>
struct TNumberCell {
    std::variant<double Item::*, float Item::*, int Item::*> member;
    QString format;
    double divisor = 1;
};
template <typename Item>
using TCell = std::variant<TPositionCell, TEmptyCell, TTextCell<Item>, TNumberCell<Item>>;

// A column the items sort by, with the id the column model gives it. Doubles
// compare with a tolerance of 1e-12, singles of 1e-4 (relative above 1),
// integers exactly and texts byte by byte in GBK.
template <typename Item>
struct TSortColumn {
    int colId;
    std::variant<double Item::*, float Item::*, int Item::*, QString Item::*> member;
};

template <typename Item>
struct TGridDataKind {
    QString unitName;  // for the error reports
    QString codeField;
    QString marketField;
    int Item::*rowNumber;
    QString Item::*code;
    QString Item::*name;
    std::vector<TFileField<Item>> fileFields;  // besides code and market
    const QuoteStore::TGridDataHeaderInfo& header;
    std::vector<TCell<Item>> cells;
    std::vector<TSortColumn<Item>> sortColumns;
};

// The three kinds.
template <typename Item>
const TGridDataKind<Item>& GridDataKindOf();
struct TAccountGridData2Item;
struct TStatGridData2Item;
struct TMHTGridDataItem;
template <>
const TGridDataKind<TAccountGridData2Item>& GridDataKindOf<TAccountGridData2Item>();
template <>
const TGridDataKind<TStatGridData2Item>& GridDataKindOf<TStatGridData2Item>();
template <>
const TGridDataKind<TMHTGridDataItem>& GridDataKindOf<TMHTGridDataItem>();

}  // namespace SectorQuotes
