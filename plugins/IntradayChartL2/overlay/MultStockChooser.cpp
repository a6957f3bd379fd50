/*
 * Runs the modal dialog in which the user picks the securities to overlay on the chart. A category
 * chosen in the tree fills codeList_ and the grid; lines from the grid or codes from the keyboard
 * wizard go into picks_, and the list on the right is redrawn from it. ShowModal stores the
 * starting codes, and showEvent rebuilds the picks from them on each opening. OK turns the picks
 * into one parameter and hands it to the sources, while Cancel only closes the dialog. One
 * instance is kept between openings until FreeMultStockChooser deletes it.
 */
#include "IntradayChartL2/overlay/MultStockChooser.h"

#include "IntradayChartL2/overlay/CategoryTree.h"
#include "IntradayChartL2/overlay/OverlayChooserSources.h"
#include "IntradayChartL2/overlay/OverlayStockGrid.h"

#include "ZorPlugInterface/ui/KeyWizardFrame.h"
#include "classlib/DataSetFilter.h"
#include "palettehub/ColorThemeInterface.h"

#include <QDrag>
#include <QDragMoveEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

#include <algorithm>

namespace IntradayChartL2 {

// Null until the first ShowModelX; the destructor sets it back to null.
TfrmMultStock* frmMultStock = nullptr;

namespace {

constexpr int StateIndexRole = Qt::UserRole;
constexpr int NodeDataRole = Qt::UserRole + 1;
constexpr int WizardInset = 6;
constexpr int WizardMaxMarketType = 19;

// Returns an invalid colour when there is no theme service or colour set, which lets paintWidget
// keep the colour it already has.
QColor themeColor(const char* name)
{
    const auto themes = palettehub::ColorThemeServices.get();
    const auto colors = themes ? themes->GetCurColorSet() : nullptr;
    return colors ? palettehub::toQColor(colors->GetColor(QString::fromLatin1(name))) : QColor();
}

QPushButton* chooserButton(const QString& caption, const QRect& geometry, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setGeometry(geometry);
    // Push buttons in a dialog are auto-default otherwise, and Enter could then press one of them.
    button->setAutoDefault(false);
    return button;
}

void paintWidget(QWidget& widget, const QColor& background, const QColor& text)
{
    QPalette palette = widget.palette();
    if (background.isValid())
        palette.setColor(QPalette::Base, background);
    if (text.isValid())
        palette.setColor(QPalette::Text, text);
    widget.setPalette(palette);
}

}  // namespace

// --- The chosen list ---

TChosenList::TChosenList(QWidget* parent) : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DragDrop);
}

// Replaces the view's own drag, which would remove the dragged rows itself after a move. The mime
// data is empty because the drag carries nothing; only its outcome counts. IgnoreAction means no
// target took the drop, which is the signal to remove the picks, whereas a drop back on the list
// reports a move and changes nothing.
void TChosenList::startDrag(Qt::DropActions /*supportedActions*/)
{
    auto* drag = new QDrag(this);
    drag->setMimeData(new QMimeData);
    if (drag->exec(Qt::MoveAction) == Qt::IgnoreAction && OnDraggedOff)
        OnDraggedOff();
}

void TChosenList::dragEnterEvent(QDragEnterEvent* event)
{
    // Only drags that started in this list are accepted.
    if (event->source() == this)
        event->acceptProposedAction();
}

void TChosenList::dragMoveEvent(QDragMoveEvent* event)
{
    if (event->source() == this)
        event->acceptProposedAction();
}

// Dropped on itself: the choice stays as it is.
void TChosenList::dropEvent(QDropEvent* event)
{
    event->acceptProposedAction();
}

// --- The chooser ---

TfrmMultStock::TfrmMultStock(std::unique_ptr<IOverlayChooserSources> sources, QWidget* parent)
    : QDialog(parent), sources_(std::move(sources))
{
    setWindowTitle(QStringLiteral("选择叠加的品种"));
    setFixedSize(568, 442);
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setPixelSize(11);
    setFont(tahoma);
    // No widget exists yet, so this call only loads the three stored colours and returns;
    // showEvent calls it again to paint the widgets.
    loadColors();
    buildWidgets();
    connectWidgets();
    // Limits the wizard's code list to market types up to and including 19.
    keyWizard_->OpenCodeList(classlib::FilterExpression::compare(
        QStringLiteral("MARKETTYPE"), classlib::FilterExpression::Compare::LessOrEqual, WizardMaxMarketType));
    FLStockEX();
}

TfrmMultStock::~TfrmMultStock()
{
    if (frmMultStock == this)
        frmMultStock = nullptr;
}

void TfrmMultStock::buildWidgets()
{
    // Each frame is one pixel larger than its pane on every side and is created before it, so the
    // pane lies on top and only the border shows.
    for (const QRect pane : {QRect(6, 6, 137, 400), QRect(149, 6, 245, 400), QRect(434, 6, 128, 400)}) {
        auto* frame = new QFrame(this);
        frame->setFrameShape(QFrame::Box);
        frame->setGeometry(pane.adjusted(-1, -1, 1, 1));
        paneFrames_.push_back(frame);
    }
    tvTree_ = new QTreeWidget(this);
    tvTree_->setGeometry(6, 6, 137, 400);
    tvTree_->setHeaderHidden(true);
    tvTree_->setIndentation(19);
    tvTree_->setRootIsDecorated(true);
    tvTree_->setFrameShape(QFrame::NoFrame);
    tvTree_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridStock_ = new TOverlayStockGrid(this);
    gridStock_->setGeometry(149, 6, 245, 400);
    btnAdd_ = chooserButton(QStringLiteral("+"), {400, 150, 28, 24}, this);
    btnDec_ = chooserButton(QStringLiteral("—"), {400, 190, 28, 24}, this);
    lvSelect_ = new TChosenList(this);
    lvSelect_->setGeometry(434, 6, 128, 400);
    btnOK_ = chooserButton(QStringLiteral("确认(&O)"), {402, 412, 75, 24}, this);
    btnCancel_ = chooserButton(QStringLiteral("取消(&C)"), {487, 412, 75, 24}, this);

    // The wizard's small form is a window of the chooser, so that the modal chooser does not block it.
    wizardForm_ = new QWidget(this, Qt::Dialog);
    keyWizard_ = new ZorPlugInterface::TKeyWizardFrm(wizardForm_);
    auto* layout = new QVBoxLayout(wizardForm_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(keyWizard_);
    // Filters are installed only once keyWizard_ exists, because eventFilter uses it without a
    // check. Watching the panes and buttons lets a key typed on any of them open the wizard.
    for (QWidget* watched : {static_cast<QWidget*>(tvTree_), static_cast<QWidget*>(gridStock_),
                             static_cast<QWidget*>(lvSelect_), static_cast<QWidget*>(btnAdd_),
                             static_cast<QWidget*>(btnDec_), static_cast<QWidget*>(btnOK_),
                             static_cast<QWidget*>(btnCancel_)})
        watched->installEventFilter(this);
    keyWizard_->InputE()->installEventFilter(this);
    keyWizard_->DBGrid1()->installEventFilter(this);
    // Mouse events of the grid arrive at its viewport, so double clicks have to be watched there.
    keyWizard_->DBGrid1()->viewport()->installEventFilter(this);
    wizardForm_->installEventFilter(this);
}

void TfrmMultStock::connectWidgets()
{
    connect(tvTree_, &QTreeWidget::currentItemChanged, this, [this] { tvTreeChange(); });
    gridStock_->OnDblClick = [this] { GridStockDblClick(); };
    lvSelect_->OnDraggedOff = [this] { removeSelectedPicks(); };
    // List rows match the positions in picks_, so the row can be used directly. It is read before
    // showPicks, which deletes the item.
    connect(lvSelect_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        picks_.RemoveAt(lvSelect_->row(item));
        showPicks();
    });
    connect(btnAdd_, &QPushButton::clicked, this, [this] { GridStockDblClick(); });
    connect(btnDec_, &QPushButton::clicked, this, [this] { btnDecClick(); });
    connect(btnOK_, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(btnCancel_, &QPushButton::clicked, this, &QDialog::reject);
}

int TfrmMultStock::ShowModal(const QString& codes)
{
    // Must be set before exec, since showEvent reads it while the dialog opens.
    initCodes_ = codes;
    return exec();
}

// --- The category tree and the grid ---

void TfrmMultStock::FLStockEX()
{
    // Clearing and filling the tree could change the current item and so load stocks for
    // half-built content; showEvent selects the first node later.
    const QSignalBlocker detached(tvTree_);
    tvTree_->setUpdatesEnabled(false);
    tvTree_->clear();
    addTreeNodes(nullptr, sources_->CategoryTree());
    tvTree_->setUpdatesEnabled(true);
}

// Recurses in the order of the nodes, so the widget's item order is the tree order that
// tvTreeChange depends on for the next node.
void TfrmMultStock::addTreeNodes(QTreeWidgetItem* parent, const std::vector<TCategoryNode>& nodes)
{
    for (const TCategoryNode& node : nodes) {
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tvTree_);
        item->setText(0, node.caption);
        item->setData(0, StateIndexRole, node.stateIndex);
        item->setData(0, NodeDataRole, node.data);
        addTreeNodes(item, node.children);
    }
}

void TfrmMultStock::tvTreeChange()
{
    // Emptied first, so a node without a source, or no current node, shows an empty grid and not
    // the previous stocks.
    codeList_.clear();
    if (QTreeWidgetItem* node = tvTree_->currentItem()) {
        TCategoryNodeRef ref{node->data(0, StateIndexRole).toInt(), std::nullopt, node->data(0, NodeDataRole).toString(), {}};
        if (node->parent())
            ref.parentStateIndex = node->parent()->data(0, StateIndexRole).toInt();
        QTreeWidgetItemIterator next(node);
        // The iterator gives null after the last item, and the next node's data then stays empty.
        if (*++next)
            ref.nextData = (*next)->data(0, NodeDataRole).toString();
        const TNodeStocks stocks = StocksOfNode(ref);
        if (stocks.kind == TNodeStocks::Kind::Module)
            codeList_ = sources_->ModuleCodes(stocks.module);
        else if (stocks.kind == TNodeStocks::Kind::Board)
            codeList_ = sources_->BoardCodes(stocks.mainId, stocks.subId);
    }
    ReflashStockList();
}

void TfrmMultStock::ReflashStockList()
{
    gridStock_->ShowCodes(codeList_, [this](int codeNum) {
        return OverlayCaption(codeNum, sources_->CodeName(GetCodeNum(QString::number(codeNum))));
    });
}

// --- The chosen list ---

bool TfrmMultStock::addPick(const TOverlayPick& pick)
{
    // Only a full list counts as failure; any other result of Add returns true.
    if (picks_.Add(pick) == TPickResult::ListFull) {
        sources_->ShowMessage(OverlayListFullText());
        return false;
    }
    return true;
}

void TfrmMultStock::GridStockDblClick()
{
    // Checked ahead of the loop, so a full list is reported even when no line is selected. In the
    // loop the first refusal ends the adding, which keeps the message from appearing once per
    // line.
    if (picks_.IsFull()) {
        sources_->ShowMessage(OverlayListFullText());
        return;
    }
    for (const auto& [caption, codeNum] : gridStock_->SelectedLines())
        if (!addPick({caption, codeNum}))
            break;
    showPicks();
}

// Adds the wizard's current record. The result tells the double click whether to hide the wizard:
// a foreign market or a full list returns false and leaves it open. With no records nothing is
// added and the result is true, so the double click tests for that case itself.
bool TfrmMultStock::AddtoLvselect()
{
    const classlib::ClientDataSet& records = keyWizard_->CodeListCDS();
    if (records.isEmpty())
        return true;
    const int codeNum = records.fieldByName(QStringLiteral("Codenum")).asInteger();
    if (IsForeignMarketType(sources_->MarketType(codeNum))) {
        sources_->ShowMessage(QStringLiteral("不能叠加多市场类型股票"));
        return false;
    }
    const QString caption = records.fieldByName(QStringLiteral("CodeCnum")).asString() + QStringLiteral("   ") +
                            records.fieldByName(QStringLiteral("Codename")).asString();
    const bool added = addPick({caption, codeNum});
    showPicks();
    return added;
}

void TfrmMultStock::InitSelectCode()
{
    picks_.Clear();
    // Added directly and not through addPick, so starting codes beyond the limit cause no message.
    for (const TOverlayPick& pick :
         InitialOverlayPicks(initCodes_, [this](const QString& code) { return sources_->CodeName(code); }))
        picks_.Add(pick);
    showPicks();
}

// Rebuilds the whole list, which keeps row n equal to pick n. Call it after each change to picks_,
// because removal works by row number. The selection is lost.
void TfrmMultStock::showPicks()
{
    lvSelect_->clear();
    for (const TOverlayPick& pick : picks_.Items())
        lvSelect_->addItem(pick.caption);
}

void TfrmMultStock::removeSelectedPicks()
{
    std::vector<int> rows;
    for (const QListWidgetItem* item : lvSelect_->selectedItems())
        rows.push_back(lvSelect_->row(item));
    // Removes from the highest row down. With rows 1 and 3 selected, taking 1 first would move the
    // pick at 3 to 2, and RemoveAt(3) would then hit the wrong one.
    std::sort(rows.rbegin(), rows.rend());
    for (int row : rows)
        picks_.RemoveAt(row);
    showPicks();
}

void TfrmMultStock::btnDecClick()
{
    // The current item only permits the removal; what goes is the selection.
    if (lvSelect_->currentItem())
        removeSelectedPicks();
}

void TfrmMultStock::btnOKClick()
{
    // The parameter is handed over before the dialog closes, and this is the only place where the
    // choice leaves the chooser.
    sources_->EnterMultStockAddress(OverlayParameter(picks_.Items(), sources_->CurrentCode(), sources_->ListCode(),
                                                     [this](int codeNum) { return sources_->IsSz(codeNum); }));
    accept();
}

// --- Showing and colours ---

void TfrmMultStock::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    tvTree_->expandAll();
    // Selecting a different item loads its stocks through currentItemChanged. When the first item
    // is already current, or the tree is empty, no signal comes, so tvTreeChange is called
    // directly to refresh the grid.
    if (tvTree_->topLevelItemCount() > 0 && tvTree_->currentItem() != tvTree_->topLevelItem(0))
        tvTree_->setCurrentItem(tvTree_->topLevelItem(0));
    else
        tvTreeChange();
    tvTree_->setFocus();
    // The same dialog is reused, so picks left from an earlier opening are replaced here.
    InitSelectCode();
    loadColors();
}

void TfrmMultStock::loadColors()
{
    background_ = themeColor("Jr_BGCorlor");
    rowSelect_ = themeColor("Jr_GridRowSelectColor");
    titleFont_ = themeColor("JR_TitleFontColor");
    // Null during the constructor's first call, when there is nothing to paint yet.
    if (!gridStock_)
        return;
    const QColor unselected = themeColor("Grid_UnSelTxtColor");
    for (QWidget* widget : {static_cast<QWidget*>(tvTree_), static_cast<QWidget*>(lvSelect_)})
        paintWidget(*widget, background_, unselected);
    if (background_.isValid())
        gridStock_->SetColor(background_);
    gridStock_->SetTextColors(unselected, themeColor("Grid_SelTxtColor"));
    if (const QColor frameColor = themeColor("Jr_CharAxisLineColor"); frameColor.isValid())
        for (QFrame* frame : paneFrames_) {
            QPalette palette = frame->palette();
            palette.setColor(QPalette::WindowText, frameColor);
            frame->setPalette(palette);
        }
}

// --- Keys and the keyboard wizard ---

bool TfrmMultStock::eventFilter(QObject* watched, QEvent* event)
{
    // The wizard is placed when its show event passes through, and the event then goes on as
    // usual.
    if (watched == wizardForm_ && event->type() == QEvent::Show)
        KeyformShow();
    // Tested before the key press check below, which sends other event types to the base class.
    // The double click is consumed whether or not a code was added.
    if (watched == keyWizard_->DBGrid1()->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        if (!keyWizard_->CodeListCDS().isEmpty() && AddtoLvselect())
            wizardForm_->hide();
        return true;
    }
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    // Keys inside the wizard never reach formKeyPress; those that wizardKeyDown does not use go on
    // to the edit or grid, so typing works normally.
    if (watched == keyWizard_->InputE() || watched == keyWizard_->DBGrid1())
        return wizardKeyDown(key->key()) || QDialog::eventFilter(watched, event);
    // The tree gets the first say on its keys, and what it declines may still open the wizard.
    if (watched == tvTree_ && treeKeyDown(key->key()))
        return true;
    return formKeyPress(key->text()) || QDialog::eventFilter(watched, event);
}

bool TfrmMultStock::formKeyPress(const QString& typed)
{
    // Keys without text, such as the arrows, go on to the focused widget.
    if (typed.isEmpty())
        return false;
    const QChar first = typed.front();
    // Enter is swallowed, so on a watched widget it has no effect.
    if (first == u'\r' || first == u'\n')
        return true;
    // Escape hides the wizard and is consumed, so it does not also close the chooser.
    if (first == QChar(0x1B)) {
        wizardForm_->hide();
        return true;
    }
    if (wizardForm_->isHidden()) {
        wizardForm_->show();
        keyWizard_->InputE()->setFocus();
        // The key that opened the wizard is its first character.
        if (first.isDigit() || (first.unicode() < 0x80 && first.isLetter()))
            keyWizard_->InputE()->insert(QString(first));
    }
    keyWizard_->InputE()->setFocus();
    return true;
}

// Page keys jump between top-level classes. From any node inside the second class (index 1), Page
// Down selects index 2 and Page Up index 0. At either end the selection stays, but the key is
// still consumed so the tree does not scroll.
bool TfrmMultStock::treeKeyDown(int key)
{
    if (key != Qt::Key_PageUp && key != Qt::Key_PageDown)
        return false;
    QTreeWidgetItem* top = tvTree_->currentItem();
    while (top && top->parent())
        top = top->parent();
    if (top) {
        const int index = tvTree_->indexOfTopLevelItem(top) + (key == Qt::Key_PageUp ? -1 : 1);
        if (index >= 0 && index < tvTree_->topLevelItemCount())
            tvTree_->setCurrentItem(tvTree_->topLevelItem(index));
    }
    return true;
}

bool TfrmMultStock::wizardKeyDown(int key)
{
    switch (key) {
    case Qt::Key_Return:
    // The result is ignored, so the wizard stays open after Enter and more codes can be added.
    case Qt::Key_Enter: AddtoLvselect(); return true;
    case Qt::Key_Escape: wizardForm_->hide(); return true;
    // The arrows move through the code list while the focus stays where it is.
    case Qt::Key_Up: keyWizard_->FrameMouseWheelUp(); return true;
    case Qt::Key_Down: keyWizard_->FrameMouseWheelDown(); return true;
    default: return false;
    }
}

void TfrmMultStock::KeyformShow()
{
    wizardForm_->resize(keyWizard_->size());
    const QRect chooser = frameGeometry();
    // Sets the wizard in the lower right corner, six pixels inside the frame. A chooser at left
    // 100, 568 wide, with a wizard 200 wide gives x = 100 + 568 - 200 - 6 = 462.
    wizardForm_->move(chooser.left() + chooser.width() - wizardForm_->width() - WizardInset,
                      chooser.top() + chooser.height() - wizardForm_->height() - WizardInset);
    keyWizard_->InputE()->setFocus();
}

// --- The one chooser ---

void ShowModelX(const QString& codes)
{
    // Created without a parent, so no other widget deletes it; FreeMultStockChooser has to.
    if (!frmMultStock)
        frmMultStock = new TfrmMultStock(std::make_unique<TOverlayChooserServices>());
    frmMultStock->ShowModal(codes);
}

void FreeMultStockChooser()
{
    // Deleting null does nothing, so this may be called when no chooser was opened. The destructor
    // clears the pointer, and a later ShowModelX builds a new dialog.
    delete frmMultStock;
}

}  // namespace IntradayChartL2
