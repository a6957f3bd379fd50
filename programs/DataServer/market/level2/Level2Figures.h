#pragma once

#include "dataserver_export.h"

#include "DataServer/market/MarketClock.h"
#include "DataServer/market/TradingSession.h"
#include "DataServer/moneyflow/MoneyFlow.h"

#include <QDate>
#include <QHash>

#include <array>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

namespace dataserver {

class Market;
struct DayBar;
struct Security;

// What the orders of a span of a security's trading did, by the size class of
// the order that made each deal (orderSizeOf): the shares its active side
// bought and sold, the deals, and the orders of each side that traded.
struct DATASERVER_EXPORT OrderStatistics {
    std::array<qint64, orderSizeCount> bought{};
    std::array<qint64, orderSizeCount> sold{};
    qint64 deals = 0;
    qint64 buyOrders = 0;
    qint64 sellOrders = 0;

    // Every share bought and sold: the volume traded.
    qint64 volume() const;
    // The main force's (large and extra-large orders) shares bought less sold.
    qint64 mainNetVolume() const;
    OrderStatistics operator-(const OrderStatistics& earlier) const;
    bool operator==(const OrderStatistics&) const = default;
};

// A security's level-2 figures of one trading day, or of the day on show up
// to a moment.
struct DATASERVER_EXPORT Level2Day {
    QDate date;
    OrderStatistics orders;
    // The main force's share of the circulating shares at the end of the
    // span, in millionths; the rest is held dispersed.
    qint64 mainHoldPpm = 0;
    // The day's close in price steps once its last minute has traded, 0 before.
    qint64 close = 0;

    double mainHoldPercent() const { return double(mainHoldPpm) / 10000; }
    double disperseHoldPercent() const { return mainHoldPpm > 0 ? 100 - mainHoldPercent() : 0; }
    bool operator==(const Level2Day&) const = default;
};

// The DDE figures of a day as the terminal's quote tables show them. DDX is
// the main force's net volume in percent of the circulating shares, DDY the
// sell orders less the buy orders per hundred circulating lots, DDZ their
// difference over their sum times 200 (the forms the terminal's chart draws
// from the day history); DDX5, DDX10 and DDX20 sum the DDX of the last 5, 10,
// 20 trading days, Up10 counts the days of the last ten with a DDX above 0
// (the main force bought more than it sold, not a DDX higher than the day
// before's), UpDays such days in a row up to the day; LagerBuy and LagerSell are the shares of
// the volume that extra-large orders bought and sold, BigBuy and BigSell those
// of large orders, as fractions.
struct DATASERVER_EXPORT DdeFigures {
    double ddx = 0;
    double ddy = 0;
    double ddz = 0;
    double ddx5 = 0;
    double ddx10 = 0;
    double ddx20 = 0;
    int up10 = 0;
    int upDays = 0;
    double lagerBuy = 0;
    double bigBuy = 0;
    double lagerSell = 0;
    double bigSell = 0;
};

// The DDE of the last of days (oldest first), counting back over as many as
// are given; zero without days or circulating shares.
DATASERVER_EXPORT DdeFigures ddeOf(std::span<const Level2Day> days, qint64 circulatingShares);

namespace level2 {

// A whole day's order statistics, from its bar alone: the figures of any day
// cost the same, however far back. Suspended days have none.
class DATASERVER_EXPORT DayOrders {
public:
    // The security must outlive the maker.
    DayOrders(const Security& security, quint64 seed);
    OrderStatistics operator()(const DayBar& bar) const;

private:
    const Security& security_;
    quint64 key_;  // of the security's draws, for all its days
};
DATASERVER_EXPORT OrderStatistics dayOrders(const Security& security, const DayBar& bar, quint64 seed);
// The part of a day's statistics made by the time traded of its shares have
// traded: each figure in proportion, all of them rising with traded, the
// shares adding up to traded exactly and to the whole day at its volume.
DATASERVER_EXPORT OrderStatistics ordersUpTo(const OrderStatistics& day, qint64 traded);

}  // namespace level2

// The level-2 figures of the market's securities: each day's order statistics
// (level2::dayOrders), the main force's holding, which follows its net volume
// day by day and leans back to a level of the security's, and the DDE. They
// agree with the level-1 figures: a day's shares are its bar's volume, and the
// day on show up to a moment trades the volume its minute path has traded by
// then, and at the close is the day's row of the history. Safe to use from any
// thread; the day on show of each security asked is kept for that day.
class DATASERVER_EXPORT Level2Figures {
public:
    // The past days kept with the day on show, for its DDE.
    static constexpr int keptPastDays = 20;

    // The market must outlive the figures.
    explicit Level2Figures(const Market& market);
    ~Level2Figures();
    Level2Figures(const Level2Figures&) = delete;
    Level2Figures& operator=(const Level2Figures&) = delete;

    // The traded days up to the moment's, oldest first: ten years, the
    // moment's day as far as it has traded (not before its open), suspended
    // days left out.
    std::vector<Level2Day> history(const Security& security, const MarketMoment& moment) const;
    // The moment's day so far; dated, with no orders, before the open or while suspended.
    Level2Day now(const Security& security, const MarketMoment& moment) const;
    // Each minute slot's own statistics of the moment's day, up to the
    // moment's slot (none before the open).
    std::vector<OrderStatistics> minutes(const Security& security, const MarketMoment& moment) const;
    // The traded days kept before the moment's (keptPastDays at most) and
    // the moment's day so far, oldest first.
    std::vector<Level2Day> recent(const Security& security, const MarketMoment& moment) const;
    // The DDE of the moment's day so far.
    DdeFigures dde(const Security& security, const MarketMoment& moment) const;

    const Market& market() const { return market_; }

private:
    struct LiveDay;

    // The whole history up to date: every traded day before it, and the day itself.
    static LiveDay walk(const Security& security, QDate date, const Market& market);
    std::shared_ptr<const LiveDay> liveDay(const Security& security, QDate date) const;
    static Level2Day upTo(const Security& security, const LiveDay& day, const MarketMoment& moment);

    const Market& market_;
    mutable std::mutex mutex_;
    mutable QDate keptDate_;
    mutable QHash<qint32, std::shared_ptr<const LiveDay>> kept_;  // by code number
};

}  // namespace dataserver
