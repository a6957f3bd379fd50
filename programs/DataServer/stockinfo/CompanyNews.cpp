/*
 * Supplies the company news, comment and announcement lists from the news tree. One source class
 * serves all three: its topic picks the company's folder, and a finishing function fills in the
 * fields that differ between the lists. Texts are not stored here but made again from the seed and
 * their key on each request, up to the information moment of the trading day. The list and the
 * detail both pass through articleOf, so they show the same text alike.
 */
#include "DataServer/stockinfo/CompanyNews.h"

#include "DataServer/infofiles/InfoFiles.h"
#include "DataServer/market/Market.h"
#include "DataServer/market/Universe.h"
#include "DataServer/newsfiles/NewsFiles.h"
#include "DataServer/newsfiles/NewsLists.h"
#include "DataServer/stockinfo/CompanyArticles.h"
#include "DataServer/stockinfo/CompanyTimeline.h"

#include <memory>

namespace dataserver {
namespace {

// What a list adds to a text of the news tree.
using ArticleFinish = void (*)(quint64 seed, const Security& company, CompanyArticle& article);

// Holds nothing but its topic and finishing function, and both request handlers of a kind use the
// same object.
class NewsArticles : public ArticleSource {
public:
    NewsArticles(NewsTopic topic, ArticleFinish finish) : topic_(topic), finish_(finish) {}

    std::vector<CompanyArticle> articles(const Market& market, const Security& company,
                                         QDate tradingDay) const override
    {
        std::vector<CompanyArticle> listed;
        // A company without a folder for this topic gets an empty list, not a failure.
        const std::optional<NewsSubject> subject = securityNewsSubject(market, topic_, company);
        if (!subject)
            return listed;
        for (const NewsItemKey& key : latestNews(market.seed(), *subject, informationMoment(tradingDay)))
            listed.push_back(articleOf(market.seed(), company, key, newsText(market.seed(), *subject, key.day, key.serial)));
        return listed;
    }

    // Goes straight from the ID to the news item instead of searching the list, so it does not
    // depend on what latestNews still returns.
    std::optional<CompanyArticle> article(const Market& market, const Security& company, QStringView id,
                                          QDate tradingDay) const override
    {
        const std::optional<NewsSubject> subject = securityNewsSubject(market, topic_, company);
        // The ID must be at least as long as the company's code, which articleCompany has checked
        // for a detail request. What follows the code is the news item's own key.
        const std::optional<NewsItemKey> key = NewsItemKey::fromId(id.sliced(company.code.size()));
        if (!subject || !key)
            return std::nullopt;
        const std::optional<NewsText> text = publishedNewsItem(market.seed(), *subject, *key, informationMoment(tradingDay));
        if (!text)
            return std::nullopt;
        return articleOf(market.seed(), company, *key, *text);
    }

private:
    CompanyArticle articleOf(quint64 seed, const Security& company, const NewsItemKey& key, const NewsText& text) const
    {
        CompanyArticle article;
        article.id = companyArticleId(company, key.id());
        article.title = text.title;
        article.published = text.published;
        article.media = text.media;
        article.content = text.content();
        // Runs last because the finishing functions read what is set above: the media for an
        // author, the title for a category and the ID for a document name.
        finish_(seed, company, article);
        return article;
    }

    NewsTopic topic_;
    // Called for every article without a check, so it must not be null.
    ArticleFinish finish_;
};

void byReporter(quint64, const Security&, CompanyArticle& article)
{
    article.author = newsAuthor(NewsTopic::SecurityNews, article.media);
}

void byAnalyst(quint64, const Security&, CompanyArticle& article)
{
    article.author = newsAuthor(NewsTopic::Report, article.media);
}

// The kind of an announcement, by the words of its title.
struct NoticeCategory {
    const char16_t* titleWords;
    const char16_t* category;
};
// The first entry whose words occur in the title wins, so the order decides: a title with both
// 董事会决议 and 股东大会 is filed as 董事会决议.
constexpr NoticeCategory noticeCategories[] = {
    {u"季度报告", u"定期报告"},     {u"董事会决议", u"董事会决议"}, {u"监事会决议", u"监事会决议"},
    {u"股东大会", u"股东大会"},     {u"会计政策", u"会计政策变更"},
};
constexpr const char16_t* otherNotices = u"其他公告";

QString noticeCategory(const QString& title)
{
    for (const NoticeCategory& category : noticeCategories) {
        if (title.contains(QStringView(category.titleWords)))
            return QString::fromUtf16(category.category);
    }
    return QString::fromUtf16(otherNotices);
}

// Announcements are the company's own, each with its full document.
void asNotice(quint64 seed, const Security& company, CompanyArticle& article)
{
    article.author = company.name;
    article.category = noticeCategory(article.title);
    // The name depends on the seed and the ID alone, so a notice keeps its document from one
    // request to the next.
    article.document = articleDocument(seed, u"GG", article.id);
}

// News and comments have the same columns and differ in the names of their kinds.
ArticleKind newsListKind(const QString& list, const QString& detail)
{
    return {list,
            detail,
            {articleIdColumn(), articleTextColumn(QStringLiteral("标题"), &CompanyArticle::title),
             articleTextColumn(QStringLiteral("媒体"), &CompanyArticle::media),
             articleTextColumn(QStringLiteral("作者"), &CompanyArticle::author),
             articleMomentColumn(QStringLiteral("发布日期"))},
            QStringLiteral("内容")};
}

// The author column appears here as 发布机构, because asNotice puts the company's name there; the
// media is not shown.
ArticleKind noticeListKind()
{
    return {QStringLiteral("公司公告"),
            QStringLiteral("公司公告明细"),
            {articleIdColumn(), articleTextColumn(QStringLiteral("公告标题"), &CompanyArticle::title),
             articleTextColumn(QStringLiteral("发布机构"), &CompanyArticle::author),
             articleTextColumn(QStringLiteral("公告类型"), &CompanyArticle::category),
             articleMomentColumn(QStringLiteral("公告日期")),
             articleTextColumn(QStringLiteral("公告原文存放路径"), &CompanyArticle::document)},
            QStringLiteral("内容")};
}

}  // namespace

// Topic and finishing function must be paired as here, since byReporter and byAnalyst each ask
// newsAuthor for a fixed topic.
void addCompanyNewsKinds(InfoKinds& kinds)
{
    addArticleKinds(kinds, newsListKind(QStringLiteral("公司资讯"), QStringLiteral("公司资讯明细")),
                    std::make_shared<NewsArticles>(NewsTopic::SecurityNews, byReporter));
    addArticleKinds(kinds, newsListKind(QStringLiteral("公司评论"), QStringLiteral("公司评论明细")),
                    std::make_shared<NewsArticles>(NewsTopic::Report, byAnalyst));
    addArticleKinds(kinds, noticeListKind(), std::make_shared<NewsArticles>(NewsTopic::Announcement, asNotice));
}

}  // namespace dataserver
