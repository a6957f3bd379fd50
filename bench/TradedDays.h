#pragma once

// A data centre's securities traded a whole day today and on the nine trading
// days before: today's quote and minutes on the quote object, the past days in
// the multi-day cache as the data centre downloads them. For the intraday
// chart benchmarks.

#include "quote/intraday/MinuteScenarios.h"  // ZorControl's trading days

#include "QuoteStore/module/QuoteStore.h"
#include "QuoteStore/quotes/MinuteData.h"
#include "ZorCompresse100/CompressedStreams.h"
#include "classlib/ClientDataSet.h"
#include "sharedtypes/Structure.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QString>

#include <array>
#include <memory>

namespace bench::traded {

inline constexpr int Today = 20261215;
inline constexpr int ShownDays = 10;
inline constexpr int DaySlots = QuoteStore::DayMinuteSlots;
inline constexpr qsizetype StockClosingBlock = 192;
inline constexpr qsizetype IndexClosingBlock = sizeof(TIndexNowData);

inline QDate dateOf(int yyyymmdd)
{
    return {yyyymmdd / 10000, yyyymmdd / 100 % 100, yyyymmdd % 100};
}

// Today and the nine trading days before it, newest first.
inline std::array<int, ShownDays> tradingDays()
{
    std::array<int, ShownDays> days{};
    QDate day = dateOf(Today);
    for (int& date : days) {
        date = day.year() * 10000 + day.month() * 100 + day.day();
        do
            day = day.addDays(-1);
        while (day.dayOfWeek() > 5);
    }
    return days;
}

// The trading days as the data centre reads them from the work folder.
inline void writeTradingDays(const QString& workFolder)
{
    classlib::ClientDataSet table;
    table.setFieldDefs({{QStringLiteral("TradingDay"), classlib::FieldType::String, 10}});
    const auto days = tradingDays();
    for (auto day = days.rbegin(); day != days.rend(); ++day)
        table.appendRecord({dateOf(*day).toString(Qt::ISODate)});
    const QString file = QDir(workFolder).filePath(QStringLiteral("F9/CJ_JYRQ/DateList.dat"));
    QDir().mkpath(QFileInfo(file).path());
    table.saveToFile(file);
}

// A past day as the data centre downloads it: a zipped file of a header, the
// closing block and the day's minutes.
template <typename Items>
QByteArray dayFile(const Items& items, qsizetype closingBlockSize)
{
    QByteArray content(12 + closingBlockSize, '\0');
    content.append(reinterpret_cast<const char*>(items.data()),
                   qsizetype(items.size() * sizeof(typename Items::value_type)));
    return ZorCompresse100::ZipStrm(content);
}

// Today's minutes and quote of a security.
template <typename Items, typename Now, typename Series>
void tradeToday(auto& quote, const Items& today, float prevClose)
{
    Now now{};
    ZorControl::MinuteScenarios::snapshotOf(today, prevClose, int(today.size()) - 1, now);
    quote.SetNowData(now);
    quote.SetMoment(150000);
    auto series = std::make_shared<Series>();
    series->SetDataItem(std::make_shared<const Items>(today));
    quote.SetMinuteData(series);
}

// A stock's today and its past days, each around its previous close.
inline void tradeStock(QuoteStore::TQuoteStore& store, int code, float prevClose, int phase)
{
    using ZorControl::MinuteScenarios::stockSeries;
    tradeToday<TStockMinuteDataItems, TLocadStockNowData, QuoteStore::TStockMinuteData2>(
        *store.GetStockData(code), stockSeries(prevClose, DaySlots, phase), prevClose);
    store.AddMultStockMinuteDate(code);
    const auto days = tradingDays();
    for (int d = 1; d < ShownDays; ++d)
        store.ReceiveMultMinuteStockData(code, days[std::size_t(d)],
                                         dayFile(stockSeries(prevClose, DaySlots, phase + d * 7), StockClosingBlock));
}

inline void tradeIndex(QuoteStore::TQuoteStore& store, int code, float prevClose, int phase)
{
    using ZorControl::MinuteScenarios::indexSeries;
    tradeToday<TIndexMinuteDataItems, TLocadIndexNowData, QuoteStore::TIndexMinuteData2>(
        *store.GetIndexData(code), indexSeries(prevClose, DaySlots, phase), prevClose);
    store.AddMultIndexMinuteDate(code);
    const auto days = tradingDays();
    for (int d = 1; d < ShownDays; ++d)
        store.ReceiveMultMinuteIndexData(code, days[std::size_t(d)],
                                         dayFile(indexSeries(prevClose, DaySlots, phase + d * 7), IndexClosingBlock));
}

}  // namespace bench::traded
