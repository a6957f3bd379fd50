// The data module's history requests: each forwards to the history feed.

#include "QuoteStore/module/QuoteStore.h"

#include "QuoteStore/historyfeed/detail/HistoryFeed.h"

namespace QuoteStore {

// A negative market type is resolved here only to choose between files and server. The original
// value is passed on, and the request code resolves it again.
bool TQuoteStore::SendHistoryData(int codeNum, THistoryPeriod period, int marketType, bool spare, bool olderPages)
{
    // The other markets' history comes as files.
    if (IsMulMarketByType(marketType < 0 ? GetMarketType(codeNum) : marketType))
        return ReqDscHistoryData(codeNum, period, marketType, spare);
    return RequestHistoryData(codeNum, period, marketType, spare, olderPages);
}

bool TQuoteStore::RequestHistoryData(int codeNum, THistoryPeriod period, int marketType, bool /*spare*/,
                                     bool olderPages)
{
    return historyFeed_->Requests().RequestHistoryData(codeNum, period, marketType, olderPages);
}

// The dates are ignored: the request is a fixed block of the newest 250 days.
void TQuoteStore::SendHistoryData_special(int codeNum, int /*begin*/, int /*end*/)
{
    historyFeed_->Requests().SendHistoryData_special(codeNum);
}

// begin and end decide only whether to ask, not what is asked for. A security with no held days is
// left alone, since NeedsSupply is false for it.
void TQuoteStore::SupplyHistoryData(int codeNum, int begin, int /*spare*/, int end)
{
    if (historyFeed_->Requests().NeedsSupply(codeNum, begin, end))
        SendHistoryData_special(codeNum, begin, end);
}

void TQuoteStore::SendHQ_HisReal(int codeNum, int /*spare*/, bool /*spareFlag*/, const QString& dates, int marketType)
{
    historyFeed_->Requests().SendHQ_HisReal(codeNum, dates, marketType);
}

// The market type goes on unresolved, because the request code gives -1 a meaning of its own here.
void TQuoteStore::SendHQ_AhHisReal(int codeNum, int /*spare*/, bool /*spareFlag*/, const QString& dates,
                                   int marketType)
{
    historyFeed_->Requests().SendHQ_AhHisReal(codeNum, dates, marketType);
}

void TQuoteStore::ReceiveQPLHistoryData(int codeNum, THisDataType type, const qpl::TDMessage& msg, int marketType)
{
    historyFeed_->ReceiveQPLHistoryData(codeNum, type, msg, marketType);
}

}  // namespace QuoteStore
