// The data module's financial operations, forwarded to its account feed.

#include "QuoteStore/module/QuoteStore.h"

#include "QuoteStore/exrights/StockQuans.h"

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

bool TQuoteStore::GetAccountLoaded() const
{
    return accountFeed_->Loader().AccountLoaded;
}

void TQuoteStore::ResetAccountFlags()
{
    accountFeed_->Loader().AccountLoaded = false;
    StockQuanLoaded = false;
}

}  // namespace QuoteStore
