/*
 * Finds out which part of a level-2 history is missing and asks the server for it. The public
 * senders choose a kind and its options and go through RequestHistory to AskForHistory, which may
 * first read a page of the local file. The newest end is completed first, and older records are
 * asked for only when the info already says the history is up to date. One call sends at most one
 * request, so a long history is filled by repeated calls.
 */
#include "L2QuoteStore/historyfeed/detail/L2HistoryKinds.h"

#include "L2QuoteStore/quotes/L2QuoteData.h"
#include "L2QuoteStore/wire/L2ReplyFields.h"

#include "QuoteStore/codes/CodeNumbers.h"
#include "QuoteStore/module/QuoteStore.h"
#include "QuoteStore/quotes/QuoteContext.h"
#include "QuoteStore/quotes/BaseData.h"

#include "ZorShare100/TimeUtil.h"

namespace L2QuoteStore {

namespace {

// Stands in the place of the end date in a count request, as in "20240315|-250|" followed by the
// code.
constexpr int DaysBack = -250;

// The newest held date that is not the trading date's; 0 without one.
template <typename Item>
std::int32_t NewestPastDate(const std::vector<Item>& items, std::int32_t recDate)
{
    // Searches from the newest end, so the items must be oldest first. With 20240313, 20240314 and
    // 20240315 held and recDate 20240315 the result is 20240314: the running day's record does not
    // show that the days before it are complete.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if (it->Date != recDate)
            return L2PlainDate(it->Date);
    }
    return 0;
}

}  // namespace

TL2HistoryFeed::TL2HistoryFeed(QuoteStore::TQuoteStore& store, TL2RoleSend send)
    : store_(store), send_(std::move(send))
{
}

std::optional<TL2HistoryFeed::TL2Stock> TL2HistoryFeed::L2Stock(int codeNum) const
{
    if (codeNum == 0)
        return std::nullopt;
    std::shared_ptr<TL2StockData> object = FindL2Stock(store_, codeNum);
    if (!object)
        return std::nullopt;
    // Fetched before the return, which moves object away.
    std::shared_ptr<TL2HisData2> history = object->L2HisData();
    return TL2Stock{std::move(object), std::move(history)};
}

std::unique_lock<std::recursive_mutex> TL2HistoryFeed::HistoryLock(TL2HisKind kind, const TL2Stock& stock) const
{
    // The lock is already held when returned, and the caller must keep it in a variable, as
    // dropping it unlocks at once.
    return kind == TL2HisKind::DDE ? std::unique_lock(store_.ModuleLock) : std::unique_lock(stock.object->ObjectLock());
}

// The next older page of the kind's day file into the history; false while
// the file is not read whole.
template <TL2HisKind Kind>
bool TL2HistoryFeed::ReadNextPage(const TL2Stock& stock)
{
    using Traits = TL2HistoryTraits<Kind>;
    if constexpr (Traits::DayFile.has_value()) {
        // Looks the flag up afresh each time, because reading a page can change it.
        const auto readWhole = [&] { return stock.object->GetHisDataInfo()[*Traits::DayFile].HaveLoadAllData; };
        if (readWhole())
            return true;
        // A page that could not be read leaves the paging as it was: the next request reads it.
        stock.history->ReadOlderDayPage(Kind);
        return readWhole();
    }
    return true;
}

// A held date that is no day (a damaged record) is logged and sends nothing.
template <TL2HisKind Kind>
void TL2HistoryFeed::RequestHistory(int codeNum, THistoryPeriod period, int marketType, TL2HistoryAsk ask)
{
    RunL2Handler(QLatin1String(TL2HistoryTraits<Kind>::Request),
                 [&] { AskForHistory<Kind>(codeNum, period, marketType, ask); });
}

template <TL2HisKind Kind>
void TL2HistoryFeed::AskForHistory(int codeNum, THistoryPeriod period, int marketType, TL2HistoryAsk ask)
{
    using Traits = TL2HistoryTraits<Kind>;
    const auto stock = L2Stock(codeNum);
    if (!stock || !IsDayPeriod(period))
        return;
    if (marketType < 0)
        marketType = store_.GetMarketType(codeNum);
    const bool shanghai = store_.IsShByType(marketType);
    // Markets other than Shanghai use the Shenzhen roles, but only for kinds that allow it; for
    // the others the call ends here.
    if (!shanghai && !Traits::ShenzhenTakesOtherMarkets && !store_.IsSzByType(marketType))
        return;
    const QString code = QuoteStore::MakeRequestKey(marketType, QuoteStore::IntCodeNumToStr(codeNum));
    const auto send = [&](const char* shRole, const char* szRole, std::int32_t from, std::int32_t to) {
        send_(QLatin1String(shanghai ? shRole : szRole), QStringLiteral("%1|%2|%3").arg(from).arg(to).arg(code));
    };
    IL2HisData2& history = *stock->history;
    if (Traits::HeldNotice && !ask.quiet && !Traits::Items(history, period)->empty())
        QuoteStore::PostChange(*Traits::HeldNotice, codeNum);
    // While pages remain in the file nothing is sent, and the caller has to ask again.
    if (ask.loadLocal && !ReadNextPage<Kind>(*stock))
        return;

    const std::int32_t recDate = store_.GetRecDate();
    // The items first: reading them may read the file, which sets the info.
    const auto items = Traits::Items(history, period);
    THisDataInfo info = Traits::Info(history, period);
    if (!info.UpToDate) {
        const std::int32_t lastDate = NewestPastDate(*items, recDate);
        // No past day is held, so the request counts back from the trading date.
        if (lastDate == 0) {
            send(Traits::ShCount, Traits::SzCount, recDate, DaysBack);
        } else if (ZorShare100::TTimeUtil::AbsValidDaysBetween(lastDate, recDate) < 1) {
            // Nothing is missing, so the info is marked instead of sending a request. The updated
            // copy feeds the notice test below; older records wait for the next call.
            const auto lock = HistoryLock(Kind, *stock);
            const TL2StopBit reachesLatest{ReachesLatestFlag, 0};
            info = ApplyStopBits<Kind>(history, period, {&reachesLatest, 1});
        } else {
            // Starts at the newest past day held and fills the gap up to the trading date.
            send(Traits::ShRange, Traits::SzRange, lastDate, recDate);
        }
    } else if (!info.NoOlderData && (ask.loadLocal || !Traits::OlderHistoryNeedsLocalLoad) && !items->empty()) {
        // Continues backwards from the oldest record, which is why an empty history must not get
        // here.
        send(Traits::ShCount, Traits::SzCount, L2PlainDate(items->front().Date), DaysBack);
    }
    if (Traits::CompleteNotice && info.UpToDate && info.NoOlderData)
        QuoteStore::PostChange(*Traits::CompleteNotice, codeNum);
}

void TL2HistoryFeed::SendParaL2Data(int codeNum, THistoryPeriod period, int marketType, bool loadLocal)
{
    // quiet keeps its default of true, so no notice of a held history is posted.
    RequestHistory<TL2HisKind::Para>(codeNum, period, marketType, {.loadLocal = loadLocal});
}

void TL2HistoryFeed::SendHQ_DDEL2Data(int codeNum, THistoryPeriod period, int marketType, bool loadLocal)
{
    RequestHistory<TL2HisKind::DDE>(codeNum, period, marketType, {.loadLocal = loadLocal});
}

void TL2HistoryFeed::SendHQ_L2MainHoldData(int codeNum, THistoryPeriod period, int marketType, bool quiet)
{
    // loadLocal stays false, so holdings requests read no local page first.
    RequestHistory<TL2HisKind::MainHold>(codeNum, period, marketType, {.quiet = quiet});
}

void TL2HistoryFeed::SendHQ_L2DisperseHoldData(int codeNum, THistoryPeriod period, int marketType, bool quiet)
{
    RequestHistory<TL2HisKind::DispHold>(codeNum, period, marketType, {.quiet = quiet});
}

}  // namespace L2QuoteStore
