#pragma once

#include "dataserver_export.h"

#include <QString>

#include <span>
#include <vector>

namespace dataserver {

class AhPairs;
class OtherMarkets;
struct OtherSecurity;

// The fields of a board file beside "NBDM", "ZS", "XJ", "ZD", "ZDF",
// "HighPrice", "LowerPrice", "CJL", "CJE" and "ZXJYR": the open as "ZK"
// (indexes, futures) or "JK" (Hong Kong), and the last deal's volume "XS" or
// the best bid "MYJ" (futures), or both with the turnover "HSL" (foreign
// exchange, which has no open).
enum class BoardFileLayout { GlobalIndexes, HongKong, Futures, ForeignExchange };

// A board of the other markets' securities, as the quote tables show it from
// a downloaded file: its id (the quote tables' board id, which is also its
// sub type id and old sub id among the boards), the file's server path and
// layout, and which securities it holds.
struct DATASERVER_EXPORT OtherBoard {
    int id = 0;
    QString path;
    BoardFileLayout layout = BoardFileLayout::GlobalIndexes;
    bool (*holds)(const OtherSecurity& security) = nullptr;

    // In the order the markets list them.
    std::vector<const OtherSecurity*> members(const OtherMarkets& markets) const;
};

// Every board: 110 the global indexes; Hong Kong 1301 all stocks, 1302
// indexes, 1303 main board, 1304 growth enterprise market, 1306 red chips;
// futures 1401 Shanghai, 1402 Zhengzhou, 1403 Dalian, 1404 gold, 1405
// financial; 1500 foreign exchange.
DATASERVER_EXPORT std::span<const OtherBoard> otherBoards();

// Whether the wire can name a security of the market type: only Hong Kong's
// (31 stocks, 32 indexes) among the other markets have a server market type.
DATASERVER_EXPORT bool hasServerMarketType(const OtherSecurity& security);

// The other securities the code list names: those the wire can name, but not
// the Hong Kong side of an A+H pair, which the list names beside its A share
// under the same code number.
DATASERVER_EXPORT std::vector<const OtherSecurity*> codeListedOtherSecurities(const OtherMarkets& markets,
                                                                              const AhPairs& pairs);

// The market type the code list names the security under: that of its A+H
// pair for the Hong Kong side of one, else its own.
DATASERVER_EXPORT int codeListMarketType(const OtherSecurity& security, const AhPairs& pairs);

// A security the wire can name, under its code list market type, with the
// ids of the boards that hold it.
struct OtherMembership {
    const OtherSecurity* security = nullptr;
    int marketType = 0;
    std::vector<int> boardIds;
};
// In the order the markets list the securities; securities in no board are left out.
DATASERVER_EXPORT std::vector<OtherMembership> otherBoardMemberships(const OtherMarkets& markets,
                                                                     const AhPairs& pairs);

}  // namespace dataserver
