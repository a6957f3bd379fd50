/*
 * Builds the level-2 reply areas over one quote store and ties each reply role name to the area
 * method that reads it. A reply comes in through TDataRoles, passes a small adapter made in
 * AttachHandlers and ends in the quote, stream, list or history area. The list area writes quote
 * objects through callbacks, and the history area sends its own requests through another. These
 * lambdas hold plain references to the store, the roles and this object, which must therefore
 * outlive any event that can still run them.
 */
#include "L2QuoteStore/module/L2Feeds.h"

#include "L2QuoteStore/quotes/L2QuoteData.h"

#include "QuoteStore/module/QuoteStore.h"
#include "QuoteStore/wire/DataRoles.h"

#include <initializer_list>

namespace L2QuoteStore {

namespace {

// Gives the list area its two ways of writing into quote objects, so that the lookup and the
// checks on its result stay here. The lambdas keep the store by reference and look the object up
// anew on each call.
TL2QuoteObjectWriters QuoteObjectWriters(QuoteStore::TQuoteStore& store)
{
    return {.setDDERow =
                [&store](const TStockDDEItem& row) {
                    // A row whose code has no level-2 stock object is dropped.
                    if (const auto stock = FindL2Stock(store, row.CodeNum))
                        stock->SetStockDDEItem(row);
                },
            .setPreName =
                [&store](int codeNum, const QString& preName) {
                    // The shared empty object is left out: a name written there would show up for
                    // every code that has no quote object of its own.
                    if (const auto stock = store.GetStockData(codeNum); stock && stock != store.NilStockData())
                        stock->SetPreName(preName);
                }};
}

}  // namespace

// The members are built in the order of their declaration, so leaveOrders_ exists before streams_
// takes a reference to it. The streams area writes the cancelled orders there, and LeaveOrders()
// hands out the same object.
TL2Feeds::TL2Feeds(QuoteStore::TQuoteStore& store, QuoteStore::TDataRoles& roles)
    : quotes_(store),
      streams_(store, leaveOrders_),
      lists_(store, QuoteObjectWriters(store)),
      history_(store, [&roles](const QString& role, const QString& params) { roles.Send(role, params); })
{
    // Last, when all areas exist, because the handlers call into them through this.
    AttachHandlers(roles);
}

void TL2Feeds::AttachHandlers(QuoteStore::TDataRoles& roles)
{
    // Each role gets its own copy of the handler, since the parameter is gone by the time a reply
    // comes. The names are the keys of the roles, so their spelling and case must agree with the
    // role table.
    const auto attach = [&roles](std::initializer_list<const char*> names, auto handler) {
        for (const char* name : names)
            roles.Attach(QLatin1String(name), [handler](const qpl::TDMessage& reply) { handler(reply); });
    };
    using Reply = const qpl::TDFieldSet&;
    // Both names lead to one method, and the adapter passes on the reply alone, without the role
    // name. A handler that must tell the exchanges apart has to do so from the reply's fields.
    attach({"QPL_HQ_L2Now", "QPL_SZHQ_L2Now"}, [this](Reply r) { quotes_.OnL2NowReply(r); });
    attach({"QPL_HQ_INDEXNOWL2", "QPL_SZHQ_INDEXNOWL2"}, [this](Reply r) { quotes_.OnL2IndexNowReply(r); });
    attach({"QPL_HQ_L2RealMin", "QPL_SZHQ_L2RealMin"}, [this](Reply r) { quotes_.OnL2RealMinReply(r); });
    attach({"QPL_HQ_L2IndexRealMin"}, [this](Reply r) { quotes_.OnL2IndexRealMinReply(r); });

    attach({"QPL_HQ_DEALL2", "QPL_SZHQ_DEALL2"}, [this](Reply r) { streams_.OnDealL2Reply(r); });
    attach({"QPL_HQ_BIGDEALL2", "QPL_SZHQ_BIGDEALL2"}, [this](Reply r) { streams_.OnBigDealL2Reply(r); });
    attach({"QPL_HQ_ORDERQUEUELB2", "QPL_SZHQ_ORDERQUEUELB2"}, [this](Reply r) { streams_.OnOrderQueueBuyReply(r); });
    attach({"QPL_HQ_ORDERQUEUELS2", "QPL_SZHQ_ORDERQUEUELS2"}, [this](Reply r) { streams_.OnOrderQueueSellReply(r); });
    attach({"QPL_HQ_ORDERQUEUELBIGB2", "QPL_SZHQ_ORDERQUEUELBIGB2"},
           [this](Reply r) { streams_.OnBigOrderQueueBuyReply(r); });
    attach({"QPL_HQ_ORDERQUEUELBIGS2", "QPL_SZHQ_ORDERQUEUELBIGS2"},
           [this](Reply r) { streams_.OnBigOrderQueueSellReply(r); });
    attach({"QPL_HQ_LEAVEORDERL2", "QPL_SZHQ_LEAVEORDERL2"}, [this](Reply r) { streams_.OnLeaveOrderReply(r); });
    attach({"QPL_HQ_ORDERDATABUY"}, [this](Reply r) { streams_.OnOrderDataBuyReply(r); });
    attach({"QPL_HQ_ORDERDATASELL"}, [this](Reply r) { streams_.OnOrderDataSellReply(r); });
    attach({"QPL_HQ_ORDERDATACXL"}, [this](Reply r) { streams_.OnOrderDataCancelReply(r); });
    attach({"QPL_HQ_L2DealEx", "QPL_SZHQ_L2DealEx"}, [this](Reply r) { streams_.OnL2DealExReply(r); });

    attach({"QPL_HQ_SORTL2", "QPL_SZHQ_SORTL2"}, [this](Reply r) { lists_.OnSortReply(r); });
    attach({"QPL_HQ_BigSort"}, [this](Reply r) { lists_.OnBigSortReply(r); });
    attach({"QPL_HQ_BigNow"}, [this](Reply r) { lists_.OnBigNowReply(r); });
    attach({"QPL_HQ_L2DDEDATA"}, [this](Reply r) { lists_.OnDDESortReply(r); });
    attach({"QPL_HQ_L2DDEDATATYPE"}, [this](Reply r) { lists_.OnDDETypeReply(r); });
    attach({"QPL_SZ_HQ_STOCKPRENAME"}, [this](Reply r) { lists_.OnPreNameReply(r); });
    attach({"QPL_SZHQ_STOCKPRENAMELIST"}, [this](Reply r) { lists_.OnPreNameListReply(r); });

    // The plain and the _DAYCOUNT roles share a handler here and in the next three groups, so four
    // role names fill one kind of history.
    attach({"QPL_HQ_L2para", "QPL_SZHQ_L2para", "QPL_HQ_L2para_DAYCOUNT", "QPL_SZHQ_L2para_DAYCOUNT"},
           [this](Reply r) { history_.OnParaHisReply(r); });
    attach({"QPL_HQ_DDEL2", "QPL_SZHQ_DDEL2", "QPL_HQ_DDEL2_DAYCOUNT", "QPL_SZHQ_DDEL2_DAYCOUNT"},
           [this](Reply r) { history_.OnDDEHisReply(r); });
    attach({"QPL_HQ_MAINHOLDL2", "QPL_SZHQ_MAINHOLDL2", "QPL_HQ_MAINHOLDL2_DAYCOUNT", "QPL_SZHQ_MAINHOLDL2_DAYCOUNT"},
           [this](Reply r) { history_.OnMainHoldHisReply(r); });
    attach({"QPL_HQ_DISPERSEHOLDL2", "QPL_SZHQ_DISPERSEHOLDL2", "QPL_HQ_DISPERSEHOLDL2_DAYCOUNT",
            "QPL_SZHQ_DISPERSEHOLDL2_DAYCOUNT"},
           [this](Reply r) { history_.OnDispHoldHisReply(r); });
    attach({"QPL_HQ_OREDERSTATL2", "QPL_SZHQ_OREDERSTATL2"}, [this](Reply r) { history_.OnOrderStatReply(r); });
    attach({"QPL_HQ_DDERSTATL2", "QPL_SZHQ_DDERSTATL2"}, [this](Reply r) { history_.ReceiveQPL_HQ_L2DDEStat(r); });
    attach({"QPL_HQ_MAINHOLDSTATL2", "QPL_SZHQ_MAINHOLDSTATL2"},
           [this](Reply r) { history_.ReceiveQPL_HQ_L2MainHoldStat(r); });
    attach({"QPL_HQ_DISPERSEHOLDStatL2", "QPL_SZHQ_DISPERSEHOLDStatL2"},
           [this](Reply r) { history_.ReceiveQPL_HQ_L2DispHoldStat(r); });
}

}  // namespace L2QuoteStore
