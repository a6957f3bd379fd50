#pragma once

#include "dataserver_export.h"

#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

namespace dataserver {

class MarketQuotes;
struct Security;

// The securities of a page of the terminal's quote tables, named as its sort
// requests name it: a parent id and a board id.
//   boards                 parent 901, 902, 903 or 905 with the board's old sub
//                          id or sub type id: the board's members
//   100 / 101, 102, 103    Shanghai indexes, Shenzhen indexes, both (with
//                          the board indexes, as the code list holds them)
//   100 / 104              the cross-market index series (000300 to 000999,
//                          399300, 3999xx)
//   100 / 105              the board indexes (888xxx)
//   200 / 201, 202, 203    Shanghai A shares, Shenzhen A shares, both
//   300 / 301, 302, 303    Shanghai B shares, Shenzhen B shares, both
//   any / 400, 2000        the SME board (002), ChiNext (300 to 309)
//   500 / 501, 502, 503    funds of both exchanges, of Shanghai, of Shenzhen
//   500 / 514 ... 519      Shanghai ETFs (510, 512 to 518, 588),
//                          Shenzhen ETFs (159), bond and money ETFs (511),
//                          Shanghai open-end funds (519), Shenzhen LOFs (16),
//                          closed-end funds (50, 18)
//   600 / 601, 602, 603    Shenzhen bonds, Shanghai bonds, both
//   600 / 604 ... 607      market types 4 and 14, convertible bonds (5, 15),
//                          Shanghai repos (13), Shenzhen repos (3)
//   800 / 801, 802         market type 17, 7
//   any / 700, 803         market types 8 and 18, 7 and 17
// Every other page is unknown to the market.
DATASERVER_EXPORT std::optional<std::vector<const Security*>> quotePageMembers(const MarketQuotes& quotes,
                                                                               quint32 parentId, QStringView boardId,
                                                                               QString* error);

}  // namespace dataserver
