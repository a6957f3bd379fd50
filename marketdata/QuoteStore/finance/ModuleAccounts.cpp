// The data module's financial operations, forwarded to its account feed.

#include "QuoteStore/module/QuoteStore.h"

#include "QuoteStore/finance/detail/AccountFeed.h"

namespace QuoteStore {

// Starts three downloads in a row. Each call returns at once, so none waits for the one before it,
// and the files may arrive in a different order.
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

void TQuoteStore::SendAccountData(const QString& codeNumText)
{
    accountFeed_->SendAccountData(codeNumText);
}

void TQuoteStore::SendAccountDataOfCodeTexts(const QString& codeTexts)
{
    accountFeed_->SendAccountDataOfCodeTexts(codeTexts);
}

void TQuoteStore::SendAllAccountEPSData()
{
    accountFeed_->SendAllAccountEPSData();
}

// Goes straight to the loader, past the feed's receive events, and returns whether the packet was
// accepted.
bool TQuoteStore::InitStockAccountData(QByteArrayView packet)
{
    return accountFeed_->Loader().InitStockAccountData(packet);
}

// Loads the financial dataset from its local copy, so this overload needs no download.
bool TQuoteStore::InitStockAccountData()
{
    return accountFeed_->Loader().InitStockAccountDataFromFile(FinancialLocalFile());
}

bool TQuoteStore::InitOtherAccountData(QByteArrayView packet)
{
    return accountFeed_->Loader().InitOtherAccountData(packet);
}

// Here the caller names the file, whereas the financial overload without arguments fills in its
// own local copy.
bool TQuoteStore::InitOtherAccountData(const QString& fileName)
{
    return accountFeed_->Loader().InitOtherAccountDataFromFile(fileName);
}

bool TQuoteStore::ReceiveAccountData(int codeNum, QByteArrayView record)
{
    return accountFeed_->Loader().ReceiveAccountData(codeNum, record);
}

bool TQuoteStore::ReciveHqAccountEPSData(QByteArrayView list)
{
    return accountFeed_->Loader().ReciveHqAccountEPSData(list);
}

}  // namespace QuoteStore
