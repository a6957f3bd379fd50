#pragma once

#include "QuoteStore_export.h"

#include "QuoteStore/history/HisData2.h"
#include "QuoteStore/historyfeed/detail/HistoryRoles.h"

#include <QString>

#include <functional>

namespace QuoteStore {

class TBaseData;
class TQuoteStore;

// Sends a parameter text on a history role.
using THistorySender = std::function<void(const QString& role, const QString& params)>;

// The date of the newest item not dated today, without the no-older-data
// mark; 0 when there is none.
QUOTESTORE_EXPORT int NewestDateBefore(const THisData& items, int today);
// The base of a minute-period request: mmdd of today and hhmm of the moment
// (hhmmss) as one number, mmdd x 10000 + hhmm.
QUOTESTORE_EXPORT int MinuteBaseDate(int moment, int today);

// What a chart's history request sends, period by period: the held history
// (the local file read once by the quote object) answers when it is current,
// older pages of the day file are read before the server is asked, and
// otherwise the missing recent days go as a date range and a block of older
// days as a day count.
class QUOTESTORE_EXPORT THistoryRequests {
public:
    // Days a day-count request asks for, and the minute bars.
    static constexpr int DayCount = 450;
    static constexpr int RefreshDayCount = 250;
    static constexpr int MinuteBarCount = 2000;

    // The data module must outlive the requests.
    THistoryRequests(TQuoteStore& store, THistorySender send);

    // True when a request was sent. A negative market type is the code's.
    // olderPages: the chart reached its oldest bar and wants older ones.
    bool RequestHistoryData(int codeNum, THistoryPeriod period, int marketType, bool olderPages);
    // The newest 250 days up to today.
    void SendHistoryData_special(int codeNum);
    // Whether the 250-day refresh should supply the held day history: some is
    // held, but not from begin to end.
    bool NeedsSupply(int codeNum, int begin, int end) const;
    // One request per date of the list (yyyymmdd separated by ','): the
    // minutes of that past day. SendHQ_AhHisReal takes -1 as market type 30.
    void SendHQ_HisReal(int codeNum, const QString& dates, int marketType);
    void SendHQ_AhHisReal(int codeNum, const QString& dates, int marketType);

private:
    struct TTarget;
    TTarget TargetOf(int codeNum, int marketType) const;
    bool RequestDays(const TTarget& target, bool olderPages);
    bool RequestWeeksOrMonths(const TTarget& target, THistoryPeriod period);
    bool RequestMinutes(const TTarget& target);
    // Reads the next older page of the day file into the history; false when
    // the file has more pages still.
    bool PageDayFile(const TTarget& target);
    void Send(THistoryAsk ask, const TTarget& target, const QString& params) const;
    void SendPastDays(int codeNum, const QString& dates, int marketType, const QString& role);

    TQuoteStore& store_;
    THistorySender send_;
};

}  // namespace QuoteStore
