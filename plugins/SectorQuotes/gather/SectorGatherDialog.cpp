/*
 * Runs a modal dialog in which codes picked on the left are appended to a contents list on the
 * right and written back to the group they came from. ShowX makes the dialog, ShowXX picks the
 * mode and reloads the group list, and setDefineModuleList selects an entry, whose codes
 * LoadDefinedStock then shows. The editing methods change the contents list alone and set
 * FSectorContentChanged; the group's file is written later, through SaveDefine. Because a reload
 * throws the shown contents away, lstDefineChanging has to run before it, and the save goes to
 * loadedGroup_, not to the row now selected. Row 0 of the group list is my stocks, so a board's
 * row is its index in edits_ plus one.
 */
#include "SectorQuotes/gather/SectorGatherDialog.h"

#include "SectorQuotes/boardlist/CodeTexts.h"
#include "SectorQuotes/boardlist/EditorLook.h"
#include "SectorQuotes/mystocks/MyStockServices.h"
#include "SectorQuotes/tabs/DataTabs.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"
#include "ZorPlugInterface/contract/ServiceInterfaces.h"
#include "ZorPlugInterface/ui/ZorMessageBox.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>

#include <algorithm>
#include <iterator>
#include <memory>

namespace SectorQuotes {

// Holds no ownership by itself: ShowX puts the pointer in a unique_ptr for the time of the show,
// and the destructor sets it back to null.
TfmSectorGather* fmSectorGather = nullptr;

namespace {

namespace box = ZorPlugInterface::ZorMessageBox;

// The key under which the group service files my stocks; the caption below is what the group list
// displays. GetDefineModuleList pairs the two as entry 0.
const QString SectorGatherMyStocks = QStringLiteral("OptionalStock");
const QString SectorGatherMyStocksName = QStringLiteral("自选股");
const QString SectorGatherAddress = QStringLiteral("分类报价");
const QString SectorGatherLog = QStringLiteral("SectorQuotes.bpl->ufmSectorGather->");
constexpr int SectorGatherPickBlanks = 5;
constexpr int SectorGatherContentBlanks = 4;
// The tree node ID whose codes come from the my-stocks group instead of from the picker's tables.
constexpr int SectorGatherMyStocksKind = 1000;

// Groups other features fill: their names and contents stay as they are.
const QStringList SectorGatherFilledGroups{
    QStringLiteral("自选股"),   QStringLiteral("巡航眸-蓄势"), QStringLiteral("巡航眸-冲关"),
    QStringLiteral("巡航眸-联动"), QStringLiteral("领潮者"),   QStringLiteral("聚焦汇"),
    QStringLiteral("琨玥榜"),   QStringLiteral("最新关注"),   QStringLiteral("我的股票"),
    QStringLiteral("我的持仓")};

QListWidget* SectorGatherList(QWidget* parent, QRect geometry)
{
    auto* list = new QListWidget(parent);
    list->setGeometry(geometry);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    return list;
}

// An item without stored data yields 0, which SaveOptionalStock leaves out, so 0 must not be used
// as a real code.
int SectorGatherCodeOf(const QListWidgetItem& item)
{
    const QVariant code = item.data(Qt::UserRole);
    return code.isValid() ? code.toInt() : 0;
}

// SaveOptionalStock drops codes of these two market types. This test is separate from
// TIndexCodes::Protects, which already refuses some codes when they are added.
bool SectorGatherIsIndexType(int marketType) { return marketType == 9 || marketType == 19; }

void SectorGatherWriteLog(const QString& place, const QString& reason)
{
    ZorPlugInterface::WriteDebug(SectorGatherLog + place + QStringLiteral(" 发生错误!错误信息: ") + reason);
}

}  // namespace

TSectorGatherSetup TfmSectorGather::TerminalSetup()
{
    // Static because the setup carries bare pointers to both objects and the dialog uses them
    // until it is destroyed, long after this function has returned.
    static TStoreMyStockServices groups;
    static TLocalRangeTables tables(TLocalRangeTables::TRangeTable::MainCodeTypeList);
    const QString grid = TIndexCodes::XmlPath();
    // With no data path the index file name stays empty instead of becoming a bare "Index.XML",
    // which would be looked up relative to the working directory.
    return {UserModuleFile(),
            grid.isEmpty() ? QString() : grid + QStringLiteral("Index.XML"),
            &groups,
            ZorPlugInterface::CodeNumServices.get().get(),
            &tables,
            FunctionSwitchOn(QStringLiteral("支持a+h")),
            ZorBoardMessage()};
}

bool TfmSectorGather::ShowX(bool optionalStock)
{
    if (!fmSectorGather) {
        const auto host = ZorPlugInterface::PlugSystemInfo.get();
        fmSectorGather = new TfmSectorGather(TerminalSetup(), host ? host->GetMainForm() : nullptr);
    }
    // Freed when it closes, as every show starts from the files.
    const std::unique_ptr<TfmSectorGather> dialog(fmSectorGather);
    // ShowXX comes before exec so that the mode, the group list and the contents are in place when
    // the window appears. The constructor has already run the module mode once; this call sets the
    // mode asked for.
    dialog->ShowXX(optionalStock);
    return dialog->exec() == QDialog::Accepted;
}

// The initialisers read setup_, as the parameter has been moved from. Members are initialised in
// the order of their declaration, so setup_ must stay declared before edits_ and FIndexList, and
// RzPanel1_ before pages_. Groups must not be null, since it is dereferenced here.
TfmSectorGather::TfmSectorGather(TSectorGatherSetup setup, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
    , setup_(std::move(setup))
    , edits_(setup_.ListFile, *setup_.Groups)
    , FIndexList(TIndexCodes::LoadIndex(setup_.IndexFile))
    , Label2_(new QLabel(QStringLiteral("提示: 按住SHIFT键进行连续的多选，或者按住CTRL键进行不连续的多选。"), this))
    , RzPanel1_(new QWidget(this))
    , pages_(RzPanel1_, QStringLiteral("选择股票"), QStringLiteral("选择板块"), 100, 28)
    , frmDefineModule_(new TfrmDefineModule(setup_.Message, this))
{
    setWindowTitle(QStringLiteral("板块设置"));
    setFixedSize(544, 401);
    Label2_->setGeometry(8, 350, 528, 16);

    RzPanel1_->setObjectName(QStringLiteral("RzPanel1"));
    RzPanel1_->setGeometry(8, 8, 290, 336);
    PageControl1_ = new QStackedWidget(RzPanel1_);
    PageControl1_->setGeometry(0, 30, 290, 306);
    // The order fixes the page numbers: 0 is the stock page and 1 the tree page. ShowXX,
    // SetPagePos and ActivePickList use these numbers directly.
    PageControl1_->addWidget(CreateStockPage());
    PageControl1_->addWidget(CreateSectorPage());

    const QRect arrows{304, 100, 22, 22};
    auto* sbtnAddStock = PlacedWidget<QToolButton>(this, QStringLiteral("﹢"), arrows);
    auto* sbtnDelStock = PlacedWidget<QToolButton>(this, QStringLiteral("－"), arrows.translated(0, 30));
    auto* sbtnUp = PlacedWidget<QToolButton>(this, QStringLiteral("↑"), arrows.translated(0, 60));
    auto* sbtnDown = PlacedWidget<QToolButton>(this, QStringLiteral("↓"), arrows.translated(0, 90));
    CreateRightPart();

    // The template buttons are kept hidden.
    for (const QString& caption : {QStringLiteral("导出模板"), QStringLiteral("导入模板")})
        PlacedWidget<QPushButton>(this, caption, {8, 370, 75, 25})->hide();
    auto* Button3 = PlacedWidget<QPushButton>(this, QStringLiteral("确定"), {376, 370, 75, 25});
    auto* Button4 = PlacedWidget<QPushButton>(this, QStringLiteral("取消"), {461, 370, 75, 25});

    connect(&Lbl_GP(), &QPushButton::clicked, this, [this] { SetPagePos(TPageIndex::Gp); });
    connect(&Lbl_BK(), &QPushButton::clicked, this, [this] { SetPagePos(TPageIndex::Bk); });
    connect(sbtnAddStock, &QToolButton::clicked, this, [this] { sbtnAddStockClick(); });
    connect(sbtnDelStock, &QToolButton::clicked, this, [this] { sbtnDelStockClick(); });
    connect(sbtnUp, &QToolButton::clicked, this, [this] { sbtnSectorContentUpClick(); });
    connect(sbtnDown, &QToolButton::clicked, this, [this] { sbtnSectorContentDownClick(); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    connect(Button4, &QPushButton::clicked, this, &QDialog::reject);

    // The loading waits until both sides are built, because it reaches widgets of each of them:
    // LoadColors styles lists on the left and on the right.
    LoadSectorSelect();
    FillStock(TRangeTree::AllStocks);
    pages_.LoadImageDatas();
    LoadColors();
    // FPageIndex starts as Gp, so this call is not cut short as a repeat. It goes on into
    // ShowXX(false), which fills the group list and loads my stocks for the first time.
    SetPagePos(TPageIndex::Bk);
}

void TfmSectorGather::LoadColors()
{
    const QString background = ThemeColorName("Jr_BGCorlor", true);
    // Each list's style sheet is replaced as a whole, so repeated calls do not pile up rules. The
    // title colour of lstDefine_ is appended further down and would be lost if this loop ran after
    // it.
    for (QWidget* list : std::initializer_list<QWidget*>{lbxSectorContent_, lbxStocks2_, lstDefine_, tvSectorSelect_,
                                                         lbxStocks_, cbxStocks_, memKeyCode_})
        list->setStyleSheet(StyleProperty(QStringLiteral("background-color"), background));
    const QString border = ThemeColorName("Jr_XGLineColor", true);
    // The rule is bound to the panel's object name, as in "#RzPanel1 { ... }", so that the widgets
    // inside do not take on the border. It stops matching if the object names are not set.
    for (QWidget* panel : {RzPanel1_, RzPanel2_})
        panel->setStyleSheet(border.isEmpty() ? QString()
                                              : QStringLiteral("#%1 { %2 }").arg(panel->objectName(), BorderProperty(border)));
    const QString text = ThemeColorName("Text_Normal", true);
    Label2_->setStyleSheet(StyleProperty(QStringLiteral("color"), text));
    Label3_->setStyleSheet(StyleProperty(QStringLiteral("color"), text));
    const QString title = ReadableTextColorName("JR_TitleFontColor", "Jr_BGCorlor");
    if (!title.isEmpty())
        lstDefine_->setStyleSheet(lstDefine_->styleSheet() + StyleProperty(QStringLiteral("color"), title));
}

// The colours are read again at each show, so a theme changed since construction is picked up
// before the window is painted.
void TfmSectorGather::showEvent(QShowEvent* event)
{
    LoadColors();
    QDialog::showEvent(event);
}

TfmSectorGather::~TfmSectorGather()
{
    // The constructor is public, so a dialog may exist beside the global one; the comparison keeps
    // such a dialog from clearing a pointer that is not its own.
    if (fmSectorGather == this)
        fmSectorGather = nullptr;
    if (const auto host = ZorPlugInterface::PlugSystemInfo.get())
        host->AfterPopupClosed();
}

QWidget* TfmSectorGather::CreateStockPage()
{
    auto* page = new QWidget;
    (new QLabel(QStringLiteral("股票:"), page))->setGeometry(4, 6, 40, 16);
    cbxStocks_ = new QComboBox(page);
    cbxStocks_->setGeometry(44, 2, 242, 22);
    cbxStocks_->setMaxVisibleItems(12);
    lbxStocks_ = SectorGatherList(page, {4, 28, 282, 170});
    const QStringList keys{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                           QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8"),
                           QStringLiteral("9"), QStringLiteral("0"), QStringLiteral("000"), QStringLiteral("600")};
    for (qsizetype key = 0; key < keys.size(); ++key) {
        // Six keys to a row, 47 pixels apart across and 26 down. Key 10, "000", falls in column 4
        // of row 1: x = 4 + 4 * 47 = 192 and y = 204 + 26 = 230.
        const QRect place(4 + static_cast<int>(key % 6) * 47, 204 + static_cast<int>(key / 6) * 26, 44, 23);
        auto* button = PlacedWidget<QToolButton>(page, keys[key], place);
        connect(button, &QToolButton::clicked, this, [this, caption = keys[key]] { SpeedButton1Click(caption); });
    }
    auto* btnDelNum = PlacedWidget<QToolButton>(page, QStringLiteral("←"), {4, 256, 44, 23});
    memKeyCode_ = new QLineEdit(page);
    memKeyCode_->setGeometry(51, 256, 235, 23);
    // The picker works on the combo box, the code field and the list made above, so it is built
    // after them. LoadSectorSelect and FillStock need it, hence the page must be created before
    // either is called.
    picker_ = std::make_unique<TStockPicker>(*cbxStocks_, *memKeyCode_, *lbxStocks_, *setup_.Codes, *setup_.Groups,
                                             std::vector<int>{1400, 1500, 1100});
    connect(btnDelNum, &QToolButton::clicked, this, [this] { SpeedButton13Click(); });
    connect(memKeyCode_, &QLineEdit::textChanged, this, [this] { memKeyCodeChange(); });
    connect(cbxStocks_, &QComboBox::currentIndexChanged, this, [this] { cbxStocksChange(); });
    connect(lbxStocks_, &QListWidget::itemDoubleClicked, this, [this] { AddSelStock(); });
    return page;
}

QWidget* TfmSectorGather::CreateSectorPage()
{
    // Made without a parent; the stacked widget takes ownership when the constructor adds the
    // page. The splitter lays out its children in the order they are created, tree above list,
    // which is why the list gets an empty rectangle.
    auto* Splitter1 = new QSplitter(Qt::Vertical);
    tvSectorSelect_ = new QTreeWidget(Splitter1);
    tvSectorSelect_->setHeaderHidden(true);
    tvSectorSelect_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lbxStocks2_ = SectorGatherList(Splitter1, {});
    connect(tvSectorSelect_, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* item) { tvSectorSelectChange(item); });
    connect(lbxStocks2_, &QListWidget::itemDoubleClicked, this, [this] { AddSelStock(); });
    return Splitter1;
}

void TfmSectorGather::CreateRightPart()
{
    RzPanel2_ = new QWidget(this);
    RzPanel2_->setObjectName(QStringLiteral("RzPanel2"));
    RzPanel2_->setGeometry(330, 8, 206, 336);
    auto* RzPanel2 = RzPanel2_;
    lstDefine_ = new QListWidget(RzPanel2);
    lstDefine_->setGeometry(12, 8, 182, 140);
    btnAdd_ = PlacedWidget<QPushButton>(RzPanel2, QStringLiteral("新建"), {12, 152, 56, 22});
    btnChange_ = PlacedWidget<QPushButton>(RzPanel2, QStringLiteral("改名"), {75, 152, 56, 22});
    btnDel_ = PlacedWidget<QPushButton>(RzPanel2, QStringLiteral("删除"), {138, 152, 56, 22});
    Label3_ = new QLabel(QStringLiteral("板块内容:"), RzPanel2);
    Label3_->setGeometry(12, 177, 100, 14);
    lbxSectorContent_ = SectorGatherList(RzPanel2, {12, 191, 182, 137});
    // Qt sends this signal when the row has already changed. The question about unsaved contents
    // therefore concerns the group left behind, which loadedGroup_ still names until
    // lstDefineChange loads the new one.
    connect(lstDefine_, &QListWidget::currentRowChanged, this, [this] {
        lstDefineChanging();
        lstDefineChange();
    });
    connect(btnAdd_, &QPushButton::clicked, this, [this] { btnAddClick(); });
    connect(btnChange_, &QPushButton::clicked, this, [this] { btnChangeClick(); });
    connect(btnDel_, &QPushButton::clicked, this, [this] { btnDelClick(); });
    connect(lbxSectorContent_, &QListWidget::itemDoubleClicked, this, [this] {
        // Deleting a QListWidgetItem also takes it out of its list, so no separate removal is
        // needed. A double click removes the whole selection, not just the row under the mouse.
        qDeleteAll(lbxSectorContent_->selectedItems());
        FSectorContentChanged = true;
    });
}

void TfmSectorGather::LoadSectorSelect()
{
    // treeNodes_ keeps pointers into the picker's range tree, so loading the ranges again must be
    // followed by rebuilding the tree and the pointers, as is done here.
    picker_->LoadSectorSelect(*setup_.Tables, setup_.WithAPlusH);
    tvSectorSelect_->clear();
    treeNodes_.clear();
    for (const TRangeNode& root : picker_->Ranges().Roots())
        AddTreeNode(nullptr, root);
}

void TfmSectorGather::AddTreeNode(QTreeWidgetItem* parent, const TRangeNode& node)
{
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tvSectorSelect_);
    item->setText(0, node.Caption);
    // The index is taken before the push, so it equals the node's place in treeNodes_. Parents
    // come before their children: a root with two children gets 0, 1 and 2, and the next root gets
    // 3.
    item->setData(0, Qt::UserRole, static_cast<int>(treeNodes_.size()));
    treeNodes_.push_back(&node);
    for (const TRangeNode& child : node.Children)
        AddTreeNode(item, child);
}

void TfmSectorGather::ShowXX(bool optionalStock)
{
    // SetPagePos calls ShowXX when a page button is clicked, and ShowXX calls SetPagePos; the flag
    // breaks that circle.
    showing_ = true;
    GetDefineModuleList();
    // Selecting my stocks again may first ask about unsaved contents, because switching the mode
    // reloads the contents list.
    setDefineModuleList(0);
    if (!optionalStock) {
        PageControl1_->setCurrentIndex(1);
        setWindowTitle(QStringLiteral("模块分类设置"));
        lbxSectorContent_->setGeometry(12, 191, lbxSectorContent_->width(), 137);
        lstDefine_->show();
        SetPagePos(TPageIndex::Bk);
    } else {
        PageControl1_->setCurrentIndex(0);
        setWindowTitle(QStringLiteral("自选设置"));
        // The contents list takes the place of the hidden group list and keeps its lower edge: 8 +
        // 320 = 328, the same as 191 + 137 in the module mode. Having been created last, it also
        // covers the group buttons lying between.
        lbxSectorContent_->setGeometry(lstDefine_->x(), lstDefine_->y(), lbxSectorContent_->width(), 320);
        lstDefine_->hide();
        SetPagePos(TPageIndex::Gp);
        if (lbxStocks_->count() == 0 && cbxStocks_->count() > 2) {
            // With the signal blocked, choosing the entry does not run cbxStocksChange, and the
            // list is filled once, by the explicit call below. The count test above makes sure
            // that entry 2 exists.
            const QSignalBlocker quiet(cbxStocks_);
            cbxStocks_->setCurrentIndex(2);
            FillStock(200);
        }
    }
    showing_ = false;
}

void TfmSectorGather::SetPagePos(TPageIndex page)
{
    // Both the remembered page and the visible one must match, because ShowXX switches the stacked
    // widget before it calls here. Testing the widget alone would leave the page buttons and
    // FPageIndex behind.
    if (page == FPageIndex && PageControl1_->currentIndex() == (page == TPageIndex::Gp ? 0 : 1))
        return;
    const bool stocks = page == TPageIndex::Gp;
    Label3_->setVisible(!stocks);
    pages_.Show(page);
    PageControl1_->setCurrentIndex(stocks ? 0 : 1);
    // Set before ShowXX is called, so that its own call back to this method finds nothing to
    // change and returns.
    FPageIndex = page;
    // PageControl1Change: the active page chooses the mode.
    if (!showing_)
        ShowXX(stocks);
}

void TfmSectorGather::FillStock(int kindId)
{
    // For the two kinds offered with WithAPlusH the tree page's pick list is emptied as well; the
    // picker is not given that list and so cannot do it.
    if (kindId == 1200 || kindId == 1201)
        lbxStocks2_->clear();
    picker_->FillStock(kindId);
}

void TfmSectorGather::cbxStocksChange() { FillStock(picker_->CurrentRange()); }

void TfmSectorGather::memKeyCodeChange()
{
    const int kind = picker_->CurrentRange();
    if (kind == 1200 || kind == 1201)
        lbxStocks2_->clear();
    picker_->memKeyCodeChange();
}

void TfmSectorGather::SpeedButton1Click(const QString& caption)
{
    // Setting the text emits textChanged, so the keypad narrows the list through memKeyCodeChange
    // just as typing does. The caption goes to the end wherever the caret stands.
    memKeyCode_->setText(memKeyCode_->text() + caption);
    memKeyCode_->end(false);
}

void TfmSectorGather::SpeedButton13Click()
{
    // Remembered first, because setText moves the caret to the end. With "600" and the caret at 2,
    // the character at index 1 goes, leaving "60" with the caret at 1.
    const int caret = memKeyCode_->cursorPosition();
    if (caret == 0)
        return;
    memKeyCode_->setText(memKeyCode_->text().remove(caret - 1, 1));
    memKeyCode_->setCursorPosition(caret - 1);
}

void TfmSectorGather::tvSectorSelectChange(QTreeWidgetItem* item)
{
    // The item is null when the tree has no current item. A node with children is just a heading,
    // so the list keeps what it showed before.
    if (!item || item->childCount() > 0)
        return;
    const QVariant index = item->data(0, Qt::UserRole);
    if (!index.isValid())
        return;
    const TNodeDataKind& node = treeNodes_[index.toUInt()]->Data;
    // My stocks are read from the group service at each selection, so the list shows what was last
    // saved, not the unsaved contents on the right.
    const std::vector<int> codes = node.ID == SectorGatherMyStocksKind ? setup_.Groups->GroupCodes(SectorGatherMyStocks)
                                                                       : picker_->Picks().GetHQStockCodeNumList(node);
    std::vector<TPickLine> lines;
    lines.reserve(codes.size());
    for (int code : codes)
        lines.push_back({OneStockItemList(PickCodeText(code), setup_.Codes->GetCodeName(code), SectorGatherPickBlanks),
                         code});
    ShowPickLines(*lbxStocks2_, lines);
}

QListWidget& TfmSectorGather::ActivePickList() const
{
    return PageControl1_->currentIndex() == 1 ? *lbxStocks2_ : *lbxStocks_;
}

QString TfmSectorGather::ContentLine(int codeNum) const
{
    return OneStockItemList(PickCodeText(codeNum), setup_.Codes->GetCodeName(codeNum), SectorGatherContentBlanks);
}

// Works in two passes: the first gathers the selected codes and refuses protected ones, the second
// appends those not yet in the contents. Both the add button and a double click in either pick
// list end here.
void TfmSectorGather::AddSelStock()
{
    const QListWidget& source = ActivePickList();
    std::vector<int> taken;
    bool anySelected = false;
    for (int row = 0; row < source.count(); ++row) {
        if (!source.item(row)->isSelected())
            continue;
        anySelected = true;
        const int code = SectorGatherCodeOf(*source.item(row));
        // The refusal holds for whichever group is being edited. For example 1399001 lies within
        // the guarded range and is refused if the index file lists 399001; the other selected
        // codes are still taken.
        if (FIndexList.Protects(code)) {
            setup_.Message(QStringLiteral("指数[") + PickCodeText(code) + QStringLiteral("]不能添加到自选股中！"),
                           box::mbOk, box::mbIconInfo);
            continue;
        }
        taken.push_back(code);
    }
    if (!anySelected)
        return;
    lbxSectorContent_->clearSelection();
    for (int code : taken) {
        QListWidgetItem* present = nullptr;
        // The contents are searched again for each code, including rows just appended, so a code
        // selected twice is added once. With 600000 present and 600000 and 600036 taken, only
        // 600036 is added.
        for (int row = 0; row < lbxSectorContent_->count() && !present; ++row)
            if (SectorGatherCodeOf(*lbxSectorContent_->item(row)) == code)
                present = lbxSectorContent_->item(row);
        if (present) {
            // When a single code was taken and is already there, its row is made current to show
            // the user where it is. Among several codes a duplicate is passed over silently.
            if (taken.size() == 1) {
                lbxSectorContent_->setCurrentItem(present);
                lbxSectorContent_->setFocus();
            }
            continue;
        }
        auto* item = new QListWidgetItem(ContentLine(code), lbxSectorContent_);
        item->setData(Qt::UserRole, code);
        item->setSelected(true);
        FSectorContentChanged = true;
    }
}

void TfmSectorGather::sbtnAddStockClick()
{
    if (ActivePickList().selectedItems().isEmpty()) {
        setup_.Message(QStringLiteral("请选中要添加的股票！"), box::mbOk, box::mbIconInfo);
        return;
    }
    AddSelStock();
}

void TfmSectorGather::sbtnDelStockClick()
{
    const int current = lbxSectorContent_->currentRow();
    if (current < 0) {
        setup_.Message(QStringLiteral("请选中要删除的股票！"), box::mbOk, box::mbIconInfo);
        lbxSectorContent_->setFocus();
        return;
    }
    qDeleteAll(lbxSectorContent_->selectedItems());
    // The row that moves into the gap becomes current, or the new last row when the end was
    // removed: with three rows and row 2 deleted, min(2, 1) gives 1. An emptied list gives -1, for
    // which item() returns null, hence the test below.
    const int stays = std::min(current, lbxSectorContent_->count() - 1);
    lbxSectorContent_->setCurrentRow(stays);
    if (QListWidgetItem* item = lbxSectorContent_->item(stays))
        item->setSelected(true);
    FSectorContentChanged = true;
}

void TfmSectorGather::sbtnSectorContentUpClick()
{
    const int current = lbxSectorContent_->currentRow();
    if (current < 1)
        return;
    // takeItem runs first, as an argument, and hands the item over without deleting it; insertItem
    // gives it back to the list. From A, B, C with row 2 current the result is A, C, B. Only the
    // current row moves, whatever else is selected.
    lbxSectorContent_->insertItem(current - 1, lbxSectorContent_->takeItem(current));
    lbxSectorContent_->clearSelection();
    lbxSectorContent_->setCurrentRow(current - 1);
    lbxSectorContent_->item(current - 1)->setSelected(true);
    FSectorContentChanged = true;
}

void TfmSectorGather::sbtnSectorContentDownClick()
{
    const int current = lbxSectorContent_->currentRow();
    // Nothing happens without a current row or on the last one, which has no row below to exchange
    // with.
    if (current < 0 || current >= lbxSectorContent_->count() - 1)
        return;
    // The row below moves up: the current index stays, now on the row after.
    lbxSectorContent_->insertItem(current, lbxSectorContent_->takeItem(current + 1));
    lbxSectorContent_->clearSelection();
    lbxSectorContent_->setCurrentRow(current);
    lbxSectorContent_->item(current)->setSelected(true);
    FSectorContentChanged = true;
}

// Replaces the contents without asking, so unsaved changes must have been dealt with by
// lstDefineChanging. An empty group name leaves the list empty.
void TfmSectorGather::LoadDefinedStock(const QString& group)
{
    lbxSectorContent_->clear();
    if (!group.isEmpty())
        for (int code : setup_.Groups->GroupCodes(group)) {
            auto* item = new QListWidgetItem(ContentLine(code), lbxSectorContent_);
            item->setData(Qt::UserRole, code);
        }
    loadedGroup_ = group;
    FSectorContentChanged = false;
}

void TfmSectorGather::GetDefineModuleList()
{
    edits_.GetDefineModuleList();
    // My stocks are not part of the board list and are put in front of it here. This is the source
    // of the offset by one between rows and edits_ indices.
    FDefineModuleList = {{SectorGatherMyStocksName, SectorGatherMyStocks}};
    std::ranges::copy(edits_.List(), std::back_inserter(FDefineModuleList));
}

void TfmSectorGather::setDefineModuleList(int index)
{
    lstDefineChanging();
    {
        // Clearing the list and setting the row would each emit currentRowChanged and load groups
        // along the way. The signals stay blocked until the list is complete, and lstDefineChange
        // is then called once.
        const QSignalBlocker quiet(lstDefine_);
        const QIcon icon = style()->standardIcon(QStyle::SP_DirIcon);
        lstDefine_->clear();
        for (const TDefineModule& entry : FDefineModuleList)
            lstDefine_->addItem(new QListWidgetItem(icon, entry.ModuleName));
        lstDefine_->setCurrentRow(index);
    }
    lstDefineChange();
}

void TfmSectorGather::lstDefineChanging()
{
    if (!FSectorContentChanged)
        return;
    // Any answer but a confirmation drops the changes by clearing the flag; the rows themselves
    // are replaced when the next group is loaded.
    if (box::IsConfirmed(setup_.Message(QStringLiteral("当前内容已改变，要保存吗？"), box::mbOkCancel,
                                        box::mbIconQuestion)))
        SaveDefine();
    else
        FSectorContentChanged = false;
}

void TfmSectorGather::lstDefineChange()
{
    LoadDefinedStock(CurrentGroup());
    EnableGroupButtons(SectorGatherFilledGroups);
}

void TfmSectorGather::EnableGroupButtons(const QStringList& reserved)
{
    const QListWidgetItem* selected = lstDefine_->currentItem();
    // The comparison uses the displayed name, not the short name, so a board given one of the
    // reserved names gets both buttons disabled.
    const bool editable = selected && !reserved.contains(selected->text());
    btnDel_->setEnabled(editable);
    btnChange_->setEnabled(editable);
}

int TfmSectorGather::CurrentEntry() const
{
    const int row = lstDefine_->currentRow();
    // A row past the end of FDefineModuleList also counts as no entry, which keeps the callers
    // from indexing outside it.
    return row >= 0 && row < static_cast<int>(FDefineModuleList.size()) ? row : -1;
}

QString TfmSectorGather::CurrentGroup() const
{
    const int entry = CurrentEntry();
    if (entry < 0)
        return {};
    return entry == 0 ? SectorGatherMyStocks : FDefineModuleList[entry].ShortName;
}

void TfmSectorGather::btnAddClick()
{
    if (!frmDefineModule_->Execute(QStringLiteral("新建板块"), {}, FDefineModuleList, -1))
        return;
    // A new board's group is named as the board; its file comes with its first save.
    const int added = edits_.AddBoard(frmDefineModule_->edtModuleName().text());
    GetDefineModuleList();
    // The index from edits_ becomes a row by adding one for my stocks: board 2 is shown in row 3.
    setDefineModuleList(added + 1);
}

void TfmSectorGather::btnChangeClick()
{
    const int entry = CurrentEntry();
    if (entry < 0)
        return;
    // The button is already disabled for my stocks, but the method is public and can be called
    // directly. Without this test entry - 1 would pass -1 to edits_.
    if (entry == 0) {
        setup_.Message(QStringLiteral("该板块或者分类是系统保留内容，不能修改。"), box::mbOk, box::mbIconWarning);
        return;
    }
    if (!frmDefineModule_->Execute(QStringLiteral("板块改名"), FDefineModuleList[entry], FDefineModuleList, entry))
        return;
    // The group keeps its short name, and so its file.
    edits_.RenameBoard(entry - 1, frmDefineModule_->edtModuleName().text());
    GetDefineModuleList();
    // Unsaved contents may still be saved here: they go to loadedGroup_, a short name that
    // renaming has not touched.
    setDefineModuleList(entry);
}

void TfmSectorGather::btnDelClick()
{
    const int entry = CurrentEntry();
    if (entry < 0) {
        setup_.Message(QStringLiteral("请选中要删除的类别！"), box::mbOk, box::mbIconInfo);
        return;
    }
    if (entry == 0) {
        setup_.Message(QStringLiteral("该板块或者分类是系统保留内容，不能删除。"), box::mbOk, box::mbIconWarning);
        return;
    }
    if (!box::IsConfirmed(setup_.Message(QStringLiteral("确认要删除吗？"), box::mbOkCancel, box::mbIconQuestion)))
        return;
    // The deleted group's unsaved contents go with it: saving them would write its file again.
    FSectorContentChanged = false;
    edits_.DeleteBoard(entry - 1);
    GetDefineModuleList();
    // The following board has moved into the deleted row and is selected; after the last one my
    // stocks are. With four entries, deleting row 2 keeps row 2, while deleting row 3 leaves three
    // entries and goes to row 0.
    setDefineModuleList(entry < static_cast<int>(FDefineModuleList.size()) ? entry : 0);
}

bool TfmSectorGather::SaveDefine()
{
    // On failure the changed flag stays set, which lets Button3Click and reject keep the dialog
    // open with the contents still there.
    if (!SaveOptionalStock(loadedGroup_)) {
        SectorGatherWriteLog(QStringLiteral("SaveDefine"), QStringLiteral("the group was not saved"));
        return false;
    }
    FSectorContentChanged = false;
    return true;
}

bool TfmSectorGather::SaveOptionalStock(const QString& group)
{
    if (group.isEmpty()) {
        SectorGatherWriteLog(QStringLiteral("SaveOptionalStock1"), QStringLiteral("no group is chosen"));
        return false;
    }
    std::vector<int> codes;
    for (int row = 0; row < lbxSectorContent_->count(); ++row) {
        const int code = SectorGatherCodeOf(*lbxSectorContent_->item(row));
        // Rows left out here stay visible in the list until the group is loaded again. The
        // remaining codes are handed over in row order, which is how moves up and down reach the
        // group.
        if (code != 0 && !SectorGatherIsIndexType(setup_.Groups->MarketType(QString::number(code))))
            codes.push_back(code);
    }
    if (!setup_.Groups->SaveGroupCodes(group, codes, true)) {
        SectorGatherWriteLog(QStringLiteral("SaveOptionalStock2 StockGroup"),
                             QStringLiteral("the group file of %1 could not be written").arg(group));
        return false;
    }
    return true;
}

void TfmSectorGather::Button3Click()
{
    // Unchanged contents are not written at all, and a failed save leaves the dialog open.
    if (FSectorContentChanged && !SaveDefine())
        return;
    accept();
    // The refresh follows accept, when the dialog is hidden, and still runs before exec returns
    // and ShowX frees the object.
    RefreshQuoteWindow();
}

void TfmSectorGather::RefreshQuoteWindow()
{
    const auto addresses = ZorPlugInterface::AddressServices.get();
    // Entering the address again makes the window reload. The test keeps a save from pulling the
    // user away from another address.
    if (addresses && addresses->GetCurAddressName() == SectorGatherAddress)
        addresses->EnterAddressByName(SectorGatherAddress, QString());
}

void TfmSectorGather::reject()
{
    if (FSectorContentChanged) {
        const int answer =
            setup_.Message(QStringLiteral("当前内容已改变，要保存吗？"), box::mbYesNoCancel, box::mbIconQuestion);
        // SaveDefine is tried only after Yes. For the close box, QDialog calls reject and ignores
        // the close event if the dialog is still visible, so returning here is enough to keep it
        // open.
        if (answer == box::idCancel || (answer == box::idYes && !SaveDefine()))
            return;
        if (answer == box::idYes)
            RefreshQuoteWindow();
        FSectorContentChanged = false;
    }
    QDialog::reject();
}

}  // namespace SectorQuotes
