// The quote form's input (keys, mouse, wheel, the scroll bars and header
// clicks) and what its parts ask of it.
#include "SectorQuotes/form/FrmSecQuotes.h"

#include "SectorQuotes/data/Boards.h"
#include "SectorQuotes/data/CPDataPackage.h"
#include "SectorQuotes/datamodule/SectorQuotesDM.h"
#include "SectorQuotes/files/SectorDataFiles.h"
#include "SectorQuotes/header/QuoteHeader.h"
#include "SectorQuotes/mystockeditor/MarkDialog.h"
#include "SectorQuotes/mystocks/MyStockListFetch.h"
#include "SectorQuotes/package/HostFacts.h"
#include "SectorQuotes/rows/ClientSort.h"
#include "SectorQuotes/table/DetailPaintBox.h"
#include "SectorQuotes/table/DrawDetail.h"
#include "SectorQuotes/tabs/BoardItems.h"
#include "SectorQuotes/tabs/KindMenus.h"
#include "SectorQuotes/tabs/UserModules.h"
#include "SectorQuotes/theme/FormCommands.h"

#include "GraphKit/hintwindow/ZorHintWindow.h"
#include "QuoteStore/module/QuoteStore.h"
#include "ZorControl/general/tabs/KvtTabSet.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"
#include "ZorPlugInterface/ui/ZorMessageBox.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollBar>
#include <QWheelEvent>

namespace SectorQuotes {
namespace {

constexpr int FormInputOfflineIcon = 128;

}  // namespace

// --- Keys, mouse and wheel ---

void TFrmSecQuotes::FormKeyDown(int key, Qt::KeyboardModifiers shift)
{
    // With no rows in the package every key is dropped, Ctrl+Z and Alt+Z included.
    if (dm_.CPDataPackage().GetRightBarMax() == 0)
        return;
    // Only Ctrl, Alt and Shift count here, so another bit such as the keypad's cannot spoil the
    // exact comparisons below. Ctrl+Shift+Z matches neither shortcut.
    const Qt::KeyboardModifiers modifiers = shift & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
    if (key == Qt::Key_Z && modifiers == Qt::ControlModifier)
        if (const auto addresses = ZorPlugInterface::AddressServices.get())
            addresses->EnterAddressByName(QStringLiteral("自定义板块"), QString());
    if (key == Qt::Key_Z && modifiers == Qt::AltModifier)
        myStocks_->AddToMyStock(HostCurrentCode());
    // Delete acts only on the board whose id is MyStockKindTag. None of the shortcuts returns, so
    // the key still goes on to the table below.
    if (key == Qt::Key_Delete && FPaintBox->BorderId() == MyStockKindTag)
        DeleteStock();
    // The focus goes back to the hidden edit first, so the next key comes through eventFilter
    // again whichever widget had the focus.
    Edt_Temp->setFocus();
    FPaintBox->KeyDown(key);
    saveKindStateOfTable();
}

// The package's view state after a key or wheel step: kept for the kind and shown by the row bar.
void TFrmSecQuotes::saveKindStateOfTable()
{
    // The state is filed under the package's own data type, so each kind gets back its own
    // position. The row bar is set silently, because its signal would run sbarRightChange, which
    // stores the position again and calls Wheel.
    TCPDataPackage& package = dm_.CPDataPackage();
    TPublicVar& state = dataTabs_->PublicVars()[package.GetDataType()];
    state = package.PublicVar();
    setRowBarSilently(state.RightBarPos);
}

void TFrmSecQuotes::FormMouseDown(Qt::MouseButton button, bool doubleClick, QPoint at)
{
    // A click in the table first brings the bottom tabs back to FTabIndex if another tab is
    // selected there. A negative FTabIndex leaves them alone. The board id is read only after
    // this.
    if (FTabIndex >= 0 && TsBottom->GetTabIndex() != FTabIndex)
        kindTabBar_->SetTabIndex(FTabIndex);
    const int board = FPaintBox->BorderId();
    // An empty table has no row to hit, so the click only picks the menu for a board without a
    // focused row. eventFilter pops up contextMenu_ right after this method, so both ways out must
    // set it.
    if (dm_.CPDataPackage().GetRightBarMax() == 0) {
        contextMenu_ = menus_->MenuForBoard(board, false);
        return;
    }
    Edt_Temp->setFocus();
    FPaintBox->MouseDown(button, doubleClick, at.x(), at.y());
    FPaintBox->ReDraw();
    // The focus is read after the table has handled the click, so the pane and the menu below
    // follow the row just clicked and not the one before.
    const bool focused = !FPaintBox->GetFocuse().isEmpty();
    if (IsUserSectorBoard(board)) {
        pnl_cli_Bottom->setVisible(true);
        // The pane asks for its information again only when the click moved to another code.
        // Repeated clicks on one row send no new request.
        if (focused && FPaintBox->CodeNumChanged())
            pnl_cli_Bottom->ReqInfo(pnl_cli_Bottom->TabIndex());
    }
    contextMenu_ = menus_->MenuForBoard(board, focused);
}

void TFrmSecQuotes::FormMouseMove(Qt::MouseButtons buttons, QPoint at)
{
    // Moves without a button reach the table too. FssLeft is raised only by a move with the left
    // button down, which is how FormMouseUp tells a drag from a plain click.
    FPaintBox->MouseMove(buttons, at.x(), at.y());
    if (buttons & Qt::LeftButton)
        FssLeft = true;
}

// A drag over a user module's rows reorders the module.
void TFrmSecQuotes::FormMouseUp(QPoint at)
{
    if (!FssLeft)
        return;
    // The flag is cleared before the drop is handled, so one drag gives at most one reorder. A
    // drop before the first row is passed as -1, otherwise as the table's NewIndex. The board is
    // reopened only if ReorderByDrag reports true.
    FssLeft = false;
    FPaintBox->MouseUp(at.x(), at.y());
    const int dropRow = FPaintBox->ToFirst() ? -1 : FPaintBox->NewIndex();
    if (myStocks_->ReorderByDrag(currentMyStockBoard(), FPaintBox->OldIndex(), dropRow))
        reopenCurrentBoard();
}

// One step per notch (120); the finer steps of touchpads add up to notches,
// and a sideways turn (0) moves nothing.
void TFrmSecQuotes::FormMouseWheel(int delta)
{
    constexpr int Notch = 120;
    if (dm_.CPDataPackage().GetRightBarMax() == 0)
        return;
    // The remainder stays in wheelDelta_ between calls. Three turns of 40 make 120 on the third
    // call: one step up, nothing left over. One turn of -300 makes two steps down and leaves -60
    // for the next call.
    wheelDelta_ += delta;
    bool stepped = false;
    for (; wheelDelta_ <= -Notch; wheelDelta_ += Notch, stepped = true)
        FPaintBox->DoMouseWheelDown();
    for (; wheelDelta_ >= Notch; wheelDelta_ -= Notch, stepped = true)
        FPaintBox->DoMouseWheelUp();
    // Without a full notch the table has not moved, so neither the kind's state nor the picture is
    // touched.
    if (!stepped)
        return;
    saveKindStateOfTable();
    FPaintBox->ReDraw();
}

void TFrmSecQuotes::keyPressEvent(QKeyEvent* event)
{
    FormKeyDown(event->key(), event->modifiers());
    event->accept();
}

void TFrmSecQuotes::wheelEvent(QWheelEvent* event)
{
    FormMouseWheel(event->angleDelta().y());
    event->accept();
}

bool TFrmSecQuotes::eventFilter(QObject* watched, QEvent* event)
{
    // Keys that reach the hidden edit are handled here and swallowed. Passing them on could bring
    // the same key to the form a second time through keyPressEvent.
    if (watched == Edt_Temp && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        FormKeyDown(key->key(), key->modifiers());
        return true;
    }
    // The filter is installed in createParts, before createLogic makes kindTabBar_, so an early
    // resize finds the pointer null. The event itself still goes on to the base class below.
    if (watched == TsBottom && event->type() == QEvent::Resize && kindTabBar_)
        kindTabBar_->Layout();
    if (watched != pnl_Data)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    // The table follows the new size, and false lets the paint box handle its own resize as well.
    case QEvent::Resize:
        tableResized();
        return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // A double click takes the same path as a press, marked by the flag. The menu must wait
        // until FormMouseDown has chosen it for the row under the mouse.
        FormMouseDown(mouse->button(), event->type() == QEvent::MouseButtonDblClick, mouse->position().toPoint());
        if (mouse->button() == Qt::RightButton && contextMenu_)
            contextMenu_->popup(mouse->globalPosition().toPoint());
        return true;
    }
    case QEvent::MouseMove: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        FormMouseMove(mouse->buttons(), mouse->position().toPoint());
        return true;
    }
    case QEvent::MouseButtonRelease:
        // The release of any button arrives here; FssLeft decides in FormMouseUp whether it ends a
        // drag.
        FormMouseUp(static_cast<QMouseEvent*>(event)->position().toPoint());
        return true;
    default:
        return QWidget::eventFilter(watched, event);
    }
}

// --- Header and scroll bars ---

void TFrmSecQuotes::ColumnClick(int column)
{
    headerSort_->ColumnClick(column, dataTabs_->DoPatch(FMiscTabs->GetTabIndex()));
}

void TFrmSecQuotes::barScrollChange()
{
    // This runs on each change of the bar's value and, from connectParts, when column widths
    // change. The bar counts in its own units, so its value is converted into a header coordinate
    // using the width of the columns and the part that shows.
    FPaintBox->SetButtonMove(true);
    const int left = TQuoteHeader::LeftCoordOfScroll(barScroll->value(), BarScrollMax, BarScrollPage,
                                                     dxGrid->ScrollableBandWidth(), dxGrid->ScrollableVisibleWidth());
    dxGrid->SetLeftCoord(left);
    dxGrid->repaint();
    // The offset is read back from the header, not taken from the computed value, so that cells
    // and captions use the same one.
    FPaintBox->SetMoveOffset(dxGrid->LeftCoord());
}

void TFrmSecQuotes::sbarRightChange()
{
    // The new position must be in the package before Wheel is called with the number of rows that
    // fit.
    dm_.CPDataPackage().PublicVar().RightBarPos = sbarRight->value();
    dm_.Wheel(FPaintBox->CalcRecordCount());
}

void TFrmSecQuotes::setRowBarSilently(int position)
{
    const QSignalBlocker silent(sbarRight);
    sbarRight->setValue(position);
}

// --- Data notices of the table ---

void TFrmSecQuotes::AfterSetData()
{
    // FMiClick counts for one filling only: it is passed on and then cleared, so later data for
    // the same board does not pass as a fresh click.
    const bool opened = myStockListFetch_->AfterSetData(FIsMyStock, FMiClick);
    FMiClick = false;
    if (!opened)
        return;
    pnl_cli_Bottom->SetPnl_title(pnl_cli_Bottom->kvttbst_info->GetVisStr(pnl_cli_Bottom->TabIndex()));
    pnl_cli_Bottom->ReqInfo(pnl_cli_Bottom->TabIndex());
}

// --- What the table asks ---

TScrollBarState TFrmSecQuotes::HorzScrollBar() const
{
    // The range reported ends at BarScrollMax, while the widget itself stops one page earlier,
    // plus one: with 100 and 20 its value reaches 81.
    return {barScroll->value(), 0, BarScrollMax};
}

void TFrmSecQuotes::SetHorzScrollPosition(int position, bool notify)
{
    // With notify the bar's signal runs barScrollChange, which moves header and cells. Without it
    // only the bar moves, and the header stays until SetHeaderLeft is called.
    if (notify) {
        barScroll->setValue(position);
        return;
    }
    const QSignalBlocker silent(barScroll);
    barScroll->setValue(position);
}

int TFrmSecQuotes::HeaderScrollRange() const
{
    // Columns of 900 in a visible width of 600 leave 300 to scroll; columns of 500 would give
    // -100, which becomes 0.
    return std::max(0, dxGrid->ScrollableBandWidth() - dxGrid->ScrollableVisibleWidth());
}

void TFrmSecQuotes::SetHeaderLeft(int left)
{
    dxGrid->SetLeftCoord(left);
    dxGrid->repaint();
}

int TFrmSecQuotes::VertScrollPosition() const
{
    return sbarRight->value();
}

void TFrmSecQuotes::SetVertScrollPosition(int position)
{
    // Not silent, unlike setRowBarSilently: a changed value runs sbarRightChange and so reaches
    // Wheel.
    sbarRight->setValue(position);
}

void TFrmSecQuotes::ShowTableHint(const QString& text, QPoint at)
{
    GraphKit::G_ZorHintWinType = GraphKit::hwtMine;
    const QScreen* screen = pnl_Data->screen();
    const QRect rect = hintWindow_->CalcHintRect(screen ? screen->virtualGeometry().width() : 0, text);
    // Returning here does not hide a hint that is already up; HideTableHint does that. The point
    // comes in the paint box's coordinates and is turned into screen coordinates below.
    if (text.isEmpty() || rect.height() <= 0)
        return;
    hintWindow_->ActivateHint(rect.translated(pnl_Data->mapToGlobal(at)), text);
}

void TFrmSecQuotes::HideTableHint()
{
    hintWindow_->hide();
}

bool TFrmSecQuotes::TableHintShown() const
{
    return hintWindow_->isVisible();
}

// --- What the data tabs ask ---

TCPDataPackage& TFrmSecQuotes::Package()
{
    return dm_.CPDataPackage();
}

int TFrmSecQuotes::TableRowCapacity()
{
    return FPaintBox->CalcRecordCount();
}

void TFrmSecQuotes::SetTableDataKind(int kind)
{
    FPaintBox->SetDataType(TSecQuotesDataType(kind));
    // Takes back the mark that barScrollChange sets, so a new kind starts as if the bar had not
    // been moved.
    FPaintBox->SetButtonMove(false);
    FPaintBox->SetDefColCount(10);
}

void TFrmSecQuotes::ClearHeaderSortMark()
{
    dxGrid->ClearSortState();
}

void TFrmSecQuotes::ClearDataModuleSorted()
{
    if (dm_.Sorted())
        dm_.SetFSorted(false);
}

// --- What the board finder and the kind tabs ask ---

void TFrmSecQuotes::SetTabIndex(int index)
{
    kindTabBar_->SetTabIndex(index);
}

void TFrmSecQuotes::KindOpenedByCaption()
{
    pnl_cli_Bottom->SetPnl_title(pnl_cli_Bottom->kvttbst_info->GetVisStr(pnl_cli_Bottom->TabIndex()));
}

bool TFrmSecQuotes::CurrentCodeIsShenzhenFund()
{
    // The qualified name picks the free function of the namespace. Without it the method would
    // call itself without end.
    return SectorQuotes::CurrentCodeIsShenzhenFund();
}

void TFrmSecQuotes::BeforeL2PickOpens()
{
    // IsAddrEnter works once: the first pick after it was set shows the HQ tab, and later picks
    // leave the tab alone.
    if (!IsAddrEnter)
        return;
    dataTabs_->SetShowHQTab();
    IsAddrEnter = false;
}

void TFrmSecQuotes::ResetHorizontalScroll()
{
    // If the bar was not at 0 its signal runs barScrollChange, so header and cells go back to the
    // left as well.
    barScroll->setValue(0);
}

// --- What the context menus ask ---

QString TFrmSecQuotes::FocusedCode()
{
    return FPaintBox->GetFocuse();
}

std::optional<QString> TFrmSecQuotes::CurrentBoardCaption()
{
    // No value means that no board item is chosen, which differs from an item with an empty
    // caption.
    if (!FChklastItem)
        return std::nullopt;
    return FChklastItem->text();
}

QString TFrmSecQuotes::ModuleFile()
{
    return UserModuleFile();
}

void TFrmSecQuotes::AddFocusedToGroup(const QString& group)
{
    myStocks_->AddCodeNumToUserSelect(FocusedCode(), group);
}

TMyStockBoard TFrmSecQuotes::currentMyStockBoard() const
{
    const int kind = TsBottom->GetTabIndex();
    // A tab index outside the menus gives the tag 0 instead of reading past their end. With no
    // chosen item the caption comes from FTabCaption.
    const int rootTag = kind >= 0 && kind < kindMenus_->Count() ? kindMenus_->RootTag(kind) : 0;
    return {rootTag, FChklastItem ? FChklastItem->text() : FTabCaption, UserModuleFile()};
}

void TFrmSecQuotes::DeleteStock()
{
    if (myStocks_->mnDelClick(currentMyStockBoard(), HostCurrentCode()))
        reopenCurrentBoard();
}

void TFrmSecQuotes::EditMark()
{
    const TMyStockBoard board = currentMyStockBoard();
    // The dialog is handed over as a callback, so the command decides whether and with which mark
    // it opens. On false nothing is read or drawn again.
    const auto edit = [this](const QString& mark) { return TfrmEdit::EditMark(this, mark); };
    if (!myStocks_->mnEditClick(board, FocusedCode(), edit))
        return;
    // The group's information is read again before the redraw, so that the table draws from the
    // new mark.
    dm_.DataFiles().GetBoardCodeInfo(ModuleGroupOf(board.moduleFile, board.caption));
    FPaintBox->ReDraw();
}

void TFrmSecQuotes::OpenDepthF9()
{
    F91Click();
}

void TFrmSecQuotes::OpenF10()
{
    F101Click();
}

// --- What the information pane asks ---

bool TFrmSecQuotes::CodeListIsEmpty()
{
    return dm_.CodeListIsNill();
}

// --- What the header's sort asks ---

bool TFrmSecQuotes::Online()
{
    const auto store = QuoteStore::QuoteStore5.get();
    // A missing store counts as offline.
    return store && store->GetIsOnline();
}

void TFrmSecQuotes::RefuseOffline()
{
    ZorPlugInterface::ZorMessageBox::Zor_MessageBox(QStringLiteral("离线状态不能排序"), QString(), 0,
                                                    FormInputOfflineIcon);
}

void TFrmSecQuotes::ClearSortLists()
{
    // Both sort lists are emptied: the store's when there is a store, the client's in any case.
    if (const auto store = QuoteStore::QuoteStore5.get())
        store->InitCodeNumSortList();
    dm_.ClientSort().SetStockSortList({});
}

void TFrmSecQuotes::SetDataModuleSorted(bool value)
{
    dm_.SetFSorted(value);
}

void TFrmSecQuotes::SetLocalSort(bool value)
{
    dm_.ClientSort().SetIsSort(value);
}

}  // namespace SectorQuotes
