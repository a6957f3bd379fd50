/*
 * Sorts board IDs into groups by fixed number ranges, without any state. The groups overlap but
 * differ, so a new board ID has to be considered for each function separately.
 */
#include "SectorQuotes/data/Boards.h"

namespace SectorQuotes {

namespace {

// Both ends count: 514 and 519 are each within 514 to 519.
constexpr bool Within(int value, int first, int last) { return value >= first && value <= last; }

}  // namespace

// The tests share no ID, so their order does not matter. An ID that matches none of them is taken
// for a stock board.
TQuoteBuffer QuoteBufferOf(int boardId)
{
    if (IsIndexBoard(boardId))
        return TQuoteBuffer::Index;
    if (boardId == 110)
        return TQuoteBuffer::GlobalIndex;
    if (Within(boardId, 514, 519) || boardId == MyStocksBoard || boardId == 1100 || boardId == 1200
        || boardId == 1201 || IsUserSectorBoard(boardId))
        return TQuoteBuffer::MyStockList;
    if (Within(boardId, 1301, 1304) || boardId == 1306)
        return TQuoteBuffer::HongKong;
    if (Within(boardId, 1401, 1405))
        return TQuoteBuffer::Futures;
    if (boardId == 1500)
        return TQuoteBuffer::Fore;
    return TQuoteBuffer::Stock;
}

bool IsIndexBoard(int boardId) { return Within(boardId, 101, 105); }

bool IsUserSectorBoard(int boardId) { return Within(boardId, 10001, 19000); }

bool IsMyStockBoard(int boardId) { return boardId == 1100 || IsUserSectorBoard(boardId); }

bool IsMyStockListBoard(int boardId) { return boardId == MyStocksBoard || IsUserSectorBoard(boardId); }

bool IsHeldListBoard(int boardId) { return boardId == MyStocksBoard || IsMyStockBoard(boardId); }

bool IsMineFreeBoard(int boardId)
{
    return boardId == 110 || boardId == 1200 || boardId == 1201 || Within(boardId, 1301, 1306)
        || Within(boardId, 1401, 1405) || boardId == 1500;
}

// Not the same set as IsMineFreeBoard: 1200 and 1201 are missing here, while my stocks, 1100 and
// the user sectors are added.
bool IsLocallySortedBoard(int boardId)
{
    return boardId == 110 || boardId == MyStocksBoard || boardId == 1100 || Within(boardId, 1301, 1306)
        || Within(boardId, 1401, 1405) || boardId == 1500 || IsUserSectorBoard(boardId);
}

}  // namespace SectorQuotes
