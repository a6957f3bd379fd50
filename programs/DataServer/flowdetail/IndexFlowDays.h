#pragma once

#include "dataserver_export.h"

#include "DataServer/moneyflow/MoneyFlow.h"

#include <QDate>
#include <QHash>
#include <QThreadPool>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <vector>

namespace dataserver {

// The money flow of indexes on whole trading days before the day on show, of
// the last keptDays of them: an index's day sums its members' days, thousands
// of them, so each day's whole-day flow of every security is made once, in the
// background, and kept for every index and every client. A day not made yet is
// made once asked for, the newest first; an index's days are answered once all
// are made.
class DATASERVER_EXPORT IndexFlowDays {
public:
    static constexpr int keptDays = 120;

    // The flow must outlive this.
    explicit IndexFlowDays(const MoneyFlow& flow);
    ~IndexFlowDays();
    IndexFlowDays(const IndexFlowDays&) = delete;
    IndexFlowDays& operator=(const IndexFlowDays&) = delete;

    // The first trading day kept: the earliest an index's history reaches.
    QDate firstDay() const;
    // The index's days of dates, trading days from firstDay() on before the
    // day on show; nothing while some are not made yet, which are then made.
    std::optional<std::vector<FlowDay>> days(const Security& index, const std::vector<QDate>& dates);

private:
    // Every security's whole-day flow by code number.
    using DayTable = QHash<qint32, FlowFigures>;

    void makeAsked();
    DayTable makeDay(QDate date) const;

    const MoneyFlow& flow_;
    std::mutex mutex_;
    std::map<QDate, std::shared_ptr<const DayTable>> made_;
    std::set<QDate> asked_;  // not made yet
    bool making_ = false;
    std::atomic_bool stopping_ = false;
    QThreadPool maker_;  // last: waits for the day in work when it goes
};

}  // namespace dataserver
