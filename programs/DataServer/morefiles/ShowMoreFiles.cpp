/*
 * Makes the files behind the front page's "more" lists when they are asked for, and keeps none of
 * them. One tree serves XML lists of the latest reports and company news, as well as single news
 * texts by number; the other serves a report as a PDF. Each request reads the market's clock and
 * gathers its texts anew, then list builders turn them into items and moreListsXml writes them
 * out. A name that fits no file gives an empty optional.
 */
#include "DataServer/morefiles/ShowMoreFiles.h"

#include "DataServer/ContentFiles.h"
#include "DataServer/accounts/QwggDocuments.h"
#include "DataServer/companyfiles/CompanyForecast.h"
#include "DataServer/files/CompanyAccounts.h"
#include "DataServer/guidefiles/MarketGuideFiles.h"
#include "DataServer/guidefiles/MarketTexts.h"
#include "DataServer/market/Market.h"
#include "DataServer/market/MarketClock.h"
#include "DataServer/market/Universe.h"

#include "classlib/DataFields.h"

#include <QXmlStreamWriter>

#include <utility>

namespace dataserver {
namespace {

// Names as the trees hand them on: case-folded.
constexpr QLatin1StringView moreListName("morelist.xml");
// Holds the rating list alone, which is also the third list of morelist.xml.
constexpr QLatin1StringView ratingListName("morepj.xml");
// A news text's name is the prefix, exactly two digits and the suffix, as in xwdt01.dat.
constexpr QLatin1StringView newsTextPrefix("xwdt");
constexpr QLatin1StringView newsTextSuffix(".dat");
// Ends the links in the morning meeting list and is what reportDocument looks for, so both have to
// use the same suffix.
constexpr QLatin1StringView reportSuffix(".pdf");
constexpr qsizetype newsTextDigits = 2;
// A report's lines on its page: a page of 12-point text holds about 40 of
// these characters across and 40 lines down.
constexpr qsizetype reportLineLength = 38;

// Fills the place of a figure that is not there. Items are numbered by position, so leaving a
// value out would shift all those after it.
const QString missingFigure = QStringLiteral("-");

QString moreDayText(const MarketText& text)
{
    return text.text.published.date().toString(QStringLiteral("yyyy-MM-dd"));
}

// Always three decimals, so a half reads 0.500.
QString moreEpsText(qint64 eps)
{
    return QString::number(classlib::currencyToDouble(eps), 'f', 3);
}

// One item of a list: its attributes in order.
using MoreItem = QList<std::pair<QString, QString>>;

// Becomes one Func element, with the caption as its attribute and an Item element for each item.
struct MoreList {
    QString caption;
    std::vector<MoreItem> items;
};

// A list without items still gets its Func element, so a reader that goes by the position of the
// lists finds them all.
QByteArray moreListsXml(const QString& rootName, const std::vector<MoreList>& lists)
{
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.writeStartDocument();
    xml.writeStartElement(rootName);
    for (const MoreList& list : lists) {
        xml.writeStartElement(QStringLiteral("Func"));
        xml.writeAttribute(QStringLiteral("Caption"), list.caption);
        for (const MoreItem& item : list.items) {
            xml.writeStartElement(QStringLiteral("Item"));
            for (const auto& [name, value] : item)
                xml.writeAttribute(name, value);
            xml.writeEndElement();
        }
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes;
}

// Attributes C1, C2, ... of the values in order.
MoreItem numberedItem(const QStringList& values)
{
    MoreItem item;
    // The name comes from the position alone: the third value is C3 whatever it holds. Inserting a
    // value in a list builder therefore renames all that follow it.
    for (qsizetype i = 0; i < values.size(); ++i)
        item.emplace_back(QStringLiteral("C%1").arg(i + 1), values[i]);
    return item;
}

// A research report with the company tables of its day: the company's
// industry and what the institutions forecast then.
struct ForecastReport {
    // Points into the vector given to forecastReports, which must outlive this object.
    const MarketText* report = nullptr;
    std::optional<CompanyAccounts> accounts;
    // Set only when the accounts are, as it is worked out from them.
    std::optional<CompanyForecast> forecast;

    QString industry() const { return accounts ? accounts->industry : missingFigure; }
    QString rating() const { return forecast ? consensusName(forecast->consensus()) : missingFigure; }
    QString firstYear() const { return forecast ? QString::number(forecast->firstYear) : missingFigure; }
    QString reportCount() const { return forecast ? QString::number(forecast->reportCount()) : missingFigure; }
    // The year is an index from 0 into the predicted figures and is not checked here; the lists
    // ask for 0 to 2.
    QString eps(int year) const
    {
        return forecast ? moreEpsText(forecast->predictedEps[std::size_t(year)]) : missingFigure;
    }
};

// The results keep pointers to the reports, so pass a named vector that lives on, not a temporary.
std::vector<ForecastReport> forecastReports(const Market& market, const std::vector<MarketText>& reports)
{
    std::vector<ForecastReport> forecasts;
    for (const MarketText& report : reports) {
        // The accounts are those of the day the report came out, not of today, so an older report
        // keeps showing the figures of its own time.
        ForecastReport forecast{&report, companyAccounts(market, *report.company, report.text.published.date()), {}};
        // Without accounts there is no forecast either, and the report is still listed, with
        // dashes for its figures.
        if (forecast.accounts)
            forecast.forecast = companyForecast(market.seed(), *report.company, *forecast.accounts);
        forecasts.push_back(std::move(forecast));
    }
    return forecasts;
}

// Each line is escaped before its paragraph tags are put round it, so characters of the text
// cannot be read as tags. The XML writer later escapes the result once more, and reading the
// attribute undoes only that second step.
QString reportHtml(const NewsText& text)
{
    QString html;
    for (const QString& line : text.content().split(QStringLiteral("\r\n")))
        html += QStringLiteral("<p>") + line.toHtmlEscaped() + QStringLiteral("</p>");
    return html;
}

MoreList morningMeetingList(const std::vector<MarketText>& reports)
{
    MoreList list{QStringLiteral("机构晨会"), {}};
    for (const MarketText& report : reports) {
        MoreItem item = numberedItem({report.text.title, moreDayText(report)});
        // The name under which reportDocument serves the same report.
        item.emplace_back(QStringLiteral("Link"), report.id() + reportSuffix);
        list.items.push_back(std::move(item));
    }
    return list;
}

MoreList companyNewsList(const std::vector<MarketText>& news)
{
    MoreList list{QStringLiteral("新闻动态"), {}};
    for (const MarketText& text : news) {
        MoreItem item = numberedItem({text.text.title, moreDayText(text)});
        // Links name a news text by its ID, whereas the xwdt files go by its place in the list.
        item.emplace_back(QStringLiteral("Link"),
                          QStringLiteral("KTLV\\XWZX\\证券市场\\股票市场\\公司新闻\\公司新闻明细\\") + text.id()
                              + newsTextSuffix);
        list.items.push_back(std::move(item));
    }
    return list;
}

// The order of the values is the file's format. For a report with accounts but no forecast, C5 and
// C6 are dashes while C7 still gives the industry.
MoreList ratingList(const std::vector<ForecastReport>& reports)
{
    MoreList list{QStringLiteral("最新股票评级"), {}};
    for (const ForecastReport& r : reports) {
        const MarketText& report = *r.report;
        list.items.push_back(numberedItem({report.company->code, report.company->name, report.id(),
                                           report.text.media, r.rating(), r.eps(0), r.industry(),
                                           moreDayText(report),
                                           reportHtml(report.text), report.text.title}));
    }
    return list;
}

// Without a forecast everything from C5 to C10 is a dash; the first four values come from the
// report itself.
MoreList forecastList(const std::vector<ForecastReport>& reports)
{
    MoreList list{QStringLiteral("最新预测数据"), {}};
    for (const ForecastReport& r : reports) {
        const MarketText& report = *r.report;
        list.items.push_back(numberedItem({report.company->code, report.company->name, report.text.media,
                                           moreDayText(report), r.firstYear(), r.eps(0), r.eps(1), r.eps(2),
                                           r.rating(), r.reportCount()}));
    }
    return list;
}

std::vector<MarketText> latestReports(const Market& market, const QDateTime& now)
{
    return latestMarketTexts(market, NewsTopic::Report, now, marketGuideListLength);
}

// Used both for the list and for the numbered texts, so at one moment xwdt03.dat is the third item
// of the news list. Changing the topic, order or length for one of them alone would break that
// match.
std::vector<MarketText> latestCompanyNews(const Market& market, const QDateTime& now)
{
    return latestMarketTexts(market, NewsTopic::SecurityNews, now, marketGuideListLength);
}

// The item a name "xwdt<nn>.dat" numbers, from 1.
std::optional<qsizetype> newsTextItem(const QString& name)
{
    // The exact length rules out names like xwdt7.dat and makes sure that the two digits cut out
    // below are there.
    if (!name.startsWith(newsTextPrefix) || !name.endsWith(newsTextSuffix)
        || name.size() != newsTextPrefix.size() + newsTextDigits + newsTextSuffix.size())
        return std::nullopt;
    const QStringView digits = QStringView(name).sliced(newsTextPrefix.size(), newsTextDigits);
    // Compared with 0 to 9 directly, since QChar's own digit test also accepts the digits of other
    // scripts.
    if (!std::ranges::all_of(digits, [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return std::nullopt;
    const qsizetype item = digits.toInt();
    // xwdt07.dat gives 7; xwdt00.dat is turned down because the items count from 1.
    return item >= 1 ? std::optional(item) : std::nullopt;
}

// Below QMX\FWSY_New\.
std::optional<QByteArray> frontPageFile(const Market& market, const QStringList& components, const QDateTime& now)
{
    // The tree has no folders below it, so a deeper path or an empty one names no file.
    if (components.size() != 1)
        return std::nullopt;
    const QString& name = components[0];
    if (name == moreListName) {
        // Fetched once for three of the four lists, which therefore show the same reports in the
        // same order.
        const std::vector<MarketText> reports = latestReports(market, now);
        const std::vector<ForecastReport> forecasts = forecastReports(market, reports);
        return moreListsXml(QStringLiteral("MoreList"),
                            {morningMeetingList(reports), companyNewsList(latestCompanyNews(market, now)),
                             ratingList(forecasts), forecastList(forecasts)});
    }
    if (name == ratingListName) {
        // Held in a variable because the forecasts made from it point into it until the XML is
        // written.
        const std::vector<MarketText> reports = latestReports(market, now);
        return moreListsXml(QStringLiteral("MorePJ"), {ratingList(forecastReports(market, reports))});
    }
    const std::optional<qsizetype> item = newsTextItem(name);
    if (!item)
        return std::nullopt;
    const std::vector<MarketText> news = latestCompanyNews(market, now);
    // Checked before indexing: two digits allow numbers up to 99, and the list may be shorter.
    if (*item > qsizetype(news.size()))
        return std::nullopt;
    return news[std::size_t(*item - 1)].text.content().toUtf8();
}

// The line cut into pieces of at most reportLineLength characters.
QStringList wrappedLine(const QString& line)
{
    QStringList pieces;
    for (qsizetype from = 0; from < line.size(); from += reportLineLength)
        pieces << line.sliced(from, std::min(reportLineLength, line.size() - from));
    // An empty line stays as one empty piece, so blank lines between paragraphs are kept on the
    // page.
    return pieces.isEmpty() ? QStringList{QString()} : pieces;
}

// The title comes first, then the company with the day, the source with the author, an empty line
// and the text. Only the title and the text are wrapped.
QStringList reportLines(const MarketText& report)
{
    const NewsText& text = report.text;
    QStringList lines = wrappedLine(text.title);
    // The values go into one arg call, which replaces all the markers in a single pass, so a
    // percent sign within a name is not taken for a marker.
    lines << QStringLiteral("%1(%2)　%3").arg(report.company->name, report.company->code, moreDayText(report))
          << QStringLiteral("%1　%2").arg(text.media, newsAuthor(NewsTopic::Report, text.media)) << QString();
    for (const QString& line : text.content().split(QStringLiteral("\r\n")))
        lines << wrappedLine(line);
    return lines;
}

// Below YJBG\: <ID>.pdf.
std::optional<QByteArray> reportDocument(const Market& market, const QStringList& components, const QDateTime& now)
{
    if (components.size() != 1 || !components[0].endsWith(reportSuffix))
        return std::nullopt;
    // The ID is the file name without its suffix, looked up among the reports only, so a news
    // text's ID does not give a PDF of that text.
    const std::optional<MarketText> report =
        marketText(market, NewsTopic::Report, QStringView(components[0]).chopped(reportSuffix.size()), now);
    if (!report)
        return std::nullopt;
    return onePagePdf(reportLines(*report));
}

}  // namespace

// The handlers keep a reference to the market, which must therefore outlive the trees added here.
void addShowMoreFiles(ContentFiles& files, const Market& market)
{
    files.addTree(QStringLiteral("QMX/FWSY_New"), [&market](const QStringList& components) {
        // The clock is read inside the handler, at each request; read outside, it would hold the
        // lists at the moment of registration.
        return frontPageFile(market, components, market.clock().now().time);
    });
    files.addTree(QStringLiteral("YJBG"), [&market](const QStringList& components) {
        return reportDocument(market, components, market.clock().now().time);
    });
}

}  // namespace dataserver
