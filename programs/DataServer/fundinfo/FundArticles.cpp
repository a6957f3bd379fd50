/*
 * Composes a fund's announcements from its profile, report periods, dividends and splits, and
 * reads its news from packets in the news tree. Announcements are not stored: a list object
 * gathers one per event, drops the unpublished ones and numbers the rest into IDs. The text is
 * written later from the article's subject and its about date, so that date must be the one the
 * paragraph functions search for. News needs two kinds of file, one listing the items and one per
 * item with its text, and both paths admit trading days only.
 */
#include "DataServer/fundinfo/FundArticles.h"

#include "DataServer/fundinfo/FundBooks.h"
#include "DataServer/fundinfo/FundNames.h"
#include "DataServer/fundinfo/FundPackets.h"
#include "DataServer/market/ExRights.h"
#include "DataServer/market/MarketClock.h"
#include "DataServer/market/TradingCalendar.h"
#include "DataServer/newsfiles/NewsFiles.h"
#include "DataServer/newsfiles/NewsLists.h"

#include "classlib/DataPacket.h"

#include <QStringList>

#include <algorithm>

namespace dataserver {
namespace {

constexpr QStringView fundSimulatedNote = u"（本公告由演示行情系统生成，内容为模拟，不构成投资建议。）";
constexpr QStringView fundParagraphIndent = u"\u3000\u3000";
constexpr QStringView fundNewsFolder = u"基金";
// Calendar days from the period's end: for 30 June this reaches 20 July, and addReport() takes the
// next trading day from there.
constexpr int fundReportLagDays = 20;

// Invented papers the reports are published in.
constexpr const char16_t* fundReportPapers[] = {u"岚川证券报", u"澄湖财经日报", u"锦屿金融时报"};

QString fundChineseDate(QDate date)
{
    // Month and day are not padded: 5 March 2024 becomes 2024年3月5日.
    return QStringLiteral("%1年%2月%3日").arg(date.year()).arg(date.month()).arg(date.day());
}

QString fundYuanText(qint64 unitValue)
{
    return QString::number(yuanOfUnitValue(unitValue), 'f', 4);
}

QString fundReportKindOf(QDate period)
{
    switch (period.month()) {
    case 6: return QStringLiteral("半年度报告");
    case 12: return QStringLiteral("年度报告");
    default: return QStringLiteral("季度报告");
    }
}

QString fundReportTitleOf(QDate period)
{
    switch (period.month()) {
    case 6: return QStringLiteral("%1年半年度报告").arg(period.year());
    case 12: return QStringLiteral("%1年年度报告").arg(period.year());
    // Periods are quarter ends, so March gives 3 / 3 = 1 and September 9 / 3 = 3; the other two
    // quarters take the cases above.
    default: return QStringLiteral("%1年第%2季度报告").arg(period.year()).arg(period.month() / 3);
    }
}

// Meant for a single call of make(), which moves the collected articles out. It keeps references
// to the context and its calendar, so both must outlive it.
class FundAnnouncementList {
public:
    explicit FundAnnouncementList(const FundContext& fund) : fund_(fund), calendar_(fund.market.calendar()) {}

    // The order of the add() calls counts: the stable sort keeps it among articles of the same
    // day, where it decides their serials and so their IDs. Reordering the calls could make a
    // known ID name another announcement.
    std::vector<FundArticle> make()
    {
        const FundProfile& profile = fund_.profile;
        add(FundArticle::Subject::Founding, calendar_.nextTradingDay(profile.founded), profile.founded,
            QStringLiteral("基金合同生效公告"));
        add(FundArticle::Subject::Listing, calendar_.tradingDayBefore(profile.listed, 3), profile.listed,
            QStringLiteral("上市交易公告书"));
        for (const QDate period : fundQuarterEnds(fund_))
            addReport(period);
        // Published ahead of the registration day, which is kept as the about date because
        // fundDividendParagraphs() finds the dividend by it.
        for (const FundDividend& dividend : fundDividends(fund_))
            add(FundArticle::Subject::Dividend, calendar_.tradingDayBefore(dividend.registered, 2),
                dividend.registered, QStringLiteral("分红公告"));
        // Must be asked with the same arguments as in fundSplitParagraphs(), which finds the event
        // again by its date. Events before the listing are left out.
        for (const ExRightsEvent& event : exRightsEvents(fund_.security, calendar_, fund_.market.seed())) {
            if (event.date >= profile.listed)
                add(FundArticle::Subject::Split, event.date, event.date, QStringLiteral("份额折算结果公告"));
        }
        return numbered();
    }

private:
    void addReport(QDate period)
    {
        const std::optional<QDate> day = calendar_.nextTradingDay(period.addDays(fundReportLagDays));
        // The reference points into articles_ and holds only until the next add(), which may move
        // the elements, so the report's own fields are filled in right away.
        FundArticle& article = add(FundArticle::Subject::Report, day, period, fundReportTitleOf(period));
        article.reportKind = fundReportKindOf(period);
        // The period is part of the seed, so a report keeps its paper each time the list is built.
        KeyedDraws draws(fundDrawSeed(fund_, FundTopic::Articles, period.toJulianDay()));
        article.media = QString::fromUtf16(fundReportPapers[draws.below(std::size(fundReportPapers))]);
    }

    FundArticle& add(FundArticle::Subject subject, std::optional<QDate> day, QDate about, const QString& title)
    {
        FundArticle article;
        article.subject = subject;
        // When the calendar finds no trading day the article is still added, with an invalid day,
        // and numbered() removes it.
        article.day = day.value_or(QDate());
        article.about = about;
        article.title = fundSimulatedMark.toString() + fund_.profile.fullName + title;
        articles_.push_back(article);
        return articles_.back();
    }

    // Published articles, numbered within their days, newest first.
    std::vector<FundArticle> numbered()
    {
        // Has to come before the numbering, so that articles without a valid day or not yet
        // published take no serial.
        std::erase_if(articles_, [&](const FundArticle& a) { return !a.day.isValid() || a.day > fund_.lastDay; });
        std::stable_sort(articles_.begin(), articles_.end(),
                         [](const FundArticle& a, const FundArticle& b) { return a.day < b.day; });
        for (std::size_t i = 0; i < articles_.size(); ++i) {
            FundArticle& article = articles_[i];
            // Works on neighbours, so it relies on the sort by day. With code 123456, the second
            // article of 22 July 2024 gets serial 1 and the ID 1234562024072201. The width of two
            // is a minimum, so a serial has to stay below 100 for the ID to keep its sixteen
            // digits.
            article.serial = i > 0 && articles_[i - 1].day == article.day ? articles_[i - 1].serial + 1 : 0;
            article.id = fund_.security.code + article.day.toString(QStringLiteral("yyyyMMdd"))
                         + QStringLiteral("%1").arg(article.serial, 2, 10, QLatin1Char('0'));
        }
        // Numbering ran from the oldest, so after this turn the highest serial of a day comes
        // first.
        std::reverse(articles_.begin(), articles_.end());
        return std::move(articles_);
    }

    const FundContext& fund_;
    const TradingCalendar& calendar_;
    std::vector<FundArticle> articles_;
};

QStringList fundReportParagraphs(const FundContext& fund, QDate period)
{
    const FundNetValues values = FundNetValues::of(fund);
    const std::optional<FundBook> book = fundBook(fund, values, period);
    // Without a net value up to the period's end there is no book, and the article's text is then
    // the simulated note alone.
    if (!book)
        return {};
    const double growth = fundGrowthPercent(values.yearStart(period), book->close);
    const FundFirm& manager = fundManagerOf(fund.profile);
    const FundFirm& custodian = fundCustodians()[std::size_t(fund.profile.custodian)];
    // In %1% the second sign stays in the text, since arg() replaces a % only when a number
    // follows it.
    return {
        QStringLiteral("本报告由基金管理人%1编制，基金托管人%2复核，报告期截至%3。")
            .arg(QString::fromUtf16(manager.name), QString::fromUtf16(custodian.name), fundChineseDate(period)),
        QStringLiteral("报告期末基金份额净值为%1元，累计净值为%2元；基金资产净值为%3元，基金份额总额为%4份。")
            .arg(fundYuanText(book->close.unitValue), fundYuanText(book->close.accumulated),
                 QString::number(yuanOfFen(book->netAssets), 'f', 2), QString::number(book->units)),
        QStringLiteral("%1年初至报告期末，基金份额净值增长率为%2%。").arg(period.year()).arg(growth, 0, 'f', 2),
        QStringLiteral("报告期末股票投资占基金资产净值的比例为%1%，债券投资为%2%，银行存款及清算备付金为%3%。")
            .arg(percentOf(book->stocks, book->netAssets), 0, 'f', 2)
            .arg(percentOf(book->bonds, book->netAssets), 0, 'f', 2)
            .arg(percentOf(book->cash, book->netAssets), 0, 'f', 2),
    };
}

QStringList fundDividendParagraphs(const FundContext& fund, QDate registered)
{
    // The registration day is the key here. The payout is worded per ten units: a perUnit of 500
    // is printed as 0.500 yuan.
    for (const FundDividend& dividend : fundDividends(fund)) {
        if (dividend.registered == registered)
            return {QStringLiteral("本基金以%1为权益登记日，向登记在册的全体基金份额持有人每10份基金份额派发现金红利%2元，"
                                   "除息日为%3。")
                        .arg(fundChineseDate(dividend.registered))
                        .arg(double(dividend.perUnit) / 1000, 0, 'f', 3)
                        .arg(fundChineseDate(dividend.exDay))};
    }
    return {};
}

QStringList fundSplitParagraphs(const FundContext& fund, QDate day)
{
    // Units after the split per unit before it: a bonus of 5 and a transfer of 5 per ten give (10
    // + 5 + 5) / 10 = 2.
    for (const ExRightsEvent& event : exRightsEvents(fund.security, fund.market.calendar(), fund.market.seed())) {
        if (event.date == day)
            return {QStringLiteral("本基金于%1实施基金份额折算，每1份基金份额折算为%2份，折算后基金份额净值相应调整。")
                        .arg(fundChineseDate(day))
                        .arg(double(10 + event.bonusPer10 + event.transferPer10) / 10, 0, 'g', 3)};
    }
    return {};
}

QStringList fundArticleParagraphs(const FundContext& fund, const FundArticle& article)
{
    const FundProfile& profile = fund.profile;
    switch (article.subject) {
    case FundArticle::Subject::Founding:
        // Each arg() call fills the lowest places still open: the two dates take %1 and %2, then
        // the counts %3 and %4, then the founding day %5. The calls must keep this order.
        return {QStringLiteral("本基金于%1至%2公开发售，有效认购户数为%3户，募集份额为%4份。基金合同于%5生效。")
                    .arg(fundChineseDate(profile.issueStart), fundChineseDate(profile.issueEnd))
                    .arg(profile.subscribers)
                    .arg(profile.issuedUnits)
                    .arg(fundChineseDate(profile.founded))};
    case FundArticle::Subject::Listing:
        return {QStringLiteral("本基金自%1起在%2上市交易，证券简称%3，交易代码%4，上市交易份额为%5份。")
                    .arg(fundChineseDate(profile.listed), fundExchangeName(fund.security), fund.security.name,
                         fund.security.code)
                    .arg(profile.issuedUnits)};
    case FundArticle::Subject::Report: return fundReportParagraphs(fund, article.about);
    case FundArticle::Subject::Dividend: return fundDividendParagraphs(fund, article.about);
    case FundArticle::Subject::Split: return fundSplitParagraphs(fund, article.about);
    }
    return {};
}

std::optional<classlib::DataPacket> fundNewsFile(const FundContext& fund, const QString& file)
{
    const QString code = fund.security.code;
    // The folder is the fund's code. The list file is named by that code too, an item's file by
    // its tree ID.
    const std::optional<QByteArray> bytes = newsTreeFile(
        fund.market, {fundNewsFolder.toString(), code, file + QStringLiteral(".dat")}, fund.market.clock().now().time);
    if (!bytes)
        return std::nullopt;
    return classlib::readDataPacket(*bytes);
}

qsizetype fundNewsFieldIndex(const classlib::DataPacket& packet, QStringView name)
{
    for (qsizetype i = 0; i < packet.fields.size(); ++i) {
        if (packet.fields[i].name == name)
            return i;
    }
    return -1;
}

bool isFundNewsDay(const FundContext& fund, QStringView treeId)
{
    // Used by both the list and the text lookup, so an item left out of the list for its day
    // cannot be fetched by its ID either.
    const std::optional<NewsItemKey> key = NewsItemKey::fromId(treeId);
    return key && fund.market.calendar().isTradingDay(key->day);
}

}  // namespace

std::vector<FundArticle> fundAnnouncements(const FundContext& fund)
{
    return FundAnnouncementList(fund).make();
}

QString fundArticleText(const FundContext& fund, const FundArticle& article)
{
    QStringList lines;
    for (const QString& paragraph : fundArticleParagraphs(fund, article))
        lines << fundParagraphIndent.toString() + paragraph;
    // Added whatever the paragraphs are, so a text is never without the note, even when the event
    // was not found.
    lines << fundParagraphIndent.toString() + fundSimulatedNote.toString();
    return lines.join(u"\r\n");
}

std::vector<FundNewsItem> fundNews(const FundContext& fund)
{
    const std::optional<classlib::DataPacket> list = fundNewsFile(fund, fund.security.code);
    if (!list)
        return {};
    // A column the packet lacks gives -1, for which QList::value() returns an invalid QVariant
    // instead of failing; a missing title thus becomes an empty string.
    const qsizetype title = fundNewsFieldIndex(*list, u"InfoTitle");
    const qsizetype published = fundNewsFieldIndex(*list, u"InfoPublDate");
    const qsizetype id = fundNewsFieldIndex(*list, u"ID");
    std::vector<FundNewsItem> items;
    for (const QVariantList& row : list->rows) {
        const QString treeId = row.value(id).toString();
        // The code put in front here is what fundNewsItemPacket() cuts off again before it asks
        // for the text.
        if (isFundNewsDay(fund, treeId))
            items.push_back({fund.security.code + treeId, row.value(title).toString(),
                             classlib::fromDelphiDateTime(row.value(published).toDouble()).date()});
    }
    return items;
}

std::optional<QString> fundNewsText(const FundContext& fund, QStringView treeId)
{
    if (!isFundNewsDay(fund, treeId))
        return std::nullopt;
    const std::optional<classlib::DataPacket> item = fundNewsFile(fund, treeId.toString());
    // Also -1 when there is no file, so the test below returns before item is dereferenced.
    const qsizetype content = item ? fundNewsFieldIndex(*item, u"content") : -1;
    if (content < 0 || item->rows.empty())
        return std::nullopt;
    return item->rows.front().value(content).toString();
}

QStringView fundCodeOfArticleId(QStringView id)
{
    // The result is a view into the caller's characters and is valid only as long as they are.
    return id.size() == fundArticleIdLength && isDecimalDigits(id) ? id.first(6) : QStringView();
}

}  // namespace dataserver
