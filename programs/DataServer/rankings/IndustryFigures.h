#pragma once

#include "dataserver_export.h"

#include "DataServer/market/Boards.h"
#include "DataServer/market/QuoteSnapshot.h"

#include <QDate>
#include <QHash>
#include <QString>

#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace dataserver {

class MarketQuotes;
struct MarketMoment;
struct Security;

// One industry board as the industry sort shows it, from its 888xxx index and
// its members at one moment, in the units the terminal's industry grids read:
// ratios where they show a percentage, the rise speed in hundredths of a percent.
struct DATASERVER_EXPORT IndustryFigures {
    const Security* index = nullptr;
    double nowValue = 0;      // the index level
    double deltaPercent = 0;  // its change on the previous close, a ratio
    double changeRate = 0;    // the members' volume over their circulating shares, a ratio
    double upSpeed = 0;       // the index's rise speed, hundredths of a percent
    double avePrice = 0;      // the members' amount over their volume
    double marketRatio = 0;   // the board's share of the amount of every board of its kind, a ratio
    double pe = 0;            // the market has no earnings yet
    int upNum = 0;
    int downNum = 0;
    int sameNum = 0;

    // The figure an industry sort orders by, named as the terminal's sector
    // tables name their columns: 101 the index's code number, 106 nowValue,
    // 103 deltaPercent, 109 changeRate, 127 upSpeed, 131 avePrice, 132
    // marketRatio, 120 pe, 123 upNum, 124 sameNum, 125 downNum; nothing for
    // another id.
    std::optional<double> sortValue(quint32 column) const;
    static bool sortsBy(quint32 column);
};

// Whether the boards of a kind have indexes (industry and new industry).
DATASERVER_EXPORT bool hasIndustryIndexes(BoardKind kind);

// The boards of a kind that have an index (industry and new industry), with
// their figures at the moment, in board order; nothing, with the reason in
// error, for another kind or a moment without a trading day.
DATASERVER_EXPORT std::optional<std::vector<IndustryFigures>> industryFigures(const MarketQuotes& quotes,
                                                                              BoardKind kind,
                                                                              const MarketMoment& moment,
                                                                              QString* error);

// The industry figures of each kind as one minute of the market shows them,
// made once per minute however many requests and push rounds read them: the
// first figures of a day draw every member's day, which is a worker's job,
// never the server thread's. Safe to use from any thread.
class DATASERVER_EXPORT IndustryFiguresCache {
public:
    using Figures = std::shared_ptr<const std::vector<IndustryFigures>>;

    // The quotes must outlive the cache.
    explicit IndustryFiguresCache(const MarketQuotes& quotes) : quotes_(quotes) {}

    // The figures of the moment's minute if they are made already; null otherwise.
    Figures find(BoardKind kind, const MarketMoment& moment) const;
    // The figures of the moment's minute, made now unless they are made
    // already; null, with the reason in error, as industryFigures refuses.
    Figures make(BoardKind kind, const MarketMoment& moment, QString* error);

private:
    struct Minute {
        QDate day;
        int slot = -1;  // -1 outside the trading minutes
        Figures figures;
    };
    static Minute minuteOf(const MarketMoment& moment);

    const MarketQuotes& quotes_;
    mutable std::mutex mutex_;
    QHash<quint32, Minute> minutes_;  // by board kind
};

// The index of the industry board (main type 901) a security belongs to; the
// index itself for a board index; null for a security without an industry.
DATASERVER_EXPORT const Security* industryIndexOf(const MarketQuotes& quotes, const Security& security);

}  // namespace dataserver
