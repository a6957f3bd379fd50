/*
 * Files the terminal's current security into a chosen board and lets the user create, rename and
 * delete boards on the way. Each show rereads the list through edits_ and fills the list widget
 * without the hidden entry, so a row has to be turned into an entry before edits_ is changed.
 * Board changes are written at once and stay after a cancel; only the filing waits for OK. Each
 * change rebuilds the rows, which keeps the widget and the list in step.
 */
#include "SectorQuotes/boardlist/DefineBKDialog.h"

#include "SectorQuotes/boardlist/BoardRows.h"
#include "SectorQuotes/boardlist/EditorLook.h"
#include "SectorQuotes/mystocks/MyStockServices.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"
#include "ZorPlugInterface/contract/ServiceInterfaces.h"
#include "ZorPlugInterface/ui/ZorMessageBox.h"

#include <QFrame>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>

#include <algorithm>

namespace SectorQuotes {

namespace {

namespace box = ZorPlugInterface::ZorMessageBox;

const QString DefineBKAddress = QStringLiteral("分类报价");

bool DefineBKIsIndexType(int marketType) { return marketType == 9 || marketType == 19; }

}  // namespace

TDefineBKSetup TFrmDefineBK::TerminalSetup(TMyStockServices& groups, std::function<void()> boardsChanged)
{
    // Codes is a plain pointer that does not keep the service alive. It is null when no service is
    // registered, and FileCurrentSecurity checks for that.
    return {UserModuleFile(), TBoardLimits::WebInfoFile(), &groups, ZorPlugInterface::CodeNumServices.get().get(),
            std::move(boardsChanged), ZorBoardMessage()};
}

// edits_ is built from setup_, not from the moved-from parameter, so setup_ has to stay declared
// before it. Groups is dereferenced here and must not be null.
TFrmDefineBK::TFrmDefineBK(TDefineBKSetup setup, QWidget* parent)
    : QDialog(parent)
    , setup_(std::move(setup))
    , edits_(setup_.ListFile, *setup_.Groups)
    , Shape1_(new QFrame(this))
    , lstDefine_(new QListWidget(Shape1_))
    , btnNew_(PlacedWidget<QPushButton>(this, QStringLiteral("新建板块"), {16, 222, 80, 25}))
    , btnDel_(PlacedWidget<QPushButton>(this, QStringLiteral("删除板块"), {104, 222, 80, 25}))
    , btnChange_(PlacedWidget<QPushButton>(this, QStringLiteral("修改板块"), {192, 222, 80, 25}))
    , frmDefineModule_(new TfrmDefineModule(setup_.Message, this))
{
    setWindowTitle(QStringLiteral("保存到我的股票"));
    setFixedSize(413, 294);
    Shape1_->setGeometry(16, 12, 381, 200);
    Shape1_->setFrameShape(QFrame::Box);
    // One pixel smaller than Shape1_ on each side (379 of 381, 198 of 200), so the frame's border
    // stays visible around the list.
    lstDefine_->setGeometry(1, 1, 379, 198);
    lstDefine_->setViewMode(QListView::ListMode);
    lstDefine_->setFlow(QListView::TopToBottom);
    lstDefine_->setWrapping(true);
    lstDefine_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lstDefine_->setFrameShape(QFrame::NoFrame);
    auto* ok = PlacedWidget<QPushButton>(this, QStringLiteral("确认"), {224, 258, 75, 25});
    auto* cancel = PlacedWidget<QPushButton>(this, QStringLiteral("取消"), {312, 258, 75, 25});
    connect(lstDefine_, &QListWidget::itemClicked, this, [this] { lstDefineClick(); });
    connect(lstDefine_, &QListWidget::itemSelectionChanged, this, [this] { lstDefineClick(); });
    connect(btnNew_, &QPushButton::clicked, this, [this] { btnNewClick(); });
    connect(btnDel_, &QPushButton::clicked, this, [this] { btnDelClick(); });
    connect(btnChange_, &QPushButton::clicked, this, [this] { btnChangeClick(); });
    connect(ok, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

TFrmDefineBK::~TFrmDefineBK()
{
    // Runs when the dialog is destroyed, not when it is merely hidden.
    if (const auto host = ZorPlugInterface::PlugSystemInfo.get())
        host->AfterPopupClosed();
}

void TFrmDefineBK::showEvent(QShowEvent* event)
{
    FormShow();
    QDialog::showEvent(event);
}

void TFrmDefineBK::FormShow()
{
    // The order matters: the rows come from the list just read, lstDefineClick judges the row
    // selected by then, and EnableNewBoard counts the finished rows.
    edits_.GetDefineModuleList();
    setDefineModuleList(0);
    LoadColors();
    lstDefineClick();
    EnableNewBoard();
}

void TFrmDefineBK::setDefineModuleList(int row)
{
    const QIcon icon = style()->standardIcon(QStyle::SP_DirIcon);
    // Keeps clearing and filling from calling lstDefineClick on a half-built list; the buttons are
    // therefore set by hand below.
    const QSignalBlocker quiet(lstDefine_);
    lstDefine_->clear();
    for (const QString& name : ShownBoardNames(edits_.List()))
        lstDefine_->addItem(new QListWidgetItem(icon, name));
    // A row out of range, such as -1 or row 0 of an empty list, finds no item and selects nothing.
    if (QListWidgetItem* selected = lstDefine_->item(row)) {
        lstDefine_->setCurrentItem(selected);
        selected->setSelected(true);
    }
    const QListWidgetItem* current = lstDefine_->currentItem();
    const bool editable = current && current->text() != MyChoiceBoardName;
    btnDel_->setEnabled(editable);
    btnChange_->setEnabled(editable);
}

void TFrmDefineBK::lstDefineClick()
{
    const QList<QListWidgetItem*> selected = lstDefine_->selectedItems();
    const bool editable = !selected.isEmpty() && !IsReservedBoardName(selected.front()->text());
    btnDel_->setEnabled(editable);
    btnChange_->setEnabled(editable);
}

void TFrmDefineBK::btnOKClick()
{
    const int entry = SelectedEntry();
    // Without a selected board nothing is filed, but the dialog still closes with OK.
    if (entry >= 0)
        FileCurrentSecurity(edits_.List()[entry]);
    accept();
}

void TFrmDefineBK::btnNewClick()
{
    // The name dialog keeps a pointer to edits_.List() while it is open, so the list is changed
    // only after Execute returns. The -1 makes the duplicate check cover each entry.
    if (!frmDefineModule_->Execute(QStringLiteral("新建板块"), {}, edits_.List(), -1))
        return;
    const int entry = edits_.AddBoard(frmDefineModule_->edtModuleName().text());
    // AddBoard returns a list index, which is one more than the row when the hidden entry stands
    // before it.
    setDefineModuleList(RowOfEntry(edits_.List(), entry));
    EnableNewBoard();
    if (setup_.BoardsChanged)
        setup_.BoardsChanged();
}

void TFrmDefineBK::btnChangeClick()
{
    // The widget can have a current row with nothing selected, so the selection is tested first.
    const int row = lstDefine_->selectedItems().isEmpty() ? -1 : lstDefine_->currentRow();
    if (!BoardRowEditable(row, QStringLiteral("修改"), setup_.Message))
        return;
    const int entry = EntryOfRow(edits_.List(), row);
    // Passing entry exempts the board from the duplicate check against itself.
    if (!frmDefineModule_->Execute(QStringLiteral("板块改名"), edits_.List()[entry], edits_.List(), entry))
        return;
    edits_.RenameBoard(entry, frmDefineModule_->edtModuleName().text());
    // A rename leaves the order of the entries alone, so the same row shows the board again.
    setDefineModuleList(row);
    if (setup_.BoardsChanged)
        setup_.BoardsChanged();
}

void TFrmDefineBK::btnDelClick()
{
    const int entry = SelectedEntry();
    if (entry < 0) {
        setup_.Message(QStringLiteral("选中要删除的类别！"), box::mbOk, box::mbIconInfo);
        return;
    }
    if (!box::IsConfirmed(setup_.Message(QStringLiteral("确定删除所选板块吗？"), box::mbOkCancel, box::mbIconQuestion)))
        return;
    edits_.DeleteBoard(entry);
    setDefineModuleList(0);
    // One row fewer may bring the count back under the limit.
    EnableNewBoard();
    const auto addresses = ZorPlugInterface::AddressServices.get();
    // If the terminal is on the quote page, it is sent to a board that still exists, whichever
    // board the page was showing.
    if (addresses && addresses->GetCurAddressName() == DefineBKAddress)
        addresses->EnterAddressByName(DefineBKAddress, MyChoiceBoardName);
}

void TFrmDefineBK::LoadColors()
{
    // Colours are fetched on each show, so a theme changed in between is picked up. A colour the
    // theme lacks adds no property.
    const QString background = StyleProperty(QStringLiteral("background"), ThemeColorName("Jr_BGCorlor"));
    lstDefine_->setStyleSheet(
        QStringLiteral("QListWidget { %1 %2 }")
            .arg(background, StyleProperty(QStringLiteral("color"), ReadableTextColorName("JR_TitleFontColor", "Jr_BGCorlor"))));
    Shape1_->setStyleSheet(
        QStringLiteral("QFrame { %1 %2 }").arg(background, BorderProperty(ThemeColorName("Jr_XGLineColor"))));
}

void TFrmDefineBK::EnableNewBoard()
{
    // The limits are read from the file each time, and the count is of rows, so the hidden entry
    // does not use up a place.
    btnNew_->setEnabled(!TBoardLimits::Read(setup_.WebInfoFile).IsBKCount(lstDefine_->count()));
}

int TFrmDefineBK::SelectedEntry() const
{
    return lstDefine_->selectedItems().isEmpty() ? -1 : EntryOfRow(edits_.List(), lstDefine_->currentRow());
}

void TFrmDefineBK::FileCurrentSecurity(const TDefineModule& board)
{
    if (!setup_.Codes)
        return;
    const QString current = setup_.Codes->GetCurCodeNum();
    const int codeNum = current.toInt();
    // toInt also gives 0 for empty or non-numeric text, so such a current code is not filed.
    if (codeNum == 0 || DefineBKIsIndexType(setup_.Codes->GetMarketType(current)))
        return;
    std::vector<int> codes = setup_.Groups->GroupCodes(board.ShortName);
    // A security already in the board keeps its place and nothing is saved.
    if (std::ranges::find(codes, codeNum) != codes.end())
        return;
    // The newest comes first: 9 filed into 5, 7 gives 9, 5, 7.
    codes.insert(codes.begin(), codeNum);
    setup_.Groups->SaveGroupCodes(board.ShortName, codes, true);
}

}  // namespace SectorQuotes
