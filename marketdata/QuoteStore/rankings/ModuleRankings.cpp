// The data module's rise-speed, sort, board-list and related-code operations.
#include "QuoteStore/module/QuoteStore.h"

#include "QuoteStore/rankings/detail/RankingFeed.h"

namespace QuoteStore {

// The feed ends the running subscription before it sends, so codes has to name the full set
// wanted, not just additions.
void TQuoteStore::SendHQ_UpSpeedData(const QString& codes)
{
    rankingFeed_->SendHQ_UpSpeedData(codes);
}

void TQuoteStore::SendHQ_UpSpeedInduData(const QString& codes)
{
    rankingFeed_->SendHQ_UpSpeedInduData(codes);
}

// The first argument has no effect; only params reaches the feed, which also ends the type grid
// subscription.
void TQuoteStore::SendHQ_TypeSort(int /*spare*/, const QString& params)
{
    rankingFeed_->SendHQ_TypeSort(params);
}

void TQuoteStore::SendIndustrySort(const QString& params)
{
    rankingFeed_->SendIndustrySort(params);
}

// Sends without unsubscribing first, unlike SendHQ_RelaInduData, which replaces its running
// subscription.
void TQuoteStore::SendHQ_RelaData(const QString& codes)
{
    rankingFeed_->SendHQ_RelaData(codes);
}

void TQuoteStore::SendHQ_RelaInduData(const QString& codes)
{
    rankingFeed_->SendHQ_RelaInduData(codes);
}

// The flag chooses between two roles. The feed ends both before it sends, so switching markets
// does not leave the other one running.
void TQuoteStore::SendHQ_AhType(int /*spare*/, const QString& codes, bool shenzhen)
{
    rankingFeed_->SendHQ_AhType(codes, shenzhen);
}

void TQuoteStore::UnsubHQ_UpSpeedData()
{
    rankingFeed_->UnsubHQ_UpSpeedData();
}

void TQuoteStore::UnsubHQ_UpSpeedInduData()
{
    rankingFeed_->UnsubHQ_UpSpeedInduData();
}

// Same effect as UnsubIndustrySort: both names end the one industry sort role.
void TQuoteStore::UnsubHQ_INDUSTRYSORT()
{
    rankingFeed_->UnsubIndustrySort();
}

void TQuoteStore::UnsubIndustrySort()
{
    rankingFeed_->UnsubIndustrySort();
}

void TQuoteStore::UnsubHQ_RelaInduData()
{
    rankingFeed_->UnsubHQ_RelaInduData();
}

void TQuoteStore::UnsubHQ_BlockType()
{
    rankingFeed_->UnsubHQ_BlockType();
}

void TQuoteStore::UnsubHQ_TYPESORT()
{
    rankingFeed_->UnsubHQ_TYPESORT();
}

void TQuoteStore::ReceiveQPLInduStockGridData(const qpl::TDFieldSet& msg)
{
    rankingFeed_->ReceiveQPLInduStockGridData(msg);
}

void TQuoteStore::ReceiveQPLInduIndexGridData(const qpl::TDFieldSet& msg)
{
    rankingFeed_->ReceiveQPLInduIndexGridData(msg);
}

// The list behind the returned pointer is const. A later reply publishes another list, so a caller
// can go on reading this one without a lock.
std::shared_ptr<const TIndustryIndexes> TQuoteStore::IndustrySortItems() const
{
    return rankingFeed_->IndustrySortItems();
}

std::shared_ptr<const TStockGridData> TQuoteStore::BlockTypeGridData() const
{
    return rankingFeed_->BlockTypeGridData();
}

void TQuoteStore::SetInduGridCodeNumList(const std::vector<int>& codeNums)
{
    rankingFeed_->SetInduGridCodeNumList(codeNums);
}

std::shared_ptr<const std::vector<int>> TQuoteStore::InduGridCodeNumList() const
{
    return rankingFeed_->InduGridCodeNumList();
}

// Built anew on each call from the codes last given to SetInduGridCodeNumList.
TRawGridData TQuoteStore::InduMakeGridData() const
{
    return rankingFeed_->InduMakeGridData();
}

}  // namespace QuoteStore
