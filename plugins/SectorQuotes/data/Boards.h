#pragma once

namespace SectorQuotes {

// The buffer of the data package that holds a board's rows in the quotes kind.
enum class TQuoteBuffer {
    Stock,        // stock screen: market lists, industries, concepts
    Index,        // index screen
    GlobalIndex,  // global-index list
    MyStockList,  // funds, my stocks, custom list, A+H pairs, user sectors
    HongKong,     // Hong Kong list
    Futures,      // futures list
    Fore,         // foreign-exchange list
};

inline constexpr int MyStocksBoard = 1000;

TQuoteBuffer QuoteBufferOf(int boardId);

// Index lists 101..105.
bool IsIndexBoard(int boardId);
// User sectors 10001..19000.
bool IsUserSectorBoard(int boardId);
// The user modules' root (1100) or a user sector: the boards the quote form
// counts as my stocks, whose stock header shows the rating column.
bool IsMyStockBoard(int boardId);
// My stocks or a user sector: the big-order and DDE kinds hold these lists
// whole and every other board as a screen.
bool IsMyStockListBoard(int boardId);
// My stocks, the user modules' root or a user sector: the boards whose
// notices refresh a list the module holds whole.
bool IsHeldListBoard(int boardId);
// World indices, A+H, Hong Kong, futures and foreign exchange: boards whose
// securities carry no information mines.
bool IsMineFreeBoard(int boardId);
// Boards whose lists are held whole and never sorted by the servers.
bool IsLocallySortedBoard(int boardId);

}  // namespace SectorQuotes
