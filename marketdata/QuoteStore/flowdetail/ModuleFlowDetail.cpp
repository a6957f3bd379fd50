// The data module's funds-flow detail and history operations: forwarded to
// the detail feed (see flowdetail/detail/FlowDetailFeed.h).

#include "QuoteStore/module/QuoteStore.h"

#include "QuoteStore/flowdetail/FlowDetailFeed.h"

#include <QHash>

namespace QuoteStore {

// The page's address number goes along here because the live detail is kept per page: a later
// close or unsubscribe names the same number.
void TQuoteStore::SendZjFlowsNowRealData(int addressNo, int codeNum, int marketType)
{
    flowDetailFeed_->SendZjFlowsNowRealData(addressNo, codeNum, marketType);
}

void TQuoteStore::SendCloseZjFlowsData(int addressNo, unsigned mask)
{
    flowDetailFeed_->SendCloseZjFlowsData(addressNo, mask);
}

void TQuoteStore::UnsubZjFlowsNowRealData(int addressNo)
{
    flowDetailFeed_->UnsubZjFlowsNowRealData(addressNo);
}

// The history and statistics requests drop the address number, so the feed gets only the security
// and can't tell which page asked.
void TQuoteStore::SendZjFlowsDayHisData(int /*addressNo*/, int codeNum, int marketType)
{
    flowDetailFeed_->SendZjFlowsDayHisData(codeNum, marketType);
}

void TQuoteStore::SendZjFlowsMinHisData(int /*addressNo*/, int codeNum, int marketType)
{
    flowDetailFeed_->SendZjFlowsMinHisData(codeNum, marketType);
}

void TQuoteStore::SendZjFlowsDPFXHisData(int kind, int codeNum, int serverMarketType)
{
    flowDetailFeed_->SendZjFlowsDPFXHisData(kind, codeNum, serverMarketType);
}

void TQuoteStore::SendFundFlowStat(int /*addressNo*/, int codeNum, int marketType)
{
    flowDetailFeed_->SendFundFlowStat(codeNum, marketType);
}

void TQuoteStore::SendAreaFundStat(int /*addressNo*/, int dateA, int dateB, int codeNum, int marketType)
{
    flowDetailFeed_->SendAreaFundStat(dateA, dateB, codeNum, marketType);
}

// Area-fund requests go through the history request builder unchanged, so a change to
// HISDATA_APPParamEventEX changes them too.
void TQuoteStore::AREAFUND_DATALIST_APPParamEvent(qpl::TDMessage& msg, const QString& params, const QString& seqName)
{
    HISDATA_APPParamEventEX(msg, params, seqName);
}

// Ends a list's subscription when only its role name is known. A role outside the table is
// ignored.
void TQuoteStore::UnsubscribeZjFlowsList(const QString& role)
{
    using TUnsubscribe = void (TQuoteStore::*)();
    // Built once, on the first call, and shared by later ones. That works because it holds member
    // pointers and no object; the store comes in at the call below.
    static const QHash<QString, TUnsubscribe> lists = {
        {QStringLiteral("QPL_HQ_L2BKFINADATA"), &TQuoteStore::UnsubZjFlowsBKFXData},
        {QStringLiteral("QPL_HQ_L2GGFINADATA"), &TQuoteStore::UnsubZjFlowsGGFXData},
        {QStringLiteral("QPL_HQ_ZF_ZLZC"), &TQuoteStore::UnsubZjFlowsZLZCData},
        {QStringLiteral("QPL_HQ_ZF_LXZC"), &TQuoteStore::UnsubZjFlowsLXZCData},
        {QStringLiteral("QPL_HQ_ZF_ZJLR"), &TQuoteStore::UnsubZjFlowsZJLRData},
        {QStringLiteral("QPL_HQ_ZF_LRLD"), &TQuoteStore::UnsubZjFlowsLRLDData},
        {QStringLiteral("QPL_HQ_ZF_DPFX"), &TQuoteStore::UnsubZjFlowsDPFXData},
    };
    // For a missing role value() gives a null member pointer, which fails the test, so nothing is
    // called.
    if (const TUnsubscribe unsubscribe = lists.value(role))
        (this->*unsubscribe)();
}

}  // namespace QuoteStore
