/*
 * Answers the quote table's questions about a code by asking the running quote stores and code
 * services. Services are fetched anew at each call that needs them, and a missing one yields a
 * neutral answer instead of an error. Ratings are the exception: RefreshRates copies them from the
 * data files into a map, and InvestRate reads that map alone, so a refresh must come first.
 */
#include "SectorQuotes/table/CellFacts.h"

#include "SectorQuotes/files/SectorDataFiles.h"
#include "SectorQuotes/rows/detail/CodeFacts.h"
#include "SectorQuotes/table/DetailHints.h"

#include "L2QuoteStore/module/L2QuoteStore.h"
#include "L2QuoteStore/package/L2QuoteStoreGlobal.h"
#include "QuoteStore/module/QuoteStore.h"
#include "QuoteStore/quotes/BaseData.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"
#include "ZorPlugInterface/contract/ServiceInterfaces.h"

#include <unordered_map>

namespace SectorQuotes {

namespace {

class TStoreCellFacts final : public TCellFacts {
public:
    explicit TStoreCellFacts(TSectorDataFiles* files) : files_(files) {}

    bool IsOnline() const override { return codes_.IsOnline(); }

    bool IsSz(int codeNum) const override
    {
        const auto services = ZorPlugInterface::CodeNumServices.get();
        return services && services->IsSz(codeNum);
    }

    float PrevClose(int codeNum) const override { return codes_.StockPrevClose(codeNum); }

    QString PreName(int codeNum) const override
    {
        const auto store = L2QuoteStore::L2QuoteStoreModule.get();
        if (!store)
            return {};
        const auto stock = store->GetStockData(codeNum);
        // The store marks an unknown code with its shared nil object, so the result is compared
        // with that object and not with null.
        return stock == store->NilStockData() ? QString() : stock->GetPreName();
    }

    bool HasPriceMine(const QString& codeNum) const override { return MineSecurity(codeNum) != nullptr; }

    int MarketType(int codeNum) const override
    {
        const auto services = ZorPlugInterface::CodeNumServices.get();
        // TPreNameHints::PrefixHint shows nothing for a market type of -1.
        return services ? services->GetMarketType(codeNum) : -1;
    }

    QString MineHint(const QString& codeNum) const override
    {
        const auto security = MineSecurity(codeNum);
        if (!security)
            return {};
        const QuoteStore::TCurMineInfo mine = security->GetPriceMineHint();
        // A title is split into caption and content just for mines of type HintMine; the
        // security's name and code stand in when no caption results.
        return TMineHintText::Hint(mine.HintType == QuoteStore::HintMine, mine.MineTitle, security->CodeName,
                                   security->CodeCNum);
    }

    void OpenMine(const QString& codeNum) override
    {
        if (const auto security = MineSecurity(codeNum)) {
            // The mine is read again at the click, so its type and id are the current ones, not
            // those of an earlier hint.
            const QuoteStore::TCurMineInfo mine = security->GetPriceMineHint();
            security->PriceMineHintClick(mine.HintType, mine.MineId);
        }
    }

    int InvestRate(int codeNum) const override
    {
        const auto found = rates_.find(codeNum);
        return found == rates_.end() ? 0 : found->second;
    }

    // The first entry of a code counts.
    void RefreshRates() override
    {
        // Cleared before the test for files, so that codes gone from the list lose their rating.
        // try_emplace leaves an existing entry alone: a code listed with 3 and then 5 keeps 3.
        rates_.clear();
        if (!files_)
            return;
        for (const TBoardCodeInfoList& info : files_->BoardCodeInfoLists())
            rates_.try_emplace(info.codeNum, info.ZorInvestRate);
    }

private:
    // The security of a code with an information mine; null otherwise.
    static QuoteStore::TBaseDataPtr MineSecurity(const QString& codeNum)
    {
        const auto store = QuoteStore::QuoteStore5.get();
        if (!store)
            return nullptr;
        QuoteStore::TBaseDataPtr security = store->LookUp(codeNum);
        // Folds three cases into null for HasPriceMine, MineHint and OpenMine: no store, an
        // unknown code, and a security without a mine.
        return security && security->IsHavePriceMine() ? security : nullptr;
    }

    detail::TCodeFacts codes_;
    // Not owned; may be null, and then every rating is 0.
    TSectorDataFiles* files_;
    std::unordered_map<int, int> rates_;
};

}  // namespace

std::unique_ptr<TCellFacts> MakeStoreCellFacts(TSectorDataFiles* files)
{
    return std::make_unique<TStoreCellFacts>(files);
}

}  // namespace SectorQuotes
