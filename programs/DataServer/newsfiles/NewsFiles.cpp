/*
 * Turns the case-folded components of a news tree path into the subject whose texts lie there, and
 * has the list and item functions write the file for it. The number of components and the folder
 * words choose the branch, the middle component finds a security or a board, and the last names
 * either the list or one item. No file is stored: the market's seed, the subject and the moment
 * determine the bytes, so each request works them out again.
 */
#include "DataServer/newsfiles/NewsFiles.h"

#include "DataServer/ContentFiles.h"
#include "DataServer/market/Market.h"
#include "DataServer/market/MarketClock.h"
#include "DataServer/newsfiles/NewsLists.h"
#include "DataServer/newsfiles/NewsText.h"

#include "classlib/DataPacket.h"

#include <algorithm>
#include <initializer_list>

namespace dataserver {
namespace {

// A folder of per-security news and the market types it serves; industry
// names the texts' sector for securities outside the new-industry boards.
struct NewsFolder {
    QStringView word;
    std::initializer_list<int> marketTypes;
    QStringView industry;
};

// The chart window reads shares' news under 股票, the quote tables under 股票2:
// both hold the same lists.
constexpr std::initializer_list<int> newsShareTypes = {0, 10, 1, 11};
// The first entry serving a market type wins in securityNewsSubject, so a share gets 股票 and not
// 股票2. Both entries give the same subject, as the folder's word is no part of it.
const NewsFolder newsFolders[] = {
    {u"股票", newsShareTypes, u"B股"},
    {u"股票2", newsShareTypes, u"B股"},
    {u"债券", {3, 4, 5, 6, 13, 14, 15, 16}, u"债券"},
    {u"基金", {2, 12}, u"基金"},
    {u"权证", {8, 18}, u"权证"},
};
// Announcements and reports are looked up with this entry alone, so the share folder has to stay
// first in the table.
const NewsFolder& newsShareFolder = newsFolders[0];

constexpr QStringView newsIndexFolder = u"指数";
constexpr QStringView newsIndustryFolder = u"行业";
constexpr QStringView newsAnnouncementFolder = u"公告";
constexpr QStringView newsReportFolder = u"研报";
// File names as ContentFiles hands them on: case-folded.
constexpr QLatin1StringView newsMarketListName("newslist.dat");
constexpr QLatin1StringView newsAnnouncementListName("stocknoticelist.dat");
constexpr QLatin1StringView newsReportListName("stockreportlist.dat");
constexpr QLatin1StringView newsFileSuffix(".dat");

// A list's file when file names the list, else the file of the item its name
// holds the ID of.
std::optional<QByteArray> listOrItem(quint64 seed, const NewsSubject& subject, const QString& file,
                                     const QString& listName, const QDateTime& now)
{
    // The list's name is tested first because it ends in the suffix too; otherwise "newslist"
    // would be taken for an ID and yield nothing.
    if (file == listName)
        return newsListFile(seed, subject, now);
    if (!file.endsWith(newsFileSuffix))
        return std::nullopt;
    return newsItemFile(seed, subject, QStringView(file).chopped(newsFileSuffix.size()), now);
}

// A security's texts are about its new-industry board, or else its folder's kind.
QString newsIndustryOf(const Market& market, const Security& security, const NewsFolder& folder)
{
    // The first new-industry board found wins. A share on none gets its folder's B股, so {industry}
    // in its texts is not left blank.
    if (const auto boards = market.boards().boardsOf(security.codeNumber()))
        for (const Board* board : *boards)
            if (board->kind == BoardKind::NewIndustry)
                return board->name;
    return folder.industry.toString();
}

NewsSubject folderSubject(const Market& market, NewsTopic topic, const Security& security, const NewsFolder& folder)
{
    // The code number is the key the draws are seeded with, so another key would give the security
    // other texts.
    return NewsSubject{topic, quint64(security.codeNumber()), security.name, security.code,
                       newsIndustryOf(market, security, folder)};
}

class NewsTree {
public:
    NewsTree(const Market& market, const QDateTime& now) : market_(market), now_(now) {}

    std::optional<QByteArray> file(const QStringList& path) const
    {
        if (path.size() == 2 && path[0] == newsIndexFolder)
            return listOrItem(market_.seed(), marketNewsSubject(), path[1], QString(newsMarketListName), now_);
        // Has to come before the general three-part case, which would look 行业 up among the
        // security folders and find nothing.
        if (path.size() == 3 && path[0] == newsIndustryFolder)
            return industryFile(path[1], path[2]);
        if (path.size() == 3)
            return securityNewsFile(path[0], path[1], path[2]);
        if (path.size() == 4 && path[0] == newsShareFolder.word && path[2] == newsAnnouncementFolder)
            return companyFile(NewsTopic::Announcement, path[1], path[3], QString(newsAnnouncementListName));
        if (path.size() == 4 && path[0] == newsShareFolder.word && path[2] == newsReportFolder)
            return companyFile(NewsTopic::Report, path[1], path[3], QString(newsReportListName));
        return std::nullopt;
    }

private:
    std::optional<QByteArray> securityNewsFile(const QString& word, const QString& code, const QString& file) const
    {
        // A code unknown to the folder's market types gives nothing, even if another folder serves
        // it. The list bears the code as its name: 600000 has its list in 600000.dat.
        for (const NewsFolder& folder : newsFolders)
            if (word == folder.word)
                if (const std::optional<NewsSubject> subject = securitySubject(NewsTopic::SecurityNews, folder, code))
                    return listOrItem(market_.seed(), *subject, file, code + newsFileSuffix, now_);
        return std::nullopt;
    }

    std::optional<QByteArray> companyFile(NewsTopic topic, const QString& code, const QString& file,
                                          const QString& listName) const
    {
        const std::optional<NewsSubject> subject = securitySubject(topic, newsShareFolder, code);
        if (!subject)
            return std::nullopt;
        return listOrItem(market_.seed(), *subject, file, listName, now_);
    }

    // A board is named as the terminal names it, by its old sub id, or by
    // its name.
    std::optional<QByteArray> industryFile(const QString& boardName, const QString& file) const
    {
        for (const Board* board : market_.boards().boardsOfKind(BoardKind::NewIndustry)) {
            if (boardName != board->oldSubId.toCaseFolded() && boardName != board->name.toCaseFolded())
                continue;
            const NewsSubject subject{NewsTopic::IndustryNews, board->subTypeId, board->name, {}, board->name};
            // The list's name repeats the folder's, whichever of the two names the path used;
            // mixing them in one path finds no list.
            return listOrItem(market_.seed(), subject, file, boardName + newsFileSuffix, now_);
        }
        return std::nullopt;
    }

    std::optional<NewsSubject> securitySubject(NewsTopic topic, const NewsFolder& folder, const QString& code) const
    {
        // If a code exists in more than one market, the order of the types decides: for shares 0
        // is tried before 10, 1 and 11.
        for (int marketType : folder.marketTypes) {
            if (const Security* security = market_.universe().find(marketType, code))
                return folderSubject(market_, topic, *security, folder);
        }
        return std::nullopt;
    }

    const Market& market_;
    QDateTime now_;
};

}  // namespace

std::optional<QByteArray> newsTreeFile(const Market& market, const QStringList& components, const QDateTime& now)
{
    return NewsTree(market, now).file(components);
}

std::optional<NewsSubject> securityNewsSubject(const Market& market, NewsTopic topic, const Security& security)
{
    for (const NewsFolder& folder : newsFolders) {
        if (std::ranges::find(folder.marketTypes, security.marketType) != folder.marketTypes.end())
            return folderSubject(market, topic, security, folder);
    }
    return std::nullopt;
}

NewsSubject marketNewsSubject()
{
    // Key 0 clashes with no security or board, as the topic goes into the seed as well.
    return NewsSubject{NewsTopic::MarketNews, 0, {}, {}, {}};
}

QByteArray industryListFile(const Market& market)
{
    classlib::DataPacket packet;
    packet.fields = {{QStringLiteral("IndustryCode"), classlib::FieldType::String},
                     {QStringLiteral("IndustryName"), classlib::FieldType::String},
                     {QStringLiteral("HYSecuCode"), classlib::FieldType::String}};
    for (const Board* board : market.boards().boardsOfKind(BoardKind::NewIndustry))
        packet.rows.push_back({board->oldSubId, board->name, board->indexCode});
    return classlib::writeDataPacket(packet);
}

void addNewsFiles(ContentFiles& files, const Market& market)
{
    // The clock is read within the call, so that items appear as time passes; read at
    // registration, the lists would stand still. The market is captured by reference and has to
    // outlive the files.
    files.addTree(QStringLiteral("KTLV/GLZX"), [&market](const QStringList& components) {
        return newsTreeFile(market, components, market.clock().now().time);
    });
    files.addFile(QStringLiteral("KTLV/XWZX/行业经济/NewHYList.Dat"),
                  [&market](QStringView) -> std::optional<QByteArray> { return industryListFile(market); });
}

}  // namespace dataserver
