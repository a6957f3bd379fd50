/*
 * Writes a company's periodic reports and results forecasts as articles, both from
 * reportedAccounts, so a forecast and the report that follows it rest on the same figures. Reports
 * follow publishedQuarters. Forecasts walk back from one quarter past the latest report, and
 * ForecastOutlook compares each quarter with the same one a year before to choose the wording and
 * decide whether a forecast appears at all. The quarter end is the key throughout: it picks the
 * accounts, the names, the dates and the article ID.
 */
#include "DataServer/stockinfo/QuarterlyReports.h"

#include "DataServer/files/CompanyAccounts.h"
#include "DataServer/infofiles/InfoFiles.h"
#include "DataServer/market/Market.h"
#include "DataServer/market/TradingCalendar.h"
#include "DataServer/market/Universe.h"
#include "DataServer/stockinfo/CompanyArticles.h"
#include "DataServer/stockinfo/CompanyTimeline.h"
#include "DataServer/stockinfo/FigureTexts.h"

#include <cmath>
#include <cstdlib>

namespace dataserver {
namespace {

// Indexed by quarter less one, as is periodNames, so both need four entries in the order of the
// year.
constexpr const char16_t* reportNames[] = {u"第一季度报告", u"半年度报告", u"第三季度报告", u"年度报告"};
// The periods run from the start of the year, as the accounts' net profit does: the third is the
// first three quarters, not the third alone.
constexpr const char16_t* periodNames[] = {u"第一季度", u"半年度", u"前三季度", u"年度"};
constexpr QStringView companyNotice = u"公司公告";
// A forecast is published this many days after its quarter ends, ahead of the report.
constexpr int forecastLagDays = 15;

QString reportName(QDate quarterEnd)
{
    return QString::number(quarterEnd.year()) + u'年' + QString::fromUtf16(reportNames[quarterOf(quarterEnd) - 1]);
}

QString periodName(QDate quarterEnd)
{
    return QString::number(quarterEnd.year()) + u'年' + QString::fromUtf16(periodNames[quarterOf(quarterEnd) - 1]);
}

QString quarterKey(QDate quarterEnd)
{
    return quarterEnd.toString(QStringLiteral("yyyyMMdd"));
}

QString changeWord(qint64 growth)
{
    // The word carries the sign, so the figure after it is written without one: a growth of -12.5
    // percent reads 下降12.50%. No change counts as growth.
    return growth < 0 ? QStringLiteral("下降") : QStringLiteral("增长");
}

// The periodic reports, one a quarter published since the listing.
class PeriodicReports : public ArticleSource {
public:
    std::vector<CompanyArticle> articles(const Market& market, const Security& company,
                                         QDate tradingDay) const override
    {
        std::vector<CompanyArticle> reports;
        // The quarters come newest first, and the articles keep that order.
        for (QDate quarterEnd : publishedQuarters(market.calendar(), tradingDay))
            reports.push_back(report(market, company, quarterEnd));
        return reports;
    }

private:
    static CompanyArticle report(const Market& market, const Security& company, QDate quarterEnd)
    {
        // Takes a quarter from publishedQuarters: the accounts and the publication day are both
        // read as present.
        const CompanyAccounts accounts = *reportedAccounts(market, company, quarterEnd);
        CompanyArticle article;
        article.id = companyArticleId(company, quarterKey(quarterEnd));
        article.title = simulatedTitle(company.name + u'：' + reportName(quarterEnd));
        article.published = noticeMoment(*reportPublished(market.calendar(), quarterEnd));
        article.media = companyNotice.toString();
        // A percent sign with no digit after it stays in the text, so %3% becomes a figure
        // followed by a percent sign. Per-share amounts take four decimals, where two would lose
        // much of a small value.
        article.content = simulatedContent({
            company.name + QStringLiteral("（") + company.code + QStringLiteral("）") + reportName(quarterEnd)
                + QStringLiteral("摘要，报告期截至") + dayText(quarterEnd) + u'。',
            QStringLiteral("一、主要会计数据和财务指标"),
            QStringLiteral("营业收入：%1万元").arg(tenThousandYuanText(accounts.operatingIncome)),
            QStringLiteral("归属于上市公司股东的净利润：%1万元，同比%2%3%")
                .arg(tenThousandYuanText(accounts.netProfit), changeWord(accounts.netProfitGrowth),
                     currencyText(std::llabs(accounts.netProfitGrowth))),
            QStringLiteral("基本每股收益：%1元；每股净资产：%2元；每股经营活动产生的现金流量净额：%3元")
                .arg(currencyText(accounts.eps, 4), currencyText(accounts.netAssetPerShare, 4),
                     currencyText(accounts.operatingCashFlowPerShare, 4)),
            QStringLiteral("净资产收益率：%1%；总资产：%2万元；资产负债率：%3%")
                .arg(currencyText(accounts.returnOnEquity), tenThousandYuanText(accounts.totalAssets),
                     currencyText(accounts.debtToAssets)),
            QStringLiteral("二、股本情况"),
            QStringLiteral("报告期末总股本%1股，其中流通A股%2股，流通B股%3股。")
                .arg(accounts.totalShares)
                .arg(accounts.circulatingAShares)
                .arg(accounts.circulatingBShares),
        });
        return article;
    }
};

// What a forecast says of its quarter against the same quarter a year before.
class ForecastOutlook {
public:
    // Only the current accounts are kept, by reference, so they must outlive the outlook. Those of
    // the year before serve just to choose the kind.
    ForecastOutlook(const CompanyAccounts& now, const CompanyAccounts& yearBefore) : now_(now)
    {
        // Losses are sorted out first, by the sign of the earnings per share, so the growth limits
        // apply only when neither year shows a loss. Earnings of exactly zero count as no loss.
        if (now.eps < 0)
            kind_ = yearBefore.eps < 0 ? Kind::LossAgain : Kind::FirstLoss;
        else if (yearBefore.eps < 0)
            kind_ = Kind::BackToProfit;
        else if (now.netProfitGrowth >= 50 * currencyUnit)
            kind_ = Kind::StrongGrowth;
        else if (now.netProfitGrowth >= 0)
            kind_ = Kind::Growth;
        else if (now.netProfitGrowth > -50 * currencyUnit)
            kind_ = Kind::Decline;
        else
            kind_ = Kind::StrongDecline;
    }

    // Half-year and annual results are always forecast, the other quarters' on a large change only.
    bool published(QDate quarterEnd) const
    {
        // A first loss, a repeated loss and a return to profit count as large whatever their size.
        // For a growth of 20 percent, the second and fourth quarters are forecast and the first
        // and third are not.
        const bool large = kind_ != Kind::Growth && kind_ != Kind::Decline;
        return large || quarterOf(quarterEnd) % 2 == 0;
    }

    QString name() const { return QString::fromUtf16(kindWords().name); }
    QString reason() const { return QString::fromUtf16(kindWords().reason); }

    // The net profit's range: its growth within ten points, or the loss or
    // profit within a tenth, in ten thousands of yuan.
    QString range() const
    {
        if (kind_ == Kind::FirstLoss || kind_ == Kind::LossAgain || kind_ == Kind::BackToProfit) {
            // Rounded outward to whole ten thousands so that the range holds the real amount:
            // 1234.5 gives 1111 to 1358.
            const double amount = std::abs(classlib::currencyToDouble(now_.netProfit)) / 10'000;
            const QString word = kind_ == Kind::BackToProfit ? QStringLiteral("盈利") : QStringLiteral("亏损");
            return word + QStringLiteral("%1万元至%2万元")
                              .arg(std::floor(amount * 0.9), 0, 'f', 0)
                              .arg(std::ceil(amount * 1.1), 0, 'f', 0);
        }
        const qint64 tenPoints = 10 * currencyUnit;
        // Rounds down to a multiple of ten, for negative growth too, where integer division would
        // round towards zero. 37.5 percent gives 30, and -12.5 gives -20.
        const qint64 low = qint64(std::floor(double(now_.netProfitGrowth) / double(tenPoints))) * 10;
        if (low >= 0)
            return QStringLiteral("同比增长%1%至%2%").arg(low).arg(low + 10);
        // The bounds change places when the sign is dropped, so that the smaller fall comes first:
        // a low of -20 reads as a fall of 10% to 20%.
        return QStringLiteral("同比下降%1%至%2%").arg(-low - 10).arg(-low);
    }

private:
    // The order is that of the words in kindWords, which are looked up by the kind's number; a new
    // kind needs its entry at the same place.
    enum class Kind { StrongGrowth, Growth, Decline, StrongDecline, FirstLoss, LossAgain, BackToProfit };
    struct KindWords {
        const char16_t* name;
        const char16_t* reason;
    };

    const KindWords& kindWords() const
    {
        static constexpr KindWords words[] = {
            {u"预增", u"报告期内公司主营业务收入增长，主要产品毛利率有所提升。"},
            {u"略增", u"报告期内公司经营平稳，主营业务收入小幅增长。"},
            {u"略减", u"报告期内市场需求有所减弱，主要产品价格小幅下降。"},
            {u"预减", u"报告期内市场需求明显减弱，主要产品价格下降，毛利率同比下滑。"},
            {u"首亏", u"报告期内行业竞争加剧，公司计提资产减值准备，经营业绩出现亏损。"},
            {u"续亏", u"报告期内公司经营仍面临较大压力，业绩继续亏损。"},
            {u"扭亏", u"报告期内公司经营状况改善，主营业务恢复盈利。"},
        };
        return words[int(kind_)];
    }

    // Read again by range, after the constructor has returned.
    const CompanyAccounts& now_;
    Kind kind_;
};

// The results forecasts: published a fortnight after their quarter, before
// its report, for the quarters since the listing.
class ResultsForecasts : public ArticleSource {
public:
    std::vector<CompanyArticle> articles(const Market& market, const Security& company,
                                         QDate tradingDay) const override
    {
        const QDate shownAtListing = latestReportEnd(listingDay(market.calendar()));
        std::vector<CompanyArticle> forecasts;
        // Starts one quarter past the latest report, as a forecast comes before its report. With
        // the tables at 31 March, the first quarter tried is that of 30 June, forecast on the
        // first trading day from 15 July.
        for (QDate quarterEnd = nextQuarterEnd(latestReportEnd(tradingDay)); quarterEnd > shownAtListing;
             quarterEnd = previousQuarterEnd(quarterEnd)) {
            const std::optional<QDate> published = tradingDayFrom(market.calendar(), quarterEnd.addDays(forecastLagDays));
            // The quarter tried first may not be forecast yet, or may not even have ended. It is
            // skipped and the walk goes on to earlier ones.
            if (published && *published <= tradingDay)
                appendForecast(market, company, quarterEnd, *published, forecasts);
        }
        return forecasts;
    }

private:
    static void appendForecast(const Market& market, const Security& company, QDate quarterEnd, QDate published,
                               std::vector<CompanyArticle>& forecasts)
    {
        const CompanyAccounts now = *reportedAccounts(market, company, quarterEnd);
        // No quarter ends on 29 February, so a year back is the same quarter's end. This may lie
        // before the listing, and accounts are needed there too.
        const CompanyAccounts yearBefore = *reportedAccounts(market, company, quarterEnd.addYears(-1));
        const ForecastOutlook outlook(now, yearBefore);
        // A quarter with a modest change leaves no article, so the list can have gaps.
        if (!outlook.published(quarterEnd))
            return;
        const QString expected =
            QStringLiteral("预计%1归属于上市公司股东的净利润%2").arg(periodName(quarterEnd), outlook.range());
        CompanyArticle article;
        // The same key as the quarter's periodic report, which belongs to another kind.
        article.id = companyArticleId(company, quarterKey(quarterEnd));
        article.title = simulatedTitle(company.name + u'：' + periodName(quarterEnd) + QStringLiteral("业绩预告"));
        article.published = noticeMoment(published);
        article.media = companyNotice.toString();
        article.category = outlook.name();
        // The expected result serves twice, as the list's summary and within the body, so the two
        // agree.
        article.summary = simulatedTitle(expected);
        article.reason = outlook.reason();
        article.content = simulatedContent({
            QStringLiteral("一、本期业绩预计情况"),
            QStringLiteral("1．业绩预告期间：%1年1月1日至%2").arg(quarterEnd.year()).arg(dayText(quarterEnd)),
            QStringLiteral("2．预计的业绩：%1。%2。").arg(outlook.name(), expected),
            QStringLiteral("二、上年同期业绩"),
            QStringLiteral("归属于上市公司股东的净利润：%1万元；基本每股收益：%2元。")
                .arg(tenThousandYuanText(yearBefore.netProfit), currencyText(yearBefore.eps, 4)),
            QStringLiteral("三、业绩变动原因说明"),
            outlook.reason(),
            QStringLiteral("四、其他相关说明"),
            QStringLiteral("本次业绩预告为公司财务部门的初步测算结果，具体财务数据以公司披露的%1为准。")
                .arg(reportName(quarterEnd)),
        });
        forecasts.push_back(std::move(article));
    }
};

}  // namespace

void addQuarterlyReportKinds(InfoKinds& kinds)
{
    addArticleKinds(kinds,
                    {QStringLiteral("季报中报年报"),
                     QStringLiteral("季报中报年报明细"),
                     {articleIdColumn(), articleTextColumn(QStringLiteral("标题"), &CompanyArticle::title),
                      articleTextColumn(QStringLiteral("媒体"), &CompanyArticle::media),
                      articleMomentColumn(QStringLiteral("发布日期"))},
                     QStringLiteral("内容")},
                    std::make_shared<PeriodicReports>());
    // The forecast list shows the type, result and reason in place of a title, and its body has a
    // different caption from the reports'.
    addArticleKinds(kinds,
                    {QStringLiteral("业绩预报"),
                     QStringLiteral("业绩预报明细"),
                     {articleIdColumn(), articleTextColumn(QStringLiteral("业绩预计类型"), &CompanyArticle::category),
                      articleTextColumn(QStringLiteral("业绩预计结果说明"), &CompanyArticle::summary),
                      articleTextColumn(QStringLiteral("业绩预报原因"), &CompanyArticle::reason),
                      articleMomentColumn(QStringLiteral("信息发布日期")),
                      articleTextColumn(QStringLiteral("媒体"), &CompanyArticle::media)},
                     QStringLiteral("content")},
                    std::make_shared<ResultsForecasts>());
}

}  // namespace dataserver
