/*
 * Feeds byte arrays built in memory to the two code-list readers and checks what comes back,
 * without files or a database. RecordFile packs the binary list for ReadCodeListFile, and a
 * classlib data packet carries the table for ReadMultMarketFile. The damaged inputs separate a
 * shortened result from no list and from an exception.
 */
#include "KeyPilot/import/CodeListFile.h"

#include "CodeListFixtures.h"

#include "classlib/DataPacket.h"

#include <gtest/gtest.h>

#include <limits>

using namespace KeyPilot;
using namespace KeyPilot::testfiles;

TEST(CodeListFileTest, ReadsTheHeaderDatesAndTheGbkNamesWithoutBlanks)
{
    const auto list = ReadCodeListFile(RecordFile({{600519, QStringLiteral(" 贵州茅台  "), 1, 1688.5f}}, 20261218,
                                                  150102, 20261217));
    ASSERT_TRUE(list);
    EXPECT_EQ(list->recDate, 20261218);
    EXPECT_EQ(list->recTime, 150102);
    EXPECT_EQ(list->lastRecDate, 20261217);
    ASSERT_EQ(list->records.size(), 1u);
    EXPECT_EQ(list->records[0].name, QStringLiteral("贵州茅台"));
    EXPECT_FLOAT_EQ(list->records[0].prevClose, 1688.5f);
    EXPECT_FLOAT_EQ(list->records[0].last5AV, 1000);
    EXPECT_FLOAT_EQ(list->records[0].circulation, 5e6f);
    EXPECT_TRUE(list->whole);
}

TEST(CodeListFileTest, KeysAnAHCodeAboveTheMainlandsWithItsHongKongDisplayCode)
{
    const auto list = ReadCodeListFile(RecordFile({{2318, QStringLiteral("中国平安"), 30}, {1, QStringLiteral("平安银行"), 2}}));
    ASSERT_TRUE(list);
    // Market type 30 lifts the code by 3000000, so 2318 gets the key 3002318; market type 2 leaves
    // 1 unchanged.
    EXPECT_EQ(list->records[0].Key(), 3002318);
    EXPECT_EQ(list->records[0].DisplayCode(), QStringLiteral("HK02318"));
    EXPECT_EQ(list->records[1].Key(), 1);
    EXPECT_EQ(list->records[1].DisplayCode(), QStringLiteral("000001"));
}

TEST(CodeListFileTest, AnAHCodeWhoseKeyWouldNotFitIsSkipped)
{
    const int largest = std::numeric_limits<qint32>::max();
    // The first record would overflow qint32 once the offset is added, so it is dropped. The
    // second lands exactly on the maximum, and the third has no offset to add.
    const auto list = ReadCodeListFile(RecordFile({{largest, QStringLiteral("溢出"), 30},
                                                   {largest - AHCodeNumOffset, QStringLiteral("最大"), 30},
                                                   {largest, QStringLiteral("大陆"), 1}}));
    ASSERT_TRUE(list);
    ASSERT_EQ(list->records.size(), 2u);
    EXPECT_EQ(list->records[0].Key(), largest);
    EXPECT_EQ(list->records[1].Key(), largest);
    EXPECT_TRUE(list->whole);
}

TEST(CodeListFileTest, ALengthByteBeyondTheNameFieldKeepsToIt)
{
    QByteArray bytes = RecordFile({{600000, QStringLiteral("ABCDEFGHIJKLMNOPQRST"), 1}});
    // Byte 20 is the first record's length byte, after 16 header bytes and a 4-byte code. It now
    // claims 255 bytes; believing it would pull the market type into the name.
    bytes[16 + 4] = char(0xff);
    const auto list = ReadCodeListFile(bytes);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->records[0].name, QStringLiteral("ABCDEFGHIJKLMNOPQRST"));
    EXPECT_EQ(list->records[0].marketType, 1);
}

TEST(CodeListFileTest, OnlyRecordsToTheLastByteAndAtLeastOneMakeAWholeList)
{
    const QByteArray two = RecordFile({{600000, QStringLiteral("A"), 1}, {600001, QStringLiteral("B"), 1}});
    struct Case {
        QByteArray bytes;
        std::size_t records;
        bool whole;
    };
    // The full file is 16 + 2 * 38 = 92 bytes. At 91 the second record is cut and dropped, at 95
    // three bytes are left over, and 16 or 20 bytes hold no complete record.
    for (const Case& c : {Case{two, 2, true}, Case{two.chopped(1), 1, false}, Case{two + "xyz", 2, false},
                          Case{two.left(16), 0, false}, Case{two.left(20), 0, false}}) {
        const auto list = ReadCodeListFile(c.bytes);
        ASSERT_TRUE(list) << c.bytes.size();
        EXPECT_EQ(list->records.size(), c.records) << c.bytes.size();
        EXPECT_EQ(list->whole, c.whole) << c.bytes.size();
    }
    // Less than a full header gives no list at all, rather than an empty one.
    EXPECT_FALSE(ReadCodeListFile(two.left(15)));
}

TEST(CodeListFileTest, ReadsTheMultiMarketListsTextFigures)
{
    classlib::DataPacket packet;
    for (const char* name : {"CodeNum", "CodeName", "CodeCNum", "PrevClose", "Last5AV", "Circulation"})
        packet.fields.append({QString::fromLatin1(name), classlib::FieldType::String});
    packet.fields.append({QStringLiteral("MARKETTYPE"), classlib::FieldType::Integer});
    packet.fields.append({QStringLiteral("CodeType"), classlib::FieldType::Integer});
    packet.rows.push_back({QStringLiteral(" 4000001 "), QStringLiteral(" 恒生指数 "), QStringLiteral("HSI"),
                           QStringLiteral("18000.5"), QStringLiteral("n/a"), QString(), 31, 4});
    const std::vector<TMultMarketRow> rows = ReadMultMarketFile(classlib::writeDataPacket(packet));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].codeNum, QStringLiteral("4000001"));
    EXPECT_EQ(rows[0].codeName, QStringLiteral("恒生指数"));
    EXPECT_EQ(rows[0].codeCNum, QStringLiteral("HSI"));
    EXPECT_DOUBLE_EQ(rows[0].prevClose, 18000.5);
    // Text that is no number and a null string both read as 0 instead of failing the row.
    EXPECT_DOUBLE_EQ(rows[0].last5AV, 0);
    EXPECT_DOUBLE_EQ(rows[0].circulation, 0);
    EXPECT_EQ(rows[0].marketType, 31);
    EXPECT_EQ(rows[0].codeType, 4);

    // The column leaves the fields and the rows together, so the packet stays consistent and the
    // exception is due to the missing CodeType.
    packet.fields.removeLast();
    for (QVariantList& row : packet.rows)
        row.removeLast();
    EXPECT_THROW(ReadMultMarketFile(classlib::writeDataPacket(packet)), std::exception);
}
