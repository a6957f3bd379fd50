/*
 * Loads, sorts, paints and handles clicks for a table with one text line per security, kept in the
 * base grid's TMatrixList. Loading and sorting change the matrix and invalidate the grid;
 * PaintCell then draws the lines from the top index down, asking the derived class for captions,
 * column places and the content of each line. A press runs the other way, from grid cell to line
 * or column and on to a sort or the owner's handlers. CheckLayout has to run before painting and
 * clicks, since both rely on stockNameWidth_, which is set only there.
 */
#include "GraphKit/listgrids/SectorGridBase.h"

#include "GraphKit/listgrids/LineKeyIndex.h"
#include "GraphKit/listgrids/QuoteTexts.h"
#include "ZorControl/general/paint/Canvas.h"

#include <QMouseEvent>

#include <array>

namespace GraphKit {

namespace {

constexpr int SectorGridWidth = 595;
constexpr int SectorGridHeight = 160;
constexpr int LineTextTop = 6;      // first line's offset in the data area
constexpr int CaptionTop = 4;
constexpr int SortArrowTop = 7;
constexpr int CheckBoxLeft = 15;
constexpr int CheckBoxSize = 10;
constexpr TColor CheckBoxFrame = 0x808080;

}  // namespace

TSGridSectorBase::TSGridSectorBase(QWidget* parent, const char* unitName, const TColumns& columns)
    : TSGridListBase(parent, unitName)
{
    resize(SectorGridWidth, SectorGridHeight);
    SetDefaultRowHeight(LineHeight);
    SetDefaultColWidth(columns.defaultWidth);
    SetRowCount(2);
    SetColCount(3);
    for (int col = 1; col <= columns.lastNumberColumn; ++col)
        GetData()->SetDataColProp(col, TColDataProp::cdpNumber);
    SetRowHeights(0, TitleHeight);
    SetColWidths(0, columns.checkBoxWidth);
    // Column 2 reserves the bar's width plus 4 pixels; without a bar only those 4 remain.
    // CheckLayout later gives column 1 what columns 0 and 2 leave over.
    SetColWidths(2, (ScrollBar() ? ScrollBar()->width() : 0) + 4);
}

// ---- lines ----

void TSGridSectorBase::SetData(const QStringList& lines)
{
    TMatrixList& matrix = *GetData();
    matrix.Clear();
    // Unsorted lines go in as they come, repeated codes included. Only a sorted table is merged by
    // code.
    if (matrix.SortCol() < 0) {
        for (const QString& line : lines)
            matrix.Add(line);
    } else {
        mergeLines(lines);
        // RetSort keeps the current direction. SetSortCol would flip it, so each reload would turn
        // the table upside down.
        matrix.RetSort(matrix.SortCol());
    }
    KeepBarPosition(ClampsPositionOnLoad());
    InvalidateGrid();
}

// A later line of the same code takes the earlier one's place.
void TSGridSectorBase::mergeLines(const QStringList& lines)
{
    TMatrixList& matrix = *GetData();
    TLineKeyIndex codes(lines.size());
    for (const QString& line : lines) {
        const QString code = LineKey(line);
        // The index maps a code to the row where it was first added, so a repeat overwrites that
        // row and no row number shifts. Lines A1, B1, A2, where A1 and A2 share a code, end up as
        // A2, B1.
        if (const int row = codes.First(code); row >= 0) {
            matrix.Put(row, line);
        } else {
            codes.Add(code, matrix.Add(line));
        }
    }
}

void TSGridSectorBase::ClearData()
{
    TMatrixList& matrix = *GetData();
    // Rows and their check flags stay. A line cut down to its code has no delimiter left, so cell
    // 0 still reads as the code and the other cells read as empty.
    for (int row = 0; row < matrix.Count(); ++row)
        matrix.Put(row, matrix.Get(row).left(CodeLength));
    InvalidateGrid();
}

void TSGridSectorBase::ClearCheckers()
{
    TMatrixList& matrix = *GetData();
    for (int row = 0; row < matrix.Count(); ++row)
        matrix.PutObject(row, 0);
    InvalidateGrid();
}

void TSGridSectorBase::SetCheckFlags(const QString& codes)
{
    // The added comma lets the last code match as well: "600000,000001" becomes "600000,000001,",
    // in which the search for "000001," succeeds.
    const QString list = codes + u',';
    TMatrixList& matrix = *GetData();
    for (int row = 0; row < matrix.Count(); ++row)
        matrix.PutObject(row, list.contains(matrix.Get(row).left(CodeLength) + u',') ? 1 : 0);
    InvalidateGrid();
}

bool TSGridSectorBase::CheckFlag(int row) const
{
    return row >= 0 && row < GetData()->Count() && GetData()->Objects(row) != 0;
}

QString TSGridSectorBase::GetSelectedCodeNum() const
{
    // selectedRow_ is a plain index that loads do not reset, so it is checked against the present
    // line count.
    return selectedRow_ >= 0 && selectedRow_ < GetData()->Count() ? LineCell(0, selectedRow_) : QString();
}

void TSGridSectorBase::SetActiveCode(const QString& code)
{
    activeCode_ = code;
    InvalidateGrid();
}

void TSGridSectorBase::LocateCode(const QString& code)
{
    // An unknown code leaves selection and scroll position as they were. A found one moves
    // selectedRow_ only; the highlight follows activeCode_, which is not touched here.
    const int row = GetData()->FindKey(code, 0);
    if (row < 0)
        return;
    selectedRow_ = row;
    SetTopIndex(row);
}

// ---- sorting ----

int TSGridSectorBase::GetSortDir() const { return GetData()->SortCol() >= 0 && GetData()->SortUp() ? 1 : 2; }

QString TSGridSectorBase::GetSortColCode() const { return SortFieldCode(GetData()->SortCol()); }

QString TSGridSectorBase::SortFieldCode(int column) const
{
    static const std::array<const char*, 10> Codes{"101", "106", "103", "109", "127",
                                                    "131", "132", "120", "123", "125"};
    // A column outside the table, including -1 for an unsorted grid, yields the first entry,
    // "101".
    return QString::fromLatin1(column >= 0 && column < int(Codes.size()) ? Codes[std::size_t(column)] : Codes[0]);
}

bool TSGridSectorBase::TitleColumnSorts(int) const { return true; }

// ---- layout ----

void TSGridSectorBase::CheckScrollBarVisible()
{
    show();
    if (ScrollBar())
        ScrollBar()->show();
}

void TSGridSectorBase::CheckLayout()
{
    const int titleHeight = GetRowHeights(0);
    if (ScrollBarShown()) {
        const QPoint origin = OriginForBar();
        const int barWidth = ScrollBar()->width();
        // The bar keeps 2 pixels free above and below: at height 160 with a title of 20 it starts
        // at 22 and is 136 high. The lower limit of 0 covers a grid shorter than its title.
        PlaceBar(QRect(origin.x() + width() - barWidth, origin.y() + titleHeight + 2, barWidth,
                       std::max(height() - titleHeight - 4, 0)));
    }
    // Column 1 must be set before NameWidthFor, which works from its width.
    SetColWidth(1, width() - GetColWidths(0) - GetColWidths(2));
    stockNameWidth_ = NameWidthFor(GetColWidths(1));
    SetRowHeight(1, height() - titleHeight);
}

void TSGridSectorBase::resizeEvent(QResizeEvent* event)
{
    TSGridListBase::resizeEvent(event);
    Guarded("WMSize", [this] { CheckLayout(); });
}

// ---- painting ----

TColor TSGridSectorBase::PlainColor(bool active) const
{
    return active ? GetThemeColor().HighLight : GetThemeColor().Caption;
}

TColor TSGridSectorBase::ChangeColor(double value, bool active) const
{
    const TSubGridThemeColor& theme = GetThemeColor();
    return QuoteTexts::TrendColor(0, value, theme.PriceUp, PlainColor(active), theme.PriceDown);
}

void TSGridSectorBase::PaintCell(int col, int row, const QRect& rect)
{
    // Column 0 of the data area may have zero width when a table has no check boxes; skipping it
    // also spares the owner a query per line. The space under the bar gets no painting here.
    if (row == 0)
        drawTitle(col, rect);
    else if (row == 1 && col == 0 && rect.width() > 0)
        drawCheckBoxes(rect);
    else if (row == 1 && col == 1)
        drawLines(rect);
}

void TSGridSectorBase::drawTitle(int col, const QRect& cell)
{
    const TSubGridThemeColor& theme = GetThemeColor();
    ZorControl::Canvas::FillRect(Canvas(), cell, theme.TitleBk);
    ZorControl::Canvas::HorzLine(Canvas(), cell.left(), theme.FrameColor, cell.left() + cell.width(), cell.top());
    if (col == 1)
        drawCaptions(cell);
}

void TSGridSectorBase::drawCaptions(const QRect& cell)
{
    SetMiniCaptionFont(GetThemeColor().Title);
    DrawNameCaption(cell);
    const QStringList captions = Captions();
    const int y = cell.top() + CaptionTop;
    // Captions before FirstAlignedCaption are left to DrawNameCaption.
    for (int index = FirstAlignedCaption(); index < captions.size(); ++index)
        TextRight(AlignedRight(CaptionColumnLeft(index, cell)), y, captions[index]);
    // Caption index and matrix column are the same number here, so the sort column picks its
    // caption directly.
    const int sorted = GetData()->SortCol();
    if (sorted >= 0 && sorted < captions.size())
        SortArrows().Draw(Canvas(), SortArrowLeft(sorted, cell), SortArrowTop, GetData()->SortUp());
}

void TSGridSectorBase::DrawNameCaption(const QRect&) {}

int TSGridSectorBase::SortArrowLeft(int index, const QRect& cell) const
{
    // The arrow starts 2 pixels right of where the caption text ends: for a column at 100 that is
    // 52 wide, the text ends at 146 and the arrow begins at 148.
    return CaptionColumnLeft(index, cell) + DefaultColWidth() - 4;
}

template <typename Draw>
void TSGridSectorBase::forEachShownLine(const QRect& cell, Draw&& draw) const
{
    const int bottom = cell.top() + cell.height();
    const int top = GetTopIndex();
    for (int line = std::max(top, 0); line < GetData()->Count(); ++line) {
        // The row offset is computed in 64 bits so that a far-off top index cannot overflow it.
        // Only lines that fit completely are drawn: with rows of 20 in a cell from 20 to 160,
        // lines start at 26, 46 and so on to 126, and the one at 146 would end at 166 and is
        // dropped.
        const long long y = (static_cast<long long>(line) - top) * GetDefaultRowHeight() + cell.top() + LineTextTop;
        if (y + GetDefaultRowHeight() > bottom)
            break;
        draw(line, static_cast<int>(y));
    }
}

int TSGridSectorBase::checkBoxLeft() const
{
    const QStringList captions = Captions();
    const int captionWidth = ZorControl::textWidth(Canvas(), captions.value(0));
    // When the name column is narrower than its caption, the boxes move out to the left: a width
    // of 40 against a caption of 52 gives -12, which puts a 10-pixel box wholly left of x 0.
    return stockNameWidth_ < captionWidth ? stockNameWidth_ - captionWidth : CheckBoxLeft;
}

void TSGridSectorBase::drawCheckBoxes(const QRect& cell)
{
    const int x = checkBoxLeft();
    const TColor tick = GetThemeColor().PriceUp;
    forEachShownLine(cell, [&](int line, int y) {
        // The tick comes from the onCheckChecked_ handler, not from the row flags that
        // SetCheckFlags stores. A handler that leaves the value alone gets an empty box.
        bool checked = false;
        ZorControl::fireEvent(onCheckChecked_, LineCell(0, line), checked);
        ZorControl::Canvas::FrameRect(Canvas(), QRect(x, y, CheckBoxSize, CheckBoxSize), CheckBoxFrame);
        if (!checked)
            return;
        ZorControl::Canvas::Line(Canvas(), QPoint(x + 2, y + 4), QPoint(x + 4, y + 6), tick);
        ZorControl::Canvas::Line(Canvas(), QPoint(x + 4, y + 6), QPoint(x + 8, y + 2), tick);
    });
}

void TSGridSectorBase::drawLines(const QRect& cell)
{
    const int left = LineLeft(cell);
    const int bandWidth = left + GetColWidths(1) - cell.left();
    forEachShownLine(cell, [&](int line, int y) {
        // Matching by code rather than by row keeps the highlight on the same security after a
        // sort; lines that share the code are all highlighted.
        const bool active = LineCell(0, line) == activeCode_;
        if (active) {
            // Text starts 6 pixels into its row and the band 3 pixels above the text, so the band
            // has the full row height but sits 3 pixels lower than the row.
            ZorControl::Canvas::FillRect(Canvas(), QRect(cell.left(), y - 3, bandWidth, GetDefaultRowHeight()),
                                         GetThemeColor().TitleBk);
        }
        SetMiniCaptionFont(active ? ZorControl::clWhite : GetThemeColor().Caption);
        DrawLine(line, left, y, active);
    });
}

// ---- mouse ----

void TSGridSectorBase::mousePressEvent(QMouseEvent* event)
{
    Guarded("MouseDown", [&] {
        TSGridListBase::mousePressEvent(event);
        const QPoint at = event->position().toPoint();
        const classlib::TGridCoord cell = MouseToCell(at.x(), at.y());
        const QRect rect = CellRect(cell.X, cell.Y);
        if (cell.X == 0 && cell.Y == 1)
            checkBoxClicked(at.y(), rect);
        else if (cell.X == 1 && cell.Y == 0)
            titleClicked(at.x(), rect);
        else if (cell.X == 1 && cell.Y == 1)
            lineClicked(at.y(), rect, event->type() == QEvent::MouseButtonDblClick);
    });
}

// Only a box that is drawn reacts: a click below the last line names no line.
void TSGridSectorBase::checkBoxClicked(int y, const QRect& cell)
{
    const int line = LineUnder(y, cell);
    if (line < 0 || line >= GetData()->Count() || !checkedChanged_)
        return;
    bool refused = false;
    // No flag is changed here; the repaint asks onCheckChecked_ again for the shown boxes.
    if (Fire(checkedChanged_, this, line, refused))
        InvalidateGrid();
}

void TSGridSectorBase::titleClicked(int x, const QRect& cell)
{
    int column = 0;
    if (x >= cell.left() + stockNameWidth_) {
        // Past the name column, equal columns count from 1: with a name width of 80 and columns of
        // 52, a click at offset 140 gives 60 / 52 + 1 = 2. The lower limit of 1 prevents a
        // division by zero.
        column = (x - cell.left() - stockNameWidth_) / std::max(DefaultColWidth(), 1) + 1;
        if (!TitleColumnSorts(column))
            return;
    }
    // SetSortCol also reverses the direction if a sort column was already set.
    GetData()->SetSortCol(column);
    InvalidateGrid();
}

void TSGridSectorBase::lineClicked(int y, const QRect& cell, bool doubleClick)
{
    const int line = LineUnder(y, cell);
    if (line < 0 || line >= GetData()->Count())
        return;
    InvalidateGrid();
    selectedRow_ = line;
    activeCode_ = LineCell(0, line);
    // The handlers get a local copy: they take a reference, and one that calls SetActiveCode would
    // otherwise change its own argument and the code reported for the double click.
    const QString code = activeCode_;
    if (!Fire(onClickRow_, code))
        return;
    if (doubleClick)
        Fire(onDblClickRow_, code);
}

}  // namespace GraphKit
