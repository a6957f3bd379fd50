#pragma once

#include "dataserver_export.h"

#include "DataServer/market/Universe.h"

#include <QHash>

#include <vector>

namespace dataserver {

class Boards;

// Which securities each index of the market is computed from. The exchanges'
// indexes follow their rules in spirit:
//   000001 上证指数      every Shanghai A and B share
//   000002 / 000003      Shanghai A shares / Shanghai B shares
//   000016 / 000010      the 50 / 180 largest Shanghai A shares
//   000009 上证380       the 380 Shanghai A shares after the largest 180
//   000688 科创50        the 50 largest STAR shares (688)
//   000300, 399300       the 300 largest A shares of both exchanges
//   000905, 399905       the 500 A shares after the largest 300
//   000852 中证1000      the 1,000 A shares after the largest 800
//   399001 / 399330      the 500 / 100 largest Shenzhen A shares
//   399005 中小100       the 100 largest SME shares (002)
//   399006 / 399673      the 100 / 50 largest ChiNext shares (300, 301)
//   399106               every Shenzhen A and B share
//   399107 / 399108      Shenzhen A shares / Shenzhen B shares
//   399305 基金指数      the Shenzhen funds
//   other indexes        every A and B share of their exchange
// Largest means by circulating value at the base price. The 888xxx index of an
// industry or new-industry board is computed from the board's members; those
// indexes are listed as Shanghai indexes (market type 19, base 1000 points).
// The whole A-share market, 899002 沪深A股 (a Shenzhen index, market type 9),
// is every A share of both exchanges; it is no security of the code list, only
// what the money flow of the market as a whole is summed over.
class DATASERVER_EXPORT IndexMembers {
public:
    static constexpr double boardIndexBase = 1000;

    // The universe must outlive the result.
    static IndexMembers make(const Universe& universe, const Boards& boards);

    // Null for a code number that is no index of the market.
    const std::vector<const Security*>* membersOf(qint32 indexCodeNumber) const;
    // The board indexes, by code.
    const std::vector<Security>& boardIndexes() const { return boardIndexes_; }
    const Security* findBoardIndex(qint32 codeNumber) const;
    const Security& aShareMarket() const { return aShareMarket_; }

private:
    IndexMembers() = default;

    std::vector<Security> boardIndexes_;
    Security aShareMarket_;
    QHash<qint32, std::vector<const Security*>> members_;
};

}  // namespace dataserver
