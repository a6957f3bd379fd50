/*
 * Checks the boards generated for a full market: their ids and index codes, which securities
 * belong to them, and how they are looked up. Most tests read one shared set, made on first use by
 * fullBoards, and compare it with the market's securities or with fixed examples. Membership is
 * read from both sides, board to members and security to boards, and the two must agree. Lookups
 * are tried with good ids and with ones that must be refused.
 */
#include "DataServer/market/Boards.h"
#include "DataServer/market/Universe.h"

#include "FullMarket.h"

#include <gtest/gtest.h>

#include <QSet>

#include <algorithm>
#include <map>

using namespace dataserver;

namespace {

using test::fullMarket;

// Built once and kept for the whole run, which spares every test the work and keeps Board
// addresses stable. Several tests compare those addresses.
const Boards& fullBoards()
{
    static const Boards boards = Boards::make(fullMarket(), test::MarketSeed);
    return boards;
}

// Decides what the membership test expects: securities of these two market types belong to boards,
// and those of other types to none.
bool isAShare(const Security& security)
{
    return security.marketType == 0 || security.marketType == 10;
}

// A kind in which the security has no board is absent from the map; callers index it with [] and
// get an empty list. A code number the boards don't know makes value() throw, which fails the
// test.
std::map<BoardKind, std::vector<QString>> boardNamesByKind(qint32 codeNumber)
{
    std::map<BoardKind, std::vector<QString>> names;
    // Held in a variable because looping directly over value() of a temporary could leave the loop
    // reading a destroyed vector.
    const std::vector<const Board*> boards = fullBoards().boardsOf(codeNumber).value();
    for (const Board* board : boards)
        names[board->kind].push_back(board->name);
    return names;
}

// Flattens all memberships into one value that can be compared as a whole. It relies on sub type
// ids being unique, since a repeated id would overwrite the earlier board's members.
std::map<quint64, std::vector<qint32>> allMembers(const Boards& boards)
{
    std::map<quint64, std::vector<qint32>> members;
    for (const Board& board : boards.boards())
        members[board.subTypeId] = boards.members(board.subTypeId).value();
    return members;
}

}  // namespace

TEST(BoardsTest, OneSeedGivesOneSetOfBoardsAndAnotherSeedOtherMemberships)
{
    // Uses a freshly generated universe instead of fullMarket(), so that both the market and its
    // boards must come out the same from the same seed.
    const Boards again = Boards::make(Universe::full(test::MarketSeed), test::MarketSeed);
    EXPECT_EQ(again.boards(), fullBoards().boards());
    EXPECT_EQ(allMembers(again), allMembers(fullBoards()));
    // Only the boards' seed changes while the market stays the same, so a difference must come
    // from how members are assigned.
    EXPECT_NE(allMembers(Boards::make(fullMarket(), test::MarketSeed + 1)), allMembers(fullBoards()));
}

TEST(BoardsTest, HasBoardsOfEveryKindWithUniqueSubTypeIdsWithinTheirKind)
{
    // Lives outside the loop over kinds, so an id may not be repeated in another kind either.
    QSet<quint64> subTypeIds;
    for (BoardKind kind : {BoardKind::Industry, BoardKind::Concept, BoardKind::Region, BoardKind::NewIndustry}) {
        const std::vector<const Board*> boards = fullBoards().boardsOfKind(kind);
        EXPECT_GE(boards.size(), 5u) << quint32(kind);
        for (const Board* board : boards) {
            if (kind == BoardKind::NewIndustry)
                EXPECT_EQ(QString::number(board->subTypeId), board->indexCode);
            else
                EXPECT_EQ(board->subTypeId / 1000, quint32(kind));
            EXPECT_FALSE(board->name.isEmpty());
            EXPECT_FALSE(subTypeIds.contains(board->subTypeId));
            subTypeIds.insert(board->subTypeId);
        }
    }
    // Equal counts show that no board has a kind beyond the four looped over.
    EXPECT_EQ(subTypeIds.size(), qsizetype(fullBoards().boards().size()));
}

TEST(BoardsTest, IndustryIndexesAreUnique888CodesAndOtherBoardsHaveNone)
{
    // Shared by both industry kinds, so an index code used by one may not appear in the other.
    QSet<QString> codes;
    for (const Board& board : fullBoards().boards()) {
        if (board.kind != BoardKind::Industry && board.kind != BoardKind::NewIndustry) {
            EXPECT_TRUE(board.indexCode.isEmpty()) << board.name.toStdString();
            continue;
        }
        EXPECT_EQ(board.indexCode.size(), 6);
        EXPECT_TRUE(board.indexCode.startsWith(QStringLiteral("888"))) << board.indexCode.toStdString();
        EXPECT_FALSE(codes.contains(board.indexCode)) << board.indexCode.toStdString();
        codes.insert(board.indexCode);
    }
}

TEST(BoardsTest, EveryAShareIsInOneIndustryOneNewIndustryAndOneRegionAndNothingElseIsInABoard)
{
    for (const Security& security : fullMarket().securities()) {
        // Not const, because [] below adds an empty list for a kind the security has no board in.
        std::map<BoardKind, std::vector<QString>> names = boardNamesByKind(security.codeNumber());
        const std::size_t expected = isAShare(security) ? 1 : 0;
        EXPECT_EQ(names[BoardKind::Industry].size(), expected) << security.code.toStdString();
        EXPECT_EQ(names[BoardKind::NewIndustry].size(), expected) << security.code.toStdString();
        EXPECT_EQ(names[BoardKind::Region].size(), expected) << security.code.toStdString();
        // Concepts are checked only for the other securities: an A-share may be in several or in
        // none.
        if (!isAShare(security)) {
            EXPECT_TRUE(names[BoardKind::Concept].empty()) << security.code.toStdString();
        }
    }
}

TEST(BoardsTest, MembersAreInAscendingOrderAndAgreeWithTheBoardsOfEachSecurity)
{
    qsizetype memberships = 0;
    for (const Board& board : fullBoards().boards()) {
        const std::vector<qint32> members = fullBoards().members(board.subTypeId).value();
        // Looks for the first neighbours where the left is greater than or equal to the right.
        // Finding none means strictly ascending order, so 5, 5 fails just as 6, 5 does.
        EXPECT_TRUE(std::adjacent_find(members.begin(), members.end(), std::greater_equal<>()) == members.end())
            << board.name.toStdString();
        for (qint32 codeNumber : members) {
            const std::vector<const Board*> boards = fullBoards().boardsOf(codeNumber).value();
            // Searches for the address of this very board, so boardsOf must point into the same
            // list that boards() returns.
            EXPECT_NE(std::find(boards.begin(), boards.end(), &board), boards.end());
        }
        memberships += qsizetype(members.size());
    }
    qsizetype fromSecurities = 0;
    for (const Security& security : fullMarket().securities())
        fromSecurities += qsizetype(fullBoards().boardsOf(security.codeNumber())->size());
    // The loop above shows that each listed member names the board in return. Equal totals then
    // rule out the opposite gap, a security naming a board that doesn't list it.
    EXPECT_EQ(memberships, fromSecurities);
}

TEST(BoardsTest, GeneratedASharesJoinSomeConcepts)
{
    // Counts memberships, not securities: one share in three concepts adds three.
    qsizetype inConcepts = 0;
    for (const Board* board : fullBoards().boardsOfKind(BoardKind::Concept))
        inConcepts += qsizetype(fullBoards().members(board->subTypeId)->size());
    EXPECT_GT(inConcepts, 1000);
}

TEST(BoardsTest, PlacesWellKnownCompaniesByTheirBusiness)
{
    const struct {
        qint32 codeNumber;
        BoardKind kind;
        const char16_t* board;
    } cases[] = {
        {601398, BoardKind::Industry, u"货币金融服务"},  {601398, BoardKind::NewIndustry, u"银行"},
        {1000001, BoardKind::NewIndustry, u"银行"},      {601318, BoardKind::NewIndustry, u"保险"},
        {600519, BoardKind::NewIndustry, u"白酒"},       {1300750, BoardKind::NewIndustry, u"电力设备"},
        {1300750, BoardKind::Concept, u"新能源汽车"},    {688981, BoardKind::Concept, u"半导体"},
        {1002594, BoardKind::NewIndustry, u"汽车"},      {600036, BoardKind::Region, u"广东"},
        {601398, BoardKind::Region, u"北京"},            {600000, BoardKind::Region, u"上海"},
    };
    for (const auto& [codeNumber, kind, board] : cases) {
        // Copies the list out of a temporary map. A kind without boards gives an empty list, and
        // the search below then fails as it should.
        const std::vector<QString> names = boardNamesByKind(codeNumber)[kind];
        // Asks only that the name is among the security's boards of that kind, since it may be in
        // other concepts too.
        EXPECT_NE(std::find(names.begin(), names.end(), QString::fromUtf16(board)), names.end())
            << codeNumber << " " << QString::fromUtf16(board).toStdString();
    }
}

TEST(BoardsTest, RefusesUnknownBoardsAndCodesWithAReason)
{
    // Tries zero, a kind's number alone, numbers in the usual form that no board has, and the
    // largest 64-bit value.
    for (quint64 subTypeId : {quint64(0), quint64(901), quint64(901999), quint64(904001), ~quint64(0)}) {
        QString error;
        EXPECT_EQ(fullBoards().find(subTypeId, &error), nullptr) << subTypeId;
        EXPECT_FALSE(error.isEmpty());
        // Without this the message left by find would satisfy the next check even if members gave
        // no reason.
        error.clear();
        EXPECT_FALSE(fullBoards().members(subTypeId, &error)) << subTypeId;
        EXPECT_FALSE(error.isEmpty());
    }
    for (qint32 codeNumber : {0, -1, 999999, 3001398, 1999999}) {
        QString error;
        // An unknown code gives no value at all, unlike a known security outside every board,
        // which gives an empty list.
        EXPECT_FALSE(fullBoards().boardsOf(codeNumber, &error)) << codeNumber;
        EXPECT_FALSE(error.isEmpty());
    }
}

// The terminal reads a new-industry board four ways: its menu tag from the old
// sub id ("N88507" gives 288507), the my-stock editor's from the sub type id
// (200000 and the number after its first character, which must stay below
// 300000), the industry map takes the sub type id's last six characters as
// the board's index code, and the industry list's "HYSecuCode" is that code.
// All of them must agree.
TEST(BoardsTest, NewIndustryIdsReadTheSameEveryWay)
{
    const std::vector<const Board*> boards = fullBoards().boardsOfKind(BoardKind::NewIndustry);
    ASSERT_FALSE(boards.empty());
    for (const Board* board : boards) {
        SCOPED_TRACE(board->oldSubId.toStdString());
        const QString subTypeId = QString::number(board->subTypeId);
        ASSERT_TRUE(board->oldSubId.startsWith(u'N'));
        bool isNumber = false;
        // The "N" is dropped and the rest must be a whole number; isNumber catches a malformed id,
        // which toInt would otherwise turn into 0.
        const int menuTag = 200000 + board->oldSubId.mid(1).toInt(&isNumber);
        ASSERT_TRUE(isNumber);
        // With sub type id 888507, dropping the first digit leaves 88507, and adding 200000 gives
        // 288507, the same tag as from "N88507".
        EXPECT_EQ(200000 + subTypeId.mid(1).toInt(), menuTag);
        EXPECT_LT(menuTag, 300000);
        // Goes back from the tag to the old id. The number is padded to at least two digits, so 7
        // would become "N07", while 88507 is already longer and stays as it is.
        EXPECT_EQ(u'N' + QString::number(menuTag - 200000).rightJustified(2, u'0'), board->oldSubId);
        EXPECT_EQ(subTypeId.right(6), board->indexCode);
        EXPECT_TRUE(board->indexCode.startsWith(QStringLiteral("888")));
        EXPECT_EQ(fullBoards().find(BoardKind::NewIndustry, board->oldSubId), board);
        EXPECT_EQ(fullBoards().find(BoardKind::NewIndustry, subTypeId), board);
    }
    // Boards of the plain industry kind have old ids without the letter, and the first in the list
    // is "1". The next test relies on this as well.
    EXPECT_EQ(fullBoards().boardsOfKind(BoardKind::Industry).front()->oldSubId, QStringLiteral("1"));
}

TEST(BoardsTest, FindsABoardByKindAndEitherIdOnly)
{
    const Board& industry = *fullBoards().boardsOfKind(BoardKind::Industry).front();
    EXPECT_EQ(fullBoards().find(BoardKind::Industry, QStringLiteral("1")), &industry);
    EXPECT_EQ(fullBoards().find(BoardKind::Industry, QString::number(industry.subTypeId)), &industry);
    // Each pair must find nothing: an industry's id under another kind, a new-industry number
    // without its letter, a lettered id under plain industry, an empty id, and a kind number
    // outside those tested above.
    for (const auto& [kind, id] : {std::pair{BoardKind::Concept, QString::number(industry.subTypeId)},
                                   std::pair{BoardKind::NewIndustry, QStringLiteral("7")},
                                   std::pair{BoardKind::Industry, QStringLiteral("N01")},
                                   std::pair{BoardKind::Industry, QString()}, std::pair{BoardKind(77), QStringLiteral("1")}})
        EXPECT_EQ(fullBoards().find(kind, id), nullptr) << quint32(kind) << " " << id.toStdString();
}
