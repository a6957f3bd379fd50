#pragma once

// The texts the data module hands to the data centres: the board selection,
// the server-sorted page and the code lists it builds itself.

#include "SectorQuotes/data/TableKinds.h"

#include <QString>

#include <optional>
#include <vector>

namespace SectorQuotes {

struct TSortedInfo;

// The data centre's id text of board CID: 100001..199999 drop the 100000,
// above 200000 "N" and the rest in at least two digits, any other CID as it
// is. The finance kind selects only boards 100001..199999 (nullopt otherwise).
std::optional<QString> BoardIdText(int CID, TSecQuotesDataType kind);

// "ColID|PID|CID|FromPos|DefRowCount|UpDown".
QString SortedPageString(const TSortedInfo& info, int fromPos, int defRowCount);

// The entries that are not blank, joined by ",".
QString JoinRequestItems(const std::vector<QString>& items);

// The previous-name list of the code services' Shenzhen codes: each as its
// market type and six-digit code followed by ",". Codes 0 (rows past the
// end of a board) are left out.
QString PreNameListText(const std::vector<int>& codes);

// The DDE items of the codes: the market type and six-digit code of a code
// of market type 0, 1, 10 or 11, an empty entry for any other code and for
// code 0.
std::vector<QString> DDEItems(const std::vector<int>& codes);

}  // namespace SectorQuotes
