/*
 * Pins down a list of delimited text lines that is read and written as a table: cell access, key
 * lookup, column types and the sort. Each line carries an integer object that must follow it. Most
 * cases build a small matrix, apply one operation and compare whole lines or one column, so a side
 * effect on a neighbouring cell shows too. The sort tests also cover its shared state: the
 * remembered column and direction, and the guard against nested sorts, which has to be released
 * after a failure. A last table checks the number parsing of cells.
 */
#include "GraphKit/matrixlist/MatrixList.h"

#include "ServiceFakes.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <utility>

namespace GraphKit {
namespace {

TMatrixList matrixOf(const QStringList& lines)
{
    TMatrixList matrix;
    for (const QString& line : lines)
        matrix.Add(line);
    return matrix;
}

QStringList linesOf(const TMatrixList& matrix)
{
    QStringList lines;
    for (std::int32_t row = 0; row < matrix.Count(); ++row)
        lines.append(matrix.Get(row));
    return lines;
}

// GetCells takes the column before the row; with the two swapped, small tables would still return
// plausible cells.
QStringList columnOf(const TMatrixList& matrix, std::int32_t col)
{
    QStringList cells;
    for (std::int32_t row = 0; row < matrix.Count(); ++row)
        cells.append(matrix.GetCells(col, row));
    return cells;
}

struct CellCase {
    QString line;
    std::int32_t col;
    QString cell;
};

// A line without a delimiter is its own column 0, and a trailing delimiter opens one more, empty
// cell. A column outside the line, -1 included, reads as empty, so a caller can't tell a missing
// cell from an empty one.
TEST(MatrixListCells, ReadsTheCellOfAColumn)
{
    const CellCase cases[] = {
        {"a\tb\tc", 0, "a"}, {"a\tb\tc", 1, "b"}, {"a\tb\tc", 2, "c"}, {"a\tb\tc", 3, ""},
        {"abc", 0, "abc"},   {"abc", 1, ""},      {"", 0, ""},         {"a\t\tc", 1, ""},
        {"a\t\tc", 2, "c"},  {"a\t", 1, ""},      {"\tb", 0, ""},      {"a\tb", -1, ""},
    };
    for (const CellCase& c : cases) {
        TMatrixList matrix = matrixOf({c.line});
        EXPECT_EQ(matrix.GetCells(c.col, 0), c.cell) << c.line.toStdString() << " col " << c.col;
    }
}

TEST(MatrixListCells, EmptyLineAndRowsOutsideReadEmpty)
{
    TMatrixList matrix = matrixOf({"a\tb", ""});
    EXPECT_EQ(matrix.GetCells(0, 0), "a");
    EXPECT_EQ(matrix.GetCells(0, 1), "");
    EXPECT_EQ(matrix.GetCells(1, 1), "");
    EXPECT_EQ(matrix.GetCells(0, -1), "");
    EXPECT_EQ(matrix.GetCells(0, 2), "");
}

// A line without a delimiter counts 0 cells although GetCells still reads its column 0, so the
// count is no bound for reading.
TEST(MatrixListCells, CountsCellsOnlyOfLinesWithADelimiter)
{
    TMatrixList matrix;
    EXPECT_EQ(matrix.GetColCount(u"a\tb\tc"), 3);
    EXPECT_EQ(matrix.GetColCount(u"a\t"), 2);
    EXPECT_EQ(matrix.GetColCount(u"abc"), 0);
    EXPECT_EQ(matrix.GetColCount(u""), 0);
}

struct WriteCase {
    QString line;
    std::int32_t col;
    QString value;
    QString after;
};

// Writing is stricter than reading: "abc" has a readable column 0 but no delimiter, so the write
// is dropped. Columns outside the line are ignored too and never add cells, while the empty cell
// after a trailing delimiter can be filled.
TEST(MatrixListCells, WritesOneCellInPlace)
{
    const WriteCase cases[] = {
        {"a\tb\tc", 0, "x", "x\tb\tc"}, {"a\tb\tc", 1, "xy", "a\txy\tc"}, {"a\tb\tc", 2, "x", "a\tb\tx"},
        {"a\tb\tc", 1, "", "a\t\tc"},   {"a\t", 1, "x", "a\tx"},          {"abc", 0, "x", "abc"},
        {"a\tb\tc", 3, "x", "a\tb\tc"}, {"a\tb\tc", -1, "x", "a\tb\tc"},
    };
    for (const WriteCase& c : cases) {
        TMatrixList matrix = matrixOf({c.line});
        matrix.SetCells(c.col, 0, c.value);
        EXPECT_EQ(matrix.Get(0), c.after) << c.line.toStdString() << " col " << c.col;
    }
}

// Only the second write counts as a change: the first stores the same text, and the third names
// row 5, which does not exist. The comparison is case-sensitive, so "b" to "B" is a change, unlike
// in FindKey.
TEST(MatrixListCells, WritingKeepsTheObjectAndSkipsAnUnchangedCell)
{
    TMatrixList matrix;
    matrix.Add("a\tb", 1);
    int changes = 0;
    matrix.OnChange = [&] { ++changes; };
    matrix.SetCells(1, 0, "b");
    matrix.SetCells(1, 0, "B");
    matrix.SetCells(0, 5, "x");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(matrix.Get(0), "a\tB");
    EXPECT_EQ(matrix.Objects(0), 1);
}

// The delimiter is applied when cells are read, so it also reinterprets lines already added; the
// tab becomes ordinary text inside cell 1.
TEST(MatrixListCells, UsesTheChosenDelimiter)
{
    TMatrixList matrix = matrixOf({"a,b\tc"});
    matrix.SetColDelimiter(',');
    EXPECT_EQ(matrix.GetCells(1, 0), "b\tc");
    matrix.SetCells(0, 0, "x");
    EXPECT_EQ(matrix.Get(0), "x,b\tc");
}

// Rows 0 and 1 both match "ABC", and the lower one wins. Only ASCII letters are folded, so "äbc"
// does not find "Äbc".
TEST(MatrixListKeys, FindsTheFirstRowIgnoringAsciiCase)
{
    TMatrixList matrix = matrixOf({"600000\tAbc", "600001\tabc", "600002\tÄbc"});
    EXPECT_EQ(matrix.FindKey("ABC", 1), 0);
    EXPECT_EQ(matrix.FindKey("600001", 0), 1);
    EXPECT_EQ(matrix.FindKey("äbc", 1), -1);
    EXPECT_EQ(matrix.FindKey("xyz", 1), -1);
}

TEST(MatrixListColumns, UnsetColumnsReadTheFirstMember)
{
    TMatrixList matrix;
    matrix.SetColProp(2, TColProp::cpHotClick);
    matrix.SetDataColProp(3, TColDataProp::cdpPercent);
    EXPECT_EQ(matrix.GetColProp(2), TColProp::cpHotClick);
    EXPECT_EQ(matrix.GetColProp(0), TColProp::cpNormal);
    EXPECT_EQ(matrix.GetColProp(9), TColProp::cpNormal);
    EXPECT_EQ(matrix.GetDataColProp(3), TColDataProp::cdpPercent);
    EXPECT_EQ(matrix.GetDataColProp(1), TColDataProp::cdpText);
    EXPECT_EQ(matrix.GetDataColProp(-1), TColDataProp::cdpText);
}

struct SortCase {
    const char* name;
    QStringList lines;
    TColDataProp type;
    bool up;
    QStringList sorted;  // column 0 after the sort
};

// 啊 is B0A1 in GBK and U+554A, 一 is D2BB and U+4E00: the two orders disagree.
TEST(MatrixListSort, SortsByTheColumnType)
{
    const SortCase cases[] = {
        {"gbk bytes up", {"一\t1", "b\t2", "啊\t3", "B\t4"}, TColDataProp::cdpText, true, {"B", "b", "啊", "一"}},
        {"gbk bytes down", {"一\t1", "b\t2", "啊\t3"}, TColDataProp::cdpText, false, {"一", "啊", "b"}},
        {"text digits", {"9\t1", "10\t2", "-1\t3"}, TColDataProp::cdpText, true, {"-1", "10", "9"}},
        {"numbers up", {"9\t1", "10\t2", "-1\t3", "abc\t4"}, TColDataProp::cdpNumber, true, {"-1", "abc", "9", "10"}},
        {"percent down", {"9\t1", "10.5\t2", "-1\t3"}, TColDataProp::cdpPercent, false, {"10.5", "9", "-1"}},
        {"abbreviations as text", {"9\t1", "10\t2"}, TColDataProp::cdpNumAbbr, true, {"10", "9"}},
        // Partition order, not a stable sort: equal numbers written differently trade places.
        {"equal numbers", {"1.0\ta", "1\tb", "01\tc"}, TColDataProp::cdpNumber, true, {"01", "1", "1.0"}},
        // Cells differing only in letter case are never exchanged.
        {"case ties", {"b\t1", "B\t2"}, TColDataProp::cdpText, true, {"b", "B"}},
    };
    for (const SortCase& c : cases) {
        TMatrixList matrix = matrixOf(c.lines);
        matrix.SetDataColProp(0, c.type);
        // The caller chooses numeric comparison, and here only number and percent columns ask for
        // it. Abbreviated numbers therefore sort as text, with "10" before "9". In a numeric sort
        // "abc" counts as 0 and lands between -1 and 9.
        matrix.QSort(0, c.up, c.type == TColDataProp::cdpNumber || c.type == TColDataProp::cdpPercent);
        EXPECT_EQ(columnOf(matrix, 0), c.sorted) << c.name;
    }
}

// The objects equal the expected row numbers, so a line that moved without its object would show
// at once.
TEST(MatrixListSort, RowsMoveWithTheirObjects)
{
    TMatrixList matrix;
    matrix.Add("b", 2);
    matrix.Add("a", 1);
    matrix.Add("", 0);
    matrix.QSort(0, true, false);
    EXPECT_EQ(linesOf(matrix), QStringList({"", "a", "b"}));
    EXPECT_EQ(matrix.Objects(1), 1);
    EXPECT_EQ(matrix.Objects(2), 2);
}

// A sort can alter the data: the empty cell a pass starts from is stored as 0, even when there is
// only one line and nothing to exchange. Code that tells empty from zero must not rely on the
// cells after a numeric sort.
TEST(MatrixListSort, NumericSortWritesZeroIntoEmptyCellsWhereAPassBegins)
{
    TMatrixList pair = matrixOf({"a\t", "b\t"});
    pair.QSort(1, true, true);
    EXPECT_EQ(linesOf(pair), QStringList({"a\t0", "b\t0"}));

    TMatrixList single = matrixOf({"a\t"});
    single.QSort(1, true, true);
    EXPECT_EQ(linesOf(single), QStringList({"a\t0"}));

    // An empty cell the scans only pass over reads as 0 and stays empty.
    TMatrixList passed = matrixOf({"a\t3", "b\t", "c\t1"});
    passed.QSort(1, true, true);
    EXPECT_EQ(linesOf(passed), QStringList({"b\t", "c\t1", "a\t3"}));
}

TEST(MatrixListSort, SortColumnTogglesTheDirectionAfterTheFirstCall)
{
    TMatrixList matrix = matrixOf({"x\t\t1\t\t30", "y\t\t3\t\t10", "z\t\t2\t\t20"});
    matrix.SetDataColProp(4, TColDataProp::cdpNumber);
    matrix.SetSortCol(2);
    EXPECT_EQ(columnOf(matrix, 0), QStringList({"y", "z", "x"}));
    EXPECT_FALSE(matrix.SortUp());
    matrix.SetSortCol(2);
    EXPECT_EQ(columnOf(matrix, 0), QStringList({"x", "z", "y"}));
    EXPECT_TRUE(matrix.SortUp());
    // The toggle ignores that the column is new: after ascending comes descending, and 30, 20, 10
    // leaves x, z, y in place.
    matrix.SetSortCol(4);
    EXPECT_EQ(columnOf(matrix, 0), QStringList({"x", "z", "y"}));
    EXPECT_FALSE(matrix.SortUp());
    EXPECT_EQ(matrix.SortCol(), 4);

    // RetSort sorts by another column in the current direction without remembering it, so
    // RefreshSort goes back to column 4, descending: 40, 30, 20, 10 gives w, x, z, y.
    matrix.RetSort(2);
    EXPECT_EQ(columnOf(matrix, 0), QStringList({"y", "z", "x"}));
    matrix.Add("w\t\t0\t\t40");
    matrix.RefreshSort();
    EXPECT_EQ(columnOf(matrix, 0), QStringList({"w", "x", "z", "y"}));
    EXPECT_EQ(matrix.SortCol(), 4);
    EXPECT_FALSE(matrix.SortUp());

    matrix.SetSortUp(true);
    matrix.ResetSort();
    EXPECT_EQ(matrix.SortCol(), -1);
    EXPECT_FALSE(matrix.SortUp());
}

// Records the arguments instead of sorting: "1 0 1" stands for column 1, descending, numeric.
class RecordingMatrix : public TMatrixList {
public:
    void QSort(std::int32_t ACol, bool ASortUp, bool ANumeric) override
    {
        calls.append(QString("%1 %2 %3").arg(ACol).arg(int(ASortUp)).arg(int(ANumeric)));
    }
    QStringList calls;
};

TEST(MatrixListSort, EverySortGoesThroughTheVirtualSort)
{
    RecordingMatrix matrix;
    matrix.SetDataColProp(1, TColDataProp::cdpNumber);
    matrix.SetSortCol(1);
    matrix.RetSort(0);
    matrix.RefreshSort();
    EXPECT_EQ(matrix.calls, QStringList({"1 0 1", "0 0 0", "1 0 1"}));
}

// OnChange fires while lines are being exchanged. If the nested call did sort, it would reorder
// lines under the running pass and aim for c, b, a by column 1; the result a, b, c shows that it
// did nothing.
TEST(MatrixListSort, ASortStartedInsideASortReturnsAtOnce)
{
    TMatrixList matrix = matrixOf({"b\t1", "a\t2", "c\t0"});
    matrix.OnChange = [&] { matrix.QSort(1, true, true); };
    matrix.QSort(0, true, false);
    EXPECT_EQ(columnOf(matrix, 0), QStringList({"a", "b", "c"}));
}

// Routes the global debug service to a recorder for one scope and clears it afterwards, so later
// tests don't inherit it. The member's initializer runs before the constructor body, so set
// receives a live object.
struct DebugCapture {
    DebugCapture() { ZorPlugInterface::DebugServers.set(debug); }
    ~DebugCapture() { ZorPlugInterface::DebugServers.reset(); }
    std::shared_ptr<servicefakes::RecordingDebug> debug = std::make_shared<servicefakes::RecordingDebug>();
};

TEST(MatrixListSort, AFailedSortIsReportedAndDoesNotBlockLaterSorts)
{
    DebugCapture capture;
    TMatrixList matrix = matrixOf({"c\t1", "b\t2", "a\t3"});
    bool fail = true;
    matrix.OnChange = [&] {
        if (std::exchange(fail, false))
            throw std::runtime_error("disk gone");
    };
    matrix.QSort(0, true, false);
    EXPECT_EQ(columnOf(matrix, 0), QStringList({"a", "b", "c"}));  // the exchange before the error stays
    ASSERT_EQ(capture.debug->lines().size(), 1);
    EXPECT_EQ(capture.debug->lines().front(), "GraphKit.bpl->unTMatrixList->QSort 发生错误!错误信息:disk gone");

    // The lines already stand in descending order of column 1, so this call alone would pass even
    // if the sort were still blocked. The ascending call after it has to move lines, which proves
    // that the guard was released.
    matrix.QSort(1, false, true);
    EXPECT_EQ(columnOf(matrix, 0), QStringList({"a", "b", "c"}));
    matrix.QSort(1, true, true);
    EXPECT_EQ(columnOf(matrix, 0), QStringList({"c", "b", "a"}));
}

}  // namespace
}  // namespace GraphKit

namespace GraphKit {
namespace {

// The tests pass -1 as the default, so a value of -1 marks text that is no number. The comparison
// is exact, so the fast path must give the same double as the general parser, and the 33-digit
// case must not overflow it.
struct CellNumberCase {
    const char* cell;
    double value;
};

// Plain decimals take a fast path; everything else reads as QString::toDouble does.
TEST(MatrixListCellNumbers, ReadLikeTheLocaleFreeParserWithAFallback)
{
    const CellNumberCase cases[] = {
        {"12.5", 12.5}, {"-0.0123", -0.0123}, {".5", 0.5},  {"1.", 1},    {"007", 7},        {"-", -1},
        {"", -1},       {"1.2.3", -1},        {"1e3", 1000}, {" 2", 2},   {"abc", -1},       {"--1", -1},
        {"0.1", 0.1},   {"123456789012345678901234567890123", 123456789012345678901234567890123.0},
    };
    for (const CellNumberCase& c : cases)
        EXPECT_EQ(StrToFloatDef(QString::fromLatin1(c.cell), -1), c.value) << c.cell;
}

}  // namespace
}  // namespace GraphKit
