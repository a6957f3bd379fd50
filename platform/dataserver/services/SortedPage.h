#pragma once

#include "dataserver_export.h"

#include "qpl/FieldSet.h"

#include <QString>

#include <optional>

namespace dataserver {

class MarketQuotes;
struct MarketMoment;

// A page of a quote table sorted by one of its columns, as the sort request
// asks for it: "ColID" (the column, 101 to 131), "PID" and "CID" (the page,
// see quotePageMembers), "FromPos" (the first row, from 1), "CurStockCount"
// (rows at most) and "UpDown" (2 descending, anything else ascending). Rows of
// equal value follow their code numbers.
struct DATASERVER_EXPORT SortedPage {
    static constexpr quint32 firstColumn = 101;
    static constexpr quint32 lastColumn = 131;

    quint32 column = firstColumn;
    quint32 parentId = 0;
    QString boardId;
    quint32 fromPosition = 1;
    quint32 rowCount = 0;
    bool descending = false;

    // Reads the request's fields; nothing, with the reason in error, when a
    // column is unknown. Throws qpl::FieldError when a field is missing.
    static std::optional<SortedPage> fromRequest(const qpl::TDFieldSet& request, QString* error);

    // The page's subscription item.
    QString itemKey() const;

    // The reply: "StockGridDataList" of sort rows, or "IndexGridDataList" for
    // a page of indexes; nothing, with the reason in error, for an unknown page.
    std::optional<qpl::TDFieldSet> rows(const MarketQuotes& quotes, const MarketMoment& moment, QString* error) const;
};

}  // namespace dataserver
