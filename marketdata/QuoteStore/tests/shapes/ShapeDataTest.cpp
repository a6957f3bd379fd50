/*
 * Checks candlestick shape data from the text files to the module's answers. A fixture points the
 * data path at a temporary folder and installs a recording log; tests write a GBK table,
 * Config/klineshape.txt, and then parse streams against it, either directly or through a store
 * that knows three codes. The table supplies the names, spans and label places that the streams
 * leave out, so it has to be written before they are decoded. Search lists come from a zip archive
 * and saved shapes from SaveShape.dat, both in the same folder.
 */
#include "QuoteStore/shapes/detail/ShapeData.h"

#include "QuoteStore/module/QuoteStore.h"
#include "QuoteStore/quotes/BaseData.h"

#include "ModuleTestSupport.h"
#include "TestCodes.h"
#include "ServiceFakes.h"

#include "ZorCompresse100/ZipArchive.h"
#include "classlib/Gbk.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <thread>

#include <gtest/gtest.h>

namespace {

using namespace QuoteStore;

using quotestoretest::Shanghai;
constexpr int HongKong = 3000700;
using quotestoretest::ShanghaiIndex;

// Id 12 has a twelve-character name; id 7 spans no known number of bars.
const QString DefaultTable = QStringLiteral(
    "20240101\r\n"
    "12,十二个字符的形态名称甲乙,5,1,\"first text\",\"second text\"\r\n"
    "7,长名,255,0,甲,乙\r\n"
    "3,锤头线,0,0,下影长,见底\r\n");

class ShapeFilesTest : public ::testing::Test {
protected:
    // WriteFile opens files without creating folders, so Config has to exist before a test writes
    // anything.
    ShapeFilesTest() { QDir(dir_.path()).mkpath(QStringLiteral("Config")); }

    QString File(const QString& name) const { return dir_.filePath(QStringLiteral("Config/") + name); }

    void WriteFile(const QString& name, const QByteArray& bytes) const
    {
        QFile file(File(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
    void WriteTable(const QString& text = DefaultTable) const { WriteFile(QStringLiteral("klineshape.txt"), classlib::toGbk(text)); }

    QByteArray ReadFile(const QString& name) const
    {
        QFile file(File(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    TKlineShape LoadedTable() const
    {
        TKlineShape table;
        EXPECT_TRUE(table.LoadTable(File(QStringLiteral("klineshape.txt"))));
        return table;
    }

    QTemporaryDir dir_;
    std::shared_ptr<servicefakes::RecordingDebug> debug_ = std::make_shared<servicefakes::RecordingDebug>();
    servicefakes::Assigned<ZorPlugInterface::IDebugServers> assignedDebug_{ZorPlugInterface::DebugServers, debug_};
    // Needs dir_ to be declared earlier, as the folder's path is read while this member is built.
    // Members are destroyed in reverse order, so this one goes before the folder is deleted.
    servicefakes::Assigned<ZorPlugInterface::ISysWorkDataPath> assignedPaths_{
        ZorPlugInterface::SysWorkDataPath, std::make_shared<servicefakes::FolderWorkPaths>(dir_.path())};
};

// ---- The shape table ----------------------------------------------------------

TEST_F(ShapeFilesTest, TheTableReadsItsDateAndSixFieldLinesAndSkipsOthers)
{
    // The extra lines have seven, five and six fields. The first two are skipped, while abc has
    // the right count and is taken in with 65535 in place of the id that is no number.
    WriteTable(DefaultTable + QStringLiteral("9,a,1,1,b,c,d\r\n8,a,1,1,b\r\nabc,无号,2,1,x,y\r\n"));
    const TKlineShape table = LoadedTable();
    EXPECT_EQ(table.GetTableDate(), 20240101);
    std::vector<std::uint16_t> ids;
    table.GetShapeIds(ids);
    EXPECT_EQ(ids, (std::vector<std::uint16_t>{12, 7, 3, 65535}));
    EXPECT_EQ(table.Items()[0].Desc1, "first text");
    EXPECT_EQ(table.Items()[0].Desc2, "second text");
    EXPECT_EQ(table.Items()[3].ShapeName, "无号");
}

TEST_F(ShapeFilesTest, AnEightCharacterFirstLineThatIsNoNumberGivesTheDefaultDate)
{
    WriteTable(QStringLiteral("2024AB01\r\n3,锤头线,0,0,a,b\r\n"));
    EXPECT_EQ(LoadedTable().GetTableDate(), 20030701);
}

TEST_F(ShapeFilesTest, ATableWithANumberOutOfRangeIsRefusedAndTheOldTableKept)
{
    WriteTable();
    TKlineShape table = LoadedTable();
    // Each line breaks one range: an id above 65535, a span above 255, a label place below 0. The
    // three good lines before it do not help: the load fails as a whole and the earlier items
    // stay.
    for (const char* line : {"70000,a,1,1,b,c", "4,a,256,1,b,c", "4,a,1,-1,b,c"}) {
        WriteTable(DefaultTable + QString::fromUtf8(line));
        EXPECT_FALSE(table.LoadTable(File(QStringLiteral("klineshape.txt")))) << line;
        EXPECT_EQ(table.Items().size(), 3U) << line;
    }
    EXPECT_FALSE(table.LoadTable(File(QStringLiteral("missing.txt"))));
    EXPECT_EQ(table.Items().size(), 3U);
}

TEST_F(ShapeFilesTest, TheFiveFieldTableHasNoSecondDescription)
{
    // Without a date line the first line is already a shape, and the date stays at -1. The
    // six-field line is skipped here, just as LoadTable skips one of five.
    WriteTable(QStringLiteral("3,锤头线,0,1,下影长\r\n4,a,1,1,b,c\r\n"));
    TKlineShape table;
    ASSERT_TRUE(table.LoadTable5(File(QStringLiteral("klineshape.txt"))));
    ASSERT_EQ(table.Items().size(), 1U);
    EXPECT_EQ(table.Items()[0].Desc1, "下影长");
    EXPECT_EQ(table.Items()[0].Desc2, "");
    EXPECT_EQ(table.GetTableDate(), -1);
}

TEST_F(ShapeFilesTest, LookUpsOfAnUnknownIdGiveEmptyTextsAnd255)
{
    WriteTable();
    const TKlineShape table = LoadedTable();
    QString text = QStringLiteral("x");
    table.GetShapeName(99, text);
    EXPECT_EQ(text, "");
    EXPECT_EQ(table.GetShapeSpan(99), 255);
    EXPECT_EQ(table.GetShapePos(99), 255);
    table.GetShapeDesc(99, text);
    EXPECT_EQ(text, "");
}

TEST_F(ShapeFilesTest, ShapeTextsByKind)
{
    WriteTable();
    const TKlineShape table = LoadedTable();
    const std::vector<std::pair<int, QString>> cases{{0, "first text"}, {1, "second text"}, {2, ""}, {-1, ""}};
    for (const auto& [kind, expected] : cases) {
        QString text;
        table.GetShapeText(12, kind, text);
        EXPECT_EQ(text, expected) << kind;
    }
}

TEST_F(ShapeFilesTest, DescriptionsOfTheModuleByKind)
{
    WriteTable();
    // Here kinds 1 to 3 all give the second text, whereas GetShapeText has none for kind 2. The
    // ids 65548 and -65524 would both become 12 if cut to sixteen bits, so the empty answers show
    // that such ids are not cut down.
    const std::vector<std::tuple<int, int, QString>> cases{
        {12, 0, "first text"}, {12, 1, "second text"}, {12, 2, "second text"}, {12, 3, "second text"},
        {12, 4, ""},           {0, 0, ""},             {99, 0, ""},            {65536 + 12, 0, ""},
        {-65536 + 12, 0, ""}};
    for (const auto& [id, kind, expected] : cases)
        EXPECT_EQ(TQuoteStore::GetKShapeDesc(id, kind), expected) << id << " " << kind;
    // The text is gone along with the file, so the call reads the table afresh and does not rely
    // on an earlier load.
    QFile::remove(File(QStringLiteral("klineshape.txt")));
    EXPECT_EQ(TQuoteStore::GetKShapeDesc(12, 0), "");
}

// ---- Shape and search streams -------------------------------------------------

TEST_F(ShapeFilesTest, AStreamLineBecomesAMarkCompletedFromTheTable)
{
    WriteTable();
    const std::optional<TStockShapeData> marks =
        ParseShapeStream("20240304,12,0.85,1\r\n20240305,99,-2.5,0\r\n\r\n20240306,7,1,2\r\n", LoadedTable());
    ASSERT_TRUE(marks);
    ASSERT_EQ(marks->size(), 3U);
    const TStockShapeDataItem& known = (*marks)[0];
    EXPECT_EQ(known.ShapeId, 12);
    EXPECT_EQ(known.ShapeDate, 20240304U);
    EXPECT_FLOAT_EQ(known.ShapeValue, 0.85F);
    EXPECT_EQ(known.IsRight, 1);
    EXPECT_EQ(known.BarSpan, 5);
    EXPECT_EQ(known.LabelPos, 1);
    // A mark holds the first ten characters of the twelve-character name; the search lists and
    // saved records below keep it whole.
    EXPECT_EQ(known.ShapeName, QStringLiteral("十二个字符的形态名称"));
    const TStockShapeDataItem& unknown = (*marks)[1];
    // The table answers 255 for the span of an unknown id, which a mark stores as 0; the label
    // place keeps its 255.
    EXPECT_EQ(unknown.BarSpan, 0);
    EXPECT_EQ(unknown.LabelPos, 255);
    EXPECT_EQ(unknown.ShapeName, "");
    EXPECT_EQ((*marks)[2].BarSpan, 0) << "a span of 255 marks no span";
    EXPECT_EQ((*marks)[2].ShapeName, "长名");
}

TEST_F(ShapeFilesTest, AStreamWithABadLineIsRefusedWhole)
{
    WriteTable();
    const TKlineShape table = LoadedTable();
    for (const char* bad : {"x,12,0.85,1", "-1,12,0.85,1", "20240304,65536,0.85,1", "20240304,12,abc,1",
                            "20240304,12,0.85,y", "20240304,12,0.85"}) {
        // A good line comes first, so a missing result shows that nothing read before the bad line
        // is handed out. A line short of a field also counts as bad here, unlike in the table
        // file.
        const QByteArray stream = QByteArray("20240301,3,1,1\n") + bad + "\n";
        EXPECT_FALSE(ParseShapeStream(stream, table)) << bad;
    }
}

TEST_F(ShapeFilesTest, SearchStreamsKeepTheCodeAsTextAndNameTheShape)
{
    WriteTable();
    const std::optional<TStockShapeSearchData> results =
        ParseSearchStream("600000,3,20240304,2,0.71\n1000001,99,1,4294967295,0.5\n", LoadedTable());
    ASSERT_TRUE(results);
    ASSERT_EQ(results->size(), 2U);
    EXPECT_EQ((*results)[0].Code, "600000");
    EXPECT_EQ((*results)[0].ShapeName, "锤头线");
    EXPECT_EQ((*results)[0].SearchNum1, 20240304U);
    EXPECT_EQ((*results)[0].SearchNum2, 2U);
    EXPECT_FLOAT_EQ((*results)[0].ShapeValue, 0.71F);
    EXPECT_EQ((*results)[1].ShapeName, "");
    // The largest unsigned 32-bit number must pass unchanged, while the -2 below is refused and
    // not wrapped round to 4294967294.
    EXPECT_EQ((*results)[1].SearchNum2, 4294967295U);
    EXPECT_FALSE(ParseSearchStream("600000,3,20240304,-2,0.71\n", LoadedTable()));
}

// ---- The module's marks and lists ---------------------------------------------

class ShapeModuleTest : public ShapeFilesTest {
protected:
    ShapeModuleTest()
    {
        module_.Add({{10, Shanghai, "600000"}, {19, ShanghaiIndex, "000001"}, {30, HongKong, "000700"}});
    }

    TQuoteStore& Store() { return *module_.store; }

    // Built after the base fixture's members and destroyed before them, so the log and folder
    // services are in place for the module's whole life.
    QuoteStore::storetest::PublishedModule module_;
};

TEST_F(ShapeModuleTest, DecodedMarksReplaceThoseOfTheStockOrIndex)
{
    WriteTable();
    Store().DecodeStockShapeData(QStringLiteral("600000"), "20240304,12,0.85,1\n20240305,3,1,0\n");
    Store().DecodeIndexShapeData(QStringLiteral("1"), "20240306,3,2,0\n");
    const TStockShape stock = Store().GetStockShapeData(Shanghai);
    EXPECT_EQ(stock.CodeNum, Shanghai);
    ASSERT_EQ(stock.ShapeData.size(), 2U);
    EXPECT_EQ(stock.ShapeData[1].ShapeName, "锤头线");
    const TStockShape index = Store().GetIndexShapeData(ShanghaiIndex);
    EXPECT_EQ(index.CodeNum, ShanghaiIndex);
    ASSERT_EQ(index.ShapeData.size(), 1U);
    EXPECT_EQ(index.ShapeData[0].ShapeDate, 20240306U);

    Store().DecodeStockShapeData(QStringLiteral("600000"), "20240307,3,1,0\n");
    EXPECT_EQ(Store().GetStockShapeData(Shanghai).ShapeData.size(), 1U);
}

TEST_F(ShapeModuleTest, EmptyStreamsBadCodesAndBadStreamsChangeNothing)
{
    WriteTable();
    Store().DecodeStockShapeData(QStringLiteral("600000"), "20240304,12,0.85,1\n");
    for (const char* code : {"0", "abc", ""})
        Store().DecodeStockShapeData(QString::fromUtf8(code), "20240305,3,1,0\n20240306,3,1,0\n");
    Store().DecodeStockShapeData(QStringLiteral("600000"), "");
    // The first line is good and the second is not; neither may be stored. The code 600001 below
    // is well formed but was never added to the module.
    Store().DecodeStockShapeData(QStringLiteral("600000"), "20240305,3,1,0\nbad\n");
    Store().DecodeStockShapeData(QStringLiteral("600001"), "20240305,3,1,0\n");
    const TStockShape stock = Store().GetStockShapeData(Shanghai);
    ASSERT_EQ(stock.ShapeData.size(), 1U);
    EXPECT_EQ(stock.ShapeData[0].ShapeId, 12);
    EXPECT_TRUE(debug_->lines().join(u'\n').contains("DecodeStockShapeData"));
}

TEST_F(ShapeModuleTest, WithoutTheTableADecodedStreamLeavesNoMarks)
{
    WriteTable();
    Store().DecodeStockShapeData(QStringLiteral("600000"), "20240304,12,0.85,1\n");
    QFile::remove(File(QStringLiteral("klineshape.txt")));
    // A missing table empties the marks held so far, whereas a damaged one, in the next test,
    // leaves them alone.
    Store().DecodeStockShapeData(QStringLiteral("600000"), "20240305,3,1,0\n");
    EXPECT_TRUE(Store().GetStockShapeData(Shanghai).ShapeData.empty());
    TStockShapeData untouched(2);
    EXPECT_FALSE(TQuoteStore::CommShapeToBaseShape("20240305,3,1,0\n", untouched));
    EXPECT_EQ(untouched.size(), 2U);
}

TEST_F(ShapeModuleTest, ADamagedTableLeavesTheMarksAsTheyWere)
{
    WriteTable();
    Store().DecodeStockShapeData(QStringLiteral("600000"), "20240304,12,0.85,1\n");
    WriteTable(DefaultTable + QStringLiteral("70000,a,1,1,b,c\r\n"));
    Store().DecodeStockShapeData(QStringLiteral("600000"), "20240305,3,1,0\n");
    const TStockShape stock = Store().GetStockShapeData(Shanghai);
    ASSERT_EQ(stock.ShapeData.size(), 1U);
    EXPECT_EQ(stock.ShapeData[0].ShapeId, 12);
    EXPECT_TRUE(debug_->lines().join(u'\n').contains("DecodeStockShapeData"));
}

TEST_F(ShapeModuleTest, StocksBeyondTheMainlandMarketsAndUnknownCodesHaveNoMarks)
{
    WriteTable();
    // A CodeNum of 0 tells the caller that there is no answer: for a Hong Kong code the module
    // knows, for an unknown code and for a stock asked for as an index.
    Store().DecodeStockShapeData(QString::number(HongKong), "20240304,12,0.85,1\n");
    const TStockShape hongKong = Store().GetStockShapeData(HongKong);
    EXPECT_EQ(hongKong.CodeNum, 0);
    EXPECT_TRUE(hongKong.ShapeData.empty());
    EXPECT_EQ(Store().GetStockShapeData(600001).CodeNum, 0);
    EXPECT_EQ(Store().GetIndexShapeData(Shanghai).CodeNum, 0);
}

TEST_F(ShapeModuleTest, TheSearchListsComeFromTheArchiveEntries)
{
    WriteTable();
    const QTemporaryDir lists;
    const auto writeList = [&](const char* name, const QByteArray& bytes) {
        QFile file(lists.filePath(QString::fromUtf8(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    // List 0 comes from Search_1.dat and list 3 from Search_4.dat, one number on. Search_3.dat is
    // left out and Search_4.dat has x for a number, to show that either fault empties just its own
    // list.
    writeList("Search_1.dat", "600000,3,20240304,2,0.71\n601318,12,20240304,3,0.5\n");
    writeList("Search_2.dat", "600036,7,20240304,3,0.80\n");
    writeList("Search_4.dat", "600000,3,x,2,0.71\n");
    ASSERT_TRUE(ZorCompresse100::NewIZipInstance()->ZipFilesByExt(lists.path(), QStringLiteral("dat"),
                                                                  File(QStringLiteral("Search.zip"))));
    Store().InitStockShapeSearchData();
    EXPECT_EQ(Store().GetStockShapeSearchData(0).size(), 2U);
    EXPECT_EQ(Store().GetStockShapeSearchData(0)[1].ShapeName, "十二个字符的形态名称甲乙");
    EXPECT_EQ(Store().GetStockShapeSearchData(1).size(), 1U);
    EXPECT_TRUE(Store().GetStockShapeSearchData(2).empty()) << "no entry";
    EXPECT_TRUE(Store().GetStockShapeSearchData(3).empty()) << "an entry that does not parse";

    EXPECT_TRUE(Store().GetStockShapeSearchData(4).empty());
    EXPECT_TRUE(Store().GetStockShapeSearchData(-1).empty());
    EXPECT_TRUE(debug_->lines().join(u'\n').contains("GetStockShapeSearchData"));

    QFile::remove(File(QStringLiteral("Search.zip")));
    // Loading again without the archive has to empty the lists, or the results of the earlier load
    // would remain.
    Store().InitStockShapeSearchData();
    EXPECT_TRUE(Store().GetStockShapeSearchData(0).empty());
}

// ---- Saved shapes -------------------------------------------------------------

TEST_F(ShapeModuleTest, SavingTheSameShapeTwiceKeepsOneLineWithTheLaterValues)
{
    WriteTable();
    // The arguments are kind, code number, two numbers, id and value, but a line in the file runs
    // code, numbers, id, value, kind. Code, id and kind decide whether a shape is the same, so the
    // third call rewrites the first line in place and the second, of kind 1, is left alone.
    Store().SaveShape(2, Shanghai, 10, 20, 12, 0.85F);
    Store().SaveShape(1, Shanghai, 11, 21, 12, 0.5F);
    Store().SaveShape(2, Shanghai, 30, 40, 12, 0.25F);
    EXPECT_EQ(ReadFile(QStringLiteral("SaveShape.dat")), "600000,30,40,12,0.25,2\r\n600000,11,21,12,0.5,1\r\n");

    const TStockShapeSaveData records = Store().GetSaveShapeData();
    ASSERT_EQ(records.size(), 2U);
    EXPECT_EQ(records[0].CodeNum, Shanghai);
    EXPECT_EQ(records[0].SaveNum1, 30U);
    EXPECT_EQ(records[0].SaveNum2, 40U);
    EXPECT_EQ(records[0].ShapeId, 12);
    // The label place and the name are not in the file; they are looked up in the table by id.
    EXPECT_EQ(records[0].LabelPos, 1);
    EXPECT_EQ(records[0].ShapeName, "十二个字符的形态名称甲乙");
    EXPECT_FLOAT_EQ(records[0].ShapeValue, 0.25F);
    EXPECT_EQ(records[0].SaveKind, 2);
    EXPECT_EQ(records[1].SaveKind, 1);
}

TEST_F(ShapeModuleTest, ShapesSavedFromManyThreadsAreAllKept)
{
    WriteTable();
    constexpr int Threads = 4;
    constexpr int SavesEach = 10;
    std::vector<std::thread> savers;
    // The ids run from 0 to 39 without a repeat, so no save replaces another. Each one changes the
    // same file, and an overlap that lost a line would leave fewer than 40 records.
    for (int thread = 0; thread < Threads; ++thread)
        savers.emplace_back([this, thread] {
            for (int save = 0; save < SavesEach; ++save)
                Store().SaveShape(1, Shanghai, thread, save, thread * SavesEach + save, 1);
        });
    for (std::thread& saver : savers)
        saver.join();
    EXPECT_EQ(Store().GetSaveShapeData().size(), static_cast<std::size_t>(Threads * SavesEach));
}

TEST_F(ShapeModuleTest, AValueIsWrittenWidenedWithFifteenDigits)
{
    // 0.85 has no exact binary form, and widening the float to double brings its error into the
    // fifteen digits. The test that compares the saved lines ends with 0.25 and 0.5, which are
    // exact.
    EXPECT_EQ(SavedValueText(0.85F), "0.850000023841858");
    EXPECT_EQ(SavedValueText(2.0F), "2");
}

TEST_F(ShapeModuleTest, DeletingRemovesTheFirstMatchingLineOnly)
{
    WriteTable();
    Store().SaveShape(2, Shanghai, 10, 20, 12, 1);
    Store().SaveShape(2, Shanghai, 10, 20, 3, 1);
    // The kind is part of the match: kind 1 finds nothing and both lines stay, then kind 2 removes
    // the one with id 12.
    Store().DelShape(Shanghai, 12, 1);
    EXPECT_EQ(Store().GetSaveShapeData().size(), 2U);
    Store().DelShape(Shanghai, 12, 2);
    const TStockShapeSaveData records = Store().GetSaveShapeData();
    ASSERT_EQ(records.size(), 1U);
    EXPECT_EQ(records[0].ShapeId, 3);

    Store().ClearShapeSaveData();
    EXPECT_FALSE(QFile::exists(File(QStringLiteral("SaveShape.dat"))));
    Store().DelShape(Shanghai, 3, 2);
    EXPECT_FALSE(QFile::exists(File(QStringLiteral("SaveShape.dat")))) << "a missing file stays missing";
    EXPECT_TRUE(Store().GetSaveShapeData().empty());
}

TEST_F(ShapeModuleTest, ADamagedSavedFileOrAMissingTableGivesNoRecords)
{
    WriteTable();
    // One bad line costs the good one before it too: the file is taken whole or not at all.
    WriteFile(QStringLiteral("SaveShape.dat"), "600000,1,2,12,0.5,2\r\n600000,x,2,12,0.5,2\r\n");
    EXPECT_TRUE(Store().GetSaveShapeData().empty());
    EXPECT_TRUE(debug_->lines().join(u'\n').contains("GetSaveShapeData"));

    WriteFile(QStringLiteral("SaveShape.dat"), "600000,1,2,12,0.5,2\r\n");
    EXPECT_EQ(Store().GetSaveShapeData().size(), 1U);
    // The saved file is still good, but without the table the records cannot be completed, and
    // none are returned.
    QFile::remove(File(QStringLiteral("klineshape.txt")));
    EXPECT_TRUE(Store().GetSaveShapeData().empty());
}

}  // namespace
