#pragma once

// The commands on the user's stock groups from the quote table: adding a
// security to a group, deleting it from the board's group, reordering a
// user module by dragging and editing a security's mark. The window keeps
// no copy of a group: every command reads and writes it through the
// services.

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace SectorQuotes {

class TMyStockServices;

inline const QString MyStocksGroup = QStringLiteral("OptionalStock");
inline const QString MyHoldingsGroup = QStringLiteral("WDCC");

// Where the current board stands: the root tag of the selected kind, the
// board's caption and the user-module file that maps a module's caption to
// its group.
struct TMyStockBoard {
    int kindRootTag = 0;
    QString caption;
    QString moduleFile;
};

class TMyStockCommands {
public:
    // Shows a mark in the mark dialog; the edited mark, or nothing when cancelled.
    using TMarkEditor = std::function<std::optional<QString>(const QString& mark)>;

    // services must outlive the commands.
    explicit TMyStockCommands(TMyStockServices& services);

    // Puts codeNum first in group with its previous close and no mark;
    // false when it is there already or the group was not saved.
    bool AddCodeNumToUserSelect(const QString& codeNum, const QString& group);
    // The host's current code first in my stocks, also on the server; not
    // for an index market (9, 19) nor a code that is no number.
    bool AddToMyStock(const QString& currentCode);

    // The group a deletion on board works on: my stocks for the kind 1000,
    // the module's group for the kind 1100, none for any other kind.
    static QString DeleteGroup(const TMyStockBoard& board);
    // Deletes currentCode from the board's group (mnDelClick). A removal
    // from my stocks reaches the server once it is saved here. True when a
    // line was removed and saved: the caller reopens the board.
    bool mnDelClick(const TMyStockBoard& board, const QString& currentCode);
    bool RemoveOneFromUserSelect(const QString& group, const QString& currentCode);

    // The drag of row oldRow onto row newRow (-1: above the first row) on a
    // user module's board reorders that module's group. True when it was
    // saved: the caller reopens the board.
    bool ReorderByDrag(const TMyStockBoard& board, int oldRow, int newRow);

    // Edits the mark of focusedCode in the module group of board; true when
    // saved: the caller re-reads the group's codes and redraws.
    bool mnEditClick(const TMyStockBoard& board, const QString& focusedCode, const TMarkEditor& edit);

private:
    TMyStockServices& services_;
};

// Moves the entry at from to its place after a drop on row to (-1: before
// the first); rows at or past the end count as the last. Nothing when both
// are past the end or they are equal.
bool MoveByDrop(std::vector<int>& codes, int from, int to);

}  // namespace SectorQuotes
