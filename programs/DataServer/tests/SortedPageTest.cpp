/*
 * Compares the rows that a sorted quote page answers with the same page sorted whole, and checks
 * which securities the quote pages hold. The order tests build a page, take its whole order from a
 * round asked for nothing else, then ask another round and compare security by security. The
 * membership tests read the page members directly and need no round. Both kinds work on one shared
 * set of quotes, so securities can be compared by pointer.
 */
#include "DataServer/services/SortedPage.h"

#include "DataServer/market/Boards.h"
#include "DataServer/market/MarketQuotes.h"
#include "DataServer/market/QuotePages.h"
#include "DataServer/market/TradingSession.h"

#include "FilesMarket.h"

#include <gtest/gtest.h>

#include <QHash>
#include <QStringList>

#include <algorithm>

using namespace dataserver;
using namespace dataserver::test;

namespace {

// Built on the first call and kept for the whole run, so the pointers that one round returns can
// be compared with those of another.
const MarketQuotes& pageQuotes()
{
    static const MarketQuotes quotes(filesMarket());
    return quotes;
}

// The phase and the minute slot are derived from the same time as the timestamp, so the parts of
// the moment agree with each other.
MarketMoment pageMoment()
{
    const QDate day(2024, 3, 5);
    const QTime time(10, 17, 30);
    return MarketMoment{QDateTime(day, time), day, sessionPhaseAt(time), minuteSlotAt(time)};
}

// The column also sets the direction: odd columns sort descending, even ones ascending. Column 103
// gives 103 % 2 == 1 and descends, 102 ascends, so a mixed list of columns covers both directions.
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
    // The count is capped at the rows there are, so a list that is too short shows up as a shorter
    // result rather than a read past the end.
    for (std::size_t i = 0; i < std::min(count, rows.size()); ++i)
        securities.push_back(rows[i].security);
    return securities;
}

// The page's rows as a round with nothing else asked sorts them whole.
std::vector<const Security*> wholeOrder(const SortedPage& page)
{
    // A round of its own, so that no partial sort done for another page can shape the order used
    // as the expectation.
    SortRound round(pageQuotes(), pageMoment());
    const std::vector<SortRound::Row>* rows = round.sorted(page, nullptr);
    return rows ? securitiesOf(*rows, rows->size()) : std::vector<const Security*>();
}

// Checks that the page answers its rows, those of the whole order at its
// positions.
void expectTheFirstRowsOfTheWholeOrder(const SortedPage& page)
{
    SortRound round(pageQuotes(), pageMoment());
    QString error;
    const std::optional<qpl::TDFieldSet> reply = page.rows(round, &error);
    // A failed assertion leaves only this helper; the caller's loop goes on with its next page.
    ASSERT_TRUE(reply) << error.toStdString();
    std::vector<const Security*> whole = wholeOrder(page);
    const auto [first, last] = page.slice(whole.size());
    // A reply carries its rows under one of two names, so the name present decides which list is
    // counted.
    const QString list = reply->IsHasField(QStringLiteral("IndexGridDataList")) ? QStringLiteral("IndexGridDataList")
                                                                               : QStringLiteral("StockGridDataList");
    EXPECT_EQ(std::size_t(reply->GetSequence(list).Size()), last - first);
    // The round sorted as far as the page's last row.
    const std::vector<SortRound::Row>* rows = round.sortedFirst(page, 0, &error);
    ASSERT_TRUE(rows);
    // Cut at the page's end but not at its start, so the rows above the page must be in order as
    // well.
    whole.resize(last);
    EXPECT_EQ(securitiesOf(*rows, last), whole);
}

// Takes the board from the market instead of fixing an id. The kind must have at least one board,
// as the front is taken unchecked.
QString firstBoardOf(BoardKind kind)
{
    return pageQuotes().market().boards().boardsOfKind(kind).front()->oldSubId;
}

struct PageOfAKind {
    const char* what;
    quint32 parentId;
    QString boardId;
};

// The fixed pages are named by parent and board id. For the four board kinds the parent id is the
// number of the kind itself, and the board is the first of that kind.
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
    const std::pair<const char*, BoardKind> boards[] = {{"industry", BoardKind::Industry},
                                                        {"concept", BoardKind::Concept},
                                                        {"region", BoardKind::Region},
                                                        {"new industry", BoardKind::NewIndustry}};
    for (const auto& [what, kind] : boards)
        pages.push_back({what, quint32(kind), firstBoardOf(kind)});
    return pages;
}

TEST(SortedPageTest, EveryKindOfPageAnswersTheFirstRowsOfItsOrder)
{
    for (const PageOfAKind& kind : everyKindOfPage()) {
        // 103, 113 and 119 sort descending, 102 and 106 ascending.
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
        // Asks for ten rows from position 3, so the page does not begin at the top of the order.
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
        // The same round is asked for more each time, so the later calls start from an order
        // already sorted in part.
        for (const std::size_t rows : {25, 60, 1000})
            ASSERT_TRUE(round.sortedFirst(page, rows, nullptr));
        const std::vector<SortRound::Row>* rows = round.sorted(page, nullptr);
        ASSERT_TRUE(rows);
        EXPECT_EQ(securitiesOf(*rows, rows->size()), wholeOrder(page));
    }
}

// A refused page is recorded as a failure and yields no members, so the calling test runs on.
std::vector<const Security*> membersOf(quint32 parentId, const char* boardId)
{
    QString error;
    const std::optional<std::vector<const Security*>> members =
        quotePageMembers(pageQuotes(), parentId, QString::fromLatin1(boardId), &error);
    EXPECT_TRUE(members) << boardId << ": " << error.toStdString();
    return members.value_or(std::vector<const Security*>());
}

// How many of the pages hold each security.
QHash<const Security*, int> timesListed(quint32 parentId, std::initializer_list<const char*> boardIds)
{
    QHash<const Security*, int> times;
    for (const char* boardId : boardIds)
        for (const Security* member : membersOf(parentId, boardId))
            ++times[member];
    return times;
}

// The groups of a kind split its securities: each is in exactly one of them.
TEST(SortedPageTest, TheFundAndBondGroupsSplitTheirKind)
{
    const struct {
        const char* what;
        quint32 parentId;
        const char* whole;
        std::initializer_list<const char*> groups;
    } kinds[] = {
        {"funds", 500, "501", {"514", "515", "516", "517", "518", "519"}},
        {"bonds", 600, "603", {"604", "605", "606", "607"}},
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.what);
        const std::vector<const Security*> whole = membersOf(kind.parentId, kind.whole);
        const QHash<const Security*, int> times = timesListed(kind.parentId, kind.groups);
        // The counts hold one key for each distinct security in the groups. With a whole of a and
        // b, and groups {a} and {b, c}, each of a and b counts once, but 3 keys against 2 reveal
        // the outsider c.
        EXPECT_EQ(times.size(), qsizetype(whole.size()));
        for (const Security* security : whole)
            EXPECT_EQ(times.value(security), 1) << security->code.toStdString();
    }
    // Empty groups would not disturb the split, so some groups are also required to have members.
    EXPECT_FALSE(membersOf(500, "514").empty());
    EXPECT_FALSE(membersOf(500, "515").empty());
    EXPECT_FALSE(membersOf(600, "605").empty());
}

TEST(SortedPageTest, TheCrossMarketIndexesAreIndexesOfBothExchanges)
{
    const std::vector<const Security*> crossMarket = membersOf(100, "104");
    const std::vector<const Security*> indexes = membersOf(100, "103");
    QStringList codes;
    for (const Security* index : crossMarket) {
        EXPECT_NE(std::find(indexes.begin(), indexes.end(), index), indexes.end());
        codes << index->code;
    }
    for (const char* code : {"000300", "000905", "399300", "399905"})
        EXPECT_TRUE(codes.contains(QLatin1String(code))) << code;
    // These codes must stay out; without this check a row holding every index would pass.
    for (const char* code : {"000001", "000016", "399001", "399006"})
        EXPECT_FALSE(codes.contains(QLatin1String(code))) << code;
}

}  // namespace
