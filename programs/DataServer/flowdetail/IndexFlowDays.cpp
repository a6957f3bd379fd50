#include "DataServer/flowdetail/IndexFlowDays.h"

#include "DataServer/market/IndexMembers.h"
#include "DataServer/market/Market.h"
#include "DataServer/market/MarketClock.h"
#include "DataServer/market/MarketQuotes.h"
#include "DataServer/market/MarketType.h"
#include "DataServer/market/OnThreads.h"
#include "DataServer/market/TradingCalendar.h"
#include "DataServer/market/Universe.h"

namespace dataserver {

namespace {

const QTime dayEnd(23, 59, 59);

}  // namespace

IndexFlowDays::IndexFlowDays(const MoneyFlow& flow) : flow_(flow)
{
    maker_.setMaxThreadCount(1);
}

IndexFlowDays::~IndexFlowDays()
{
    stopping_ = true;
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

std::optional<std::vector<FlowDay>> IndexFlowDays::days(const Security& index, const std::vector<QDate>& dates)
{
    std::vector<std::shared_ptr<const DayTable>> tables;
    {
        const std::lock_guard lock(mutex_);
        for (const QDate date : dates) {
            const auto made = made_.find(date);
            if (made == made_.end())
                asked_.insert(date);
            else
                tables.push_back(made->second);
        }
        // Days that left the kept span go.
        const QDate first = firstDay();
        made_.erase(made_.begin(), made_.lower_bound(first));
        asked_.erase(asked_.begin(), asked_.lower_bound(first));
        if (!asked_.empty() && !making_) {
            making_ = true;
            maker_.start([this] { makeAsked(); });
        }
        if (tables.size() < dates.size())
            return std::nullopt;
    }
    const std::vector<const Security*>* members = flow_.quotes().indexMembers().membersOf(index.codeNumber());
    std::vector<FlowDay> days;
    for (std::size_t i = 0; i < dates.size(); ++i) {
        FlowDay day{dates[i], {}, {}};
        for (const Security* member : members ? *members : std::vector<const Security*>{})
            day.total += tables[i]->value(member->codeNumber());
        days.push_back(std::move(day));
    }
    return days;
}

void IndexFlowDays::makeAsked()
{
    while (!stopping_) {
        QDate date;
        {
            const std::lock_guard lock(mutex_);
            if (asked_.empty()) {
                making_ = false;
                return;
            }
            date = *asked_.rbegin();
        }
        auto table = std::make_shared<const DayTable>(makeDay(date));
        const std::lock_guard lock(mutex_);
        asked_.erase(date);
        made_.emplace(date, std::move(table));
    }
}

IndexFlowDays::DayTable IndexFlowDays::makeDay(QDate date) const
{
    std::vector<const Security*> securities;
    for (const Security& security : flow_.market().universe().securities())
        if (!market_type::isIndex(security.marketType))
            securities.push_back(&security);
    std::vector<FlowFigures> totals(securities.size());
    onThreads(securities.size(), [&](std::size_t i) { totals[i] = flow_.day(*securities[i], date, dayEnd).total; });
    DayTable table;
    table.reserve(qsizetype(securities.size()));
    for (std::size_t i = 0; i < securities.size(); ++i)
        table.insert(securities[i]->codeNumber(), totals[i]);
    return table;
}

}  // namespace dataserver
