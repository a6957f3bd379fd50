#pragma once

// What the fills read of one code number from the code services and the
// quote store; every answer is neutral (empty, -1, the shared empty object)
// for a code the store does not know.

#include "SectorQuotes/data/SectorQuotesConst.h"

#include <QString>

#include <memory>
#include <vector>

namespace QuoteStore {
class TQuoteStore;
class TStockData;
class TIndexData;
}  // namespace QuoteStore
namespace ZorPlugInterface {
class ICodeNumServices;
}

namespace SectorQuotes::detail {

class TCodeFacts {
public:
    TCodeFacts();

    QString ShortCode(int codeNum) const;
    // The code number modulo 1 000 000 in six digits.
    QString SixDigitCode(int codeNum) const;
    QString Name(int codeNum) const;
    int MarketType(int codeNum) const;
    // The market type and the six-digit code, as request texts list a code.
    QString RequestItem(int codeNum) const;

    float StockPrevClose(int codeNum) const;     // of the stock object
    float SnapshotPrevClose(int codeNum) const;  // of the stock object's current snapshot
    float IndexSnapshotPrevClose(int codeNum) const;
    float CirculationShares(int codeNum) const;  // shares, not hands

    bool IsOnline() const;
    // The codes of the server-sorted stock page, in server order.
    std::vector<int> ServerSortedPage() const;

private:
    std::shared_ptr<ZorPlugInterface::ICodeNumServices> codes_;
    std::shared_ptr<QuoteStore::TQuoteStore> store_;
};

// Fresh forecast rows for a code list: row numbers from 1, code texts and names.
std::vector<TForecastOfEarning> ForecastRowsFor(const std::vector<int>& codeList, const TCodeFacts& facts);

}  // namespace SectorQuotes::detail
