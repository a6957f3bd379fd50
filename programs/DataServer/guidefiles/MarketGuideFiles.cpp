/*
 * Answers requests for guide texts in two folder trees, each with lists of recent texts and single
 * articles found by ID. The functions for the trees match the path's components, fetch the texts
 * for the current time and turn them into GuideText, from which shared writers make the packets. A
 * path that matches nothing, or an ID without a text, gives no file. A list row and its article
 * begin with the same five fields.
 */
#include "DataServer/guidefiles/MarketGuideFiles.h"

#include "DataServer/ContentFiles.h"
#include "DataServer/guidefiles/MarketTexts.h"
#include "DataServer/market/Market.h"
#include "DataServer/market/MarketClock.h"
#include "DataServer/newsfiles/NewsFiles.h"

#include "classlib/DataPacket.h"

namespace dataserver {
namespace {

using classlib::FieldDef;
using classlib::FieldType;

// Compared as it stands, so it has to be in lower case like the folded names.
constexpr QLatin1StringView guideFileSuffix(".dat");
// Names as the tree hands them on: case-folded.
constexpr QLatin1StringView marketAnalysisList("dpfx.dat");
constexpr QLatin1StringView latestTextsList("latest.dat");

// One row of a guide list, and its article.
struct GuideText {
    QString title;
    QDateTime published;
    QString id;
    QString media;
    QString author;
    QString content;
};

// Fills the content for list rows too, although only the article packet writes it.
GuideText guideTextOf(NewsTopic topic, const NewsText& text, QString id)
{
    return {text.title, text.published, std::move(id), text.media, newsAuthor(topic, text.media), text.content()};
}

// The order must be that of guideRow, since values are matched to fields by position.
QList<FieldDef> guideFields()
{
    return {{QStringLiteral("InfoTitle"), FieldType::String},
            {QStringLiteral("INFOPUBLDATE"), FieldType::DateTime},
            {QStringLiteral("ID"), FieldType::String},
            {QStringLiteral("MEDIA"), FieldType::String},
            {QStringLiteral("AUTHOR"), FieldType::String}};
}

QVariantList guideRow(const GuideText& text)
{
    return {text.title, classlib::toDelphiDateTime(text.published), text.id, text.media, text.author};
}

// Without texts the packet still carries the fields, so the list is empty and not missing.
QByteArray guideListPacket(const std::vector<GuideText>& texts)
{
    classlib::DataPacket packet;
    packet.fields = guideFields();
    for (const GuideText& text : texts)
        packet.rows.push_back(guideRow(text));
    return classlib::writeDataPacket(packet);
}

QByteArray guideArticlePacket(const GuideText& text)
{
    classlib::DataPacket packet;
    // The content field comes last because the row below appends its value after the five shared
    // ones.
    packet.fields = guideFields() << FieldDef{QStringLiteral("content"), FieldType::Memo};
    packet.rows.push_back(guideRow(text) << text.content);
    return classlib::writeDataPacket(packet);
}

// The ID a file name "<ID>.dat" holds.
std::optional<QStringView> guideIdOf(const QString& name)
{
    if (!name.endsWith(guideFileSuffix))
        return std::nullopt;
    // The result is a view into the name, which must outlive it. "12.dat" gives "12", and a bare
    // ".dat" gives an empty ID.
    return QStringView(name).chopped(guideFileSuffix.size());
}

// Below KTLV\XGXT\大盘导航\: the market's news.
std::optional<QByteArray> marketAnalysisFile(const Market& market, const QStringList& components, const QDateTime& now)
{
    if (components.size() != 1)
        return std::nullopt;
    const NewsSubject subject = marketNewsSubject();
    const quint64 seed = market.seed();
    // Has to come before the search by ID, because the list's name also ends in the suffix and
    // would be taken for the ID "dpfx".
    if (components[0] == marketAnalysisList) {
        std::vector<GuideText> texts;
        for (const NewsItemKey& key : latestNews(seed, subject, now))
            texts.push_back(guideTextOf(subject.topic, newsText(seed, subject, key.day, key.serial), key.id()));
        return guideListPacket(texts);
    }
    const std::optional<QStringView> id = guideIdOf(components[0]);
    // Each step runs only if the one before gave a value, so one check of the text at the end
    // covers a wrong suffix, an ID that does not parse and an item that is not there.
    const std::optional<NewsItemKey> key = id ? NewsItemKey::fromId(*id) : std::nullopt;
    const std::optional<NewsText> text = key ? publishedNewsItem(seed, subject, *key, now) : std::nullopt;
    if (!text)
        return std::nullopt;
    // The key holds a value here, since there is no text without one.
    return guideArticlePacket(guideTextOf(subject.topic, *text, key->id()));
}

// A list of the companies' texts below KTLV\XWZX\证券市场\股票市场\.
struct CompanyGuideList {
    QStringView folder;
    QStringView detailFolder;
    NewsTopic topic;
};
// A further folder of this form needs only a row here. The views point at literals and so stay
// valid.
const CompanyGuideList companyGuideLists[] = {
    {u"个股点评", u"个股点评明细", NewsTopic::Report},
    {u"公司新闻", u"公司新闻明细", NewsTopic::SecurityNews},
};

std::optional<QByteArray> companyGuideFile(const Market& market, const CompanyGuideList& list,
                                          const QStringList& rest, const QDateTime& now)
{
    // The list lies directly in the folder, the articles one level deeper: "个股点评/latest.dat"
    // against "个股点评/个股点评明细/<ID>.dat". That is why the count of components tells them apart.
    if (rest.size() == 1 && rest[0] == latestTextsList) {
        std::vector<GuideText> texts;
        for (const MarketText& text : latestMarketTexts(market, list.topic, now, marketGuideListLength))
            texts.push_back(guideTextOf(list.topic, text.text, text.id()));
        return guideListPacket(texts);
    }
    if (rest.size() != 2 || rest[0] != list.detailFolder)
        return std::nullopt;
    const std::optional<QStringView> id = guideIdOf(rest[1]);
    const std::optional<MarketText> text = id ? marketText(market, list.topic, *id, now) : std::nullopt;
    if (!text)
        return std::nullopt;
    return guideArticlePacket(guideTextOf(list.topic, text->text, text->id()));
}

std::optional<QByteArray> stockMarketFile(const Market& market, const QStringList& components, const QDateTime& now)
{
    // The check for an empty path comes first, as components[0] needs an element. The matched
    // folder is cut off before the rest is passed on.
    for (const CompanyGuideList& list : companyGuideLists)
        if (!components.isEmpty() && components[0] == list.folder)
            return companyGuideFile(market, list, components.mid(1), now);
    return std::nullopt;
}

}  // namespace

// The handlers keep a reference to the market, which must outlive the files. They read the clock
// at each request, not at registration, so the lists move on with the market's time.
void addMarketGuideFiles(ContentFiles& files, const Market& market)
{
    files.addTree(QStringLiteral("KTLV/XGXT/大盘导航"), [&market](const QStringList& components) {
        return marketAnalysisFile(market, components, market.clock().now().time);
    });
    files.addTree(QStringLiteral("KTLV/XWZX/证券市场/股票市场"), [&market](const QStringList& components) {
        return stockMarketFile(market, components, market.clock().now().time);
    });
}

}  // namespace dataserver
