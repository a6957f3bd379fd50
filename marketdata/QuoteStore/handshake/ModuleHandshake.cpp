// The handshake operations of the data module.
#include "QuoteStore/handshake/Handshake.h"
#include "QuoteStore/module/QuoteStore.h"

namespace QuoteStore {

// Takes the same path as TimeRequestQplInit, so a change there affects both calls.
void TQuoteStore::RequestQplInit()
{
    TimeRequestQplInit();
}

// Like the calls below, it needs handshake_ to be set beforehand.
void TQuoteStore::TimeRequestQplInit()
{
    handshake_->TimeRequestQplInit();
}

void TQuoteStore::ChkAndCloseCshForm()
{
    handshake_->ChkAndCloseCshForm();
}

void TQuoteStore::RegistData()
{
    handshake_->RegistData();
}

bool TQuoteStore::SendInitNotice()
{
    return handshake_->SendInitNotice();
}

}  // namespace QuoteStore
