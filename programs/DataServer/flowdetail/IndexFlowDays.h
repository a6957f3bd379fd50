#pragma once

#include "dataserver_export.h"

#include "DataServer/moneyflow/MoneyFlow.h"

#include <QDate>
#include <QHash>
#include <QThreadPool>

#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <vector>

namespace dataserver {

// The money flow of indexes on whole trading days before the day on show, of
// the last keptDays of them. An index's day sums its members' days, thousands
// of them: so each security's whole day is made once, on a worker of its own,
// and kept for every index and every client that sums it; an index whose
// members' days are made costs a sum.
class DATASERVER_EXPORT IndexFlowDays {
public:
    static constexpr int keptDays = 120;
    using Answer = std::function<void(std::vector<FlowDay> days)>;

    // The flow must outlive this.
    explicit IndexFlowDays(const MoneyFlow& flow);
    // Waits for the days in work; answers waiting for days not made yet are dropped.
    ~IndexFlowDays();
    IndexFlowDays(const IndexFlowDays&) = delete;
    IndexFlowDays& operator=(const IndexFlowDays&) = delete;

    // The first trading day kept: the earliest an index's history reaches.
    QDate firstDay() const;
    // Calls answer with the index's days of dates, trading days from firstDay()
    // on, leaving out those from the day on show on: at once when its members'
    // days are all made, else on the maker's thread once they are.
    void days(const Security& index, const std::vector<QDate>& asked, Answer answer);

private:
    // The securities' whole-day flow of one day, by code number.
    using DayTable = QHash<qint32, FlowFigures>;
    struct Missing {
        QDate date;
        const Security* security;
    };

    std::vector<Missing> missing(const std::vector<const Security*>& members, const std::vector<QDate>& dates) const;
    void make(const std::vector<Missing>& days);
    std::vector<FlowDay> sum(const std::vector<const Security*>& members, const std::vector<QDate>& dates) const;
    const std::vector<const Security*>& membersOf(const Security& index) const;
    std::vector<QDate> wholeDaysOf(const std::vector<QDate>& dates) const;

    const MoneyFlow& flow_;
    mutable std::mutex mutex_;
    std::map<QDate, DayTable> made_;
    std::atomic_bool stopping_ = false;
    QThreadPool maker_;  // last: waits for the days in work when it goes
};

}  // namespace dataserver
