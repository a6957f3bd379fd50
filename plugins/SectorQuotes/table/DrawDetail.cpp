/*
 * Carries quote data from the package to the screen. ReDraw requests are gathered by a timer whose
 * tick runs DrawCell: SetData fills the cells for the current table kind, ClampFocus puts the
 * focus on a valid row, and Paint draws into FBuffer, which the paint box holds as its frame. What
 * the last paint showed (shownMarks_, paintedDecors_) is compared with the new cells so that only
 * changed rows are drawn, unless the layout changed. A second timer ends the highlight of changed
 * values and draws again.
 */
#include "SectorQuotes/table/DrawDetail.h"

#include "SectorQuotes/data/CPDataPackage.h"
#include "SectorQuotes/table/CellFacts.h"
#include "SectorQuotes/table/DetailHost.h"
#include "SectorQuotes/table/DetailPaintBox.h"
#include "SectorQuotes/table/HeaderColumns.h"
#include "SectorQuotes/table/RowFill.h"
#include "SectorQuotes/table/detail/DetailPages.h"

#include "ZorPlugInterface/contract/ServiceGlobals.h"
#include "ZorPlugInterface/contract/ServiceInterfaces.h"
#include "classlib/DelphiMath.h"
#include "classlib/IniFile.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <limits>
#include <utility>

namespace SectorQuotes {

namespace {

// Counts from the first call, so a value only has meaning as a difference from another one.
// FlagSince is compared with this same clock in DelayOnTime.
qint64 DrawDetailMonotonicMs()
{
    static const QElapsedTimer started = [] {
        QElapsedTimer timer;
        timer.start();
        return timer;
    }();
    return started.elapsed();
}

int DrawDetailScreenWidth()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().width() : std::numeric_limits<int>::max();
}

// Returns null when the path service is not available, so FMemIni can be null. No separator is put
// between path and file name; the path has to end with one.
std::unique_ptr<classlib::IniFile> DrawDetailPreNameIni()
{
    const auto paths = ZorPlugInterface::SysWorkDataPath.get();
    if (!paths)
        return nullptr;
    return std::make_unique<classlib::IniFile>(paths->GetSysWorkConfigPath() + QStringLiteral("PreName.ini"));
}

// The marks of every cell, column by column: what may change on a row
// without a new fill (focus and selection, the end of a flash).
std::vector<std::uint8_t> DrawDetailMarks(const TDrawRow& cells)
{
    std::vector<std::uint8_t> marks;
    // The flash takes bit 4, clear of gdSelected (1) and gdFocused (2): a focused cell that is
    // flashing gives 2 | 4 = 6.
    for (const TRowRectItems& column : cells)
        for (const TRowRectItem& cell : column)
            marks.push_back(static_cast<std::uint8_t>(cell.DrawState | (cell.Flag ? 4 : 0)));
    return marks;
}

// The rows to paint again: those filled afresh and those whose marks or
// decorations changed; none given (everything) when the page's shape changed.
std::optional<std::vector<int>> DrawDetailChangedRows(const TDrawRow& cells,
                                                      const std::optional<std::vector<int>>& refilled,
                                                      const std::vector<std::uint8_t>& shownMarks,
                                                      const TRowDecors& shownDecors, const TRowDecors& decors)
{
    const std::vector<std::uint8_t> marks = DrawDetailMarks(cells);
    // Without a list of refilled rows, or with record sizes that differ, a row by row comparison
    // has no meaning, so everything is painted.
    if (!refilled || cells.empty() || marks.size() != shownMarks.size() ||
        shownDecors.size() != decors.size())
        return std::nullopt;
    const std::size_t rowCount = cells[0].size();
    std::vector<char> dirty(rowCount, 0);
    for (const int row : *refilled)
        dirty[static_cast<std::size_t>(row)] = 1;
    // Marks lie column after column, so the remainder gives the row: with 20 rows, mark 43 belongs
    // to column 2, row 3. This relies on every column having as many rows as column 0.
    for (std::size_t at = 0; at < marks.size(); ++at) {
        if (marks[at] != shownMarks[at])
            dirty[at % rowCount] = 1;
    }
    std::vector<int> rows;
    for (std::size_t row = 0; row < rowCount; ++row) {
        if (dirty[row] || !(decors[row] == shownDecors[row]))
            rows.push_back(static_cast<int>(row));
    }
    return rows;
}

// Shared by the kinds whose page is read straight from the package through one accessor; the other
// kinds get theirs from pages_.
QuoteStore::TRawGridData DrawDetailCells(TCPDataPackage& package,
                                         bool (TCPDataPackage::*accessor)(QuoteStore::TRawGridData&))
{
    QuoteStore::TRawGridData page;
    (package.*accessor)(page);
    return page;
}

}  // namespace

TDrawDetail::TDrawDetail(TDetailPaintBox& APanel, const TColumnSource& aTreeList, TCPDataPackage& package,
                         std::unique_ptr<TCellFacts> facts)
    : package_(package),
      facts_(std::move(facts)),
      pages_(std::make_unique<detail::TDetailPages>()),
      clock_(DrawDetailMonotonicMs),
      FDrawControl(APanel),
      FFont(APanel.font()),
      FDelayTime(std::make_unique<QTimer>()),
      FRedrawTimer(std::make_unique<QTimer>()),
      FMemIni(DrawDetailPreNameIni())
{
    const std::vector<THeaderColumn> columns = aTreeList.HeaderColumns();
    // An empty header has no front() to read, hence the zero width.
    FRowWidth = columns.empty() ? 0 : columns.front().Width;
    FRowHeight = aTreeList.DefaultRowHeight();
    FColNum = static_cast<int>(columns.size());

    // Single-shot, because DelayOnTime itself starts the next wait with whatever time the
    // remaining flashes need.
    FDelayTime->setSingleShot(true);
    FDelayTime->setInterval(FlashTime);
    FDelayTime->callOnTimeout([this] { DelayOnTime(); });
    FRedrawTimer->setSingleShot(true);
    FRedrawTimer->setInterval(RedrawDelay);
    FRedrawTimer->callOnTimeout([this] { RedrawOnTime(); });
    // The box gets the address of the member, not a picture, so SetDrawBoundRect can replace
    // FBuffer without handing it over again.
    FDrawControl.SetFrame(&FBuffer);
}

// FBuffer dies with this object, so the box must let go of it first. The box is held by reference
// and has to outlive this object.
TDrawDetail::~TDrawDetail() { FDrawControl.SetFrame(nullptr); }

// A null font changes nothing. The painter's cached texts belong to the old font and are dropped
// before the next paint.
void TDrawDetail::SetFont(const QFont* Value)
{
    if (!Value)
        return;
    FFont = *Value;
    FDrawControl.setFont(*Value);
    painter_.ForgetTexts();
    MarkLayoutChanged();
}

void TDrawDetail::SetFontType(TFontIndex AFontIndex, std::shared_ptr<palettehub::IZorFont> Value)
{
    FFontType[AFontIndex] = std::move(Value);
    painter_.ForgetTexts();
    MarkLayoutChanged();
}

void TDrawDetail::SetMineImage(const QImage& Value)
{
    FPictures.FMineImage = TDetailPictures::Transparent(Value);
    MarkLayoutChanged();
}

void TDrawDetail::SetStarImage(const QImage& Value)
{
    FPictures.FStarImage = TDetailPictures::Transparent(Value);
    MarkLayoutChanged();
}

void TDrawDetail::SetInfoImage(const QImage& Value)
{
    // Only the width is kept, as the room right of the mine marker; the picture itself is not
    // stored.
    FPictures.infoWidth = Value.width();
    MarkLayoutChanged();
}

void TDrawDetail::SetColors(const TDetailColors& Value)
{
    FColors = Value;
    MarkLayoutChanged();
}

void TDrawDetail::SetDrawBoundRect(const QRect& Value)
{
    if (Value == FDrawBoundRect)
        return;
    FDrawBoundRect = Value;
    // The buffer starts at the box's origin, not at the rectangle's, so box coordinates need no
    // shift. QRect::right() is the last pixel inside: a 300 x 200 rectangle at (10, 20) has right
    // 309 and bottom 219, which gives a 310 x 220 buffer.
    const QSize size(std::max(Value.right() + 1, 0), std::max(Value.bottom() + 1, 0));
    // An empty size leaves a null image, on which Paint returns at once. A new QImage has
    // undefined pixels, so it is filled before the box can show it.
    FBuffer = size.isEmpty() ? QImage() : QImage(size, QImage::Format_RGB32);
    if (!FBuffer.isNull())
        FBuffer.fill(palettehub::toQColor(FColors.FLowLightColor));
    MarkLayoutChanged();
    FDrawControl.update(Value);
}

void TDrawDetail::SetMarginLeft(int Value)
{
    FMarginLeft = Value;
    MarkLayoutChanged();
}

void TDrawDetail::SetMarginRight(int Value)
{
    FMarginRight = Value;
    MarkLayoutChanged();
}

void TDrawDetail::SetRowHeight(int Value)
{
    FRowHeight = Value;
    MarkLayoutChanged();
}

void TDrawDetail::SetFixedCols(int Value)
{
    FFixedCols = Value;
    MarkLayoutChanged();
}

void TDrawDetail::SetTitleHeight(int Value)
{
    FTitleHeight = Value;
    MarkLayoutChanged();
}

void TDrawDetail::SetButtonMove(bool Value)
{
    FButtonMove = Value;
    MarkLayoutChanged();
}

void TDrawDetail::SetDefColCount(int Value)
{
    FColumns.SetDefColCount(Value);
    MarkLayoutChanged();
}

void TDrawDetail::InitColsWidth(const TColumnSource& aTreeList)
{
    // The widths are worked out from the rectangle and margins as they stand now, so those have to
    // be set before this call.
    FColumns.InitColsWidth(aTreeList, FDrawBoundRect, FMarginLeft, FMarginRight, DrawDetailScreenWidth());
    MarkLayoutChanged();
}

void TDrawDetail::SetMoveOffset(int Value)
{
    // Scrolling draws the present cells at once without a new fill. That works because movable
    // cells keep unscrolled rectangles and the offset is applied when painting. All rows are
    // drawn, as each one shifts.
    FMoveOffset = std::max(Value, 0);
    Paint(std::nullopt);
}

int TDrawDetail::CalcRecordCount() const
{
    if (FRowHeight <= 0)
        return 0;
    // Rounds to the nearest row instead of cutting off: a height of 415 with rows of 20 is 20.75
    // and gives 21 rows, the last one partly outside the rectangle.
    return classlib::roundToInt<int>(static_cast<double>(FDrawBoundRect.height()) / FRowHeight);
}

// A running timer is left to run: a steady stream of requests still paints every RedrawDelay.
void TDrawDetail::ReDraw(bool)
{
    if (!FRedrawTimer->isActive())
        FRedrawTimer->start();
}

bool TDrawDetail::NowIsAH() const
{
    // Without a form the answer is false.
    return FDrawingForm && FDrawingForm->CurrentTabCaption() == QStringLiteral("A+H股");
}

void TDrawDetail::RedrawOnTime()
{
    FRedrawTimer->stop();
    DrawCell();
}

void TDrawDetail::SetData()
{
    // The board number matters for cdtHQ alone: 1403 goes to FillHQFutuData, while 1406 lies
    // outside the ranges and falls to FillHQData. The two steps after the switch work on the
    // filled cells and the row count, so they have to stay behind the fill.
    switch (FDataType) {
    case cdtHQ:
        if (FBorderId == 110)
            FillHQQQIndexData();
        else if (FBorderId >= 1301 && FBorderId <= 1306)
            FillHQHkStockData();
        else if (FBorderId >= 1401 && FBorderId <= 1405)
            FillHQFutuData();
        else if (FBorderId == 1500)
            FillHQForeData();
        else
            FillHQData();
        break;
    case cdtFina:
        FillFinaData();
        break;
    case cdtStat:
        FillStatData();
        break;
    case cdtBig:
        FillBigStockData();
        break;
    case cdtDDE:
        FillDDEStockData();
        break;
    case cdtMHT:
        FillMHTData();
        break;
    case cdtPredict:
        FillPredictData();
        break;
    }
    SetFontIndexes();
    ApplyLastRowFocus();
}

void TDrawDetail::FillHQData()
{
    if (FIsIndex) {
        FillGridData(pages_->Index(package_), IndexRules());
        return;
    }
    FillGridData(pages_->Stock(package_), StockRules());
}

void TDrawDetail::FillHQQQIndexData()
{
    FillGridData(pages_->HQQQIndex(package_), HQQQIndexRules());
}

void TDrawDetail::FillHQHkStockData()
{
    FillGridData(pages_->HkStock(package_), HkStockRules());
}

void TDrawDetail::FillHQFutuData()
{
    FillGridData(pages_->Futu(package_), FutuRules());
}

void TDrawDetail::FillHQForeData()
{
    FillGridData(pages_->Fore(package_), ForeRules());
}

void TDrawDetail::FillFinaData()
{
    FillGridData(DrawDetailCells(package_, &TCPDataPackage::GetAllAccountData), FinaRules());
}

void TDrawDetail::FillStatData()
{
    FillGridData(DrawDetailCells(package_, &TCPDataPackage::GetAllTotalData), StatRules());
}

void TDrawDetail::FillBigStockData()
{
    FillGridData(pages_->BigStock(package_), BigStockRules());
}

void TDrawDetail::FillDDEStockData()
{
    FillGridData(pages_->DDEStock(package_), DDEStockRules());
}

void TDrawDetail::FillMHTData()
{
    FillGridData(DrawDetailCells(package_, &TCPDataPackage::GetMHTData), MHTRules());
}

void TDrawDetail::FillPredictData()
{
    FillGridData(pages_->Predict(package_), PredictRules());
}

void TDrawDetail::FillGridData(QuoteStore::TRawGridData page, const TKindRules& rules)
{
    // The old page is kept alive in this local until FillPage returns, since the target points to
    // it for the comparison with the new values.
    const QuoteStore::TRawGridData previous = std::exchange(FGridData, std::move(page));
    // Has to be worked out before filledRules_ is overwritten. Rule sets are told apart by
    // address, and the pointer is kept after the call, so each rules function must hand out the
    // same lasting object every time. Going from StockRules to IndexRules makes this false, and no
    // previous page is passed on.
    const bool sameCells = !layoutChanged_ && filledRules_ == &rules;
    filledRules_ = &rules;
    const TFillTarget target{FDrawRow,    CurTabPara(), FColumns,          FColors,   *facts_,
                             FDrawBoundRect, FMarginLeft, FRowHeight, CalcRecordCount(), clock_(),
                             sameCells ? &previous : nullptr};
    TFillResult result = FillPage(FGridData, rules, target);
    refilled_ = std::move(result.refilled);
    if (result.flagRaised)
        ArmFlash();
}

void TDrawDetail::SetFontIndexes()
{
    // The cells and the column model can differ in count; only columns present in both get a font.
    const std::size_t columns = std::min(FDrawRow.size(), FColumns.Columns().size());
    for (std::size_t col = 0; col < columns; ++col) {
        const TFontIndex font = FontIndexOf(FColumns.Columns()[col].ColName);
        for (TRowRectItem& cell : FDrawRow[col])
            cell.FontIndex = font;
    }
}

void TDrawDetail::ApplyLastRowFocus()
{
    if (!FIsSelectLastRow)
        return;
    // The wish is good for one fill and is used up here, even if the return below leaves the focus
    // alone.
    FIsSelectLastRow = false;
    TTabPara& para = CurTabPara();
    if (para.ISeqMax == TTabPara::NoFillYet)
        return;
    // Seven valid rows put the focus on row 6; none puts it on row 0. The old marks are cleared
    // first because UpdateDrawState only adds marks.
    para.FocuedRow = std::max(para.ISeqMax - 1, 0);
    InitDrawState();
    UpdateDrawState(para.FocuedRow);
}

// A focused row beyond the valid rows moves to the last valid row, or to the
// first when there is none.
void TDrawDetail::ClampFocus()
{
    TTabPara& para = CurTabPara();
    const int lastValid = std::max(para.ISeqMax - 1, 0);
    // With 5 valid rows, a focus on row 8 moves to row 4. During a page change this also holds for
    // a page without valid rows: the focus goes to row 0, the marks are cleared and the last step
    // below adds none.
    if (para.IsPage && para.ISeqMax != TTabPara::NoFillYet && para.FocuedRow > para.ISeqMax - 1) {
        para.FocuedRow = lastValid;
        InitDrawState();
        para.IsPage = false;
    } else if (para.FocuedRow > para.ISeqMax - 1 && para.ISeqMax > 0) {
        para.FocuedRow = lastValid;
    }
    // A page without valid rows keeps every draw state clear.
    if (para.ISeqMax > 0)
        UpdateDrawState(para.FocuedRow);
}

void TDrawDetail::DrawCell()
{
    SetData();
    ClampFocus();
    TTabPara& para = CurTabPara();
    // Comes after ClampFocus because ChangeCurCodeNum takes the code from the marked cell, not
    // from the row number it is given.
    if (para.FocuedRow != para.OldFocuedRow) {
        para.OldFocuedRow = para.FocuedRow;
        ChangeCurCodeNum(para.FocuedRow);
    }
    // Runs before the decorations and the comparison, so changes it makes to marks are still seen
    // by this paint.
    if (FAfterSetData)
        FAfterSetData();
    TRowDecors decors = DecorateRows(FDrawRow, FFixedCols, FBorderId, *facts_);
    // Left without a value after a layout change, which means all rows. A list that is present but
    // empty means nothing changed, and the paint is skipped.
    std::optional<std::vector<int>> rows;
    if (!layoutChanged_)
        rows = DrawDetailChangedRows(FDrawRow, refilled_, shownMarks_, paintedDecors_, decors);
    // Stored after the comparison, which needs the old decorations, and before Paint, which reads
    // the new ones from here.
    paintedDecors_ = std::move(decors);
    layoutChanged_ = false;
    if (!rows || !rows->empty())
        Paint(rows);
    FNeedDraw = false;
}

// The scene holds references, so the decorations passed in must live until painting is done; Paint
// keeps them in a local for that.
TPaintScene TDrawDetail::Scene(const TRowDecors& decors)
{
    return {FDrawRow, package_.GetDataType(), FFixedCols, LastPaintedCol(), FMoveOffset, FTitleHeight,
            FColors,  FFontType,              FFont,      FPictures,        decors};
}

int TDrawDetail::LastPaintedCol() const
{
    const int count = FColumns.Count();
    return FButtonMove ? count : std::min(FColumns.DefColCount(), count);
}

void TDrawDetail::Paint(const TDetailPainter::TRows& rows)
{
    if (FBuffer.isNull())
        return;
    // SetMoveOffset can paint before DrawCell has stored decorations for the present rows.
    // Resizing gives each row an entry, an undecorated one where none is known.
    TRowDecors decors = paintedDecors_;
    decors.resize(FDrawRow.empty() ? 0 : FDrawRow[0].size());
    const TPaintScene scene = Scene(decors);
    painter_.DrawFixCol(FBuffer, FColumns.DrawFixColRect(), scene, rows);
    painter_.DrawCol(FBuffer, FColumns.DrawColRect(), scene, rows);
    // Recorded after drawing, as the state the next DrawCell compares with.
    shownMarks_ = DrawDetailMarks(FDrawRow);
    if (!rows) {
        FDrawControl.update();
        return;
    }
    for (const int row : *rows) {
        const QRect& cell = FDrawRow[0][static_cast<std::size_t>(row)].ARect;
        // Cell rectangles leave out the title, so it is added: top 40, title 24 and height 20
        // refresh the pixel rows 64 to 83. The strip spans the whole width, since both the fixed
        // and the movable part were drawn.
        FDrawControl.update(QRect(0, cell.top() + FTitleHeight, FBuffer.width(), cell.height()));
    }
}

void TDrawDetail::ArmFlash()
{
    // A running wait is not extended, or a steady stream of changes would keep old highlights on.
    // Flags raised meanwhile are picked up by DelayOnTime.
    if (FDelayTime->isActive())
        return;
    FDelayTime->start(FlashTime);
}

void TDrawDetail::DelayOnTime()
{
    FDelayTime->stop();
    const qint64 now = clock_();
    bool cleared = false;
    qint64 oldest = std::numeric_limits<qint64>::max();
    for (TRowRectItems& column : FDrawRow) {
        for (TRowRectItem& cell : column) {
            if (!cell.Flag)
                continue;
            if (now - cell.FlagSince >= FlashTime) {
                cell.Flag = false;
                cleared = true;
            } else {
                oldest = std::min(oldest, cell.FlagSince);
            }
        }
    }
    // Waits only for the time the oldest remaining flash still has: one raised 300 ms ago gets
    // FlashTime - 300 ms. The delay stays above zero because flags that reached FlashTime were
    // cleared in the loop.
    if (oldest != std::numeric_limits<qint64>::max())
        FDelayTime->start(static_cast<int>(FlashTime - (now - oldest)));
    // The cleared flags differ from shownMarks_, which is how DrawCell finds the rows to draw
    // without highlight.
    if (cleared)
        DrawCell();
}

// The row argument is not used. False means that no focused cell has a code; true is also returned
// when the service is absent or already has this code.
bool TDrawDetail::ChangeCurCodeNum(int)
{
    const QString code = GetFocuse();
    if (code.isEmpty())
        return false;
    const auto services = ZorPlugInterface::CodeNumServices.get();
    if (services && services->GetCurCodeNum() != code) {
        // The type is read on both sides of SetCurCodeNum, because the toolbar is changed only
        // when the new code has another type than the old one.
        FOldCodeNumType = services->GetCurCodeNumType();
        services->SetCurCodeNum(code);
        FNewCodeNumType = services->GetCurCodeNumType();
        if (FOldCodeNumType != FNewCodeNumType)
            ChangeCurToolBar();
        CurTabPara().FocuseCodeStr = code;
    }
    return true;
}

}  // namespace SectorQuotes
