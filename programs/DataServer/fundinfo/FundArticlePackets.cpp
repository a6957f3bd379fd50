/*
 * Turns a fund's announcements, reports and news into packets: lists with one row per article, and
 * single texts looked up by the ID those lists carry. Reports are the announcements that pass
 * isReport(), so both lookups share one search and differ in the test they hand it. News takes
 * another path, with the fund's code cut off the ID before the text is fetched. A lookup that
 * finds nothing returns nullopt, while a list without items is still built with its columns.
 */
#include "DataServer/fundinfo/FundPages.h"

#include "DataServer/fundinfo/FundArticles.h"
#include "DataServer/fundinfo/FundPackets.h"

namespace dataserver {
namespace {

using classlib::FieldDef;
using classlib::FieldType;

const FieldDef articleIdColumn{QStringLiteral("ID"), FieldType::String};
const FieldDef articleTitleColumn{QStringLiteral("标题"), FieldType::String};
const FieldDef articleDateColumn{QStringLiteral("日期"), FieldType::DateTime};

QByteArray articleContentPacket(const QString& content)
{
    return fundTablePacket({{QStringLiteral("content"), FieldType::Memo}}, {{content}});
}

// The announcement of the fund with this ID, when it passes the test.
std::optional<QByteArray> announcementPacketOf(const FundContext& fund, QStringView id,
                                               bool (*wanted)(const FundArticle&))
{
    // The list is built anew for each lookup and holds published announcements alone, so the ID of
    // a later one is not found.
    for (const FundArticle& article : fundAnnouncements(fund)) {
        if (article.id == id && wanted(article))
            return articleContentPacket(fundArticleText(fund, article));
    }
    return std::nullopt;
}

}  // namespace

QByteArray fundAnnouncementsPacket(const FundContext& fund)
{
    std::vector<QVariantList> rows;
    for (const FundArticle& article : fundAnnouncements(fund))
        rows.push_back({article.id, article.title, article.day});
    return fundTablePacket({articleIdColumn, articleTitleColumn, articleDateColumn}, rows);
}

QByteArray fundReportsPacket(const FundContext& fund)
{
    std::vector<QVariantList> rows;
    for (const FundArticle& article : fundAnnouncements(fund)) {
        if (article.isReport())
            rows.push_back({article.id, article.title, article.reportKind, article.day, article.media});
    }
    return fundTablePacket({articleIdColumn, articleTitleColumn, {QStringLiteral("公告类型"), FieldType::String},
                            articleDateColumn, {QStringLiteral("媒体出处"), FieldType::String}},
                           rows);
}

QByteArray fundNewsPacket(const FundContext& fund)
{
    std::vector<QVariantList> rows;
    for (const FundNewsItem& item : fundNews(fund))
        rows.push_back({item.id, item.title, item.day});
    return fundTablePacket({articleIdColumn, articleTitleColumn, articleDateColumn}, rows);
}

std::optional<QByteArray> fundAnnouncementPacket(const FundContext& fund, QStringView id)
{
    return announcementPacketOf(fund, id, [](const FundArticle&) { return true; });
}

std::optional<QByteArray> fundReportPacket(const FundContext& fund, QStringView id)
{
    // The ID of a dividend announcement, for example, is found but fails this test, and so gives
    // nullopt.
    return announcementPacketOf(fund, id, [](const FundArticle& article) { return article.isReport(); });
}

std::optional<QByteArray> fundNewsItemPacket(const FundContext& fund, QStringView id)
{
    // Only a sixteen-digit ID yields a code, so once it matches the fund's, sliced(6) is in range
    // and leaves the news tree's ten digits.
    if (fundCodeOfArticleId(id) != fund.security.code)
        return std::nullopt;
    const std::optional<QString> text = fundNewsText(fund, id.sliced(6));
    if (!text)
        return std::nullopt;
    return articleContentPacket(*text);
}

}  // namespace dataserver
