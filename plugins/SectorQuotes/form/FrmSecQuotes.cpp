/*
 * Builds the quote form, dresses it in the theme and keeps its table in step with size, data and
 * notices. The constructor makes the widgets first, then the logic objects that refer to them, the
 * table, the notices and last the signals; each step uses what the earlier ones made. A resize
 * lays the table out at once but asks for data only after a timer, which also sets the row bar. A
 * market board without rows is asked for again a limited number of times. FChklastItem is the open
 * board that refreshes act on, and the data module's active flag holds back most work while the
 * page is not in use.
 */
#include "SectorQuotes/form/FrmSecQuotes.h"

#include "SectorQuotes/data/Boards.h"
#include "SectorQuotes/data/CPDataPackage.h"
#include "SectorQuotes/datamodule/SectorQuotesDM.h"
#include "SectorQuotes/form/detail/FormThemeValues.h"
#include "SectorQuotes/header/ColumnModel.h"
#include "SectorQuotes/header/QuoteHeader.h"
#include "SectorQuotes/infopane/InfoPaneCentres.h"
#include "SectorQuotes/mystocks/MyStockListFetch.h"
#include "SectorQuotes/mystocks/MyStockServices.h"
#include "SectorQuotes/table/CellFacts.h"
#include "SectorQuotes/table/DetailPaintBox.h"
#include "SectorQuotes/table/DrawDetail.h"
#include "SectorQuotes/tabs/Classification.h"
#include "SectorQuotes/tabs/KindMenus.h"
#include "SectorQuotes/tabs/UserModules.h"
#include "SectorQuotes/theme/BarPicture.h"
#include "SectorQuotes/theme/DataTabText.h"
#include "SectorQuotes/theme/QuoteFormTheme.h"
#include "SectorQuotes/theme/RelatedArea.h"

#include "GraphKit/hintwindow/ZorHintWindow.h"
#include "ZorControl/general/address/ZorAddressNotice.h"
#include "ZorControl/general/notice/AsynDownDataNoticeRole.h"
#include "ZorControl/general/tabs/KvtTabSet.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"
#include "classlib/IniFile.h"
#include "palettehub/ColorThemeInterface.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace SectorQuotes {
namespace {

constexpr int FrmSecQuotesLeftWidth = 30;
constexpr int FrmSecQuotesBottomHeight = 18;
constexpr int FrmSecQuotesSpaceWidth = 5;
constexpr int FrmSecQuotesRightWidth = 17;
constexpr int FrmSecQuotesScrollHeight = 18;
// Used for a key missing from the settings file, not when the file itself is missing.
constexpr int FrmSecQuotesInfoRowCount = 30;

QVBoxLayout* FrmSecQuotesColumn(QWidget* owner)
{
    // Giving the layout its owner installs it there at once, and widgets added later become
    // children of that owner. Margins and spacing are zero so that the bars and the table meet
    // without gaps.
    auto* layout = new QVBoxLayout(owner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}

QHBoxLayout* FrmSecQuotesRow(QWidget* owner)
{
    auto* layout = new QHBoxLayout(owner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}

}  // namespace

TFrmSecQuotesServices TFrmSecQuotesServices::Running()
{
    // The default set of services. createLogic moves all three out, so a set serves one form only.
    return {std::make_unique<TLocalClassification>(), std::make_unique<TStoreMyStockServices>(),
            std::make_shared<TStoreInfoPaneCentres>()};
}

TFrmSecQuotes::TFrmSecQuotes(TSectorQuotesDM& dm, TFrmSecQuotesServices services, QWidget* parent)
    : QWidget(parent)
    , dm_(dm)
{
    setObjectName(QStringLiteral("FrmSecQuotes"));
    setWindowTitle(QStringLiteral("报价 : 指数"));
    resize(1035, 578);
    // The order matters: createLogic dereferences the widgets, createTable needs the header and
    // the paint box, and the notice handlers use the table. The signals come last, so that values
    // set while building do not reach handlers too early.
    createParts();
    createLogic(services);
    createTable();
    createNotices();
    connectParts();
    // The theme comes before the tabs are made. The two flags stand for a first dressing: no cells
    // are filled again and no board is reopened, as none is open yet.
    RefreshSkin(true);
    RefreshFont(false);
    // The row counts are handed to the pane before its first tab is selected.
    GetMemoCount();
    pnl_cli_Bottom->SelectTab(TInfoPane::News);
    dataTabs_->CreateLeftTabControl();
    kindTabBar_->CreateBottomTabControl();
}

TFrmSecQuotes::~TFrmSecQuotes()
{
    // The table and the menus point into the widgets: they go first.
    FPaintBox.reset();
    menus_.reset();
    boardFinder_.reset();
    kindTabBar_.reset();
    // The tab bar and the board finder were built with a reference to these menus, so the menus go
    // after both.
    kindMenus_.reset();
}

void TFrmSecQuotes::createParts()
{
    auto* root = FrmSecQuotesColumn(this);
    auto* upper = new QWidget(this);
    auto* upperRow = FrmSecQuotesRow(upper);
    // The stretch of 1 gives the upper part all spare height, while the bottom bar keeps its fixed
    // 18.
    root->addWidget(upper, 1);

    pnl_Left = new QWidget(upper);
    pnl_Left->setFixedWidth(FrmSecQuotesLeftWidth);
    pnl_Left->setAutoFillBackground(true);
    FMiscTabs = new ZorControl::TKvtTabSet(pnl_Left);
    FMiscTabs->SetTabPosition(ZorControl::TTabPosition::tpLeft);
    FrmSecQuotesColumn(pnl_Left)->addWidget(FMiscTabs);
    upperRow->addWidget(pnl_Left);

    pnl_Client = new QWidget(upper);
    pnl_Client->setAutoFillBackground(true);
    auto* client = FrmSecQuotesColumn(pnl_Client);
    // The table area takes the spare height and the scroll bar keeps its own. createLogic later
    // adds the information pane below the two.
    client->addWidget(createGather(), 1);
    barScroll = new QScrollBar(Qt::Horizontal, pnl_Client);
    barScroll->setFixedHeight(FrmSecQuotesScrollHeight);
    // A bar of Max 100 and page size 20 whose position reaches Max - page size + 1.
    barScroll->setRange(0, BarScrollMax - BarScrollPage + 1);
    barScroll->setPageStep(BarScrollPage);
    // Without a focus policy a click on the bar leaves the focus with Edt_Temp, so the keys keep
    // working.
    barScroll->setFocusPolicy(Qt::NoFocus);
    client->addWidget(barScroll);
    upperRow->addWidget(pnl_Client, 1);

    img_Bottom = new TBarPicture(this);
    img_Bottom->setFixedHeight(FrmSecQuotesBottomHeight);
    SetPanelColor(*img_Bottom, ZorControl::clBlack);
    auto* bottomRow = FrmSecQuotesRow(img_Bottom);
    bottomRow->addSpacing(FrmSecQuotesSpaceWidth);
    TsBottom = new ZorControl::TKvtTabSet(img_Bottom);
    TsBottom->SetTabWidth(0);
    TsBottom->SetStartMargin(0);
    TsBottom->SetEndMargin(0);
    bottomRow->addWidget(TsBottom, 1);
    // A resize of the tab strip comes to eventFilter, which lays the kind tabs out again.
    TsBottom->installEventFilter(this);
    root->addWidget(img_Bottom);

    // Placed outside the visible area: it holds the focus so that every key
    // reaches the form.
    Edt_Temp = new QLineEdit(this);
    // Read-only, since the edit serves to catch keys and not to hold text. The filter below passes
    // each key press to FormKeyDown.
    Edt_Temp->setReadOnly(true);
    Edt_Temp->setGeometry(-200, -200, 10, 10);
    Edt_Temp->installEventFilter(this);

    // All three timers fire once per start. Starting one that is still running begins its wait
    // anew, and tableResized relies on this to turn a series of resizes into one request.
    tmrFirstShow = new QTimer(this);
    tmrFirstShow->setInterval(FirstShowDelay);
    tmrFirstShow->setSingleShot(true);
    tmr_ReSize = new QTimer(this);
    tmr_ReSize->setInterval(ResizeDelay);
    tmr_ReSize->setSingleShot(true);
    emptyBoardTimer_ = new QTimer(this);
    emptyBoardTimer_->setInterval(EmptyBoardDelay);
    emptyBoardTimer_->setSingleShot(true);
}

QWidget* TFrmSecQuotes::createGather()
{
    auto* gather = new QWidget(pnl_Client);
    auto* column = FrmSecQuotesColumn(gather);
    img_Top = new TBarPicture(gather);
    img_Top->setFixedHeight(TQuoteFormFonts::DesignTopBarHeight);
    SetPanelColor(*img_Top, ZorControl::clBlack);
    // The header is a plain child of the top bar, without a layout. Its width comes from
    // fitHeaderWidth and its height from RefreshFont, so both must be kept up when sizes or fonts
    // change.
    dxGrid = new TQuoteHeader(img_Top);
    column->addWidget(img_Top);

    auto* body = new QWidget(gather);
    auto* bodyRow = FrmSecQuotesRow(body);
    pnl_Data = new TDetailPaintBox(body);
    // Without tracking Qt reports moves only while a button is down, and FormMouseMove would miss
    // the mouse passing over the rows.
    pnl_Data->setMouseTracking(true);
    pnl_Data->installEventFilter(this);
    bodyRow->addWidget(pnl_Data, 1);
    pnl_Right = new QWidget(body);
    pnl_Right->setFixedWidth(FrmSecQuotesRightWidth);
    pnl_Right->setAutoFillBackground(true);
    sbarRight = new QScrollBar(Qt::Vertical, pnl_Right);
    // A starting value only; tmr_ReSizeTimer sets the page step to the number of rows shown.
    sbarRight->setPageStep(1);
    sbarRight->setFocusPolicy(Qt::NoFocus);
    FrmSecQuotesColumn(pnl_Right)->addWidget(sbarRight);
    bodyRow->addWidget(pnl_Right);
    column->addWidget(body, 1);
    return gather;
}

void TFrmSecQuotes::createLogic(TFrmSecQuotesServices& services)
{
    // These two are stored first because objects made below keep to them by reference: the kind
    // menus use the tables, and the my-stock command and fetch objects use the services.
    tables_ = std::move(services.Tables);
    myStockServices_ = std::move(services.MyStocks);
    // The pane must exist before the theme, whose parts include its title, its tabs and its two
    // side panels.
    pnl_cli_Bottom = new TInfoPane(static_cast<TInfoPaneHost&>(*this), std::move(services.InfoCentres), pnl_Client);
    pnl_cli_Bottom->setFixedHeight(TInfoPane::PaneHeight);
    // Hidden at the start; a click on a user sector board shows it, in FormMouseDown.
    pnl_cli_Bottom->setVisible(false);
    // The cast holds because createParts gave pnl_Client a QVBoxLayout. A change of layout there
    // must be made here too.
    static_cast<QVBoxLayout*>(pnl_Client->layout())->addWidget(pnl_cli_Bottom);

    columnModel_ = std::make_unique<TQuoteColumnModel>();
    theme_ = std::make_unique<TQuoteFormTheme>(TQuoteFormThemeParts{
        pnl_Client, pnl_Left, img_Top, pnl_cli_Bottom->pnl_title, pnl_Right, sbarRight, img_Top, img_Bottom, dxGrid,
        FMiscTabs, TsBottom, pnl_cli_Bottom->kvttbst_info, pnl_cli_Bottom->FPanelRelaLeft,
        pnl_cli_Bottom->FPanelRelaRight});
    InstallDataTabText(*FMiscTabs);
    // Choosing an item in a kind menu ends in MIClick, the same way in that reopenCurrentBoard
    // uses.
    kindMenus_ = std::make_unique<TKindMenus>(*tables_, this, [this](QAction& item) { MIClick(&item); },
                                              UserModuleFile());
    kindTabBar_ = std::make_unique<TKindTabBar>(*TsBottom, *kindMenus_, static_cast<TKindTabBarHost&>(*this));
    boardFinder_ = std::make_unique<TBoardFinder>(*kindMenus_, static_cast<TBoardFinderHost&>(*this));
    dataTabs_ = std::make_unique<TDataTabs>(*FMiscTabs, static_cast<TDataTabHost&>(*this));
    myStocks_ = std::make_unique<TMyStockCommands>(*myStockServices_);
    myStockListFetch_ = std::make_unique<TMyStockListFetch>(*myStockServices_);
    menus_ = std::make_unique<TQuoteContextMenus>(static_cast<TQuoteMenuHost&>(*this), this);
    // The header's sort is given the data tabs' per-kind states, so dataTabs_ has to be made
    // before it.
    headerSort_ = std::make_unique<THeaderSort>(*dxGrid, *columnModel_, dataTabs_->PublicVars(), dm_.CPDataPackage(),
                                                static_cast<THeaderSortHost&>(*this));
    hintWindow_ = std::make_unique<GraphKit::TZorHintWindow>();
}

// The table paints on pnl_Data under the header, which is only its column header.
void TFrmSecQuotes::createTable()
{
    dxGrid->SetDefaultRowHeight(TQuoteHeader::DesignRowHeight);
    dxGrid->ClearSortState();
    // The table gets the paint box, the header and the package by reference. All three must
    // outlive it, which is why the destructor drops the table first.
    FPaintBox = std::make_unique<TDrawDetail>(*pnl_Data, *dxGrid, dm_.CPDataPackage(),
                                              MakeStoreCellFacts(&dm_.DataFiles()));
    FPaintBox->SetDrawingForm(this);
    FPaintBox->SetDataModule(&dm_);
    FPaintBox->SetTreeList(dxGrid);
    FPaintBox->SetMarginLeft(0);
    FPaintBox->SetMarginRight(0);
    FPaintBox->SetTitleHeight(0);
    // The table calls back when its data is set. AfterSetData then lets the list fetch look at it
    // and, if that reports a board opened, loads the information pane.
    FPaintBox->SetAfterSetData([this] { AfterSetData(); });
    FPaintBox->SetMineImage(MinePicture());
}

void TFrmSecQuotes::createNotices()
{
    // Builds one notice role for a key and a handler method. It becomes active last, when key and
    // handler are both in place. The sender and number that come with a change are dropped, so
    // handlers must look up the state they need.
    const auto notice = [this](ZorCommandKey::TChangeKey key, void (TFrmSecQuotes::*handler)()) {
        auto role = std::make_unique<ZorControl::TAsynDownDataNoticeRole>();
        role->SetChangeKey(key);
        role->SetOnDataChange([this, handler](QObject*, qint32) { (this->*handler)(); });
        role->SetActive(true);
        return role;
    };
    // The roles are kept in members because their handlers capture this form; they must not live
    // longer than it does.
    HQ_Reflush = notice(ZorCommandKey::CKTypeOk, &TFrmSecQuotes::HQ_ReflushDataChange);
    Notice_Mine = notice(ZorCommandKey::CKPriceMine, &TFrmSecQuotes::Notice_MineDataChange);
    HQ_CSH = notice(ZorCommandKey::CKCSH, &TFrmSecQuotes::HQ_CSHDataChange);
    Notice_MyStockList = notice(ZorCommandKey::CKMyStock, &TFrmSecQuotes::Notice_MyStockListDataChange);

    ZorAddressNotice1 = std::make_shared<ZorControl::TZorAddressNotice>();
    // Only the address being left is passed on, as addressChanged looks for the pages it opened
    // and not for the new one.
    ZorAddressNotice1->SetOnChanged([this](int from, int) { addressChanged(from); });
    ZorAddressNotice1->SetActive(true);
}

void TFrmSecQuotes::connectParts()
{
    connect(barScroll, &QScrollBar::valueChanged, this, [this] { barScrollChange(); });
    connect(sbarRight, &QScrollBar::valueChanged, this, [this] { sbarRightChange(); });
    connect(tmrFirstShow, &QTimer::timeout, this, [this] { tmrFirstShowTimer(); });
    connect(tmr_ReSize, &QTimer::timeout, this, [this] { tmr_ReSizeTimer(); });
    connect(emptyBoardTimer_, &QTimer::timeout, this, [this] { emptyBoardTimer(); });
    // The header asks for the connection state when it needs it instead of holding a copy that
    // could go stale.
    dxGrid->SetOnlineQuery([this] { return Online(); });
    dxGrid->SetOnColumnClick([this](int column) { ColumnClick(column); });
    // The table keeps its own column widths, so they are read from the header again before the
    // redraw; otherwise cells would be drawn under the wrong captions.
    dxGrid->SetOnHeaderMoved([this] {
        FPaintBox->InitColsWidth(*dxGrid);
        FPaintBox->ReDraw();
    });
    // New widths change how far a given bar position reaches, so the header's left edge is worked
    // out again from the unmoved bar before the table is drawn.
    dxGrid->SetOnChangedColumnsWidth([this] {
        FPaintBox->InitColsWidth(*dxGrid);
        barScrollChange();
        FPaintBox->ReDraw();
    });
}

// "MyStockInfo.txt" of the work configuration folder sets how many items the
// information lists fill; without it they fill none.
void TFrmSecQuotes::GetMemoCount()
{
    // Without the path service or the file the method returns early, and neither the member nor
    // the pane is touched.
    const auto paths = ZorPlugInterface::SysWorkDataPath.get();
    if (!paths)
        return;
    const QString file = paths->GetSysWorkConfigPath() + QStringLiteral("MyStockInfo.txt");
    if (!QFileInfo::exists(file))
        return;
    const classlib::IniFile ini(file);
    const auto count = [&ini](const char* key) {
        return ini.readInteger(QStringLiteral("MyStock"), QString::fromLatin1(key), FrmSecQuotesInfoRowCount);
    };
    // The values go in by position, so the order of the four keys must match the order of the
    // fields.
    rowCounts_ = {count("HYXW"), count("GGXW"), count("GG"), count("YB")};
    pnl_cli_Bottom->SetRowCounts(rowCounts_);
}

void TFrmSecQuotes::Init()
{
    kindTabBar_->CreateBottomTabControl();
}

// A picture of the theme that does not decode leaves the form as it was.
void TFrmSecQuotes::RefreshSkin(bool firstCall)
{
    try {
        // If this throws, the method logs the error and returns before any colour or picture below
        // is handed on, so the table and the menus keep what they had. Only std::exception is
        // caught.
        theme_->RefreshSkin(firstCall);
    } catch (const std::exception& error) {
        ZorPlugInterface::WriteDebug(QStringLiteral("SectorQuotes.bpl->fFrmSecQuotes->RefreshSkin 发生错误!错误信息: ")
                                     + QString::fromUtf8(error.what()));
        return;
    }
    const TQuoteFormColors& colors = theme_->Colors();
    const TQuoteFormPictures& pictures = theme_->Pictures();
    kindTabBar_->SetBackgrounds(pictures.KindSel, pictures.KindUnSel);
    menus_->SetSeparationLine(ZorControl::colorOf(colors.SeparationLine));
    pnl_cli_Bottom->UpdatPanelRelaInfoColor(pictures.ScrBarBK, colors.LowLight);
    pnl_cli_Bottom->SetSystemImages(SystemImages(pictures));
    // From here on the table gets its share of the theme. It keeps its own settings, so a new
    // theme value used in the cells has to be passed on here as well.
    FPaintBox->SetGroupColor(colors.GroupColor);
    FPaintBox->SetStarImage(pictures.Star);
    FPaintBox->SetInfoImage(pictures.Info);
    FPaintBox->SetSelectRowBack(pictures.SelectLineBk);
    FPaintBox->SetColors(DetailColorsOf(colors));
    SetPanelColor(*pnl_Data, colors.LowLight);
    // The table takes its cells' text colours when it fills them and shows a
    // frame painted before: on a theme change it fills and paints again now,
    // as the market may send nothing that would make it.
    if (!firstCall)
        FPaintBox->DrawCell();
}

void TFrmSecQuotes::RefreshFont(bool repaint)
{
    theme_->RefreshFont();
    const TQuoteFormFonts& fonts = theme_->Fonts();
    // Bar and header get the same height one after the other, since no layout links them.
    img_Top->setFixedHeight(fonts.TopBarHeight);
    dxGrid->setFixedHeight(fonts.TopBarHeight);
    // Both the theme service and its font set may be absent. The table then still gets the content
    // font and the row height below.
    if (const auto theme = palettehub::ColorThemeServices.get())
        if (const auto set = theme->GetCurFontSet())
            ApplyTableFonts(*FPaintBox, *set);
    FPaintBox->SetFont(&fonts.Content);
    pnl_Data->setFont(fonts.Content);
    FPaintBox->SetRowHeight(fonts.RowHeight);
    theme_->StretchBars();
    // A new row height changes how many rows fit, so the open board is opened again. The
    // constructor passes false, and with no open board there is only the redraw.
    if (repaint && FChklastItem)
        MIClick(FChklastItem);
    FPaintBox->ReDraw();
}

QString TFrmSecQuotes::GridPath() const
{
    const auto paths = ZorPlugInterface::SysWorkDataPath.get();
    // Without the path service the result is an empty string, not a relative folder, so callers
    // have to expect that.
    return paths ? paths->GetSysWorkDataPath() + QStringLiteral("SecuData/Grid/") : QString();
}

QRect TFrmSecQuotes::CalcCanves() const
{
    // The rectangle starts at 0, 0 because the table draws in the paint box's own coordinates.
    return QRect(0, 0, pnl_Data->width(), pnl_Data->height());
}

void TFrmSecQuotes::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The kind tabs are laid out again a moment after each showing, when the timer fires.
    tmrFirstShow->start();
    // A page entered before the main window showed could not take the focus then.
    Edt_Temp->setFocus();
    // Offline no sorting is offered, as RefuseOffline tells the user. A sort left from before is
    // dropped in both places, the header's mark and the data module's flag, so that the two agree.
    if (Online())
        return;
    dxGrid->ClearSortState();
    dm_.SetFSorted(false);
}

void TFrmSecQuotes::tmrFirstShowTimer()
{
    kindTabBar_->Layout();
}

void TFrmSecQuotes::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The tabs stand along the left edge, so what the control calls their height runs across the
    // panel and equals its width.
    FMiscTabs->SetTabHeight(pnl_Left->width());
}

// The paint box follows the form through the layouts; the table follows the
// paint box, and the servers are asked for its new page once the sizes settle.
void TFrmSecQuotes::tableResized()
{
    // While the page is inactive a resize changes nothing here.
    if (!dm_.GetActiveed())
        return;
    // The rectangle, columns and row count have to be right before the redraw. The user sees the
    // new size at once, while the timer below starts anew with each resize, so dragging the
    // window's edge leads to one request after the last one.
    layoutTable();
    FPaintBox->SetDrawWidth(pnl_Data->width());
    FPaintBox->ReDraw();
    tmr_ReSize->start();
    pnl_cli_Bottom->InitBottonAir();
}

// The table's rectangle, buffer and columns follow the paint box.
void TFrmSecQuotes::layoutTable()
{
    // CalcRecordCount comes after the new rectangle, so that the capacity belongs to the new size.
    FPaintBox->SetDrawBoundRect(CalcCanves());
    fitHeaderWidth();
    FPaintBox->InitColsWidth(*dxGrid);
    const int capacity = FPaintBox->CalcRecordCount();
    TCPDataPackage& package = dm_.CPDataPackage();
    // The package's row buffer changes length only when another number of rows fits; a resize by a
    // few pixels usually leaves it alone.
    if (capacity != package.DrawMaxRow())
        package.SetRecordLength(capacity);
    // The server's sorted pages are as long as the table; only a change of
    // data tab set this before, so a board's first sorted page asked for no rows.
    package.PublicVar().DefRowCount = capacity;
    theme_->StretchBars();
}

void TFrmSecQuotes::fitHeaderWidth()
{
    // The header is never wider than the paint box or than its captioned columns. With a box of
    // 800, columns of 1200 give 800 and columns of 500 give 500. A negative result becomes 0.
    dxGrid->setFixedWidth(std::max(0, std::min(pnl_Data->width(), dxGrid->VisibleCaptionedWidth())));
}

void TFrmSecQuotes::tmr_ReSizeTimer()
{
    // emptyBoardTimer calls this method directly, so a run still waiting is cancelled here and the
    // same page is not asked for twice.
    tmr_ReSize->stop();
    if (!dm_.GetActiveed())
        return;
    const int capacity = FPaintBox->CalcRecordCount();
    // Asks for the current board with as many rows as fit now. The rest of the method sets the row
    // bar from what the package holds at this moment.
    dm_.SendGridCommand(FPaintBox->ParentBorderID(), FPaintBox->BorderId(), capacity, 1);
    TCPDataPackage& package = dm_.CPDataPackage();
    const TSecQuotesDataType kind = package.GetDataType();
    // For these three kinds the place in the list comes from FromPos, which counts from 1 while
    // the bar counts from 0: FromPos 21 puts the bar at 20. The other kinds use the stored
    // RightBarPos.
    const bool serverPaged = kind == cdtHQ || kind == cdtBig || kind == cdtDDE;
    const int position = serverPaged ? package.FromPos() - 1 : package.PublicVar().RightBarPos;
    const int shownRows = FPaintBox->RecordCount();
    // The maximum is at least one page, so the range below cannot turn negative. With room for 20
    // rows, a list of 100 gives 0 to 80 and a list of 5 gives 0 to 0, a bar that does not move.
    rowBarMax_ = std::max(package.GetRightBarMax(), capacity);
    // The bar's position is the list position of the page's first row: it
    // reaches the list's length less one page.
    const QSignalBlocker silent(sbarRight);
    // With signals on, the new range or value would run sbarRightChange, which overwrites
    // RightBarPos and calls Wheel although the user has not scrolled.
    sbarRight->setRange(0, rowBarMax_ - capacity);
    // A count outside 1 to 32767 falls back to 1, so an empty table still leaves a page step that
    // moves the bar.
    sbarRight->setPageStep(shownRows >= 1 && shownRows <= 32767 ? shownRows : 1);
    sbarRight->setValue(position);
}

// The user's own lists may be empty; a market board is empty only until its members arrive.
void TFrmSecQuotes::watchEmptyBoard()
{
    const int board = FPaintBox->BorderId();
    // Three cases end the watch: a list that may rightly be empty, rows that have arrived, and
    // used-up retries. The last keeps a board that stays empty from being asked for forever.
    if (IsHeldListBoard(board) || dm_.CPDataPackage().GetRightBarMax() != 0
        || emptyBoardTries_ >= EmptyBoardRetries)
        return;
    emptyBoardTimer_->start();
}

void TFrmSecQuotes::Leave()
{
    // Both timers end in requests for the board, so they are stopped before the page is left.
    tmr_ReSize->stop();
    emptyBoardTimer_->stop();
}

bool TFrmSecQuotes::EmptyBoardRetryPending() const
{
    return emptyBoardTimer_->isActive();
}

void TFrmSecQuotes::emptyBoardTimer()
{
    if (!FChklastItem || !dm_.GetActiveed())
        return;
    // The try is counted before asking again. This timer, tmr_ReSizeTimer and watchEmptyBoard form
    // a loop: each round sends one request, and watchEmptyBoard starts the next only while the
    // board is still empty and tries remain.
    ++emptyBoardTries_;
    tmr_ReSizeTimer();
    FPaintBox->ReDraw();
    watchEmptyBoard();
}

void TFrmSecQuotes::HQ_CSHDataChange()
{
    // The board is asked for again from its first row number 1, with its id taken from the chosen
    // menu item. Without an item or while inactive nothing is sent.
    if (FChklastItem && dm_.GetActiveed())
        dm_.SendGridCommand(FPaintBox->ParentBorderID(), ItemTag(*FChklastItem), FPaintBox->CalcRecordCount(), 1);
}

void TFrmSecQuotes::HQ_ReflushDataChange()
{
    // Only draws; no request goes out from here.
    FPaintBox->ReDraw();
}

void TFrmSecQuotes::Notice_MineDataChange()
{
    if (dm_.GetActiveed())
        FPaintBox->ReDraw();
}

void TFrmSecQuotes::Notice_MyStockListDataChange()
{
    // The fetch object hears of the change first, then the notice is switched off, then the board
    // is opened again. The reopening therefore runs with this notice inactive, and the handler
    // does not answer further changes until it is made active again.
    myStockListFetch_->OnMyStockListChange();
    Notice_MyStockList->SetActive(false);
    reopenCurrentBoard();
}

void TFrmSecQuotes::reopenCurrentBoard()
{
    // Shared by delete, drag reorder and the list notice: each changes a list behind the table,
    // and choosing the same item again loads it anew. It does nothing before a board has been
    // chosen.
    if (FChklastItem)
        MIClick(FChklastItem);
}

void TFrmSecQuotes::addressChanged(int fromAddressNo)
{
    constexpr int FinanceStatisticsPages = 2045;
    if (fromAddressNo != FinanceStatisticsPages)
        return;
    // The -1 means that no page is to be entered, so this only closes the page noted in PrePage.
    // Resetting PrePage afterwards makes a second notice harmless, since -1 matches no page.
    GetUserInfo(PrePage, -1);
    PrePage = -1;
}

void TFrmSecQuotes::GetUserInfo(int prePage, int newPage)
{
    const auto addresses = ZorPlugInterface::AddressServices.get();
    if (!addresses)
        return;
    const QString pages[] = {QStringLiteral("财务"), QStringLiteral("统计")};
    // Pages are numbered from 1 and the array from 0. Calling with 1 and 2 leaves 财务 and then
    // enters 统计; other numbers skip their half. The old page is left first, and only if the
    // address service knows it.
    if (prePage == 1 || prePage == 2)
        if (const auto page = addresses->GetAddressItemByName(pages[prePage - 1], 1))
            page->LeaveAddress();
    if (newPage == 1 || newPage == 2)
        addresses->EnterAddressByName(pages[newPage - 1], QString());
}

}  // namespace SectorQuotes
