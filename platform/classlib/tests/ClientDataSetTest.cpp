/*
 * Checks the in-memory table from its packet format up to files. Most tests start from codeTable,
 * six records with an empty change log, or from everyTypeTable, which has one field of each type
 * it tests and a row of nulls. They then drive the cursor, editing, indexes, searches and filters,
 * and read results through the current record. The later tests follow the change log: posted edits
 * build up a delta, which is either merged into the data or undone. Packet bytes serve as the
 * measure of equality where a table must come back unchanged.
 */
#include "FileSizeLimit.h"

#include "classlib/ClientDataSet.h"
#include "classlib/DataPacket.h"

#include <QCborArray>
#include <QCborMap>
#include <QCborValue>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

using namespace classlib;

namespace {

// A small security-code table.
ClientDataSet codeTable()
{
    ClientDataSet ds;
    ds.setFieldDefs({{"CodeNum", FieldType::Integer},
                     {"CodeName", FieldType::String, 20},
                     {"MarketType", FieldType::Integer},
                     {"FilterStr", FieldType::String},
                     {"Price", FieldType::Float}});
    // The codes are deliberately not in ascending order, so insertion order and index order can be
    // told apart. One price is null, and the names and filter texts differ in script and case for
    // the search tests.
    const QVariantList rows[] = {
        {600000, QStringLiteral("浦发银行"), 10, "600000,PFYH", 10.5},
        {1000001, QStringLiteral("平安银行"), 0, "000001,PAYH", 12.25},
        {1399001, QStringLiteral("深证成指"), 9, "399001,SZCZ", QVariant()},
        {601318, QStringLiteral("中国平安"), 10, "601318,ZGPA", 45.0},
        {1002415, QStringLiteral("海康威视"), 0, "002415,HKWS", 30.1},
        {3004645, QStringLiteral("恒生指数"), 60, "HSI,HSZS", 0.0},
    };
    for (const QVariantList& row : rows)
        ds.appendRecord(row);
    // Without this the six appended records would stand in the log as insertions and be counted in
    // each test of changes.
    ds.mergeChangeLog();
    return ds;
}

QList<int> codesInOrder(ClientDataSet& ds)
{
    QList<int> codes;
    // Walks the view as it stands, with its index and filter, and leaves the cursor at the end.
    // Callers that need a certain record must move there again.
    for (ds.first(); !ds.eof(); ds.next())
        codes.append(ds.fieldByName("CodeNum").asInteger());
    return codes;
}

ClientDataSet everyTypeTable()
{
    ClientDataSet ds;
    ds.setFieldDefs({{"S", FieldType::String, 8, true},
                     {"I", FieldType::Integer},
                     {"L", FieldType::Int64},
                     {"F", FieldType::Float},
                     {"C", FieldType::Currency},
                     {"D", FieldType::DateTime},
                     {"B", FieldType::Boolean},
                     {"M", FieldType::Memo},
                     {"X", FieldType::Blob}});
    ds.addIndex({"ByI", {"I"}, true, false});
    // A fixed offset of eight hours makes the moment independent of the time zone of the machine
    // that runs the test.
    const QDateTime moment(QDate(2013, 9, 9), QTime(15, 0), QTimeZone(8 * 3600));
    // The values sit where a loss would show: an integer beyond 32 bits, a line break in the memo,
    // and a blob with a zero byte, whose length is given because the literal would otherwise end
    // there.
    ds.appendRecord({QStringLiteral("中文ab"), -7, Q_INT64_C(-9000000000), 1.25, 12.34565, moment, true,
                     QStringLiteral("多行\n文本"), QByteArray("\0\x01\xFF", 3)});
    // S is required and must have a value even in the row of nulls.
    ds.appendRecord({"null row", QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(),
                     QVariant()});
    return ds;
}

}  // namespace

TEST(ClientDataSet, PacketRoundTripKeepsTypesValuesAndNulls)
{
    const ClientDataSet original = everyTypeTable();
    ClientDataSet loaded;
    loaded.loadFromPacket(original.saveToPacket());

    EXPECT_EQ(loaded.fieldDefs(), original.fieldDefs());
    EXPECT_EQ(loaded.indexDefs(), original.indexDefs());
    ASSERT_EQ(loaded.recordCount(), 2);
    loaded.first();
    EXPECT_EQ(loaded.fieldByName("S").asString(), QStringLiteral("中文ab"));
    EXPECT_EQ(loaded.fieldByName("I").asInteger(), -7);
    EXPECT_EQ(loaded.fieldByName("L").asInt64(), Q_INT64_C(-9000000000));
    EXPECT_EQ(loaded.fieldByName("F").asFloat(), 1.25);
    // The raw currency value counts ten-thousandths: 12.34565 is 123456.5 of them, and the tie
    // goes to the even 123456.
    EXPECT_EQ(loaded.fieldByName("C").value().toLongLong(), 123456) << "12.34565 rounds half to even";
    EXPECT_EQ(loaded.fieldByName("D").asDateTime(), QDateTime(QDate(2013, 9, 9), QTime(15, 0), QTimeZone(8 * 3600)));
    EXPECT_EQ(loaded.fieldByName("D").asString(), "2013-09-09 15:00:00");
    EXPECT_TRUE(loaded.fieldByName("B").asBoolean());
    EXPECT_EQ(loaded.fieldByName("M").asString(), QStringLiteral("多行\n文本"));
    EXPECT_EQ(loaded.fieldByName("X").asBytes(), QByteArray("\0\x01\xFF", 3));
    loaded.next();
    // Starts at 1 because field 0, the required S, is the one that is not null.
    for (int i = 1; i < loaded.fieldCount(); ++i)
        EXPECT_TRUE(loaded.field(i).isNull()) << i;
    EXPECT_EQ(loaded.fieldByName("i").asInteger(), 0) << "field names in any case; null reads as 0";
    // The table that was saved still had two logged insertions; the loaded one starts with none.
    EXPECT_EQ(loaded.changeCount(), 0);
}

TEST(ClientDataSet, DamagedOrForeignPacketsAreRefusedWithoutChange)
{
    const QByteArray good = everyTypeTable().saveToPacket();
    ClientDataSet ds = codeTable();
    const QByteArray before = ds.saveToPacket();

    std::vector<QByteArray> bad = {QByteArray(), QByteArray("not a packet"), QByteArray(1, '\xA5'),
                                   good + QByteArray(1, '\0')};
    // Every proper prefix of a good packet. The empty one is already in the list, so the cuts
    // start at 1.
    for (qsizetype cut = 1; cut < good.size(); ++cut)
        bad.push_back(good.left(cut));
    for (qsizetype at : {qsizetype(3), good.size() / 2, good.size() - 3}) {
        QByteArray flipped = good;
        // Exclusive or with a value other than zero is certain to change the byte.
        flipped[at] = static_cast<char>(flipped[at] ^ 0x5A);
        bad.push_back(flipped);
    }

    for (const QByteArray& packet : bad) {
        // Both outcomes are allowed, but each must be complete. Either the packet is taken and the
        // table has its nine fields instead of five, or PacketError leaves the old table byte for
        // byte. Reloading the old packet gives the next round the same start.
        try {
            ds.loadFromPacket(packet);
            // A flipped byte may still leave a well-formed packet; anything
            // accepted must then read back consistently.
            EXPECT_EQ(ds.fieldCount(), 9) << packet.toHex().toStdString();
            ds.loadFromPacket(before);
        } catch (const PacketError&) {
            EXPECT_EQ(ds.saveToPacket(), before) << packet.size();
        }
    }
}

namespace {

QCborMap fieldCbor(const char* name, const char* type)
{
    return QCborMap{{"name", name}, {"type", type}, {"size", 0}, {"required", false}};
}

// A packet written by hand, so that it can be wrong in ways our writer never is.
QByteArray handWrittenPacket(const QCborArray& fields, const QCborArray& rows, const QCborArray& indexes = {},
                             const char* format = "ZorDataPacket", int version = 1)
{
    QCborMap packet;
    packet.insert(QStringLiteral("format"), format);
    packet.insert(QStringLiteral("version"), version);
    packet.insert(QStringLiteral("fields"), fields);
    packet.insert(QStringLiteral("indexes"), indexes);
    packet.insert(QStringLiteral("rows"), rows);
    return packet.toCborValue().toCbor();
}

// Each inner list is one row: rows({{1, 2}}) is a single row with two values, and
// rows({QCborArray()}) a single row with none.
QCborArray rows(std::initializer_list<QCborArray> list)
{
    QCborArray out;
    for (const QCborArray& row : list)
        out.append(row);
    return out;
}

}  // namespace

TEST(ClientDataSet, PacketsOfAnotherShapeAreRefused)
{
    const QCborArray intField{fieldCbor("A", "integer")};
    ClientDataSet ds;
    // Loading a good packet of this shape first shows that the refusals below come from what each
    // one changes.
    ds.loadFromPacket(handWrittenPacket(intField, rows({{1}})));
    EXPECT_EQ(ds.recordCount(), 1);

    const QCborMap index{{"name", "I"}, {"fields", "Missing"}, {"descending", false}, {"caseInsensitive", false}};
    // In turn: text in an integer field, a value too many, a value too few, a number beyond 32
    // bits, two names that differ only in case, an unknown type, a field without a name, an index
    // on a field that does not exist, another format, another version, and an array where a map
    // belongs.
    const QByteArray foreign[] = {
        handWrittenPacket(intField, rows({{"text"}})),
        handWrittenPacket(intField, rows({{1, 2}})),
        handWrittenPacket(intField, rows({QCborArray()})),
        handWrittenPacket(intField, rows({{Q_INT64_C(5000000000)}})),
        handWrittenPacket({fieldCbor("A", "integer"), fieldCbor("a", "integer")}, {}),
        handWrittenPacket({fieldCbor("A", "decimal")}, {}),
        handWrittenPacket({fieldCbor("", "integer")}, {}),
        handWrittenPacket(intField, {}, {index}),
        handWrittenPacket(intField, {}, {}, "OtherFormat"),
        handWrittenPacket(intField, {}, {}, "ZorDataPacket", 2),
        QCborValue(QCborArray{1, 2}).toCbor(),
    };
    for (const QByteArray& bytes : foreign) {
        EXPECT_THROW(ds.loadFromPacket(bytes), PacketError) << bytes.toHex().toStdString();
        // The one row loaded at the start must outlive each refusal.
        EXPECT_EQ(ds.recordCount(), 1);
    }
}

TEST(ClientDataSet, CursorAndEditing)
{
    ClientDataSet ds = codeTable();
    ds.first();
    EXPECT_TRUE(ds.bof());
    EXPECT_FALSE(ds.eof());
    EXPECT_EQ(ds.recNo(), 1);
    ds.last();
    // Moving to the last record already sets eof, while the cursor still stands on record 6; next
    // then has nowhere to go.
    EXPECT_TRUE(ds.eof());
    EXPECT_EQ(ds.recNo(), 6);
    ds.next();
    EXPECT_EQ(ds.recNo(), 6);

    ds.setRecNo(2);
    ds.edit();
    ds.fieldByName("Price").setAsString("13.5");
    EXPECT_EQ(ds.fieldByName("Price").asFloat(), 13.5) << "the edit buffer is read while editing";
    ds.cancel();
    EXPECT_EQ(ds.fieldByName("Price").asFloat(), 12.25);

    ds.insert();
    ds.fieldByName("CodeNum").setAsInteger(1);
    ds.post();
    EXPECT_EQ(ds.recNo(), 2) << "inserted before the current record and made current";
    EXPECT_EQ(ds.recordCount(), 7);

    ds.deleteRecord();
    // The record just inserted at place 2 is gone, so the one it had pushed down is current again.
    EXPECT_EQ(ds.fieldByName("CodeNum").asInteger(), 1000001) << "the following record becomes current";
    ds.last();
    ds.deleteRecord();
    EXPECT_EQ(ds.fieldByName("CodeNum").asInteger(), 1002415) << "after the last, the one before";

    EXPECT_THROW(ds.fieldByName("Price").setAsFloat(1), DataSetError) << "not in edit mode";
    EXPECT_THROW(ds.fieldByName("Nope"), DataSetError);
    ds.edit();
    EXPECT_THROW(ds.fieldByName("CodeNum").setAsString("12x"), DataSetError);
    // The refused text did not end the edit, so the set is still in edit mode and will not move.
    EXPECT_THROW(ds.next(), DataSetError) << "post or cancel first";
    ds.cancel();

    ClientDataSet empty;
    empty.setFieldDefs({{"A", FieldType::Integer}});
    empty.first();
    // With no records both ends are true at once, and the record number is 0 rather than 1.
    EXPECT_TRUE(empty.eof() && empty.bof());
    EXPECT_EQ(empty.recNo(), 0);
    EXPECT_THROW(empty.edit(), DataSetError);
    EXPECT_THROW(empty.deleteRecord(), DataSetError);
}

TEST(ClientDataSet, RequiredFieldsAndTextSizes)
{
    ClientDataSet ds = everyTypeTable();
    ds.append();
    // The required S is still null. The failed post leaves the new record open, so the test can
    // fill the field and post again.
    EXPECT_THROW(ds.post(), DataSetError);
    ds.fieldByName("S").setAsString(QStringLiteral("浦发银行股份"));  // 12 GBK bytes into 8
    ds.post();
    // Each of these characters takes two bytes in GBK, so eight bytes hold the first four.
    EXPECT_EQ(ds.fieldByName("S").asString(), QStringLiteral("浦发银行"));
    ds.edit();
    ds.fieldByName("S").setAsString(QStringLiteral("abc浦发银行"));  // never half a character
    ds.post();
    // Three letters and two characters make seven bytes. A third character would need bytes 8 and
    // 9, so it is dropped whole and one byte stays unused.
    EXPECT_EQ(ds.fieldByName("S").asString(), QStringLiteral("abc浦发"));
}

TEST(ClientDataSet, IndexesOrderRows)
{
    ClientDataSet ds = codeTable();
    ds.addIndex({"ByMarket", {"MarketType", "CodeNum"}, false, false});
    ds.addIndex({"ByMarketDesc", {"MarketType"}, true, false});
    ds.addIndex({"ByName", {"CodeName"}, false, false});

    ds.setIndexName("ByMarket");
    // Market first, then code: 0 has 1000001 and 1002415, 9 has 1399001, 10 has 600000 and 601318,
    // and 60 has 3004645.
    EXPECT_EQ(codesInOrder(ds), QList<int>({1000001, 1002415, 1399001, 600000, 601318, 3004645}));
    // The index was added as ByMarketDesc; its name is found in any case.
    ds.setIndexName("bymarketdesc");
    EXPECT_EQ(codesInOrder(ds), QList<int>({3004645, 600000, 601318, 1399001, 1000001, 1002415}))
        << "descending, equal keys keep insertion order";
    ds.setIndexName("ByName");
    EXPECT_EQ(codesInOrder(ds), QList<int>({1002415, 3004645, 1000001, 600000, 1399001, 601318}))
        << "Chinese names in pinyin order";
    ds.setIndexFieldNames("Price");
    EXPECT_EQ(codesInOrder(ds).first(), 1399001) << "nulls first";
    ds.setIndexName("");
    EXPECT_EQ(codesInOrder(ds).first(), 600000);
    EXPECT_THROW(ds.setIndexName("Missing"), DataSetError);
    EXPECT_THROW(ds.addIndex({"Bad", {"Missing"}}), DataSetError);

    ds.setIndexName("ByMarket");
    // Record 4 in market order is 600000. With market -1 it sorts before the records of market 0.
    ds.setRecNo(4);
    ds.edit();
    ds.fieldByName("MarketType").setAsInteger(-1);
    ds.post();
    EXPECT_EQ(ds.recNo(), 1) << "a posted record moves to its place and stays current";
}

TEST(ClientDataSet, FindKeyAndLocate)
{
    ClientDataSet ds = codeTable();
    ds.addIndex({"ByMarket", {"MarketType", "CodeNum"}});
    ds.addIndex({"ByFilter", {"FilterStr"}, false, true});
    ds.setIndexName("ByMarket");
    // The index has two fields and the key only one, so just the leading field is compared.
    EXPECT_TRUE(ds.findKey({10}));
    EXPECT_EQ(ds.fieldByName("CodeNum").asInteger(), 600000) << "first of the partial key";
    EXPECT_TRUE(ds.findKey({10, 601318}));
    // Three records of markets 0 and 9 and then 600000 come first, which puts 601318 at place 5.
    EXPECT_EQ(ds.recNo(), 5);
    EXPECT_FALSE(ds.findKey({11}));
    EXPECT_EQ(ds.recNo(), 5) << "a failed search keeps the cursor";
    ds.setIndexName("ByFilter");
    EXPECT_TRUE(ds.findKey({"hsi,hszs"})) << "case-insensitive index";

    struct Case {
        const char* fields;
        QVariantList keys;
        LocateOptions options;
        int code;  // 0: not found
    };
    // A text key finds a number, and a null key finds the null price. The first option ignores
    // case, so the lower-case key is found only with it; the second accepts the start of a value,
    // so 6013 finds 601318.
    const Case cases[] = {
        {"CodeNum", {601318}, {}, 601318},
        {"CodeNum", {"601318"}, {}, 601318},
        {"MarketType;Price", {0, 30.1}, {}, 1002415},
        {"FilterStr", {"600000,pfyh"}, {}, 0},
        {"FilterStr", {"600000,pfyh"}, {true, false}, 600000},
        {"FilterStr", {"6013"}, {false, true}, 601318},
        {"Price", {QVariant()}, {}, 1399001},
        {"CodeName", {QStringLiteral("中国平安")}, {}, 601318},
    };
    for (const Case& c : cases) {
        const bool found = ds.locate(c.fields, c.keys, c.options);
        EXPECT_EQ(found, c.code != 0) << c.fields;
        if (found) {
            EXPECT_EQ(ds.fieldByName("CodeNum").asInteger(), c.code) << c.fields;
        }
    }
    // Two fields need two keys.
    EXPECT_THROW(ds.locate("CodeNum;Price", {1}), DataSetError);
    EXPECT_EQ(ds.lookup("CodeNum", {1000001}, "CodeName").toString(), QStringLiteral("平安银行"));
    // A failed lookup gives an invalid QVariant, which can be told from a text that was found.
    EXPECT_FALSE(ds.lookup("CodeNum", {5}, "CodeName").isValid());
}

TEST(ClientDataSet, FilterExpressions)
{
    ClientDataSet ds = codeTable();
    ds.setFiltered(true);
    struct Case {
        const char* filter;
        bool caseInsensitive;
        QList<int> codes;
    };
    // The codes are listed in insertion order, since no index is set. Beyond plain comparisons,
    // the cases show that names and keywords work in any case, that a star at the end of a
    // compared text matches any ending, that a quoted number compares with an integer field, and
    // that a null price satisfies neither a greater-than nor a less-than.
    const Case cases[] = {
        {"CodeNum=3004645 or MarketType=60", false, {3004645}},
        {"MarketType=19 or MarketType=9", false, {1399001}},
        {"marketType =0  and (codenum >=1002000 and codenum <= 1002999)", false, {1002415}},
        {"MarketType in(0,9)", false, {1000001, 1399001, 1002415}},
        {"not(MarketType in (0, 9)) and Price > 10", false, {600000, 601318}},
        {"FilterStr Like '%60%*'", false, {600000, 601318}},
        {"FilterStr Like '%pa%*'", true, {1000001, 601318}},
        {"FilterStr Like '%pa%*'", false, {}},
        {"FilterStr = '6013*'", false, {601318}},
        {"CodeName = '中国平安'", false, {601318}},
        {"Price is null", false, {1399001}},
        {"Price is not null and Price <> 0 and Price < 12.25", false, {600000}},
        {"Price >= 12.25", false, {1000001, 601318, 1002415}},
        {"MarketType = '10'", false, {600000, 601318}},
        {"[CodeNum] = -1", false, {}},
        {"", false, {600000, 1000001, 1399001, 601318, 1002415, 3004645}},
    };
    for (const Case& c : cases) {
        // The filters with the same pattern in lower case differ only in this option: ignoring
        // case finds PAYH and ZGPA, otherwise nothing matches.
        ds.setFilterOptions({c.caseInsensitive, false});
        ds.setFilter(QString::fromUtf8(c.filter));
        EXPECT_EQ(codesInOrder(ds), c.codes) << c.filter;
    }

    ds.setFilter("MarketType = 10");
    ds.setRecNo(2);
    ds.edit();
    ds.fieldByName("MarketType").setAsInteger(0);
    ds.post();
    // Two records had market 10; the second was just moved to market 0.
    EXPECT_EQ(ds.recordCount(), 1) << "a posted record that no longer matches leaves the view";
    ds.setFiltered(false);
    // Filtering hides records without removing them, so all six are back.
    EXPECT_EQ(ds.recordCount(), 6);
}

TEST(ClientDataSet, FilterErrorsKeepThePreviousFilter)
{
    ClientDataSet ds = codeTable();
    ds.setFilter("MarketType = 10");
    ds.setFiltered(true);
    const char* bad[] = {"Missing = 1", "MarketType =", "MarketType = 'abc'", "(MarketType = 1", "MarketType ~ 1",
                         "CodeName = 'open", "MarketType in ()", "Price Like", "and"};
    for (const char* filter : bad) {
        EXPECT_THROW(ds.setFilter(QString::fromUtf8(filter)), DataSetError) << filter;
        // Two records match the filter set before the loop. Still seeing two after each refusal
        // shows that the old filter remains in force.
        EXPECT_EQ(ds.recordCount(), 2) << filter;
    }
}

TEST(ClientDataSet, StructuredFilters)
{
    ClientDataSet ds = codeTable();
    using Compare = FilterExpression::Compare;
    ds.setFilterExpression(FilterExpression::compare("MarketType", Compare::Equal, 10) ||
                           (FilterExpression::in("MarketType", {0}) && !FilterExpression::like("FilterStr", "0024*")));
    ds.setFiltered(true);
    // Both records of market 10 match. Of market 0 only 1000001 does, because the text of 1002415
    // starts with 0024 and is excluded.
    EXPECT_EQ(codesInOrder(ds), QList<int>({600000, 1000001, 601318}));
    // A quote in a value is data, never syntax.
    ds.setFilterExpression(FilterExpression::compare("CodeName", Compare::Equal, "x' or '1'='1"));
    EXPECT_EQ(ds.recordCount(), 0);
    ds.setFilterExpression(!FilterExpression());
    // An expression without conditions accepts every record, so its negation accepts none.
    EXPECT_EQ(ds.recordCount(), 0);
}

TEST(ClientDataSet, ContainsTakesEveryCharacterLiterally)
{
    ClientDataSet ds = codeTable();
    ds.setFilterOptions({.caseInsensitive = true});
    ds.setFiltered(true);
    const struct {
        const char* text;
        int count;
    } cases[] = {{"pa", 2}, {"1,p", 1}, {"%", 0}, {"*", 0}, {"_", 0}, {"'", 0}, {"", 6}};
    for (const auto& c : cases) {
        ds.setFilterExpression(FilterExpression::contains("FilterStr", QString::fromLatin1(c.text)));
        EXPECT_EQ(ds.recordCount(), c.count) << c.text;
    }
}

TEST(ClientDataSet, ChangeLogYieldsTheDelta)
{
    ClientDataSet ds = codeTable();
    ds.first();
    ds.edit();
    ds.fieldByName("Price").setAsFloat(11);
    ds.post();
    ds.edit();
    ds.fieldByName("Price").setAsFloat(11.5);
    ds.post();
    ds.appendRecord({7, "new", 1, "x", 1.0});
    ds.appendRecord({8, "gone", 1, "y", 1.0});
    // An appended record becomes the current one, so this deletes record 8.
    ds.deleteRecord();  // the inserted record 8 leaves no trace
    ds.locate("CodeNum", {601318});
    ds.deleteRecord();
    ds.locate("CodeNum", {1000001});
    ds.edit();
    ds.fieldByName("CodeName").setAsString("renamed");
    ds.post();
    ds.locate("CodeNum", {1000001});
    ds.deleteRecord();  // modified, then deleted: the original values remain

    const DataSetDelta delta = ds.delta();
    // Six records were touched in turn but only four changes remain: two edits of one record count
    // as one, and an insertion that was deleted again counts as none.
    ASSERT_EQ(delta.changes.size(), 4u);
    EXPECT_EQ(ds.changeCount(), 4);
    EXPECT_EQ(delta.changes[0].kind, RowChange::Kind::Modified);
    // The original is the price before the first edit, the current value the one after the last;
    // the 11 in between is not kept.
    EXPECT_EQ(delta.changes[0].original[4].toDouble(), 10.5);
    EXPECT_EQ(delta.changes[0].current[4].toDouble(), 11.5);
    EXPECT_EQ(delta.changes[1].kind, RowChange::Kind::Inserted);
    EXPECT_EQ(delta.changes[1].current[0].toInt(), 7);
    EXPECT_EQ(delta.changes[2].kind, RowChange::Kind::Deleted);
    EXPECT_EQ(delta.changes[2].original[0].toInt(), 601318);
    EXPECT_EQ(delta.changes[3].kind, RowChange::Kind::Deleted);
    // The rename made before the deletion does not show: the original is the name that was there
    // when logging began.
    EXPECT_EQ(delta.changes[3].original[1].toString(), QStringLiteral("平安银行"));

    ds.cancelUpdates();
    EXPECT_EQ(ds.changeCount(), 0);
    // Comparing whole packets also checks that the deleted records are back in their old places.
    EXPECT_EQ(ds.saveToPacket(), codeTable().saveToPacket()) << "every change undone, in place";

    ds.setLogChanges(false);
    ds.first();
    ds.deleteRecord();
    EXPECT_EQ(ds.changeCount(), 0);
    ds.setLogChanges(true);
    ds.emptyDataSet();
    // The deletion made without logging left five records, and emptying the table logs one
    // deletion for each.
    EXPECT_EQ(ds.changeCount(), 5);
    ds.mergeChangeLog();
    EXPECT_EQ(ds.changeCount(), 0);
}

TEST(ClientDataSet, MergingSomeChangesKeepsTheOthersLogged)
{
    ClientDataSet ds = codeTable();
    ds.first();
    ds.edit();
    ds.fieldByName("Price").setAsFloat(11);
    ds.post();
    ds.appendRecord({7, "new", 1, "x", 1.0});
    ds.locate("CodeNum", {601318});
    ds.deleteRecord();

    // The numbers are positions in the delta: 0 is the modified price and 2 the deletion, so the
    // insertion at 1 stays logged.
    ds.mergeChanges({0, 2});
    const DataSetDelta delta = ds.delta();
    ASSERT_EQ(delta.changes.size(), 1u);
    EXPECT_EQ(delta.changes[0].kind, RowChange::Kind::Inserted);
    EXPECT_EQ(delta.changes[0].current[0].toInt(), 7);

    // Only what is still logged can be undone, which is the insertion alone.
    ds.cancelUpdates();
    EXPECT_FALSE(ds.locate("CodeNum", {7})) << "the kept insertion is undone";
    EXPECT_FALSE(ds.locate("CodeNum", {601318})) << "the merged deletion stays";
    ASSERT_TRUE(ds.locate("CodeNum", {600000}));
    EXPECT_EQ(ds.fieldByName("Price").asFloat(), 11) << "the merged modification stays";
}

TEST(ClientDataSet, FilesAndFieldConversions)
{
    QTemporaryDir dir;
    ClientDataSet ds = codeTable();
    const QString path = dir.filePath("codes.cds");
    ASSERT_TRUE(ds.saveToFile(path));
    ClientDataSet loaded;
    loaded.loadFromFile(path);
    EXPECT_EQ(loaded.recordCount(), 6);
    // A missing file is an error on loading, whereas a failed save is reported by its return
    // value.
    EXPECT_THROW(loaded.loadFromFile(dir.filePath("missing.cds")), DataSetError);

    loaded.first();
    EXPECT_EQ(loaded.fieldByName("Price").asString(), "10.5");
    EXPECT_EQ(loaded.fieldByName("CodeNum").asString(), "600000");
    EXPECT_EQ(loaded.fieldByName("Price").asInteger(), 10) << "10.5 rounds half to even";
    // The name is no number and no truth value, so the conversions throw instead of giving 0 or
    // false.
    EXPECT_THROW(loaded.fieldByName("CodeName").asInteger(), DataSetError);
    EXPECT_THROW(loaded.fieldByName("CodeName").asBoolean(), DataSetError);
}

TEST(ClientDataSet, FailedFileSaveKeepsTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("codes.cds");
    ClientDataSet ds = codeTable();
    ASSERT_TRUE(ds.saveToFile(path));
    const QByteArray saved = ds.saveToPacket();
    // The extra record makes the new contents differ from the saved file, so a file replaced in
    // spite of the failure would show.
    ds.appendRecord({600036, QStringLiteral("招商银行"), 10, "600036,ZSYH", 33.3});
    {
        // The guard lives only in this block, so it is gone before the file is read back.
        const testsupport::FileSizeLimit fullDisk(16);
        EXPECT_FALSE(ds.saveToFile(path));
    }
    ClientDataSet loaded;
    loaded.loadFromFile(path);
    // The file must still hold the six records that were saved before the extra one was added.
    EXPECT_EQ(loaded.saveToPacket(), saved);
}
