#pragma once

#include "dataserver_export.h"

#include <QDate>
#include <QTime>
#include <QtGlobal>

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace dataserver {

class Market;
class MarketQuotes;
struct Deal;
struct Security;

// The size class of one order, by its amount: small below 40,000 yuan,
// medium below 200,000, large below 1,000,000, extra large from there on.
enum class OrderSize { Small, Medium, Large, ExtraLarge };
inline constexpr int orderSizeCount = 4;

DATASERVER_EXPORT OrderSize orderSizeOf(double orderAmount);

// What the buyers and the sellers of one order size made happen: the amounts
// (yuan) and volumes (shares) of the deals whose active side they were.
struct DATASERVER_EXPORT SizeFlow {
    double buyAmount = 0;
    double sellAmount = 0;
    qint64 buyVolume = 0;
    qint64 sellVolume = 0;

    SizeFlow& operator+=(const SizeFlow& other);
    bool operator==(const SizeFlow&) const = default;
};

// The money flow of a span of trading by order size. Inflow is the amount
// bought actively, outflow the amount sold actively; the main force is the
// large and extra-large orders, the retail side the small and medium ones.
struct DATASERVER_EXPORT FlowFigures {
    std::array<SizeFlow, orderSizeCount> sizes{};

    SizeFlow& operator[](OrderSize size) { return sizes[std::size_t(size)]; }
    const SizeFlow& operator[](OrderSize size) const { return sizes[std::size_t(size)]; }

    double inflow() const;
    double outflow() const;
    double netInflow() const { return inflow() - outflow(); }
    double mainInflow() const;
    double mainOutflow() const;
    double mainNetInflow() const { return mainInflow() - mainOutflow(); }
    double retailInflow() const;
    double retailOutflow() const;
    double retailNetInflow() const { return retailInflow() - retailOutflow(); }
    // Net inflow over the whole amount traded, in percent; 0 without trading.
    double netInflowPercent() const;
    // The main force's net inflow over the whole amount traded, in percent; 0 without trading.
    double mainNetInflowPercent() const;

    FlowFigures& operator+=(const FlowFigures& other);
    bool operator==(const FlowFigures&) const = default;
};

// The flow of one five-minute span, dated by the moment (hhmmss) of the
// minute that ends it: 093500 to 113000 and 130500 to 150000. The opening
// minute of each session (with the opening match) counts in its first span.
struct DATASERVER_EXPORT FlowPoint {
    quint32 moment = 0;
    FlowFigures figures;
    bool operator==(const FlowPoint&) const = default;
};

// One security's money flow of one trading day, up to a moment.
struct DATASERVER_EXPORT FlowDay {
    QDate date;
    FlowFigures total;              // from the open up to the moment
    std::vector<FlowPoint> points;  // the spans begun by the moment, in time order, each its own
    bool operator==(const FlowDay&) const = default;
};

// One A share's figures at a moment of its trading day.
struct DATASERVER_EXPORT StockFlow {
    const Security* security = nullptr;
    double previousClose = 0;
    double price = 0;     // the last deal's; the previous close before the first
    qint64 volume = 0;    // shares traded
    FlowFigures figures;  // the day's flow

    // Percent change from the previous close, and volume over the circulating shares in percent.
    double changePercent() const;
    double turnoverPercent() const;
};

// Every A share's figures at one moment, in the universe's order.
using MarketFlow = std::vector<StockFlow>;

// The money flow of the market by order size, from the simulated deals of
// each security's trading day (DayDeals): a deal the buyer made is inflow,
// one the seller made outflow; a deal stands for tradeCount orders of equal
// size. An index's flow is the sum of its members'. A day without trading,
// a suspended day and a day outside the calendar have no flow. Everything is
// a function of the seed, the security and the moment; safe to use from any
// thread.
class DATASERVER_EXPORT MoneyFlow {
public:
    static constexpr int pointCount = 48;
    // The index days kept, each some kilobytes: a few long histories.
    static constexpr std::size_t keptIndexDays = 4096;

    // The moment (hhmmss) of the five-minute span a minute slot counts in.
    static quint32 pointMoment(int slot);
    // The flow of deals of one day, all of them; points for every span with deals.
    static FlowDay dayOf(QDate date, std::span<const Deal> deals);

    // The market and the quotes must outlive the model.
    MoneyFlow(const Market& market, const MarketQuotes& quotes);
    ~MoneyFlow();
    MoneyFlow(const MoneyFlow&) = delete;
    MoneyFlow& operator=(const MoneyFlow&) = delete;

    // A security's flow of a trading day up to a time of that day (the whole
    // day from the close on). A stock's day costs about half a millisecond;
    // an index's costs its members' days, made on several threads, and the
    // keptIndexDays index days used last are kept.
    FlowDay day(const Security& security, QDate date, QTime upTo) const;
    // The day on show up to the clock's moment.
    FlowDay now(const Security& security) const;
    // The whole trading days from first to last, oldest first; the day on
    // show, when among them, up to the clock's moment. Days after the day
    // on show are not there.
    std::vector<FlowDay> days(const Security& security, QDate first, QDate last) const;
    // The trading days of the calendar counted from base: count > 0 the
    // first count days from base on, count < 0 the last -count days up to
    // base, oldest first; never past the day on show.
    std::vector<QDate> tradingDays(QDate base, int count) const;

    // Every A share at the start of the clock's minute (the whole day once it
    // is over), kept for that minute; made on several threads.
    std::shared_ptr<const MarketFlow> marketNow() const;
    // Every A share's whole day of a trading day before the day on show, in
    // the universe's order; the last few days asked are kept.
    std::shared_ptr<const MarketFlow> marketDay(QDate date) const;

    // The days of single securities made from their deals so far.
    std::uint64_t securityDaysMade() const { return securityDaysMade_; }

    const Market& market() const { return market_; }
    const MarketQuotes& quotes() const { return quotes_; }

private:
    class Cache;

    StockFlow stockFlow(const Security& security, QDate date, QTime upTo) const;
    std::shared_ptr<const MarketFlow> makeMarket(QDate date, QTime upTo) const;
    FlowDay stockDay(const Security& security, QDate date, QTime upTo) const;
    FlowDay indexDay(const Security& index, QDate date, QTime upTo) const;

    const Market& market_;
    const MarketQuotes& quotes_;
    std::unique_ptr<Cache> cache_;
    mutable std::atomic<std::uint64_t> securityDaysMade_ = 0;
};

}  // namespace dataserver
