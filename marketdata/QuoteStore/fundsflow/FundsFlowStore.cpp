/*
 * Keeps the latest funds-flow rows, totals and greatest values in memory for the feed to fill and
 * the pages to read. The rows are guarded by the module's lock, and readers get copies, so nothing
 * they hold changes under them. Ranking kinds come in groups that share a row type; a kind's
 * distance from the first of its group picks the array slot, which ties this code to the order of
 * the enumeration. Replacing a list and zeroing it are different things: zeroing keeps the number
 * of rows.
 */
#include "QuoteStore/fundsflow/detail/FundsFlowStore.h"

#include <algorithm>
#include <cstring>

namespace QuoteStore {

namespace {

// The enumeration value itself is the index into the totals and greatest values.
std::size_t At(TZjFlowsKind kind)
{
    return static_cast<std::size_t>(kind);
}

// The slot of a kind within its pair's or group's array, as the first kind
// of the group is given.
std::optional<std::size_t> SlotIn(TZjFlowsKind kind, TZjFlowsKind first, std::size_t count)
{
    // With a first kind of value 5 and a count of 2, kinds 5 and 6 give slots 0 and 1, and 7 gives
    // nothing. Testing for a smaller kind first keeps the unsigned subtraction from wrapping.
    if (kind < first || At(kind) >= At(first) + count)
        return std::nullopt;
    return At(kind) - At(first);
}

// Keeps the order of the rows, and duplicates with it.
template <class Row>
std::vector<std::int32_t> CodeNumsOf(const std::vector<Row>& rows)
{
    std::vector<std::int32_t> codeNums;
    codeNums.reserve(rows.size());
    // The rows are packed: the code number is copied out before push_back takes it by reference.
    for (const Row& row : rows)
        codeNums.push_back(std::int32_t{row.CodeNum});
    return codeNums;
}

// The last row whose key matches, copied to item.
template <class Row, class Matches>
bool FindLast(const std::vector<Row>& rows, Matches matches, Row& item)
{
    // Searching from the back makes the later of two rows with the same key win. When none
    // matches, item is left as it was.
    const auto found = std::find_if(rows.rbegin(), rows.rend(), matches);
    if (found == rows.rend())
        return false;
    item = *found;
    return true;
}

template <class Row>
bool FindCode(const std::vector<Row>& rows, std::int32_t codeNum, Row& item)
{
    return FindLast(rows, [codeNum](const Row& row) { return row.CodeNum == codeNum; }, item);
}

// Resets the values but keeps the row count, so an index into the list stays in range.
template <class Row>
void ZeroRows(std::vector<Row>& rows)
{
    std::ranges::fill(rows, Row{});
}

// An unknown code number gives slot 0, the same as the first index, so a writer has to check the
// number itself beforehand.
std::size_t FixIndexSlot(std::int32_t codeNum)
{
    const auto found = std::ranges::find(TFundsFlowStore::FixIndexCodeNums, codeNum);
    return found == TFundsFlowStore::FixIndexCodeNums.end()
               ? 0
               : static_cast<std::size_t>(found - TFundsFlowStore::FixIndexCodeNums.begin());
}

// Strips a stop flag added as 100000000: 120240105 gives 20240105.
std::int32_t DateOf(const TStockFinaItemnDay& day)
{
    return day.Date % 100000000;
}

}  // namespace

// Maps 103 to 110 onto the eight kinds from ZLZC on, in enumeration order, so 103 is ZLZC and 105
// the kind two after it. FunctionIdOf in the feed goes the other way.
std::optional<TZjFlowsKind> ZjFlowsKindOfFunction(int functionId)
{
    if (functionId < 103 || functionId > 110)
        return std::nullopt;
    return static_cast<TZjFlowsKind>(At(TZjFlowsKind::ZLZC) + (functionId - 103));
}

TShortText5 TShortText5::From(const QString& text)
{
    // Cut before the conversion, so at most Capacity bytes are copied. Length marks the end; no
    // terminating zero is relied on.
    const QByteArray latin = text.left(Capacity).toLatin1();
    TShortText5 result{};
    result.Length = static_cast<std::uint8_t>(latin.size());
    std::memcpy(result.Chars, latin.constData(), latin.size());
    return result;
}

QString TShortText5::ToString() const
{
    // The smaller of the two bounds the read, even when a record carries a Length above Capacity.
    return QString::fromLatin1(Chars, std::min<int>(Length, Capacity));
}

// The lock belongs to the module and is recursive, so a thread that already holds it can call in
// here.
TFundsFlowStore::TFundsFlowStore(std::recursive_mutex& moduleLock) : lock_(moduleLock) {}

std::int32_t TFundsFlowStore::Total(TZjFlowsKind kind) const
{
    return totals_[At(kind)];
}

void TFundsFlowStore::SetTotal(TZjFlowsKind kind, std::int32_t total)
{
    totals_[At(kind)] = total;
}

float TFundsFlowStore::MaxValue(TZjFlowsKind kind) const
{
    return maxValues_[At(kind)];
}

std::int32_t TFundsFlowStore::Position() const
{
    return position_;
}

void TFundsFlowStore::SetPosition(std::int32_t position)
{
    position_ = position;
}

QStringList TFundsFlowStore::BoardCodes() const
{
    std::lock_guard guard(lock_);
    QStringList codes;
    codes.reserve(static_cast<qsizetype>(boards_.size()));
    for (const TtradeFinaRecord& board : boards_)
        codes.append(board.CID.ToString());
    return codes;
}

// Gives a code for every slot, so unfilled slots show up as empty texts and positions match the
// slots.
QStringList TFundsFlowStore::TopCodes() const
{
    std::lock_guard guard(lock_);
    QStringList codes;
    for (const TToptradeFinaItem& slot : top_)
        codes.append(slot.CID.ToString());
    return codes;
}

TStockDPFXFinaItems TFundsFlowStore::MarketRows() const
{
    std::lock_guard guard(lock_);
    return markets_;
}

// Boards and markets have no stock rows, so their kinds fall through to an empty list.
std::vector<std::int32_t> TFundsFlowStore::CodeNums(TZjFlowsKind kind) const
{
    std::lock_guard guard(lock_);
    if (kind == TZjFlowsKind::GGFX)
        return CodeNumsOf(stocks_);
    if (const auto slot = SlotIn(kind, TZjFlowsKind::ZLZC, mainForce_.size()))
        return CodeNumsOf(mainForce_[*slot]);
    if (const auto slot = SlotIn(kind, TZjFlowsKind::LXZC, continuous_.size()))
        return CodeNumsOf(continuous_[*slot]);
    if (const auto slot = SlotIn(kind, TZjFlowsKind::ZJLR, netFlows_.size()))
        return CodeNumsOf(netFlows_[*slot]);
    return {};
}

bool TFundsFlowStore::FindBoard(const QString& industryCode, TtradeFinaRecord& item) const
{
    std::lock_guard guard(lock_);
    return FindLast(boards_, [&](const TtradeFinaRecord& row) { return row.CID.ToString() == industryCode; }, item);
}

bool TFundsFlowStore::FindTop(const QString& industryCode, TToptradeFinaItem& item) const
{
    std::lock_guard guard(lock_);
    const auto found = std::find_if(top_.rbegin(), top_.rend(), [&](const TToptradeFinaItem& slot) {
        return slot.CID.ToString() == industryCode;
    });
    if (found == top_.rend())
        return false;
    item = *found;
    return true;
}

bool TFundsFlowStore::FindStock(std::int32_t codeNum, TStockFinaItem& item) const
{
    std::lock_guard guard(lock_);
    return FindCode(stocks_, codeNum, item);
}

// A kind outside this pair gives false, just as an unknown code number does, and item stays
// unchanged.
bool TFundsFlowStore::FindStock(TZjFlowsKind kind, std::int32_t codeNum, TStockZLZCFinaItem& item) const
{
    std::lock_guard guard(lock_);
    const auto slot = SlotIn(kind, TZjFlowsKind::ZLZC, mainForce_.size());
    return slot && FindCode(mainForce_[*slot], codeNum, item);
}

bool TFundsFlowStore::FindStock(TZjFlowsKind kind, std::int32_t codeNum, TStockLXZCFinaItem& item) const
{
    std::lock_guard guard(lock_);
    const auto slot = SlotIn(kind, TZjFlowsKind::LXZC, continuous_.size());
    return slot && FindCode(continuous_[*slot], codeNum, item);
}

bool TFundsFlowStore::FindStock(TZjFlowsKind kind, std::int32_t codeNum, TStockFinaExItem& item) const
{
    std::lock_guard guard(lock_);
    const auto slot = SlotIn(kind, TZjFlowsKind::ZJLR, netFlows_.size());
    return slot && FindCode(netFlows_[*slot], codeNum, item);
}

// Top slots, rows and total change under one hold of the lock, so no locked reader gets in
// between.
void TFundsFlowStore::SetBoards(const std::array<TToptradeFinaItem, TopCount>& top, TtradeFinaRecords rows,
                                std::int32_t total)
{
    std::lock_guard guard(lock_);
    top_ = top;
    boards_ = std::move(rows);
    SetTotal(TZjFlowsKind::BKFX, total);
}

// Nothing means the reply had no list: the old rows stay in number but are zeroed. A list that is
// there but empty replaces them with no rows. The total is five in both cases.
void TFundsFlowStore::SetMarketRows(std::optional<TStockDPFXFinaItems> rows)
{
    // The market analysis always has the same five markets.
    constexpr std::int32_t marketCount = 5;
    std::lock_guard guard(lock_);
    if (rows)
        markets_ = std::move(*rows);
    else
        ZeroRows(markets_);
    SetTotal(TZjFlowsKind::DPFX, marketCount);
}

// Without a list the rows are zeroed as for the markets, yet the total is still the one given.
void TFundsFlowStore::SetStockRows(std::optional<TStockFinaItems> rows, std::int32_t total)
{
    std::lock_guard guard(lock_);
    if (rows)
        stocks_ = std::move(*rows);
    else
        ZeroRows(stocks_);
    SetTotal(TZjFlowsKind::GGFX, total);
}

// The rows, total and greatest value belong together; for a kind outside the pair none of them
// changes.
void TFundsFlowStore::SetRanking(TZjFlowsKind kind, TStockZLZCFinaItems rows, std::int32_t total, float maxValue)
{
    std::lock_guard guard(lock_);
    const auto slot = SlotIn(kind, TZjFlowsKind::ZLZC, mainForce_.size());
    if (!slot)
        return;
    mainForce_[*slot] = std::move(rows);
    SetTotal(kind, total);
    maxValues_[At(kind)] = maxValue;
}

void TFundsFlowStore::SetRanking(TZjFlowsKind kind, TStockLXZCFinaItems rows, std::int32_t total)
{
    std::lock_guard guard(lock_);
    const auto slot = SlotIn(kind, TZjFlowsKind::LXZC, continuous_.size());
    if (!slot)
        return;
    continuous_[*slot] = std::move(rows);
    SetTotal(kind, total);
}

void TFundsFlowStore::SetRanking(TZjFlowsKind kind, TStockFinaExItems rows, std::int32_t total, float maxValue)
{
    std::lock_guard guard(lock_);
    const auto slot = SlotIn(kind, TZjFlowsKind::ZJLR, netFlows_.size());
    if (!slot)
        return;
    netFlows_[*slot] = std::move(rows);
    SetTotal(kind, total);
    maxValues_[At(kind)] = maxValue;
}

TFixIndexOneItem TFundsFlowStore::FixIndex(std::int32_t codeNum) const
{
    std::lock_guard guard(lock_);
    return fixIndexes_[FixIndexSlot(codeNum)];
}

void TFundsFlowStore::SetFixIndex(std::int32_t codeNum, const TFixIndexOneItem& item)
{
    // FixIndexSlot gives 0 for an unknown number, so without this check such an item would
    // overwrite the first index.
    if (std::ranges::find(FixIndexCodeNums, codeNum) == FixIndexCodeNums.end())
        return;
    std::lock_guard guard(lock_);
    fixIndexes_[FixIndexSlot(codeNum)] = item;
}

// Zeroes the row values and keeps the row counts. Totals, greatest values, the position and the
// fixed indexes are not touched.
void TFundsFlowStore::Clear()
{
    std::lock_guard guard(lock_);
    top_.fill(TToptradeFinaItem{});
    ZeroRows(boards_);
    ZeroRows(markets_);
    ZeroRows(stocks_);
    for (auto& rows : mainForce_)
        ZeroRows(rows);
    for (auto& rows : continuous_)
        ZeroRows(rows);
    for (auto& rows : netFlows_)
        ZeroRows(rows);
}

// Folds a detail point into a list of days. With no list, or an empty one, there is nothing to
// fold into and days stays as it is.
void FoldZjFlowsDetail(const TStockOneFinaItem& detail, std::int32_t recordDate, TStockFinaItemnDays& days)
{
    if (!days || days->empty())
        return;
    // Makes a new list and swaps the pointer instead of editing the shared one, so whoever still
    // holds the old list sees it unchanged.
    days = std::make_shared<const std::vector<TStockFinaItemnDay>>(FoldFundsFlowDetail(*days, detail, recordDate));
}

std::vector<TStockFinaItemnDay> AscendingZjFlowsDays(std::vector<TStockFinaItemnDay> days)
{
    // Only the ends are compared, so the days must already be sorted one way or the other. Days
    // from 20240105 down to 20240102 are reversed. The flag is stripped first, or a flagged
    // 120240102 would count as later than 20240105.
    if (days.size() >= 2 && DateOf(days.front()) > DateOf(days.back()))
        std::ranges::reverse(days);
    return days;
}

}  // namespace QuoteStore
