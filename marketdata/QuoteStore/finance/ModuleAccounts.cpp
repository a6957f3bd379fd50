// The data module's financial operations, forwarded to its account feed.

#include "QuoteStore/module/QuoteStore.h"

namespace QuoteStore {

void TQuoteStore::DownQgAndAccountFile()
{
    GetQGFile();
    GetAccountData();
    GetOtherAccountData();
}

void TQuoteStore::GetQGFile()
{
    accountFeed_->GetQGFile();
}

void TQuoteStore::GetAccountData()
{
    accountFeed_->GetAccountData();
}

void TQuoteStore::GetOtherAccountData()
{
    accountFeed_->GetOtherAccountData();
}

void TQuoteStore::SendAccountData(const QString& codeTexts)
{
    accountFeed_->SendAccountData(codeTexts);
}

void TQuoteStore::SendAllAccountEPSData()
{
    accountFeed_->SendAllAccountEPSData();
}

TAccountLoader& TQuoteStore::AccountLoader()
{
    return accountFeed_->Loader();
}

}  // namespace QuoteStore
