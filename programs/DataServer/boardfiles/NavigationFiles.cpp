/*
 * Builds the two packets: a month-by-month walk drawn from the seed, and a table of rolling
 * correlations between the Shanghai composite and two other indexes. The walk needs only the seed
 * and the calendar. For the correlations, each price history first becomes a list of dated day
 * returns. The lists are paired by date, and each row is then computed over the pairs that end on
 * its day. Pairing is a single forward pass, so both lists must be in ascending date order.
 */
#include "DataServer/boardfiles/NavigationFiles.h"

#include "DataServer/files/DateFieldValue.h"
#include "DataServer/files/SeriesStatistics.h"
#include "DataServer/market/DayHistory.h"
#include "DataServer/market/Market.h"
#include "DataServer/market/OtherMarkets.h"
#include "DataServer/market/OtherPrices.h"
#include "DataServer/market/SeededDraws.h"
#include "DataServer/market/TradingCalendar.h"
#include "DataServer/market/Universe.h"

#include "classlib/DataPacket.h"

#include <algorithm>
#include <span>
#include <stdexcept>

namespace dataserver {
namespace {

using classlib::FieldDef;
using classlib::FieldType;

// The index in tenths: where the walk starts and is drawn back to.
constexpr qint64 confidenceStart = 600;
// In tenths like the start, so the walk stays between 0 and 100.0 points.
constexpr qint64 confidenceTop = 1000;
constexpr qint64 confidenceStep = 12;

constexpr qint32 shanghaiCompositeCodeNumber = 1;

// Links the code written into the rows with the short code that finds the index among the other
// markets.
struct Relation {
    const char* relateCode;
    const char16_t* shortCode;
};
constexpr Relation linkedIndexes[] = {{"000001DJI", u"DJI"}, {"0000010001", u"HSI"}};

struct DayReturn {
    QDate date;
    double value = 0;
};

std::vector<DayReturn> compositeReturns(const Market& market, QDate last)
{
    const Security* composite = market.universe().findByCodeNumber(shanghaiCompositeCodeNumber);
    if (!composite)
        throw std::runtime_error("the market lists no Shanghai composite");
    std::vector<DayReturn> returns;
    // A day without a previous close has no return and is left out, which also avoids dividing by
    // zero. A close of 2050 after 2000 gives 0.025.
    for (const DayBar& day : DayHistory::make(*composite, last, market.seed(), market.calendar()).days())
        if (day.previousClose > 0)
            returns.push_back({day.date, double(day.close) / double(day.previousClose) - 1});
    return returns;
}

// Takes the price of a day's last minute as its close. Days without minutes are skipped, because
// back() on an empty list is undefined.
std::vector<DayReturn> otherReturns(const OtherPrices& prices, const OtherSecurity& index, QDate last)
{
    const std::optional<std::vector<OtherDayPath>> days = prices.days(index, prices.calendar().firstCovered(), last);
    if (!days)
        throw std::runtime_error("no prices of the index " + index.fileName().toStdString());
    std::vector<DayReturn> returns;
    for (const OtherDayPath& day : *days)
        if (!day.minutes().empty() && day.previousClose() > 0)
            returns.push_back({day.date(), day.minutes().back().price / day.previousClose() - 1});
    return returns;
}

// The returns of the days both series have, side by side.
struct ReturnPairs {
    std::vector<QDate> dates;
    std::vector<double> first;
    std::vector<double> second;
};

// Merges two ascending lists and keeps only the dates found in both. With days 3, 4, 5 in the
// first and 3, 5, 6 in the second, the pairs are 3 and 5.
ReturnPairs matched(const std::vector<DayReturn>& first, const std::vector<DayReturn>& second)
{
    ReturnPairs pairs;
    auto other = second.begin();
    for (const DayReturn& day : first) {
        // The search resumes where the last one stopped and never goes back. On a mismatch the
        // later entry stays in place, as the next day of the first list may match it.
        other = std::find_if(other, second.end(),
                             [&](const DayReturn& candidate) { return candidate.date >= day.date; });
        if (other == second.end())
            break;
        if (other->date != day.date)
            continue;
        pairs.dates.push_back(day.date);
        pairs.first.push_back(day.value);
        pairs.second.push_back(other->value);
    }
    return pairs;
}

// The correlation over the window of returns that ends at position last.
double windowed(const ReturnPairs& pairs, std::size_t last, int window)
{
    // Near the start the window shrinks to the pairs there are: position 19 with a window of 60
    // takes pairs 0 to 19, while position 99 takes 40 to 99.
    const std::size_t count = std::min<std::size_t>(last + 1, std::size_t(window));
    const std::size_t first = last + 1 - count;
    return series::correlation(std::span(pairs.first).subspan(first, count),
                               std::span(pairs.second).subspan(first, count));
}

void appendLinkage(std::vector<QVariantList>& rows, const Relation& relation, const ReturnPairs& pairs)
{
    const QString relateCode = QString::fromLatin1(relation.relateCode);
    // Starts at the twentieth pair, so fewer than 20 shared days give no rows.
    for (std::size_t day = LinkageWindows::day - 1; day < pairs.dates.size(); ++day)
        rows.push_back({dateFieldValue(pairs.dates[day]), relateCode, windowed(pairs, day, LinkageWindows::day),
                        windowed(pairs, day, LinkageWindows::week), windowed(pairs, day, LinkageWindows::month)});
}

}  // namespace

QByteArray confidenceIndexFile(quint64 seed, const TradingCalendar& calendar, QDate today)
{
    SeededDraws draws(drawSeed(seed, DrawPurpose::Navigation));
    const QDate first = calendar.firstCovered();
    std::vector<QVariantList> rows;
    qint64 tenths = confidenceStart;
    // Stepping from the first of the month makes the comparison include today's month, whatever
    // today's day.
    for (QDate month(first.year(), first.month(), 1); month <= today; month = month.addMonths(1)) {
        // The row is written before the step, so the first month shows 60.0.
        rows.push_back({month.year(), month.month(), double(tenths) / 10});  // points
        const qint64 step = draws.step(confidenceStep);
        // An eighth of the distance to the start pulls the walk back: at 700 with a step of 5 it
        // becomes 700 + 5 - 12 = 693. Integer division drops the pull when the walk is less than 8
        // tenths away.
        tenths = std::clamp<qint64>(tenths + step + (confidenceStart - tenths) / 8, 0, confidenceTop);
    }
    return classlib::writeDataPacket({{{QStringLiteral("year"), FieldType::Integer},
                                       {QStringLiteral("month"), FieldType::Integer},
                                       {QStringLiteral("tzzxxzs"), FieldType::Float}},
                                      {},
                                      std::move(rows)});
}

std::optional<QByteArray> linkageFile(const Market& market, QDate today)
{
    // Ends at the trading day before today, so today's own prices never enter the table.
    const std::optional<QDate> last = market.calendar().previousTradingDay(today);
    if (!last || *last < market.calendar().firstCovered())
        return std::nullopt;
    const std::vector<DayReturn> composite = compositeReturns(market, *last);
    const OtherPrices prices(market.seed(), market.calendar());
    std::vector<QVariantList> rows;
    for (const Relation& relation : linkedIndexes) {
        const OtherSecurity* index = OtherMarkets::shipped().byShortCode(relation.shortCode);
        if (!index)
            throw std::runtime_error("the other markets list no index " + std::string(relation.relateCode));
        // Rows are grouped by index, in table order and by ascending date within each, not
        // interleaved by date.
        appendLinkage(rows, relation, matched(composite, otherReturns(prices, *index, *last)));
    }
    return classlib::writeDataPacket({{{QStringLiteral("HqDate"), FieldType::DateTime},
                                       {QStringLiteral("RelateCode"), FieldType::String},
                                       {QStringLiteral("DCoefficient"), FieldType::Float},
                                       {QStringLiteral("WCoefficient"), FieldType::Float},
                                       {QStringLiteral("MCoefficient"), FieldType::Float}},
                                      {},
                                      std::move(rows)});
}

}  // namespace dataserver
