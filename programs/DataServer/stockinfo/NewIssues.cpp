/*
 * Builds a company's announcements of share issues afresh for each request, from its profile, its
 * ex-rights events and its capital changes. The add methods append to one list through notice,
 * which gives each article its ID, moment and document. The list is then cut to what was published
 * by the trading day's information moment and sorted by ID, latest key first. No state is kept
 * between calls, so the result depends only on the market, the company and the day.
 */
#include "DataServer/stockinfo/NewIssues.h"

#include "DataServer/stockfinance/Dividends.h"

#include "DataServer/files/CompanyAccounts.h"
#include "DataServer/market/DayPath.h"
#include "DataServer/market/ExRights.h"
#include "DataServer/market/Market.h"
#include "DataServer/market/TradingCalendar.h"
#include "DataServer/market/Universe.h"
#include "DataServer/stockinfo/CapitalChanges.h"
#include "DataServer/stockinfo/CompanyArticles.h"
#include "DataServer/stockinfo/CompanyProfile.h"
#include "DataServer/stockinfo/CompanyTimeline.h"
#include "DataServer/stockinfo/FigureTexts.h"

#include <algorithm>

namespace dataserver {
namespace {

// The announcements of a day are told apart by their serial in the ID.
enum class IssueNotice { Listing, RightsOffer, RightsListing, Placement };
// A rights issue is offered a few trading days before its ex-rights day and its shares list after it.
constexpr qint64 rightsOfferLead = 5;

// The source behind both the list and the contents. It has no fields, so one shared instance can
// answer for any company and day.
class NewIssues : public ArticleSource {
public:
    std::vector<CompanyArticle> articles(const Market& market, const Security& company,
                                         QDate tradingDay) const override
    {
        std::vector<CompanyArticle> notices;
        addListing(market, company, notices);
        addRightsIssues(market, company, notices);
        addPlacements(market, company, tradingDay, notices);
        // The listing and the rights issues are added whatever the trading day, so notices still
        // to come are dropped here. Those of the day itself stay, as 8:00 lies before the 9:15
        // information moment.
        std::erase_if(notices, [&](const CompanyArticle& article) {
            return article.published > informationMoment(tradingDay);
        });
        std::ranges::sort(notices, [](const CompanyArticle& a, const CompanyArticle& b) { return a.id > b.id; });
        return notices;
    }

private:
    static CompanyArticle notice(const Market& market, const Security& company, QDate day, IssueNotice kind,
                                 const QString& title, const QString& category, const QStringList& paragraphs)
    {
        CompanyArticle article;
        // The key is the day and the two-digit kind: a rights offer on 1 July 2024 gives
        // 2024070101. The kind's number is thus part of the ID, and reordering IssueNotice changes
        // the IDs. A company can have one notice of a kind a day without two sharing an ID.
        article.id = companyArticleId(company, day.toString(QStringLiteral("yyyyMMdd"))
                                                   + QStringLiteral("%1").arg(int(kind), 2, 10, QLatin1Char('0')));
        article.title = simulatedTitle(company.name + u'：' + title);
        article.published = noticeMoment(day);
        article.category = category;
        // The document is made from the seed and the ID, so the ID has to be set first.
        article.document = articleDocument(market.seed(), u"FX", article.id);
        article.content = simulatedContent(paragraphs);
        return article;
    }

    static void addListing(const Market& market, const Security& company, std::vector<CompanyArticle>& notices)
    {
        // The offering's figures come from the same profile function as the company's profile
        // files, so the price and share count are not worked out again here.
        const CompanyProfile profile = companyProfile(market, company);
        const QDate listed = listingDay(market.calendar());
        // In the second paragraph the number fills %1 first, and the call with two texts then
        // fills %2 and %3. The issue price is already in Currency and needs no conversion from
        // ticks.
        notices.push_back(notice(
            market, company, listed, IssueNotice::Listing, QStringLiteral("首次公开发行股票上市公告书"),
            QStringLiteral("首发"),
            {QStringLiteral("%1首次公开发行的股票将于%2在%3上市，证券简称“%4”，证券代码%5。")
                 .arg(profile.fullName, dayText(listed), listingExchange(company), company.name, company.code),
             QStringLiteral("本次公开发行股票%1股，发行价格为每股%2元，主承销商为%3。")
                 .arg(profile.issuedShares)
                 .arg(currencyText(profile.issuePrice), profile.underwriter)}));
    }

    static void addRightsIssues(const Market& market, const Security& company, std::vector<CompanyArticle>& notices)
    {
        const TradingCalendar& calendar = market.calendar();
        for (const ExRightsEvent& event : exRightsEvents(company, calendar, market.seed())) {
            // An ex-rights event without rights shares has nothing to offer or list, so it gives
            // no notices.
            if (event.rightsPer10 == 0)
                continue;
            // The rights price is in ticks. It is multiplied before it is divided so that the
            // fraction of a yuan survives: at 100 ticks to the yuan, 523 ticks are written as
            // 5.23.
            const QString terms = QStringLiteral("以股权登记日总股本为基数，每10股配售%1股，配股价格为每股%2元。")
                                      .arg(event.rightsPer10)
                                      .arg(currencyText(event.rightsPrice * currencyUnit / ticksPerYuan(company)));
            // The offer and the listing are dated separately, and either is left out when the
            // calendar has no day for it.
            if (const std::optional<QDate> offered = calendar.tradingDayBefore(event.date, rightsOfferLead))
                notices.push_back(notice(market, company, *offered, IssueNotice::RightsOffer,
                                         QStringLiteral("配股说明书"), QStringLiteral("配股"),
                                         {QStringLiteral("公司本次配股方案如下：") + terms,
                                          QStringLiteral("除权日为%1。").arg(dayText(event.date))}));
            if (const std::optional<QDate> listed = rightsListingDay(calendar, event))
                notices.push_back(notice(market, company, *listed, IssueNotice::RightsListing,
                                         QStringLiteral("配股股份变动及获配股票上市公告"), QStringLiteral("配股"),
                                         {QStringLiteral("公司配股发行已经完成。") + terms,
                                          QStringLiteral("本次配售的股票于%1起上市流通。").arg(dayText(*listed))}));
        }
    }

    static void addPlacements(const Market& market, const Security& company, QDate tradingDay,
                              std::vector<CompanyArticle>& notices)
    {
        for (const CapitalChange& change : capitalChanges(market, company, tradingDay)) {
            // Capital changes are told apart by their reason text, so this literal has to match
            // the one capitalChanges writes. Other changes are passed over here; rights issues are
            // announced from their ex-rights events.
            if (change.reason != u"定向增发")
                continue;
            // The total is the capital after the change, as the sentence gives the share count
            // once the issue is complete.
            notices.push_back(notice(market, company, change.date, IssueNotice::Placement,
                                     QStringLiteral("非公开发行股票发行情况报告书"), QStringLiteral("增发"),
                                     {QStringLiteral("公司本次非公开发行股票%1股，发行完成后公司总股本为%2股。")
                                          .arg(change.addedShares)
                                          .arg(change.capital.total),
                                      QStringLiteral("本次发行新增股份的限售期为自发行结束之日起6个月。")}));
        }
    }
};

}  // namespace

void addNewIssueKinds(InfoKinds& kinds)
{
    // The list's columns leave out the body text, which has its own caption at the end.
    addArticleKinds(kinds,
                    {QStringLiteral("发行新股与配股"),
                     QStringLiteral("发行新股与配股内容"),
                     {articleIdColumn(), articleTextColumn(QStringLiteral("标题"), &CompanyArticle::title),
                      articleTextColumn(QStringLiteral("类型"), &CompanyArticle::category),
                      articleMomentColumn(QStringLiteral("日期")),
                      articleTextColumn(QStringLiteral("公告原文存放路径"), &CompanyArticle::document)},
                     QStringLiteral("内容")},
                    std::make_shared<NewIssues>());
}

}  // namespace dataserver
