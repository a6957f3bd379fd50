/*
 * Runs the modal "my stocks" settings dialog, with one page for editing a board's stocks and
 * another for creating, renaming and deleting boards. Open() builds the dialog, ShowX() reads the
 * boards and fills both pages, and the stocks page then works on a grid loaded from one group.
 * Grid edits stay in memory, flagged by FSectorContentChanged, until SaveDefine() writes them to a
 * group. loadedGroup_ records which group the grid came from, and FDelMyStock gathers the codes
 * removed since that load. Changing board or closing the dialog first settles unsaved edits,
 * through ComboBox1Change() and done().
 */
#include "SectorQuotes/mystockeditor/SectorGatherExDialog.h"

#include "SectorQuotes/boardlist/BoardRows.h"
#include "SectorQuotes/boardlist/CodeTexts.h"
#include "SectorQuotes/boardlist/EditorLook.h"
#include "SectorQuotes/mystockeditor/GridInplaceEditor.h"
#include "SectorQuotes/mystockeditor/MarkDialog.h"
#include "SectorQuotes/mystockeditor/MarkTexts.h"
#include "SectorQuotes/mystockeditor/SectorContentGrid.h"
#include "SectorQuotes/mystocks/MyStockCommands.h"
#include "SectorQuotes/mystocks/MyStockServices.h"
#include "SectorQuotes/tabs/DataTabs.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"
#include "ZorPlugInterface/contract/ServiceInterfaces.h"
#include "ZorPlugInterface/ui/ZorMessageBox.h"
#include "classlib/DelphiFormat.h"
#include "palettehub/ColorThemeInterface.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QToolButton>

#include <algorithm>
#include <array>
#include <exception>

namespace SectorQuotes {

// The one dialog that Open() creates and runs. It is set only there, and the destructor clears it,
// so a later Open() builds a new dialog.
TfmSectorGatherEx* fmSectorGatherEx = nullptr;

namespace {

namespace box = ZorPlugInterface::ZorMessageBox;

// Both addresses are compared with GetCurAddressName() and passed back to EnterAddressByName(), so
// they must match the host's page names exactly.
const QString GatherExQuotesAddress = QStringLiteral("分类报价");
const QString GatherExNavigatorAddress = QStringLiteral("大盘导航");
const QString GatherExLog = QStringLiteral("SectorQuotes.bpl->ufmSectorGatherEx->");
const QString GatherExSaveQuestion = QStringLiteral("当前内容已改变，要保存吗？");
// The order follows the grid's two visible columns, ccCode and then ccName: CreateTitleCaption()
// uses the index as the column position.
const std::array<QString, 2> FCaption{QStringLiteral("股票代码"), QStringLiteral("股票名称")};
constexpr int GatherExFirstRangeShown = 200;

// The theme colour for key, or fallback when the theme gives no name for it, so a theme that lacks
// a key still yields a usable colour.
QColor GatherExColor(const char* key, const QColor& fallback)
{
    const QString name = ThemeColorName(key);
    return name.isEmpty() ? fallback : QColor(name);
}

void GatherExWriteLog(const QString& routine, const QString& reason)
{
    ZorPlugInterface::WriteDebug(GatherExLog + routine + QStringLiteral(" 发生错误!错误信息:") + reason);
}

}  // namespace

// Gathers the live services for Open(). The constructor dereferences the groups, codes and tables,
// so these must be set, and the setup holds only plain pointers to them: whatever they point to
// has to outlive the dialog.
TSectorGatherExSetup TfmSectorGatherEx::TerminalSetup()
{
    // Static, because the setup keeps their addresses after this function has returned. They are
    // built at the first call and shared by the later dialogs.
    static TStoreMyStockServices groups;
    static TLocalRangeTables tables;
    return {UserModuleFile(),
            TBoardLimits::WebInfoFile(),
            &groups,
            ZorPlugInterface::CodeNumServices.get().get(),
            &tables,
            FunctionSwitchOn(QStringLiteral("支持a+h")),
            [](const QString& text, const QString& caption, int buttons, int icon) {
                return box::Zor_MessageBox(text, caption, buttons, icon);
            },
            [](const QString& mark) { return TfrmEdit::EditMark(fmSectorGatherEx, mark); },
            {}};
}

// Runs the dialog once and returns true when it closed as accepted. The dialog is deleted after
// the run, so nothing typed carries over to the next call except what was saved.
bool TfmSectorGatherEx::Open(const QString& tabCaption)
{
    if (!fmSectorGatherEx) {
        const auto host = ZorPlugInterface::PlugSystemInfo.get();
        fmSectorGatherEx = new TfmSectorGatherEx(TerminalSetup(), host ? host->GetMainForm() : nullptr);
    }
    // Entered again while it is showing: its modal run owns it.
    if (fmSectorGatherEx->isVisible())
        return false;
    // Its parent may free it first, when the main form goes during the run.
    const QPointer<TfmSectorGatherEx> dialog(fmSectorGatherEx);
    // Has to be set before ShowX(), which fills the board box through setDefineModuleList() and
    // preselects the board of this name there.
    dialog->FTabCaption = tabCaption;
    const bool accepted = dialog->ShowX(true);
    // If the parent has already freed the dialog, the QPointer is null and deleting it does
    // nothing. Otherwise the destructor clears fmSectorGatherEx.
    delete dialog.data();
    return accepted;
}

// The order of the body matters. The two page builders create the widgets, picker_ and inplace_,
// which LoadImageDatas() then colours and the picker calls fill. The stock limit is read once
// here, while the limit on boards is read again each time it is checked.
TfmSectorGatherEx::TfmSectorGatherEx(TSectorGatherExSetup setup, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
    , setup_(std::move(setup))
    , edits_(setup_.ListFile, *setup_.Groups)
    , FCodeNumCount(TBoardLimits::Read(setup_.WebInfoFile).CodeCount)
    , pages_(new QWidget(this), QStringLiteral("设置股票"), QStringLiteral("设置板块"), 100, 28)
    , Label3_(PlacedWidget<QLabel>(this, QStringLiteral("提示: 按住SHIFT键进行连续的多选，或者按住CTRL键进行不连续的多选。"),
                            {10, 370, 400, 16}))
    , PageControl1_(new QStackedWidget(this))
    , frmDefineModule_(new TfrmDefineModule(BoardMessage(), this))
{
    setWindowTitle(QStringLiteral("我的股票设置"));
    setFixedSize(601, 403);
    pages_.imggp().parentWidget()->setGeometry(10, 6, 200, 28);
    PageControl1_->setGeometry(8, 38, 585, 326);
    // The order of adding gives the page indexes: boards 0, stocks 1. DrawPageState() relies on
    // them.
    PageControl1_->addWidget(CreateBoardsPage());
    PageControl1_->addWidget(CreateStocksPage());
    auto* Button3 = PlacedWidget<QPushButton>(this, QStringLiteral("确定"), {430, 370, 75, 25});
    auto* Button4 = PlacedWidget<QPushButton>(this, QStringLiteral("取消"), {515, 370, 75, 25});
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    connect(Button4, &QPushButton::clicked, this, &QDialog::reject);
    connect(&pages_.Lbl_GP(), &QPushButton::clicked, this, [this] { SetPagePos(TPageIndex::Gp); });
    connect(&pages_.Lbl_BK(), &QPushButton::clicked, this, [this] { SetPagePos(TPageIndex::Bk); });

    LoadImageDatas();
    picker_->LoadSectorSelect(*setup_.Tables, setup_.WithAPlusH);
    picker_->FillStock(TRangeTree::AllStocks);
    CreateTitleCaption();
}

TfmSectorGatherEx::~TfmSectorGatherEx()
{
    // Detached while the grid and its editor still stand.
    inplace_.reset();
    SetKeyWizardEnabled(true);
    // Only the shared dialog clears the pointer; another instance, built with its own setup,
    // leaves it alone.
    if (fmSectorGatherEx == this)
        fmSectorGatherEx = nullptr;
}

// Builds the stock list on the left, the arrow buttons in the middle and the board's grid on the
// right. The frames are added first because later siblings are drawn above earlier ones; added
// last, they would cover the controls.
QWidget* TfmSectorGatherEx::CreateStocksPage()
{
    auto* TabSheet1 = new QWidget;
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    AddShape(*TabSheet1, {0, 0, 250, 326});
    AddShape(*TabSheet1, {300, 0, 285, 326});
    Label2_ = PlacedWidget<QLabel>(TabSheet1, QStringLiteral("范围:"), {6, 8, 40, 16});
    cbxStocks_ = new QComboBox(TabSheet1);
    cbxStocks_->setGeometry(46, 4, 198, 22);
    cbxStocks_->setMaxVisibleItems(12);
    memKeyCode_ = new QLineEdit(TabSheet1);
    memKeyCode_->setGeometry(6, 30, 238, 22);
    lbxStocks_ = new QListWidget(TabSheet1);
    lbxStocks_->setGeometry(6, 56, 238, 264);
    lbxStocks_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    picker_ = std::make_unique<TStockPicker>(*cbxStocks_, *memKeyCode_, *lbxStocks_, *setup_.Codes, *setup_.Groups);

    // The frames leave a gap from x 250 to 300, so a button 38 wide at 256 has 6 pixels on either
    // side. The others are the same rectangle moved down, to y 132, 190 and 222.
    const QRect arrow{256, 100, 38, 24};
    auto* add = PlacedWidget<QToolButton>(TabSheet1, QStringLiteral(">>"), arrow);
    auto* remove = PlacedWidget<QToolButton>(TabSheet1, QStringLiteral("<<"), arrow.translated(0, 32));
    auto* up = PlacedWidget<QToolButton>(TabSheet1, QStringLiteral("↑"), arrow.translated(0, 90));
    auto* down = PlacedWidget<QToolButton>(TabSheet1, QStringLiteral("↓"), arrow.translated(0, 122));

    boardLabel_ = PlacedWidget<QLabel>(TabSheet1, QStringLiteral("分类:"), {306, 8, 40, 16});
    ComboBox1_ = new QComboBox(TabSheet1);
    ComboBox1_->setGeometry(346, 4, 233, 22);
    RzPanel3_ = new QWidget(TabSheet1);
    RzPanel3_->setGeometry(306, 30, 273, 24);
    Image1_ = new QLabel(RzPanel3_);
    Image1_->setGeometry(0, 0, 273, 24);
    Image1_->setScaledContents(true);
    StringGrid1_ = new TSectorContentGrid(TabSheet1);
    StringGrid1_->setGeometry(306, 54, 273, 266);
    // Holds a reference to the grid, so the grid must exist first and the destructor lets the
    // editor go before it.
    inplace_ = std::make_unique<TGridInplaceEditor>(*StringGrid1_);
    ConnectStocksPage(*add, *remove, *up, *down);
    return TabSheet1;
}

// Double-clicks mirror the arrow buttons: one in the stock list adds the selected stocks, one in
// the grid removes the picked rows.
void TfmSectorGatherEx::ConnectStocksPage(QToolButton& add, QToolButton& remove, QToolButton& up, QToolButton& down)
{
    // The picker is the context object of these two connections, so they end with it. It is a
    // member and so goes before the dialog's child widgets, which could otherwise still signal it.
    connect(cbxStocks_, &QComboBox::currentIndexChanged, picker_.get(), [this] { picker_->cbxStocksChange(); });
    connect(memKeyCode_, &QLineEdit::textChanged, picker_.get(), [this] { picker_->memKeyCodeChange(); });
    connect(lbxStocks_, &QListWidget::itemDoubleClicked, this, [this] { sbtnAddStockClick(); });
    connect(&add, &QToolButton::clicked, this, [this] { sbtnAddStockClick(); });
    connect(&remove, &QToolButton::clicked, this, [this] { sbtnDelStockClick(); });
    connect(&up, &QToolButton::clicked, this, [this] { MoveGridRow(true); });
    connect(&down, &QToolButton::clicked, this, [this] { MoveGridRow(false); });
    connect(ComboBox1_, &QComboBox::currentIndexChanged, this, [this] { ComboBox1Change(); });
    StringGrid1_->SetOnMouseDown([this](Qt::MouseButton button, Qt::KeyboardModifiers modifiers,
                                        classlib::TGridCoord cell) { GridMouseDown(button, modifiers, cell.X, cell.Y); });
    StringGrid1_->SetOnDoubleClick([this] { sbtnDelStockClick(); });
    StringGrid1_->SetOnWheel([this] { GridWheel(); });
}

QWidget* TfmSectorGatherEx::CreateBoardsPage()
{
    auto* TabSheet2 = new QWidget;
    TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
    AddShape(*TabSheet2, {0, 0, 585, 284});
    AddShape(*TabSheet2, {0, 288, 585, 38});
    AddShape(*TabSheet2, {2, 2, 581, 280});
    lstDefine_ = new QListWidget(TabSheet2);
    lstDefine_->setGeometry(6, 6, 573, 272);
    lstDefine_->setViewMode(QListView::ListMode);
    // Top to bottom with wrapping fills a column of boards and then starts the next one beside it.
    lstDefine_->setFlow(QListView::TopToBottom);
    lstDefine_->setWrapping(true);
    lstDefine_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    btnAdd_ = PlacedWidget<QPushButton>(TabSheet2, QStringLiteral("新建板块"), {315, 295, 80, 25});
    btnChange_ = PlacedWidget<QPushButton>(TabSheet2, QStringLiteral("修改板块"), {405, 295, 80, 25});
    btnDel_ = PlacedWidget<QPushButton>(TabSheet2, QStringLiteral("删除板块"), {495, 295, 80, 25});
    connect(lstDefine_, &QListWidget::itemSelectionChanged, this, [this] { lstDefineChange(); });
    connect(btnAdd_, &QPushButton::clicked, this, [this] { btnAddClick(); });
    connect(btnChange_, &QPushButton::clicked, this, [this] { btnChangeClick(); });
    connect(btnDel_, &QPushButton::clicked, this, [this] { btnDelClick(); });
    return TabSheet2;
}

// Adds a plain frame and keeps it in shapes_, where LoadWidgetColors() finds it to style it.
void TfmSectorGatherEx::AddShape(QWidget& page, QRect geometry)
{
    auto* shape = new QFrame(&page);
    shape->setGeometry(geometry);
    shapes_ << shape;
}

void TfmSectorGatherEx::CreateTitleCaption()
{
    const int half = RzPanel3_->width() / 2;
    const QString color = ThemeColorName("Tab_UnSelTxtColor");
    for (int column = 0; column < static_cast<int>(FCaption.size()); ++column) {
        auto* label = new QLabel(FCaption[column], RzPanel3_);
        label->setAttribute(Qt::WA_TranslucentBackground);
        label->setStyleSheet(StyleProperty(QStringLiteral("color"), color));
        label->adjustSize();
        // Centres each label in its half of the title bar. With a bar 273 wide, half is 136; a
        // label 48 wide in column 1 lands at 136 + (136 - 48) / 2 = 180.
        label->move(column * half + (half - label->width()) / 2, (RzPanel3_->height() - label->height()) / 2);
        FLabelTitleList << label;
    }
}

// --- Theme and pages ---

void TfmSectorGatherEx::LoadImageDatas()
{
    pages_.LoadImageDatas();
    const QPalette plain = palette();
    // The values are matched to the fields of TContentGridColors by position, so a field added or
    // moved there needs the same change here. Each falls back to the dialog's palette when the
    // theme has no colour for it.
    StringGrid1_->SetColors({GatherExColor("Jr_BGCorlor", plain.color(QPalette::Base)),
                             GatherExColor("QMX_HighLightColor1", plain.color(QPalette::Base)),
                             GatherExColor("QMX_HighLightColor2", plain.color(QPalette::AlternateBase)),
                             GatherExColor("Jr_GridRowSelectColor", plain.color(QPalette::Highlight)),
                             GatherExColor("Grid_SelTxtColor", plain.color(QPalette::HighlightedText)),
                             GatherExColor("Grid_UnSelTxtColor", plain.color(QPalette::Text)),
                             GatherExColor("Jr_XGLineColor", plain.color(QPalette::Mid))});
    LoadWidgetColors();
    if (const auto theme = palettehub::ColorThemeServices.get())
        if (const auto images = theme->GetCurImageSet()) {
            try {
                // A failure to load the title image is only logged: the dialog stays usable
                // without it.
                images->LoadImage(QStringLiteral("Grid_TitleUpBg"), *Image1_);
            } catch (const std::exception& error) {
                GatherExWriteLog(QStringLiteral("LoadImageDatas"), QString::fromUtf8(error.what()));
            }
        }
    DrawPageState();
    update();
}

// Applies the theme to the dialog, its controls and frames. It dereferences inplace_ and the
// widgets of both pages, so it can run only after the pages are built. It runs at construction and
// again at each show.
void TfmSectorGatherEx::LoadWidgetColors()
{
    // The page labels, titles and hints stand on the dialog itself: it takes
    // the background their theme colours were chosen for.
    if (const QString dialogBackground = ThemeColorName("Jr_BGCorlor"); !dialogBackground.isEmpty()) {
        QPalette look = palette();
        look.setColor(QPalette::Window, QColor(dialogBackground));
        setPalette(look);
        setAutoFillBackground(true);
    }
    const QString background = StyleProperty(QStringLiteral("background-color"), ThemeColorName("Jr_BGCorlor"));
    const QString title = StyleProperty(QStringLiteral("color"), ReadableTextColorName("JR_TitleFontColor", "Jr_BGCorlor"));
    for (QWidget* widget : std::initializer_list<QWidget*>{lstDefine_, lbxStocks_, cbxStocks_, StringGrid1_, ComboBox1_})
        widget->setStyleSheet(background + title);
    // The edits show their frames on the frames behind them.
    const QString editFrame = BorderProperty(ThemeColorName("JR_EditFrameColor"));
    for (QWidget* edit : std::initializer_list<QWidget*>{&inplace_->FInplaceEdit(), memKeyCode_})
        edit->setStyleSheet(background + title + editFrame);
    const QString shapeLook =
        QStringLiteral("QFrame { %1 %2 }").arg(background, BorderProperty(ThemeColorName("Jr_XGLineColor")));
    for (QFrame* shape : shapes_)
        shape->setStyleSheet(shapeLook);
    const QString text = StyleProperty(QStringLiteral("color"), ThemeColorName("Text_Normal"));
    for (QLabel* label : {Label2_, Label3_, boardLabel_})
        label->setStyleSheet(text);
}

// Brings the tab buttons, the visible page and the selection hint in line with FPageIndex. The
// hint about SHIFT and CTRL appears only with the stocks page.
void TfmSectorGatherEx::DrawPageState()
{
    const bool stocks = FPageIndex == TPageIndex::Gp;
    Label3_->setVisible(stocks);
    pages_.Show(FPageIndex);
    PageControl1_->setCurrentIndex(stocks ? 1 : 0);
}

void TfmSectorGatherEx::SetPagePos(TPageIndex page)
{
    if (page == FPageIndex)
        return;
    FPageIndex = page;
    DrawPageState();
}

// Prepares the data and runs the dialog modally. The old data of the my-stocks group is treated
// first, because ShowXX() already loads a group into the grid.
bool TfmSectorGatherEx::ShowX(bool optionalStock)
{
    setup_.Groups->TreatmentOldGroupData(MyStocksGroup);
    ShowXX(optionalStock);
    if (const auto host = ZorPlugInterface::PlugSystemInfo.get())
        host->PrepareWindow(this);
    return exec() == QDialog::Accepted;
}

bool TfmSectorGatherEx::ShowXX(bool optionalStock)
{
    edits_.GetDefineModuleList();
    // Also loads the grid, since it ends by calling ComboBox1Change().
    setDefineModuleList(0);
    SetPagePos(optionalStock ? TPageIndex::Gp : TPageIndex::Bk);
    // Applies only while the stock list is still empty and there are at least two ranges to choose
    // from.
    if (FPageIndex == TPageIndex::Gp && lbxStocks_->count() == 0 && cbxStocks_->count() > 1) {
        const QSignalBlocker quiet(cbxStocks_);
        // Takes index 2, or the last one when there are fewer: with two ranges that is index 1,
        // with five it is 2. Signals are blocked so that cbxStocksChange() does not fill the list
        // as well; FillStock() below does it once.
        cbxStocks_->setCurrentIndex(std::min(2, cbxStocks_->count() - 1));
        picker_->FillStock(GatherExFirstRangeShown);
    }
    return true;
}

void TfmSectorGatherEx::showEvent(QShowEvent* event)
{
    EnableNewBoard();
    LoadWidgetColors();
    memKeyCode_->setFocus();
    StringGrid1_->SetColumnWidths();
    QDialog::showEvent(event);
}

// --- The board box and the grid ---

int TfmSectorGatherEx::CurrentBoardEntry() const { return EntryOfRow(edits_.List(), ComboBox1_->currentIndex()); }

// The short name of the chosen board, which is also the name of its group. It is empty when no
// board is chosen: LoadDefinedStock() then shows an empty grid and SaveOptionalStock() refuses to
// save.
QString TfmSectorGatherEx::CurrentBoardGroup() const
{
    const int entry = CurrentBoardEntry();
    return entry < 0 ? QString() : edits_.List()[entry].ShortName;
}

// Settles unsaved edits before the grid is refilled. Confirming saves them to the group they came
// from; declining drops them. By now the box already shows the new board, so the old one is known
// only from loadedGroup_.
void TfmSectorGatherEx::ComboBox1Change()
{
    if (FSectorContentChanged) {
        if (box::IsConfirmed(Message(GatherExSaveQuestion, box::mbOkCancel, box::mbIconQuestion))) {
            // The grid's stocks go to the board they were loaded from; when
            // they cannot be saved, that board stays chosen with its changes.
            if (!SaveDefine(loadedGroup_)) {
                ShowLoadedBoard();
                return;
            }
        } else {
            FSectorContentChanged = false;
        }
    }
    LoadDefinedStock(CurrentBoardGroup());
}

// Puts the box back on the board whose stocks are in the grid. If that board is no longer in the
// list, the box stays as it is.
void TfmSectorGatherEx::ShowLoadedBoard()
{
    const auto& list = edits_.List();
    const auto loaded = std::ranges::find_if(list, [this](const TDefineModule& entry) {
        return entry.ShortName == loadedGroup_;
    });
    // Without the blocker, setting the index would call ComboBox1Change() again and repeat the
    // question, as the changes are still unsaved.
    const QSignalBlocker quiet(ComboBox1_);
    if (loaded != list.end())
        ComboBox1_->setCurrentIndex(RowOfEntry(list, static_cast<int>(loaded - list.begin())));
}

// Replaces the grid's content with the lines of a group. It discards what the grid held without
// asking, so callers must have dealt with FSectorContentChanged before.
void TfmSectorGatherEx::LoadDefinedStock(const QString& section)
{
    inplace_->UpdateEditor();
    StringGrid1_->ClearStrnGrd();
    StringGrid1_->ClearCtrlPicks();
    // Stocks removed from the board left behind are no deletions for the
    // server's my stocks, saved or not.
    FDelMyStock.clear();
    // From here on the grid belongs to this group, and a save triggered by changing boards goes
    // there.
    loadedGroup_ = section;
    int row = 0;
    for (const QString& line : section.isEmpty() ? QStringList() : setup_.Groups->GroupLines(section)) {
        const QStringList fields = line.split(u';');
        // A line without a code number would leave a blank row, which reads as an empty grid.
        if (fields.front().trimmed().toInt() != 0)
            FillRow(row++, fields);
    }
    StringGrid1_->SetColumnWidths();
    StringGrid1_->InvalidateGrid();
}

// Turns one saved line into a grid row. For "600000;10.5;a;b" the fields from the third on are
// joined again, so the price is shown as "10.50" and the mark is "a;b". A missing price reads as
// 0.00 and a missing mark as empty.
void TfmSectorGatherEx::FillRow(int row, const QStringList& fields)
{
    const QString codeField = fields.front().trimmed();
    const int codeNum = codeField.toInt();
    // A ";" inside a mark written elsewhere stays part of the mark, so that saving keeps it.
    const QString mark = fields.mid(2).join(u';');
    StringGrid1_->SetRowCells(row, {PickCodeText(codeNum), setup_.Codes->GetCodeName(QString::number(codeNum)),
                                    classlib::formatFloat(u"0.00", fields.value(1).trimmed().toDouble()),
                                    ShownMark(mark, StringGrid1_->fontMetrics()), codeField, mark});
}

// The cells for a stock that was not in the board yet, in the order of TContentColumn. Its entry
// price starts as the previous close, and its mark is empty.
QStringList TfmSectorGatherEx::NewRow(int codeNum) const
{
    const QString codeText = PickCodeText(codeNum);
    // The previous close is looked up by the plain number for Hong Kong stocks, and by the code
    // number derived from the code text for the others.
    const QString priceCode = IsHongKongCodeNum(codeNum) ? QString::number(codeNum)
                                                         : setup_.Groups->CodeNumOfText(codeText);
    return {codeText,
            setup_.Codes->GetCodeName(QString::number(codeNum)),
            classlib::formatFloat(u"0.00", setup_.Groups->PrevClose(priceCode)),
            QString(),
            QString::number(codeNum),
            QString()};
}

void TfmSectorGatherEx::sbtnAddStockClick()
{
    const qsizetype picked = lbxStocks_->selectedItems().size();
    if (picked == 0) {
        Message(QStringLiteral("请选中要添加的股票！"), box::mbOk, box::mbIconInfo);
        return;
    }
    // The blank row of an empty grid holds no stock.
    const int held = StringGrid1_->GetIshaveData() ? StringGrid1_->GetRowCount() : 0;
    // Nothing is added when the total would pass the limit. With a limit of 100 and 98 stocks
    // held, two picks pass and three are refused. Picks already in the grid are counted too, as
    // duplicates are only sorted out in AddSelStock().
    if (FCodeNumCount < picked + held) {
        Message(QStringLiteral("股票数目不能超过") + QString::number(FCodeNumCount) + QStringLiteral("只"), box::mbOk,
                box::mbIconInfo, QStringLiteral("保存到我的股票"));
        return;
    }
    AddSelStock();
}

void TfmSectorGatherEx::AddSelStock()
{
    TSectorContentGrid& grid = *StringGrid1_;
    // Divides the rows held before this call from those it adds. In an empty grid it is 0, so the
    // first new stock overwrites the blank row; with five stocks held, the new ones start at row
    // 5.
    const int firstNew = grid.GetIshaveData() ? grid.GetRowCount() : 0;
    int next = firstNew;
    QStringList present;
    for (int line = 0; line < lbxStocks_->count(); ++line) {
        const QListWidgetItem* item = lbxStocks_->item(line);
        if (!item->isSelected())
            continue;
        const int codeNum = item->data(Qt::UserRole).toInt();
        const int found = grid.FindCodeNum(QString::number(codeNum));
        // Found among the earlier rows, the stock is not added again; its name goes into the one
        // message shown after the loop.
        if (found >= 0 && found < firstNew) {
            present << setup_.Codes->GetCodeName(QString::number(codeNum));
        } else if (found >= firstNew) {
            grid.SetRowCells(next++, grid.RowCells(found));
        } else {
            const QStringList row = NewRow(codeNum);
            // A stock removed and then added again must not be deleted from the server at the next
            // save.
            FDelMyStock.removeAll(row[ccCodeNum]);
            grid.SetRowCells(next++, row);
        }
    }
    if (!present.isEmpty())
        Message(present.join(u',') + QStringLiteral("在组合里已经存在"), box::mbOk, box::mbIconInfo,
                QStringLiteral("提示"));
    grid.SetColumnWidths();
    CloseInplaceEditor();
    // The cursor moves to the last row added, and stays where it was when nothing was added.
    if (next > firstNew)
        grid.SetRow(next - 1);
    FSectorContentChanged = true;
}

// Removes the rows picked with Ctrl, or the selected range when there are none. The codes go into
// FDelMyStock whatever the board; SaveDefine() sends them only for the my-stocks group.
void TfmSectorGatherEx::sbtnDelStockClick()
{
    TSectorContentGrid& grid = *StringGrid1_;
    if (!grid.GetIshaveData())
        return;
    CloseInplaceEditor();
    std::vector<int> rows = grid.CtrlPicks();
    if (rows.empty()) {
        const classlib::TGridRect range = grid.GetSelection();
        for (int row = range.Top; row <= range.Bottom; ++row)
            rows.push_back(row);
    }
    // From the bottom up, so that each row still stands where it was picked.
    std::ranges::sort(rows, std::greater<>());
    for (int row : rows)
        if (row >= 0 && row < grid.GetRowCount()) {
            // The code must be read before the row goes, since afterwards the same index holds
            // another stock or a blank row.
            FDelMyStock << grid.GetCells(ccCodeNum, row);
            grid.DeleteRowEx(row, 1);
        }
    // The picks are row numbers, so after a removal they would point at other stocks.
    grid.ClearCtrlPicks();
    grid.SetColumnWidths();
    FSectorContentChanged = true;
}

// Swaps the current row with its neighbour and lets the cursor follow the stock, so repeated
// clicks keep moving the same one. At the first or last row there is no neighbour and nothing is
// swapped.
void TfmSectorGatherEx::MoveGridRow(bool up)
{
    // Left open, the editor would later write its cell's text into the stock moved there.
    CloseInplaceEditor();
    TSectorContentGrid& grid = *StringGrid1_;
    const int row = grid.GetRow();
    const int target = up ? row - 1 : row + 1;
    if (row >= 0 && target >= 0 && target < grid.GetRowCount()) {
        grid.ExchangeRows(row, target);
        grid.SetRow(target);
    }
    FSectorContentChanged = true;
}

// Runs after the grid has handled the press, so GetRow() is already the grid's new current row.
// Ctrl with the left button toggles that row as a pick; a left press without Ctrl drops the picks.
// Other buttons leave them, so a right click keeps the selection.
void TfmSectorGatherEx::GridMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int col, int row)
{
    TSectorContentGrid& grid = *StringGrid1_;
    if (button == Qt::LeftButton && (modifiers & Qt::ControlModifier))
        grid.ToggleCtrlPick(grid.GetRow());
    else if (button == Qt::LeftButton)
        grid.ClearCtrlPicks();
    grid.InvalidateGrid();
    // A press outside the cells arrives as -1. It has already updated the picks above, but there
    // is no cell to edit.
    if (col < 0 || row < 0)
        return;
    if (col == ccPrice)
        inplace_->Open(col, row);
    else if (col == ccShownMark)
        EditMarkOfRow(row);
    else
        inplace_->UpdateEditor();
}

// Commits and closes an open cell editor before the grid scrolls its cell away from under it, then
// gives the grid the focus. With no editor open, the wheel only scrolls.
void TfmSectorGatherEx::GridWheel()
{
    if (inplace_->Col() < 0)
        return;
    CloseInplaceEditor();
    StringGrid1_->setFocus();
    StringGrid1_->InvalidateGrid();
}

// The arrow buttons take no focus, so the editor is still open with its text when they act.
void TfmSectorGatherEx::CloseInplaceEditor()
{
    // Commit comes first, so that the typed text reaches the cell before the editor is updated.
    inplace_->Commit();
    inplace_->UpdateEditor();
}

// Hands the whole mark, not the abbreviated one on show, to the mark dialog. An empty result
// leaves the stored mark unchanged.
void TfmSectorGatherEx::EditMarkOfRow(int row)
{
    if (setup_.EditMark)
        if (const std::optional<QString> mark = setup_.EditMark(StringGrid1_->GetCells(ccMark, row)))
            StringGrid1_->SetCells(ccMark, row, *mark);
    FSectorContentChanged = true;
    // The editor refreshes the shown mark, then goes.
    inplace_->Open(ccShownMark, row);
    inplace_->UpdateEditor();
}

// --- Saving and closing ---

bool TfmSectorGatherEx::SaveDefine(const QString& group)
{
    // An exception counts as a failed save, also one thrown while the deletions are sent.
    // FSectorContentChanged then stays set and FDelMyStock keeps its codes, so the next attempt
    // covers both again.
    try {
        if (!SaveOptionalStock(group)) {
            GatherExWriteLog(QStringLiteral("SaveDefine"), QStringLiteral("the group %1 was not saved").arg(group));
            return false;
        }
        // Only a saved removal leaves the server's my stocks: a refused save keeps both.
        if (group == MyStocksGroup)
            SendMyStockDeletions();
        FSectorContentChanged = false;
        return true;
    } catch (const std::exception& error) {
        GatherExWriteLog(QStringLiteral("SaveDefine"), QString::fromUtf8(error.what()));
        return false;
    }
}

// The list is cleared only once the call has returned, so codes are not lost when it throws.
void TfmSectorGatherEx::SendMyStockDeletions()
{
    DeleteSavedMyStocksFromServer(*setup_.Groups, FDelMyStock);
    FDelMyStock.clear();
}

// Writes one "code;price;mark" line per stock, such as "600000;10.50;a", the format FillRow()
// reads back. Rows without a code number are skipped, so an empty grid saves an empty list, and
// the grid's row order becomes the order in the group.
bool TfmSectorGatherEx::SaveOptionalStock(const QString& group)
{
    if (group.isEmpty())
        return false;
    QStringList lines;
    const TSectorContentGrid& grid = *StringGrid1_;
    for (int row = 0; row < grid.GetRowCount(); ++row)
        if (const QString code = grid.GetCells(ccCodeNum, row).trimmed(); !code.isEmpty())
            lines << code + u';' + grid.GetCells(ccPrice, row).trimmed() + u';' + grid.GetCells(ccMark, row).trimmed();
    return setup_.Groups->SaveGroupLines(group, lines);
}

// On the boards page, OK merely accepts, and done() asks about unsaved stocks. On the stocks page
// it saves without asking, and the dialog stays open when the save fails or no board is chosen.
void TfmSectorGatherEx::Button3Click()
{
    if (FPageIndex == TPageIndex::Bk) {
        accept();
        return;
    }
    if (!SaveDefine(CurrentBoardGroup()))
        return;
    // The save has cleared FSectorContentChanged, so accept() passes through done() without a
    // question.
    RefreshAddress(true);
    accept();
}

// OK, Cancel and closing the window all end here, which makes it the one place to ask about
// unsaved edits. Returning early keeps the dialog open: on cancel, on no answer, or when the save
// fails.
void TfmSectorGatherEx::done(int result)
{
    if (FSectorContentChanged) {
        const int answer = Message(GatherExSaveQuestion, box::mbYesNoCancel, box::mbIconQuestion);
        if (answer == box::idCancel || answer == 0)
            return;
        if (answer == box::idYes) {
            if (!SaveDefine(CurrentBoardGroup()))
                return;
            RefreshAddress(false);
        }
        // Reached after a save as well as after "no", in which case the edits are dropped.
        FSectorContentChanged = false;
    }
    QDialog::done(result);
}

// The quote window, when it is the current page, shows the board just saved;
// the market navigator shows my stocks again.
void TfmSectorGatherEx::RefreshAddress(bool withNavigator) const
{
    const auto addresses = ZorPlugInterface::AddressServices.get();
    if (!addresses)
        return;
    const QString current = addresses->GetCurAddressName();
    // No board chosen gives -1, and the quote window is then left as it is.
    const int entry = CurrentBoardEntry();
    if (current == GatherExQuotesAddress && entry >= 0)
        addresses->EnterAddressByName(GatherExQuotesAddress, edits_.List()[entry].ModuleName);
    else if (current == GatherExNavigatorAddress && withNavigator)
        addresses->EnterAddressByName(GatherExNavigatorAddress, QStringLiteral("ZXG"));
}

// --- The boards page ---

void TfmSectorGatherEx::setDefineModuleList(int row)
{
    // Rebuilds the board box and the board list from edits_ after a change. The row selects only
    // in the board list; the box goes to the board named FTabCaption, or to the first one. A row
    // outside the list selects nothing.
    const QStringList names = ShownBoardNames(edits_.List());
    const QIcon icon = style()->standardIcon(QStyle::SP_DirIcon);
    {
        const QSignalBlocker quietBox(ComboBox1_);
        const QSignalBlocker quietList(lstDefine_);
        ComboBox1_->clear();
        ComboBox1_->addItems(names);
        lstDefine_->clear();
        for (const QString& name : names)
            lstDefine_->addItem(new QListWidgetItem(icon, name));
        const auto& list = edits_.List();
        const auto preselected = std::ranges::find_if(list, [this](const TDefineModule& entry) {
            return entry.ModuleName == FTabCaption;
        });
        const int shown = preselected == list.end() ? -1 : RowOfEntry(list, static_cast<int>(preselected - list.begin()));
        ComboBox1_->setCurrentIndex(std::max(shown, 0));
        if (QListWidgetItem* selected = lstDefine_->item(row)) {
            lstDefine_->setCurrentItem(selected);
            selected->setSelected(true);
        }
    }
    // The signals were blocked while the lists were rebuilt, so what they would have triggered is
    // run once here. This may ask about unsaved stocks, because the grid is loaded again.
    ComboBox1Change();
    EnableBoardButtons();
}

void TfmSectorGatherEx::lstDefineChange() { EnableBoardButtons(); }

// A board can be renamed or deleted only when one is selected and its name is not reserved.
void TfmSectorGatherEx::EnableBoardButtons()
{
    const QList<QListWidgetItem*> selected = lstDefine_->selectedItems();
    const bool editable = !selected.isEmpty() && !IsReservedBoardName(selected.front()->text());
    btnDel_->setEnabled(editable);
    btnChange_->setEnabled(editable);
}

// Creating boards is switched off once the limit is reached. It must run after each change in the
// number of boards, when lstDefine_ has been refilled, because it counts the rows there.
void TfmSectorGatherEx::EnableNewBoard()
{
    btnAdd_->setEnabled(!TBoardLimits::Read(setup_.WebInfoFile).IsBKCount(lstDefine_->count()));
}

// A list can keep its current row after the selection is cleared, so the selection is checked
// first. The result is -1 when nothing is selected.
int TfmSectorGatherEx::SelectedBoardRow() const
{
    return lstDefine_->selectedItems().isEmpty() ? -1 : lstDefine_->currentRow();
}

void TfmSectorGatherEx::btnAddClick()
{
    if (!frmDefineModule_->Execute(QStringLiteral("新建板块"), {}, edits_.List(), -1))
        return;
    const int entry = edits_.AddBoard(frmDefineModule_->edtModuleName().text());
    // AddBoard() returns a position in edits_, while the list is selected by shown row, hence the
    // conversion.
    setDefineModuleList(RowOfEntry(edits_.List(), entry));
    EnableNewBoard();
    if (setup_.BoardsChanged)
        setup_.BoardsChanged();
}

void TfmSectorGatherEx::btnChangeClick()
{
    const int row = SelectedBoardRow();
    if (!BoardRowEditable(row, QStringLiteral("修改"), BoardMessage()))
        return;
    // The row must be converted to a position in edits_ before it is used there, and the rename
    // dialog gets both the entry and its position.
    const int entry = EntryOfRow(edits_.List(), row);
    if (!frmDefineModule_->Execute(QStringLiteral("板块改名"), edits_.List()[entry], edits_.List(), entry))
        return;
    // The board keeps its short name, and so its group file.
    edits_.RenameBoard(entry, frmDefineModule_->edtModuleName().text());
    setDefineModuleList(row);
    if (setup_.BoardsChanged)
        setup_.BoardsChanged();
}

// Deletes the selected board after a confirmation. The entry's short name has to be read before
// DeleteBoard(), while the position still refers to this board.
void TfmSectorGatherEx::btnDelClick()
{
    const int row = SelectedBoardRow();
    if (!BoardRowEditable(row, QStringLiteral("删除"), BoardMessage()))
        return;
    if (!box::IsConfirmed(Message(QStringLiteral("确认要删除吗？"), box::mbOkCancel, box::mbIconQuestion)))
        return;
    const int entry = EntryOfRow(edits_.List(), row);
    // Unsaved stocks of the deleted board go with it: saving them would write its file again.
    if (edits_.List()[entry].ShortName == loadedGroup_)
        FSectorContentChanged = false;
    edits_.DeleteBoard(entry);
    // When the deleted board was the loaded one, the flag is already cleared, so this reload
    // replaces the grid without asking to save.
    setDefineModuleList(0);
    EnableNewBoard();
    if (setup_.BoardsChanged)
        setup_.BoardsChanged();
}

// Lets the board checks and frmDefineModule_ show messages through this dialog's Message(). The
// function captures this, so it must not be called after the dialog is gone.
TBoardMessage TfmSectorGatherEx::BoardMessage() const
{
    return [this](const QString& text, int buttons, int icon) { return Message(text, buttons, icon); };
}

int TfmSectorGatherEx::Message(const QString& text, int buttons, int icon, const QString& caption) const
{
    // Without a message function the answer is idCancel, which done() takes as a wish to keep the
    // dialog open.
    return setup_.Message ? setup_.Message(text, caption, buttons, icon) : box::idCancel;
}

}  // namespace SectorQuotes
