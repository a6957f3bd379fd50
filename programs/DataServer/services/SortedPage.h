#pragma once

#include "dataserver_export.h"

#include "qpl/FieldSet.h"

#include "DataServer/market/MarketClock.h"
#include "DataServer/market/QuoteSnapshot.h"

#include <QHash>
#include <QString>

#include <functional>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace dataserver {

class MarketQuotes;
struct MarketMoment;
struct SortedPage;
struct Security;

// What the sorted pages of one moment share: each security's snapshot is drawn
// once, and each page's securities are sorted once for a column and direction,
// however many pages show slices of them.
class DATASERVER_EXPORT SortRound {
public:
    // A security of the market and its snapshot, which the round keeps.
    struct Row {
        const Security* security;
        const QuoteSnapshot* quote;
    };

    // The quotes must outlive the round.
    SortRound(const MarketQuotes& quotes, const MarketMoment& moment) : quotes_(quotes), moment_(moment) {}

    const MarketMoment& moment() const { return moment_; }

    // The page's securities in its order, good until the next call; null, with
    // the reason in error, for an unknown page or a moment without a trading day.
    const std::vector<Row>* sorted(const SortedPage& page, QString* error);
    // The same, of which only the first count rows need be in order: the rest
    // follow them in any order until a call asks for more.
    const std::vector<Row>* sortedFirst(const SortedPage& page, std::size_t count, QString* error);

private:
    // A page's rows, the first ordered of them in the page's order.
    struct Ordering {
        std::vector<Row> rows;
        std::size_t ordered = 0;
    };

    const QuoteSnapshot* snapshot(const Security& security);
    std::optional<std::vector<Row>> rowsOf(const SortedPage& page, QString* error);

    const MarketQuotes& quotes_;
    const MarketMoment moment_;
    // Node-based, so that rows may point at the snapshots.
    std::unordered_map<qint32, std::optional<QuoteSnapshot>> snapshots_;
    QHash<QString, Ordering> sorted_;
};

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
    // The same for a table whose columns isColumn knows.
    static std::optional<SortedPage> fromRequest(const qpl::TDFieldSet& request,
                                                 const std::function<bool(quint32)>& isColumn, QString* error);

    // The positions [first, last) of the page's rows among count sorted rows.
    std::pair<std::size_t, std::size_t> slice(std::size_t count) const;

    // The page's subscription item.
    QString itemKey() const;
    // What pages sorted alike share: the column, the page and the direction.
    QString sortKey() const;

    // The reply: "StockGridDataList" of sort rows, or "IndexGridDataList" for
    // a page of indexes; nothing, with the reason in error, for an unknown page.
    std::optional<qpl::TDFieldSet> rows(const MarketQuotes& quotes, const MarketMoment& moment, QString* error) const;
    std::optional<qpl::TDFieldSet> rows(SortRound& round, QString* error) const;
};

}  // namespace dataserver
