/*
 * Turns a text list of closures into an ascending vector of open weekdays and answers date
 * questions by binary search in it. parse gathers the coverage and the closures from all lines
 * first and works out the days only afterwards, so the coverage line may stand anywhere in the
 * list. shipped runs parse once on the built-in resource and ends the program if that fails. The
 * look-ups test the coverage first and then work with positions in days_, which is why its order
 * matters to them.
 */
#include "DataServer/market/TradingCalendar.h"

#include <QFile>

#include <algorithm>
#include <set>

namespace dataserver {
namespace {

QDate parseDate(QStringView text)
{
    return QDate::fromString(text.toString(), Qt::ISODate);
}

// Bounds what a holiday list may make the calendar hold.
constexpr qint64 longestCoverageDays = 100 * 366;

// Qt numbers Monday 1 to Sunday 7. An invalid date gives 0 and would pass as a weekday, so the
// date must be valid.
bool isWeekday(QDate date)
{
    return date.dayOfWeek() <= 5;
}

struct DateSpan {
    QDate first;
    QDate last;
};

// "FIRST LAST ..." at the start of a line, both valid and in order.
std::optional<DateSpan> parseSpan(const QList<QStringView>& words, qsizetype firstWord)
{
    // Words after the two dates are not looked at, so a closure's name may consist of several
    // words.
    if (words.size() < firstWord + 2)
        return std::nullopt;
    const QDate first = parseDate(words[firstWord]);
    const QDate last = parseDate(words[firstWord + 1]);
    if (!first.isValid() || !last.isValid() || last < first)
        return std::nullopt;
    return DateSpan{first, last};
}

}  // namespace

std::optional<TradingCalendar> TradingCalendar::parse(QStringView holidayList, QString* error)
{
    std::optional<DateSpan> coverage;
    std::vector<DateSpan> closures;
    const auto fail = [error](qsizetype lineNumber, const QString& why) {
        if (error)
            *error = QStringLiteral("line %1: %2").arg(lineNumber).arg(why);
        return std::nullopt;
    };
    qsizetype lineNumber = 0;
    for (QStringView line : holidayList.tokenize(u'\n')) {
        ++lineNumber;
        // Without a '#', indexOf gives -1, and left(-1) returns the whole line.
        line = line.left(line.indexOf(u'#')).trimmed();
        if (line.isEmpty())
            continue;
        const QList<QStringView> words = line.split(u' ', Qt::SkipEmptyParts);
        if (words.front() == u"coverage") {
            if (coverage)
                return fail(lineNumber, QStringLiteral("a second coverage"));
            // The dates start at word 1, behind the keyword. The exact count of three then turns
            // down trailing words, which parseSpan lets through.
            coverage = parseSpan(words, 1);
            if (!coverage || words.size() != 3)
                return fail(lineNumber, QStringLiteral("expected \"coverage FIRST LAST\""));
            // daysTo leaves out one end: a one-day coverage gives 0. With >=, a coverage holds at
            // most 36600 days, both ends counted, which bounds the loops below.
            if (coverage->first.daysTo(coverage->last) >= longestCoverageDays)
                return fail(lineNumber, QStringLiteral("a coverage longer than a hundred years"));
            continue;
        }
        const std::optional<DateSpan> closure = parseSpan(words, 0);
        if (!closure)
            return fail(lineNumber, QStringLiteral("expected \"FIRST LAST name\" with FIRST <= LAST"));
        closures.push_back(*closure);
    }
    if (!coverage) {
        if (error)
            *error = QStringLiteral("no coverage line");
        return std::nullopt;
    }

    // The set merges closures that overlap. Clamping each one to the coverage also keeps a closure
    // of many centuries from costing more steps than the coverage has days.
    std::set<QDate> closed;
    for (const DateSpan& closure : closures) {
        // A closure reaching outside the coverage only matters where it overlaps.
        for (QDate day = std::max(closure.first, coverage->first);
             day <= std::min(closure.last, coverage->last); day = day.addDays(1))
            closed.insert(day);
    }
    // Walking the coverage forwards leaves the days ascending and without duplicates, as the
    // binary searches of the other methods require.
    std::vector<QDate> days;
    for (QDate day = coverage->first; day <= coverage->last; day = day.addDays(1)) {
        if (isWeekday(day) && !closed.contains(day))
            days.push_back(day);
    }
    return TradingCalendar(coverage->first, coverage->last, std::move(days));
}

const TradingCalendar& TradingCalendar::shipped()
{
    // A function-local static is set up on the first call, once even when several threads arrive
    // together.
    static const TradingCalendar calendar = [] {
        QFile file(QStringLiteral(":/dataserver/market/Holidays.txt"));
        if (!file.open(QIODevice::ReadOnly))
            qFatal("The shipped holiday list is missing from the program");
        QString error;
        std::optional<TradingCalendar> parsed = parse(QString::fromUtf8(file.readAll()), &error);
        if (!parsed)
            qFatal("The shipped holiday list is wrong: %s", qPrintable(error));
        return std::move(*parsed);
    }();
    return calendar;
}

TradingCalendar::TradingCalendar(QDate first, QDate last, std::vector<QDate> days)
    : first_(first), last_(last), days_(std::move(days))
{
}

bool TradingCalendar::covers(QDate date) const
{
    return date.isValid() && first_ <= date && date <= last_;
}

bool TradingCalendar::isTradingDay(QDate date) const
{
    return covers(date) && std::binary_search(days_.begin(), days_.end(), date);
}

// Equals the number of trading days before the date, and days_.size() when none is left on or
// after it.
std::ptrdiff_t TradingCalendar::indexFrom(QDate date) const
{
    return std::lower_bound(days_.begin(), days_.end(), date) - days_.begin();
}

std::optional<QDate> TradingCalendar::previousTradingDay(QDate date) const
{
    return tradingDayBefore(date, 1);
}

std::optional<QDate> TradingCalendar::nextTradingDay(QDate date) const
{
    if (!covers(date))
        return std::nullopt;
    // upper_bound steps past the date itself when it is a trading day, so the result is strictly
    // later.
    const auto after = std::upper_bound(days_.begin(), days_.end(), date);
    if (after == days_.end())
        return std::nullopt;
    return *after;
}

std::optional<QDate> TradingCalendar::tradingDayBefore(QDate date, qint64 n) const
{
    // indexFrom counts the trading days before the date, so a larger n would reach below position
    // 0. With Monday, Tuesday and Wednesday at 0, 1 and 2, Wednesday with n = 2 gives Monday, and
    // n = 3 is refused.
    if (!covers(date) || n < 1 || n > indexFrom(date))
        return std::nullopt;
    return days_[indexFrom(date) - n];
}

std::optional<QDate> TradingCalendar::tradingDayAfter(QDate date, qint64 n) const
{
    if (!covers(date) || n < 1)
        return std::nullopt;
    const auto after = std::upper_bound(days_.begin(), days_.end(), date);
    // Comparing n with the distance left, before moving the iterator, keeps a huge n from stepping
    // past the end.
    if (days_.end() - after < n)
        return std::nullopt;
    return *(after + (n - 1));
}

std::optional<std::span<const QDate>> TradingCalendar::tradingDays(QDate first, QDate last) const
{
    if (!covers(first) || !covers(last))
        return std::nullopt;
    const std::ptrdiff_t begin = indexFrom(first);
    // The end is the first trading day after last, which makes last inclusive; one day past the
    // coverage still yields a valid position, days_.size(). The max turns a first after last into
    // an empty span instead of a negative length.
    const std::ptrdiff_t end = std::max(begin, indexFrom(last.addDays(1)));
    // The span points into days_ and copies nothing, so it must not outlive the calendar.
    return std::span<const QDate>(days_).subspan(begin, end - begin);
}

}  // namespace dataserver
