/*
 * Paints and compares the fixed-width sub-columns that share one wide grid column, driven by two
 * static tables giving title, value cell, draw routine, width template and order. DoDrawCell sends
 * column 1 to SubColumnsTitles for row 0 and to SubColumnsLines for the data row, which calls each
 * fitting sub-column's routine through a TSubCellContext. The routines share the canvas's font
 * colour: some set it and others draw in what is left, so sub-columns must be painted in table
 * order. CompareSubColumn reads the same tables, so a sub-column index means the same thing in
 * painting and sorting.
 */
#include "SectorQuotes/sectorgrids/detail/SubColumns.h"

#include "GraphKit/listgrids/SectorGridBase.h"
#include "GraphKit/listgrids/SortArrows.h"
#include "GraphKit/matrixlist/MatrixList.h"
#include "ZorControl/general/paint/Canvas.h"
#include "ZorControl/general/paint/Fonts.h"
#include "classlib/Gbk.h"

#include <QPainter>

#include <array>
#include <cmath>
#include <algorithm>
#include <limits>
#include <optional>

namespace SectorQuotes {

namespace {

using GraphKit::TMatrixList;

constexpr int SubColumnsBodyInset = 3;  // the lines start this far below the data row's top
// The title is also the mark by which SubColumnSorts knows this sub-column, so the table and the
// test must use the same string. It is defined above cIndustIdxCells, which copies it during
// static initialisation.
const QString SubColumnsUpDownTitle = QStringLiteral("涨跌家数");

// Centres the text vertically: a text 14 high in a cell 20 high starts 3 below the cell's top.
int SubColumnsTextTop(const QPainter& canvas, const QString& text, const QRect& cell)
{
    return cell.top() + (cell.height() - ZorControl::Canvas::TextHeight(canvas, text)) / 2;
}

// The text at x, its left end; returns its right end.
int DrawLeft(QPainter& canvas, const QString& text, const QRect& cell, const QString& templ)
{
    // The template's block is centred in the cell and the text starts at the block's left end, so
    // values of different length line up. With a cell at 100, 80 wide, and a template 50 wide, x
    // is 115.
    const int x = templ.isEmpty() ? cell.left()
                                  : cell.left() + (cell.width() - ZorControl::textWidth(canvas, templ)) / 2;
    ZorControl::textOut(canvas, x, SubColumnsTextTop(canvas, text, cell), text);
    return x + ZorControl::textWidth(canvas, text);
}

int DrawMiddle(QPainter& canvas, const QString& text, const QRect& cell)
{
    const int width = ZorControl::textWidth(canvas, text);
    const int x = cell.left() + (cell.width() - width) / 2;
    ZorControl::textOut(canvas, x, SubColumnsTextTop(canvas, text, cell), text);
    return x + width;
}

// The text ending at the right edge of the template's block; returns its left end.
int DrawRight(QPainter& canvas, const QString& text, const QRect& cell, const QString& templ)
{
    // Left plus width is one past QRect's inclusive right(). For a cell at 100, 80 wide, and a
    // template 50 wide, the block ends at 180 - 15 = 165, and a text 30 wide starts at 135.
    const int right = cell.left() + cell.width();
    const int end = templ.isEmpty() ? right : right - (cell.width() - ZorControl::textWidth(canvas, templ)) / 2;
    const int x = end - ZorControl::textWidth(canvas, text);
    ZorControl::textOut(canvas, x, SubColumnsTextTop(canvas, text, cell), text);
    return x;
}

// Cell 0 of a line is its key and is not shown by either table; the line whose key equals the
// grid's active code is the highlighted one.
bool SubColumnsActiveLine(const TSubCellContext& context, int row)
{
    return context.Lines.GetCells(0, row) == context.Grid.ActiveCode();
}

// The number a text holds; none for a text that is no number.
std::optional<double> SubColumnsNumber(const QString& text)
{
    // NaN is the fallback because 0 is a legitimate value and could not be told from a failed
    // reading.
    const double value = GraphKit::StrToFloatDef(text, std::numeric_limits<double>::quiet_NaN());
    if (std::isnan(value))
        return std::nullopt;
    return value;
}

// Sets the colour as well as drawing: the DrawRightIndex sub-columns that follow inherit it until
// another routine changes it.
void DrawLeftName(const TSubCellContext& context, int valueCell, const QString& maxValue, const QRect& cell, int row)
{
    context.Grid.SetMiniCaptionFont(SubColumnsActiveLine(context, row) ? ZorControl::clWhite : context.Theme.Caption);
    DrawLeft(context.Canvas, context.Lines.GetCells(valueCell, row), cell, maxValue);
}

// In the colour the previous sub-column left.
void DrawRightIndex(const TSubCellContext& context, int valueCell, const QString& maxValue, const QRect& cell, int row)
{
    DrawRight(context.Canvas, context.Lines.GetCells(valueCell, row), cell, maxValue);
}

// The rise or fall colour set here stays in force for following DrawRightIndex sub-columns.
void DrawRightDeltaPercent(const TSubCellContext& context, int valueCell, const QString& maxValue, const QRect& cell,
                           int row)
{
    const QString value = context.Lines.GetCells(valueCell, row);
    // The last character is the percent sign, so "-1.25%" is read as -1.25 and takes the fall
    // colour. Empty text is not shortened, and what is no number counts as 0 and gets the neutral
    // colour.
    const double change = SubColumnsNumber(value.chopped(value.isEmpty() ? 0 : 1)).value_or(0);
    const GraphKit::TSubGridThemeColor& theme = context.Theme;
    if (change > 0)
        context.Grid.SetMiniCaptionFont(theme.PriceUp);
    else if (change < 0)
        context.Grid.SetMiniCaptionFont(theme.PriceDown);
    else
        context.Grid.SetMiniCaptionFont(SubColumnsActiveLine(context, row) ? theme.HighLight : theme.Caption);
    DrawRight(context.Canvas, value, cell, maxValue);
}

// Returns to the neutral colour, which ends the inheritance of a rise or fall colour from a
// sub-column further left.
void DrawRightChangeRate(const TSubCellContext& context, int valueCell, const QString& maxValue, const QRect& cell,
                         int row)
{
    const bool active = SubColumnsActiveLine(context, row);
    context.Grid.SetMiniCaptionFont(active ? context.Theme.HighLight : context.Theme.Caption);
    DrawRight(context.Canvas, context.Lines.GetCells(valueCell, row), cell, maxValue);
}

// "up/down": the up count in the rise colour, the slash and the down count in the fall colour.
void DrawRightUpDownNum(const TSubCellContext& context, int valueCell, const QString& maxValue, const QRect& cell,
                        int row)
{
    const QString value = context.Lines.GetCells(valueCell, row);
    const qsizetype slash = value.indexOf(u'/');
    // Without a slash there is nothing to split, and the text is drawn whole in the colour already
    // set.
    if (slash < 0) {
        DrawRight(context.Canvas, value, cell, maxValue);
        return;
    }
    QRect rest = cell;
    context.Grid.SetMiniCaptionFont(context.Theme.PriceDown);
    // The parts are drawn from right to left, each ending where the one before it began. DrawRight
    // returns that left end, and QRect's right edge is inclusive, hence the - 1. The template
    // applies to the down count alone; the slash and the up count follow flush, with no template.
    rest.setRight(DrawRight(context.Canvas, value.mid(slash + 1), rest, maxValue) - 1);
    rest.setRight(DrawRight(context.Canvas, QStringLiteral("/"), rest, {}) - 1);
    context.Grid.SetMiniCaptionFont(context.Theme.PriceUp);
    DrawRight(context.Canvas, value.left(slash), rest, {});
}

using Order = TSubColumnOrder;

// An entry's position is the sub-column number used for painting and sorting, while the number in
// it is the line cell it shows; the two need not agree: the sixth entry shows cell 9, the seventh
// cell 6. Moving an entry can also change colours, since DrawRightIndex takes over whatever its
// left neighbour set.
const std::array<TDrawCellStruct, 9> cIndustIdxCells{{
    {QStringLiteral("板块名称"), 1, DrawLeftName, QStringLiteral("板块名称"), Order::Text},
    {QStringLiteral("板块指数"), 2, DrawRightIndex, QStringLiteral("0000.000"), Order::Number},
    {QStringLiteral("涨跌幅"), 3, DrawRightDeltaPercent, QStringLiteral("00.000%"), Order::NumberLessLast},
    {QStringLiteral("换手率"), 4, DrawRightChangeRate, QStringLiteral("-0.00%"), Order::NumberLessLast},
    {QStringLiteral("5分钟涨速"), 5, DrawRightIndex, QStringLiteral("-0.00%"), Order::NumberLessLast},
    {SubColumnsUpDownTitle, 9, DrawRightUpDownNum, QStringLiteral("000/000"), Order::None},
    {QStringLiteral("加权均价"), 6, DrawRightChangeRate, QStringLiteral("000.00"), Order::Number},
    {QStringLiteral("市场比"), 7, DrawRightIndex, QStringLiteral("0.00%"), Order::NumberLessLast},
    {QStringLiteral("市盈率"), 8, DrawRightIndex, QStringLiteral("00.00"), Order::Number},
}};

// After the change percentage every entry uses DrawRightIndex, so the rest of a line keeps that
// entry's rise, fall or neutral colour. Value cells are out of sequence here too: the sixth and
// seventh entries show cells 11 and 12.
const std::array<TDrawCellStruct, 14> cBlockStockCells{{
    {QStringLiteral("代码"), 1, DrawLeftName, QStringLiteral("000000"), Order::Text},
    {QStringLiteral("名称"), 2, DrawRightIndex, QStringLiteral("股票名称"), Order::Text},
    {QStringLiteral("现价"), 3, DrawRightIndex, QStringLiteral("000.000"), Order::Number},
    {QStringLiteral("涨跌幅"), 4, DrawRightDeltaPercent, QStringLiteral("-00.000%"), Order::NumberLessLast},
    {QStringLiteral("涨跌"), 5, DrawRightIndex, QStringLiteral("-0.00"), Order::Number},
    {QStringLiteral("现手"), 11, DrawRightIndex, QStringLiteral("00000"), Order::Number},
    {QStringLiteral("换手率"), 12, DrawRightIndex, QStringLiteral("-0.00%"), Order::NumberLessLast},
    {QStringLiteral("最高"), 6, DrawRightIndex, QStringLiteral("000.000"), Order::Number},
    {QStringLiteral("最低"), 7, DrawRightIndex, QStringLiteral("000.000"), Order::Number},
    {QStringLiteral("昨收"), 10, DrawRightIndex, QStringLiteral("000.000"), Order::Number},
    {QStringLiteral("买一价"), 13, DrawRightIndex, QStringLiteral("000.000"), Order::Number},
    {QStringLiteral("卖一价"), 14, DrawRightIndex, QStringLiteral("000.000"), Order::Number},
    {QStringLiteral("成交量"), 8, DrawRightIndex, QStringLiteral("00000.00"), Order::Number},
    {QStringLiteral("成交额"), 9, DrawRightIndex, QStringLiteral("00000.00"), Order::Number},
}};

int SubColumnsSign(int value) { return (value > 0) - (value < 0); }

// With BeforeNumbers, an empty text against "5" gives 0 - 1 = -1 and two empty texts give 0. With
// AsZero, an empty text against "-1" compares 0 with -1 and gives 1.
int SubColumnsCompareNumbers(const QString& a, const QString& b, TNonNumberOrder nonNumbers)
{
    const std::optional<double> x = SubColumnsNumber(a);
    const std::optional<double> y = SubColumnsNumber(b);
    if (nonNumbers == TNonNumberOrder::BeforeNumbers && (!x || !y))
        return int(bool(x)) - int(bool(y));
    const double u = x.value_or(0);
    const double v = y.value_or(0);
    return (u > v) - (u < v);
}

bool SubColumnsFit(GraphKit::TSGridSectorBase& grid, const QRect& cell)
{
    // A cell that passes either limit is left out whole, not clipped. With sub-columns 60 wide
    // starting at 0 and a column 1 of 200, three are drawn, because the fourth would end at 240.
    return cell.left() + cell.width() <= grid.GetColWidths(1) && cell.top() + cell.height() <= grid.height();
}

// Neighbouring cells share an edge, so there is neither gap nor overlap: from a band at 0 with
// width 60, index 2 spans 120 to 180.
QRect SubColumnsCell(const QRect& band, int width, int index)
{
    return ZorControl::EdgeRect(band.left() + width * index, band.top(), band.left() + width * (index + 1),
                                        band.top() + band.height());
}

void SubColumnsTitles(GraphKit::TSGridSectorBase& grid, const GraphKit::TSortArrows& arrows, TDrawCellStructs cells,
                const QRect& rect)
{
    QPainter& canvas = grid.Canvas();
    const TMatrixList& lines = *grid.GetData();
    grid.SetMiniCaptionFont(grid.GetThemeColor().Title);
    for (int i = 0; i < int(cells.size()); ++i) {
        const QRect cell = SubColumnsCell(rect, grid.GetDefaultColWidth(), i);
        if (!SubColumnsFit(grid, cell))
            continue;
        const QString& title = cells[std::size_t(i)].FTitle;
        DrawMiddle(canvas, title, cell);
        if (i != lines.SortCol() || !SubColumnSorts(cells, i))
            continue;
        // The arrow starts 2 to the right of the centred title's end: in a cell at 0, 80 wide, a
        // title of 48 ends at 64 and the arrow starts at 66.
        const int left = cell.left() + cell.width() - (cell.width() - ZorControl::textWidth(canvas, title)) / 2 + 2;
        arrows.Draw(canvas, left, cell.top() + (cell.height() - GraphKit::TSortArrows::Height) / 2, lines.SortUp());
    }
}

void SubColumnsLines(GraphKit::TSGridSectorBase& grid, TDrawCellStructs cells, const QRect& rect)
{
    const TSubCellContext context{grid, grid.Canvas(), *grid.GetData(), grid.GetThemeColor()};
    const int height = grid.GetDefaultRowHeight();
    const int top = rect.top() + SubColumnsBodyInset;
    const int first = grid.GetTopIndex();
    // The bound of 0 keeps a negative top index from being used as a line number. Lines past the
    // grid's bottom are still visited, but SubColumnsFit drops their cells.
    for (int r = std::max(first, 0); r < context.Lines.Count(); ++r) {
        const int bandTop = top + height * (r - first);
        const QRect band = ZorControl::EdgeRect(rect.left(), bandTop, rect.left() + rect.width(),
                                                         bandTop + height);
        const bool active = SubColumnsActiveLine(context, r);
        if (active)
            ZorControl::Canvas::FillRect(context.Canvas, band, context.Theme.TitleBk);
        // Set anew for each line, so that the last colour of the line above cannot carry over into
        // a sub-column that inherits its colour.
        grid.SetMiniCaptionFont(active ? ZorControl::clWhite : context.Theme.Caption);
        for (int i = 0; i < int(cells.size()); ++i) {
            const QRect cell = SubColumnsCell(band, grid.GetDefaultColWidth(), i);
            if (!SubColumnsFit(grid, cell))
                continue;
            const TDrawCellStruct& sub = cells[std::size_t(i)];
            context.Canvas.setBrush(Qt::NoBrush);
            sub.FDrawMethod(context, sub.FValueIndex, sub.FMaxValue, cell, r);
        }
    }
}

}  // namespace

// The span refers to a static array, so callers may keep it without owning or copying the entries.
TDrawCellStructs IndustIdxCells() { return cIndustIdxCells; }
TDrawCellStructs BlockStockCells() { return cBlockStockCells; }

QString SubColumnsLineKey(const QString& line)
{
    // The cells of a line are separated by tabs; a line without a tab is its own key.
    return line.section(u'\t', 0, 0);
}

bool SubColumnSorts(TDrawCellStructs cells, int subColumn)
{
    // The range is tested before the entry is read, so a sort column of -1 simply does not sort.
    return subColumn >= 0 && subColumn < int(cells.size()) &&
           cells[std::size_t(subColumn)].FTitle != SubColumnsUpDownTitle;
}

int CompareSubColumn(TDrawCellStructs cells, TNonNumberOrder nonNumbers, const TMatrixList& lines, int subColumn,
                     int index1, int index2)
{
    if (subColumn < 0 || subColumn >= int(cells.size()))
        return 0;
    const TDrawCellStruct& sub = cells[std::size_t(subColumn)];
    // These are local copies, so cutting off the percent sign below leaves the list's own texts
    // alone.
    QString a = lines.GetCells(sub.FValueIndex, index1);
    QString b = lines.GetCells(sub.FValueIndex, index2);
    switch (sub.Order) {
    case TSubColumnOrder::Text:
        // GBK bytes put the common Chinese characters in pinyin order, which Unicode order does
        // not.
        return SubColumnsSign(classlib::toGbk(a).compare(classlib::toGbk(b)));
    case TSubColumnOrder::NumberLessLast:
        // "3.20%" and "12.50%" compare as 3.2 and 12.5 and give -1, where a text comparison would
        // put "12.50%" first. Chopping an empty text leaves it empty.
        a.chop(1);
        b.chop(1);
        return SubColumnsCompareNumbers(a, b, nonNumbers);
    case TSubColumnOrder::Number:
        return SubColumnsCompareNumbers(a, b, nonNumbers);
    case TSubColumnOrder::None:
        break;
    }
    return 0;
}

void DoDrawCell(GraphKit::TSGridSectorBase& grid, const GraphKit::TSortArrows& arrows, TDrawCellStructs cells,
                int col, int row, const QRect& rect)
{
    const GraphKit::TSubGridThemeColor& theme = grid.GetThemeColor();
    QPainter& canvas = grid.Canvas();
    if (row == 0) {
        ZorControl::Canvas::FillRect(canvas, rect, theme.TitleBk);
        ZorControl::Canvas::HorzLine(canvas, rect.left(), theme.FrameColor, rect.left() + rect.width(), rect.top());
        if (col == 1)
            SubColumnsTitles(grid, arrows, cells, rect);
        return;
    }
    // The background goes down first, since the active line's band and the texts are painted over
    // it.
    ZorControl::Canvas::FillRect(canvas, rect, theme.Color);
    if (col == 1)
        SubColumnsLines(grid, cells, rect);
}

}  // namespace SectorQuotes
