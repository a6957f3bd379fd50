#pragma once

// What a board's tag decides when the quote form opens it, and how a page
// entry's parameter names the board to open.

#include <QString>

#include <optional>

namespace SectorQuotes {

// The board a sort request names and where the package's board file comes from.
struct TBoardSortKey {
    QString PId;
    QString CId;
    // The package file is the checked item's hint, which is also the table's
    // board file; otherwise it is the file part of the board file name.
    bool FileFromCheckedItemHint = false;
    bool IsMyStock = false;  // the user modules' root or a user sector

    friend bool operator==(const TBoardSortKey&, const TBoardSortKey&) = default;
};
// groupTag: the tag of the item's parent, or of the item itself when it has none.
TBoardSortKey BoardSortKey(int tag, int groupTag);

// The parent tag the page is requested with: groupTag for a sub-item below
// the user sectors' range and for every sector board, else 0.
int BoardParentTag(int tag, int groupTag, bool hasParent);

// The host tool bar's parameter for the board, or nothing when the tool bar stays.
std::optional<QString> ToolBarParam(int pid, int tag);

// Boards the table draws as index lists.
bool IsIndexBoardTag(int tag);

// The name column is (NameColumnChars + 1) character widths plus cMineWidth
// pixels (room for the information mine) wide.
int NameColumnChars(int tag, int parentTag);
inline constexpr int cMineWidth = 18;

// A page entry's parameter: "caption[,information tab]" or a ranking number
// 800..811, which names a market board sorted by its fifth column.
struct TPageEntry {
    QString Caption;
    std::optional<int> InfoTab;  // the second element, 0 when it is no number
    int Ranking = 0;             // the whole parameter as a number, 0 when it is none
    bool IsRanking() const;
};
TPageEntry ParsePageEntry(const QString& param);

inline constexpr int FirstRankingPage = 800;
inline constexpr int LastRankingPage = 811;
inline bool TPageEntry::IsRanking() const { return Ranking >= FirstRankingPage && Ranking <= LastRankingPage; }

}  // namespace SectorQuotes
