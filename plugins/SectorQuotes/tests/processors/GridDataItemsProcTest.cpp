// The finance, statistics and main-trace processors on generated files.
#include "SectorQuotes/processors/GridDataItemsProc.h"

#include "processors/GridDataPackets.h"
#include "ServiceFakes.h"

#include "classlib/DelphiMath.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using namespace SectorQuotes;
using namespace gridpackets;
using QuoteStore::TRawGridData;

// Installs the two services the processors reach through globals: one that gives names to code
// numbers, such as N1000001 for 1000001, and one that keeps the reported error lines for the tests
// to read.
class GridDataItemsProcTest : public ::testing::Test {
protected:
    std::shared_ptr<servicefakes::RecordingDebug> debug = std::make_shared<servicefakes::RecordingDebug>();
    servicefakes::Assigned<ZorPlugInterface::ICodeNumServices> codes{ZorPlugInterface::CodeNumServices,
                                                                     std::make_shared<NamingCodeNumServices>()};
    servicefakes::Assigned<ZorPlugInterface::IDebugServers> debugServers{ZorPlugInterface::DebugServers, debug};
};

// The display line of every item, cut whole.
std::vector<QStringList> Lines(TGridDataItemsProc<TAccountGridData2Item>& proc)
{
    // A count of -1 asks for the rows up to the end. The result is not checked: if no row is
    // produced, grid stays empty and so does the returned list.
    TRawGridData grid;
    proc.GetDisplayCells(0, -1, grid);
    std::vector<QStringList> lines;
    for (const auto& line : grid.Line)
        lines.push_back(QStringList(line.begin(), line.end()));
    return lines;
}

// Gives the code numbers in the present order of the items, which is how the tests observe sorting
// and the board's order.
template <typename Item>
std::vector<QString> CodeNums(const TGridDataItemsProc<Item>& proc)
{
    std::vector<QString> codeNums;
    for (const Item& item : proc.Items())
        codeNums.push_back(item.CodeNum);
    return codeNums;
}

// Records 0 to 40 whose figures and texts (all but code and market) are each
// a permutation of 0 to 40 of their own.
std::vector<Record> PermutedRecords(const QList<FieldDef>& fields)
{
    std::vector<Record> records;
    for (int i = 0; i <= 40; ++i) {
        Record record{{fields[0].name, QString::number(600000 + i)}, {fields[1].name, 83}};
        for (int k = 2; k < fields.size(); ++k) {
            // 41 is prime, so for k from 2 to 40 the products i * k run through 0 to 40 without
            // repeating: k = 2 gives 0, 2, ... 40, 1, 3 and so on. Different columns thus have
            // different orders, and a sort by the wrong field is noticed. The field list must not
            // grow beyond 41 entries, or orders would collapse or repeat.
            const int value = (i * k) % 41;
            const bool text = fields[k].type == FieldType::String;
            // Two digits make the text order agree with the number order: T02 comes before T10,
            // while T2 would come after it.
            record[fields[k].name] = text ? QVariant(QStringLiteral("T%1").arg(value, 2, 10, QLatin1Char('0'))) : QVariant(value);
        }
        records.push_back(record);
    }
    return records;
}

// The codes of the records (Shanghai: their code numbers) in the ascending
// order of a field.
std::vector<QString> OrderOf(const std::vector<Record>& records, const QString& codeField, const QString& field)
{
    // Pointers spare copying the maps; they hold because records is not changed while they are in
    // use.
    std::vector<const Record*> sorted;
    for (const Record& record : records)
        sorted.push_back(&record);
    // std::sort does not keep the order of equal elements, which is harmless here because the
    // values of a field do not repeat.
    std::sort(sorted.begin(), sorted.end(), [&field](const Record* a, const Record* b) {
        const QVariant& x = a->at(field);
        const QVariant& y = b->at(field);
        // Both sides hold the same field, so the type of x decides for y as well.
        return x.typeId() == QMetaType::QString ? x.toString() < y.toString() : x.toDouble() < y.toDouble();
    });
    std::vector<QString> codes;
    for (const Record* record : sorted)
        codes.push_back(record->at(codeField).toString());
    return codes;
}

// Sorts the same 41 records by one column after another and compares the result with the order
// worked out independently by OrderOf. A pair joins a column id with the field that the column is
// expected to sort by.
template <typename Item>
void ExpectColumnsSortTheirFields(const QList<FieldDef>& fields, const std::vector<std::pair<int, const char*>>& columns)
{
    const std::vector<Record> records = PermutedRecords(fields);
    TGridDataItemsProc<Item> proc;
    ASSERT_TRUE(proc.LoadFromStream(Packet(fields, records)));
    std::vector<int> board;
    for (int i = 0; i <= 40; ++i)
        board.push_back(600000 + i);
    // The board lists the codes in ascending order, the same as in the file.
    proc.SetCodeList(board);
    for (const auto& [colId, field] : columns) {
        proc.Sort(colId, false);
        EXPECT_EQ(CodeNums(proc), OrderOf(records, fields[0].name, QString::fromLatin1(field))) << colId;
        // Back to the board's order, so that a column starts from a known state and not from the
        // result of the one before.
        proc.UnSort();
    }
}

TEST_F(GridDataItemsProcTest, FinanceTakesInFiveThousandRecordsAndListsTheBoard)
{
    constexpr int Records = 5000;
    TAccountGridData2ItemsProc proc;
    EXPECT_FALSE(proc.Loaded());
    ASSERT_TRUE(proc.LoadFromStream(FinancePacket(Records)));
    // Loaded speaks of the file and Count of the listed rows, so a file without a code list is
    // loaded but shows nothing.
    EXPECT_TRUE(proc.Loaded());
    EXPECT_EQ(proc.Count(), 0);  // no board yet

    proc.SetCodeList(FinanceCodeNums(Records));
    ASSERT_EQ(proc.Count(), Records);
    // In these generated files odd records are Shenzhen codes and even ones Shanghai codes. Record
    // 1 has code 000001 and market 90, which makes code number 1000001; record 4 keeps 600004 as
    // it is.
    const TAccountGridData2Item& shenzhen = proc.Items()[1];
    // The number counts from 1 and follows the record's place in its file, so record 1 gets 2.
    EXPECT_EQ(shenzhen.A行号, 2);
    EXPECT_EQ(shenzhen.A代码, QLatin1String("000001"));
    EXPECT_EQ(shenzhen.CodeNum, QLatin1String("1000001"));
    EXPECT_EQ(shenzhen.SecuMarket, 90);
    EXPECT_EQ(shenzhen.A名称, QLatin1String("N1000001"));
    EXPECT_EQ(proc.Items()[4].CodeNum, QLatin1String("600004"));

    TRawGridData grid;
    // Starts at row 1 and asks for one row, so grid.Line[0] is the second item.
    ASSERT_TRUE(proc.GetDisplayCells(1, 1, grid));
    EXPECT_EQ(grid.Header.size(), 24u);
    ASSERT_EQ(grid.Line.size(), 1u);
    const auto& line = grid.Line[0];
    // A line has four cells more than there are headers; among those last four are the quarter
    // mark at 25 and the code number at 27.
    ASSERT_EQ(line.size(), 28u);
    // 7919 % 10007 is 7919, so the figure is 79.19 - 50 = 29.19.
    const double figure = double(7919 % 10007) / 100.0 - 50.0;  // record 1
    EXPECT_EQ(line[0], QLatin1String("2"));
    EXPECT_EQ(line[1], QLatin1String("000001"));
    EXPECT_EQ(line[2], QLatin1String("N1000001"));
    EXPECT_EQ(line[6], QStringLiteral("增持"));
    EXPECT_EQ(line[7], QStringLiteral("1家"));
    // The share count is stored in units of ten thousand: (29.19 + 1) * 10000 gives 301900.00.
    EXPECT_EQ(line[12], QString::number((figure + 1) * 10000, 'f', 2));  // ZGB, the first figure, in shares
    EXPECT_EQ(line[21], QStringLiteral(" 行业1"));
    EXPECT_EQ(line[25], QStringLiteral("②"));
    EXPECT_EQ(line[26], QString());
    EXPECT_EQ(line[27], QLatin1String("1000001"));
}

TEST_F(GridDataItemsProcTest, FinanceCellsOfOneRecord)
{
    // The values are picked to show scaling and rounding. The share counts ZGB, LTA and LTB are
    // multiplied by 10000, so 12.5 becomes 125000.00 and 0.5 becomes 5000.00, while ZZC is merely
    // rounded to 1234.57. HY arrives with two blanks before and one after and is shown with a
    // single leading blank.
    const std::pair<const char*, QVariant> values[] = {
        {"SecCode", QStringLiteral("000002")}, {"SecuMarket", 90}, {"ZGB", 12.5}, {"LTA", 3}, {"LTB", 0.5},
        {"ZZC", 1234.5678}, {"JLR", -2.5}, {"HY", QStringLiteral("  银行 ")}, {"GDQY", 7}, {"ZBGJ", 8},
        {"LRZE", 9}, {"YYSR", 10}, {"ZCFZL", 45.678}, {"MGSY", 0.456}, {"JLRZZL", -12.345}, {"JZCSYL", 15},
        {"JGPJ", QStringLiteral("买入")}, {"JGGZD", QStringLiteral("12家")}, {"MGSYYCJZ", 0.5}, {"MGSYYCZGZ", 0.6},
        {"MGSYYCZDZ", 0.4}, {"MGJZC", 5.125}, {"MGGJJ", 1.1}, {"MGWFP", 2.2}, {"rpt", ReportDate(2025, 9, 30)},
        {"SecuCategory", 1}};
    Record record;
    for (const auto& [name, value] : values)
        record[QString::fromLatin1(name)] = value;
    TAccountGridData2ItemsProc proc;
    ASSERT_TRUE(proc.LoadFromStream(Packet(FinanceFields(), {record})));
    proc.SetCodeList({1000002});
    // The scaling happens while loading: the item already holds 125000, before a cell is
    // formatted.
    EXPECT_EQ(proc.Items()[0].A总股本, 125000);
    EXPECT_EQ(proc.Items()[0].SecuCategory, 1);

    using I = TAccountGridData2Index;
    // Cells are looked up by their index, so the order of this table does not matter. 每股净资产 shows
    // the rounding: 5.125 is exact in binary, and the half goes up to 5.13.
    const std::pair<I, const char16_t*> cells[] = {
        {I::行号, u"1"}, {I::代码, u"000002"}, {I::名称, u"N1000002"}, {I::每股收益, u"0.46"},
        {I::净利润增长率, u"-12.35"}, {I::净资产收益率, u"15.00"}, {I::机构评级, u"买入"}, {I::机构关注度, u"12家"},
        {I::每股收益预测均值, u"0.50"}, {I::每股收益预测最高值, u"0.60"}, {I::每股收益预测最低值, u"0.40"},
        {I::总资产, u"1234.57"}, {I::总股本, u"125000.00"}, {I::流通A股, u"30000.00"}, {I::营业收入, u"10.00"},
        {I::利润总额, u"9.00"}, {I::净利润, u"-2.50"}, {I::每股净资产, u"5.13"}, {I::资产负债率, u"45.68"},
        {I::每股公积金, u"1.10"}, {I::每股未分配, u"2.20"}, {I::行业, u" 银行"}, {I::股东权益, u"7.00"},
        {I::资本公积, u"8.00"}, {I::流通B股, u"5000.00"}, {I::收益日期, u"③"}, {I::变更, u""},
        {I::财务数据CodeNum, u"1000002"}};
    const QStringList line = Lines(proc).at(0);
    // Comparing the sizes makes a cell added to the line fail here until the table has an entry
    // for it.
    ASSERT_EQ(line.size(), int(std::size(cells)));
    for (const auto& [index, text] : cells)
        EXPECT_EQ(line[int(index)], QString::fromUtf16(text)) << int(index);
}

TEST_F(GridDataItemsProcTest, TheReportMonthGivesTheQuarterMark)
{
    // The months that end a quarter get a mark, from ① for March to ④ for December; the other
    // months tried give an empty text.
    const std::pair<int, const char16_t*> cases[] = {
        {3, u"①"}, {6, u"②"}, {9, u"③"}, {12, u"④"}, {1, u""}, {4, u""}, {11, u""}};
    for (const auto& [month, mark] : cases) {
        // Record 1 serves as the base in each round and just its report date changes, so a new
        // processor is needed to start without the earlier file.
        Record record = FinanceRecord(1);
        record[QStringLiteral("rpt")] = ReportDate(2025, month, 28);
        TAccountGridData2ItemsProc proc;
        ASSERT_TRUE(proc.LoadFromStream(Packet(FinanceFields(), {record})));
        proc.SetCodeList({1000001});
        EXPECT_EQ(proc.Items()[0].A收益日期, QString::fromUtf16(mark)) << month;
    }
}

TEST_F(GridDataItemsProcTest, SortsFiveThousandByAFigureBothWays)
{
    constexpr int Records = 5000;
    TAccountGridData2ItemsProc proc;
    ASSERT_TRUE(proc.LoadFromStream(FinancePacket(Records)));
    proc.SetCodeList(FinanceCodeNums(Records));
    for (const bool descending : {false, true}) {
        // Column 10003 sorts by 每股收益.
        proc.Sort(10003, descending);
        ASSERT_EQ(proc.Count(), Records);
        for (int i = 1; i < Records; ++i) {
            // Comparing neighbours with a tolerance accepts nearly equal figures in either order.
            // For a descending sort the sign is turned, so one condition serves both directions.
            const int order = classlib::compareValue(proc.Items()[std::size_t(i - 1)].A每股收益,
                                                     proc.Items()[std::size_t(i)].A每股收益, classlib::DoubleResolution);
            // ASSERT stops at the first wrong pair instead of reporting thousands of them.
            ASSERT_LE(descending ? -order : order, 0) << i;
        }
    }
}

TEST_F(GridDataItemsProcTest, TextColumnsSortByTheirCodePageBytes)
{
    // 啊 comes before 一 in GBK, after it in Unicode.
    std::vector<Record> records;
    // In GBK 啊 is B0 A1 and 一 is D2 BB, while in Unicode they are U+554A and U+4E00, so the two
    // orders are opposite. B (42) and a (61) sort ahead of both, and the capital comes first
    // because case is not folded.
    const char16_t* industries[] = {u"一", u"啊", u"B", u"a"};
    for (int i = 0; i < 4; ++i) {
        // Odd record numbers 1, 3, 5 and 7 give the Shenzhen codes that the board lists below.
        Record record = FinanceRecord(2 * i + 1);
        record[QStringLiteral("HY")] = QString::fromUtf16(industries[i]);
        records.push_back(record);
    }
    TAccountGridData2ItemsProc proc;
    ASSERT_TRUE(proc.LoadFromStream(Packet(FinanceFields(), records)));
    proc.SetCodeList({1000001, 1000003, 1000005, 1000007});
    proc.Sort(10022, false);
    std::vector<QString> sorted;
    for (const auto& item : proc.Items())
        sorted.push_back(item.A行业);
    EXPECT_EQ(sorted, (std::vector<QString>{QStringLiteral("B"), QStringLiteral("a"), QStringLiteral("啊"), QStringLiteral("一")}));
}

// Two records whose figure of a column differs by little: a figure that
// compares equal swaps the two, one that compares different keeps them.
TEST_F(GridDataItemsProcTest, FiguresCompareWithTheToleranceOfTheirPrecision)
{
    // Two figures, the direction of the sort, and the code order expected from them.
    struct Case {
        double first, second;
        bool descending;
        std::vector<QString> order;
    };
    const QString a = QStringLiteral("1000001");
    const QString b = QStringLiteral("1000003");
    const Case financeCases[] = {
        {100.00001, 100.00002, false, {a, b}},  // 1e-5 apart, beyond 100 * 1e-12
        {100.00001, 100.00002, true, {b, a}},
        {100.0, 100.0 + 5e-11, false, {b, a}},  // within 100 * 1e-12: equal
    };
    for (const Case& c : financeCases) {
        Record first = FinanceRecord(1);
        Record second = FinanceRecord(3);
        first[QStringLiteral("MGJZC")] = c.first;
        second[QStringLiteral("MGJZC")] = c.second;
        TAccountGridData2ItemsProc proc;
        // Currency keeps four decimals: the finance figures go in as Float fields.
        QList<FieldDef> fields = FinanceFields();
        // As Currency, 100.00001 and 100.00002 would both be cut to 100.0000 and compare equal,
        // and the first two cases could not tell the directions apart.
        for (FieldDef& field : fields)
            if (field.name == QLatin1String("MGJZC"))
                field.type = FieldType::Float;
        ASSERT_TRUE(proc.LoadFromStream(Packet(fields, {first, second})));
        proc.SetCodeList({1000001, 1000003});
        proc.Sort(10018, c.descending);
        EXPECT_EQ(CodeNums(proc), c.order) << c.first << " " << c.second << " " << c.descending;
    }

    // The tolerance here is 100 * 1e-4 = 0.01. A gap of 0.004 counts as equal, so the pair is
    // swapped in both directions alike; a gap of 0.02 counts as different, so the result follows
    // the direction.
    const Case statisticsCases[] = {
        {100.001, 100.005, false, {b, a}},  // within 100 * 1e-4: equal
        {100.001, 100.005, true, {b, a}},
        {100.0, 100.02, false, {a, b}},
        {100.0, 100.02, true, {b, a}},
    };
    for (const Case& c : statisticsCases) {
        // The code is padded to six digits, so 1 becomes "000001" and with market 90 matches
        // 1000001 on the board.
        const auto record = [](int code, double close) {
            return Record{{QStringLiteral("SecuCode"), QStringLiteral("%1").arg(code, 6, 10, QLatin1Char('0'))},
                          {QStringLiteral("Market"), 90},
                          {QStringLiteral("FClosePrice"), close}};
        };
        TStatGridData2ItemsProc proc;
        ASSERT_TRUE(proc.LoadFromStream(Packet(StatisticsFields(), {record(1, c.first), record(3, c.second)})));
        proc.SetCodeList({1000001, 1000003});
        // Column 20003 sorts by FClosePrice.
        proc.Sort(20003, c.descending);
        EXPECT_EQ(CodeNums(proc), c.order) << c.first << " " << c.second << " " << c.descending;
    }
}

// NaN is neither less than nor greater than a number, so a plain comparison would treat it as
// equal to all of them and break the consistent order a sort relies on. The comparer has to give
// it a fixed place, here below the numbers.
TEST_F(GridDataItemsProcTest, FiguresThatAreNoNumberSortBelowEveryNumber)
{
    const double nan = std::nan("");
    // The NaNs stand between the numbers, so they have to move to reach the front.
    const double closes[] = {3, nan, 1, nan, 2};
    std::vector<Record> records;
    std::vector<int> board;
    for (int i = 0; i < 5; ++i) {
        records.push_back({{QStringLiteral("SecuCode"), QStringLiteral("%1").arg(600000 + i)},
                           {QStringLiteral("Market"), 83},
                           {QStringLiteral("FClosePrice"), closes[i]}});
        board.push_back(600000 + i);
    }
    TStatGridData2ItemsProc proc;
    ASSERT_TRUE(proc.LoadFromStream(Packet(StatisticsFields(), records)));
    proc.SetCodeList(board);
    proc.Sort(20003, false);
    // The item keeps its figures in single precision; 1, 2 and 3 are exact in it, so they can be
    // compared for equality.
    std::vector<float> sorted;
    for (const auto& item : proc.Items())
        sorted.push_back(item.近期表现昨收);
    ASSERT_EQ(sorted.size(), 5u);
    // NaN does not equal itself, so the first two places are tested with isnan and just the rest
    // with ==.
    EXPECT_TRUE(std::isnan(sorted[0]) && std::isnan(sorted[1]));
    EXPECT_EQ(std::vector<float>(sorted.begin() + 2, sorted.end()), (std::vector<float>{1, 2, 3}));
}

// Fixes which field a column id sorts by in the three processors. 10004 is absent because it has
// no comparer, a case tested on its own below. A new sortable column needs its pair here.
TEST_F(GridDataItemsProcTest, ColumnIdsSortTheirFields)
{
    ExpectColumnsSortTheirFields<TAccountGridData2Item>(
        FinanceFields(), {{10001, "SecCode"},   {10002, "SecCode"},  {10003, "MGSY"},      {10005, "JLRZZL"},
                          {10006, "JZCSYL"},    {10007, "JGPJ"},     {10008, "JGGZD"},     {10009, "MGSYYCJZ"},
                          {10010, "MGSYYCZGZ"}, {10011, "MGSYYCZDZ"}, {10012, "ZZC"},      {10013, "ZGB"},
                          {10014, "LTA"},       {10015, "YYSR"},     {10016, "LRZE"},      {10017, "JLR"},
                          {10018, "MGJZC"},     {10019, "ZCFZL"},    {10020, "MGGJJ"},     {10021, "MGWFP"},
                          {10022, "HY"},        {10023, "GDQY"},     {10024, "ZBGJ"},      {10025, "LTB"}});
    ExpectColumnsSortTheirFields<TStatGridData2Item>(
        StatisticsFields(), {{20001, "SecuCode"},  {20002, "SecuCode"},  {20003, "FClosePrice"}, {20004, "DAY5ZTF"},
                             {20005, "DAY10ZTF"},  {20006, "DAY20ZTF"},  {20007, "DAY20ZGJ"},    {20008, "DAY20ZDJ"},
                             {20009, "DAY5hsl"},   {20010, "DAY20hsl"},  {20011, "Hig52"},       {20012, "Low52"},
                             {20013, "CountDay"},  {20014, "YearZTF"},   {20015, "Month3ZTF"},   {20016, "Month6ZTF"},
                             {20017, "Month3Rat"}, {20018, "Month6Rat"}});
    ExpectColumnsSortTheirFields<TMHTGridDataItem>(
        MainTraceFields(), {{50001, "StockCode"}, {50002, "StockCode"}, {50003, "ZGB"},      {50004, "LTP"},
                            {50005, "GDHS"},      {50006, "GDHSZJFD"},  {50007, "RJCG"},     {50008, "RJCGZJFD"},
                            {50009, "QSDLTGGDZB"}, {50010, "ZBZJFD"}});
}

TEST_F(GridDataItemsProcTest, TheSameSortAgainDoesNothingAndAColumnWithoutComparerKeepsTheOrder)
{
    constexpr int Records = 12;
    TAccountGridData2ItemsProc proc;
    ASSERT_TRUE(proc.LoadFromStream(FinancePacket(Records)));
    const std::vector<int> board = FinanceCodeNums(Records);
    proc.SetCodeList(board);
    const std::vector<QString> boardOrder = CodeNums(proc);

    // An id without a comparer leaves the rows as the board lists them.
    proc.Sort(10004, true);
    EXPECT_EQ(CodeNums(proc), boardOrder);

    proc.Sort(10003, false);
    const std::vector<QString> sorted = CodeNums(proc);
    // Makes sure that the sorted order differs from the board's; otherwise the comparisons below
    // could not show whether a sort had taken place.
    EXPECT_NE(sorted, boardOrder);
    // A new code list keeps the sort remembered but lists the board's order;
    // the same sort again does nothing, another one sorts.
    proc.SetCodeList(board);
    proc.Sort(10003, false);
    EXPECT_EQ(CodeNums(proc), boardOrder);
    // The direction belongs to the remembered sort, so the same column turned round counts as a
    // new request and does sort.
    proc.Sort(10003, true);
    EXPECT_NE(CodeNums(proc), boardOrder);

    // UnSort both restores the board's order and forgets the sort. That is why the very same
    // request works again two lines further on, unlike after SetCodeList.
    proc.UnSort();
    EXPECT_EQ(CodeNums(proc), boardOrder);
    proc.Sort(10003, true);
    EXPECT_NE(CodeNums(proc), boardOrder);
}

TEST_F(GridDataItemsProcTest, UnSortWithoutCodeListOnlyClearsTheSort)
{
    TAccountGridData2ItemsProc proc;
    ASSERT_TRUE(proc.LoadFromStream(FinancePacket(4)));
    // There are no rows to order yet. The calls must cope with that and must not stop the later
    // code list from being filled.
    proc.Sort(10003, false);
    proc.UnSort();
    EXPECT_EQ(proc.Count(), 0);
    proc.SetCodeList(FinanceCodeNums(4));
    EXPECT_EQ(proc.Count(), 4);
}

TEST_F(GridDataItemsProcTest, DisplayCellsCutTheRowsAsked)
{
    constexpr int Records = 12;
    TAccountGridData2ItemsProc proc;
    ASSERT_TRUE(proc.LoadFromStream(FinancePacket(Records)));
    proc.SetCodeList(FinanceCodeNums(Records));
    // produced is the expected return value and numbers the expected first cells, which count from
    // 1: row 5 shows "6".
    struct Case {
        int fromPos, count;
        bool produced;
        std::vector<QString> numbers;
    };
    // With 12 rows, a request for 10 from row 5 is cut to the 7 that remain. A start below 0
    // counts as 0, so -1 with 3 gives rows 0 to 2. A count of -1 runs to the end. Starting at 12,
    // just past the last row, or asking for 0 rows yields nothing.
    const Case cases[] = {
        {5, 10, true, {"6", "7", "8", "9", "10", "11", "12"}},
        {12, 10, false, {}},
        {-1, 3, true, {"1", "2", "3"}},
        {10, -1, true, {"11", "12"}},
        {0, 0, false, {}},
        {11, 1, true, {"12"}},
    };
    for (const Case& c : cases) {
        TRawGridData grid;
        // The marker line tells the two outcomes apart: a request that yields rows replaces it,
        // one that yields none must leave the grid as it was.
        grid.Line = {{QStringLiteral("before")}};
        EXPECT_EQ(proc.GetDisplayCells(c.fromPos, c.count, grid), c.produced) << c.fromPos << " " << c.count;
        std::vector<QString> numbers;
        for (const auto& line : grid.Line)
            numbers.push_back(line.at(0));
        EXPECT_EQ(numbers, c.produced ? c.numbers : std::vector<QString>{QStringLiteral("before")}) << c.fromPos << " " << c.count;
    }
}

TEST_F(GridDataItemsProcTest, BoardCodesWithoutRecordHaveNoRowAndACodeListWaitsForTheFirstFile)
{
    TAccountGridData2ItemsProc proc;
    // The list is given before the file, so it has to be kept and applied when the first load
    // succeeds.
    proc.SetCodeList({1000003, 1234567, 600002});
    EXPECT_EQ(proc.Count(), 0);
    ASSERT_TRUE(proc.LoadFromStream(FinancePacket(4)));
    // The rows follow the board, with 1000003 ahead of 600002, although the file has them the
    // other way round. 1234567 has no record and gets no row, not even an empty one.
    EXPECT_EQ(CodeNums(proc), (std::vector<QString>{QStringLiteral("1000003"), QStringLiteral("600002")}));
}

TEST_F(GridDataItemsProcTest, ANewerFileReplacesItsCodesAndKeepsTheOthers)
{
    TAccountGridData2ItemsProc proc;
    proc.SetCodeList({1000001, 1000003});
    ASSERT_TRUE(proc.LoadFromStream(FinancePacket(4)));
    // The newer file holds record 3 alone, so the item of record 1 has to survive from the older
    // file.
    Record newer = FinanceRecord(3);
    newer[QStringLiteral("MGSY")] = 9.5;
    ASSERT_TRUE(proc.LoadFromStream(Packet(FinanceFields(), {newer})));
    ASSERT_EQ(proc.Count(), 2);
    EXPECT_EQ(proc.Items()[1].A每股收益, 9.5);
    // The row number is the place in the file the record came from, not the place on the board.
    // Record 3 is first in the newer file, so the second row shows 1, while record 1 was second in
    // the older file and shows 2.
    EXPECT_EQ(proc.Items()[1].A行号, 1);
    EXPECT_EQ(proc.Items()[0].A行号, 2);  // from the older file
}

TEST_F(GridDataItemsProcTest, ACodeTheDataCentreDoesNotKnowHasAnEmptyName)
{
    Record record = FinanceRecord(1);
    // 000999 with market 90 becomes 1000999, a number the naming service has no name for. The row
    // is still listed and just its name cell stays empty.
    record[QStringLiteral("SecCode")] = QStringLiteral("000999");
    TAccountGridData2ItemsProc proc;
    ASSERT_TRUE(proc.LoadFromStream(Packet(FinanceFields(), {record})));
    proc.SetCodeList({1000999});
    ASSERT_EQ(Lines(proc).size(), 1u);
    EXPECT_EQ(Lines(proc)[0][2], QString());
}

// Two failures are tried: a well-formed packet that lacks a needed field, and bytes that are no
// packet. Both must leave the loaded items and the code list in place.
TEST_F(GridDataItemsProcTest, AFileThatDoesNotReadKeepsThePreviousDataAndIsReported)
{
    TAccountGridData2ItemsProc proc;
    proc.SetCodeList({1000001});
    ASSERT_TRUE(proc.LoadFromStream(FinancePacket(2)));
    const double before = proc.Items()[0].A每股收益;

    QList<FieldDef> withoutEps = FinanceFields();
    // Taking MGSY out of the definitions makes the packet incomplete although its format is still
    // right.
    withoutEps.removeIf([](const FieldDef& field) { return field.name == QLatin1String("MGSY"); });
    Record changed = FinanceRecord(1);
    changed[QStringLiteral("JLR")] = 1.0;
    EXPECT_FALSE(proc.LoadFromStream(Packet(withoutEps, {changed})));
    EXPECT_FALSE(proc.LoadFromStream(QByteArrayView("no packet")));
    EXPECT_TRUE(proc.Loaded());
    ASSERT_EQ(proc.Count(), 1);
    EXPECT_EQ(proc.Items()[0].A每股收益, before);

    const QStringList lines = debug->lines();
    // One line per failed load. The size is asserted because both lines are indexed below.
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("SectorQuotes.bpl->AccountGridDataUnit->LoadFromStream 发生错误!错误信息:")))
        << lines[0].toStdString();
    // The message names the missing field, which lets a reader of the log see what the file
    // lacked.
    EXPECT_TRUE(lines[0].contains(QStringLiteral("MGSY"))) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("SectorQuotes.bpl->AccountGridDataUnit->LoadFromStream")));
}

TEST_F(GridDataItemsProcTest, NoStreamOrNoFileChangesNothing)
{
    TAccountGridData2ItemsProc proc;
    // An empty view counts as no data and is not reported, unlike the unreadable bytes in the test
    // above. The same holds for a file that does not exist.
    EXPECT_FALSE(proc.LoadFromStream(QByteArrayView()));
    EXPECT_FALSE(proc.LoadFromDataSet(QStringLiteral("/nonexistent/AccountData.Dat")));
    EXPECT_FALSE(proc.Loaded());
    EXPECT_TRUE(debug->lines().isEmpty());
}

TEST_F(GridDataItemsProcTest, LoadsTheLocalFile)
{
    QTemporaryDir folder;
    const QString fileName = folder.filePath(QStringLiteral("MainTrace.dat"));
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The record sets three of the fields and leaves the others out; it must load all the same.
    file.write(Packet(MainTraceFields(), {{{QStringLiteral("StockCode"), QStringLiteral("600000")},
                                           {QStringLiteral("Market"), 83},
                                           {QStringLiteral("ZGB"), 123456789}}}));
    // The load opens the file by name, so the buffered bytes have to be written out first.
    file.close();
    TMHTGridData2ItemsProc proc;
    ASSERT_TRUE(proc.LoadFromDataSet(fileName));
    proc.SetCodeList({600000});
    EXPECT_EQ(proc.Count(), 1);
}

TEST_F(GridDataItemsProcTest, MainTraceCells)
{
    // RJCGZJFD and QSDLTGGDZB are not set, and their cells are expected as 0.00 rather than empty.
    // Share counts are divided by 10000 here, where the finance figures are multiplied: 123456789
    // shows as 12345.68.
    const Record record{{QStringLiteral("StockCode"), QStringLiteral("000002")},
                        {QStringLiteral("Market"), 90},
                        {QStringLiteral("ZGB"), 123456789},
                        // A share count beyond 32 bits still reads.
                        {QStringLiteral("LTP"), Q_INT64_C(356406257089)},
                        {QStringLiteral("GDHS"), 45678},
                        {QStringLiteral("GDHSZJFD"), -3.456},
                        {QStringLiteral("RJCG"), 2702.5},
                        {QStringLiteral("ZBZJFD"), 0.125}};
    TMHTGridData2ItemsProc proc;
    ASSERT_TRUE(proc.LoadFromStream(Packet(MainTraceFields(), {record})));
    proc.SetCodeList({1000002});
    TRawGridData grid;
    ASSERT_TRUE(proc.GetDisplayCells(0, -1, grid));
    EXPECT_EQ(grid.Header.size(), 10u);
    const auto& line = grid.Line.at(0);
    // The count passes through single precision, where neighbouring values of this size lie 32768
    // apart. The expected text must take the same way, because dividing the exact number would
    // give other digits.
    const QString shares = QString::number(double(float(356406257089.0)) / 10000, 'f', 2);
    const std::vector<QString> expected{QStringLiteral("1"),     QStringLiteral("000002"), QStringLiteral("N1000002"), QStringLiteral("12345.68"),
                                        shares,      QStringLiteral("45678"),  QStringLiteral("-3.46"),    QStringLiteral("2702.50"),
                                        QStringLiteral("0.00"),  QStringLiteral("0.00"),   QStringLiteral("0.13"),     QStringLiteral("1000002")};
    // The line has two cells more than the ten headers, the last being the code number. GDHS is a
    // count and shows no decimals.
    EXPECT_EQ(line, expected);
}

TEST_F(GridDataItemsProcTest, StatisticsCells)
{
    Record record{{QStringLiteral("SecuCode"), QStringLiteral("600001")}, {QStringLiteral("Market"), 83}};
    int n = 0;
    // The nth figure gets n + 0.125, so the cells differ and a mix-up of two columns is noticed.
    for (const char* name : StatisticsFigures())
        record[QString::fromLatin1(name)] = ++n + 0.125;
    // Set after the loop so that it is a whole number; its cell is expected as a plain 4, without
    // decimals.
    record[QStringLiteral("CountDay")] = 4;
    TStatGridData2ItemsProc proc;
    ASSERT_TRUE(proc.LoadFromStream(Packet(StatisticsFields(), {record})));
    proc.SetCodeList({600001});
    TRawGridData grid;
    ASSERT_TRUE(proc.GetDisplayCells(0, 1, grid));
    const auto& line = grid.Line.at(0);
    ASSERT_EQ(line.size(), 27u);
    // The first figure is 1.125 and the half is rounded up to 1.13.
    EXPECT_EQ(line[int(TStatGridData2Index::T昨收)], QLatin1String("1.13"));
    EXPECT_EQ(line[int(TStatGridData2Index::T连续上涨天数)], QLatin1String("4"));
    // This cell holds the 22nd figure, 22.125, which shows as 22.13.
    EXPECT_EQ(line[int(TStatGridData2Index::T年标准差)], QLatin1String("22.13"));
    EXPECT_EQ(line[int(TStatGridData2Index::T变更)], QString());
    EXPECT_EQ(line[int(TStatGridData2Index::TCodeNum)], QLatin1String("600001"));
}

}  // namespace
