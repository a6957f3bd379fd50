/*
 * Gives the data module its own forms of the request builders. Each member hands message, text and
 * sequence name unchanged to the namespace function of the same name and adds the module's market
 * type conversion. The calls are qualified with QuoteStore:: because inside a member the plain
 * name finds the member first and hides the namespace function.
 */
#include "QuoteStore/module/QuoteStore.h"

#include "QuoteStore/wire/ParamBuilders.h"
#include "QuoteStore/wire/detail/QplProxy.h"

#include "ZorPlugInterface/contract/ServiceGlobals.h"

namespace QuoteStore {

namespace {

// The returned function keeps a reference to store and must not outlive it. The members below pass
// it as a temporary, which lives until the builder returns.
TToServerMarketType ConversionOf(TQuoteStore& store)
{
    return [&store](int marketType) { return store.ConvertZORtoQPLMarketType(marketType); };
}

}  // namespace

void TQuoteStore::QPLAPPParamEvent(qpl::TDMessage& msg, const QString& params, const QString& seqName)
{
    QuoteStore::QPLAPPParamEvent(msg, params, seqName, ConversionOf(*this));
}

void TQuoteStore::QPL_REQ_APPParamEvent(qpl::TDMessage& msg, const QString& params, const QString& seqName)
{
    QuoteStore::QPL_REQ_APPParamEvent(msg, params, seqName, ConversionOf(*this));
}

void TQuoteStore::HISDATA_APPParamEvent(qpl::TDMessage& msg, const QString& params, const QString& seqName)
{
    QuoteStore::HISDATA_APPParamEvent(msg, params, seqName, ConversionOf(*this));
}

void TQuoteStore::HISDATA_APPParamEventEX(qpl::TDMessage& msg, const QString& params, const QString& seqName)
{
    QuoteStore::HISDATA_APPParamEventEX(msg, params, seqName, ConversionOf(*this));
}

void TQuoteStore::HISDATACount_APPParamEvent(qpl::TDMessage& msg, const QString& params, const QString& seqName)
{
    QuoteStore::HISDATACount_APPParamEvent(msg, params, seqName, ConversionOf(*this));
}

void TQuoteStore::HISDATA_DATALIST_APPParamEvent(qpl::TDMessage& msg, const QString& params,
                                                 const QString& seqName)
{
    QuoteStore::HISDATA_DATALIST_APPParamEvent(msg, params, seqName, ConversionOf(*this));
}

bool TQuoteStore::SetQPLProxy()
{
    // A null settings pointer is accepted: the called function reports it and returns false.
    return QuoteStore::SetQPLProxy(qplProxy_, ZorPlugInterface::ProxyInfo.get().get());
}

}  // namespace QuoteStore
