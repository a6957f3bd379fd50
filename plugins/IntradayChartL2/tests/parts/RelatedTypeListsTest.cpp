// The type lists of related securities: rows grouped into lines, whole-code
// matching, one read per list, and the reads of the user database.
#include "window/UserDataCopy.h"

#include "IntradayChartL2/parts/RelatedTypeLists.h"

#include "ZorPlugInterface/database/DatabaseProc.h"

#include <gtest/gtest.h>

namespace {

using IntradayChartL2::GroupTypeListRows;
using IntradayChartL2::TRelatedTypeLists;
using IntradayChartL2::TTypeListRow;
using IntradayChartL2::TypeLineCodes;
using IntradayChartL2::TypeLineHoldsCode;
using IntradayChartL2::TypeLineName;

TEST(RelatedTypeListsTest, ConsecutiveRowsOfOneNameMakeOneLine)
{
    EXPECT_TRUE(GroupTypeListRows({}).isEmpty());
    // Only neighbouring rows are joined, so the last "银行" row, cut off by "地产", starts a second
    // line of the same name. To get one line per name, the caller must supply rows sorted by
    // board.
    const std::vector<TTypeListRow> rows{
        {QStringLiteral("银行"), 600000}, {QStringLiteral("银行"), 1000001}, {QStringLiteral("地产"), 1000002},
        {QStringLiteral("银行"), 600036}};
    EXPECT_EQ(GroupTypeListRows(rows),
              (QStringList{QStringLiteral("银行,600000,1000001,"), QStringLiteral("地产,1000002,"),
                           QStringLiteral("银行,600036,")}));
}

TEST(RelatedTypeListsTest, LineNameAndCodes)
{
    EXPECT_EQ(TypeLineName(QStringLiteral("银行,600000,1000001,")), QStringLiteral("银行"));
    // The comma that ends a line is dropped from its codes. A line with no comma at all is all
    // name and has no codes.
    EXPECT_EQ(TypeLineCodes(QStringLiteral("银行,600000,1000001,")), QStringLiteral("600000,1000001"));
    EXPECT_EQ(TypeLineName(QStringLiteral("银行")), QStringLiteral("银行"));
    EXPECT_EQ(TypeLineCodes(QStringLiteral("银行")), QString());
}

TEST(RelatedTypeListsTest, CodesMatchAsWholeItems)
{
    // The lines hold code numbers while the code asked for is six-digit text, so leading zeros
    // must not matter: "000001" matches the item 1. It does not match 1000001, although its digits
    // end that item.
    const struct {
        const char* line;
        const char* code;
        bool holds;
    } cases[] = {
        {"深证,1000001,", "000001", false},  // a text search finds "000001," inside "1000001,"
        {"上证,1,", "000001", true},         // the composite's code number is 1
        {"基金,1500001,", "500001", false},
        {"基金,600000,500001,", "500001", true},
        {"银行,1600000,", "600000", false},
        {"银行,600000,", "600000", true},
        {"600000,580001,", "600000", false},  // the name is no code of the line
        {"空", "600000", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TypeLineHoldsCode(QString::fromUtf8(c.line), QString::fromUtf8(c.code)), c.holds)
            << c.line << " / " << c.code;
}

TEST(RelatedTypeListsTest, EachListAndTheMemberMapAreReadOnce)
{
    QList<int> asked;
    int memberReads = 0;
    // The two readers are passed in, so the test can count the reads without a database. The first
    // gets the main type of the list wanted, the second fills the whole member map at once.
    TRelatedTypeLists lists(
        [&](int mainType) {
            asked << mainType;
            return std::vector<TTypeListRow>{{QStringLiteral("组"), mainType}};
        },
        [&] {
            ++memberReads;
            return QHash<QString, QString>{{QStringLiteral("880001"), QStringLiteral("BK01")}};
        });
    EXPECT_EQ(lists.List(500), QStringList{QStringLiteral("组,500,")});
    EXPECT_EQ(lists.List(500), QStringList{QStringLiteral("组,500,")});
    EXPECT_EQ(lists.List(901), QStringList{QStringLiteral("组,901,")});
    // List was called three times but read twice: the second call for 500 is answered from what
    // was kept, and 901 needs a read of its own.
    EXPECT_EQ(asked, (QList<int>{500, 901}));
    EXPECT_EQ(lists.BlockCodeOf(QStringLiteral("880001")), QStringLiteral("BK01"));
    EXPECT_EQ(lists.BlockCodeOf(QStringLiteral("880002")), QString());
    // The lookup of 880002 finds nothing and gives an empty string, and even that miss does not
    // cause a second read.
    EXPECT_EQ(memberReads, 1);
}

// Works on a copy of the user database whose two board tables are emptied first, so the rows a
// test adds are the only ones the lists can show.
class RelatedTypeListsDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Has to succeed before the next line uses the database service; the ASSERT ends the
        // set-up if it does not.
        ASSERT_TRUE(users.Open());
        auto& database = *ZorPlugInterface::UserDataServices.get();
        database.ExecSQL(QStringLiteral("delete from CODETYPEDETAILLIST"));
        database.ExecSQL(QStringLiteral("delete from MAINCODETYPELIST"));
    }
    // Adds one board and expects one row changed. A failing ASSERT leaves only this helper, and
    // the test goes on after it.
    void board(int xh, const char* mainType, const char* subType, const char* name, const char* blockCode = "")
    {
        ASSERT_EQ(ZorPlugInterface::UserDataServices->ExecSQL(
                      QStringLiteral("insert into MAINCODETYPELIST (XH, MAINTYPEID, SUBTYPEID, TYPENAME, BLOCKCODE) "
                                     "values (?, ?, ?, ?, ?)"),
                      {xh, QString::fromUtf8(mainType), QString::fromUtf8(subType), QString::fromUtf8(name),
                       QString::fromUtf8(blockCode)}),
                  1);
    }
    // Puts a code into a board; the sub-type is what ties the row to the one made by board().
    void member(int xh, const char* subType, const char* codeNum)
    {
        ASSERT_EQ(ZorPlugInterface::UserDataServices->ExecSQL(
                      QStringLiteral("insert into CODETYPEDETAILLIST (XH, SUBTYPEID, CCODENUM) values (?, ?, ?)"),
                      {xh, QString::fromUtf8(subType), QString::fromUtf8(codeNum)}),
                  1);
    }

    testsupport::UserDataCopy users;
};

TEST_F(RelatedTypeListsDatabaseTest, ListsComeFromTheBoardsOfTheirMainType)
{
    // The rows are entered against the expected order, 901002 before 901001 and 600036 before
    // 600000, so the sorting has to come from the read itself.
    board(1, "901", "901002", "银行");
    board(2, "901", "901001", "地产");
    board(3, "903", "903001", "概念");
    member(1, "901002", "600036");
    member(2, "901002", "600000");
    member(3, "901001", "1000002");
    member(4, "903001", "600000");
    TRelatedTypeLists lists;
    // By sub-type, then by code as text.
    EXPECT_EQ(lists.List(901), (QStringList{QStringLiteral("地产,1000002,"), QStringLiteral("银行,600000,600036,")}));
    EXPECT_EQ(lists.List(903), QStringList{QStringLiteral("概念,600000,")});
    // A main type without boards gives an empty list.
    EXPECT_TRUE(lists.List(100).isEmpty());
}

TEST_F(RelatedTypeListsDatabaseTest, IndustryBoardsByTheLastSixCharactersOfTheirSubType)
{
    board(1, "905", "905880001", "银行", "BK0475");
    board(2, "905", "905880002", "地产", "BK0451");
    // This board has a block code too but belongs to main type 901, so it must stay out and the
    // map holds two entries.
    board(3, "901", "901880003", "其他", "BK9999");
    const QHash<QString, QString> blocks = IntradayChartL2::ReadIndustryBlockCodes();
    EXPECT_EQ(blocks.size(), 2);
    // The key is the end of the sub-type: "905880001" gives "880001".
    EXPECT_EQ(blocks.value(QStringLiteral("880001")), QStringLiteral("BK0475"));
    EXPECT_EQ(blocks.value(QStringLiteral("880002")), QStringLiteral("BK0451"));
}

TEST(RelatedTypeListsNoDatabaseTest, NoUserDatabaseGivesEmptyLists)
{
    // Leaves the global service pointer null, which both reads must take as no rows.
    ZorPlugInterface::UserDataServices.reset();
    EXPECT_TRUE(IntradayChartL2::ReadTypeListRows(901).empty());
    EXPECT_TRUE(IntradayChartL2::ReadIndustryBlockCodes().isEmpty());
}

}  // namespace
