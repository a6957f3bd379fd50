// The quote form's page entry and its change of board.
#include "SectorQuotes/form/FrmSecQuotes.h"

#include "SectorQuotes/data/CPDataPackage.h"
#include "SectorQuotes/datamodule/SectorQuotesDM.h"
#include "SectorQuotes/formrules/BoardTags.h"
#include "SectorQuotes/header/ColumnModel.h"
#include "SectorQuotes/header/QuoteHeader.h"
#include "SectorQuotes/package/HostFacts.h"
#include "SectorQuotes/rows/ClientSort.h"
#include "SectorQuotes/table/DetailPaintBox.h"
#include "SectorQuotes/table/DrawDetail.h"
#include "SectorQuotes/tabs/BoardItems.h"
#include "SectorQuotes/theme/QuoteFormTheme.h"

#include "QuoteStore/groups/StockGroup.h"
#include "QuoteStore/module/QuoteStore.h"
#include "ZorControl/general/tabs/KvtTabSet.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"

#include <QAction>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLineEdit>
#include <QScrollBar>
#include <QTimer>

namespace SectorQuotes {
namespace {

const QString FormBoardsMyStockCaption = QStringLiteral("我的股票");

// A parameter that names no security: a word, or a number that is no code.
bool FormBoardsNamesNoSecurity(const QString& param)
{
    // A number too large for an int also fails the conversion and is treated as a word.
    bool isNumber = false;
    const int code = param.toInt(&isNumber);
    if (!isNumber)
        return true;
    const auto codes = ZorPlugInterface::CodeNumServices.get();
    // Without the code service no number can be confirmed as a security, so every number counts as
    // naming none.
    return !codes || codes->GetCodeName(code).isEmpty();
}

}  // namespace

void TFrmSecQuotes::SetCurCodeStr(const QString& code)
{
    if (!code.isEmpty())
        FPaintBox->SetFocuseCodeStr(code);
}

void TFrmSecQuotes::SetFChklastItem()
{
    // openBoard unchecks the action kept here before it marks the next one, so the pointer has to
    // be dropped before that action is destroyed.
    FChklastItem = nullptr;
}

void TFrmSecQuotes::FocusEdit()
{
    if (isVisible())
        Edt_Temp->setFocus();
}

void TFrmSecQuotes::InEnterAddress(const QString& param)
{
    pnl_cli_Bottom->GetHyList();
    if (FormBoardsNamesNoSecurity(param))
        dataTabs_->SetShowHQTab();
    if (param == u"601")
        BKClick(900);
    else if (param == u"901")
        BKClick(UserModuleKindTag);
    else
        ItemClick(param.trimmed());
}

void TFrmSecQuotes::ItemClick(const QString& param)
{
    const TPageEntry entry = ParsePageEntry(param);
    if (entry.InfoTab)
        pnl_cli_Bottom->SelectTab(*entry.InfoTab);
    if (entry.Caption == u"我的自选")
        ClearSortLists();
    SetTabCaption(entry.Caption);
    // The ranking sort comes last because openBoard clears the header's sort state when the board
    // changes; set earlier, it would be lost if the caption leads to another board.
    if (entry.IsRanking())
        headerSort_->SortRanking(dataTabs_->DoPatch(FMiscTabs->GetTabIndex()));
}

void TFrmSecQuotes::SetTabCaption(const QString& value)
{
    boardFinder_->SetTabCaption(value, dm_.CPDataPackage().PublicVar().TabCaption, FTabCaption);
}

void TFrmSecQuotes::BKClick(int tag)
{
    boardFinder_->BKClick(tag);
}

void TFrmSecQuotes::SetDDEPage()
{
    dataTabs_->SetDDEPage();
}

void TFrmSecQuotes::MIClick(QAction* item)
{
    if (!item)
        return;
    dxGrid->SetDrawSorted(true);
    // Cleared on every click; applyBoardSort sets it again when the sort key says the board
    // belongs to the user's stocks.
    FIsMyStock = false;
    // An item with sub-items only groups boards, so the board on show stays.
    if (!SubItems(*item).isEmpty())
        return;
    openBoard(*item);
}

// Moves header, sort state, package and paint box to the item's board, then starts its page. The
// header is built while FItemId still holds the previous board, and applyBoardSort hands the
// package its board file before startPage sends the grid command.
void TFrmSecQuotes::openBoard(QAction& item)
{
    QAction* const parent = ParentItem(item);
    pnl_cli_Bottom->setVisible(parent && parent->text() == FormBoardsMyStockCaption);
    dataTabs_->ResetForBoard(item);

    const int tag = ItemTag(item);
    FTabIndex = TsBottom->GetTabIndex();
    FPaintBox->SetBorderId(tag);
    CreateAndEditGridHeader(item);

    QString boardFile;
    // The item's own hint wins over its parent's. With no hint and no parent the path stays empty,
    // and so does the file name taken from it.
    if (!ItemHint(item).isEmpty())
        boardFile = GridPath() + ItemHint(item);
    else if (parent)
        boardFile = GridPath() + ItemHint(*parent);

    // A top-level item stands in as its own group, so the calls below can read a group tag without
    // a null check.
    const QAction& group = parent ? *parent : item;
    // Unchecking comes before checking, so a second click on the same item still leaves it
    // checked.
    if (FChklastItem)
        FChklastItem->setChecked(false);
    FChklastItem = &item;
    item.setCheckable(true);
    item.setChecked(true);

    TCPDataPackage& package = dm_.CPDataPackage();
    // Opening the same tag again keeps the user's sort; only a different tag resets the header,
    // the client sort and the sorted flags.
    if (tag != FItemId) {
        FItemId = tag;
        FTabCaption = item.text();
        dxGrid->ClearSortState();
        if (package.GetIsSort())
            dm_.ClientSort().SetIsSort(false);
        if (dm_.Sorted()) {
            dm_.SetFSorted(false);
            package.SetSorted(false);
        }
    }
    FPaintBox->SetIsIndex(IsIndexBoardTag(tag));
    // Emptied first so that no name from the previous board remains; applyBoardSort fills it only
    // when the file comes from the item's hint.
    FPaintBox->SetBoardFName(QString());
    package.SetParentBoardID(parent ? ItemTag(group) : 0);

    // A failure here is logged and goes no further. The new header, checked item and FItemId stay
    // in place, while the steps after the throw, including saveKindState, are skipped.
    try {
        applyBoardSort(item, group, QFileInfo(boardFile).fileName());
        const int pid = BoardParentTag(tag, ItemTag(group), parent != nullptr);
        FPaintBox->SetParentBorderID(pid);
        ChangeToolBar(pid, tag);
        if (const auto store = QuoteStore::QuoteStore5.get())
            store->StockGroup().TreatmentOldGroupData(MyStocksGroup);
        startPage(pid, tag);
        saveKindState();
    } catch (const std::exception& error) {
        ZorPlugInterface::WriteDebug(QStringLiteral("SectorQuotes.bpl->fFrmSecQuotes->MIClick 发生错误!错误信息: ")
                                     + QString::fromUtf8(error.what()));
    }
}

// The board the header's sort requests name, and the file the package reads the board from.
void TFrmSecQuotes::applyBoardSort(const QAction& item, const QAction& group, const QString& boardFileName)
{
    TCPDataPackage& package = dm_.CPDataPackage();
    const TSecQuotesDataType kind = package.GetDataType();
    const TBoardSortKey key = BoardSortKey(ItemTag(item), ItemTag(group));
    columnModel_->InitSortInfo(key.PId, key.CId, kind, dxGrid->Columns(), dataTabs_->PublicVars()[kind]);
    if (key.FileFromCheckedItemHint) {
        package.SetBoardFileName(ItemHint(item));
        FPaintBox->SetBoardFName(ItemHint(item));
    } else {
        package.SetBoardFileName(boardFileName);
    }
    if (key.IsMyStock)
        FIsMyStock = true;
}

void TFrmSecQuotes::ChangeToolBar(int pid, int tag)
{
    const std::optional<QString> param = ToolBarParam(pid, tag);
    const auto addresses = ZorPlugInterface::AddressServices.get();
    // A board without a toolbar parameter, or a missing address service, leaves the toolbar as it
    // is.
    if (param && addresses)
        addresses->EnterAddressByName(QStringLiteral("工具条"), *param);
}

void TFrmSecQuotes::startPage(int pid, int tag)
{
    dm_.SendGridCommand(pid, tag, FPaintBox->CalcRecordCount(), 1);
    // The timer and its count are reset before the watch begins again, so tries spent on the
    // previous board are not charged to this one.
    emptyBoardTimer_->stop();
    emptyBoardTries_ = 0;
    watchEmptyBoard();
    FPaintBox->SetBorderId(tag);
    layoutTable();
    tmr_ReSize->start();
    FMiClick = true;
    FPaintBox->ReDraw();
    FPaintBox->ChangeCurCodeNum(0);
}

// The shown kind's state is kept for a later return to its data tab.
void TFrmSecQuotes::saveKindState()
{
    TCPDataPackage& package = dm_.CPDataPackage();
    auto& states = dataTabs_->PublicVars();
    TPublicVar& shown = states[package.GetDataType()];
    shown = package.PublicVar();
    // Set after the copy, which would otherwise overwrite it with the package's value.
    shown.RightBarMax = rowBarMax_;
    // The caption goes to every kind, not just the shown one, so each data tab's kept state names
    // the board now open.
    for (TPublicVar& state : states)
        state.TabCaption = FTabCaption;
}

void TFrmSecQuotes::CreateAndEditGridHeader(const QAction& item)
{
    const int tag = ItemTag(item);
    const TQuoteHeaderLayout layout =
        columnModel_->CreateGridHeader(dm_.CPDataPackage().GetDataType(), tag, HostWorkDataFolder());
    // The sort mark stays on its column; a new board clears it afterwards.
    const int sorted = dxGrid->SortedColumn();
    // Read before SetColumns replaces the columns. The mark is carried over by position, not
    // caption: a sort on column 7 is dropped if the new layout has only 7 columns, since the last
    // index is then 6.
    const TQuoteHeader::TSortState state = dxGrid->SortState(sorted);
    dxGrid->SetColumns(layout.Columns);
    if (sorted < dxGrid->ColumnCount())
        dxGrid->SetSortState(sorted, state);
    FPaintBox->SetFixedCols(layout.FixedCols);
    const QAction* parent = ParentItem(item);
    const int nameColumn = dxGrid->IndexOfCaption(QStringLiteral("名称"));
    // The name column gets its unscaled width first, because ScaleWidths then enlarges it together
    // with the others.
    if (nameColumn >= 0)
        dxGrid->SetColumnWidth(nameColumn, nameColumnWidth(tag, parent ? ItemTag(*parent) : 0));
    dxGrid->ScaleWidths(theme_->Fonts().Amplification);
    fitHeaderWidth();
    barScroll->setValue(0);
    TsBottom->update();
}

int TFrmSecQuotes::nameColumnWidth(int tag, int parentTag) const
{
    const int charWidth = QFontMetrics(pnl_Data->font()).horizontalAdvance(QStringLiteral("测"));
    // One character is added as slack. If NameColumnChars gives 4 and a character is 12 pixels
    // wide, the width is (4 + 1) * 12 = 60 pixels plus cMineWidth.
    return (NameColumnChars(tag, parentTag) + 1) * charWidth + cMineWidth;
}

}  // namespace SectorQuotes
