/*
 * Answers an index's daily money flow by summing its members' whole-day figures out of a shared
 * table keyed by day and code number. A request first leaves out days that are not whole and
 * prunes old days from the table. It is then either summed at once on the caller's thread, or
 * queued on a one-thread pool that makes the missing figures and answers from there. The mutex
 * guards the table alone and is not held while figures are computed, so one request can be summed
 * while another is being made.
 */
#include "DataServer/flowdetail/IndexFlowDays.h"

#include "DataServer/market/IndexMembers.h"
#include "DataServer/market/Market.h"
#include "DataServer/market/MarketClock.h"
#include "DataServer/market/MarketQuotes.h"
#include "DataServer/market/OnThreads.h"

#include <algorithm>
#include <iterator>

namespace dataserver {

namespace {

const QTime dayLastSecond(23, 59, 59);

}  // namespace

IndexFlowDays::IndexFlowDays(const MoneyFlow& flow) : flow_(flow)
{
    // One request's days at a time: a second one finds what the first made.
    maker_.setMaxThreadCount(1);
}

IndexFlowDays::~IndexFlowDays()
{
    // Set before the queue is cleared, so that a task starting in between returns without work.
    // waitForDone() must come last, as a task already past its check still uses the members.
    stopping_ = true;
    maker_.clear();
    maker_.waitForDone();
}

QDate IndexFlowDays::firstDay() const
{
    const MarketMoment moment = flow_.market().clock().now();
    if (!moment.tradingDay.isValid())
        return {};
    const std::vector<QDate> kept = flow_.tradingDays(moment.tradingDay, -(keptDays + 1));
    return kept.empty() ? QDate() : kept.front();
}

void IndexFlowDays::days(const Security& index, const std::vector<QDate>& asked, Answer answer)
{
    const std::vector<QDate> dates = wholeDaysOf(asked);
    const std::vector<const Security*>& members = membersOf(index);
    {
        // Without a valid first day the null QDate sorts below the valid ones, so the range is
        // empty and nothing is erased.
        const std::lock_guard lock(mutex_);
        // Days that left the kept span go.
        made_.erase(made_.begin(), made_.lower_bound(firstDay()));
    }
    if (missing(members, dates).empty()) {
        answer(sum(members, dates));
        return;
    }
    // The task holds members by reference, so that vector has to outlive it; dates and answer are
    // its own copies.
    maker_.start([this, &members, dates, answer = std::move(answer)] {
        if (stopping_)
            return;
        // Asked again, as an earlier task may have made some of these days while this one was
        // queued.
        make(missing(members, dates));
        answer(sum(members, dates));
    });
}

// The days on show and after are not whole yet: in a replay they are to come.
std::vector<QDate> IndexFlowDays::wholeDaysOf(const std::vector<QDate>& dates) const
{
    const QDate today = flow_.market().clock().now().tradingDay;
    std::vector<QDate> whole;
    std::copy_if(dates.begin(), dates.end(), std::back_inserter(whole),
                 [today](QDate date) { return today.isValid() && date < today; });
    return whole;
}

const std::vector<const Security*>& IndexFlowDays::membersOf(const Security& index) const
{
    // Static, so that the returned reference stays valid. An index without a member list has
    // nothing missing and is answered at once, with empty totals.
    static const std::vector<const Security*> none;
    const std::vector<const Security*>* members = flow_.quotes().indexMembers().membersOf(index.codeNumber());
    return members ? *members : none;
}

std::vector<IndexFlowDays::Missing> IndexFlowDays::missing(const std::vector<const Security*>& members,
                                                           const std::vector<QDate>& dates) const
{
    const std::lock_guard lock(mutex_);
    std::vector<Missing> missing;
    for (const QDate date : dates) {
        const auto made = made_.find(date);
        for (const Security* member : members)
            if (made == made_.end() || !made->second.contains(member->codeNumber()))
                missing.push_back({date, member});
    }
    return missing;
}

void IndexFlowDays::make(const std::vector<Missing>& days)
{
    std::vector<FlowFigures> totals(days.size());
    // Each call writes a slot of its own, so the computing needs no lock; it is taken afterwards
    // just to store the results.
    onThreads(days.size(), [&](std::size_t i) { totals[i] = flow_.day(*days[i].security, days[i].date, dayLastSecond).total; });
    const std::lock_guard lock(mutex_);
    for (std::size_t i = 0; i < days.size(); ++i)
        made_[days[i].date].insert(days[i].security->codeNumber(), totals[i]);
}

std::vector<FlowDay> IndexFlowDays::sum(const std::vector<const Security*>& members,
                                        const std::vector<QDate>& dates) const
{
    const std::lock_guard lock(mutex_);
    std::vector<FlowDay> days;
    for (const QDate date : dates) {
        FlowDay day{date, {}, {}};
        // A date without a table still gets its row, so the answer has one entry per date, in the
        // order asked.
        if (const auto made = made_.find(date); made != made_.end())
            for (const Security* member : members)
                day.total += made->second.value(member->codeNumber());
        days.push_back(std::move(day));
    }
    return days;
}

}  // namespace dataserver
