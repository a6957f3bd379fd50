// The quote table's keyboard, mouse, wheel and hint handling.

#include "SectorQuotes/table/DrawDetail.h"

#include "SectorQuotes/data/Boards.h"
#include "SectorQuotes/data/CPDataPackage.h"
#include "SectorQuotes/datamodule/SectorQuotesDM.h"
#include "SectorQuotes/table/CellFacts.h"
#include "SectorQuotes/table/ColumnSteps.h"
#include "SectorQuotes/table/DetailHints.h"
#include "SectorQuotes/table/DetailHost.h"
#include "SectorQuotes/table/DetailPaging.h"
#include "SectorQuotes/table/DetailPaintBox.h"

#include "QuoteStore/module/QuoteStore.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"
#include "ZorPlugInterface/contract/ServiceInterfaces.h"

#include <QStringList>

#include <iterator>

namespace SectorQuotes {

using namespace Qt::StringLiterals;

namespace {

const QString DetailInputNameCaption = u"名称"_s;

// The tool bar of each security class, by CodeNumType.
QString DetailInputClassText(int codeNumType)
{
    static const QString texts[] = {u"指数"_s, u"股票"_s, u"基金"_s, u"债券"_s, u"港股"_s, u"外汇"_s, u"期货"_s};
    return codeNumType >= 0 && codeNumType < static_cast<int>(std::size(texts)) ? texts[codeNumType] : QString();
}

void DetailInputEnterAddress(const QString& name, const QString& param)
{
    if (const auto addresses = ZorPlugInterface::AddressServices.get())
        addresses->EnterAddressByName(name, param);
}

QString DetailInputCurCodeNum()
{
    const auto codes = ZorPlugInterface::CodeNumServices.get();
    return codes ? codes->GetCurCodeNum() : QString();
}

}  // namespace

void TDrawDetail::ChangeCurToolBar()
{
    if (FParentBorderID != 0 || !IsMyStockListBoard(FBorderId))
        return;
    DetailInputEnterAddress(u"工具条"_s, DetailInputClassText(FNewCodeNumType));
}

void TDrawDetail::SetWheelPageSortList()
{
    const std::vector<QString> sorted = package_.GetStockSortList();
    if (FDataModule && FDataModule->Sorted() && !sorted.empty()) {
        if (const auto codes = ZorPlugInterface::CodeNumServices.get())
            codes->SetCurSortList(QStringList(sorted.begin(), sorted.end()));
        return;
    }
    if (const auto store = QuoteStore::QuoteStore5.get())
        store->InitCodeNumSortList();
}

void TDrawDetail::EnterIntraday()
{
    SetWheelPageSortList();
    if (const auto store = QuoteStore::QuoteStore5.get())
        store->CloseAHData(FDataModule ? FDataModule->AddressNo() : 0);
    DetailInputEnterAddress(u"分时走势"_s, QString());
}

// Paging: the view state is read from the package, stepped and written back
// before the data module is asked for the page.
bool TDrawDetail::ApplyPageStep(TPageStep (*step)(TPagingView&, int, bool))
{
    TTabPara& para = CurTabPara();
    const int rows = CalcRecordCount();
    TPublicVar view = package_.PublicVar();
    TPagingView paging{view.RightBarPos, package_.GetRightBarMax(), para.FocuedRow, FPeaked};
    const TPageStep result = step(paging, rows, FDrawingForm != nullptr);
    if (result == TPageStep::Ignored) {
        FPeaked = paging.peaked;
        return false;
    }
    para.FocuedRow = paging.focusedRow;
    FPeaked = paging.peaked;
    if (FDrawingForm) {
        view.RightBarPos = paging.pos;
        view.RightBarMax = paging.max;
        package_.SetPublicVar(view);
    }
    if (result == TPageStep::Stay)
        return true;
    para.IsPage = true;
    if (FDataModule)
        result == TPageStep::Previous ? FDataModule->PageUp(rows) : FDataModule->PageDown(rows);
    return true;
}

bool TDrawDetail::DoMouseWheelDown()
{
    ApplyPageStep(&TDetailPaging::WheelDown);
    return true;
}

bool TDrawDetail::DoMouseWheelUp()
{
    ApplyPageStep(&TDetailPaging::WheelUp);
    return true;
}

void TDrawDetail::FocusMarkedRow()
{
    InitDrawState();
    UpdateDrawState(CurTabPara().FocuedRow);
}

void TDrawDetail::StepRowUp()
{
    TTabPara& para = CurTabPara();
    if (para.FocuedRow != 0)
        --para.FocuedRow;
    else if (FDrawingForm && FDrawingForm->VertScrollPosition() > 0)
        FDrawingForm->SetVertScrollPosition(FDrawingForm->VertScrollPosition() - 1);
    FocusMarkedRow();
}

// On the last valid row of a full page the list scrolls by one row and the
// focus stays on the last row.
void TDrawDetail::StepRowDown()
{
    TTabPara& para = CurTabPara();
    if (para.FocuedRow + 1 != para.ISeqMax) {
        ++para.FocuedRow;
    } else if (FDrawingForm) {
        para.FocuedRow = CalcRecordCount() - 1;
        if (para.FocuedRow < para.ISeqMax)
            FDrawingForm->SetVertScrollPosition(FDrawingForm->VertScrollPosition() + 1);
        else
            para.FocuedRow = para.ISeqMax < 1 ? para.ISeqMax : para.ISeqMax - 1;
        FIsSelectLastRow = true;
    }
    FocusMarkedRow();
}

std::vector<int> TDrawDetail::MovableWidths() const
{
    std::vector<int> widths;
    const TColsWidth& columns = FColumns.Columns();
    for (std::size_t col = static_cast<std::size_t>(std::max(FFixedCols, 0)); col < columns.size(); ++col)
        widths.push_back(columns[col].ColWidth);
    return widths;
}

void TDrawDetail::StepColumnsLeft()
{
    if (!FDrawingForm || FMoveOffset <= 0)
        return;
    const int step = TColumnSteps::LeftStep(MovableWidths(), FMoveOffset);
    const TScrollBarState bar = FDrawingForm->HorzScrollBar();
    if (FMoveOffset - step > 0) {
        FDrawingForm->SetHeaderLeft(FMoveOffset - step);
        SetMoveOffset(FMoveOffset - step);
        const int delta = TColumnSteps::BarDelta(step, FDrawingForm->HeaderScrollRange(), bar.max - bar.min);
        FDrawingForm->SetHorzScrollPosition(bar.position - delta, false);
    } else if (bar.position != 0) {
        FDrawingForm->SetHorzScrollPosition(0, true);
    }
}

void TDrawDetail::StepColumnsRight()
{
    if (!FDrawingForm)
        return;
    const int visibleMovable = FDrawWidth - FColumns.FixedWidth();
    const int total = FColumns.NoFixTotalWidth();
    if (FMoveOffset + visibleMovable >= total)
        return;
    const int step = TColumnSteps::RightStep(MovableWidths(), FMoveOffset);
    if (FMoveOffset + visibleMovable + step >= total) {
        MoveBarToEnd();
        return;
    }
    const TScrollBarState bar = FDrawingForm->HorzScrollBar();
    FDrawingForm->SetHeaderLeft(FMoveOffset + step);
    SetMoveOffset(FMoveOffset + step);
    const int delta = TColumnSteps::BarDelta(step, FDrawingForm->HeaderScrollRange(), bar.max - bar.min);
    FDrawingForm->SetHorzScrollPosition(bar.position + delta, false);
}

// The window's bar handler aligns the columns to the bar's right end; a bar
// already there is first moved off it so that the handler runs.
void TDrawDetail::MoveBarToEnd()
{
    const TScrollBarState bar = FDrawingForm->HorzScrollBar();
    if (bar.position == bar.max)
        FDrawingForm->SetHorzScrollPosition(bar.max - 1, false);
    FDrawingForm->SetHorzScrollPosition(bar.max, true);
}

void TDrawDetail::SetDrawWidth(int Value)
{
    FDrawWidth = Value;
    if (FDrawingForm && FMoveOffset + Value - FColumns.FixedWidth() >= FColumns.NoFixTotalWidth())
        MoveBarToEnd();
}

void TDrawDetail::KeyDown(int Key)
{
    TTabPara& para = CurTabPara();
    switch (Key) {
    case Qt::Key_PageUp:
        ApplyPageStep(&TDetailPaging::PageUp);
        break;
    case Qt::Key_PageDown:
        if (!ApplyPageStep(&TDetailPaging::PageDown))
            return;
        break;
    case Qt::Key_Left:
        StepColumnsLeft();
        break;
    case Qt::Key_Up:
        StepRowUp();
        break;
    case Qt::Key_Right:
        StepColumnsRight();
        break;
    case Qt::Key_Down:
        StepRowDown();
        break;
    default:
        break;
    }
    if (!FDrawRow.empty() && para.FocuedRow >= 0 && para.FocuedRow < static_cast<int>(FDrawRow[0].size()))
        para.FocuseCodeStr = FDrawRow[0][static_cast<std::size_t>(para.FocuedRow)].CodeNum;
    DrawCell();
    if (Key == Qt::Key_Return || Key == Qt::Key_Enter)
        EnterIntraday();
}

int TDrawDetail::MouseCoor(int& aColNum, int& aRowNum, bool IsMove, int Y, int X)
{
    FTofrist = Y > 0 && Y < static_cast<int>(FRowHeight / 3.0 * 2);
    for (std::size_t col = 0; col < FDrawRow.size(); ++col) {
        const int shift = static_cast<int>(col) < FFixedCols ? 0 : FMoveOffset;
        TRowRectItems& column = FDrawRow[col];
        for (std::size_t row = 0; row < column.size(); ++row) {
            TRowRectItem& cell = column[row];
            if (!cell.ARect.contains(X + shift, Y))
                continue;
            aColNum = static_cast<int>(col);
            aRowNum = static_cast<int>(row);
            if (!IsMove) {
                cell.DrawState = gdFocused;
                CurTabPara().FocuedRow = aRowNum;
            }
            bool ok = false;
            const int code = cell.CodeNum.toInt(&ok);
            return ok ? code : 0;
        }
    }
    return 0;
}

bool TDrawDetail::CheckPreNameHint(int MType, const QString& aPreName, int aRow, int Y, int X)
{
    const QString hint = TPreNameHints(FMemIni.get()).PrefixHint(MType, aPreName);
    if (hint.isEmpty() || !FDrawingForm)
        return false;
    FDrawingForm->ShowTableHint(hint, HintPoint(aRow, X, Y - FTitleHeight - 40));
    return true;
}

// The hint stays clear of the pointer: lower near the top rows, higher on the last.
QPoint TDrawDetail::HintPoint(int row, int X, int Y) const
{
    QPoint offset;
    if (row == 0)
        offset = {5, 55};
    else if (row == 1)
        offset = {5, 33};
    else if (row == 2)
        offset = {0, 11};
    else if (row + 1 == CalcRecordCount())
        offset = {5, -14};
    return QPoint(X, Y) + offset;
}

void TDrawDetail::WithdrawHint()
{
    FDrawControl.unsetCursor();
    if (FDrawingForm && FDrawingForm->TableHintShown())
        FDrawingForm->HideTableHint();
}

const TRowRectItem* TDrawDetail::HitCell() const
{
    if (FColNum < 0 || FRowNum < 0 || FColNum >= static_cast<int>(FDrawRow.size()))
        return nullptr;
    const TRowRectItems& column = FDrawRow[static_cast<std::size_t>(FColNum)];
    return FRowNum < static_cast<int>(column.size()) ? &column[static_cast<std::size_t>(FRowNum)] : nullptr;
}

// The hand cursor and the mine's hint over the marker of a name; false
// (default cursor) when the pointer is off the marker.
bool TDrawDetail::HoverMine(int code, int X, int Y)
{
    const TRowRectItem* cell = HitCell();
    if (code == 0 || IsMineFreeBoard(FBorderId) || !cell || cell->ColName != DetailInputNameCaption)
        return false;
    const QImage& mine = FPictures.FMineImage;
    const QRect& rect = cell->ARect;
    const int left = rect.right() + 1 - mine.width() - 5 - FPictures.infoWidth;
    const int top = rect.top() + (rect.height() - mine.height()) / 2 + 1;
    const QRect marker(left, top, mine.width() + 1, mine.height() + 1);
    const QString codeText = QString::number(code);
    if (!marker.contains(X, Y - FTitleHeight) || !facts_->HasPriceMine(codeText)) {
        FDrawControl.unsetCursor();
        return false;
    }
    FDrawControl.setCursor(Qt::PointingHandCursor);
    if (FDrawingForm)
        FDrawingForm->ShowTableHint(facts_->MineHint(codeText), HintPoint(FRowNum, X + 32, Y - FTitleHeight - 40));
    return true;
}

void TDrawDetail::MouseMove(Qt::MouseButtons Buttons, int X, int Y)
{
    FRowNum = FColNum = -1;
    const int code = MouseCoor(FColNum, FRowNum, true, Y - FTitleHeight, X);
    if (!HitCell()) {
        WithdrawHint();
        cLastCell = {FRowNum, FColNum};
        return;
    }
    if (HoverMine(code, X, Y))
        return;
    if (cLastCell != QPoint(FRowNum, FColNum)) {
        cLastCell = {FRowNum, FColNum};
        const TRowRectItem& cell = *HitCell();
        const bool prefixed = facts_->IsSz(code) && cell.ColName == DetailInputNameCaption &&
                              !cell.PreName.isEmpty() && cell.PreName != u"...."_s;
        if (prefixed && FDrawingForm) {
            if (!CheckPreNameHint(facts_->MarketType(code), cell.PreName, FRowNum, Y, X))
                WithdrawHint();
            return;
        }
        if (!prefixed)
            WithdrawHint();
    }
    if (Buttons.testFlag(Qt::LeftButton) && FBorderId == 10001) {
        InitDrawState();
        int col = 0;
        int row = 0;
        MouseCoor(col, row, false, Y, X);
        FocusMarkedRow();
        ChangeCurCodeNum(CurTabPara().FocuedRow);
        ReDraw();
    }
}

void TDrawDetail::MouseDown(Qt::MouseButton Button, bool DoubleClick, int X, int Y)
{
    if (FDrawRow.empty() || FDrawRow[0].empty())
        return;
    const bool onMine = FDrawControl.cursor().shape() == Qt::PointingHandCursor;
    int col = -1;
    int row = -1;
    if (Button == Qt::LeftButton && DoubleClick) {
        if (onMine)
            return;
        ChangeCurCodeNum(CurTabPara().FocuedRow);
        const int code = MouseCoor(col, row, false, Y - FTitleHeight, X);
        if (row < 0)
            return;
        SetWheelPageSortList();
        if (const auto store = QuoteStore::QuoteStore5.get())
            store->CloseAHData(FDataModule ? FDataModule->AddressNo() : 0);
        if (const auto codes = ZorPlugInterface::CodeNumServices.get())
            codes->SetCurCodeNum(QString::number(code));
        DetailInputEnterAddress(u"分时走势"_s, QString());
        return;
    }
    if (Button == Qt::LeftButton || Button == Qt::RightButton) {
        InitDrawState();
        MouseCoor(col, row, false, Y - FTitleHeight, X);
        if (col < 0 || row < 0)
            return;
        FocusMarkedRow();
        FOldCodeNum = DetailInputCurCodeNum();
        FCodeNumChanged = false;
        FCodeNumChanged = ChangeCurCodeNum(CurTabPara().FocuedRow) ? DetailInputCurCodeNum() != FOldCodeNum : true;
        if (Button == Qt::LeftButton && onMine)
            ClickName(col, row);
    }
    FoldIndex = CurTabPara().FocuedRow;
}

void TDrawDetail::ClickName(int col, int row)
{
    const TRowRectItem& cell = FDrawRow[static_cast<std::size_t>(col)][static_cast<std::size_t>(row)];
    if (cell.ColName == DetailInputNameCaption)
        facts_->OpenMine(cell.CodeNum);
}

void TDrawDetail::MouseUp(int X, int Y)
{
    CurTabPara().FocuseCodeStr = DetailInputCurCodeNum();
    FDrawControl.unsetCursor();
    int col = 0;
    int row = 0;
    MouseCoor(col, row, false, Y, X);
    FNewIndex = CurTabPara().FocuedRow;
}

}  // namespace SectorQuotes
