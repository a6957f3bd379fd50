/*
 * Gathers the texts of single companies into one market-wide list, and finds one of them again by
 * its ID. The list walks back from today, draws each day's texts for the companies listed by name,
 * sorts them and stops once it has enough. The lookup goes the other way: it splits the ID into
 * company and item key and asks for that single text. Both draw from the market's seed, and both
 * leave out what is published after now.
 */
#include "DataServer/guidefiles/MarketTexts.h"

#include "DataServer/market/Market.h"
#include "DataServer/market/Universe.h"
#include "DataServer/newsfiles/NewsFiles.h"
#include "DataServer/stockinfo/CompanyArticles.h"

#include <algorithm>

namespace dataserver {
namespace {

bool isListedAShare(const Security& security)
{
    return !security.generated && (security.marketType == 0 || security.marketType == 10);
}

struct TextSource {
    const Security* company;
    NewsSubject subject;
};

std::vector<TextSource> listedCompanySources(const Market& market, NewsTopic topic)
{
    // The pointers kept here go on into the MarketText results, so those hold only as long as the
    // universe's list of securities does.
    std::vector<TextSource> sources;
    for (const Security& security : market.universe().securities())
        if (isListedAShare(security))
            if (std::optional<NewsSubject> subject = securityNewsSubject(market, topic, security))
                sources.push_back({&security, *std::move(subject)});
    return sources;
}

bool isNewer(const MarketText& a, const MarketText& b)
{
    if (a.text.published != b.text.published)
        return a.text.published > b.text.published;
    // The ID settles equal moments, so that the order does not hang on the order of the
    // securities.
    return a.id() > b.id();
}

// The texts of the day published by now, newest first.
std::vector<MarketText> textsOfDay(quint64 seed, const std::vector<TextSource>& sources, QDate day,
                                   const QDateTime& now)
{
    std::vector<MarketText> texts;
    for (const TextSource& source : sources)
        for (int serial = 0; serial < newsCountOn(seed, source.subject, day); ++serial) {
            NewsText text = newsText(seed, source.subject, day, serial);
            if (text.published <= now)
                texts.push_back({source.company, {day, serial}, std::move(text)});
        }
    std::ranges::sort(texts, isNewer);
    return texts;
}

}  // namespace

QString MarketText::id() const
{
    return companyArticleId(*company, key.id());
}

std::vector<MarketText> latestMarketTexts(const Market& market, NewsTopic topic, const QDateTime& now, int count)
{
    const std::vector<TextSource> sources = listedCompanySources(market, topic);
    std::vector<MarketText> latest;
    if (sources.empty())
        return latest;
    const QDate today = now.date();
    // Today counts as one of the days kept: with newsDaysKept at 3 the walk covers today and the
    // two days before.
    for (QDate day = today; day.daysTo(today) < newsDaysKept && qsizetype(latest.size()) < count;
         day = day.addDays(-1)) {
        std::vector<MarketText> ofDay = textsOfDay(market.seed(), sources, day, now);
        // Takes only what is still missing: with a count of 20, 15 found and 8 in the day, the
        // day's first 5.
        const qsizetype wanted = std::min<qsizetype>(count - qsizetype(latest.size()), qsizetype(ofDay.size()));
        std::move(ofDay.begin(), ofDay.begin() + wanted, std::back_inserter(latest));
    }
    return latest;
}

std::optional<MarketText> marketText(const Market& market, NewsTopic topic, QStringView id, const QDateTime& now)
{
    const Security* company = articleCompany(market, id);
    if (!company)
        return std::nullopt;
    // Cutting the code off needs an ID at least that long, so this may only follow a company found
    // from the same ID.
    const std::optional<NewsItemKey> key = NewsItemKey::fromId(id.sliced(company->code.size()));
    const std::optional<NewsSubject> subject = securityNewsSubject(market, topic, *company);
    if (!key || !subject)
        return std::nullopt;
    std::optional<NewsText> text = publishedNewsItem(market.seed(), *subject, *key, now);
    if (!text)
        return std::nullopt;
    return MarketText{company, *key, *std::move(text)};
}

}  // namespace dataserver
