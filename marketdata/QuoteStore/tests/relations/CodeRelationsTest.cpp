/*
 * Merges files of related codes into the user database's CODELISTFROMLIST table and checks what
 * the store then answers. Rows go in either through Insert, already in the table's form, or
 * through a file that InRegisterStockRelaFile or TStockRelaFeed merges; Table reads the result
 * back by A code. GetAllCodeNumFromList shows a merge at once, whereas look-ups such as IsAH work
 * on a copy that InputStockRelaData loads, so that call has to come after the change it should
 * reflect.
 */
#include "QuoteStore/module/QuoteStore.h"
#include "QuoteStore/relations/detail/StockRelaFeed.h"
#include "QuoteStore/relations/detail/StockRelaMerge.h"

#include "UserDatabase.h"

#include "ServiceFakes.h"

#include "classlib/ClientDataSet.h"
#include "classlib/DataPacket.h"
#include "classlib/SafeFile.h"

#include <QFile>

#include <gtest/gtest.h>

#include <map>

using namespace QuoteStore;
using namespace ZorPlugInterface;

namespace {

// A table row: CLFXH and the seven code columns.
struct TTableRow {
    // An updated row keeps its number, so comparing it shows whether a merge changed a row in
    // place or wrote a new one.
    int rowNumber;
    TStockRela relation;
    bool operator==(const TTableRow&) const = default;
};

// Lets GoogleTest print a row readably when a comparison of whole tables fails.
std::ostream& operator<<(std::ostream& os, const TTableRow& row)
{
    const TStockRela& r = row.relation;
    return os << row.rowNumber << ' ' << r.ACodeNum.toStdString() << " B" << r.BCodeNum.toStdString() << " K"
              << r.KzzCodeNum.toStdString() << " Q" << r.QyzCodeNum.toStdString() << " H" << r.HCodeNum.toStdString()
              << " C" << r.RGouCodeNum.toStdString() << " P" << r.RGuCodeNum.toStdString();
}

// Gives the column's values in row order; a packet without rows gives an empty vector.
std::vector<QString> ColumnOf(const QByteArray& packet, const QString& column)
{
    classlib::ClientDataSet rows;
    rows.loadFromPacket(packet);
    std::vector<QString> values;
    for (rows.first(); !rows.eof(); rows.next())
        values.push_back(rows.fieldByName(column).asString());
    return values;
}

// A data module over a copy of the user database, with a relation file to write.
class CodeRelationsTest : public QuoteStore::storetest::UserDatabaseTest {
protected:
    void SetUp() override
    {
        UserDatabaseTest::SetUp();
        // A failed assertion in the base class only ends the base's SetUp, so it is checked here
        // before a store is opened on a database that may not be there.
        if (HasFatalFailure())
            return;
        // Set before the store is created, so that the recorder also receives what the store
        // writes while starting.
        DebugServers.set(debug);
        store = std::make_unique<TQuoteStore>();
    }
    void TearDown() override
    {
        // The store goes first, while the debug server and the database it uses still exist. After
        // an early return from SetUp it is null, and the reset does nothing.
        store.reset();
        DebugServers.reset();
        UserDatabaseTest::TearDown();
    }

    // Writes the codes as given, so callers use the table's form, 1000625 and not 000625. The
    // values below must stay in the order of the column list.
    void Insert(const TTableRow& row)
    {
        const TStockRela& r = row.relation;
        Execute(QStringLiteral("insert into CODELISTFROMLIST (CLFXH, ACODENUM, BCODENUM, KZZCODENUM, "
                               "QYZCODENUM, HCODENUM, RGOUCODENUM, RGUCODENUM) "
                               "values (?, ?, ?, ?, ?, ?, ?, ?)"),
                {row.rowNumber, r.ACodeNum, r.BCodeNum, r.KzzCodeNum, r.QyzCodeNum, r.HCodeNum, r.RGouCodeNum,
                 r.RGuCodeNum});
    }

    // The file's rows: A, B, convertible, corporate, Hong Kong, calls, puts.
    static QByteArray FileBytes(const QList<QStringList>& rows)
    {
        classlib::DataPacket packet;
        for (const QString& name : StockRelaFileColumns())
            packet.fields.append({name, classlib::FieldType::String});
        for (const QStringList& row : rows)
            packet.rows.push_back(QVariantList(row.begin(), row.end()));
        return classlib::writeDataPacket(packet);
    }
    // The name is the same for each call, so a second file in a test replaces the first.
    QString WriteFile(const QList<QStringList>& rows)
    {
        const QString fileName = folder.filePath(QStringLiteral("StockRela.dat"));
        EXPECT_TRUE(classlib::saveFileSafely(fileName, FileBytes(rows)));
        return fileName;
    }

    bool Merge(const QString& fileName) { return store->InRegisterStockRelaFile(fileName); }

    // The table by A code number.
    std::map<QString, TTableRow> Table() const
    {
        // Reads the table through the store, without the loaded copy. The map sorts by A code, so
        // comparisons do not depend on the order of the rows; of two rows with the same A code
        // only the later would be seen.
        classlib::ClientDataSet rows;
        rows.loadFromPacket(store->GetAllCodeNumFromList());
        std::map<QString, TTableRow> table;
        for (rows.first(); !rows.eof(); rows.next()) {
            const auto text = [&](const char* column) {
                return rows.fieldByName(QString::fromLatin1(column)).asString();
            };
            table[text("ACodeNum")] = {rows.fieldByName(QStringLiteral("CLFXH")).asInteger(),
                                       {text("ACodeNum"), text("BCodeNum"), text("KzzCodeNum"), text("QyzCodeNum"),
                                        text("HCodeNum"), text("RGouCodeNum"), text("RGuCodeNum")}};
        }
        return table;
    }

    std::shared_ptr<servicefakes::RecordingDebug> debug = std::make_shared<servicefakes::RecordingDebug>();
    std::unique_ptr<TQuoteStore> store;
};

TEST_F(CodeRelationsTest, TheFileFillsAnEmptyTable)
{
    // File codes become code numbers: 000625 turns into 1000625, 200625 into 1200625 and 02318
    // into 3002318, while 600000 stays. The empty item between two commas is dropped, and
    // numbering starts at 1.
    ASSERT_TRUE(Merge(WriteFile({{"000625", "200625", "", "", "", "", ""},
                                 {"600000", "", "110059", "", "", "580001,,580002", ""},
                                 {"601318", "", "", "", "02318", "", ""}})));
    const std::map<QString, TTableRow> expected{
        {"1000625", {1, {"1000625", "1200625", "", "", "", "", ""}}},
        {"600000", {2, {"600000", "", "110059", "", "", "580001,580002", ""}}},
        {"601318", {3, {"601318", "", "", "", "3002318", "", ""}}},
    };
    EXPECT_EQ(Table(), expected);
}

TEST_F(CodeRelationsTest, TheFileUpdatesAddsAndDeletesRows)
{
    Insert({4, {"600000", "", "110059", "", "", "580001", ""}});
    Insert({7, {"601318", "", "110001", "", "3002318", "", ""}});
    Insert({9, {"600036", "", "110036", "", "", "", ""}});  // no longer in the file
    Insert({2, {"600016", "", "110016", "", "", "", ""}});  // in the file with nothing related
    // The file is the full list: a stored row is deleted when its code is absent or has nothing
    // related. New numbers count from the highest stored one, 9, although that row is deleted in
    // the same merge, so the new row gets 10.
    ASSERT_TRUE(Merge(WriteFile({{"600000", "", "113000", "", "", "", "580009"},
                                 {"601318", "", "", "110088", "", "", ""},
                                 {"600016", "", "", "", "", "", ""},
                                 {"000002", "", "", "", "", "", "038001"}})));
    const std::map<QString, TTableRow> expected{
        {"600000", {4, {"600000", "", "113000", "", "", "", "580009"}}},
        // An empty Hong Kong code keeps the stored one; the other empty columns are cleared.
        {"601318", {7, {"601318", "", "", "110088", "3002318", "", ""}}},
        // A new row follows the highest row number.
        {"1000002", {10, {"1000002", "", "", "", "", "", "1038001"}}},
    };
    EXPECT_EQ(Table(), expected);
}

TEST_F(CodeRelationsTest, AFileThatCannotBeMergedLeavesTheTable)
{
    Insert({1, {"600000", "", "110059", "", "", "", ""}});
    const auto before = Table();
    // Lines written before this point are skipped, so only those of the three failed merges are
    // looked at.
    const qsizetype linesBefore = debug->lines().size();
    EXPECT_FALSE(Merge(folder.filePath(QStringLiteral("missing.dat"))));
    // An empty file is refused; taken as a full list it would delete every row.
    EXPECT_FALSE(Merge(WriteFile({})));
    const QString damaged = folder.filePath(QStringLiteral("damaged.dat"));
    ASSERT_TRUE(classlib::saveFileSafely(damaged, QByteArray("not a data packet")));
    EXPECT_FALSE(Merge(damaged));
    EXPECT_EQ(Table(), before);
    const QStringList lines = debug->lines().mid(linesBefore);
    // One line for each failure; the assertion also guards the indexing below.
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("NoFileExists: "))) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("Cds IsEmpty"))) << lines[1].toStdString();
}

TEST_F(CodeRelationsTest, ADownloadThatDoesNotReadLeavesTheOlderFileInUse)
{
    TStockRelaFeed feed(*store);
    const QString local = WriteFile({{"600000", "", "110059", "", "", "", ""}});
    const QByteArray older = FileBytes({{"600000", "", "110059", "", "", "", ""}});
    // Two bytes short, the packet cannot be read, so the local copy is merged in its place. The
    // table was empty before, so 110059 can only come from that file.
    feed.OnReceived(local, older.chopped(2));
    EXPECT_EQ(Table().at(QStringLiteral("600000")).relation.KzzCodeNum, QStringLiteral("110059"));

    const QByteArray newer = FileBytes({{"600000", "", "113000", "", "", "", ""}});
    // A readable download replaces the local file as well as the table's contents.
    feed.OnReceived(local, newer);
    EXPECT_EQ(Table().at(QStringLiteral("600000")).relation.KzzCodeNum, QStringLiteral("113000"));
    QFile file(local);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), newer);

    // A failed download merges the local copy; without one nothing happens.
    ASSERT_EQ(users->ExecSQL(QStringLiteral("delete from CODELISTFROMLIST")), 1);
    feed.OnFailed(folder.filePath(QStringLiteral("missing.dat")));
    EXPECT_TRUE(Table().empty());
    feed.OnFailed(local);
    EXPECT_EQ(Table().size(), 1U);
}

TEST_F(CodeRelationsTest, AnEmptyDownloadLeavesTheTableAndTheOlderFile)
{
    TStockRelaFeed feed(*store);
    const QString local = WriteFile({{"600000", "", "110059", "", "", "", ""}});
    const QByteArray older = FileBytes({{"600000", "", "110059", "", "", "", ""}});
    const qsizetype linesBefore = debug->lines().size();
    // This packet reads correctly but has no rows. Unlike a damaged download it does not lead to a
    // merge of the local file, so the table stays empty although that file holds a row.
    feed.OnReceived(local, FileBytes({}));
    EXPECT_TRUE(Table().empty());
    QFile file(local);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), older);
    EXPECT_EQ(debug->lines().mid(linesBefore), QStringList{QStringLiteral("Cds IsEmpty: ") + local});
}

TEST_F(CodeRelationsTest, LookUpsAnswerFromTheLoadedCopy)
{
    Insert({1, {"600000", "", "", "", "", "580001", ""}});
    Insert({2, {"601318", "", "", "", "3002318", "580002", "580003"}});
    // Nothing is answered before the table is loaded.
    EXPECT_TRUE(store->GetHCodeFromACode(601318).isEmpty());
    store->InputStockRelaData();
    EXPECT_EQ(store->GetHCodeFromACode(601318), QStringLiteral("3002318"));
    EXPECT_EQ(store->GetACodeFromHCode(3002318), QStringLiteral("601318"));
    // Row 600000 has no Hong Kong code, and an empty text must not match it.
    EXPECT_TRUE(store->GetACodeFromHCode(QString()).isEmpty());
    EXPECT_TRUE(store->IsAH(601318));
    // Has a row but no Hong Kong code; 600036 below has no row at all.
    EXPECT_FALSE(store->IsAH(600000));
    EXPECT_FALSE(store->IsAH(600036));
    EXPECT_EQ(store->GetWarrantFromACode(600000), QStringLiteral("580001"));
    // With both kinds present, the RGu column's code comes before that of RGou.
    EXPECT_EQ(store->GetWarrantFromACode(601318), QStringLiteral("580003,580002"));
    EXPECT_TRUE(store->GetWarrantFromACode(600036).isEmpty());
    // A merge is seen at the next load.
    ASSERT_TRUE(Merge(WriteFile({{"600000", "", "", "", "00700", "", ""}})));
    // The merge has already added the Hong Kong code and deleted 601318, but the look-up still
    // answers from the copy loaded earlier.
    EXPECT_FALSE(store->IsAH(600000));
    store->InputStockRelaData();
    EXPECT_TRUE(store->IsAH(600000));
    EXPECT_FALSE(store->IsAH(601318));
}

TEST_F(CodeRelationsTest, RelationRowsOfACodeByItsMarket)
{
    Insert({1, {"1000625", "1200625", "", "", "", "", ""}});
    Insert({2, {"600000", "", "110059", "", "3000700", "580001,580002", ""}});
    // A row whose A column holds an index's code number: an index is never looked for.
    Insert({3, {"1399001", "", "", "", "", "", ""}});
    // The look-up goes by a code's market, so each code asked for is registered with its type
    // first.
    store->AddSecurity(0, 1000625, QStringLiteral("000625"), QStringLiteral("长安汽车"));
    store->AddSecurity(1, 1200625, QStringLiteral("200625"), QStringLiteral("长安B"));
    store->AddSecurity(10, 600000, QStringLiteral("600000"), QStringLiteral("浦发银行"));
    store->AddSecurity(14, 110059, QStringLiteral("110059"), QStringLiteral("浦发转债"));
    store->AddSecurity(18, 580002, QStringLiteral("580002"), QStringLiteral("浦发权证"));
    store->AddSecurity(31, 3000700, QStringLiteral("00700"), QStringLiteral("腾讯控股"));
    store->AddSecurity(9, 1399001, QStringLiteral("399001"), QStringLiteral("深证成指"));
    // Generic, because the look-up is called with code numbers as well as with texts.
    const auto aCodes = [&](const auto& code) {
        return ColumnOf(store->GetCodeNumFromList(code), QStringLiteral("ACodeNum"));
    };
    const std::vector<QString> changan{QStringLiteral("1000625")};
    const std::vector<QString> pufa{QStringLiteral("600000")};
    EXPECT_EQ(aCodes(1000625), changan);
    EXPECT_EQ(aCodes(1200625), changan);
    EXPECT_EQ(aCodes(QStringLiteral("625")), changan);  // a short code is made a code number first
    EXPECT_EQ(aCodes(600000), pufa);
    EXPECT_EQ(aCodes(110059), pufa);
    // The second code in the stored list 580001,580002, so a match inside the list has to count.
    EXPECT_EQ(aCodes(580002), pufa);
    EXPECT_EQ(aCodes(3000700), pufa);
    // An index and an unknown code have no rows, but the columns.
    const QByteArray none = store->GetCodeNumFromList(1399001);
    classlib::ClientDataSet rows;
    rows.loadFromPacket(none);
    EXPECT_TRUE(rows.isEmpty());
    // Callers can address the columns of an empty result without a special case.
    EXPECT_GE(rows.fieldIndex(QStringLiteral("HCodeNum")), 0);
    EXPECT_TRUE(aCodes(QStringLiteral("999999")).empty());
}

}  // namespace
