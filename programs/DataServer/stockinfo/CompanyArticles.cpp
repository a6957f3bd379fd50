/*
 * Answers two kinds of request about a company's texts: a list of them, and the body of one.
 * addArticleKinds registers a handler for each; a handler finds the company from the request's
 * single item, asks the ArticleSource for texts and packs them into a data packet. The text's ID
 * ties the two together, since the detail handler reads the company from its leading digits. Both
 * handlers share one ArticleKind and one source.
 */
#include "DataServer/stockinfo/CompanyArticles.h"

#include "DataServer/infofiles/InfoFiles.h"
#include "DataServer/market/SeededDraws.h"
#include "DataServer/market/Universe.h"
#include "DataServer/newsfiles/NewsText.h"

#include "classlib/DataPacket.h"

#include <algorithm>
#include <iterator>
#include <memory>

namespace dataserver {
namespace {

using classlib::FieldType;

// companyArticleId puts the whole company code in front, so the split in articleCompany works for
// codes of exactly this length.
constexpr qsizetype articleCodeDigits = 6;
// Picks the stream of a document's kind among the company profile's streams.
constexpr qint64 documentKindKey = -1;

// The kinds of full document, by how many in a hundred are of the kind.
struct DocumentKind {
    const char* suffix;
    int share;
};
constexpr DocumentKind documentKinds[] = {{".pdf", 70}, {".doc", 15}, {".txt", 10}, {".xls", 5}};
// articleDocument walks the table without an end check, so the shares must cover every draw from 0
// to 99.
static_assert(documentKinds[0].share + documentKinds[1].share + documentKinds[2].share + documentKinds[3].share == 100);

// Fields and row values both follow the order of kind.columns, which keeps them aligned. Without
// articles the packet still carries its fields.
QByteArray listPacket(const ArticleKind& kind, const std::vector<CompanyArticle>& articles)
{
    classlib::DataPacket packet;
    for (const ArticleColumn& column : kind.columns)
        packet.fields << column.field;
    for (const CompanyArticle& article : articles) {
        QVariantList row;
        for (const ArticleColumn& column : kind.columns)
            row << column.value(article);
        packet.rows.push_back(std::move(row));
    }
    return classlib::writeDataPacket(packet);
}

QByteArray detailPacket(const ArticleKind& kind, const CompanyArticle& article)
{
    classlib::DataPacket packet;
    packet.fields = {{kind.contentField, FieldType::Memo},
                     {QStringLiteral("ID"), FieldType::String},
                     {QStringLiteral("标题"), FieldType::String}};
    packet.rows.push_back({article.content, article.id, article.title});
    return classlib::writeDataPacket(packet);
}

}  // namespace

QString simulatedTitle(const QString& title)
{
    return QStringLiteral("[模拟]") + title;
}

QString simulatedContent(const QStringList& paragraphs)
{
    NewsText text;
    text.paragraphs = paragraphs;
    return text.content();
}

QString companyArticleId(const Security& company, QStringView key)
{
    return company.code + key.toString();
}

QString articleDocument(quint64 seed, QStringView prefix, const QString& id)
{
    // The ID must be a number that fits 64 bits: toLongLong gives 0 for others, and they would all
    // draw alike. The same seed and ID repeat the same file name.
    KeyedDraws draws(drawSeed(seed, DrawPurpose::CompanyProfile, id.toLongLong(), documentKindKey));
    int drawn = int(draws.below(100));
    const DocumentKind* kind = std::begin(documentKinds);
    // A draw of 88 loses 70, then 15, and the remaining 3 is below 10: ".txt".
    while (drawn >= kind->share) {
        drawn -= kind->share;
        ++kind;
    }
    return prefix.toString() + id + QLatin1StringView(kind->suffix);
}

const Security* articleCompany(const Market& market, QStringView id)
{
    // A bare code names no text, and first() needs at least six characters.
    return id.size() > articleCodeDigits ? infoCompany(market, id.first(articleCodeDigits)) : nullptr;
}

std::optional<CompanyArticle> ArticleSource::article(const Market& market, const Security& company, QStringView id,
                                                     QDate tradingDay) const
{
    std::vector<CompanyArticle> listed = articles(market, company, tradingDay);
    // Searches what the list shows, so a text that has left the list is not found unless a source
    // overrides this.
    const auto found = std::ranges::find_if(listed, [id](const CompanyArticle& article) { return article.id == id; });
    if (found == listed.end())
        return std::nullopt;
    return std::move(*found);
}

ArticleColumn articleIdColumn()
{
    return articleTextColumn(QStringLiteral("ID"), &CompanyArticle::id);
}

ArticleColumn articleTextColumn(const QString& name, QString CompanyArticle::*member)
{
    return {{name, FieldType::String}, [member](const CompanyArticle& article) { return QVariant(article.*member); }};
}

ArticleColumn articleMomentColumn(const QString& name)
{
    return {{name, FieldType::DateTime},
            [](const CompanyArticle& article) { return QVariant(classlib::toDelphiDateTime(article.published)); }};
}

void addArticleKinds(InfoKinds& kinds, ArticleKind kind, std::shared_ptr<const ArticleSource> source)
{
    // Held by both handlers, which outlive this call and its parameter.
    auto shared = std::make_shared<const ArticleKind>(std::move(kind));
    kinds.add(shared->list, [shared, source](const Market& market, const InfoRequest& request)
                  -> std::optional<QByteArray> {
        const Security* company = request.items.size() == 1 ? infoCompany(market, request.items[0]) : nullptr;
        if (!company)
            return std::nullopt;
        // A company without texts gets an empty list; no answer at all is kept for a request that
        // names no company.
        return listPacket(*shared, source->articles(market, *company, request.tradingDay));
    });
    kinds.add(shared->detail, [shared, source](const Market& market, const InfoRequest& request)
                  -> std::optional<QByteArray> {
        const Security* company = request.items.size() == 1 ? articleCompany(market, request.items[0]) : nullptr;
        if (!company)
            return std::nullopt;
        const QString& id = request.items[0];
        const std::optional<CompanyArticle> article = source->article(market, *company, id, request.tradingDay);
        if (!article)
            return std::nullopt;
        return detailPacket(*shared, *article);
    });
}

}  // namespace dataserver
