/*
 * Builds client-dataset packets for securities of the other markets and registers folders that
 * make them on request. multiMarketFile first asks prices for the day shown at the moment, and
 * that day then bounds the packets: earlier days count whole, the shown day only up to its begun
 * slots. The bar builders turn days into rows through barRow and barPacket, while the minute and
 * snapshot builders lay out their own columns. addMultiMarketFiles ties it together: a requested
 * name is resolved to a security, checked against the folder, and answered from the clock's
 * current moment.
 */
#include "DataServer/files/MultiMarketFiles.h"

#include "DataServer/ContentFiles.h"
#include "DataServer/market/Market.h"
#include "DataServer/market/MarketClock.h"
#include "DataServer/market/OtherMarkets.h"
#include "DataServer/market/OtherQuote.h"
#include "DataServer/market/TradingCalendar.h"

#include "classlib/DataPacket.h"

#include <QSet>

#include <algorithm>

namespace dataserver {
namespace {

using classlib::FieldDef;
using classlib::FieldType;

// Added to a yyyymmdd date, it leaves the date readable in the lower eight digits: 20240102
// becomes 120240102, which still fits the 32-bit Date column.
constexpr qint64 noOlderDataMark = 100'000'000;
constexpr int barMinutes = 5;

// Fields of one type, in the order of the names. Callers join several of these lists with + to mix
// types, and the joined order has to match the order of the values in each row.
QList<FieldDef> fieldsOf(FieldType type, const QStringList& names)
{
    QList<FieldDef> fields;
    for (const QString& name : names)
        fields.append({name, type});
    return fields;
}

// Rows hold bare values, so a value belongs to the field at the same position; the number and
// order of both must agree.
QByteArray packet(const QList<FieldDef>& fields, std::vector<QVariantList> rows)
{
    return classlib::writeDataPacket({fields, {}, std::move(rows)});
}

int yyyymmdd(QDate date)
{
    return date.year() * 10000 + date.month() * 100 + date.day();
}

// The date is a key made by the caller, either a day with or without the mark or a five-minute
// key. Both kinds stay far below the 32-bit limit, so the narrowing to int loses nothing.
QVariantList barRow(qint64 date, const OtherBar& bar)
{
    return {int(date), bar.open, bar.high, bar.low, bar.close, bar.amount, double(bar.volume)};
}

// The columns follow barRow's order: one integer key, then six floats. A change to one of the two
// needs the same change in the other.
QByteArray barPacket(const std::vector<QVariantList>& rows)
{
    return packet(fieldsOf(FieldType::Integer, {QStringLiteral("Date")})
                      + fieldsOf(FieldType::Float, {QStringLiteral("Open"), QStringLiteral("High"),
                                                    QStringLiteral("Low"), QStringLiteral("Close"),
                                                    QStringLiteral("Amount"), QStringLiteral("Volume")}),
                  rows);
}

// The slots of a day that count: all of them, or those begun on the shown day.
int slotsOf(const OtherDayPath& day, const ShownDay& shown)
{
    // Only the shown day can be partly traded. With 30 slots begun it counts 30, while every other
    // day counts all the minutes it has.
    return day.date() == shown.path.date() ? shown.slotsBegun : int(day.minutes().size());
}

// Day bars from first to last, both included, after the range is cut to what the calendar covers
// and to the shown day. An empty range, or no days from prices, gives no file rather than an empty
// packet.
std::optional<QByteArray> dayBars(const OtherPrices& prices, const OtherSecurity& security, const ShownDay& shown,
                                  QDate first, QDate last)
{
    const TradingCalendar& calendar = prices.calendar();
    first = std::max(first, calendar.firstCovered());
    // The year files ask up to 31 December; without this limit the running year would reach past
    // the shown day.
    last = std::min(last, shown.path.date());
    if (first > last)
        return std::nullopt;
    const std::optional<std::vector<OtherDayPath>> days = prices.days(security, first, last);
    if (!days || days->empty())
        return std::nullopt;
    // The calendar may begin on a day without trading, so the mark belongs to the first trading
    // day from there on. If there is none, the invalid date equals no day and no row is marked.
    const QDate firstTradingDay = calendar.isTradingDay(calendar.firstCovered())
                                      ? calendar.firstCovered()
                                      : calendar.nextTradingDay(calendar.firstCovered()).value_or(QDate());
    std::vector<QVariantList> rows;
    for (const OtherDayPath& day : *days) {
        const qint64 mark = day.date() == firstTradingDay ? noOlderDataMark : 0;
        rows.push_back(barRow(mark + yyyymmdd(day.date()), day.bar(slotsOf(day, shown))));
    }
    return barPacket(rows);
}

// The last day is itself one of the count, hence count - 1: for 20 days the first is the 19th
// trading day before last. Where the calendar does not reach back that far, the range starts at
// its first covered day.
QDate tradingDaysBack(const TradingCalendar& calendar, QDate last, int count)
{
    return calendar.tradingDayBefore(last, count - 1).value_or(calendar.firstCovered());
}

// Bars are cut by slot position from the start of each day, not by clock time, and no bar joins
// slots of two days.
QByteArray fiveMinuteBars(const OtherSecurity& security, const std::vector<OtherDayPath>& days, const ShownDay& shown)
{
    std::vector<QVariantList> rows;
    for (const OtherDayPath& day : days) {
        const int count = slotsOf(day, shown);
        for (int first = 0; first < count; first += barMinutes) {
            // The last bar may be shorter: 13 slots give bars of 5, 5 and 3, ending at slots 4, 9
            // and 12. While the shown day is trading, its latest bar therefore grows until its
            // five slots have begun.
            const int length = std::min(barMinutes, count - first);
            const QDateTime end = security.hours->slotMoment(day.date(), first + length - 1);
            // A bar ending on 5 March at 10:35 gets 305 * 10000 + 1035 = 3051035. The month and
            // day come from the slot's own moment, not from the trading day, so they stay right if
            // the two dates differ. The year is not part of the key.
            const qint64 key = qint64(end.date().month() * 100 + end.date().day()) * 10000
                               + end.time().hour() * 100 + end.time().minute();
            rows.push_back(barRow(key, day.bar(first, length)));
        }
    }
    return barPacket(rows);
}

// One row for each begun slot of the shown day; with no slot begun the packet has its fields but
// no rows.
QByteArray minutes(const OtherSecurity& security, const ShownDay& shown)
{
    const OtherDayPath& day = shown.path;
    std::vector<QVariantList> rows;
    for (int slot = 0; slot < shown.slotsBegun; ++slot) {
        const MinuteSlot& minute = day.minutes()[slot];
        // Amount and volume both run from the start of the day, so their quotient is the day's
        // average up to this minute. Before anything has traded the price stands in, which avoids
        // dividing by zero.
        const double average = minute.volume > 0 ? minute.amount / double(minute.volume) : minute.price;
        QVariantList row{classlib::toDelphiDateTime(security.hours->slotMoment(day.date(), slot)), minute.price,
                         average, double(minute.volume)};
        // An index row gains two values here, and the field list chosen after the loop gains
        // UpCount and DownCount on the same test; the two must stay in step.
        if (security.isIndex()) {
            const MemberCounts counts = memberCounts(security.members, minute.price, day.previousClose());
            row << double(counts.rising) << double(counts.falling);
        }
        rows.push_back(row);
    }
    const QList<FieldDef> date = fieldsOf(FieldType::DateTime, {QStringLiteral("Date")});
    if (security.isIndex())
        return packet(date + fieldsOf(FieldType::Float, {QStringLiteral("Price"), QStringLiteral("NPrice"),
                                                         QStringLiteral("Volume"), QStringLiteral("UpCount"),
                                                         QStringLiteral("DownCount")}),
                      std::move(rows));
    return packet(date + fieldsOf(FieldType::Float,
                                  {QStringLiteral("Price"), QStringLiteral("AvePrice"), QStringLiteral("Volume")}),
                  std::move(rows));
}

QByteArray indexSnapshot(const OtherQuote& quote)
{
    const OtherBar& today = quote.today;
    // TodayClose stays 0 until the quote is closed, although NowPrice already carries the latest
    // price. The two order totals are constant zeros that keep their columns filled.
    const QVariantList row{today.close, quote.previousClose, today.open, today.high, today.low,
                           quote.closed() ? today.close : 0.0, quote.change(), quote.changePercent(),
                           double(today.volume), today.amount, 0.0, 0.0,
                           quote.rising, quote.falling, quote.unchanged};
    return packet(fieldsOf(FieldType::Float,
                           {QStringLiteral("NowPrice"), QStringLiteral("PrevClose"), QStringLiteral("TodayOpen"),
                            QStringLiteral("TodayHigh"), QStringLiteral("TodayLow"), QStringLiteral("TodayClose"),
                            QStringLiteral("DeltaPrice"), QStringLiteral("DeltaPercent"), QStringLiteral("Volume"),
                            QStringLiteral("Amount"), QStringLiteral("TotalBuyVol"), QStringLiteral("TotalSellVol")})
                      + fieldsOf(FieldType::Integer,
                                 {QStringLiteral("UpNum"), QStringLiteral("DownNum"), QStringLiteral("SameNum")}),
                  {row});
}

// Names and values are collected side by side, so each append to one list needs its counterpart in
// the other at the same place. All fields are floats, which is why the volumes are converted to
// double.
QByteArray stockSnapshot(const OtherQuote& quote)
{
    const OtherBar& today = quote.today;
    // The day's range as a percentage of the previous close: a high of 10.5 and a low of 9.9 on a
    // close of 10 give 6.
    const double swing = quote.previousClose > 0 ? (today.high - today.low) / quote.previousClose * 100 : 0;
    QStringList names{QStringLiteral("NowPrice"), QStringLiteral("PrevClose"), QStringLiteral("TodayOpen"),
                      QStringLiteral("TodayHigh"), QStringLiteral("TodayLow"), QStringLiteral("Volume"),
                      QStringLiteral("Amount"), QStringLiteral("DeltaVol"), QStringLiteral("AvePrice"),
                      QStringLiteral("DeltaPrice"), QStringLiteral("DeltaPercent"), QStringLiteral("Swing")};
    QVariantList row{today.close, quote.previousClose, today.open, today.high, today.low, double(today.volume),
                     today.amount, double(quote.deltaVolume), quote.averagePrice(), quote.change(),
                     quote.changePercent(), swing};
    // Adds one side of the book: first all its prices, then all its volumes, with levels numbered
    // from 1 in the names and from 0 in the array (BuyPrice1 is bids[0].price).
    const auto levels = [&](const QString& side, const auto& book) {
        for (int level = 0; level < OtherQuote::bookLevels; ++level) {
            names << side + QStringLiteral("Price") + QString::number(level + 1);
            row << book[level].price;
        }
        for (int level = 0; level < OtherQuote::bookLevels; ++level) {
            names << side + QStringLiteral("Vol") + QString::number(level + 1);
            row << double(book[level].volume);
        }
    };
    levels(QStringLiteral("Buy"), quote.bids);
    levels(QStringLiteral("Sell"), quote.asks);
    const double bid = double(quote.bidVolume());
    const double ask = double(quote.askVolume());
    names << QStringLiteral("BuyVol") << QStringLiteral("SellVol") << QStringLiteral("TotalBuyVol")
          << QStringLiteral("TotalSellVol") << QStringLiteral("Weibi") << QStringLiteral("Weicha")
          << QStringLiteral("Liangbi") << QStringLiteral("ChangeRate");
    // With 300 bid and 100 asked, Weibi is 200 / 400 * 100 = 50 and Weicha is 200; an empty book
    // gives 0 instead of a division by zero. The same two sums fill both the BuyVol and SellVol
    // pair and the total pair.
    row << bid << ask << bid << ask << (bid + ask > 0 ? (bid - ask) / (bid + ask) * 100 : 0.0) << bid - ask
        << quote.volumeRatio << 0.0;
    return packet(fieldsOf(FieldType::Float, names), {row});
}

// The year matters only to the Year kind, where 2024 gives KLine/2024YD; the other kinds ignore
// it.
QString kindFolder(MultiMarketFile file, int year)
{
    switch (file) {
    case MultiMarketFile::Days250: return QStringLiteral("KLine/250D");
    case MultiMarketFile::Days20: return QStringLiteral("KLine/20D");
    case MultiMarketFile::Year: return QStringLiteral("KLine/%1YD").arg(year);
    case MultiMarketFile::FiveMinutes20: return QStringLiteral("KLine/20D5M");
    case MultiMarketFile::Minutes: return QStringLiteral("Minute/Latest");
    case MultiMarketFile::Snapshot: return QStringLiteral("Minute/Real");
    }
    return {};
}

// Besides naming the folder, the result decides which securities a folder serves, so registration
// and lookup must both go through it. A type not named here falls to KTLV/ZS.
QString marketFolder(int marketType)
{
    if (marketType == 31 || marketType == 32)
        return QStringLiteral("KTLV/GG");
    if (marketType == 40)
        return QStringLiteral("KTLV/WH");
    if (marketType >= 50 && marketType <= 54)
        return QStringLiteral("KTLV11/QH");
    return QStringLiteral("KTLV/ZS");
}

}  // namespace

// Dispatches on the kind once the shown day is known; every kind needs that day, so without one
// there is no file at all.
std::optional<QByteArray> multiMarketFile(const OtherPrices& prices, const OtherSecurity& security,
                                          MultiMarketFile file, const MarketMoment& moment, int year)
{
    const std::optional<ShownDay> shown = prices.shownAt(security, moment);
    if (!shown)
        return std::nullopt;
    const TradingCalendar& calendar = prices.calendar();
    const QDate last = shown->path.date();
    switch (file) {
    case MultiMarketFile::Days250:
        return dayBars(prices, security, *shown, tradingDaysBack(calendar, last, 250), last);
    case MultiMarketFile::Days20:
        return dayBars(prices, security, *shown, tradingDaysBack(calendar, last, 20), last);
    case MultiMarketFile::Year:
        // Folders exist for all years of the calendar, so a year after the shown day can be asked
        // for; it has no bars yet and gives nothing.
        if (year < calendar.firstCovered().year() || year > last.year())
            return std::nullopt;
        return dayBars(prices, security, *shown, QDate(year, 1, 1), QDate(year, 12, 31));
    case MultiMarketFile::FiveMinutes20: {
        const std::optional<std::vector<OtherDayPath>> days =
            prices.days(security, tradingDaysBack(calendar, last, 20), last);
        // Unlike dayBars, an empty list of days still makes a packet here, one without rows; only
        // a failed request to prices gives nothing.
        return days ? std::optional(fiveMinuteBars(security, *days, *shown)) : std::nullopt;
    }
    case MultiMarketFile::Minutes:
        return minutes(security, *shown);
    case MultiMarketFile::Snapshot: {
        // The quote is worked out from the moment itself, not from the shown day found above, and
        // may be missing on its own account.
        const std::optional<OtherQuote> quote = OtherQuote::at(prices, security, moment);
        if (!quote)
            return std::nullopt;
        return security.isIndex() ? indexSnapshot(*quote) : stockSnapshot(*quote);
    }
    }
    return std::nullopt;
}

// The callbacks keep a reference to the market, so it must outlive the files they are added to.
// Nothing is built here; each packet is made when its name is asked for.
void addMultiMarketFiles(ContentFiles& files, const Market& market)
{
    const OtherPrices prices(market.seed(), market.calendar());
    // Several market types share a folder (31 and 32 both use KTLV/GG); the set makes sure each
    // folder is added once.
    QSet<QString> folders;
    for (const OtherSecurity& security : OtherMarkets::shipped().securities())
        folders.insert(marketFolder(security.marketType));
    const auto addKind = [&](MultiMarketFile kind, int year) {
        for (const QString& folder : folders) {
            files.addFolder(folder + u'/' + kindFolder(kind, year),
                            [&market, prices, folder, kind, year](QStringView name) -> std::optional<QByteArray> {
                                const OtherSecurity* security = OtherMarkets::shipped().byFileName(name);
                                // Names are looked up among all securities, so one from another
                                // market would be found here too; it is answered only below its
                                // own folder.
                                if (!security || marketFolder(security->marketType) != folder)
                                    return std::nullopt;
                                // The clock is read on each request, so the same name gives newer
                                // content as the day goes on.
                                return multiMarketFile(prices, *security, kind, market.clock().now(), year);
                            });
        }
    };
    for (const MultiMarketFile kind : {MultiMarketFile::Days250, MultiMarketFile::Days20,
                                       MultiMarketFile::FiveMinutes20, MultiMarketFile::Minutes,
                                       MultiMarketFile::Snapshot})
        addKind(kind, 0);
    // The years are fixed at registration from the calendar's range, both ends included, with one
    // folder per year and market folder.
    for (int year = market.calendar().firstCovered().year(); year <= market.calendar().lastCovered().year(); ++year)
        addKind(MultiMarketFile::Year, year);
}

}  // namespace dataserver
