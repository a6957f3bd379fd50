/*
 * Free functions through which the quote objects reach the current data module, the local history
 * files and the notice service. The service pointer is looked up anew on each call and tested
 * first. A missing service therefore gives a neutral value, or no action for PostChange, rather
 * than a failure.
 */
#include "QuoteStore/quotes/QuoteContext.h"

#include "QuoteStore/files/LocatDBOper.h"
#include "QuoteStore/module/QuoteStore.h"
#include "QuoteStore/quotes/BaseData.h"

#include "ZorPlugInterface/packages/NoticeBus.h"
#include "ZorShare100/TimeUtil.h"

namespace QuoteStore {

namespace {

constexpr int CompositeIndexCodeNum = 1;

}  // namespace

TLevel2Rights CurrentLevel2Rights()
{
    const auto module = QuoteStore5.get();
    return module ? module->Level2Rights() : TLevel2Rights{};
}

std::int32_t CompositeIndexMoment()
{
    const auto module = QuoteStore5.get();
    return module ? module->GetIndexData(CompositeIndexCodeNum)->GetMoment() : 0;
}

int CompositeIndexSlot()
{
    // With no module the moment passed on is 0. Callers that divide by the slot have to check that
    // it is positive, as TStockData::InputGridData does.
    return ZorShare100::TTimeUtil::MomentToOffset(CompositeIndexMoment());
}

std::int32_t CurrentRecDate()
{
    const auto module = QuoteStore5.get();
    return module ? module->GetRecDate() : 0;
}

bool CurrentSecurityIsAHCode()
{
    const auto module = QuoteStore5.get();
    return module && module->IsAHCode(module->GetCurCodeNum());
}

int HintAddressNo(int kind)
{
    const auto module = QuoteStore5.get();
    return module ? module->MineHintAddNo(kind) : 0;
}

THisData ReadLocalHistory(std::int32_t codeNum, std::int32_t marketType, THistoryPeriod period)
{
    THisData items;
    const auto files = FLocatDB.get();
    if (!files)
        return items;
    // The four minute periods share one load call, and Default and Custom read the same file as
    // Day. A value outside the listed cases leaves the result empty.
    switch (period) {
    case THistoryPeriod::Week:
        files->LoadHisWeekDataFile(codeNum, marketType, items);
        break;
    case THistoryPeriod::Month:
        files->LoadHisMonthDataFile(codeNum, marketType, items);
        break;
    case THistoryPeriod::Min5:
    case THistoryPeriod::Min15:
    case THistoryPeriod::Min30:
    case THistoryPeriod::Min60:
        files->LoadMinHisDataFile(codeNum, marketType, items);
        break;
    case THistoryPeriod::Default:
    case THistoryPeriod::Day:
    case THistoryPeriod::Custom:
        files->LoadHisDataFile(codeNum, marketType, items);
        break;
    default:
        break;
    }
    return items;
}

void PostChange(ZorCommandKey::TChangeKey key, std::int32_t value)
{
    if (const auto notices = ZorPlugInterface::DownDataNoticeServices.get())
        notices->AddNotice(key, value);
}

}  // namespace QuoteStore
