/*
 * Holds the settings, edits the rows, sorts by a column and fits the column widths of a string
 * grid. Most setters store a value and invalidate the grid, so the change shows at the next paint.
 * A sort reads the keys first, orders them apart from the cells and then hands the grid the new
 * row order in one step. The width fit is started by width, row and size changes and compares the
 * present widths with those recorded in FOriginColWidths. Two flags steer it: FCanFit keeps a
 * running fit from starting another, and FInColChange makes it scale every column after a
 * bracketed change in code.
 */
#include "QMXSYShare/grid/StringGridEx.h"

#include "QMXSYShare/grid/detail/CellText.h"

#include "GraphKit/gridbase/WheelNotches.h"
#include "GraphKit/matrixlist/RowSort.h"

#include "ZorControl/general/paint/Canvas.h"
#include "ZorControl/general/paint/RoundReal.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"
#include "classlib/DelphiMath.h"
#include "classlib/gui/BusyCursor.h"

#include <QScopeGuard>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <stdexcept>

namespace QMXSYShare {

using namespace ZorControl;

namespace {

// The sums are built in 64 bits and cut to 0..INT_MAX here, so that many large sizes cannot wrap
// to a negative int.
int clampedSum(std::int64_t sum)
{
    return int(std::clamp<std::int64_t>(sum, 0, std::numeric_limits<int>::max()));
}

// A column that is negative or beyond the stored ones answers fallback, so the vectors need not
// follow the grid's column count.
template <typename Value>
Value columnValue(const std::vector<Value>& values, int col, Value fallback)
{
    return col >= 0 && std::size_t(col) < values.size() ? values[std::size_t(col)] : fallback;
}

// Storing beyond the end fills the gap: with 3 entries, a value for column 5 gives columns 3 and 4
// the value fill. A negative column is ignored.
template <typename Value>
void storeColumnValue(std::vector<Value>& values, int col, Value value, Value fill)
{
    if (col < 0)
        return;
    if (std::size_t(col) >= values.size())
        values.resize(std::size_t(col) + 1, fill);
    values[std::size_t(col)] = value;
}

// The last entry recorded for col, or fallback.
template <typename Entry, typename Value>
Value lastRecorded(const std::vector<Entry>& entries, int col, Value Entry::*field, Value fallback)
{
    // The records are appended and never replaced, so the search runs from the back and the newest
    // entry for the column wins.
    const auto found =
        std::find_if(entries.rbegin(), entries.rend(), [col](const Entry& entry) { return entry.col == col; });
    return found == entries.rend() ? fallback : (*found).*field;
}

}  // namespace

// The rows under GraphKit's shared quicksort: each row's key is read once and
// travels with the row's index; the grid takes the new order in one step once
// the sort is done. Rows of equal keys are not exchanged.
class TStringGrid::TRowSorter {
public:
    // Needs last >= first. keys_ and origins_ run in parallel: position i holds a key and the grid
    // row it was read from, so position 0 starts out as row first.
    TRowSorter(TStringGrid& grid, int col, int first, int last, bool up, bool numeric)
        : grid_(grid), col_(col), first_(first), keys_(up, numeric, std::size_t(last - first + 1))
    {
        origins_.reserve(std::size_t(last - first + 1));
        for (int row = first; row <= last; ++row) {
            keys_.Add(grid.GetCells(col, row));
            origins_.push_back(row);
        }
    }

    void Run()
    {
        // No row moves while the sort runs. Afterwards origins_[i] names the old row that belongs
        // at first + i, and PermuteRows applies that order.
        GraphKit::QuickSortRows(*this, 0, keys_.Count() - 1);
        grid_.PermuteRows(first_, origins_, grid_.GetFixedCols());
    }

    GraphKit::TRowSortKeys& Keys() { return keys_; }

    // In a numeric sort an empty cell is written as "0". The rows are still in their old places at
    // this point, so the cell is found through origins_ and not through the sort position.
    // Clearing key.empty keeps the cell from being written twice.
    void FillEmpty(std::int32_t index)
    {
        GraphKit::TRowSortKey& key = keys_[index];
        if (!keys_.Numeric() || !key.empty)
            return;
        key.empty = false;
        grid_.SetCells(col_, origins_[std::size_t(index)], QStringLiteral("0"));
    }

    void Exchange(std::int32_t i, std::int32_t j)
    {
        // Neither key before the other means they are equal, and the exchange is skipped.
        if (!keys_.Before(keys_[i], keys_[j]) && !keys_.Before(keys_[j], keys_[i]))
            return;
        // Key and origin must move together, or the final order would send a row to another row's
        // place.
        std::swap(keys_[i], keys_[j]);
        std::swap(origins_[std::size_t(i)], origins_[std::size_t(j)]);
    }

private:
    TStringGrid& grid_;
    const int col_;
    const int first_;
    GraphKit::TRowSortKeys keys_;
    std::vector<int> origins_;
};

// FCellTexts is built from FCellFont, so FCellFont must stay declared ahead of it in the class.
TStringGrid::TStringGrid(QWidget* parent)
    : classlib::TStringGrid(parent),
      FCellTexts(std::make_unique<TCellTexts>(FCellFont)),
      FWheel(std::make_unique<GraphKit::TWheelNotches>())
{
    // The grid's background colour is read once; a later change of it does not reach the header
    // text colour or the even rows' colour taken from it here.
    const TColor gridColor = tcolorOf(GetColor());
    FTitleRowBKColor = clInfoBk;
    FTitleFontColor = gridColor;
    FCaptionFontColor = clNavy;
    FHotColDefFontColor = clBlack;
    FHotColHotFontColor = clRed;
    FSpaceChar = QStringLiteral("-");
    FBorderColor = clBlack;
    FRowSelectedColor = clBlack;
    FSelFontColor = clWhite;
    FInturnColor = 0xF5F0EB;
    FInturnColor2 = gridColor;
    FGridColor = clWindow;
    FFont = makeFont(QStringLiteral("宋体"), 9, clWindowText);
    // Sized for the columns present now. Columns added later fall back to the same defaults
    // through columnValue.
    FColAlignments.assign(std::size_t(GetColCount()), taLeftJustify);
    FHeadAlignments.assign(std::size_t(GetColCount()), taCenter);
    // The grid draws its own frame (HaveBordLine), so the widget has none.
    setFrameShape(QFrame::NoFrame);
    // Without tracking, Qt reports mouse moves only while a button is held, and the cell under a
    // free pointer could not be followed.
    viewport()->setMouseTracking(true);
    installSelfSelect();
}

// Defined here because the header only forward-declares TCellTexts and TWheelNotches, and
// unique_ptr needs the complete types to delete them.
TStringGrid::~TStringGrid() = default;

void TStringGrid::installSelfSelect()
{
    // The handler reads FCelCanSelect when it is called, so SetCelCanSelect takes effect without
    // installing it again.
    SetOnSelectCell([this](QObject* sender, int col, int row, bool& canSelect) {
        OnSelfSelectCell(sender, col, row, canSelect);
    });
}

void TStringGrid::OnSelfSelectCell(QObject*, int, int, bool& CanSelect) { CanSelect = FCelCanSelect; }

// ---- settings

void TStringGrid::SetTitle(const QImage& value)
{
    // A picture with a width adds a row at the top: the header row and the first data row then
    // count one further down. Row 0 takes the picture's height only when RowHeightsFit is called.
    FTitle = value;
    InvalidateGrid();
}

void TStringGrid::SetTitleIcon(const QImage& value)
{
    FTitleIcon = value;
    InvalidateGrid();
}

void TStringGrid::SetTitleRow(bool value)
{
    FTitleRow = value;
    InvalidateGrid();
}

void TStringGrid::SetTitleRowBKColor(TColor value)
{
    FTitleRowBKColor = value;
    InvalidateGrid();
}

void TStringGrid::SetTitleFontColor(TColor value)
{
    FTitleFontColor = value;
    InvalidateGrid();
}

void TStringGrid::SetColHeadSep(bool value)
{
    FColHeadSep = value;
    InvalidateGrid();
}

void TStringGrid::SetColSeperator(bool value)
{
    FColSeperator = value;
    InvalidateGrid();
}

void TStringGrid::SetColHotIndex(int value)
{
    FColHotIndex = value;
    InvalidateGrid();
}

void TStringGrid::SetColHotIndex2(int value)
{
    FColHotIndex2 = value;
    InvalidateGrid();
}

void TStringGrid::SetCaption(const QString& value)
{
    FCaption = value;
    InvalidateGrid();
}

void TStringGrid::SetRowTriger(bool value)
{
    FRowTriger = value;
    // Turning the mode on removes the select handler, a caller's own one included; turning it off
    // puts the CelCanSelect rule back. SetActiveEffect sets the same handler, so the later of the
    // two calls decides.
    if (value)
        SetOnSelectCell({});
    else
        installSelfSelect();
}

void TStringGrid::SetActiveEffect(bool value)
{
    FActiveEffect = value;
    if (value) {
        installSelfSelect();
    } else {
        // Switching off drops the select and draw handlers. Switching on again brings back the
        // select handler alone; a draw handler has to be set anew by the caller.
        SetOnSelectCell({});
        SetOnDrawCell({});
    }
    InvalidateGrid();
}

void TStringGrid::SetRowIcon(const QImage& value)
{
    FRowIcon = value;
    InvalidateGrid();
}

void TStringGrid::SetCaptionFontColor(TColor value)
{
    FCaptionFontColor = value;
    InvalidateGrid();
}

void TStringGrid::SetHotColDefFontColor(TColor value)
{
    FHotColDefFontColor = value;
    InvalidateGrid();
}

void TStringGrid::SetHotColHotFontColor(TColor value)
{
    FHotColHotFontColor = value;
    InvalidateGrid();
}

void TStringGrid::SetFirstCellHotOnly(bool value)
{
    FFirstCellHotOnly = value;
    InvalidateGrid();
}

void TStringGrid::SetHideLeftVerLine(bool value)
{
    FHideLeftVerLine = value;
    InvalidateGrid();
}

void TStringGrid::SetSpaceChar(const QString& value)
{
    FSpaceChar = value;
    InvalidateGrid();
}

void TStringGrid::SetShowMore(bool value)
{
    // The link's area is not computed here; it comes from resizeEvent or SetMoreRect.
    FShowMore = value;
    InvalidateGrid();
}

void TStringGrid::SetBorderColor(TColor value)
{
    FBorderColor = value;
    InvalidateGrid();
}

void TStringGrid::SetRowSelectedColor(TColor value)
{
    FRowSelectedColor = value;
    InvalidateGrid();
}

void TStringGrid::SetHaveBordLine(bool value)
{
    FHaveBordLine = value;
    InvalidateGrid();
}

void TStringGrid::SetCelCanSelect(bool value)
{
    FCelCanSelect = value;
    InvalidateGrid();
}

void TStringGrid::SetTitleWrapped(bool value)
{
    FTitleWrapped = value;
    InvalidateGrid();
}

void TStringGrid::SetMoreImgList(const QList<QImage>& value)
{
    FMoreImgList = value;
    InvalidateGrid();
}

void TStringGrid::SetFontColor(TColor value)
{
    // This is the text colour of selected cells; the colour in FFont is left alone.
    FSelFontColor = value;
    InvalidateGrid();
}

void TStringGrid::SetInturnColor(TColor value)
{
    FInturnColor = value;
    InvalidateGrid();
}

void TStringGrid::SetInturnColor2(TColor value)
{
    FInturnColor2 = value;
    InvalidateGrid();
}

void TStringGrid::SetGridColor(TColor value)
{
    FGridColor = value;
    InvalidateGrid();
}

void TStringGrid::SetBorderSides(TSides value)
{
    FBorderSides = value;
    InvalidateGrid();
}

void TStringGrid::SetHotUnderLine(bool value)
{
    FHotUnderLine = value;
    InvalidateGrid();
}

void TStringGrid::SetFont(const ZorControl::TFont& value)
{
    FFont = value;
    InvalidateGrid();
}

// ---- rows

bool TStringGrid::hasTitle() const { return FTitle.width() > 0; }

// Between 0 and 2, and also the index of the first data row: with a title picture and a header
// row, data starts at row 2.
int TStringGrid::titleRows() const { return int(hasTitle()) + int(FTitleRow); }

bool TStringGrid::IsTitleRow(int ARow) const { return FTitleRow && ARow == (hasTitle() ? 1 : 0); }

void TStringGrid::ClearContent()
{
    // The store is emptied for every row index, while the cells of the title and header rows below
    // stay as they are.
    FFixRows.clear();
    for (int row = firstDataRow(); row < GetRowCount(); ++row)
        for (int col = 0; col < GetColCount(); ++col)
            if (!GetCells(col, row).isEmpty())
                SetCells(col, row, QString());
}

void TStringGrid::InsertRow(int ARow, int Count)
{
    if (Count <= 0)
        return;
    // The index of the last row once the grid has grown. ARow may be -1, which inserts above row
    // 0.
    const int last = GetRowCount() + Count - 1;
    if (ARow < -1 || ARow + 1 > last)
        throw classlib::EInvalidGridOperation(classlib::SGridIndexOutOfRange);
    SetRowCount(last + 1);
    // The added bottom row is taken up each time. For A B C with ARow 0 and Count 2, last is 4 and
    // the rows go from A B C _ _ to A _ B C _ and then A _ _ B C.
    for (int i = 0; i < Count; ++i)
        MoveRow(last, ARow + 1);
    InvalidateGrid();
}

void TStringGrid::DeleteRow(int ARow, int Count)
{
    if (Count <= 0)
        return;
    if (ARow < 0 || ARow >= GetRowCount())
        throw classlib::EInvalidGridOperation(classlib::SGridIndexOutOfRange);
    // Each pass sends the row at ARow to the bottom and the next one slides into its place. For A
    // B C D with ARow 1 and Count 2 this gives A C D B, then A D B C, and cutting two rows leaves
    // A D.
    for (int i = 0; i < Count; ++i)
        MoveRow(ARow, GetRowCount() - 1);
    SetRowCount(GetRowCount() - Count);
    InvalidateGrid();
}

// The store grows to hold the row: the first entry, then empty ones up to it.
TStringGrid::TFixRow& TStringGrid::fixRow(int ARow)
{
    // Checked before the cast, which would turn a negative index into a huge size.
    if (ARow < 0)
        throw std::out_of_range("QMXSYShare::TStringGrid: row store index out of range");
    if (std::size_t(ARow) >= FFixRows.size())
        FFixRows.resize(std::size_t(ARow) + 1);
    // The reference holds only until the store next grows, so it should be used at once and not
    // kept.
    return FFixRows[std::size_t(ARow)];
}

// Reading an index beyond the store enlarges it too, which is why the getters are not const.
QString TStringGrid::GetFixRow(int ARow) { return fixRow(ARow).text; }
void TStringGrid::SetFixRow(int ARow, const QString& Text) { fixRow(ARow).text = Text; }
void* TStringGrid::GetFixData(int ARow) { return fixRow(ARow).data; }
void TStringGrid::SetFixData(int ARow, void* Data) { fixRow(ARow).data = Data; }

// ---- columns

TAlignment TStringGrid::GetColAlignment(int ACol) const { return columnValue(FColAlignments, ACol, taLeftJustify); }

void TStringGrid::SetColAlignment(int ACol, TAlignment Alignment)
{
    storeColumnValue(FColAlignments, ACol, Alignment, taLeftJustify);
    InvalidateGrid();
}

TAlignment TStringGrid::GetHeadAlignment(int ACol) const { return columnValue(FHeadAlignments, ACol, taCenter); }

void TStringGrid::SetHeadAlignment(int ACol, TAlignment Alignment)
{
    storeColumnValue(FHeadAlignments, ACol, Alignment, taCenter);
    InvalidateGrid();
}

// The type is consulted when SetColSorted runs, so it has to be set before that call; rows already
// sorted are not sorted again.
void TStringGrid::SetDataType(int ACol, TDataType DataType) { FDataTypes.push_back({ACol, DataType}); }

TDataType TStringGrid::GetDataType(int ACol) const
{
    return lastRecorded(FDataTypes, ACol, &TColumnType::type, TDataType::cdpText);
}

void TStringGrid::SetColSorted(int ACol, TSorted Sorted)
{
    // Recorded ahead of the sort, so GetColSorted answers the new state even when the sort fails
    // and is merely logged.
    FColSorts.push_back({ACol, Sorted});
    // A cdpDateTime column is compared as text, so its order is that of time only if the format
    // sorts that way: "10:00" comes before "9:30".
    GridQuickSort(ACol, Sorted == TSorted::stUp, GetDataType(ACol) == TDataType::cdpNumber);
}

TSorted TStringGrid::GetColSorted(int ACol) const
{
    return lastRecorded(FColSorts, ACol, &TColumnSort::sorted, TSorted::stNone);
}

void TStringGrid::GridQuickSort(int ACol, bool Up, bool Numeric)
{
    const QString failure = QStringLiteral("QMXShare.bpl->unTStringGridEx->GridQuickSort发生未知错误!");
    try {
        // The row order is applied as the last step, so an error while keys are read or compared
        // leaves the rows in place, though empty cells may already hold "0".
        sortRows(ACol, Up, Numeric);
    } catch (const std::exception& error) {
        ZorPlugInterface::WriteDebug(failure + QString::fromUtf8(error.what()));
    } catch (...) {
        ZorPlugInterface::WriteDebug(failure);
    }
}

void TStringGrid::sortRows(int col, bool up, bool numeric)
{
    const int first = GetFixedRows();
    const int last = GetRowCount() - 1;
    // With fewer than two rows below the fixed ones there is nothing to order; the test also keeps
    // the sorter's row count positive.
    if (col < 0 || col >= GetColCount() || first >= last)
        return;
    // Declared outside the block so that the busy cursor lasts through the sort and is released on
    // return or on an exception.
    std::optional<classlib::TBusyCursor> hourglass;
    if (GetRowCount() > HourglassRows) {
        // The sort blocks the event loop, so waiting paints are carried out first. Inside a paint
        // this is left out, since Qt does not allow a recursive repaint.
        if (!IsPainting())
            viewport()->repaint();
        hourglass.emplace();
    }
    TRowSorter(*this, col, first, last, up, numeric).Run();
}

// ---- column widths

int TStringGrid::clientWidth() const { return viewport()->width(); }
int TStringGrid::clientHeight() const { return viewport()->height(); }

int TStringGrid::SumColsWidth() const
{
    std::int64_t sum = 0;
    // A negative width counts by its size: 100, -20 and 50 give 170. SumRowsHeight differs and
    // takes a negative height as 0.
    for (int col = 0; col < GetColCount(); ++col)
        sum += std::abs(std::int64_t(GetColWidths(col)));
    return clampedSum(sum);
}

int TStringGrid::SumRowsHeight() const
{
    std::int64_t sum = 0;
    for (int row = 0; row < GetRowCount(); ++row)
        sum += std::max(GetRowHeights(row), 0);
    return clampedSum(sum);
}

int TStringGrid::SaveOriginColWidths(int LastCol)
{
    const int count = GetColCount();
    // Layout: one width per column, then the client width at index count, then the share sum at
    // count + 1. In a first record the old widths are 0, so the first column with a width counts
    // as changed.
    FOriginColWidths.resize(std::size_t(count) + 2, 0);
    FOriginColWidths[std::size_t(count)] = clientWidth();
    int changed = -1;
    std::int64_t after = 0;
    for (int col = 0; col < count; ++col) {
        const int old = std::exchange(FOriginColWidths[std::size_t(col)], GetColWidths(col));
        if (col > LastCol)
            continue;
        // Only columns behind the first changed one are added up. If 100, 100, 100 was recorded
        // and the widths are now 150, 100, 100, changed is 0 and after is 200.
        if (changed >= 0)
            after += std::abs(std::int64_t(GetColWidths(col)));
        else if (GetColWidths(col) != old)
            changed = col;
    }
    // With no change, or nothing behind the changed column, the share is the sum of all widths,
    // which makes ColWidthsFit scale every column.
    FOriginColWidths[std::size_t(count) + 1] = after != 0 ? clampedSum(after) : SumColsWidth();
    return changed;
}

void TStringGrid::ColWidthsFit()
{
    // ColWidthsChanged tests this flag, so widths set below do not start a fit within the fit. The
    // guard restores it on the early returns as well.
    FCanFit = false;
    const auto restore = qScopeGuard([this] { FCanFit = true; });
    const int client = clientWidth();
    const int total = SumColsWidth();
    const std::size_t count = std::size_t(GetColCount());
    // Same column count, same client width and columns that already fill it: nothing to fit.
    if (FOriginColWidths.size() == count + 2 && FOriginColWidths[count] == client && total == client)
        return;
    // Trailing columns of width 0 are passed over, so that the rounding rest goes to a column that
    // shows.
    int last = GetColCount() - 1;
    while (last >= 0 && GetColWidths(last) == 0)
        --last;
    int changed = SaveOriginColWidths(last);
    // Taking the last column as the changed one switches off the "keep" branch in the loop, so
    // every column scales against the total.
    if (FInColChange)
        changed = last;
    const double share = FInColChange ? total : FOriginColWidths[count + 1];
    // No column with a width, or a share that could not be divided by.
    if (last < 0 || share <= 0)
        return;
    std::int64_t fixed = 0;
    std::int64_t done = 0;
    for (int col = 0; col <= last; ++col) {
        const int recorded = FOriginColWidths[std::size_t(col)];
        // Columns up to the changed one keep their width. Example: four columns of 100 in a client
        // of 400, the first now 160. Then share is 300, fixed is 160 and each of the others
        // becomes 240 * 100 / 300 = 80.
        if (col <= changed && last != changed) {
            fixed += recorded;
            continue;
        }
        const int width = classlib::roundToInt(double(client - fixed) * std::abs(recorded) / share);
        SetColWidths(col, width);
        done += width;
    }
    // The last column takes what rounding left over: three columns of 50 scaled into 100 become 33
    // each, done is 99, and the last ends at 34.
    SetColWidths(last, ClampToInt(GetColWidths(last) + client - fixed - done));
    // The fitted widths become the new record, so the next change is measured against them.
    SaveOriginColWidths(last);
}

void TStringGrid::BeginColChange()
{
    // With FAutoAdjust off, width changes inside the bracket start no fit. The calls do not nest:
    // a second start would save the false set here.
    FSavedAutoAdjust = FAutoAdjust;
    FAutoAdjust = false;
    FInColChange = true;
}

void TStringGrid::EndColChange()
{
    if (!FSavedAutoAdjust || !FInColChange)
        return;
    // The flags are reset after the fit, because ColWidthsFit reads FInColChange to choose scaling
    // every column.
    const auto leave = qScopeGuard([this] {
        FInColChange = false;
        FAutoAdjust = true;
    });
    ColWidthsFit();
}

void TStringGrid::AvgColWidth()
{
    BeginColChange();
    const int count = GetColCount();
    const int client = clientWidth();
    const int each = classlib::roundToInt(double(client) / count);
    for (int col = 0; col < count - 1; ++col)
        SetColWidths(col, each);
    // The last column evens out the rounding in either direction: a client of 200 with three
    // columns gives 67, 67 and 66.
    SetColWidths(count - 1, client - each * (count - 1));
    EndColChange();
}

void TStringGrid::RowHeightsFit()
{
    if (hasTitle())
        SetRowHeights(0, FTitle.height());
    // Row 0 brings no line, each later row adds one: three rows of 20 with lines of 1 make 62. The
    // title height has to be set first to be part of the sum.
    std::int64_t height = GetRowHeights(0);
    for (int row = 1; row < GetRowCount(); ++row)
        height += GetRowHeights(row) + GetGridLineWidth();
    resize(width(), ClampToInt(height));
}

void TStringGrid::fitWhenRowsDiffer()
{
    // A change in the rows can alter the client width, for instance through a scroll bar, so the
    // columns are checked again unless the rows fill the height exactly.
    if (FAutoAdjust && SumRowsHeight() != clientHeight())
        ColWidthsFit();
}

void TStringGrid::ColWidthsChanged()
{
    // FAutoAdjust is off between BeginColChange and EndColChange, and FCanFit is off during a fit.
    if (FAutoAdjust && FCanFit)
        ColWidthsFit();
}

void TStringGrid::RowHeightsChanged() { fitWhenRowsDiffer(); }

void TStringGrid::ChangeSize(int newColCount, int newRowCount)
{
    // The base class goes first, so that the sums are taken over the new counts.
    classlib::TStringGrid::ChangeSize(newColCount, newRowCount);
    fitWhenRowsDiffer();
}

void TStringGrid::resizeEvent(QResizeEvent* event)
{
    classlib::TStringGrid::resizeEvent(event);
    // Fits when the columns or the rows fall short of the client area. When both fill or exceed
    // it, the widths stay as they are.
    if (FAutoAdjust && (SumColsWidth() < clientWidth() || SumRowsHeight() < clientHeight()))
        ColWidthsFit();
    if (FShowMore)
        FMoreRect = EdgeRect(width() - 48, 10, width() - 2, GetRowHeights(0) - 2);
}

}  // namespace QMXSYShare
