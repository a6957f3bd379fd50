/*
 * Draws a day's simulated researchers with their recommendations and works out what the older ones
 * gained. InstitutionBook::make fixes a window of 120 trading days, has BookDrawer pick a pool of
 * companies, draws the researchers of both kinds from that pool and indexes their recent
 * recommendations by ID. A day is handled as its position in the window, 0 being the oldest, and
 * the same position finds a company's bar. The draws follow one another from seeds, so adding,
 * dropping or moving one changes the book.
 */
#include "DataServer/instsurvey/InstitutionBook.h"

#include "DataServer/companyfiles/CompanyForecast.h"
#include "DataServer/files/CompanyAccounts.h"
#include "DataServer/market/DayHistory.h"
#include "DataServer/market/DayPath.h"
#include "DataServer/market/Market.h"
#include "DataServer/market/MarketType.h"
#include "DataServer/market/SeededDraws.h"
#include "DataServer/market/TradingCalendar.h"
#include "DataServer/market/Universe.h"

#include <QtMath>

#include <algorithm>
#include <span>

namespace dataserver {
namespace {

// Trading days before the day: recommended within the window, assessed once
// a month has passed, over three periods of 30 days.
constexpr int windowDays = 120;
// The window is split by position: 0 to 89 are the three periods and 90 to 119 the recent days.
// windowDays must therefore stay recentDays plus three times periodDays.
constexpr int recentDays = 30;
constexpr int periodDays = 30;
// Must not exceed recentDays: the last assessed position is 89, and its month runs to 109, still
// inside the window.
constexpr int monthDays = 20;
// The companies the day's recommendations are drawn from; each one's history
// is walked once for the book.
constexpr int poolSize = 30;
// Bounds the search to 900 tries, so that it ends even when too few companies qualify; the pool is
// then smaller.
constexpr int poolTriesPerCompany = 30;
constexpr int consensusIncrease = 4;  // 增持; 买入 is 5
constexpr int noRecentPercent = 25;

// Invented research houses and analysts: none of them exists. No name holds
// another, as the page picks a researcher's rows by the name they contain.
constexpr const char16_t* institutionNames[] = {
    u"汀岚证券研究所", u"澄溪证券研究所", u"栖石证券研究所", u"砚湖证券研究所", u"北汀证券研究所",
    u"南屿证券研究所", u"云岫证券研究所", u"青杉证券研究所", u"枫渡证券研究所", u"鹤汀证券研究所",
    u"霁川证券研究所", u"岚桥证券研究所", u"松渚证券研究所", u"柏泉证券研究所", u"溪桐证券研究所",
    u"竹屿证券研究所", u"雁汀证券研究所", u"苇川证券研究所", u"蓼岸证券研究所", u"梧溪证券研究所",
    u"杉湾证券研究所", u"槐渚证券研究所", u"芷汀证券研究所", u"萍川证券研究所", u"荻洲证券研究所",
    u"蘅岸证券研究所", u"蕖溪证券研究所", u"榆川证券研究所", u"楠屿证券研究所", u"檀湾证券研究所",
};
constexpr const char16_t* analystNames[] = {
    u"林岫言", u"苏澄明", u"顾溪远", u"沈岚舟", u"陆栖云", u"许汀白", u"叶霁禾", u"韩松砚", u"周苇航", u"秦梧冬",
    u"钱芷宁", u"孙蘅之", u"吴荻川", u"郑蕖安", u"冯榆声", u"陈楠溪", u"褚檀宇", u"卫雁笙", u"蒋蓼宁", u"杨杉远",
    u"朱槐青", u"何萍川", u"吕竹言", u"施柏舟", u"严枫渡", u"金鹤汀", u"魏岚桥", u"陶柏泉", u"姜溪桐", u"戚竹屿",
};

// The report documents, by how often they come: mostly PDF, a few without one.
constexpr const char* documentSuffixes[] = {".pdf", ".pdf", ".pdf", ".pdf", ".pdf", ".pdf", ".doc", ".txt", ".xls", ""};

// A company of the day's pool: its rating and the bars of the window's days.
struct PoolCompany {
    const Security* security = nullptr;
    QString grade;
    QString industry;
    std::vector<DayBar> days;  // one a trading day of the window, oldest first
};

double yuanOf(const PoolCompany& company, qint64 ticks)
{
    return double(ticks) / ticksPerYuan(*company.security);
}

double cents(double yuan)
{
    return qRound64(yuan * 100) / 100.0;
}

// The best of the month's closes after day, each day's move on its own
// previous close, so that an ex-rights day counts as the move it made.
double monthGainAfter(const PoolCompany& company, std::size_t day)
{
    // Moves of +10% and then -5% take growth to 1.10 and 1.045, and the best gain stays 0.10.
    double growth = 1;
    // Starts at a total loss, so that a month spent below the starting price gives its smallest
    // loss: moves of -2% and -3% give -0.02, not 0.
    double best = -1;
    for (std::size_t next = day + 1; next <= day + monthDays && next < company.days.size(); ++next) {
        const DayBar& bar = company.days[next];
        // A bar without a previous close leaves the growth as it was, which also avoids a division
        // by zero.
        if (bar.previousClose > 0)
            growth *= double(bar.close) / double(bar.previousClose);
        best = std::max(best, growth - 1);
    }
    return std::max(best, -1.0);
}

// Makes the parts of a book for one day. It refers to the market and the window without owning
// them, so it must not outlive either. pool runs first, and its result goes into every
// drawResearcher call.
class BookDrawer {
public:
    BookDrawer(const Market& market, QDate tradingDay, std::span<const QDate> window)
        : market_(market), tradingDay_(tradingDay), window_(window)
    {
    }

    std::vector<PoolCompany> pool() const
    {
        SeededDraws draws(drawSeed(market_.seed(), DrawPurpose::Institutions, tradingDay_.toJulianDay()));
        const std::vector<Security>& securities = market_.universe().securities();
        std::vector<PoolCompany> pool;
        for (int tries = 0; tries < poolSize * poolTriesPerCompany && int(pool.size()) < poolSize; ++tries) {
            // A security can come up again; poolCompany then turns it away, and the try is spent.
            const std::size_t pick = std::size_t(draws.below(securities.size()));
            if (std::optional<PoolCompany> company = poolCompany(securities[pick], pool))
                pool.push_back(std::move(*company));
        }
        return pool;
    }

    Researcher drawResearcher(RankedKind kind, int index, const InstitutionBook::Shape& shape,
                              const std::vector<PoolCompany>& pool) const
    {
        // Kind and index are part of the seed, so the number of draws one researcher uses does not
        // shift those of the next.
        SeededDraws draws(
            drawSeed(market_.seed(), DrawPurpose::Institutions, tradingDay_.toJulianDay(), int(kind) + 1, index));
        Researcher researcher;
        std::vector<const PoolCompany*> covered;
        if (kind == RankedKind::Institution) {
            researcher.name = researcher.institution = QString::fromUtf16(institutionNames[index]);
            for (const PoolCompany& company : pool)
                covered.push_back(&company);
        } else {
            researcher.name = QString::fromUtf16(analystNames[index]);
            // The same bound as in InstitutionBook::make, so that an analyst works only for an
            // institution the book itself contains.
            const auto institutions = std::min<qsizetype>(shape.institutions, std::size(institutionNames));
            const auto institution = draws.below(quint64(institutions));
            researcher.institution = QString::fromUtf16(institutionNames[institution]);
            // Taking the area from a company of the pool makes sure that covered holds at least
            // that company, which the draws from covered below need. It also favours industries
            // with many companies in the pool. The pool must not be empty.
            const auto focus = draws.below(pool.size());
            researcher.area = pool[focus].industry;
            for (const PoolCompany& company : pool)
                if (company.industry == researcher.area)
                    covered.push_back(&company);
        }
        const bool noRecent = draws.chance(noRecentPercent);
        const qint64 recent = noRecent ? 0 : draws.within(1, shape.mostLatest);
        const qint64 older = draws.within(0, shape.mostAssessed);
        const QString idPrefix = (kind == RankedKind::Institution ? QStringLiteral("JG") : QStringLiteral("FXS"));
        for (qint64 serial = 0; serial < recent; ++serial) {
            // Positions 90 to 119. The month after them is not complete within the window for
            // most, so these carry no gain.
            const auto day = std::size_t(draws.within(windowDays - recentDays, windowDays - 1));
            researcher.latest.push_back(drawRecent(draws, covered, day, idPrefix, index, int(serial)));
        }
        for (qint64 serial = 0; serial < older; ++serial) {
            // Positions 0 to 89, each followed by a whole month of bars in the window.
            const auto day = std::size_t(draws.within(0, windowDays - recentDays - 1));
            const PoolCompany& company = *covered[std::size_t(draws.below(covered.size()))];
            researcher.assessed.push_back(assessedOn(company, day));
        }
        // Done before the book indexes the recommendations by position, which a later sort would
        // upset. The serials in the IDs keep the order of drawing and do not follow the dates.
        newestFirst(researcher.latest);
        newestFirst(researcher.assessed);
        researcher.returns = periodReturns(researcher.assessed);
        return researcher;
    }

private:
    std::optional<PoolCompany> poolCompany(const Security& security, const std::vector<PoolCompany>& pool) const
    {
        // The history is made last because it costs the most; the tests before it spare that work
        // for companies that drop out anyway.
        if (!market_type::isAShare(security.marketType))
            return std::nullopt;
        // Comparing addresses works because each candidate is passed as a reference into the
        // universe's own list.
        const auto pooled = [&](const PoolCompany& company) { return company.security == &security; };
        if (std::any_of(pool.begin(), pool.end(), pooled))
            return std::nullopt;
        const std::optional<CompanyAccounts> accounts = companyAccounts(market_, security, tradingDay_);
        if (!accounts || accounts->industry.isEmpty())
            return std::nullopt;
        const int consensus = companyForecast(market_.seed(), security, *accounts).consensus();
        if (consensus < consensusIncrease)
            return std::nullopt;
        std::vector<DayBar> days =
            DayHistory::make(security, window_.back(), market_.seed(), market_.calendar()).days();
        // The company must have a bar for the window's first day at the right distance from the
        // end: of 500 bars, number 380 must carry that date. One listed within the window has too
        // few bars and is left out. Testing the size first keeps the index from wrapping around.
        if (days.size() < window_.size() || days[days.size() - window_.size()].date != window_.front())
            return std::nullopt;
        // Leaves days[i] as the bar of window_[i], on which priced and monthGainAfter rely.
        days.erase(days.begin(), days.end() - qsizetype(window_.size()));
        return PoolCompany{&security, consensusName(consensus), accounts->industry, std::move(days)};
    }

    Recommendation drawRecent(SeededDraws& draws, const std::vector<const PoolCompany*>& covered, std::size_t day,
                              const QString& idPrefix, int researcher, int serial) const
    {
        const PoolCompany& company = *covered[std::size_t(draws.below(covered.size()))];
        Recommendation recommendation = priced(company, day);
        // Index and serial keep IDs apart when dates are equal: JG20240105-03-00 is the first one
        // drawn for the institution with index 3.
        recommendation.id = QStringLiteral("%1%2-%3-%4")
                                .arg(idPrefix, window_[day].toString(QStringLiteral("yyyyMMdd")))
                                .arg(researcher, 2, 10, QLatin1Char('0'))
                                .arg(serial, 2, 10, QLatin1Char('0'));
        // Buy ratings aim higher than 增持.
        const bool buy = company.grade == consensusName(CompanyForecast::ratingCount);
        const qint64 upside = buy ? draws.within(12, 25) : draws.within(5, 12);
        // Spread and targets are drawn even when no target is shown, so that each recommendation
        // uses the same number of draws.
        const qint64 spread = draws.within(5, 15);
        const qint64 targets = draws.below(20);  // 0: none, 1 to 2: the highest only
        // At a price of 10.00 with an upside of 12 and a spread of 10, the lowest target is 11.20
        // and the highest 12.32. The highest builds on the lowest even where only the highest is
        // shown.
        const double lowest = cents(recommendation.price * double(100 + upside) / 100);
        if (targets > 2)
            recommendation.lowestTarget = lowest;
        if (targets > 0)
            recommendation.highestTarget = cents(lowest * double(100 + spread) / 100);
        // An even draw over the ten entries, of which six are the same, gives a PDF six times in
        // ten.
        const QString suffix = QString::fromLatin1(documentSuffixes[draws.below(std::size(documentSuffixes))]);
        if (!suffix.isEmpty())
            recommendation.document = QStringLiteral("JGDCK/%1/%2%3").arg(idPrefix, recommendation.id, suffix);
        return recommendation;
    }

    Recommendation assessedOn(const PoolCompany& company, std::size_t day) const
    {
        Recommendation recommendation = priced(company, day);
        recommendation.monthGain = monthGainAfter(company, day);
        return recommendation;
    }

    Recommendation priced(const PoolCompany& company, std::size_t day) const
    {
        Recommendation recommendation;
        recommendation.company = company.security;
        recommendation.published = window_[day];
        // The close of the day it was published, which is also the price monthGainAfter measures
        // from.
        recommendation.price = yuanOf(company, company.days[day].close);
        recommendation.grade = company.grade;
        return recommendation;
    }

    static void newestFirst(std::vector<Recommendation>& recommendations)
    {
        // Stable, so that recommendations of one day stay in the order they were drawn.
        std::stable_sort(recommendations.begin(), recommendations.end(),
                         [](const Recommendation& a, const Recommendation& b) { return a.published > b.published; });
    }

    // The mean month gain of all assessed recommendations, then of each period.
    std::array<double, Researcher::periodCount> periodReturns(const std::vector<Recommendation>& assessed) const
    {
        std::array<double, Researcher::periodCount> sums{};
        std::array<int, Researcher::periodCount> counts{};
        for (const Recommendation& recommendation : assessed) {
            // The date is found for certain, since priced took it from this window. Position 45
            // gives period 1 + 45 / 30 = 2; the last assessed position, 89, gives 3.
            const auto day = std::find(window_.begin(), window_.end(), recommendation.published) - window_.begin();
            const std::size_t period = 1 + std::size_t(day / periodDays);
            // Each gain counts twice, under 0 for the whole and under its own period. Gains of
            // 0.02 and 0.04 in period 1 and 0.09 in period 3 give the means 0.05, 0.03, 0 and
            // 0.09.
            for (std::size_t p : {std::size_t(0), period}) {
                sums[p] += recommendation.monthGain;
                ++counts[p];
            }
        }
        std::array<double, Researcher::periodCount> returns{};
        // A period without recommendations gets 0, as dividing by its count would give no number.
        for (std::size_t p = 0; p < returns.size(); ++p)
            returns[p] = counts[p] > 0 ? sums[p] / counts[p] : 0;
        return returns;
    }

    const Market& market_;
    QDate tradingDay_;
    std::span<const QDate> window_;
};

}  // namespace

InstitutionBook InstitutionBook::make(const Market& market, QDate tradingDay, const Shape& shape)
{
    InstitutionBook book;
    const TradingCalendar& calendar = market.calendar();
    // The window ends on the trading day before, so nothing of the day itself enters the book.
    const std::optional<QDate> first = calendar.tradingDayBefore(tradingDay, windowDays);
    const std::optional<QDate> last = calendar.tradingDayBefore(tradingDay, 1);
    const std::optional<std::span<const QDate>> window =
        first && last ? calendar.tradingDays(*first, *last) : std::nullopt;
    // Early in the calendar there are not 120 days to look back on, and the book stays empty.
    if (!window || window->size() != std::size_t(windowDays))
        return book;
    const BookDrawer drawer(market, tradingDay, *window);
    const std::vector<PoolCompany> pool = drawer.pool();
    // drawResearcher picks from the pool and cannot work with an empty one.
    if (pool.empty())
        return book;
    // The lists of names cap the numbers: a shape asking for 50 institutions gets the 30 that have
    // names. The two counts stand in the order of RankedKind's values, which index them below.
    const std::array counts{std::min<qsizetype>(shape.institutions, std::size(institutionNames)),
                            std::min<qsizetype>(shape.analysts, std::size(analystNames))};
    for (RankedKind kind : {RankedKind::Institution, RankedKind::Analyst}) {
        auto& researchers = book.researchers_[std::size_t(kind)];
        auto& byId = book.latestById_[std::size_t(kind)];
        for (int index = 0; index < counts[std::size_t(kind)]; ++index) {
            researchers.push_back(drawer.drawResearcher(kind, index, shape, pool));
            // The index holds positions and not pointers, because the list of researchers is still
            // growing and may move its elements.
            for (std::size_t r = 0; r < researchers.back().latest.size(); ++r)
                byId.insert(researchers.back().latest[r].id.toCaseFolded(), {researchers.size() - 1, r});
        }
    }
    return book;
}

std::pair<const Researcher*, const Recommendation*> InstitutionBook::latest(RankedKind kind, QStringView id) const
{
    const auto& byId = latestById_[std::size_t(kind)];
    const auto found = byId.constFind(id.toString().toCaseFolded());
    if (found == byId.cend())
        return {nullptr, nullptr};
    const Researcher& researcher = researchers_[std::size_t(kind)][found->first];
    // Both pointers lead into this book and hold only as long as it does.
    return {&researcher, &researcher.latest[found->second]};
}

}  // namespace dataserver
