#pragma once

// The text streams that carry shape marks and shape-search results, one
// comma-separated record a line, named through the shape table.

#include "QuoteStore_export.h"

#include "QuoteStore/quotes/detail/QuoteRecords.h"
#include "QuoteStore/shapes/detail/ShapeTable.h"

#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace QuoteStore {

using ::TStockShape;

struct TStockShapeSearchDataItem {
    QString Code;
    std::uint16_t ShapeId = 0;
    QString ShapeName;
    std::uint32_t SearchNum1 = 0;
    std::uint32_t SearchNum2 = 0;
    float ShapeValue = 0;
};
using TStockShapeSearchData = std::vector<TStockShapeSearchDataItem>;

// A shape name is cut to this many characters in a mark.
inline constexpr qsizetype MarkNameLength = 10;

// Lines "date,id,value,right": one mark each, completed from the table. A
// field that is no number or out of range refuses the whole stream (nullopt).
// Blank lines are skipped.
QUOTESTORE_EXPORT std::optional<TStockShapeData> ParseShapeStream(QByteArrayView stream, const IKlineShape& table);
// Lines "code,id,number1,number2,value", refused whole as above.
QUOTESTORE_EXPORT std::optional<TStockShapeSearchData> ParseSearchStream(QByteArrayView stream,
                                                                         const IKlineShape& table);

}  // namespace QuoteStore
