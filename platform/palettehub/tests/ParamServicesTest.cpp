/*
 * Exercises TParamServices, which keeps parameters as rows of a ClientDataSet, with values held in
 * memory in front of the table and a file behind it. Tests write through the setters and then look
 * in up to three places: the getters, which may answer from memory; storedRow, which reads the
 * table; and a second store on the same path, which sees what was saved. Later tests cover damaged
 * files, the backup beside ZorUser.Suc4, and a subclass with its own opening and saving. The
 * fixture gives each test a fresh folder.
 */
#include "TestFiles.h"

#include "palettehub/ParamServices.h"

#include "ZorCompresse100/Suc4File.h"

#include "classlib/DataPacket.h"

#include <QBuffer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

using testsupport::readFile;
using testsupport::writeFile;

using classlib::ClientDataSet;
using classlib::FieldDef;
using classlib::FieldType;
using classlib::IndexDef;
using palettehub::TParamServices;
using palettehub::TPlugInParamType;

namespace {

// The type used here for rows that hold a plain value and no memo; the number comes back unchanged
// in the stored row.
constexpr auto ptSetting = TPlugInParamType(4);

// One row of a store as it is kept in its table.
struct StoredRow {
    QString section;
    QString name;
    int id;
    QString value;
    // Kept as a variant so that a null memo can be told from an empty one, which the getters both
    // show as an empty string.
    QVariant memo;
    QString desc;
    int type;
};

// Reads the table directly, so it shows what a row holds even when memory answers the getters with
// something else. The match is exact, unlike the store's own look-ups, so callers pass section and
// name with A to Z in lower case. Without a match the result is empty, and tests that dereference
// it count on the row being there.
std::optional<StoredRow> storedRow(TParamServices& store, const QString& section, const QString& name)
{
    ClientDataSet& data = store.GetData();
    if (!data.locate(QStringLiteral("ParamSection;ParamName"), {section, name}))
        return std::nullopt;
    return StoredRow{data.fieldByName("ParamSection").asString(), data.fieldByName("ParamName").asString(),
                     data.fieldByName("ParamID").asInteger(),     data.fieldByName("ParamValue").asString(),
                     data.fieldByName("ParamMemo").value(),       data.fieldByName("ParamDesc").asString(),
                     data.fieldByName("ParamType").asInteger()};
}

// Reads a blob into a fresh buffer. The bytes alone cannot tell a missing parameter from an empty
// memo, hence the optional flag.
QByteArray streamBytes(TParamServices& store, const QString& section, const QString& name, bool* found = nullptr)
{
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    const bool read = store.ReadBlobParamValue(section, name, buffer);
    if (found)
        *found = read;
    return buffer.data();
}

class ParamServicesTest : public ::testing::Test {
protected:
    QString path(const QString& name) const { return dir_.filePath(name); }

    QTemporaryDir dir_;
};

}  // namespace

// ---- Layout and numbering -----------------------------------------------------------

TEST_F(ParamServicesTest, StoreFromNothingHasTheParameterTable)
{
    TParamServices store(path("Zor.Suc4"));
    const ClientDataSet& data = store.GetData();

    const QList<FieldDef> fields = {
        {"ParamSection", FieldType::String, 20, true}, {"ParamName", FieldType::String, 50, true},
        {"ParamID", FieldType::Integer, 0, true},      {"ParamValue", FieldType::String, 255, false},
        {"ParamMemo", FieldType::Blob, 0, false},      {"ParamDesc", FieldType::String, 255, false},
        {"ParamType", FieldType::Integer, 0, false},
    };
    // The name index is the active one from the start, and look-ups by section and name go with
    // it.
    const QList<IndexDef> indexes = {
        {"ParamNameIndex", {"ParamSection", "ParamName"}},
        {"ParamIDIndex", {"ParamID"}},
    };
    EXPECT_EQ(data.fieldDefs(), fields);
    EXPECT_EQ(data.indexDefs(), indexes);
    EXPECT_EQ(data.indexName(), "ParamNameIndex");
    EXPECT_FALSE(data.logChanges());
    EXPECT_TRUE(data.isEmpty());
    EXPECT_FALSE(QFile::exists(path("Zor.Suc4"))) << "nothing is written before the first save";
}

TEST_F(ParamServicesTest, FreshStoreNumbersFromOneAndReopenedStoreContinuesAtItsRowCount)
{
    {
        TParamServices store(path("Zor.Suc4"));
        store.SetParamValue("A", "one", "1", false);
        store.SetParamValue("A", "two", "2", false);
        store.SetParamValue("A", "three", "3", false);
        EXPECT_EQ(storedRow(store, "a", "one")->id, 1);
        EXPECT_EQ(storedRow(store, "a", "three")->id, 3);
        ASSERT_TRUE(store.SaveToFile());
    }
    TParamServices reopened(path("Zor.Suc4"));
    reopened.SetParamValue("A", "four", "4", false);
    // A reopened store goes on from its row count: three rows were loaded, so "four" gets 3, the
    // number "three" already has. ParamID therefore does not identify a row across sessions;
    // section and name do.
    EXPECT_EQ(storedRow(reopened, "a", "four")->id, 3);
}

// ---- Look-ups -----------------------------------------------------------------------

TEST_F(ParamServicesTest, LookUpsIgnoreAsciiLetterCaseOnly)
{
    struct Case {
        const char* section;
        const char* name;
        const char* lookupSection;
        const char* lookupName;
        bool found;
    };
    // In the fourth row the Latin letters differ in case and the Greek ones do not, so it is
    // found; in the fifth the Greek letters differ too, and it is not.
    const Case cases[] = {
        {"MainSys", "ProductCode", "mainsys", "PRODUCTCODE", true},
        {"MainSys", "ProductCode", "MAINSYS", "productcode", true},
        {"主系统", "Level2Ok", "主系统", "level2OK", true},
        {"ΔeltaGroup", "Ωmega", "ΔELTAgroup", "Ωmega", true},
        {"ΔeltaGroup", "Ωmega", "δeltaGroup", "ωmega", false},  // only A to Z fold
        {"MainSys", "ProductCode", "MainSys", "ProductCod", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1/%2 as %3/%4").arg(c.section, c.name, c.lookupSection, c.lookupName).toStdString());
        // The same path serves all cases because nothing is saved, so each store starts empty.
        TParamServices store(path("Zor.Suc4"));
        store.SetParamValue(c.section, c.name, "value", "desc", false);

        EXPECT_EQ(store.IsExists(c.lookupSection, c.lookupName), c.found);
        EXPECT_EQ(store.GetParamValue(c.lookupSection, c.lookupName), c.found ? "value" : "");
        EXPECT_EQ(store.GetParamDesc(c.lookupSection, c.lookupName), c.found ? "desc" : "");
    }
}

TEST_F(ParamServicesTest, RowsHoldSectionAndNameInAsciiLowerCase)
{
    TParamServices store(path("Zor.Suc4"));
    store.SetParamValue("MainSys", "ProductCode", "ZOR", false);
    store.RegisterParam("代理设置", "UseProxy", ptSetting, "0", "");

    EXPECT_TRUE(storedRow(store, "mainsys", "productcode"));
    EXPECT_TRUE(storedRow(store, "代理设置", "useproxy"));
    // The spelling passed to the setter is lost: the table has the folded form, and an exact
    // search for the original finds nothing.
    EXPECT_FALSE(storedRow(store, "MainSys", "ProductCode"));
}

// ---- Registering and setting ---------------------------------------------------------

TEST_F(ParamServicesTest, RegisterParamAddsOnceAndSavesAtOnce)
{
    TParamServices store(path("Zor.Suc4"));
    EXPECT_TRUE(store.RegisterParam("Login", "Remember", ptSetting, "1", "remember the password"));
    EXPECT_TRUE(QFile::exists(path("Zor.Suc4")));

    // The second call differs in value, type and description, yet none of it reaches the row.
    // Registering supplies a default and does not overwrite what is already there, whatever the
    // letter case of the key.
    EXPECT_FALSE(store.RegisterParam("LOGIN", "remember", palettehub::ptValue, "0", "other"));
    const StoredRow row = *storedRow(store, "login", "remember");
    EXPECT_EQ(row.value, "1");
    EXPECT_EQ(row.desc, "remember the password");
    EXPECT_EQ(row.type, 4);
    // A plain type leaves the memo null rather than empty.
    EXPECT_FALSE(row.memo.isValid());

    TParamServices reopened(path("Zor.Suc4"));
    EXPECT_EQ(reopened.GetParamValue("Login", "Remember"), "1");
}

TEST_F(ParamServicesTest, RegisterParamOfTypeTwelveKeepsTheValueAsMemoToo)
{
    TParamServices store(path("Zor.Suc4"));
    // This type writes "a,b,c" to both ParamValue and ParamMemo. The plain parameter below gets
    // the value alone, and reading its null memo gives an empty string.
    store.RegisterParam("S", "withMemo", palettehub::ptValueAndMemo, "a,b,c", "");
    store.RegisterParam("S", "plain", ptSetting, "a,b,c", "");

    EXPECT_EQ(store.ReadMemoParamValue("S", "withMemo"), "a,b,c");
    EXPECT_EQ(store.ReadMemoParamValue("S", "plain"), "");
    EXPECT_EQ(store.GetParamValue("S", "withMemo"), "a,b,c");
}

// A value stored as empty counts as not set, so a caller of GetParamValueDef cannot tell the two
// apart.
TEST_F(ParamServicesTest, GetParamValueDefReplacesMissingAndEmptyValues)
{
    TParamServices store(path("Zor.Suc4"));
    store.SetParamValue("S", "empty", "", false);
    store.SetParamValue("S", "set", "7", false);

    struct Case {
        const char* name;
        const char* expected;
    };
    const Case cases[] = {{"missing", "dflt"}, {"empty", "dflt"}, {"set", "7"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(store.GetParamValueDef("S", c.name, "dflt"), c.expected);
    }
}

TEST_F(ParamServicesTest, SetParamValueInsertsTypeEightAndKeepsTheDescriptionWhenGivenNone)
{
    TParamServices store(path("Zor.Suc4"));
    store.SetParamValue("Proxy", "Address", "10.0.0.1", "proxy host", false);
    EXPECT_EQ(storedRow(store, "proxy", "address")->type, 8);

    // The overload without a description leaves the stored one alone, while the one below replaces
    // it. Both update the existing row instead of adding another.
    store.SetParamValue("Proxy", "Address", "10.0.0.2", false);
    EXPECT_EQ(store.GetParamDesc("Proxy", "Address"), "proxy host");
    store.SetParamValue("Proxy", "Address", "10.0.0.3", "new description", false);
    EXPECT_EQ(store.GetParamDesc("Proxy", "Address"), "new description");
    EXPECT_EQ(storedRow(store, "proxy", "address")->value, "10.0.0.3");
}

TEST_F(ParamServicesTest, SaveFlagDecidesWhetherChangedAndAddedValuesReachTheFile)
{
    for (const bool save : {false, true}) {
        SCOPED_TRACE(save);
        // One file per flag, so the saved run cannot leave rows behind for the unsaved one.
        const QString file = path(save ? "saved.Suc4" : "unsaved.Suc4");
        {
            TParamServices store(file);
            store.SetParamValue("S", "existing", "old", true);
        }
        {
            TParamServices store(file);
            store.SetParamValue("S", "existing", "new", save);
            store.SetParamValue("S", "added", "1", save);
        }
        TParamServices reopened(file);
        // Closing a store does not write pending changes. With the flag off, the reopened file
        // still has "old" and no trace of the added row.
        EXPECT_EQ(reopened.GetParamValue("S", "existing"), save ? "new" : "old");
        EXPECT_EQ(reopened.IsExists("S", "added"), save);
    }
}

// ---- Memory parameters ------------------------------------------------------------------

TEST_F(ParamServicesTest, MemoryParametersAnswerBeforeTheTableAndStayOutOfTheFile)
{
    TParamServices store(path("Zor.Suc4"));
    store.SetParamValue("S", "stored", "in table", true);
    // Shares its key, apart from letter case, with the row above. The memory value hides the row
    // from GetParamValue but does not change it, as the reopened store shows.
    store.SetMemParamValue("S", "Stored", "in memory");
    store.SetMemParamValue("Run", "Session", "42");

    EXPECT_EQ(store.GetParamValue("s", "STORED"), "in memory");
    EXPECT_EQ(store.GetParamValue("RUN", "session"), "42");
    // IsExists looks at the table, so it says no to a parameter GetParamValue has just answered.
    EXPECT_FALSE(store.IsExists("Run", "Session"));
    ASSERT_TRUE(store.SaveToFile());

    TParamServices reopened(path("Zor.Suc4"));
    EXPECT_EQ(reopened.GetParamValue("S", "stored"), "in table");
    EXPECT_EQ(reopened.GetParamValue("Run", "Session"), "");
}

TEST_F(ParamServicesTest, ValuesReadOnceAreAnsweredFromMemory)
{
    TParamServices store(path("Zor.Suc4"));
    store.SetParamValue("S", "cached", "first", false);
    // This read matters for the rest of the test: it is what puts the value into memory.
    ASSERT_EQ(store.GetParamValue("S", "cached"), "first");

    store.WriteMemoParamValue("S", "cached", "memo write");  // leaves memory alone
    // Writing a memo to an existing row also sets ParamValue, so from here on the table and memory
    // disagree until SetParamValue brings them together.
    EXPECT_EQ(storedRow(store, "s", "cached")->value, "memo write");
    EXPECT_EQ(store.GetParamValue("S", "cached"), "first");

    store.SetParamValue("s", "CACHED", "second", false);  // updates memory
    EXPECT_EQ(store.GetParamValue("S", "cached"), "second");
}

// For this type GetParamValue takes its answer from the memo, while SetParamValue changes
// ParamValue and, if the key has been read before, the copy in memory. After a read, "new value"
// therefore comes back from memory. Without one, the getter goes to the row and finds the
// untouched "memo text".
TEST_F(ParamServicesTest, MemoValuedParameterAfterSetParamValue)
{
    struct Case {
        const char* title;
        bool readBefore;
        const char* expected;
    };
    const Case cases[] = {
        {"cached before the change", true, "new value"},
        {"not cached before the change", false, "memo text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // The flag turns into 1.Suc4 or 0.Suc4. Separate files are needed because RegisterParam
        // saves at once, and a shared one would bring the first case's row into the second.
        TParamServices store(path(QStringLiteral("%1.Suc4").arg(c.readBefore)));
        store.RegisterParam("S", "MemoValued", palettehub::ptMemoValue, "value text", "");
        store.WriteMemoParamValue("S", "MemoValued", "memo text");
        // No read has happened yet, so this must not put the key into memory; otherwise the read
        // below would give "value text" instead of the memo.
        store.SetParamValue("S", "MemoValued", "value text", false);
        if (c.readBefore) {
            EXPECT_EQ(store.GetParamValue("S", "MemoValued"), "memo text");
        }

        store.SetParamValue("S", "MemoValued", "new value", false);
        EXPECT_EQ(store.GetParamValue("S", "MemoValued"), c.expected);
    }
}

TEST_F(ParamServicesTest, MemoryParametersStayConsistentUnderConcurrentUse)
{
    TParamServices store(path("Zor.Suc4"));
    constexpr int threads = 4;
    constexpr int keys = 200;
    // The rows are all in the table before the threads start, so the threads themselves add none.
    for (int k = 0; k < keys; ++k)
        store.SetParamValue("T", QString::number(k), "table", false);

    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        // t is captured by value, as the loop moves on while the thread is running.
        workers.emplace_back([&store, t] {
            for (int k = 0; k < keys; ++k) {
                // All threads read the same section, so they meet on the same keys, while each one
                // writes to a section of its own named by its number. No write replaces another's,
                // and the result can be worked out: thread 2 stores 2 * 200 + 37 = 437 under key
                // 37.
                store.GetParamValue("T", QString::number(k));
                store.SetMemParamValue(QString::number(t), QString::number(k), QString::number(t * keys + k));
            }
        });
    }
    for (std::thread& worker : workers)
        worker.join();

    for (int t = 0; t < threads; ++t) {
        // A step of 37 samples six keys per thread, from 0 to 185.
        for (int k = 0; k < keys; k += 37)
            EXPECT_EQ(store.GetParamValue(QString::number(t), QString::number(k)), QString::number(t * keys + k));
    }
    EXPECT_EQ(store.GetParamValue("T", "5"), "table");
}

// ---- Blobs and memos -----------------------------------------------------------------

TEST_F(ParamServicesTest, BlobRoundTripsBytesAndEmptiesTheTargetStream)
{
    TParamServices store(path("Zor.Suc4"));
    // The length is given because the data begins with a zero byte, where a plain C string would
    // end. The 18 bytes are four leading ones, 13 characters of text and a closing zero.
    const QByteArray bytes("\x00\x01\xff\xfe menu packet \x00", 18);
    QBuffer source;
    source.setData(bytes);
    source.open(QIODevice::ReadOnly);
    source.seek(5);  // read from the start whatever the position
    ASSERT_TRUE(store.WriteBlobParamValue("MainSys", "MenuTemplate", source, false));
    EXPECT_EQ(storedRow(store, "mainsys", "menutemplate")->type, 7);

    QBuffer target;
    // Longer than the blob and positioned in the middle, so old bytes would be left over if the
    // stream were not emptied and written from its start.
    target.setData("previous contents that are longer than the blob");
    target.open(QIODevice::ReadWrite);
    target.seek(10);
    EXPECT_TRUE(store.ReadBlobParamValue("mainsys", "MENUTEMPLATE", target));
    EXPECT_EQ(target.data(), bytes);
}

// Both cases return false but treat the stream differently: without a row it keeps its contents,
// while a row with a null memo empties it. A caller cannot rely on the stream being unchanged
// after false.
TEST_F(ParamServicesTest, ReadBlobParamValueOfMissingOrNullMemo)
{
    TParamServices store(path("Zor.Suc4"));
    store.RegisterParam("S", "noMemo", ptSetting, "1", "");

    QBuffer untouched;
    untouched.setData("keep");
    untouched.open(QIODevice::ReadWrite);
    EXPECT_FALSE(store.ReadBlobParamValue("S", "missing", untouched));
    EXPECT_EQ(untouched.data(), "keep");

    QBuffer emptied;
    emptied.setData("drop");
    emptied.open(QIODevice::ReadWrite);
    EXPECT_FALSE(store.ReadBlobParamValue("S", "noMemo", emptied));
    EXPECT_EQ(emptied.data(), "");
}

TEST_F(ParamServicesTest, WriteBlobParamValueReplacesAnExistingMemoAndSavesOnlyWhenAsked)
{
    TParamServices store(path("Zor.Suc4"));
    QBuffer first;
    first.setData("first");
    first.open(QIODevice::ReadOnly);
    store.WriteBlobParamValue("S", "Blob", first, false);
    EXPECT_FALSE(QFile::exists(path("Zor.Suc4")));

    QBuffer second;
    second.setData("second");
    second.open(QIODevice::ReadOnly);
    store.WriteBlobParamValue("S", "Blob", second, true);
    EXPECT_EQ(streamBytes(store, "S", "Blob"), "second");
    // The second write went to the same row, which keeps its number.
    EXPECT_EQ(storedRow(store, "s", "blob")->id, 1);

    TParamServices reopened(path("Zor.Suc4"));
    EXPECT_EQ(streamBytes(reopened, "S", "Blob"), "second");
}

TEST_F(ParamServicesTest, WriteMemoParamValueInsertsAndSavesOrUpdatesWithoutSaving)
{
    // Eight characters repeated 200 times make 1600, far beyond the 255 of ParamValue, so the text
    // fits in the memo alone.
    const QString longText = QStringLiteral("配色皮肤文件表,").repeated(200);
    TParamServices store(path("Zor.Suc4"));
    store.WriteMemoParamValue("MainSys", "Themes", longText);

    const StoredRow inserted = *storedRow(store, "mainsys", "themes");
    EXPECT_EQ(inserted.type, 7);
    // A new row gets an empty ParamValue, while the update further down writes the text to
    // ParamValue as well as to the memo.
    EXPECT_EQ(inserted.value, "");
    EXPECT_EQ(store.ReadMemoParamValue("MAINSYS", "themes"), longText);
    // A second store on the same path proves that the insert reached the file, although no save
    // was asked for.
    EXPECT_EQ(TParamServices(path("Zor.Suc4")).ReadMemoParamValue("MainSys", "Themes"), longText);

    // Taken before the update, to compare the file byte for byte afterwards.
    const QByteArray savedFile = readFile(path("Zor.Suc4"));
    store.WriteMemoParamValue("MainSys", "Themes", "a,b");
    EXPECT_EQ(store.ReadMemoParamValue("MainSys", "Themes"), "a,b");
    EXPECT_EQ(storedRow(store, "mainsys", "themes")->value, "a,b");
    EXPECT_EQ(readFile(path("Zor.Suc4")), savedFile) << "an update is not saved";
}

// ---- Files --------------------------------------------------------------------------

TEST_F(ParamServicesTest, StoreRoundTripsThroughSuc4AndPlainPacketFiles)
{
    struct Case {
        const char* fileName;
        bool suc4;
    };
    // The extension picks the format in either letter case: Suc4 for the first two, a plain data
    // packet for any other name such as Params.dat.
    const Case cases[] = {{"Zor.Suc4", true}, {"Params.SUC4", true}, {"Params.dat", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fileName);
        const QString file = path(c.fileName);
        {
            TParamServices store(file);
            store.RegisterParam("主系统", "产品名称", ptSetting, "证券交易终端", "产品的名称");
            store.WriteMemoParamValue("主系统", "系统插件表", "QuoteStore,L2QuoteStore");
            QBuffer blob;
            blob.setData(QByteArray("\x00\x10\x20", 3));
            blob.open(QIODevice::ReadOnly);
            store.WriteBlobParamValue("主系统", "菜单模板", blob, false);
            ASSERT_TRUE(store.SaveToFile());
        }

        ClientDataSet onDisk;
        // Reads the file without the store. The Suc4 loader has to refuse the plain packet, which
        // then must load through the data set itself.
        EXPECT_EQ(ZorCompresse100::LoadFromSuc4(onDisk, file), c.suc4);
        if (!c.suc4) {
            EXPECT_NO_THROW(onDisk.loadFromFile(file));
        }
        EXPECT_EQ(onDisk.recordCount(), 3);

        TParamServices reopened(file);
        EXPECT_EQ(reopened.GetParamValue("主系统", "产品名称"), "证券交易终端");
        EXPECT_EQ(reopened.GetParamDesc("主系统", "产品名称"), "产品的名称");
        EXPECT_EQ(reopened.ReadMemoParamValue("主系统", "系统插件表"), "QuoteStore,L2QuoteStore");
        EXPECT_EQ(streamBytes(reopened, "主系统", "菜单模板"), QByteArray("\x00\x10\x20", 3));
        // The name index is active again after loading, ready for look-ups.
        EXPECT_EQ(reopened.GetData().indexName(), "ParamNameIndex");
    }
}

TEST_F(ParamServicesTest, LoadedFileKeepsItsFieldsAndGainsTheMissingIndexes)
{
    ClientDataSet older;
    // A layout unlike the one a new store makes: ParamName has 20 characters instead of 50, there
    // is an additional field, and the name index is missing.
    older.setFieldDefs({{"ParamSection", FieldType::String, 20, true},
                        {"ParamName", FieldType::String, 20, true},
                        {"ParamID", FieldType::Integer, 0, true},
                        {"ParamValue", FieldType::String, 255},
                        {"ParamMemo", FieldType::Blob},
                        {"ParamDesc", FieldType::String, 255},
                        {"ParamType", FieldType::Integer},
                        {"Extra", FieldType::Float}});
    older.addIndex({"ParamIDIndex", {"ParamID"}, true});
    older.appendRecord({"login", "user", 0, "trader", QVariant(), "", 8, 1.5});
    ASSERT_TRUE(ZorCompresse100::SaveToSuc4(older, path("Old.Suc4")));

    TParamServices store(path("Old.Suc4"));
    const ClientDataSet& data = store.GetData();
    EXPECT_EQ(data.fieldDefs(), older.fieldDefs());
    // The index from the file keeps its place and its flag, and the missing one is added after it.
    // Nothing is converted to the standard layout.
    const QList<IndexDef> indexes = {{"ParamIDIndex", {"ParamID"}, true},
                                     {"ParamNameIndex", {"ParamSection", "ParamName"}}};
    EXPECT_EQ(data.indexDefs(), indexes);
    EXPECT_EQ(store.GetParamValue("Login", "User"), "trader");
}

TEST_F(ParamServicesTest, MissingOrDamagedFileGivesAnEmptyStoreAndStaysUntilTheNextSave)
{
    ClientDataSet foreign;
    // A valid packet whose table is of no use to the store, so a file can load without error and
    // still has to be turned down for its fields.
    foreign.setFieldDefs({{"Caption", FieldType::String, 40}});
    foreign.appendRecord({"no parameter fields"});

    struct Case {
        const char* fileName;
        std::optional<QByteArray> contents;  // none: no file
    };
    const Case cases[] = {
        {"Missing.Suc4", std::nullopt},
        {"Garbage.Suc4", "this is not an encrypted table"},
        {"Empty.Suc4", ""},
        {"Garbage.dat", "this is not a data packet"},
        {"Foreign.dat", foreign.saveToPacket()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fileName);
        const QString file = path(c.fileName);
        if (c.contents)
            writeFile(file, *c.contents);

        TParamServices store(file);
        EXPECT_TRUE(store.GetData().isEmpty());
        // Seven is the field count of the standard layout, so the store has built its own table
        // and taken nothing from the file.
        EXPECT_EQ(store.GetData().fieldCount(), 7);
        EXPECT_EQ(QFile::exists(file), c.contents.has_value());
        // Opening does not write: whatever was in the file can still be recovered until something
        // is saved.
        EXPECT_EQ(readFile(file), c.contents.value_or(QByteArray())) << "the damaged file stays as it was";

        store.SetParamValue("S", "n", "v", true);
        // Numbering starts afresh at 1, and this first save replaces the unreadable contents with
        // a file that opens again.
        EXPECT_EQ(storedRow(store, "s", "n")->id, 1);
        EXPECT_EQ(TParamServices(file).GetParamValue("S", "n"), "v");
    }
}

TEST_F(ParamServicesTest, FailedSaveIsReportedOrIgnoredAsEachOperationSays)
{
    // The folder does not exist, so writing the file has to fail.
    const QString file = path("NoSuchFolder/Zor.Suc4");
    TParamServices store(file);
    store.SetParamValue("S", "n", "v", false);
    EXPECT_FALSE(store.SaveToFile());
    // True means that the row was added, not that it was saved; only SaveToFile reports the
    // failure here.
    EXPECT_TRUE(store.RegisterParam("S", "r", ptSetting, "1", ""));
    EXPECT_NO_THROW(store.WriteMemoParamValue("S", "memo", "text"));
    EXPECT_EQ(store.ReadMemoParamValue("S", "memo"), "text");
}

TEST_F(ParamServicesTest, SetIndexChangesTheOrderOfTheTable)
{
    TParamServices store(path("Zor.Suc4"));
    // Chosen so that the two orders differ: by number "b" comes first with 1, by name "a" does.
    store.SetParamValue("b", "x", "1", false);
    store.SetParamValue("a", "y", "2", false);

    store.SetIndex("ParamIDIndex");
    ClientDataSet& data = store.GetData();
    data.first();
    EXPECT_EQ(data.fieldByName("ParamSection").asString(), "b");

    store.SetIndex("ParamNameIndex");
    data.first();
    EXPECT_EQ(data.fieldByName("ParamSection").asString(), "a");
    // Look-ups still work after the switch there and back.
    EXPECT_EQ(store.GetParamValue("B", "X"), "1");
}

// ---- The per-user file and its backup -----------------------------------------------

TEST_F(ParamServicesTest, PerUserFileIsBackedUpWhenTheStoreCloses)
{
    {
        TParamServices store(path("ZorUser.Suc4"));
        store.SetParamValue("Login", "User", "first", true);
    }
    // A backup needs a file that was already there when the store opened, so the first session
    // leaves none, even though it saved.
    EXPECT_FALSE(QFile::exists(path("ZorUser.bak"))) << "the file did not exist when the store opened it";
    {
        TParamServices store(path("ZorUser.Suc4"));
        store.SetParamValue("Login", "User", "second", true);
    }
    ASSERT_TRUE(QFile::exists(path("ZorUser.bak")));
    // The backup equals the file as last saved, with "second" in it, so the copy is made on
    // closing and not on opening.
    EXPECT_EQ(readFile(path("ZorUser.bak")), readFile(path("ZorUser.Suc4")));
}

TEST_F(ParamServicesTest, EmptyPerUserFileOpensWithTheRowsOfItsBackup)
{
    {
        TParamServices store(path("ZorUser.Suc4"));
        store.SetParamValue("Login", "User", "trader", true);
    }
    {
        TParamServices store(path("ZorUser.Suc4"));  // makes the backup on closing
    }
    const QByteArray backup = readFile(path("ZorUser.bak"));
    // Leaves a file of zero length, which is the case that brings the backup into play.
    writeFile(path("ZorUser.Suc4"), QByteArray(""));

    TParamServices store(path("ZorUser.Suc4"));
    EXPECT_EQ(store.GetParamValue("Login", "User"), "trader");
    // The backup is copied over the empty file itself, not just read into the table, so the file
    // is whole again before any save.
    EXPECT_EQ(readFile(path("ZorUser.Suc4")), backup);
}

TEST_F(ParamServicesTest, PerUserFileEmptiedWhileOpenLeavesTheBackupAlone)
{
    {
        TParamServices store(path("ZorUser.Suc4"));
        store.SetParamValue("Login", "User", "trader", true);
    }
    {
        TParamServices store(path("ZorUser.Suc4"));
    }
    const QByteArray backup = readFile(path("ZorUser.bak"));
    ASSERT_FALSE(backup.isEmpty());
    {
        TParamServices store(path("ZorUser.Suc4"));
        // Emptied behind the open store's back. Closing would normally refresh the backup, but
        // copying an empty file would destroy the one good copy, so it has to be skipped.
        writeFile(path("ZorUser.Suc4"), QByteArray(""));
    }
    EXPECT_EQ(readFile(path("ZorUser.bak")), backup);
}

TEST_F(ParamServicesTest, OtherFilesNeverMakeOrReadABackup)
{
    // None of these is exactly ZorUser: one is shorter, one differs in letter case, one has a
    // digit more. The match is on the full name and minds case, unlike the extension.
    for (const char* name : {"Zor", "zoruser", "ZorUser2"}) {
        SCOPED_TRACE(name);
        const QString file = path(QStringLiteral("%1.Suc4").arg(QLatin1String(name)));
        const QString bak = path(QStringLiteral("%1.bak").arg(QLatin1String(name)));
        {
            TParamServices store(file);
            store.SetParamValue("S", "n", "v", true);
        }
        {
            TParamServices store(file);
        }
        EXPECT_FALSE(QFile::exists(bak));

        // Plants a usable backup, so an empty store below shows that it was ignored and not merely
        // absent.
        ASSERT_TRUE(QFile::copy(file, bak));
        writeFile(file, QByteArray(""));
        EXPECT_TRUE(TParamServices(file).GetData().isEmpty());
        EXPECT_EQ(readFile(file), "");
    }
}

// ---- Subclasses ----------------------------------------------------------------------

namespace {

// A store kept elsewhere than in a file, as the database-backed stores are.
class MemoryBackedStore : public TParamServices {
public:
    // The array belongs to the caller and has to outlive the store, which writes to it on each
    // successful save.
    explicit MemoryBackedStore(QByteArray* saved, bool failSaves = false) : saved_(saved), failSaves_(failSaves)
    {
        // Virtual calls do not reach further derived classes from a constructor; the qualified
        // name says plainly that this class's own version runs.
        MemoryBackedStore::SetFileName("params.Suc2");
    }

    // Does the whole job of opening: it sets up fields, indexes and rows, selects the index and
    // sets the next number. Fields come first because the index and the record refer to them, and
    // SetIndex needs the index to exist.
    void SetFileName(const QString& fileName) override
    {
        FFileName = fileName;
        FData.setFieldDefs({{"ParamSection", FieldType::String, 20, true},
                            {"ParamName", FieldType::String, 20, true},
                            {"ParamID", FieldType::Integer, 0, true},
                            {"ParamValue", FieldType::String, 255},
                            {"ParamMemo", FieldType::Blob},
                            {"ParamDesc", FieldType::String, 255},
                            {"ParamType", FieldType::Integer}});
        FData.addIndex({"ParamNameIndex", {"ParamSection", "ParamName"}});
        FData.appendRecord({"main", "code", 10, "ZOR", QVariant(), "", 8});
        FData.setLogChanges(false);
        SetIndex("ParamNameIndex");
        // One above the 10 of the row just added, since numbering is left to the subclass when it
        // fills the table itself.
        FNextID = 11;
    }

    // Reports failure by throwing instead of returning false, which is how the tests tell
    // operations that swallow a save error from those that pass it on.
    bool inSaveToFile() override
    {
        if (failSaves_)
            throw std::runtime_error("database is locked");
        *saved_ = FData.saveToPacket();
        return true;
    }

private:
    QByteArray* saved_;
    bool failSaves_;
};

}  // namespace

TEST_F(ParamServicesTest, SubclassesOpenAndSaveTheirOwnWay)
{
    QByteArray saved;
    MemoryBackedStore store(&saved);
    EXPECT_EQ(store.GetParamValue("Main", "Code"), "ZOR");

    store.SetParamValue("Main", "Name", "Terminal", true);
    // The number comes from FNextID as the subclass left it, not from the row count, which would
    // give another value.
    EXPECT_EQ(storedRow(store, "main", "name")->id, 11);
    ClientDataSet written;
    written.loadFromPacket(saved);
    // The packet holds the row the subclass began with and the added one, so a save hands over the
    // whole table and not just the change.
    EXPECT_EQ(written.recordCount(), 2);
}

TEST_F(ParamServicesTest, SubclassSaveErrorsAreIgnoredOnlyByBlobAndMemoWrites)
{
    QByteArray saved;
    MemoryBackedStore store(&saved, true);
    QBuffer blob;
    blob.setData("bytes");
    blob.open(QIODevice::ReadOnly);

    EXPECT_NO_THROW(store.WriteBlobParamValue("S", "blob", blob, true));
    EXPECT_NO_THROW(store.WriteMemoParamValue("S", "memo", "text"));
    // SetParamValue lets the exception through, so callers that save this way have to be ready for
    // it.
    EXPECT_THROW(store.SetParamValue("S", "value", "v", true), std::runtime_error);
    EXPECT_EQ(store.ReadMemoParamValue("S", "memo"), "text");
    // The exception does not undo the change: table and file differ until a later save succeeds.
    EXPECT_EQ(store.GetParamValue("S", "value"), "v") << "the row was posted before the save failed";
}
