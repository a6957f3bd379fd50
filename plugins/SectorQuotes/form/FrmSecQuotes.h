#pragma once

#include "SectorQuotes/formrules/HeaderSort.h"
#include "SectorQuotes/infopane/InfoPane.h"
#include "SectorQuotes/mystocks/MyStockCommands.h"
#include "SectorQuotes/mystocks/QuoteContextMenus.h"
#include "SectorQuotes/table/DetailHost.h"
#include "SectorQuotes/tabs/BoardFinder.h"
#include "SectorQuotes/tabs/DataTabs.h"
#include "SectorQuotes/tabs/KindTabBar.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class QAction;
class QLineEdit;
class QMenu;
class QScrollBar;
class QTimer;

namespace GraphKit {
class TZorHintWindow;
}
namespace ZorControl {
class TAsynDownDataNoticeRole;
class TKvtTabSet;
class TZorAddressNotice;
}  // namespace ZorControl

namespace SectorQuotes {

class TBarPicture;
class TClassificationTables;
class TDetailPaintBox;
class TDrawDetail;
class TKindMenus;
class TMyStockListFetch;
class TMyStockServices;
class TQuoteColumnModel;
class TQuoteFormTheme;
class TQuoteHeader;
class TSectorQuotesDM;

// What the form reads and writes outside the package; the defaults are the
// running terminal's.
struct TFrmSecQuotesServices {
    std::unique_ptr<TClassificationTables> Tables;
    std::unique_ptr<TMyStockServices> MyStocks;
    std::shared_ptr<TInfoPaneCentres> InfoCentres;

    static TFrmSecQuotesServices Running();
};

// The categorised quote window's form: one board of the kind menus as a
// paged, sortable owner-drawn table under a two-band header, with the data
// tabs at the left, the kind tabs at the bottom and, for the my-stock
// boards, the information pane under the table. Every change of board ends
// in MIClick. Main thread only.
class TFrmSecQuotes final : public QWidget,
                                                private TDetailHost,
                                                private TDataTabHost,
                                                private TBoardFinderHost,
                                                private TKindTabBarHost,
                                                private TQuoteMenuHost,
                                                private TInfoPaneHost,
                                                private THeaderSortHost {
public:
    // The interval of the resize timer that restarts the page after a burst of resizes.
    static constexpr int ResizeDelay = 50;
    static constexpr int FirstShowDelay = 200;
    // A market board found empty asks again at this interval, at most
    // EmptyBoardRetries times: its members reach the terminal some time after
    // the login, when the first page may already be open.
    static constexpr int EmptyBoardDelay = 1000;
    static constexpr int EmptyBoardRetries = 30;
    // The column scroll bar's range as the columns' offset reads it.
    static constexpr int BarScrollMax = 100;
    static constexpr int BarScrollPage = 20;

    // dm must outlive the form.
    TFrmSecQuotes(TSectorQuotesDM& dm, TFrmSecQuotesServices services, QWidget* parent = nullptr);
    ~TFrmSecQuotes() override;

    // --- Page entry ---
    // Rebuilds the kind tabs and their menus.
    void Init();
    // Makes a code the table's focused one; an empty code changes nothing.
    void SetCurCodeStr(const QString& code);
    // Forgets the current board item (the menus it was in may be rebuilt).
    void SetFChklastItem();
    // The entry of the page "分类报价" with its parameter: the data tab, then the board.
    void InEnterAddress(const QString& param);
    // A board caption, optionally with the information tab and a ranking number.
    void ItemClick(const QString& param);
    // Finds and opens a board by caption ("905" in front: among the industries only).
    void SetTabCaption(const QString& value);
    void BKClick(int tag);
    void SetDDEPage();
    void SetIsAddrEnter(bool value) { IsAddrEnter = value; }
    bool GetIsAddrEnter() const { return IsAddrEnter; }
    // The focus goes to the hidden edit that previews every key.
    void FocusEdit();
    // The page was left: nothing more is asked of the servers.
    void Leave();

    // --- Board change ---
    // Opens the board of a menu item; items with sub-items do nothing.
    void MIClick(QAction* item);
    void CreateAndEditGridHeader(const QAction& item);

    // --- Theme ---
    // Reads the colour theme again; unless firstCall (the form's creation) the
    // table is filled and painted again in the new colours at once.
    void RefreshSkin(bool firstCall);
    void RefreshFont(bool repaint);

    // --- User-behaviour records of the finance and statistics pages ---
    void GetUserInfo(int prePage, int newPage);

    // --- State, for the window and the tests ---
    TDrawDetail& Table() { return *FPaintBox; }
    TQuoteHeader& Header() { return *dxGrid; }
    const TQuoteColumnModel& ColumnModel() const { return *columnModel_; }
    TDataTabs& DataTabs() { return *dataTabs_; }
    TKindMenus& KindMenus() { return *kindMenus_; }
    TInfoPane& InfoPane() { return *pnl_cli_Bottom; }
    ZorControl::TKvtTabSet& KindTabs() { return *TsBottom; }
    ZorControl::TKvtTabSet& MiscTabs() { return *FMiscTabs; }
    QScrollBar& RowScrollBar() { return *sbarRight; }
    QScrollBar& ColumnScrollBar() { return *barScroll; }
    TDetailPaintBox& PaintBox() { return *pnl_Data; }
    const TQuoteContextMenus& ContextMenus() const { return *menus_; }
    QAction* CheckedItem() const { return FChklastItem; }
    const QString& TabCaption() const { return FTabCaption; }
    int ItemId() const { return FItemId; }
    int KindTabIndex() const { return FTabIndex; }
    bool IsMyStock() const { return FIsMyStock; }
    bool MiClickPending() const { return FMiClick; }
    // The context menu a right press shows now; nullptr for none.
    QMenu* ContextMenu() const { return contextMenu_; }
    int GetPrePage() const { return PrePage; }
    void SetPrePage(int value) { PrePage = value; }
    const TInfoRowCounts& InfoRowCounts() const { return rowCounts_; }
    // A market board found empty is asked for again soon.
    bool EmptyBoardRetryPending() const;

    // --- Input (the form previews every key) ---
    void FormKeyDown(int key, Qt::KeyboardModifiers shift);
    void FormMouseDown(Qt::MouseButton button, bool doubleClick, QPoint at);
    void FormMouseMove(Qt::MouseButtons buttons, QPoint at);
    void FormMouseUp(QPoint at);
    void FormMouseWheel(int delta);
    void ColumnClick(int column);
    void barScrollChange();
    void sbarRightChange();
    // The resize timer's step: the page again for the new size and the row bar's range.
    void tmr_ReSizeTimer();
    // The step of the empty-board timer: the page again while the board has no codes.
    void emptyBoardTimer();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Creation.
    void createParts();
    QWidget* createGather();
    void createNotices();
    void createLogic(TFrmSecQuotesServices& services);
    void createTable();
    void connectParts();
    void GetMemoCount();

    // Board change steps.
    void openBoard(QAction& item);
    void applyBoardSort(const QAction& item, const QAction& group, const QString& boardFileName);
    void ChangeToolBar(int pid, int tag);
    void startPage(int pid, int tag);
    void watchEmptyBoard();
    void layoutTable();
    void tableResized();
    void fitHeaderWidth();
    int nameColumnWidth(int tag, int parentTag) const;
    QString GridPath() const;
    QRect CalcCanves() const;
    void saveKindState();
    void saveKindStateOfTable();
    void setRowBarSilently(int position);

    // Notices and timers.
    void HQ_CSHDataChange();
    void HQ_ReflushDataChange();
    void Notice_MineDataChange();
    void Notice_MyStockListDataChange();
    void AfterSetData();
    void addressChanged(int fromAddressNo);
    void tmrFirstShowTimer();
    void reopenCurrentBoard();

    // Mouse and menus.
    TMyStockBoard currentMyStockBoard() const;

    // TDetailHost
    QString CurrentTabCaption() const override { return FTabCaption; }
    TScrollBarState HorzScrollBar() const override;
    void SetHorzScrollPosition(int position, bool notify) override;
    int HeaderScrollRange() const override;
    void SetHeaderLeft(int left) override;
    int VertScrollPosition() const override;
    void SetVertScrollPosition(int position) override;
    void ShowTableHint(const QString& text, QPoint at) override;
    void HideTableHint() override;
    bool TableHintShown() const override;
    // TDataTabHost
    TCPDataPackage& Package() override;
    int TableRowCapacity() override;
    void SetTableDataKind(int kind) override;
    void ClearHeaderSortMark() override;
    void ClearDataModuleSorted() override;
    void ReopenBoard(const QString& caption) override { SetTabCaption(caption); }
    void ReapplyHorizontalScroll() override { barScrollChange(); }
    // TBoardFinderHost
    void SetTabIndex(int index) override;
    void SetCurrentKindIndex(int index) override { FTabIndex = index; }
    void OpenItem(QAction& item) override { MIClick(&item); }
    void KindOpenedByCaption() override;
    bool CurrentCodeIsShenzhenFund() override;
    void BeforeL2PickOpens() override;
    // TKindTabBarHost
    int CurrentKindIndex() override { return FTabIndex; }
    void ResetHorizontalScroll() override;
    // TQuoteMenuHost
    QString FocusedCode() override;
    std::optional<QString> CurrentBoardCaption() override;
    QString ModuleFile() override;
    void AddFocusedToGroup(const QString& group) override;
    void DeleteStock() override;
    void EditMark() override;
    void OpenDepthF9() override;
    void OpenF10() override;
    // TInfoPaneHost
    bool CodeListIsEmpty() override;
    // THeaderSortHost
    bool Online() override;
    void RefuseOffline() override;
    void ClearSortLists() override;
    void SetDataModuleSorted(bool value) override;
    void SetLocalSort(bool value) override;
    void SetRowBarSilently(int position) override { setRowBarSilently(position); }

    TSectorQuotesDM& dm_;

    // Parts, in the window's order.
    QWidget* pnl_Left = nullptr;
    ZorControl::TKvtTabSet* FMiscTabs = nullptr;
    TBarPicture* img_Bottom = nullptr;  // the kind-tab bar, its picture behind the tabs
    ZorControl::TKvtTabSet* TsBottom = nullptr;
    QWidget* pnl_Client = nullptr;
    TBarPicture* img_Top = nullptr;  // the header bar, its picture behind the header
    TQuoteHeader* dxGrid = nullptr;
    QWidget* pnl_Right = nullptr;
    QScrollBar* sbarRight = nullptr;
    TDetailPaintBox* pnl_Data = nullptr;
    QScrollBar* barScroll = nullptr;
    TInfoPane* pnl_cli_Bottom = nullptr;
    QLineEdit* Edt_Temp = nullptr;
    QTimer* tmrFirstShow = nullptr;
    QTimer* tmr_ReSize = nullptr;
    QTimer* emptyBoardTimer_ = nullptr;

    std::unique_ptr<TClassificationTables> tables_;
    std::unique_ptr<TMyStockServices> myStockServices_;
    std::unique_ptr<TQuoteColumnModel> columnModel_;
    std::unique_ptr<TQuoteFormTheme> theme_;
    std::unique_ptr<TKindMenus> kindMenus_;
    std::unique_ptr<TKindTabBar> kindTabBar_;
    std::unique_ptr<TBoardFinder> boardFinder_;
    std::unique_ptr<TDataTabs> dataTabs_;
    std::unique_ptr<TMyStockCommands> myStocks_;
    std::unique_ptr<TMyStockListFetch> myStockListFetch_;
    std::unique_ptr<TQuoteContextMenus> menus_;
    std::unique_ptr<TDrawDetail> FPaintBox;
    std::unique_ptr<THeaderSort> headerSort_;
    std::unique_ptr<GraphKit::TZorHintWindow> hintWindow_;

    std::unique_ptr<ZorControl::TAsynDownDataNoticeRole> HQ_Reflush;
    std::unique_ptr<ZorControl::TAsynDownDataNoticeRole> Notice_Mine;
    std::unique_ptr<ZorControl::TAsynDownDataNoticeRole> HQ_CSH;
    std::unique_ptr<ZorControl::TAsynDownDataNoticeRole> Notice_MyStockList;
    std::shared_ptr<ZorControl::TZorAddressNotice> ZorAddressNotice1;

    int FTabIndex = -1;
    int FItemId = 0;
    QString FTabCaption;
    QPointer<QAction> FChklastItem;
    bool FIsMyStock = false;
    bool FMiClick = false;
    bool FssLeft = false;
    bool IsAddrEnter = false;
    int PrePage = -1;
    int rowBarMax_ = 100;  // the row bar's maximum in list rows
    int emptyBoardTries_ = 0;
    int wheelDelta_ = 0;  // eighths of a degree not yet turned into a step
    TInfoRowCounts rowCounts_;
    QMenu* contextMenu_ = nullptr;
};

}  // namespace SectorQuotes
