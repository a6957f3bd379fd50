/*
 * A string grid with a title row painted from pictures, striped rows coloured by column
 * properties, and sorting by a click on a title. Cells keep their raw text, and the shown text,
 * colour and alignment are worked out at each paint, so sorting compares the stored text rather
 * than the shown one. A sort runs from clickSort or SortCol through QuickSort and sortRows to
 * TRowSorter, which hands the grid the new row order in one step. FSortCol and FSortUp link
 * sorting with the arrow in the title, and FNullRowCount keeps the rows at the end out of the
 * sort. Mouse, paint and sort work runs inside RunGuarded.
 */
#include "GraphKit/infogrids/InfoStrGrid.h"

#include "GraphKit/graphbase/detail/ThemeColors.h"
#include "GraphKit/infogrids/detail/TitlePicture.h"
#include "GraphKit/matrixlist/detail/ColumnValues.h"
#include "GraphKit/matrixlist/RowSort.h"

#include "ZorControl/general/paint/Canvas.h"
#include "ZorControl/general/paint/Colors.h"
#include "ZorControl/general/paint/Pictures.h"
#include "ZorControl/general/paint/RoundReal.h"
#include "ZorPlugInterface/contract/Guard.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScopeGuard>

#include <cmath>

namespace GraphKit::InfoStrGrid {

namespace {

using ZorControl::ClampToInt;
using ZorControl::clWhite;
using ZorControl::clYellow;
using ZorControl::fireEvent;
using ZorControl::hasPicture;
using ZorControl::pixelColor;
using ZorControl::tcolorOf;

constexpr int InfoRowHeight = 17;
constexpr int WaitCursorRows = 5001;   // sorts of this many rows show the hourglass
constexpr int TitleCapWidth = 8;
constexpr int SortArrowWidth = 7;
constexpr int SortArrowHeight = 6;
constexpr int HotCellMargin = 8;

QString infoGridUnit() { return QStringLiteral("unTInfoStrGrid"); }

// A colour of the outside theme package; without it, ours.
TColor rowThemeColor(const QString& key, TColor own)
{
    // MissingColor stands for a missing set as well as for a set that answers with it, so a theme
    // can lack a single key and just that colour falls back to ours.
    const auto colors = CurrentColorSet();
    const TColor color = colors ? TColor(colors->GetColor(key)) : palettehub::MissingColor;
    return color == palettehub::MissingColor ? own : color;
}

TColor selectedBack() { return rowThemeColor(QStringLiteral("MineSelectBK"), 0x706463); }
TColor columnLineColor() { return rowThemeColor(QStringLiteral("stringgridVline"), 0xD8D8D8); }

// Rounded to two decimals, in the shortest decimal form.
QString twoDecimals(double value)
{
    // Adding 0.0 turns a negative zero into a plain one: -0.001 rounds to -0.0 and would otherwise
    // come out as "-0". 12.346 gives "12.35" and 1.50 gives "1.5".
    return QString::number(std::round(value * 100) / 100 + 0.0, 'f', QLocale::FloatingPointShortest);
}

// A number shortened to 亿 (10^8) or 万 (10^4); text that is no number stays.
QString abbreviated(const QString& text)
{
    bool ok = false;
    // The step through float rounds values just under a limit up to it: 99999999 becomes 100000000
    // and shows as "1亿", where the double would give "10000万".
    const double value = float(text.toDouble(&ok));
    if (!ok)
        return text;
    if (std::abs(value) >= 100000000)
        return twoDecimals(value / 100000000) + QStringLiteral("亿");
    // The size is tested without its sign, so -25000 is shortened as well, to "-2.5万".
    if (std::abs(value) >= 10000)
        return twoDecimals(value / 10000) + QStringLiteral("万");
    return twoDecimals(value);
}

}  // namespace

// The rows under the shared quicksort: keys travel with their rows' indexes,
// and the grid takes the new order in one step once the sort is done.
class TStringGrid::TRowSorter {
public:
    // Index 0 of the sorter is grid row first. keys_[i] and origins_[i] describe the same row, and
    // origins_ holds the row it came from.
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
        // The sort moves keys and origins alone. The grid's rows stay where they are until
        // PermuteRows, which therefore gets the original row numbers in their new order.
        QuickSortRows(*this, 0, keys_.Count() - 1);
        grid_.PermuteRows(first_, origins_, grid_.GetFixedCols());
    }

    TRowSortKeys& Keys() { return keys_; }

    // Sorting by number changes the data: an empty cell gets the text "0" in the grid. Clearing
    // the flag makes a second call for the same key do nothing.
    void FillEmpty(std::int32_t index)
    {
        TRowSortKey& key = keys_[index];
        if (!keys_.Numeric() || !key.empty)
            return;
        key.empty = false;
        // The cell is found through origins_, since the rows haven't moved yet and the key's
        // present index isn't its row.
        grid_.SetCells(col_, origins_[std::size_t(index)], QStringLiteral("0"));
    }

    // Unlike the row store's, two rows are exchanged even when their cells are alike.
    void Exchange(std::int32_t i, std::int32_t j)
    {
        // Keys and origins have to be swapped together, or a key would end up with another row's
        // number.
        std::swap(keys_[i], keys_[j]);
        std::swap(origins_[std::size_t(i)], origins_[std::size_t(j)]);
    }

private:
    TStringGrid& grid_;
    const int col_;
    const int first_;
    TRowSortKeys keys_;
    std::vector<int> origins_;
};

TStringGrid::TStringGrid(QWidget* parent) : TSGridExBase(parent)
{
    FColUpFlags.assign(std::size_t(GetRowCount()), false);
    FColProps.assign(4, TColProp::cpNormal);
    SetDefaultRowHeight(InfoRowHeight);
    SetOptions({classlib::goFixedVertLine, classlib::goFixedHorzLine, classlib::goVertLine, classlib::goHorzLine,
                classlib::goRowSelect});
    FDecoColor.Spare1 = 0x706463;
    FDecoColor.OddRowBack = clWhite;
    FDecoColor.EvenRowBack = 0xF5F0EB;
    FDecoColor.UpText = 0x5050FF;
    FDecoColor.DownText = 0x008000;
    FDecoColor.HotText = 0x0066FF;
    FDecoColor.NormalText = 0x040404;
    resize(485, height());
    SetRowCount(8);
    // The base grid's select event goes through OnSelfSelectCell, which is how a FOnRowChanging
    // handler gets to refuse a row.
    SetOnSelectCell([this](QObject* sender, int col, int row, bool& canSelect) {
        OnSelfSelectCell(sender, col, row, canSelect);
    });
}

// Looks back by one column at most: with five columns of which column 4 has no width, the answer
// is 3. A single column is returned even without width, and a grid without columns gives -1.
int TStringGrid::lastVisibleCol() const
{
    const int last = GetColCount() - 1;
    return last > 0 && GetColWidths(last) <= 0 ? last - 1 : last;
}

// The last visible column takes the width that the others leave. With four columns, three of them
// 100 wide, lines of 1 and no scroll bar, 3 * 100 + 4 are taken, and a grid 485 wide gives the
// last one 181. Negative widths count as 0, and the sum is 64-bit so that large widths don't
// overflow.
void TStringGrid::CheckLayout()
{
    const int last = lastVisibleCol();
    if (last < 0)
        return;
    std::int64_t taken = std::int64_t(GetColCount()) * GetGridLineWidth();
    for (int col = 0; col < GetColCount(); ++col) {
        if (col != last)
            taken += std::max(GetColWidths(col), 0);
    }
    SetColWidths(last, ClampToInt(std::int64_t(width()) - OwnVerticalScrollBarWidth(*this) - taken));
}

// Leaves the title and one blank row. The titles are put back before the row count shrinks.
void TStringGrid::ClearRows()
{
    ClearRows_Money();
    SetRowCount(2);
}

void TStringGrid::ClearRows_Money()
{
    // ClearCells empties row 0 too, so the titles are kept aside and written back. The number of
    // rows stays as it was.
    QStringList title;
    for (int col = 0; col < GetColCount(); ++col)
        title << GetCells(col, 0);
    ClearCells();
    for (int col = 0; col < title.size(); ++col)
        SetCells(col, 0, title[col]);
    FNullRowCount = 0;
    InvalidateGrid();
}

void TStringGrid::MergeTitle(int AFirst, int ALast, const QString& ACaption)
{
    // Groups are added without a check against earlier ones. Where two overlap, IsMergeCol finds
    // the one added first.
    FMergeList.push_back({ACaption, AFirst, ALast});
    InvalidateGrid();
}

void TStringGrid::ClearMerge()
{
    FMergeList.clear();
    InvalidateGrid();
}

// Returns the group's index in FMergeList, with both ends of its range counted as inside. On -1,
// AFirst and ALast are left untouched, so the caller has to set them beforehand.
int TStringGrid::IsMergeCol(int ACol, int& AFirst, int& ALast) const
{
    for (std::size_t i = 0; i < FMergeList.size(); ++i) {
        const TMergeGroup& group = FMergeList[i];
        if (ACol >= group.first && ACol <= group.last) {
            AFirst = group.first;
            ALast = group.last;
            return int(i);
        }
    }
    return -1;
}

// Decides two things at once: whether a sort compares numbers, and whether the cells are aligned
// to the right.
bool TStringGrid::isNumeric(int col) const
{
    const TColDataProp type = GetDataColProp(col);
    return type == TColDataProp::cdpNumber || type == TColDataProp::cdpPercent || type == TColDataProp::cdpNumAbbr;
}

void TStringGrid::QuickSort(int ACol, bool ASortUp, bool ANumeric)
{
    ZorPlugInterface::RunGuarded(QStringLiteral("GraphKit"), infoGridUnit(), QStringLiteral("QuickSort"),
                                 [&] { sortRows(ACol, ASortUp, ANumeric); });
}

void TStringGrid::sortRows(int col, bool up, bool numeric)
{
    // Counts the title and the filled rows. With 100 rows, 10 of them null rows, and one fixed
    // row, rows 1 to 89 are sorted and the last ten stay in place. Two rows or fewer mean a title
    // and at most one data row.
    const int rows = GetRowCount() - FNullRowCount;
    if (rows <= 2 || col < 0 || col >= GetColCount())
        return;
    const int first = GetFixedRows();
    const int last = std::min(rows, GetRowCount()) - 1;
    if (first >= last)
        return;
    const bool hourglass = GetRowCount() >= WaitCursorRows;
    if (hourglass) {
        // Brings the screen up to date before the long sort blocks it. Inside a paint this is
        // skipped, because a repaint there would be recursive.
        if (!IsPainting())
            viewport()->repaint();
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    // Override cursors are stacked, so the one set above needs exactly one restore, even when the
    // sort throws.
    const auto restore = qScopeGuard([hourglass] {
        if (hourglass)
            QGuiApplication::restoreOverrideCursor();
    });
    TRowSorter(*this, col, first, last, up, numeric).Run();
}

void TStringGrid::SortCol(bool /*ASortUp*/, int ACol)
{
    if (ACol >= 0)
        FSortCol = ACol;
    if (FSortCol == -1)
        return;
    // FSortUp names the direction of the next click, so its opposite repeats the last click's
    // sort, for example after new data. Unlike clickSort, this neither turns the direction nor
    // fires FAfterSort. A negative ACol keeps the column sorted last.
    QuickSort(FSortCol, !FSortUp, isNumeric(FSortCol));
}

TColProp TStringGrid::GetColProp(int ACol) const { return ColumnValue(FColProps, ACol); }
void TStringGrid::SetColProp(int ACol, TColProp Value) { StoreColumnValue(FColProps, ACol, Value); }
TColPropEx TStringGrid::GetColPropEx(int ACol) const { return ColumnValue(FColPropExs, ACol); }
void TStringGrid::SetColPropEx(int ACol, TColPropEx Value) { StoreColumnValue(FColPropExs, ACol, Value); }
TColDataProp TStringGrid::GetDataColProp(int ACol) const { return ColumnValue(FDataColProps, ACol); }
void TStringGrid::SetDataColProp(int ACol, TColDataProp Value) { StoreColumnValue(FDataColProps, ACol, Value); }
int TStringGrid::GetUpDownReferCol(int ACol) const { return ColumnValue(FUpDownReferCols, ACol); }
void TStringGrid::SetUpDownReferCol(int ACol, int Value) { StoreColumnValue(FUpDownReferCols, ACol, Value); }
bool TStringGrid::GetColUpFlag(int ACol) const { return ColumnValue(FColUpFlags, ACol); }
void TStringGrid::SetColUpFlag(int ACol, bool Value) { StoreColumnValue(FColUpFlags, ACol, Value); }
bool TStringGrid::GetcolAllowsort(int ACol) const { return ColumnValue(FColAllowSorts, ACol, true); }
void TStringGrid::SetColAllowSort(int ACol, bool Value) { StoreColumnValue(FColAllowSorts, ACol, Value, true); }

void TStringGrid::SetTitleBk(const QImage& ABitmap)
{
    // A picture at least as high as the title row is taken as it is, and the row grows to its
    // height. A null picture clears the old one and leaves the row height alone.
    const int titleHeight = GetRowHeights(0);
    if (ABitmap.isNull() || ABitmap.height() >= titleHeight) {
        FTitleBk = ABitmap;
        if (!ABitmap.isNull())
            SetRowHeights(0, ABitmap.height());
        return;
    }
    constexpr int RepeatedRows = 15;
    // A lower picture is extended downwards: copy() adds blank rows, and rows 6 to 20 are then
    // drawn again at the bottom. For a picture of 23 rows and a title of 34, they land on rows 19
    // to 33. The two parts meet as long as the title is at most 15 rows higher than the picture.
    QImage grown = ABitmap.copy(0, 0, ABitmap.width(), titleHeight);
    // The painter is a temporary that ends with this statement, so it has let go of the image
    // before FTitleBk takes it.
    QPainter(&grown).drawImage(QPoint(0, titleHeight - RepeatedRows), ABitmap,
                               QRect(0, 6, ABitmap.width(), RepeatedRows));
    FTitleBk = grown;
}

void TStringGrid::SetDecoColor(const TDecoColor& AColor)
{
    FDecoColor = AColor;
    InvalidateGrid();
}

void TStringGrid::OnSelfSelectCell(QObject* Sender, int ACol, int ARow, bool& CanSelect)
{
    // Moving within the same row asks nothing. Without a handler FLastRow isn't updated either.
    if (ARow == FLastRow || !FOnRowChanging)
        return;
    const bool asked = ZorPlugInterface::RunGuarded(QStringLiteral("GraphKit"), infoGridUnit(),
                                                    QStringLiteral("OnSelfSelectCell"),
                                                    [&] { fireEvent(FOnRowChanging, Sender, ACol, ARow, CanSelect); });
    // A refused row isn't remembered, so the handler is asked again when that row is next
    // selected.
    if (asked && CanSelect)
        FLastRow = ARow;
}

// ---- what a data cell shows ----

QString TStringGrid::ShownText(int col, int row) const
{
    if (col == 0 && GetColProp(col) == TColProp::cpSN && row <= GetRowCount() - FNullRowCount)
        return QString::number(row);
    QString text = GetCells(col, row);
    // Returned before the steps below, so that a placeholder doesn't become "--%" or lose its
    // first dash.
    if (text.isEmpty() || text == QStringLiteral("--"))
        return text;
    if (GetDataColProp(col) == TColDataProp::cdpPercent)
        text += QLatin1Char('%');
    else if (GetDataColProp(col) == TColDataProp::cdpNumAbbr)
        text = abbreviated(text);
    // The sign goes after the shortening: "-25000" becomes "-2.5万" and then "2.5万". The stored
    // cell keeps its minus, so sorting and TextColor still see it.
    if (GetColPropEx(col) == TColPropEx::cpxNoMinus && text.startsWith(QLatin1Char('-')))
        text.remove(0, 1);
    return text;
}

TColor TStringGrid::TextColor(int col, int row, bool selected) const
{
    // On the dark selected background, without the theme package: light texts of ours.
    const auto pick = [selected](TColor own, const char* selectedKey, TColor selectedOwn) {
        // The theme is asked for selected rows only; other rows use the colours of FDecoColor.
        return selected ? rowThemeColor(QString::fromLatin1(selectedKey), selectedOwn) : own;
    };
    const auto up = [&] { return pick(FDecoColor.UpText, "RowSelectRed", 0x5050FF); };
    const auto down = [&] { return pick(FDecoColor.DownText, "RowSelectGreen", 0x00FF00); };
    const TColor base = pick(FDecoColor.NormalText, "RowSelectBlack", clWhite);
    // With FSelectTrans off, the column properties have no effect on the colour, in selected rows
    // and others alike.
    if (!FSelectTrans)
        return base;
    const auto buySale = [&](int wordCol) {
        const QString word = GetCells(wordCol, row).trimmed();
        if (word == QStringLiteral("买入"))
            return up();
        return word == QStringLiteral("卖出") ? down() : base;
    };
    switch (GetColProp(col)) {
    case TColProp::cpUpDown: {
        // A column can take its colour from another one: with a reference of 3, the sign of the
        // cell in column 3 decides. Values below 1 mean the column itself, so column 0 can't serve
        // as a reference. Text that is no number counts as 0.
        const int refer = GetUpDownReferCol(col);
        const double value = StrToFloatDef(GetCells(refer >= 1 ? refer : col, row), 0);
        if (value > 0)
            return up();
        return value < 0 ? down() : pick(FDecoColor.ZeroText, "RowSelectWhite", clWhite);
    }
    case TColProp::cpTextUp: return up();
    case TColProp::cpTextDown: return down();
    case TColProp::cpHighligh:
    case TColProp::cpHotClick: return pick(FDecoColor.HotText, "RowSelectYellow", clYellow);
    case TColProp::cpBuySale: return buySale(col);
    // A price follows the word in the column directly to its left, so the two columns have to stay
    // side by side.
    case TColProp::cpprice: return buySale(col - 1);
    default: return base;
    }
}

Qt::Alignment TStringGrid::TextAlignment(int col) const
{
    // The property is tested before the data type, so a numeric cpprice column is centred, not
    // aligned to the right.
    const TColProp prop = GetColProp(col);
    if (prop == TColProp::cpBuySale || prop == TColProp::cpHighligh || prop == TColProp::cpprice)
        return Qt::AlignHCenter;
    return isNumeric(col) ? Qt::AlignRight : Qt::AlignLeft;
}

// ---- input ----

void TStringGrid::mousePressEvent(QMouseEvent* event)
{
    // The base grid handles the press first, so the selection is already up to date when a sort or
    // a hot-cell handler runs.
    TSGridExBase::mousePressEvent(event);
    ZorPlugInterface::RunGuarded(QStringLiteral("GraphKit"), infoGridUnit(), QStringLiteral("MouseDown"), [&] {
        const QPoint at = event->position().toPoint();
        const classlib::TGridCoord cell = MouseToCell(at.x(), at.y());
        if (cell.X < 0 || cell.Y < 0)
            return;
        // The split cursor shows that the pointer is over a column border, where a press starts
        // resizing and must not sort.
        if (cell.Y == 0 && GetColProp(cell.X) != TColProp::cpSN && GetcolAllowsort(cell.X) && FClickSort &&
            cursor().shape() != Qt::SplitHCursor) {
            clickSort(cell.X);
            return;
        }
        // The hand set by trackHotCell on the last mouse move is the only mark of a hot cell here;
        // the column's property isn't asked again.
        if (cell.Y > 0 && cell.X > 0 && cursor().shape() == Qt::PointingHandCursor)
            fireEvent(FOnHotCellClick, this, cell.X, cell.Y, GetCells(cell.X, cell.Y));
    });
}

void TStringGrid::clickSort(int col)
{
    FSortCol = col;
    // Sorts with the current direction and turns it afterwards, so that FSortUp names the next
    // sort: from true, the first click sorts up and the second down. Clicking another column
    // doesn't reset it. FAfterSort comes last and sees the finished state.
    QuickSort(col, FSortUp, isNumeric(col));
    SetColUpFlag(col, FSortUp);
    FSortUp = !FSortUp;
    fireEvent(FAfterSort, this);
}

void TStringGrid::mouseMoveEvent(QMouseEvent* event)
{
    TSGridExBase::mouseMoveEvent(event);
    ZorPlugInterface::RunGuarded(QStringLiteral("GraphKit"), infoGridUnit(), QStringLiteral("MouseMove"),
                                 [&] { trackHotCell(event->position().toPoint()); });
}

// The hand shows over the middle of a hot cell only: a click elsewhere is no
// hot click, even right after leaving one.
void TStringGrid::trackHotCell(QPoint at)
{
    const classlib::TGridCoord cell = MouseToCell(at.x(), at.y());
    const bool hotCell = cell.Y > 0 && cell.X > 0 && GetColProp(cell.X) == TColProp::cpHotClick;
    if (!hotCell) {
        // Takes back the hand alone, so that a cursor of another shape, such as the one for
        // resizing, stays.
        if (cursor().shape() == Qt::PointingHandCursor)
            unsetCursor();
        return;
    }
    const QRect inner = CellRect(cell.X, cell.Y).adjusted(HotCellMargin, HotCellMargin, -HotCellMargin, -HotCellMargin);
    if (inner.contains(at))
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
    InvalidateCell(cell.X, cell.Y);
}

// ---- painting ----

TColor TStringGrid::titleLineColor() const { return pixelColor(FTitleBk, 8, 0); }

void TStringGrid::DrawCell(int col, int row, const QRect& rect, classlib::TGridDrawState state)
{
    TSGridExBase::DrawCell(col, row, rect, state);
    ZorPlugInterface::RunGuarded(QStringLiteral("GraphKit"), infoGridUnit(), QStringLiteral("DrawCell"), [&] {
        // Covers what the base class has drawn, and gives transparent parts of the title pictures
        // a plain ground.
        Canvas::FillRect(Canvas(), rect, tcolorOf(GetColor()));
        if (isTitleRow(row))
            drawTitleCell(col, rect);
        else
            drawDataCell(col, row, rect, state);
        // Fired last, so that a handler can draw over the finished cell.
        fireEvent(FAfterDrawCell, this, col, row, rect, state);
    });
}

void TStringGrid::drawDataCell(int col, int row, const QRect& rect, classlib::TGridDrawState state)
{
    QPainter& canvas = Canvas();
    const bool selected = state & (classlib::gdSelected | classlib::gdFocused);
    // Selection wins over the stripes. Row 1, the first below a one-row title, takes OddRowBack.
    const TColor back = selected ? selectedBack() : row % 2 ? FDecoColor.OddRowBack : FDecoColor.EvenRowBack;
    Canvas::FillRect(canvas, rect, back);
    if (GetGridLineWidth() > 0)
        Canvas::VertLine(canvas, rect.left(), columnLineColor(), rect.top() - 1, BottomEdge(rect));
    SetCanvasMiniCaptionFont(canvas, TextColor(col, row, selected));
    if (GetColProp(col) == TColProp::cpHotClick) {
        QFont font = canvas.font();
        font.setUnderline(true);
        canvas.setFont(font);
    }
    // In a row of 17 pixels the inset of 7 leaves 10 for the text, so TextDontClip is needed to
    // keep higher characters from being cut off.
    const QRect textRect = EdgeRect(rect.left() + 6, rect.top() + 7, RightEdge(rect) - 6, BottomEdge(rect));
    canvas.drawText(textRect, TextAlignment(col) | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip,
                    ShownText(col, row));
    drawDataLines(col, row, rect);
}

void TStringGrid::drawDataLines(int col, int row, const QRect& rect)
{
    QPainter& canvas = Canvas();
    const int right = RightEdge(rect);
    const int bottom = BottomEdge(rect);
    if (FDrawBotLine)
        Canvas::HorzLine(canvas, rect.left() + 1, columnLineColor(), right - 1, bottom - 1);
    if (GetGridLineWidth() <= 0)
        return;
    // Falls on the same pixels as the FDrawBotLine line, so in the last row the title's line
    // colour replaces it.
    if (row == GetRowCount() - 1)
        Canvas::HorzLine(canvas, rect.left() + 1, titleLineColor(), right - 1, bottom - 1);
    // Cells draw the line at their left edge, so the last column has to close the grid at the
    // right.
    if (col == GetColCount() - 1)
        Canvas::VertLine(canvas, right - 1, columnLineColor(), rect.top(), bottom);
}

void TStringGrid::drawTitleCell(int col, const QRect& rect)
{
    QPainter& canvas = Canvas();
    int first = 0;
    int last = 0;
    const int group = IsMergeCol(col, first, last);
    const bool grouped = group >= 0;
    // In a group the upper half of the title belongs to the group caption: with a title 46 high,
    // the column's own caption starts 24 below the top instead of 1.
    const int captionTop = rect.top() + (grouped ? GetRowHeights(0) / 2 : 0) + 1;
    const int bottom = BottomEdge(rect);
    drawTitlePicture(col, rect);
    SetCanvasMiniCaptionFont(canvas, FDecoColor.NormalText);
    if (col >= GetFixedCols()) {
        // Inside a group the separators start under the group caption and don't cut through it.
        // The line of the group's first column runs up to the top. Fixed columns get no separator,
        // group caption or arrow.
        if (col > 0)
            Canvas::VertLine(canvas, rect.left(), columnLineColor(),
                             grouped && col == first ? rect.top() + 1 : captionTop, bottom);
        if (grouped)
            drawGroupCaption(FMergeList[std::size_t(group)], col, rect, captionTop);
        drawSortArrow(col, rect, captionTop);
    }
    const QRect area = EdgeRect(rect.left() + 7, captionTop, RightEdge(rect) - 7, bottom);
    const int flags = Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap;
    const QString caption = GetCells(col, 0);
    // The wrapped height is measured first because a caption may take several lines. A text of 12
    // in an area of 22 starts 5 + 1 pixels below captionTop; one higher than the area starts above
    // it and is drawn unclipped.
    const int textHeight = canvas.boundingRect(area, flags, caption).height();
    const int top = captionTop + (area.height() - textHeight) / 2 + 1;
    canvas.drawText(QRect(area.left(), top, area.width(), textHeight), flags | Qt::TextDontClip, caption);
}

void TStringGrid::drawTitlePicture(int col, const QRect& rect)
{
    QPainter& canvas = Canvas();
    const int right = RightEdge(rect);
    const int bottom = BottomEdge(rect);
    const bool first = col == 0;
    // Drawn before the title picture, so it shows where that picture is transparent.
    if ((first || col == lastVisibleCol()) && hasPicture(FBackground))
        canvas.drawImage(rect, FBackground);
    // The end caps are copied at their own width and the rest is stretched, so the ends keep their
    // shape at any column width. When one column is both first and last, this branch wins and just
    // the left cap is drawn.
    if (first) {
        CopyTitleCap(canvas, FTitleBk, QRect(0, 0, TitleCapWidth, rect.height()), rect.topLeft());
        StretchTitleColumns(canvas, FTitleBk, 8, 23,
                            EdgeRect(rect.left() + TitleCapWidth, rect.top(), rect.left() + GetColWidths(col), bottom));
    } else if (col == lastVisibleCol()) {
        CopyTitleCap(canvas, FTitleBk, QRect(FTitleBk.width() - TitleCapWidth, 0, TitleCapWidth, rect.height()),
                     QPoint(right - TitleCapWidth, rect.top()));
        StretchTitleColumns(canvas, FTitleBk, 8, 15, EdgeRect(rect.left(), rect.top(), right - TitleCapWidth, bottom));
    } else {
        StretchTitleColumns(canvas, FTitleBk, 5, 24, rect);
    }
}

// The group caption over all the group's cells, whichever of them is painted.
void TStringGrid::drawGroupCaption(const TMergeGroup& group, int col, const QRect& rect, int captionTop)
{
    const auto span = [this](int c) { return std::int64_t(std::max(GetColWidths(c), 0)) + GetGridLineWidth(); };
    // Works out the group's full extent from the cell being painted. For a group of columns 2 to
    // 4, each 60 wide with lines of 1, painting column 3 at 200 gives 200 - 61 = 139 to 260 + 61 =
    // 321. Columns 2 and 4 arrive at the same extent, so the pieces of the caption fit together.
    std::int64_t left = rect.left();
    for (int c = std::max(group.first, 0); c < col; ++c)
        left -= span(c);
    std::int64_t right = RightEdge(rect);
    // A group may name columns beyond the grid's last one; they add nothing.
    for (int c = col + 1; c <= group.last && c < GetColCount(); ++c)
        right += span(c);
    QPainter& canvas = Canvas();
    const int groupLeft = ClampToInt(left);
    const int groupRight = ClampToInt(right);
    Canvas::TextOutMiddle(canvas, groupLeft, groupRight, group.caption, rect.top() + 4);
    Canvas::HorzLine(canvas, groupLeft, titleLineColor(), groupRight, captionTop);
}

void TStringGrid::drawSortArrow(int col, const QRect& rect, int captionTop)
{
    // The arrow needs click sorting, a loaded picture and the sorted column. A cpSN column shows
    // its row numbers whatever the order, so it gets none.
    if (!FClickSort || !hasPicture(FSortFlag) || col != FSortCol || GetColProp(col) == TColProp::cpSN)
        return;
    // FSortUp names the next sort: set, the last one went down.
    const int half = FSortUp ? SortArrowWidth : 0;
    // For a caption area from 1 to 23 this gives 1 + 11 - 4 = 8, so the arrow covers rows 8 to 13.
    // Starting 8 pixels before the right edge, its 7 pixels leave one free.
    const int y = captionTop + (BottomEdge(rect) - captionTop) / 2 - 4;
    CopyTitleCap(Canvas(), FSortFlag, QRect(half, 0, SortArrowWidth, SortArrowHeight), QPoint(RightEdge(rect) - 8, y));
}

}  // namespace GraphKit::InfoStrGrid
