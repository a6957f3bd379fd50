/*
 * Answers requests for paths below QMX/GGPC by building each file in memory from the market's
 * tables and news. The handler that addStockRatingFiles registers first tries the path as an XML
 * file: xmlRequest finds the maker and the company, and the bytes are kept by trading day and
 * path. Other paths go through companyTextFile to a CompanyTexts, which is made for the one
 * request and sees the news as of the clock's moment. A path that fits neither form gives nullopt,
 * as does an XML file while there is no valid trading day.
 */
#include "DataServer/ratingfiles/StockRatingFiles.h"

#include "DataServer/ContentFiles.h"
#include "DataServer/KeptResults.h"
#include "DataServer/companyfiles/CompanyForecast.h"
#include "DataServer/files/CompanyAccounts.h"
#include "DataServer/infofiles/InfoFiles.h"
#include "DataServer/market/Market.h"
#include "DataServer/market/MarketClock.h"
#include "DataServer/market/Universe.h"
#include "DataServer/newsfiles/NewsFiles.h"
#include "DataServer/newsfiles/NewsLists.h"

#include "classlib/DataPacket.h"

#include <QXmlStreamWriter>

#include <array>
#include <memory>

namespace dataserver {
namespace {

using classlib::FieldDef;
using classlib::FieldType;

// XML files kept at once: a page shows three of them per company.
constexpr std::size_t keptXmlFiles = 3000;

constexpr QStringView dateFormat = u"yyyy-MM-dd";
// The folder and suffix constants are lower case because the path components arrive case-folded
// and are compared exactly.
constexpr QLatin1StringView moreFolder("more");
constexpr QLatin1StringView datSuffix(".dat");
constexpr QLatin1StringView xmlSuffix(".xml");

// Per-share figures keep every digit of a Currency value; percentages and
// ratios two.
QString yuanText(qint64 currency)
{
    return QString::number(classlib::currencyToDouble(currency), 'f', 4);
}

QString hundredthsText(qint64 currency)
{
    return QString::number(classlib::currencyToDouble(currency), 'f', 2);
}

QString tenThousandsText(double value)
{
    // 123,456,789 shares give "12345.68".
    return QString::number(value / 10'000, 'f', 2);
}

// The values of one row of an XML file: F001, F002, ... in order.
using XmlRow = QStringList;

QString fieldName(qsizetype index)
{
    // The index counts from 0 and the names from 1, padded to three digits: 0 gives "F001" and 9
    // gives "F010".
    return QStringLiteral("F%1").arg(index + 1, 3, 10, QLatin1Char('0'));
}

QByteArray xmlFile(const QString& rootName, const QString& caption, const std::vector<XmlRow>& rows)
{
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.writeStartDocument();
    xml.writeStartElement(rootName);
    if (!caption.isEmpty())
        xml.writeAttribute(QStringLiteral("Caption"), caption);
    for (const XmlRow& row : rows) {
        xml.writeStartElement(QStringLiteral("Row"));
        // The attributes need a loop of their own before the child elements: QXmlStreamWriter
        // takes attributes only directly after a start element, before any content is written.
        for (qsizetype i = 0; i < row.size(); ++i)
            xml.writeAttribute(fieldName(i), row[i]);
        for (qsizetype i = 0; i < row.size(); ++i)
            xml.writeTextElement(fieldName(i), row[i]);
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes;
}

// The earnings per share a year's end reported, or nothing.
std::optional<qint64> reportedYearEps(const Market& market, const Security& company, int year)
{
    const std::optional<CompanyAccounts> accounts = reportedAccounts(market, company, QDate(year, 12, 31));
    return accounts ? std::optional(accounts->eps) : std::nullopt;
}

QString growthText(qint64 eps, qint64 before)
{
    // A base of zero has no growth rate. Callers that put 0 for a year without a report get "-"
    // here too.
    if (before == 0)
        return QStringLiteral("-");
    // Dividing by the absolute value keeps the sign meaningful after a loss: from -0.50 to 0.25 is
    // 0.75 / 0.50, so "150.00" and not a negative figure.
    return QString::number(double(eps - before) / double(qAbs(before)) * 100, 'f', 2);
}

// The net profit earnings per share make on a share capital, in 万元.
QString netProfitText(qint64 eps, qint64 totalShares)
{
    // 0.5 yuan on 200,000,000 shares is 100,000,000 yuan, written as "10000.00". The product is
    // taken in double, so large share capitals do not overflow an integer.
    return QString::number(classlib::currencyToDouble(eps) * double(totalShares) / 10'000, 'f', 2);
}

// Which fields a list names its items' dates and titles by, and which comes
// first: the page's rows show the first field before the second; the 'more'
// window reads its list's fields by name.
struct ListLayout {
    QString dateField;
    QString titleField;
    bool dateFirst = true;
};

const ListLayout pageListLayout{QStringLiteral("公布日期"), QStringLiteral("信息标题"), true};
const ListLayout moreListLayout{QStringLiteral("公布日期"), QStringLiteral("信息标题"), false};
// A report list names its columns as the single report file does, where F001 is the title and F007
// the date.
const ListLayout reportListLayout{QStringLiteral("F007"), QStringLiteral("F001"), true};

// The lists and items of one of a company's kinds of text.
class CompanyTexts {
public:
    CompanyTexts(const Market& market, NewsSubject subject, QDateTime now)
        : market_(market), subject_(std::move(subject)), now_(std::move(now))
    {
    }

    QByteArray list(const ListLayout& layout) const
    {
        classlib::DataPacket packet;
        const FieldDef date{layout.dateField, FieldType::String};
        const FieldDef title{layout.titleField, FieldType::String};
        // The rows below are filled by position, so they must follow the same dateFirst choice as
        // the fields.
        packet.fields = layout.dateFirst ? QList<FieldDef>{date, title} : QList<FieldDef>{title, date};
        packet.fields << FieldDef{QStringLiteral("ID"), FieldType::String};
        for (const NewsItemKey& key : latestNews(market_.seed(), subject_, now_)) {
            const NewsText text = newsText(market_.seed(), subject_, key.day, key.serial);
            const QString day = text.published.date().toString(dateFormat);
            // The ID column carries the text that published parses back with NewsItemKey::fromId
            // when the item's own file is requested.
            packet.rows.push_back(layout.dateFirst ? QVariantList{day, text.title, key.id()}
                                                   : QVariantList{text.title, day, key.id()});
        }
        return classlib::writeDataPacket(packet);
    }

    // The article window shows the first field of the first record.
    std::optional<QByteArray> article(QStringView id) const
    {
        const std::optional<NewsText> text = published(id);
        if (!text)
            return std::nullopt;
        classlib::DataPacket packet;
        packet.fields = {{QStringLiteral("content"), FieldType::Memo},
                         {QStringLiteral("信息标题"), FieldType::String},
                         {QStringLiteral("公布日期"), FieldType::String},
                         {QStringLiteral("Media"), FieldType::String}};
        packet.rows.push_back({text->content(), text->title, text->published.date().toString(dateFormat), text->media});
        return classlib::writeDataPacket(packet);
    }

    // One research report, rated and forecast as the company tables of its
    // day say, its document a PDF on the HTTP port. The address is written
    // with "\" after the host, as the report window takes the file name after
    // the last "\" and turns them into "/" to download.
    std::optional<QByteArray> report(const Security& company, QStringView id, const QString& webBase) const
    {
        const std::optional<NewsText> text = published(id);
        if (!text)
            return std::nullopt;
        const QDate day = text->published.date();
        // The accounts are looked up for the day the report was published, not for today, so the
        // forecast and industry shown belong to the report's date. Without accounts for that day
        // there is no file.
        const std::optional<CompanyAccounts> accounts = companyAccounts(market_, company, day);
        if (!accounts)
            return std::nullopt;
        const CompanyForecast forecast = companyForecast(market_.seed(), company, *accounts);
        const QString document = QStringLiteral("YJBG_%1_%2.pdf").arg(company.code, id);
        // The position of a value decides its field name: the title becomes F001 and the text
        // F010. A value inserted in the middle would rename all those after it.
        const QStringList values{text->title,
                                 text->media,
                                 QStringLiteral("公司研究"),
                                 consensusName(forecast.consensus()),
                                 yuanText(forecast.predictedEps[0]),
                                 accounts->industry,
                                 day.toString(dateFormat),
                                 QStringLiteral("%1(%2)").arg(company.name, company.code),
                                 webBase + QStringLiteral("\\QWGG\\") + document,
                                 text->content()};
        classlib::DataPacket packet;
        // Only the last value, the report's text, is a Memo field; a value appended after it would
        // take that type over.
        for (qsizetype i = 0; i < values.size(); ++i)
            packet.fields << FieldDef{fieldName(i), i + 1 == values.size() ? FieldType::Memo : FieldType::String};
        packet.rows.push_back(QVariantList(values.cbegin(), values.cend()));
        return classlib::writeDataPacket(packet);
    }

private:
    std::optional<NewsText> published(QStringView id) const
    {
        // An id that does not parse is answered like an item that was not found.
        const std::optional<NewsItemKey> key = NewsItemKey::fromId(id);
        return key ? publishedNewsItem(market_.seed(), subject_, *key, now_) : std::nullopt;
    }

    // Held by reference, so the market must outlive this object.
    const Market& market_;
    NewsSubject subject_;
    QDateTime now_;
};

// The folder name serves twice: as the first path component and, with ".dat" added, as the file
// name of the kind's list.
struct TextKind {
    QLatin1StringView folder;
    NewsTopic topic;
};
constexpr TextKind newsKind{QLatin1StringView("xwdt"), NewsTopic::SecurityNews};
constexpr TextKind announcementKind{QLatin1StringView("zxggxx"), NewsTopic::Announcement};
constexpr QLatin1StringView reportFolder("xgyjbg");

using XmlMaker = QByteArray (*)(const Market&, const Security&, QDate);
struct XmlKind {
    QLatin1StringView folder;
    XmlMaker make;
};
// Adding a row here is enough to serve and keep another kind of XML file, as long as its content
// depends only on the market, the company and the trading day.
const XmlKind xmlKinds[] = {
    {QLatin1StringView("syyc"), epsForecastXml},
    {QLatin1StringView("pctj"), ratingStatisticsXml},
    {QLatin1StringView("cwzb"), financialIndicatorXml},
};

// The pointer returned leads into the static table, so an XmlRequest can hold it without owning
// it.
const XmlKind* xmlKindOf(const QString& folder)
{
    for (const XmlKind& kind : xmlKinds)
        if (folder == kind.folder)
            return &kind;
    return nullptr;
}

// The file below <kind>\<code>\: the list of the kind or an article, directly
// or in More\.
std::optional<QByteArray> textFile(const CompanyTexts& texts, const TextKind& kind, const QStringList& rest)
{
    // Two forms are accepted: "xwdt.dat" alone, or "more" followed by "xwdt.dat". Deeper paths and
    // other folders name no file.
    const bool more = rest.size() == 2 && rest[0] == moreFolder;
    if (rest.size() != 1 && !more)
        return std::nullopt;
    const QString& name = rest.last();
    // The list's name must be tested before the article case, which would otherwise take "xwdt"
    // for an article's id.
    if (name == QString(kind.folder) + datSuffix)
        return texts.list(more ? moreListLayout : pageListLayout);
    if (!name.endsWith(datSuffix))
        return std::nullopt;
    return texts.article(QStringView(name).chopped(datSuffix.size()));
}

std::optional<QByteArray> companyTextFile(const Market& market, const QStringList& components, const QDateTime& now,
                                          const QString& webBase)
{
    // The shortest path has a folder, a code and a file name; the indexing below relies on it.
    if (components.size() < 3)
        return std::nullopt;
    const QString& folder = components[0];
    const QString& code = components[1];
    const Security* company = infoCompany(market, code);
    if (!company)
        return std::nullopt;
    const QStringList rest = components.mid(2);
    for (const TextKind& kind : {newsKind, announcementKind})
        if (folder == kind.folder)
            return textFile(CompanyTexts(market, *securityNewsSubject(market, kind.topic, *company), now), kind, rest);
    // Reports have no "more" folder, so exactly one component may follow the code.
    if (folder != reportFolder || rest.size() != 1 || !rest[0].endsWith(datSuffix))
        return std::nullopt;
    const CompanyTexts reports(market, *securityNewsSubject(market, NewsTopic::Report, *company), now);
    // The report list is named after the company's code, so this test has to come before the rest
    // of the name is read as a report's id.
    if (rest[0] == code + datSuffix)
        return reports.list(reportListLayout);
    return reports.report(*company, QStringView(rest[0]).chopped(datSuffix.size()), webBase);
}

// The trading day is part of the key, so a file kept on one day does not answer a request on the
// next.
struct XmlKey {
    QDate tradingDay;
    QStringList components;
    bool operator==(const XmlKey&) const = default;
};

// An XML file of a company: <kind>\<code>.xml.
struct XmlRequest {
    // make dereferences both pointers, so it may be called only on a request that xmlRequest has
    // filled.
    const XmlKind* kind = nullptr;
    const Security* company = nullptr;

    QByteArray make(const Market& market, QDate tradingDay) const { return kind->make(market, *company, tradingDay); }
};

std::optional<XmlRequest> xmlRequest(const Market& market, const QStringList& components)
{
    // kind stays null unless there are exactly two components, which makes reading components[1]
    // below valid.
    const XmlKind* kind = components.size() == 2 ? xmlKindOf(components[0]) : nullptr;
    if (!kind || !components[1].endsWith(xmlSuffix))
        return std::nullopt;
    const Security* company = infoCompany(market, QStringView(components[1]).chopped(xmlSuffix.size()));
    if (!company)
        return std::nullopt;
    return XmlRequest{kind, company};
}

// The file of the case-folded components below QMX\GGPC\ at a moment of the
// market; nothing for a path that names no file.
std::optional<QByteArray> stockRatingFile(const Market& market, const QStringList& components,
                                          const MarketMoment& moment, const QString& webBase)
{
    // An XML path without a valid trading day ends here with nothing; it is not tried as a text
    // path.
    if (const std::optional<XmlRequest> xml = xmlRequest(market, components))
        return moment.tradingDay.isValid() ? std::optional(xml->make(market, moment.tradingDay)) : std::nullopt;
    return companyTextFile(market, components, moment.time, webBase);
}

}  // namespace

QByteArray epsForecastXml(const Market& market, const Security& company, QDate tradingDay)
{
    const CompanyAccounts accounts = *companyAccounts(market, company, tradingDay);
    const CompanyForecast forecast = companyForecast(market.seed(), company, accounts);
    constexpr int reportedYears = 2;
    // Oldest first, with the year before the oldest for its growth.
    std::vector<qint64> eps;
    // With a firstYear of 2024 this collects 2021, 2022 and 2023. A year without reported accounts
    // counts as 0, which shows as "0.0000" and makes the next year's growth "-".
    for (int year = forecast.firstYear - reportedYears - 1; year < forecast.firstYear; ++year)
        eps.push_back(reportedYearEps(market, company, year).value_or(0));
    eps.insert(eps.end(), forecast.predictedEps.begin(), forecast.predictedEps.end());
    std::vector<XmlRow> rows;
    // Runs from the latest year down and stops at 1: the oldest entry serves only as the base of
    // growth for the one after it and gets no row.
    for (std::size_t i = eps.size() - 1; i >= 1; --i) {
        // Index 0 is the year firstYear - 3, so with a firstYear of 2024 index 5 is 2026, and its
        // forecastYear is 2. Reported years come out negative and must not index yearReports.
        const int year = forecast.firstYear - reportedYears - 1 + int(i);
        const int forecastYear = year - forecast.firstYear;
        const QString reports =
            forecastYear >= 0 ? QString::number(forecast.yearReports[std::size_t(forecastYear)]) : QStringLiteral("-");
        // The profit of each year is reckoned on the share capital of tradingDay, past years
        // included.
        rows.push_back({QDate(year, 12, 31).toString(dateFormat), yuanText(eps[i]), growthText(eps[i], eps[i - 1]),
                        netProfitText(eps[i], accounts.totalShares), reports});
    }
    return xmlFile(QStringLiteral("SYYC"), {}, rows);
}

QByteArray ratingStatisticsXml(const Market& market, const Security& company, QDate tradingDay)
{
    using Rating = CompanyForecast::Rating;
    const CompanyForecast forecast =
        companyForecast(market.seed(), company, *companyAccounts(market, company, tradingDay));
    constexpr int forecastDays = 90;
    std::vector<XmlRow> rows;
    for (const int days : {15, 30, 60, 90, 120}) {
        XmlRow counts;
        // The total adds up the rounded counts, so it always equals the sum of the columns. One
        // report of each rating gives 0 in every column for 30 days and a total of 0, although
        // five reports prorated together would round to 2.
        int total = 0;
        // The order of the ratings fixes the columns F003 to F007.
        for (Rating rating : {Rating::Buy, Rating::Increase, Rating::Neutral, Rating::Decrease, Rating::Sell}) {
            // Integer form of count * days / 90 rounded half up. 3 reports over 15 days are
            // exactly 0.5: (90 + 90) / 180 = 1. Over 90 days the count comes out unchanged, and
            // over 120 days 5 reports give 1290 / 180 = 7.
            const int prorated = (forecast.reportsRated(rating) * days * 2 + forecastDays) / (2 * forecastDays);
            counts << QString::number(prorated);
            total += prorated;
        }
        rows.push_back(XmlRow{QStringLiteral("%1天").arg(days), QString::number(total)} + counts);
    }
    return xmlFile(QStringLiteral("PCTJ"), {}, rows);
}

QByteArray financialIndicatorXml(const Market& market, const Security& company, QDate tradingDay)
{
    const CompanyAccounts a = *companyAccounts(market, company, tradingDay);
    // The values become F001 to F015 by their position alone, so their order is part of the file's
    // format.
    const XmlRow row{yuanText(a.eps),
                     yuanText(a.netAssetPerShare),
                     yuanText(a.accumulationFundPerShare),
                     yuanText(a.undividedProfitPerShare),
                     yuanText(a.operatingCashFlowPerShare),
                     tenThousandsText(double(a.circulatingAShares + a.circulatingBShares)),
                     tenThousandsText(double(a.totalShares)),
                     hundredthsText(a.mainIncomeGrowth),
                     hundredthsText(a.netProfitGrowth),
                     hundredthsText(a.returnOnEquity),
                     hundredthsText(a.grossMargin),
                     hundredthsText(a.debtToAssets),
                     hundredthsText(a.currentRatio),
                     hundredthsText(a.quickRatio),
                     a.reportEnd.toString(dateFormat)};
    return xmlFile(QStringLiteral("CWZB"), QStringLiteral("最新财务指标"), {row});
}

void addStockRatingFiles(ContentFiles& files, const Market& market, WebBase webBase)
{
    // Shared ownership lets the handler keep the results after this function returns, and copies
    // of the handler use the same ones.
    auto kept = std::make_shared<KeptResults<XmlKey, QByteArray>>(keptXmlFiles);
    files.addTree(QStringLiteral("QMX/GGPC"), [&market, kept, webBase = std::move(webBase)](
                                                  const QStringList& components) -> std::optional<QByteArray> {
        // The clock is read once per request, so the key and the content agree on the trading day
        // even if it changes meanwhile.
        const MarketMoment now = market.clock().now();
        // Only the XML files stay the same all day; the texts grow as the day's are published.
        const std::optional<XmlRequest> xml = xmlRequest(market, components);
        // Without a valid trading day nothing is put into the kept results, so an XML file is
        // served again as soon as there is one. webBase is called for each of these requests
        // rather than once at registration.
        if (!xml || !now.tradingDay.isValid())
            return stockRatingFile(market, components, now, webBase());
        return kept->get(XmlKey{now.tradingDay, components}, [&] { return xml->make(market, now.tradingDay); });
    });
}

}  // namespace dataserver
