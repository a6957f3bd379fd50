#pragma once

// The limits of the user's boards: how many boards and how many stocks per
// board, from "WebInfo.txt" of the work configuration folder.

#include <QString>

namespace SectorQuotes {

struct TBoardLimits {
    int CodeCount = 200;  // section "CodeCount", key "count"
    int BKCount = 20;     // section "BKCount", key "count"

    // The file in the work configuration folder; empty while no folder is known.
    static QString WebInfoFile();
    // The limits of a file; a missing file, key or number keeps the default,
    // the same the stock groups use.
    static TBoardLimits Read(const QString& webInfoFile);

    // True when the boards shown (the entries less the hidden one) have
    // reached the board limit.
    bool IsBKCount(int shownBoards) const { return shownBoards >= BKCount; }
};

}  // namespace SectorQuotes
