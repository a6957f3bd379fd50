#pragma once

#include "ZorShare100_export.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

#include <cstdint>

// Dates as integers yyyymmdd ("long-word dates"), moments of the day as HHMMSS
// integers, and the minute slots of the A-share trading day: the level-1 day
// (slots 0 to 241) and the level-2 day with its opening auction (0 to 250).
// "Now" and "today" are China time.
namespace ZorShare100 {

class ZORSHARE100_EXPORT TTimeUtil {
public:
    // Dates
    static int LongwordDate(QDate date);
    // Whether the value is a day of 19000101..20991231, the dates the system handles.
    static bool IsLongwordDate(int longwordDate);
    // 1900-01-01 for a value outside 19000101..20991231; an impossible day
    // inside that range throws classlib::ConvertError.
    static QDate TDateDate(int longwordDate);
    static QString TDateCStr(QDate date);
    static QString TDateStr(QDate date, QChar separator);
    static qint64 DaysBetween(const QDateTime& first, const QDateTime& second);
    static qint64 DaysBetween(int first, int second);
    // Monday-to-Friday days strictly between the two dates; 0 unless second > first.
    static int ValidDaysBetween(int first, int second);
    static int ValidDaysBetween(QDate first, QDate second);
    // Either order; a date may carry a leading 1 (100000000 added).
    static int AbsValidDaysBetween(int first, int second);
    static int AbsValidDaysBetween(QDate first, QDate second);
    static int NextValidDate(int longwordDate);
    static int NextLongwordDate(int longwordDate);
    static int PrevLongwordDate(int longwordDate);
    static int NextLongwordDates(int longwordDate, int days);
    static int PrevLongwordDates(int longwordDate, int days);
    static bool IsWeekend();

    // Moments and clock texts
    static int GetMoment(QTime time);
    static int NowMoment();
    static QString LongTimeStr(QTime time);
    static QString TimeStr(QTime time);
    static QString MomentStr(int moment);
    static qint64 SecondsBetween(const QDateTime& first, const QDateTime& second);
    static bool IsCloseTime(int moment);
    static bool IsInitTime(int moment);
    static bool IsOpenTime(int moment);
    static bool IsTradeTime(int moment);
    // Minutes since midnight, seconds ignored; 0 for an invalid time.
    static int MinuteOfDay(QTime time);

    // Level-1 slots: 0 means the day has not started, so 09:30 is slot 1.
    static int TimeToOffset(QTime time);
    static int MomentToOffset(int moment);
    static int OffsetToMoment(int offset);  // HHMM
    static QString OffsetStr(int offset, bool chinese);

    // Level-2 slots, the opening auction 09:15 to 09:25 included.
    static int L2TimeToOffset(QTime time);
    static int L2MomentToOffset(int moment);
    static int L2OffsetToMoment(int offset);  // HHMM
    static QString L2OffsetStr(int offset, bool chinese);
};

// A date from a text of at most 10 characters, or from the part of a longer
// text before its first blank ("2013-09-09 15:00:00"). Throws
// classlib::ConvertError for an unreadable text.
ZORSHARE100_EXPORT QDate StrToDateEx(const QString& text);

// The A-share market's state by the current clock.
class ZORSHARE100_EXPORT TMarketState {
public:
    int OpenAuctionMoment = 92000;
    int MorningCloseMoment = 113500;
    int AfternoonPreOpenMoment = 125500;
    int DayCloseMoment = 151500;
    int TradeMorningStart = 93000;
    int TradeMorningEnd = 113000;
    int TradeAfternoonStart = 130000;
    int TradeAfternoonEnd = 150000;

    int GetCurrentMoment() const;
    int GetCurrentOffset() const { return -1; }
    QString GetCurrentTimeStr() const;
    bool GetIsOpenTime() const;
    bool GetIsInitTime() const;
    bool GetIsCloseTime() const;
    QString GetTodayDateCStr() const;
    int GetTodayDateLongword() const;
    QString GetTodayDateStr() const;
};

}  // namespace ZorShare100
