// Which header a page shows in each kind, the title-file headers and the
// caption-to-sort-id lists.
#include "SectorQuotes/header/ColumnModel.h"
#include "SectorQuotes/header/QuoteHeaders.h"

#include "ServiceFakes.h"
#include "TestFiles.h"
#include "classlib/ClientDataSet.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace SectorQuotes;

QStringList ModelCaptionsOf(const std::vector<TQuoteColumn>& columns)
{
    QStringList captions;
    for (const TQuoteColumn& column : columns)
        captions << column.Caption;
    return captions;
}

// Splits at single blanks, so it suits only captions that contain none themselves.
QStringList ModelSplit(const char* captions) { return QString::fromUtf8(captions).split(u' '); }

// "caption=id" per entry.
QStringList ModelEntriesOf(const TColSortInfo& list)
{
    QStringList entries;
    for (const TSortInfo& entry : list)
        entries << entry.SortColName + u'=' + entry.SortInfo.ColID.Text();
    return entries;
}

// One record of a title file, as a test writes it down; indexNo gives the record's place, whatever
// its position in the list.
struct TColumnModelTitleRow {
    const char* name;
    const char* caption;
    int width;
    const char* id;
    int indexNo;
};

// A title file with its records given out of "IndexNo" order.
void ModelWriteTitleFile(const QString& path, std::initializer_list<TColumnModelTitleRow> rows)
{
    classlib::ClientDataSet data;
    data.setFieldDefs({{u"IndexNo"_qs, classlib::FieldType::Integer},
                       {u"FiledName"_qs},
                       {u"BTitle"_qs},
                       {u"ColWidth"_qs, classlib::FieldType::Integer},
                       {u"ColID"_qs}});
    // The values must follow the order of the field definitions above, where IndexNo comes first,
    // and not the order of the struct's members.
    for (const TColumnModelTitleRow& row : rows)
        data.appendRecord({row.indexNo, QString::fromLatin1(row.name), QString::fromUtf8(row.caption), row.width,
                           QString::fromLatin1(row.id)});
    // The title files lie in a SecuCode subfolder, which a fresh temporary folder does not have
    // yet.
    QDir().mkpath(QFileInfo(path).path());
    ASSERT_TRUE(data.saveToFile(path));
}

class ColumnModelTest : public ::testing::Test {
protected:
    QTemporaryDir folder;
    // Initialised from the folder, so it has to be declared after it. The closing slash lets tests
    // append file names directly.
    QString work = folder.path() + u'/';
    TQuoteColumnModel model;
    TPublicVar kindState;
    // Registered as the debug service by the member below, so a test can read what the model
    // reports. It must be declared first for that.
    std::shared_ptr<servicefakes::RecordingDebug> debug = std::make_shared<servicefakes::RecordingDebug>();
    servicefakes::Assigned<ZorPlugInterface::IDebugServers> debugServers{ZorPlugInterface::DebugServers, debug};

    // Two records for code and name and two for finance columns. The file order puts c2 before c1,
    // while the IndexNo values 1 to 4 give the real order.
    void WriteFina()
    {
        ModelWriteTitleFile(work + u"SecuCode/Fina.CDS"_qs, {{"c2", "名称", 0, "2", 2},
                                                          {"c1", "代码", 0, "1", 1},
                                                          {"dxFina1", "每股收益", 88, "F01", 3},
                                                          {"dxFina2", "净资产收益率", 120, "F02", 4}});
    }
};

// For quotes the tag picks the header, and the cases take tags from the ends and the middle of
// several boards. Big orders and DDE have one header each, whatever the tag.
TEST_F(ColumnModelTest, SelectsTheHeaderByKindAndTag)
{
    WriteFina();
    struct TCase {
        TSecQuotesDataType kind;
        int tag;
        TQuoteHeaderLayout expected;
    };
    const TCase cases[] = {
        {cdtHQ, 101, FillHQIndexGridHeader()},     {cdtHQ, 105, FillHQIndexGridHeader()},
        {cdtHQ, 110, FillHQQQIndexGridHeader()},   {cdtHQ, 1301, FillHQHkStockGridHeader()},
        {cdtHQ, 1306, FillHQHkStockGridHeader()},  {cdtHQ, 1401, FillHQFutuGridHeader()},
        {cdtHQ, 1405, FillHQFutuGridHeader()},     {cdtHQ, 1500, FillHQForeGridHeader()},
        {cdtBig, 101, FillBigGridHeader()},        {cdtDDE, 1500, FillDDEGridHeader()},
    };
    for (const TCase& c : cases) {
        const TQuoteHeaderLayout layout = model.CreateGridHeader(c.kind, c.tag, work);
        EXPECT_EQ(layout.Columns, c.expected.Columns) << c.kind << " " << c.tag;
        EXPECT_EQ(layout.FixedCols, 3);
    }
    // Tag 100 takes the stock header with the index columns shown.
    const TQuoteHeaderLayout indexList = model.CreateGridHeader(cdtHQ, 100, work);
    EXPECT_EQ(indexList.Columns.size(), FillHQGridHeader(100).Columns.size());
    // Only two columns are checked, one from each variant: the index column must be visible and
    // the stock volume column hidden.
    for (const TQuoteColumn& column : indexList.Columns) {
        if (column.Name == u"dxGridColumnIndexUpNum" || column.Name == u"dxGridColumnVolume") {
            EXPECT_EQ(column.Visible, column.Name == u"dxGridColumnIndexUpNum");
        }
    }
    // This tag keeps four columns fixed, where the headers above have three.
    EXPECT_EQ(model.CreateGridHeader(cdtHQ, 10005, work).FixedCols, 4);
    EXPECT_EQ(ModelCaptionsOf(model.CreateGridHeader(cdtFina, 200, work).Columns), ModelSplit("序号 代码 名称 每股收益 净资产收益率"));
}

// The second argument is the number of leading records to skip. Three fixed columns and the four
// records less two give five columns, so index 3 is the first one that comes from the file.
TEST_F(ColumnModelTest, TitleFileColumnsFollowTheSkippedRecords)
{
    WriteFina();
    const TQuoteHeaderLayout layout = model.FillGridHeader(work + u"SecuCode/Fina.CDS"_qs, 2);
    ASSERT_EQ(layout.Columns.size(), 5u);
    const TQuoteColumn& column = layout.Columns[3];
    EXPECT_EQ(column.Name, u"dxFina1"_qs);
    EXPECT_EQ(column.Width, 88);
    EXPECT_EQ(column.Band, THeaderBand::Movable);
    EXPECT_EQ(column.Align, TCellAlign::Right);
    // The record for the code has width 0, so the 65 shows that this column comes from the fixed
    // set and not from the file.
    EXPECT_EQ(layout.Columns[1].Width, 65);
    EXPECT_EQ(layout.FixedCols, 3);

    // The forecast file skips one record only.
    ModelWriteTitleFile(work + u"SecuCode/Predict.CDS"_qs, {{"c1", "代码", 0, "1", 1}, {"p1", "预测", 60, "P1", 2}});
    EXPECT_EQ(ModelCaptionsOf(model.CreateGridHeader(cdtPredict, 200, work).Columns), ModelSplit("序号 代码 名称 预测"));
}

// The skipped records are missing from the header but not from the sort list, which is read from
// the title table and not from the columns: 序号 is in the header but gets no entry. InitSortInfo
// therefore has to follow the CreateGridHeader call of the same kind.
TEST_F(ColumnModelTest, ATitleFileOfOnlyTheSkippedRecordsGivesTheFixedColumnsButAFullSortList)
{
    ModelWriteTitleFile(work + u"SecuCode/Fina.CDS"_qs, {{"c1", "代码", 0, "1", 1}, {"c2", "名称", 0, "2", 2}});
    const TQuoteHeaderLayout layout = model.CreateGridHeader(cdtFina, 200, work);
    EXPECT_EQ(ModelCaptionsOf(layout.Columns), ModelSplit("序号 代码 名称"));
    model.InitSortInfo(u"200"_qs, u"201"_qs, cdtFina, layout.Columns, kindState);
    EXPECT_EQ(ModelEntriesOf(model.SortInfo(cdtFina)), (QStringList{u"代码=1"_qs, u"名称=2"_qs}));
}

TEST_F(ColumnModelTest, AMissingOrUnreadableTitleFileGivesTheFixedColumnsAndNoSortEntries)
{
    WriteFina();
    // Loads finance first so that the title table has records. If the next call left them in
    // place, the statistics sort list would be filled with finance entries.
    model.CreateGridHeader(cdtFina, 200, work);
    // Missing: the open table is emptied.
    const TQuoteHeaderLayout missing = model.CreateGridHeader(cdtStat, 200, work);
    EXPECT_EQ(ModelCaptionsOf(missing.Columns), ModelSplit("序号 代码 名称"));
    EXPECT_TRUE(model.TitleTable().IsOpen());
    model.InitSortInfo(u"0"_qs, u"200"_qs, cdtStat, missing.Columns, kindState);
    EXPECT_TRUE(model.SortInfo(cdtStat).empty());
    // A file that is not there counts as normal and is not reported, in contrast to the unreadable
    // one below.
    EXPECT_TRUE(debug->lines().isEmpty());

    // Unreadable: reported, and the table stays closed.
    testsupport::writeFile(work + u"SecuCode/MHT.CDS"_qs, "not a packet");
    const TQuoteHeaderLayout broken = model.CreateGridHeader(cdtMHT, 200, work);
    EXPECT_EQ(ModelCaptionsOf(broken.Columns), ModelSplit("序号 代码 名称"));
    EXPECT_FALSE(model.TitleTable().IsOpen());
    ASSERT_EQ(debug->lines().size(), 1);
    EXPECT_TRUE(debug->lines()[0].startsWith(u"SectorQuotes.bpl->SectorQuotesDMForm->LoadDataFromFile 发生错误!"_qs))
        << debug->lines()[0].toStdString();
}

// Entries come in IndexNo order, with code and name included. An id holds eight characters, so
// 123456789 is stored as 12345678, and only the list of the kind passed in is filled.
TEST_F(ColumnModelTest, TitleFileSortListKeepsFileOrderAndCutsIds)
{
    ModelWriteTitleFile(work + u"SecuCode/MHT.CDS"_qs,
                   {{"c1", "代码", 0, "1", 1}, {"c2", "名称", 0, "2", 2}, {"m1", "持股变化", 70, "123456789", 3}});
    const TQuoteHeaderLayout layout = model.CreateGridHeader(cdtMHT, 1000, work);
    model.InitSortInfo(u"0"_qs, u"1000"_qs, cdtMHT, layout.Columns, kindState);
    EXPECT_EQ(ModelEntriesOf(model.SortInfo(cdtMHT)), (QStringList{u"代码=1"_qs, u"名称=2"_qs, u"持股变化=12345678"_qs}));
    EXPECT_TRUE(model.SortInfo(cdtPredict).empty());
}

// The list begins with an entry that has neither caption nor id, followed by the captioned
// columns. Every entry carries the board's ids, while its direction stays empty.
TEST_F(ColumnModelTest, StockSortListFollowsTheColumnsAndSharesIdsAcrossVariants)
{
    const TQuoteHeaderLayout layout = model.CreateGridHeader(cdtHQ, 1100, work);
    model.InitSortInfo(u"0"_qs, u"1100"_qs, cdtHQ, layout.Columns, kindState);
    const TColSortInfo& list = model.SortInfo(cdtHQ);
    // Every column but the caption-less one.
    ASSERT_EQ(list.size(), layout.Columns.size() - 1);
    EXPECT_EQ(ModelEntriesOf(list).mid(0, 6),
              (QStringList{u"="_qs, u"代码=101"_qs, u"名称=102"_qs, u"岳通评级=131"_qs, u"涨跌幅=103"_qs, u"现价=106"_qs}));
    // Both captions occur twice, in opposite order, because the header holds columns for more than
    // one variant. The ids 107, 113, 113, 107 show that a caption keeps its id in either place.
    QStringList volumeIds;
    for (const TSortInfo& entry : list) {
        if (entry.SortColName == u"成交额" || entry.SortColName == u"成交量")
            volumeIds << entry.SortInfo.ColID.Text();
        EXPECT_EQ(entry.SortInfo.PID.Text(), u"0"_qs);
        EXPECT_EQ(entry.SortInfo.CID.Text(), u"1100"_qs);
        EXPECT_EQ(entry.Sorted, 0);
        EXPECT_TRUE(entry.SortInfo.UpDown.IsEmpty());
    }
    EXPECT_EQ(volumeIds, (QStringList{u"107"_qs, u"113"_qs, u"113"_qs, u"107"_qs}));
    EXPECT_EQ(ModelEntriesOf(list).back(), u"市净率=130"_qs);
}

// The tag chooses the columns and CId chooses the ids. Board 1302 counts from 1301, 1403 from 1401
// and 1500 from 1501, while 110 takes the 12xx ids.
TEST_F(ColumnModelTest, QuoteListIdsFollowTheBoardOfCId)
{
    struct TCase {
        const char* CId;
        int tag;
        QStringList firstEntries;
        QString last;
    };
    const TCase cases[] = {
        {"110", 110, {u"="_qs, u"代码=1201"_qs, u"名称=1202"_qs, u"涨跌幅=1203"_qs}, u"最新交易日=1212"_qs},
        {"1302", 1302, {u"="_qs, u"代码=1301"_qs, u"名称=1302"_qs, u"涨跌=1304"_qs}, u"现手=1313"_qs},
        {"1403", 1403, {u"="_qs, u"代码=1401"_qs, u"名称=1402"_qs, u"涨跌=1404"_qs}, u"买一价=1413"_qs},
        {"1500", 1500, {u"="_qs, u"代码=1501"_qs, u"名称=1502"_qs, u"涨跌幅=1503"_qs}, u"最新交易日=1508"_qs},
        // Not a number: read as 0, the stock ids.
        {"N12", 200012, {u"="_qs, u"代码=101"_qs, u"名称=102"_qs, u"岳通评级=131"_qs}, u"市净率=130"_qs},
    };
    for (const TCase& c : cases) {
        const TQuoteHeaderLayout layout = model.CreateGridHeader(cdtHQ, c.tag, work);
        model.InitSortInfo(u"900"_qs, QString::fromLatin1(c.CId), cdtHQ, layout.Columns, kindState);
        const QStringList entries = ModelEntriesOf(model.SortInfo(cdtHQ));
        EXPECT_EQ(entries.mid(0, 4), c.firstEntries) << c.CId;
        EXPECT_EQ(entries.back(), c.last) << c.CId;
    }
}

// Ids belong to a kind and do not follow the column order: 代码 is 15 for big orders but 1 for DDE,
// and 涨跌幅 is 1 in one list and 4 in the other. An id must therefore be looked up in the list of
// its own kind.
TEST_F(ColumnModelTest, BigOrderAndDDEIds)
{
    TQuoteHeaderLayout layout = model.CreateGridHeader(cdtBig, 200, work);
    model.InitSortInfo(u"200"_qs, u"201"_qs, cdtBig, layout.Columns, kindState);
    EXPECT_EQ(ModelEntriesOf(model.SortInfo(cdtBig)),
              (QStringList{u"="_qs, u"代码=15"_qs, u"名称=16"_qs, u"涨跌幅=1"_qs, u"现价=3"_qs, u"大单动能=6"_qs,
                           u"连续买入=11"_qs, u"2日累计=7"_qs, u"3日累计=8"_qs, u"5日累计=9"_qs, u"10日累计=10"_qs,
                           u"尾盘异动=12"_qs, u"大买单比(%)=13"_qs, u"大卖单比(%)=14"_qs, u"换手率=4"_qs,
                           u"5日涨幅=2"_qs, u"5日换手率=5"_qs}));
    layout = model.CreateGridHeader(cdtDDE, 200, work);
    model.InitSortInfo(u"200"_qs, u"201"_qs, cdtDDE, layout.Columns, kindState);
    EXPECT_EQ(ModelEntriesOf(model.SortInfo(cdtDDE)),
              (QStringList{u"="_qs, u"代码=1"_qs, u"名称=2"_qs, u"现价=3"_qs, u"涨跌幅=4"_qs, u"DDX=5"_qs,
                           u"DDY=6"_qs, u"DDZ=7"_qs, u"5日DDX=16"_qs, u"10日DDX=18"_qs, u"20日DDX=20"_qs,
                           u"DDX10日内飘红=10"_qs, u"DDX连续飘红=11"_qs, u"特大买(%)=12"_qs, u"特大卖(%)=14"_qs,
                           u"大单买(%)=13"_qs, u"大单卖(%)=15"_qs}));
    // The other kinds' lists are untouched.
    EXPECT_EQ(model.SortInfo(cdtBig).size(), 17u);
}

// InitSortInfo changes only the board ids of the kind's state. The sort column set beforehand,
// 103, has to survive, and a parent id of nine characters loses its last one, in the state and in
// the entries alike.
TEST_F(ColumnModelTest, StoresTheBoardInTheKindStateCutToEightBytes)
{
    kindState.SortInfo.ColID = u"103"_qs;
    const TQuoteHeaderLayout layout = model.CreateGridHeader(cdtHQ, 200, work);
    model.InitSortInfo(u"123456789"_qs, u"N12"_qs, cdtHQ, layout.Columns, kindState);
    EXPECT_EQ(kindState.SortInfo.PID.Text(), u"12345678"_qs);
    EXPECT_EQ(kindState.SortInfo.CID.Text(), u"N12"_qs);
    EXPECT_EQ(kindState.SortInfo.ColID.Text(), u"103"_qs);
    EXPECT_EQ(model.SortInfo(cdtHQ).front().SortInfo.PID.Text(), u"12345678"_qs);
}

TEST_F(ColumnModelTest, TabListsAndLookUp)
{
    const TQuoteHeaderLayout layout = model.CreateGridHeader(cdtHQ, 200, work);
    model.InitSortInfo(u"0"_qs, u"200"_qs, cdtHQ, layout.Columns, kindState);
    // Addresses are compared, so the tab must lead to the very list of the kind and not to an
    // equal copy. Tabs 7 and -1 have no kind and lead to the quotes.
    EXPECT_EQ(&model.SortInfoOfTab(0), &model.SortInfo(cdtHQ));
    EXPECT_EQ(&model.SortInfoOfTab(7), &model.SortInfo(cdtHQ));
    EXPECT_EQ(&model.SortInfoOfTab(-1), &model.SortInfo(cdtHQ));
    EXPECT_EQ(&model.SortInfoOfTab(4), &model.SortInfo(cdtDDE));
    EXPECT_EQ(&model.SortInfoOfTab(6), &model.SortInfo(cdtPredict));
    TColSortInfo& list = model.SortInfo(cdtHQ);
    // Stops the test if nothing is found, since the next line uses the pointer.
    ASSERT_NE(TQuoteColumnModel::FindSortInfo(list, u"现价"_qs), nullptr);
    EXPECT_EQ(TQuoteColumnModel::FindSortInfo(list, u"现价"_qs)->SortInfo.ColID.Text(), u"106"_qs);
    EXPECT_EQ(TQuoteColumnModel::FindSortInfo(list, u"序号"_qs), nullptr);
    // The first entry of the list has an empty caption, yet a search for an empty caption must not
    // return it.
    EXPECT_EQ(TQuoteColumnModel::FindSortInfo(list, QString()), nullptr);
}

}  // namespace
