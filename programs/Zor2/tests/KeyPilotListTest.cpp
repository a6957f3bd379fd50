/*
 * Checks how default key commands are read from text and how the saved key pilot list is first
 * made from them. Parsing sorts the lines into commands and rejected lines; seeding writes the
 * commands as a table with address numbers, but only where no file exists yet. The seeding tests
 * work on the program's own save path, so their fixture removes the file before and after each
 * test.
 */
#include "host/KeyPilotList.h"

#include "host/AddressServicesImpl.h"
#include "TestFiles.h"

#include "ZorCompresse100/Suc4File.h"
#include "ZorShare100/Folders.h"
#include "classlib/ClientDataSet.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

using classlib::FieldType;

QString savedList()
{
    return ZorShare100::ProgramFileSavePath(host::keyPilotListFile);
}

// A file that cannot be opened reads as empty, just like one without content.
QByteArray savedBytes()
{
    QFile file(savedList());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(DefaultKeyCommandsParse, ReadsCommandsAndRejectsLinesTheListCannotHold)
{
    // A line has four or five fields: code, name, letters, address name and an optional parameter.
    // The K2 line leaves the fifth out and still counts, while three fields (TF) or six (TM) are
    // refused. The comment and the blank line land in neither list, which leaves four commands and
    // nine rejected lines.
    const host::DefaultKeyCommandList list = host::ParseDefaultKeyCommands(QStringLiteral(
        "# comment\n"
        "\n"
        "(06)|我的自选|WDZX|分类报价|我的自选\n"
        " (K2) | Ｋ | K | K线显示模式 \r\n"
        "(03)|上证综指|SZZZ|上证综指|\n"
        "(06)|again|AGAIN|分类报价|\n"                       // the code is there already
        "(07)|no address|NA||x\n"
        "(08)|too few|TF\n"
        "(09)|too many|TM|分时走势|a|b\n"
        "()|no letters|NL|分时走势|\n"
        "(10)|十一个汉字的名字太长了吧|SYG|分时走势|\n"    // 22 GBK bytes
        "(11)|pinyin|ABCDEFGHIJK|分时走势|\n"              // 11 letters
        "(12345678901234567890)|code|C|分时走势|\n"        // 22 bytes of code
        "1234567890123456789|filter|ABCDEFGHIJ|分时走势|\n"     // 19 + 1 + 10 bytes of filter: 30 fit
        "1234567890123456789X|filter|ABCDEFGHIJ|分时走势|\n"));  // 31 do not
    // Stops the test here on a wrong count, as the lines below index into the vector.
    ASSERT_EQ(list.commands.size(), 4u);
    const host::DefaultKeyCommand& mine = list.commands[0];
    EXPECT_EQ(mine.Code, u"(06)");
    EXPECT_EQ(mine.Name, u"我的自选");
    EXPECT_EQ(mine.PinYin, u"WDZX");
    EXPECT_EQ(mine.AddressName, u"分类报价");
    EXPECT_EQ(mine.Param, u"我的自选");
    EXPECT_EQ(list.commands[1].Code, u"(K2)");
    EXPECT_EQ(list.commands[1].AddressName, u"K线显示模式");
    EXPECT_TRUE(list.commands[1].Param.isEmpty());
    EXPECT_EQ(list.commands[3].Code, u"1234567890123456789");
    EXPECT_EQ(list.rejected.size(), 9);
    // Rejected lines keep their full text and their order, so the first and the last one can be
    // named.
    EXPECT_EQ(list.rejected.front(), u"(06)|again|AGAIN|分类报价|");
    EXPECT_EQ(list.rejected.back(), u"1234567890123456789X|filter|ABCDEFGHIJ|分时走势|");
}

// A shipped line the list cannot hold would be a command missing without a word.
TEST(DefaultKeyCommandsParse, TheShippedListIsTakenWhole)
{
    const host::DefaultKeyCommandList list =
        host::ReadDefaultKeyCommands(QStringLiteral(SHIPPED_CONFIG_FOLDER "/DefaultKeyPilot.txt"));
    EXPECT_TRUE(list.rejected.isEmpty()) << list.rejected.join(u'\n').toStdString();
    EXPECT_GT(list.commands.size(), 50u);
    // A file that cannot be read gives no commands rather than an error, and seeding from no
    // commands makes no list.
    EXPECT_TRUE(host::ReadDefaultKeyCommands(QStringLiteral("/nonexistent/DefaultKeyPilot.txt")).commands.empty());
}

class KeyPilotListSeed : public ::testing::Test {
protected:
    // A list left by an earlier run would be kept, and the tests that expect Made would fail.
    void SetUp() override { QFile::remove(savedList()); }
    void TearDown() override { QFile::remove(savedList()); }

    const std::vector<host::DefaultKeyCommand> commands = host::ParseDefaultKeyCommands(QStringLiteral(
        "(06)|我的自选|WDZX|分类报价|我的自选\n"
        "(K2)|Ｋ|K|K线显示模式|\n")).commands;
};

TEST_F(KeyPilotListSeed, AFirstStartMakesTheListFromTheCommandsWithTheirAddressNumbers)
{
    host::AddressServicesImpl addresses;
    // The commands are const, so the numbering can only be kept in addresses. The expected rows
    // below ask the same object for the numbers instead of fixing them here.
    host::NumberDefaultAddresses(commands, addresses);
    ASSERT_EQ(host::SeedKeyPilotList(commands, addresses), host::KeyPilotListSeed::Made);

    classlib::ClientDataSet table;
    ASSERT_TRUE(ZorCompresse100::LoadFromSuc4(table, savedList()));
    // The widths match the limits in the parse test: ten letters fit CodePinYin, and a code of 19,
    // a comma and ten letters just fill the 30 of FilterStr.
    const QList<classlib::FieldDef> fields{{QStringLiteral("CodeType"), FieldType::Integer, 0, true},
                                           {QStringLiteral("CodeNum"), FieldType::String, 20, true},
                                           {QStringLiteral("CodeCNum"), FieldType::String, 20, false},
                                           {QStringLiteral("CodeName"), FieldType::String, 20, false},
                                           {QStringLiteral("CodePinYin"), FieldType::String, 10, false},
                                           {QStringLiteral("AddressNo"), FieldType::Integer, 0, false},
                                           {QStringLiteral("ParamValue"), FieldType::String, 50, false},
                                           {QStringLiteral("FilterStr"), FieldType::String, 30, false}};
    EXPECT_EQ(table.fieldDefs(), fields);
    ASSERT_EQ(table.indexDefs().size(), 1);
    EXPECT_EQ(table.indexDefs().front().name, u"CodeIdx");
    EXPECT_EQ(table.indexDefs().front().fields, QStringList({QStringLiteral("CodeType"), QStringLiteral("CodeNum")}));

    // Reads the record the table stands on, so first() or next() has to come before each call.
    const auto row = [&table] {
        QVariantList values;
        for (int column = 0; column < table.fieldCount(); ++column)
            values << table.field(column).value();
        return values;
    };
    ASSERT_EQ(table.recordCount(), 2);
    table.first();
    // The parentheses of "(06)" are gone in the saved codes, and the filter joins the bare code
    // and the letters as "06,WDZX".
    EXPECT_EQ(row(), QVariantList({0, QStringLiteral("06"), QStringLiteral("06"), QStringLiteral("我的自选"),
                                   QStringLiteral("WDZX"), addresses.GetAddressNoByName(QStringLiteral("分类报价")),
                                   QStringLiteral("我的自选"), QStringLiteral("06,WDZX")}));
    table.next();
    EXPECT_EQ(row(), QVariantList({0, QStringLiteral("K2"), QStringLiteral("K2"), QStringLiteral("Ｋ"),
                                   QStringLiteral("K"), addresses.GetAddressNoByName(QStringLiteral("K线显示模式")),
                                   QString(), QStringLiteral("K2,K")}));
}

TEST_F(KeyPilotListSeed, AUsersListIsNeverReplaced)
{
    host::AddressServicesImpl addresses;
    ASSERT_EQ(host::SeedKeyPilotList(commands, addresses), host::KeyPilotListSeed::Made);
    const QByteArray made = savedBytes();
    // A different command, so that a rewritten file would show in its bytes.
    const std::vector<host::DefaultKeyCommand> others =
        host::ParseDefaultKeyCommands(QStringLiteral("(03)|上证综指|SZZZ|上证综指|")).commands;
    EXPECT_EQ(host::SeedKeyPilotList(others, addresses), host::KeyPilotListSeed::Kept);
    EXPECT_EQ(savedBytes(), made);

    // Being there is what counts, not being readable: even a file that is no list at all stays as
    // it is.
    testsupport::writeFile(savedList(), "not a list");
    EXPECT_EQ(host::SeedKeyPilotList(commands, addresses), host::KeyPilotListSeed::Kept);
    EXPECT_EQ(savedBytes(), "not a list");
}

TEST_F(KeyPilotListSeed, NoCommandsMakeNoList)
{
    host::AddressServicesImpl addresses;
    EXPECT_EQ(host::SeedKeyPilotList({}, addresses), host::KeyPilotListSeed::Nothing);
    // A file without rows would be kept by each later start, and the default commands would then
    // never get in.
    EXPECT_FALSE(QFile::exists(savedList()));
}

}  // namespace
