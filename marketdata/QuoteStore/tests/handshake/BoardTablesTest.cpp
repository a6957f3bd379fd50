// The board, membership and board-kind tables written from their replies.
#include "RegistrationTestSupport.h"

#include "QuoteStore/handshake/detail/BoardTables.h"
#include "QuoteStore/handshake/detail/MembershipRows.h"

namespace {

using namespace QuoteStore;

// The ids 901, 1 and 888001 are the same for each board, so tests tell boards apart by subTypeId
// and name. In a reply of changes upType 1 adds, 2 deletes and 3 alters; the tests use 4 as a
// value to be ignored.
TMainCodeType Board(const char* subTypeId, const char* name, int upType = 0)
{
    return {QStringLiteral("901"), QString::fromLatin1(subTypeId), QStringLiteral("1"), QStringLiteral("888001"),
            QString::fromUtf8(name), upType};
}

// The boards are the whole set the security belongs to, not a difference from what is stored.
TRelatedCode Member(int codeNum, std::vector<QString> boards, int upType = 0)
{
    return {codeNum, upType, std::move(boards)};
}

class BoardTablesTest : public QuoteStore::storetest::UserDatabase {
protected:
    // The tables start empty, as in a database from before the fixed
    // classification was seeded, so that each case sees its own rows only.
    void SetUp() override
    {
        // The base fixture has to provide the database before rows can be deleted from it.
        UserDatabase::SetUp();
        Execute(QStringLiteral("delete from MAINCODETYPE"));
        Execute(QStringLiteral("delete from MAINCODETYPELIST"));
    }

    // Number, board id and name of every board, by number.
    std::vector<QVariantList> Boards() const
    {
        return Rows(QStringLiteral("select XH, SUBTYPEID, TYPENAME from MAINCODETYPELIST order by XH"));
    }
    // Board number, code number and board id of every membership.
    std::vector<QVariantList> Members() const
    {
        // Code numbers are stored as text and sort that way, so 1000001 comes before 600000 in the
        // expected rows.
        return Rows(QStringLiteral("select XH, CCODENUM, SUBTYPEID from CODETYPEDETAILLIST order by SUBTYPEID, CCODENUM"));
    }

    TBoardTables tables;
};

QVariantList BoardRow(int xh, const char* subTypeId, const char* name)
{
    return {xh, QString::fromLatin1(subTypeId), QString::fromUtf8(name)};
}

// The code number is passed as text because that is how the column returns it.
QVariantList MemberRow(int xh, const char* codeNum, const char* subTypeId)
{
    return {xh, QString::fromLatin1(codeNum), QString::fromLatin1(subTypeId)};
}

TEST_F(BoardTablesTest, AFullBoardListIsNumberedInItsOrderAndAnEmptyOneChangesNothing)
{
    // The row with number 5 shows that a full list replaces the table and starts again at 1.
    Execute(QStringLiteral("insert into MAINCODETYPELIST (XH, SUBTYPEID, TYPENAME) values (5, '999', '旧')"));
    tables.SaveBoardList({FullListFlag, {Board("7001", "银行"), Board("7002", "保险")}});
    EXPECT_EQ(Boards(), (std::vector<QVariantList>{BoardRow(1, "7001", "银行"), BoardRow(2, "7002", "保险")}));
    EXPECT_EQ(Rows(QStringLiteral("select BLOCKCODE, OLDSUBID, MAINTYPEID from MAINCODETYPELIST where XH = 1")),
              (std::vector<QVariantList>{{QStringLiteral("888001"), QStringLiteral("1"), QStringLiteral("901")}}));

    // An empty full list is taken as no answer, so the boards already stored stay.
    tables.SaveBoardList({FullListFlag, {}});
    EXPECT_EQ(Boards().size(), 2u);
}

TEST_F(BoardTablesTest, NewBoardsAreNumberedAfterTheHighestAndChangedOnesKeepTheirNumber)
{
    tables.SaveBoardList({FullListFlag, {Board("7001", "银行"), Board("7002", "保险")}});
    // 7003 and 7004 follow the highest number 2 and become 3 and 4.
    tables.SaveBoardList({ChangesFlag, {Board("7003", "券商", 1), Board("7004", "信托", 1)}});
    // 7001 is renamed under its number 1 and 7002 is deleted. 7005 is marked as altered but not
    // stored yet, so it is added after the highest number as 5, leaving the gap at 2. 7006 has an
    // unknown kind of change and is ignored.
    tables.SaveBoardList({ChangesFlag, {Board("7001", "银行业", 3), Board("7002", "", 2), Board("7005", "基金", 3),
                                        Board("7006", "忽略", 4)}});
    EXPECT_EQ(Boards(), (std::vector<QVariantList>{BoardRow(1, "7001", "银行业"), BoardRow(3, "7003", "券商"),
                                                    BoardRow(4, "7004", "信托"), BoardRow(5, "7005", "基金")}));
}

TEST_F(BoardTablesTest, FullMembershipsAreStoredByCodeNumberUnderTheirBoardsNumber)
{
    tables.SaveBoardList({FullListFlag, {Board("7001", "银行"), Board("7002", "保险")}});
    // Two rows from before the reply: the one under 1306, a board that is not in the list,
    // survives the full reply, while 600004 under 7002 is missing from the reply and goes.
    Execute(QStringLiteral("insert into CODETYPEDETAILLIST (XH, SUBTYPEID, CCODENUM) values (99, '1306', '600000')"));
    Execute(QStringLiteral("insert into CODETYPEDETAILLIST (XH, SUBTYPEID, CCODENUM) values (2, '7002', '600004')"));

    tables.SaveMemberships({FullListFlag, {Member(600000, {QStringLiteral("7001"), QStringLiteral("7002")}),
                                           Member(1000001, {QStringLiteral("7001")})}});

    EXPECT_EQ(Members(), (std::vector<QVariantList>{MemberRow(99, "600000", "1306"), MemberRow(1, "1000001", "7001"),
                                                     MemberRow(1, "600000", "7001"), MemberRow(2, "600000", "7002")}));
    // As with the boards, an empty full reply leaves all four rows in place.
    tables.SaveMemberships({FullListFlag, {}});
    EXPECT_EQ(Members().size(), 4u);
}

TEST_F(BoardTablesTest, MembershipChangesGoBySecurityAndItsCodeNumber)
{
    tables.SaveBoardList({FullListFlag, {Board("7001", "银行"), Board("7002", "保险")}});
    tables.SaveMemberships({FullListFlag, {Member(600000, {QStringLiteral("7001"), QStringLiteral("7002")}),
                                           Member(600004, {QStringLiteral("7001")})}});

    // 1000001 is added under 7002. 600000 had 7001 and 7002 and now names 7002 alone, so its row
    // under 7001 goes. 600004 is deleted without naming a board, and 600016 is ignored for its
    // unknown kind of change.
    tables.SaveMemberships({ChangesFlag, {Member(1000001, {QStringLiteral("7002")}, 1),
                                          Member(600000, {QStringLiteral("7002")}, 3), Member(600004, {}, 2),
                                          Member(600016, {QStringLiteral("7001")}, 4)}});

    EXPECT_EQ(Members(), (std::vector<QVariantList>{MemberRow(2, "1000001", "7002"), MemberRow(2, "600000", "7002")}));
}

TEST_F(BoardTablesTest, MembershipsOfABoardNotYetListedAreStoredAtOnceAndFollowItsNumberLater)
{
    tables.SaveBoardList({FullListFlag, {Board("7001", "银行")}});
    // 7002 is not in the board list yet. Its membership is stored all the same, under the next
    // number after the highest, which is 2.
    tables.SaveMemberships({FullListFlag, {Member(600000, {QStringLiteral("7001"), QStringLiteral("7002")})}});
    EXPECT_EQ(Members(), (std::vector<QVariantList>{MemberRow(1, "600000", "7001"), MemberRow(2, "600000", "7002")}));

    // A later reply that names no unlisted board keeps them.
    tables.SaveMemberships({ChangesFlag, {Member(600004, {QStringLiteral("7001")}, 1)}});
    // Another board takes number 2: the unlisted one's memberships move out of its way.
    tables.SaveBoardList({ChangesFlag, {Board("7003", "券商", 1)}});
    EXPECT_EQ(Members(), (std::vector<QVariantList>{MemberRow(1, "600000", "7001"), MemberRow(1, "600004", "7001"),
                                                     MemberRow(3, "600000", "7002")}));

    // Now 7002 is listed and gets 3 itself, the number its memberships already have, so the rows
    // stay as they are.
    tables.SaveBoardList({ChangesFlag, {Board("7002", "保险", 1)}});
    EXPECT_EQ(Members(), (std::vector<QVariantList>{MemberRow(1, "600000", "7001"), MemberRow(1, "600004", "7001"),
                                                     MemberRow(3, "600000", "7002")}));
    EXPECT_EQ(Boards().back(), BoardRow(3, "7002", "保险"));
}

TEST_F(BoardTablesTest, MembershipsOfADeletedBoardGoWithItAndNeverTakeAnotherBoardsNumber)
{
    struct TCase {
        const char* name;
        std::vector<TBoardListReply> boardLists;
        std::vector<QVariantList> members;
    };
    // In the first case 7001 is missing from the new list, so its rows go, and 7002 moves from
    // number 2 to 1 with its row. In the second 7002 is deleted and leaves 1 as the highest
    // number, so 7003 takes 2 again; a row left behind under 2 would make 600000 a member of 7003.
    const std::vector<TCase> cases = {
        {"a full list renumbers", {{FullListFlag, {Board("7002", "保险")}}}, {MemberRow(1, "600000", "7002")}},
        {"the highest is deleted and its number reused",
         {{ChangesFlag, {Board("7002", "", 2)}}, {ChangesFlag, {Board("7003", "券商", 1)}}},
         {MemberRow(1, "600000", "7001"), MemberRow(1, "600004", "7001")}},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.name);
        // All cases share one database. The memberships are cleared here, and the full board list
        // that follows replaces the boards of the case before.
        users->ExecSQL(QStringLiteral("delete from CODETYPEDETAILLIST"));
        tables.SaveBoardList({FullListFlag, {Board("7001", "银行"), Board("7002", "保险")}});
        tables.SaveMemberships({FullListFlag, {Member(600000, {QStringLiteral("7001"), QStringLiteral("7002")}),
                                               Member(600004, {QStringLiteral("7001")})}});
        for (const TBoardListReply& list : test.boardLists)
            tables.SaveBoardList(list);
        EXPECT_EQ(Members(), test.members);
    }
}

TEST_F(BoardTablesTest, RenumberedBoardsTakeTheirMembershipsAlong)
{
    tables.SaveBoardList({FullListFlag, {Board("7001", "银行"), Board("7002", "保险")}});
    tables.SaveMemberships({FullListFlag, {Member(600000, {QStringLiteral("7001"), QStringLiteral("7002")})}});
    // The two boards swap their numbers, so for a moment old and new numbers overlap. Rows have to
    // be told apart by board id: 600000 under 7001 goes from 1 to 2 and under 7002 from 2 to 1.
    tables.SaveBoardList({FullListFlag, {Board("7002", "保险"), Board("7001", "银行")}});
    EXPECT_EQ(Members(), (std::vector<QVariantList>{MemberRow(2, "600000", "7001"), MemberRow(1, "600000", "7002")}));
}

TEST_F(BoardTablesTest, AStoredMembershipWithoutABoardIdTakesTheWantedOneUnderItsNumber)
{
    tables.SaveBoardList({FullListFlag, {Board("7001", "银行")}});
    // Neither row has a board id, only number 1, which belongs to 7001. The wanted 600000 is
    // completed with that id instead of being stored a second time, and 600004 is not wanted and
    // goes.
    Execute(QStringLiteral("insert into CODETYPEDETAILLIST (XH, CCODENUM) values (1, '600000')"));
    Execute(QStringLiteral("insert into CODETYPEDETAILLIST (XH, CCODENUM) values (1, '600004')"));

    tables.SaveMemberships({FullListFlag, {Member(600000, {QStringLiteral("7001")})}});

    EXPECT_EQ(Members(), (std::vector<QVariantList>{MemberRow(1, "600000", "7001")}));
}

TEST(WantedMembershipsTest, OfTwoMembershipsUnderOneNumberTheLaterOneCounts)
{
    TWantedMemberships wanted;
    // The numbers come unsorted and 3 comes twice, first for 7003 and then for 1306, so 1306 is
    // the one that stays.
    wanted.Put(QStringLiteral("600000"), {{3, QStringLiteral("7003")}, {1, QStringLiteral("7001")},
                                          {3, QStringLiteral("1306")}, {2, QStringLiteral("7002")}});
    wanted.Put(QStringLiteral("600004"), {{1, QStringLiteral("7001")}});
    struct TCase {
        int xh;
        const char* codeNum;
        const char* board;  // nullptr: none wanted
    };
    // Number and code together form the key: 2 is wanted for 600000 but not for 600004, and 600016
    // was not put in at all.
    const TCase cases[] = {{1, "600000", "7001"}, {2, "600000", "7002"}, {3, "600000", "1306"},
                           {4, "600000", nullptr}, {1, "600004", "7001"}, {2, "600004", nullptr},
                           {1, "600016", nullptr}};
    for (const TCase& test : cases) {
        SCOPED_TRACE(testing::Message() << test.xh << ' ' << test.codeNum);
        const QString* board = wanted.BoardOf({test.xh, QString::fromLatin1(test.codeNum)});
        ASSERT_EQ(board != nullptr, test.board != nullptr);
        // Both pointers may be null here, which is the right result for a membership that is not
        // wanted.
        if (board) {
            EXPECT_EQ(*board, QString::fromLatin1(test.board));
        }
    }
    // Three numbers remain for 600000 and one for 600004, since the repeated 3 counts once.
    EXPECT_EQ(wanted.Size(), 4);
}

TEST_F(BoardTablesTest, TheTreeOfBoardKindsIsReplacedUnlessEmpty)
{
    // The count is 0 only because SetUp deletes the seeded rows of this table.
    EXPECT_EQ(TBoardTables::BoardKindCount(), 0);
    tables.SaveBoardKinds({{QStringLiteral("0"), QStringLiteral("9"), QStringLiteral("行业")},
                           {QStringLiteral("9"), QStringLiteral("901"), QString()}});
    // The empty tree must leave the two rows saved before it. They are numbered from 1 in the
    // order of the reply, and the null name of the second is stored as a database null, not as an
    // empty text.
    tables.SaveBoardKinds({});
    EXPECT_EQ(Rows(QStringLiteral("select XH, MAINTYPEID, SUBTYPEID, TYPENAME from MAINCODETYPE order by XH")),
              (std::vector<QVariantList>{{1, QStringLiteral("0"), QStringLiteral("9"), QStringLiteral("行业")},
                                         {2, QStringLiteral("9"), QStringLiteral("901"), QVariant()}}));
    EXPECT_EQ(TBoardTables::BoardKindCount(), 2);
}

}  // namespace
