/*
 * Reads A+H deal replies through the decoder of the extended list, in which no field is required,
 * and turns a failed read into EAbort once the guard has handled it.
 */
#include "QuoteStore/feed/detail/AHDealReply.h"

#include "QuoteStore/feed/detail/DealReply.h"

#include "ZorPlugInterface/contract/Guard.h"
#include "classlib/Application.h"
#include "qpl/FieldSet.h"

namespace QuoteStore {

namespace {

const QString ExtendedList = QStringLiteral("AH_DealDataSeq");

template <typename Decode>
TDealDataList LoggedDeals(Decode decode)
{
    TDealDataList deals;
    // An exception, not an empty list, has to leave here: the caller would put an empty list in
    // place of the held deals.
    if (!ZorPlugInterface::RunGuarded(QStringLiteral("QuoteStore"), QStringLiteral("QuoteStoreUnit"),
                                      QStringLiteral("ConvertStreamToAHStockDealData"), [&] { deals = decode(); }))
        throw classlib::EAbort();
    return deals;
}

}  // namespace

TDealDataList ConvertQPLToAHStockDealData(const qpl::TDFieldSet& reply)
{
    return LoggedDeals([&] {
        // The deal request's list has the extended list's entries.
        const QString list = QStringLiteral("DealData_List");
        qpl::TDFieldSet extended;
        // Under the extended name an absent FlagMoment or DealCount reads as 0 instead of
        // throwing. Without the list the set stays empty and no deals result.
        if (reply.IsHasField(list))
            extended.AddSequence(ExtendedList, reply.GetSequence(list));
        return ConvertQPLToStockDealDataEX(extended);
    });
}

TDealDataList ConvertQPLToAHStockDealDataEX(const qpl::TDFieldSet& reply)
{
    return LoggedDeals([&] { return ConvertQPLToStockDealDataEX(reply); });
}

}  // namespace QuoteStore
