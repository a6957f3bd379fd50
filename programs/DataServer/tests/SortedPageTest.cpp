#include "DataServer/services/SortedPage.h"

#include "DataServer/market/Boards.h"
#include "DataServer/market/MarketQuotes.h"
#include "DataServer/market/MarketType.h"
#include "DataServer/market/QuotePages.h"
#include "DataServer/market/TradingSession.h"

#include "FilesMarket.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace dataserver;
using namespace dataserver::test;

namespace {

const MarketQuotes& pageQuotes()
{
    static const MarketQuotes quotes(filesMarket());
    return quotes;
}

MarketMoment pageMoment()
{
    const QDate day(2024, 3, 5);
    const QTime time(10, 17, 30);
    return MarketMoment{QDateTime(day, time), day, sessionPhaseAt(time), minuteSlotAt(time)};
}

SortedPage sortedPage(quint32 column, quint32 parentId, const QString& boardId, quint32 from = 1, quint32 rows = 25)
{
    SortedPage page;
    page.column = column;
    page.parentId = parentId;
    page.boardId = boardId;
    page.fromPosition = from;
    page.rowCount = rows;
    page.descending = column % 2 == 1;
    return page;
}

std::vector<const Security*> securitiesOf(const std::vector<SortRound::Row>& rows, std::size_t count)
{
    std::vector<const Security*> securities;
    for (std::size_t i = 0; i < std::min(count, rows.size()); ++i)
        securities.push_back(rows[i].security);
    return securities;
}

// The page's rows as a round with nothing else asked sorts them whole.
std::vector<const Security*> wholeOrder(const SortedPage& page)
{
    SortRound round(pageQuotes(), pageMoment());
    const std::vector<SortRound::Row>* rows = round.sorted(page, nullptr);
    return rows ? securitiesOf(*rows, rows->size()) : std::vector<const Security*>();
}

// Checks that the page answers its rows, the first of the whole order.
void expectTheFirstRowsOfTheWholeOrder(const SortedPage& page)
{
    SortRound round(pageQuotes(), pageMoment());
    QString error;
    const std::optional<qpl::TDFieldSet> reply = page.rows(round, &error);
    ASSERT_TRUE(reply) << error.toStdString();
    const std::vector<const Security*> whole = wholeOrder(page);
    const std::size_t shown = std::min<std::size_t>(page.rowCount, whole.size());
    const QString list = reply->IsHasField(QStringLiteral("IndexGridDataList")) ? QStringLiteral("IndexGridDataList")
                                                                               : QStringLiteral("StockGridDataList");
    EXPECT_EQ(std::size_t(reply->GetSequence(list).Size()), shown);
    const std::vector<SortRound::Row>* rows = round.sortedFirst(page, page.rowCount, &error);
    ASSERT_TRUE(rows);
    EXPECT_EQ(securitiesOf(*rows, shown), std::vector<const Security*>(whole.begin(), whole.begin() + std::ptrdiff_t(shown)));
}

QString firstBoardOf(BoardKind kind)
{
    return pageQuotes().market().boards().boardsOfKind(kind).front()->oldSubId;
}

struct PageOfAKind {
    const char* what;
    quint32 parentId;
    QString boardId;
};

std::vector<PageOfAKind> everyKindOfPage()
{
    std::vector<PageOfAKind> pages = {
        {"indexes", 100, QStringLiteral("103")},         {"cross-market indexes", 100, QStringLiteral("104")},
        {"board indexes", 100, QStringLiteral("105")},   {"Shanghai A shares", 200, QStringLiteral("201")},
        {"B shares", 300, QStringLiteral("303")},        {"SME board", 200, QStringLiteral("400")},
        {"ChiNext", 0, QStringLiteral("2000")},          {"funds", 500, QStringLiteral("501")},
        {"Shanghai ETFs", 500, QStringLiteral("514")},   {"closed-end funds", 500, QStringLiteral("519")},
        {"bonds", 600, QStringLiteral("603")},           {"convertible bonds", 600, QStringLiteral("605")},
        {"Shenzhen repos", 600, QStringLiteral("607")},  {"warrants", 0, QStringLiteral("700")},
        {"Shanghai others", 800, QStringLiteral("801")}, {"others", 800, QStringLiteral("803")},
    };
    for (const auto& [what, kind] : {std::pair("industry", BoardKind::Industry), std::pair("concept", BoardKind::Concept),
                                     std::pair("region", BoardKind::Region), std::pair("new industry", BoardKind::NewIndustry)})
        pages.push_back({what, quint32(kind), firstBoardOf(kind)});
    return pages;
}

TEST(SortedPageTest, EveryKindOfPageAnswersTheFirstRowsOfItsOrder)
{
    for (const PageOfAKind& kind : everyKindOfPage()) {
        for (const quint32 column : {102u, 103u, 106u, 113u, 119u}) {
            SCOPED_TRACE(std::string(kind.what) + " by " + std::to_string(column));
            expectTheFirstRowsOfTheWholeOrder(sortedPage(column, kind.parentId, kind.boardId));
        }
    }
}

TEST(SortedPageTest, ABoardAnswersByEveryColumn)
{
    const QString board = firstBoardOf(BoardKind::Industry);
    for (quint32 column = SortedPage::firstColumn; column <= SortedPage::lastColumn; ++column) {
        SCOPED_TRACE(column);
        expectTheFirstRowsOfTheWholeOrder(sortedPage(column, quint32(BoardKind::Industry), board, 3, 10));
    }
}

// Pages sorted alike share the round's order, sorted only as far as a page
// asked: later pages extend it to the same whole order.
TEST(SortedPageTest, PagesFurtherDownExtendTheSharedOrder)
{
    for (const quint32 column : {101u, 102u, 113u, 118u}) {
        SCOPED_TRACE(column);
        const SortedPage page = sortedPage(column, 200, QStringLiteral("203"));
        SortRound round(pageQuotes(), pageMoment());
        for (const std::size_t rows : {25, 60, 1000})
            ASSERT_TRUE(round.sortedFirst(page, rows, nullptr));
        const std::vector<SortRound::Row>* rows = round.sorted(page, nullptr);
        ASSERT_TRUE(rows);
        EXPECT_EQ(securitiesOf(*rows, rows->size()), wholeOrder(page));
    }
}

bool startsWithAny(const QString& code, std::initializer_list<const char*> prefixes)
{
    return std::any_of(prefixes.begin(), prefixes.end(), [&](const char* prefix) { return code.startsWith(QLatin1String(prefix)); });
}

TEST(SortedPageTest, TheGroupPagesHoldTheirKindOfSecurity)
{
    const struct {
        quint32 parentId;
        const char* boardId;
        bool (*belongs)(const Security&);
        bool anyListed;  // the market lists securities of the kind
    } groups[] = {
        {100, "104", [](const Security& s) { return market_type::isIndex(s.marketType) && startsWithAny(s.code, {"0003", "0008", "0009", "399300", "3999"}); }, true},
        {500, "514", [](const Security& s) { return s.marketType == 12 && startsWithAny(s.code, {"510", "512", "513", "514", "515", "516", "517", "518", "588"}); }, true},
        {500, "515", [](const Security& s) { return s.marketType == 2 && s.code.startsWith(u"159"); }, true},
        {500, "516", [](const Security& s) { return s.marketType == 12 && s.code.startsWith(u"511"); }, true},
        {500, "517", [](const Security& s) { return s.marketType == 12 && s.code.startsWith(u"519"); }, true},
        {500, "518", [](const Security& s) { return s.marketType == 2 && s.code.startsWith(u"16"); }, false},
        {500, "519", [](const Security& s) { return (s.marketType == 2 || s.marketType == 12) && startsWithAny(s.code, {"18", "50"}); }, false},
        {600, "603", [](const Security& s) { return (s.marketType >= 3 && s.marketType <= 5) || (s.marketType >= 13 && s.marketType <= 15); }, true},
        {600, "604", [](const Security& s) { return s.marketType == 4 || s.marketType == 14; }, false},
        {600, "605", [](const Security& s) { return s.marketType == 5 || s.marketType == 15; }, true},
        {600, "606", [](const Security& s) { return s.marketType == 13; }, true},
        {600, "607", [](const Security& s) { return s.marketType == 3; }, true},
        {800, "801", [](const Security& s) { return s.marketType == 17; }, false},
        {800, "802", [](const Security& s) { return s.marketType == 7; }, false},
    };
    for (const auto& group : groups) {
        SCOPED_TRACE(group.boardId);
        QString error;
        const std::optional<std::vector<const Security*>> members =
            quotePageMembers(pageQuotes(), group.parentId, QString::fromLatin1(group.boardId), &error);
        ASSERT_TRUE(members) << error.toStdString();
        const auto expected = std::count_if(filesMarket().universe().securities().begin(),
                                            filesMarket().universe().securities().end(), group.belongs);
        EXPECT_EQ(qsizetype(members->size()), qsizetype(expected));
        EXPECT_TRUE(std::all_of(members->begin(), members->end(), [&](const Security* s) { return group.belongs(*s); }));
        EXPECT_EQ(expected > 0, group.anyListed);
    }
}

}  // namespace
