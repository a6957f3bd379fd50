#pragma once

#include "QuoteStore_export.h"

#include "QuoteStore/fundsflow/detail/FundsFlowRecords.h"

#include <QString>
#include <QStringList>

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <vector>

namespace QuoteStore {

// The funds-flow rankings and analyses: the board analysis, the market
// analysis, the per-stock ranking and the four ranking pairs, each sharing
// one subscription: main-force increase/decrease (function ids 103/104),
// continuous increase/decrease (105/106), net inflow/outflow (107/108),
// inflow/outflow strength (109/110).
enum class TZjFlowsKind : std::uint8_t { BKFX, DPFX, GGFX, ZLZC, ZLJC, LXZC, LXJC, ZJLR, ZJLC, LRLD, LCLD };
inline constexpr int ZjFlowsKindCount = 11;

// The kind of a ranking's function id (103 to 110); nothing for another id.
QUOTESTORE_EXPORT std::optional<TZjFlowsKind> ZjFlowsKindOfFunction(int functionId);

// The funds-flow stores of the data module: one list per kind, the board
// top ten, each kind's row total and maximum value, the ranking position of
// one stock, and the funds flow of the five fixed indexes. The lists and the
// fixed indexes are guarded by the module lock (ModuleLock): each operation
// takes it while it copies in or out, and a caller that reads, changes and
// writes back a fixed index holds it across the three. Totals, maximum values
// and the position are single values read and written without it.
class QUOTESTORE_EXPORT TFundsFlowStore {
public:
    static constexpr int TopCount = 10;
    // The fixed indexes, slot by slot: their six-digit codes as numbers.
    static constexpr std::array<std::int32_t, 5> FixIndexCodeNums{899002, 399001, 1, 399005, 399006};

    // The module lock must outlive the store.
    explicit TFundsFlowStore(std::recursive_mutex& moduleLock);
    TFundsFlowStore(const TFundsFlowStore&) = delete;
    TFundsFlowStore& operator=(const TFundsFlowStore&) = delete;

    std::int32_t Total(TZjFlowsKind kind) const;
    void SetTotal(TZjFlowsKind kind, std::int32_t total);
    // Only the main-force, net-flow and strength rankings have one; 0 for the others.
    float MaxValue(TZjFlowsKind kind) const;
    std::int32_t Position() const;
    void SetPosition(std::int32_t position);

    // The industry codes of the boards, in list order.
    QStringList BoardCodes() const;
    // Always ten: an empty text for an empty slot.
    QStringList TopCodes() const;
    TStockDPFXFinaItems MarketRows() const;
    // The code numbers of the per-stock ranking or of a ranking pair's list,
    // in list order; empty for the board and market analyses.
    std::vector<std::int32_t> CodeNums(TZjFlowsKind kind) const;

    // The row of a key: the last that matches is copied to item; false, item
    // untouched, when none matches or the kind has no rows of the type.
    bool FindBoard(const QString& industryCode, TtradeFinaRecord& item) const;
    bool FindTop(const QString& industryCode, TToptradeFinaItem& item) const;
    bool FindStock(std::int32_t codeNum, TStockFinaItem& item) const;
    bool FindStock(TZjFlowsKind kind, std::int32_t codeNum, TStockZLZCFinaItem& item) const;
    bool FindStock(TZjFlowsKind kind, std::int32_t codeNum, TStockLXZCFinaItem& item) const;
    bool FindStock(TZjFlowsKind kind, std::int32_t codeNum, TStockFinaExItem& item) const;

    // A reply's rows replace the kind's whole, with its total (and maximum
    // value) in the same hold of the lock. Without rows (nullopt) the market
    // analysis and the per-stock ranking keep their rows zeroed in place.
    void SetBoards(const std::array<TToptradeFinaItem, TopCount>& top, TtradeFinaRecords rows, std::int32_t total);
    void SetMarketRows(std::optional<TStockDPFXFinaItems> rows);
    void SetStockRows(std::optional<TStockFinaItems> rows, std::int32_t total);
    // kind: ZLZC or ZLJC; LXZC or LXJC; ZJLR, ZJLC, LRLD or LCLD. Another kind
    // changes nothing.
    void SetRanking(TZjFlowsKind kind, TStockZLZCFinaItems rows, std::int32_t total, float maxValue);
    void SetRanking(TZjFlowsKind kind, TStockLXZCFinaItems rows, std::int32_t total);
    void SetRanking(TZjFlowsKind kind, TStockFinaExItems rows, std::int32_t total, float maxValue);

    // A fixed index's item by code number; any other code number reads the
    // first slot's and writes nothing.
    TFixIndexOneItem FixIndex(std::int32_t codeNum) const;
    void SetFixIndex(std::int32_t codeNum, const TFixIndexOneItem& item);

    // Zeroes the top slots and every list's rows in place; lengths, totals,
    // maximum values, the position and the fixed indexes stay.
    void Clear();

private:
    std::recursive_mutex& lock_;

    std::array<std::atomic<std::int32_t>, ZjFlowsKindCount> totals_{};
    std::array<std::atomic<float>, ZjFlowsKindCount> maxValues_{};
    std::atomic<std::int32_t> position_ = 0;

    // Guarded by the module lock.
    std::array<TToptradeFinaItem, TopCount> top_{};
    TtradeFinaRecords boards_;
    TStockDPFXFinaItems markets_;
    TStockFinaItems stocks_;
    std::array<TStockZLZCFinaItems, 2> mainForce_;   // ZLZC, ZLJC
    std::array<TStockLXZCFinaItems, 2> continuous_;  // LXZC, LXJC
    std::array<TStockFinaExItems, 4> netFlows_;      // ZJLR, ZJLC, LRLD, LCLD
    std::array<TFixIndexOneItem, FixIndexCodeNums.size()> fixIndexes_;
};

// Today's detail folded into a day history of fixed length (see
// FoldFundsFlowDetail): the list is replaced whole; an empty one stays empty.
QUOTESTORE_EXPORT void FoldZjFlowsDetail(const TStockOneFinaItem& detail, std::int32_t recordDate,
                                         TStockFinaItemnDays& days);
// A day history in ascending date order: reversed when its first date is
// later than its last (stop flags aside), else unchanged. Only the two ends
// are compared.
QUOTESTORE_EXPORT std::vector<TStockFinaItemnDay> AscendingZjFlowsDays(std::vector<TStockFinaItemnDay> days);

}  // namespace QuoteStore
