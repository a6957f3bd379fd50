/*
 * Answers questions about one code number from two services, the code table and the quote store.
 * TCodeFacts takes both at construction, and each method turns to a neutral result when its
 * service is absent: empty text, market type -1, a zero figure, false or an empty list.
 * ForecastRowsFor builds on it and starts the forecast table's rows with just their identity
 * columns.
 */
#include "SectorQuotes/rows/detail/CodeFacts.h"

#include "QuoteStore/module/QuoteStore.h"
#include "QuoteStore/quotes/BaseData.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"
#include "ZorPlugInterface/contract/ServiceInterfaces.h"

namespace SectorQuotes::detail {

TCodeFacts::TCodeFacts()
    : codes_(ZorPlugInterface::CodeNumServices.get()), store_(QuoteStore::QuoteStore5.get())
{
}

QString TCodeFacts::ShortCode(int codeNum) const { return codes_ ? codes_->GetCodeCNum(codeNum) : QString(); }

QString TCodeFacts::SixDigitCode(int codeNum) const
{
    // The text form of the number, as RequestItem needs it; ShortCode asks the service for a
    // different text of the same security.
    return codes_ ? codes_->IntCodeNumToStr(codeNum) : QString();
}

QString TCodeFacts::Name(int codeNum) const { return codes_ ? codes_->GetCodeName(codeNum) : QString(); }

int TCodeFacts::MarketType(int codeNum) const { return codes_ ? codes_->GetMarketType(codeNum) : -1; }

QString TCodeFacts::RequestItem(int codeNum) const
{
    // The two parts are joined without a separator: market type 10 and the code text 600000 give
    // 10600000.
    return QString::number(MarketType(codeNum)) + SixDigitCode(codeNum);
}

float TCodeFacts::StockPrevClose(int codeNum) const
{
    if (!store_)
        return 0;
    const auto stock = store_->GetStockData(codeNum);
    // The lock is held while the field is read and is released before stock, which was declared
    // first, goes out of scope. SnapshotPrevClose instead reads the close from the GetNowData
    // result and takes no lock here.
    std::lock_guard lock(stock->ObjectLock());
    return stock->PrevClose;
}

float TCodeFacts::SnapshotPrevClose(int codeNum) const
{
    return store_ ? store_->GetStockData(codeNum)->GetNowData().PrevClose : 0;
}

float TCodeFacts::IndexSnapshotPrevClose(int codeNum) const
{
    return store_ ? store_->GetIndexData(codeNum)->GetNowData().PrevClose : 0;
}

float TCodeFacts::CirculationShares(int codeNum) const
{
    if (!store_)
        return 0;
    const auto stock = store_->GetStockData(codeNum);
    std::lock_guard lock(stock->ObjectLock());
    // The result is a hundred times the stored figure: a Circulation of 5000 is returned as
    // 500000.
    return stock->Circulation * 100;
}

bool TCodeFacts::IsOnline() const { return store_ && store_->GetIsOnline(); }

std::vector<int> TCodeFacts::ServerSortedPage() const
{
    return store_ ? store_->GetGridTypeSortCodeNumList() : std::vector<int>{};
}

std::vector<TForecastOfEarning> ForecastRowsFor(const std::vector<int>& codeList, const TCodeFacts& facts)
{
    // One row per code in list order, duplicates included, so the second code gets NO 2.
    // PreCodeNum keeps the number while CodeNum takes the short code text; fields not set here
    // keep their initial values.
    std::vector<TForecastOfEarning> rows(codeList.size());
    for (std::size_t at = 0; at < codeList.size(); ++at) {
        const int code = codeList[at];
        rows[at].PreCodeNum = code;
        rows[at].NO = static_cast<int>(at) + 1;
        rows[at].CodeNum = facts.ShortCode(code);
        rows[at].CodeName = facts.Name(code);
    }
    return rows;
}

}  // namespace SectorQuotes::detail
