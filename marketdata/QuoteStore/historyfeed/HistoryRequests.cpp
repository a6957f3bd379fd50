/*
 * Decides, for one security and period, whether the held bars are enough or the history service
 * must be asked, and writes the request text. RequestHistoryData resolves the security into a
 * TTarget, adds its quote object and history, and hands it to the day, week/month or minute path.
 * The day path may first merge older bars from the local file into that object. Texts leave
 * through send_ under a role name; the bool results tell only whether something was sent, as bars
 * arrive later through the feed. The date checks rely on bars being held oldest first.
 */
#include "QuoteStore/historyfeed/detail/HistoryRequests.h"

#include "QuoteStore/codes/CodeNumbers.h"
#include "QuoteStore/codes/MarketClass.h"
#include "QuoteStore/files/LocatDBOper.h"
#include "QuoteStore/history/detail/QuoteHistory.h"
#include "QuoteStore/module/QuoteStore.h"
#include "QuoteStore/module/detail/StoreNames.h"
#include "QuoteStore/quotes/BaseData.h"
#include "QuoteStore/quotes/QuoteContext.h"

#include "ZorShare100/TimeUtil.h"

#include <QStringList>

#include <mutex>

namespace QuoteStore {

namespace {

// A+H minute bars are asked up to the Hong Kong close.
constexpr int HongKongClose = 160000;

// Date may carry NoOlderDataMark on top of the day; the remainder drops it, so marked and plain
// items compare alike.
int DateOf(const THisDataItem& item)
{
    return static_cast<int>(item.Date % NoOlderDataMark);
}

QString RangeText(int begin, int end, const QString& key)
{
    return QStringLiteral("%1|%2|%3").arg(begin).arg(end).arg(key);
}

// The minus sign belongs to the text, so count is passed positive: base 20240315 and count 450
// give "20240315|-450|key".
QString CountText(int base, int count, const QString& key)
{
    return QStringLiteral("%1|-%2|%3").arg(base).arg(count).arg(key);
}

bool WeekdaysBetween(int date, int today)
{
    return ZorShare100::TTimeUtil::AbsValidDaysBetween(date, today) > 0;
}

}  // namespace

int NewestDateBefore(const THisData& items, int today)
{
    // Searching from the back makes the first date other than today the newest. Today's bar is
    // passed over because it does not show that earlier days are complete: 20240313, 20240314,
    // 20240315 with today 20240315 give 20240314.
    for (auto item = items.rbegin(); item != items.rend(); ++item)
        if (DateOf(*item) != today)
            return DateOf(*item);
    return 0;
}

int MinuteBaseDate(int moment, int today)
{
    // Today 20240315 and moment 143025 give 315 x 10000 + 1430 = 3151430, that is 03-15 14:30;
    // year and seconds fall away.
    return today % 10000 * 10000 + moment / 100;
}

// One security resolved for a request. TargetOf leaves object and his null; RequestHistoryData
// fills them before any path that reads held bars.
struct THistoryRequests::TTarget {
    int codeNum = 0;
    int marketType = 0;
    QString key;
    THistorySide side = THistorySide::Shanghai;
    bool isAH = false;
    std::shared_ptr<TBaseData> object;
    IHisData2Ptr his;
    int today = 0;
};

THistoryRequests::THistoryRequests(TQuoteStore& store, THistorySender send) : store_(store), send_(std::move(send)) {}

THistoryRequests::TTarget THistoryRequests::TargetOf(int codeNum, int marketType) const
{
    TTarget target;
    target.codeNum = codeNum;
    // Must come before the key and the side, which are both built from the resolved type and not
    // from the raw argument.
    target.marketType = marketType < 0 ? store_.GetMarketType(codeNum) : marketType;
    target.key = MakeRequestKey(target.marketType, IntCodeNumToStr(codeNum));
    target.isAH = store_.IsAHCodeByType(target.marketType);
    // For an A+H security the exchange is found from the code, for others from the market type.
    if (target.isAH)
        target.side = store_.IsSHAH(codeNum) ? THistorySide::ShanghaiAH : THistorySide::ShenzhenAH;
    else
        target.side = store_.IsShByType(target.marketType) ? THistorySide::Shanghai : THistorySide::Shenzhen;
    target.today = store_.GetRecDate();
    return target;
}

void THistoryRequests::Send(THistoryAsk ask, const TTarget& target, const QString& params) const
{
    send_(HistoryRoleName(ask, target.side), params);
}

// Only the day path looks at olderPages; weeks and months ask for older bars on their own, and
// minutes ask for a fixed block.
bool THistoryRequests::RequestHistoryData(int codeNum, THistoryPeriod period, int marketType, bool olderPages)
{
    TTarget target = TargetOf(codeNum, marketType);
    if (store_.IsIndexCodeByType(target.marketType)) {
        const auto index = store_.GetIndexData(codeNum);
        target.his = index->GetHistoryData(period);
        target.object = index;
    } else {
        const auto stock = store_.GetStockData(codeNum);
        target.his = stock->GetHistoryData(period);
        target.object = stock;
    }
    switch (period) {
    case THistoryPeriod::Day:
        return RequestDays(target, olderPages);
    case THistoryPeriod::Week:
    case THistoryPeriod::Month:
        return RequestWeeksOrMonths(target, period);
    case THistoryPeriod::Min5:
    case THistoryPeriod::Min15:
    case THistoryPeriod::Min30:
    case THistoryPeriod::Min60:
        return RequestMinutes(target);
    // Other periods have no request, so the change is posted at once and the answer is false.
    default:
        PostChange(ZorCommandKey::CKHisData, codeNum);
        return false;
    }
}

bool THistoryRequests::PageDayFile(const TTarget& target)
{
    TBaseData& object = *target.object;
    THisData page;
    // Without a file store the page stays empty and is handled like a file with no pages left.
    if (const auto files = FLocatDB.get())
        files->LoadHisDataFile(target.codeNum, target.marketType, page);
    if (page.empty()) {
        // The save thread records what it wrote in the same state: change it
        // under the object lock, as the file layer does.
        std::lock_guard objectLock(object.ObjectLock());
        // Entry 0 is the one RequestDays checks for the day file. Setting HaveLoadAllData ends the
        // paging, so later calls go on to the server.
        THisDataInfoEX info = object.GetHisDataInfo();
        info[0].HaveLoadAllData = true;
        info[0].IsTheFirstLoad = true;
        object.SetHisDataInfo(info);
    } else {
        // ModuleLock is taken before the object lock, and both are held for the whole merge. Keep
        // this order: taking them the other way round on another thread could deadlock.
        std::lock_guard moduleLock(store_.ModuleLock);
        std::lock_guard objectLock(object.ObjectLock());
        MergeHistoryData(object, page, store_.HisSaveQueue());
    }
    return object.GetHisDataInfo()[0].HaveLoadAllData;
}

bool THistoryRequests::RequestDays(const TTarget& target, bool olderPages)
{
    // Held pages are used up before the server is asked: while the file has more, this call only
    // merges one page. The bars are read below this line so that they include it.
    if (olderPages && !target.object->GetHisDataInfo()[0].HaveLoadAllData && !PageDayFile(target))
        return false;
    const THisData days = target.his->GetDayHisData();
    THisDataInfo state = target.his->GetDayHisInfo();
    // The recent gap is closed before older days are asked for. With newest 20240308 and today
    // 20240315 the text is "20240308|20240315|key"; with no bar before today a block of 450 days
    // is asked instead.
    if (!state.UpToDate) {
        const int newest = NewestDateBefore(days, target.today);
        if (newest == 0) {
            Send(THistoryAsk::DayCount, target, CountText(store_.GetLastRecDate(), DayCount, target.key));
            return true;
        }
        if (WeekdaysBetween(newest, target.today)) {
            Send(THistoryAsk::DayRange, target, RangeText(newest, target.today, target.key));
            return true;
        }
        // No weekday is missing, so the state is written back as current. Later calls then skip
        // the gap check and can reach the older-days branch.
        state.UpToDate = true;
        target.his->SetDayHisInfo(state);
    } else if (olderPages && !state.NoOlderData && !days.empty()) {
        Send(THistoryAsk::DayCount, target, CountText(DateOf(days.front()), DayCount, target.key));
        return true;
    }
    // Nothing was sent, so no reply will announce the bars; the held ones are announced here.
    PostChange(ZorCommandKey::CKHisData, target.codeNum);
    return false;
}

// May send two requests in one call, a range for the recent gap and a count for older bars. Unlike
// days, the gap is checked anew on each call, without the UpToDate flag.
bool THistoryRequests::RequestWeeksOrMonths(const TTarget& target, THistoryPeriod period)
{
    const bool weeks = period == THistoryPeriod::Week;
    const THistoryAsk range = weeks ? THistoryAsk::WeekRange : THistoryAsk::MonthRange;
    const THistoryAsk count = weeks ? THistoryAsk::WeekCount : THistoryAsk::MonthCount;
    const THisData bars = weeks ? target.his->GetWeekHisData() : target.his->GetMonthHisData();
    const int newest = NewestDateBefore(bars, target.today);
    if (newest == 0) {
        Send(count, target, CountText(target.today, DayCount, target.key));
        return true;
    }
    bool sent = false;
    if (WeekdaysBetween(newest, target.today)) {
        Send(range, target, RangeText(newest, target.today, target.key));
        sent = true;
    }
    const THisDataInfo state = weeks ? target.his->GetWeekHisInfo() : target.his->GetMonthHisInfo();
    if (!state.NoOlderData) {
        // front() is valid here, since a nonzero newest means bars is not empty. It is the oldest
        // bar, so the block asked for is based on it.
        Send(count, target, CountText(DateOf(bars.front()), DayCount, target.key));
        return true;
    }
    PostChange(ZorCommandKey::CKHisData, target.codeNum);
    return sent;
}

bool THistoryRequests::RequestMinutes(const TTarget& target)
{
    // For an A+H security on 20240315 the fixed close gives the text "3151600|-2000|key". Others
    // are asked up to the composite index's current moment.
    const int moment = target.isAH ? HongKongClose : store_.GetIndexData(CompositeIndex)->GetMoment();
    Send(THistoryAsk::MinuteCount, target,
         CountText(MinuteBaseDate(moment, target.today), MinuteBarCount, target.key));
    // Posted even though a request went out, unlike in RequestDays.
    PostChange(ZorCommandKey::CKHisData, target.codeNum);
    return true;
}

// Sends without looking at held bars, so the target's object and his stay null. Using the Shanghai
// side for every other security changes nothing, because Shanghai and Shenzhen share one DayCount
// role.
void THistoryRequests::SendHistoryData_special(int codeNum)
{
    const TTarget target = TargetOf(codeNum, -1);
    // Every A+H security goes on the Shanghai A+H role.
    const QString role = HistoryRoleName(THistoryAsk::DayCount,
                                         target.isAH ? THistorySide::ShanghaiAH : THistorySide::Shanghai);
    send_(role, CountText(target.today, RefreshDayCount, target.key));
}

bool THistoryRequests::NeedsSupply(int codeNum, int begin, int end) const
{
    const auto object = store_.IsIndexCode(codeNum) ? std::shared_ptr<TBaseData>(store_.GetIndexData(codeNum))
                                                    : std::shared_ptr<TBaseData>(store_.GetStockData(codeNum));
    const THisData days = object->GetHisData2()->GetDayHisData();
    // Only the two ends are compared, so a gap in the middle goes unnoticed. Held 20230901 to
    // 20240314 with begin 20230801 gives true. The empty check must come first, as front() and
    // back() need an item.
    return !days.empty() && (DateOf(days.front()) > begin || DateOf(days.back()) < end);
}

void THistoryRequests::SendPastDays(int codeNum, const QString& dates, int marketType, const QString& role)
{
    // Empty parts are skipped: "20240313,,20240314" sends two requests.
    for (const QString& date : dates.split(u',', Qt::SkipEmptyParts))
        send_(role, QStringLiteral("%1|%2|%3").arg(marketType).arg(IntCodeNumToStr(codeNum), date.trimmed()));
}

void THistoryRequests::SendHQ_HisReal(int codeNum, const QString& dates, int marketType)
{
    const int type = marketType < 0 ? store_.GetMarketType(codeNum) : marketType;
    // Both roles send the same message and differ in their reply handler, so the type chosen here
    // decides whether the minutes are read as a stock's or an index's.
    SendPastDays(codeNum, dates, type, QString::fromLatin1(IsIndexByType(type) ? PastIndexDayRole : PastStockDayRole));
}

void THistoryRequests::SendHQ_AhHisReal(int codeNum, const QString& dates, int marketType)
{
    constexpr int AHMarketType = 30;
    // Only -1 means type 30; another negative value, such as -2, takes the code's own type.
    const int type = marketType == -1 ? AHMarketType : marketType < 0 ? store_.GetMarketType(codeNum) : marketType;
    SendPastDays(codeNum, dates, type, QString::fromLatin1(PastAHDayRole));
}

}  // namespace QuoteStore
