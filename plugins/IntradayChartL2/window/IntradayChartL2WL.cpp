/*
 * Puts the chart window together and passes its events on. The constructor makes the parts first,
 * then the objects that work on them, hooking the parts' callbacks along the way, and watches the
 * main panel last, when the handlers it needs exist. At run time events take two ways: parts call
 * their hooked handlers, which forward to the object in charge, while eventFilter sees the raw
 * events of watched parts and turns them into layout, clicks and dock button updates. Events sent
 * to the window itself go to notices_ first. The destructor unhooks the filters before it takes
 * the objects down.
 */
#include "IntradayChartL2/window/IntradayChartL2WL.h"

#include "IntradayChartL2/parts/detail/FormGuard.h"

#include "IntradayChartL2/commands/ShortcutCommands.h"
#include "IntradayChartL2/notices/ChartNotices.h"
#include "IntradayChartL2/notices/ChartSecurity.h"
#include "IntradayChartL2/notices/CoalescingTimer.h"
#include "IntradayChartL2/notices/QuoteRequests.h"
#include "IntradayChartL2/package/detail/PageSteps.h"
#include "IntradayChartL2/drawtool/DrawLineTool.h"
#include "IntradayChartL2/rangestat/AreaStatWindow.h"
#include "IntradayChartL2/rangestat/RangeStat.h"
#include "IntradayChartL2/window/ChartDocks.h"
#include "IntradayChartL2/window/ChartKeys.h"
#include "IntradayChartL2/fly/FloatingWindow.h"
#include "IntradayChartL2/fly/FlyWindowMakers.h"
#include "IntradayChartL2/window/ChartEvents.h"
#include "IntradayChartL2/window/ChartMenu.h"
#include "IntradayChartL2/window/ChartWindowParts.h"
#include "IntradayChartL2/saver/SaveAndEmptyHisData.h"
#include "IntradayChartL2/shortline/ShortLineList.h"
#include "IntradayChartL2/shortline/ShortLineQueue.h"
#include "IntradayChartL2/shortline/ShortLineSettings.h"
#include "IntradayChartL2/theme/ChartTheme.h"
#include "IntradayChartL2/window/CodeChange.h"
#include "IntradayChartL2/window/IndicatorTabs.h"
#include "IntradayChartL2/window/IntradayOverlays.h"
#include "IntradayChartL2/window/MinuteTabLists.h"
#include "IntradayChartL2/window/CompositeTabGroups.h"
#include "IntradayChartL2/window/InfoDownloads.h"
#include "IntradayChartL2/window/InfoStrip.h"
#include "IntradayChartL2/window/InfoStripParts.h"
#include "IntradayChartL2/window/Level2Panes.h"
#include "IntradayChartL2/theme/PanelColors.h"
#include "IntradayChartL2/window/MiniGraphs.h"
#include "IntradayChartL2/window/PanelData.h"
#include "IntradayChartL2/window/PanelEvents.h"
#include "IntradayChartL2/window/PricePanels.h"
#include "IntradayChartL2/window/QuanDialogs.h"
#include "IntradayChartL2/window/IndustryPanes.h"
#include "IntradayChartL2/window/RelatedSecurities.h"
#include "IntradayChartL2/parts/RelatedTypeLists.h"
#include "IntradayChartL2/window/detail/WindowCentre.h"
#include "IntradayChartL2/window/detail/WindowFaces.h"

#include "GraphKit/datamodule/MinuteGraphDM.h"
#include "GraphKit/drawing/HQDrawColor.h"
#include "GraphKit/gridbase/ZorScrollBarX.h"
#include "GraphKit/hintwindow/HintInstaller.h"
#include "GraphKit/l2lower/StringgridL2Bot.h"
#include "GraphKit/listgrids/SGridIndustIdx.h"
#include "GraphKit/listgrids/SGridRelationBid.h"
#include "GraphKit/tabs/CompositeTabs.h"
#include "GraphKit/techparam/TechParam.h"
#include "GraphKit/techtabs/TechIndexTabs.h"
#include "GraphKit/types/ChartGlobals.h"

#include "ZorControl/general/markers/HintPrompt.h"
#include "ZorControl/kline/tech/vcl/ExPanel.h"
#include "ZorControl/kline/tech/vcl/TechVcl.h"
#include "ZorControl/kline/vcl/KLineVcl.h"
#include "ZorControl/quote/intraday/vcl/MinuteVcl.h"
#include "ZorControl/quote/panel/L1Vcl.h"
#include "ZorControl/quote/panel/PricePanRela.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"

#include <QDialog>
#include <QContextMenuEvent>
#include <QCursor>
#include <QEvent>
#include <QLineEdit>

#include <algorithm>

namespace IntradayChartL2 {

// The order of the steps carries dependencies: objects receive references to others made above
// them, so moving a line up can dereference an empty pointer.
TIntradayChartL2WL::TIntradayChartL2WL(QWidget* owner)
    : QWidget(owner), dataModule_(GraphKit::AcquireMinuteGraphDM())
{
    // Made once every member exists: making a part sends the window events.
    parts_ = MakeChartParts(*this);
    // Needed before the first part is watched, because DoVisibleChanged calls docks_ without a
    // check.
    docks_ = std::make_unique<TChartDocks>(parts_, *this);
    // The area statistics window is not made here; the closure makes it when called, from the
    // chart and data module of that moment.
    floating_ = MakeFloatingWindows(parts_, *this, [this] { return MakeAreaStatWindow(*parts_.KLineOne, *dataModule_); });
    setWindowTitle(QStringLiteral("分时线"));
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::black);
    setPalette(colours);
    setAutoFillBackground(true);
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(11);
    setFont(font);

    GraphKit::GHideTradeAnaly = 2;
    installHints();
    // Groups the interfaces through which the helpers see this window. centre_, layout_,
    // level2Panes_, related_, industry_, overlays_ and theme_ each take one from it, so it comes
    // before them.
    faces_ = std::make_unique<TWindowFaces>(*this);
    centre_ = std::make_unique<TWindowCentre>(parts_, faces_->States);
    GraphKit::THQDrawColor::SetPriceColor();

    auto& dm = *dataModule_;
    security_ = std::make_unique<TModuleChartSecurity>();
    quoteRequests_ = std::make_unique<TStoreQuoteRequests>();
    clock_ = std::make_unique<TQtCoalesceClock>();
    layout_ = std::make_unique<TChartLayout>(parts_, faces_->Layout);
    // Shared with panelEvents_ here and codeChange_ further down, which both take a reference to
    // it.
    panels_ = std::make_unique<TPricePanelSwitch>(parts_, dm, *this);
    panelEvents_ = std::make_unique<TPanelEvents>(parts_, dm, *this, *panels_);
    panelData_ = std::make_unique<TPanelData>(dm, *parts_.L1VclLTwo);
    miniGraphs_ = std::make_unique<TMiniGraphs>(parts_, accuracy_);
    miniGraphs_->InitMiniGraphs();
    level2Panes_ = std::make_unique<TLevel2Panes>(parts_, faces_->Level2Panes);
    // The handlers hooked here reach panelData_, panelEvents_ and panels_ through this window at
    // call time, so those three are made first.
    wirePricePanels();
    wireLowerGrid();
    // Read-only and of zero size, the line edit takes no room in expnl1 and typing cannot change
    // its text.
    edt_Focus = new QLineEdit(parts_.expnl1);
    edt_Focus->setReadOnly(true);
    edt_Focus->resize(0, 0);
    setGeometry(20, 20, 1000, 700);

    // Made before buildCompositeTabs, whose tab handlers forward to it.
    indicatorTabs_ = std::make_unique<TIndicatorTabs>(parts_, *this);
    buildCompositeTabs();
    wireDocks();
    // Must precede overlays_, which takes MultDays from it.
    codeChange_ = std::make_unique<TCodeChange>(parts_, dm, *this, *panels_);
    // One set of type lists serves both related_ and industry_, so it is made before either.
    typeLists_ = std::make_unique<TRelatedTypeLists>();
    related_ = std::make_unique<TRelatedSecurities>(parts_, dm, faces_->RelatedSecurities, *typeLists_);
    industry_ = std::make_unique<TIndustryPanes>(parts_, faces_->RelatedSecurities, *typeLists_);
    wireRelatedGrids();
    overlays_ = std::make_unique<TIntradayOverlays>(parts_, dm, codeChange_->MultDays(), faces_->IntradayOverlays);
    minuteTabs_ = std::make_unique<TMinuteTabLists>(parts_, dm);
    wireOverlays();
    // From here on event() hands the window's events to notices_; until now it found the pointer
    // empty and left them to QWidget.
    notices_ = std::make_unique<TChartNotices>(parts_, *this, *this, *security_, *quoteRequests_, *clock_);
    shortLines_ = std::make_unique<TShortLineList>();
    // The queue is not a member of this window but is given a timer that lives inside notices_.
    // The destructor must therefore take the timer back before notices_ goes.
    ShortLineQueue().SetTimer(&notices_->Timers.tmrShortTrv);
    LoadShortLineDefCodes();
    keys_ = std::make_unique<TChartKeys>(parts_, *this);
    // Comes before rangeStat_, which takes HistoryStat from the menu.
    menu_ = std::make_unique<TChartMenu>(parts_, *this, *this);
    rangeStat_ = std::make_unique<TRangeStat>(
        TRangeStatParts{parts_.KLineOne, parts_.Panel1, parts_.FSGridScopeAggr}, *this, menu_->HistoryStat());
    // The way a dialog is run is passed in; exec blocks here until the user closes it and hands
    // back its result.
    quanDialogs_ = std::make_unique<TQuanDialogs>(*this, [](QDialog& dialog) { return dialog.exec(); });
    drawLineTool_ = MakeDrawLineTool(*parts_.Panel1, *parts_.KLineOne);
    events_ = std::make_unique<TChartEvents>(parts_, *this);
    events_->Wire();
    // The decorations must exist before theme_, which is given them.
    themeForm_ = MakeInfoStripParts(*parts_.panInfoForm);
    theme_ = std::make_unique<TChartTheme>(parts_, themeForm_, faces_->Theme, PanelColorCache());
    ReadColor();
    wireInfoStrip();
    accuracy_.GetPcAccuracy();

    // expnl1 fills the main panel; every size it takes lays the parts out.
    watch(parts_.Panel1);
    // Resizes of this panel run Panel1Resize and context menu events run expnl1ContextPopup, so it
    // is watched only after the layout and menu objects are made.
    watch(parts_.expnl1);
    watch(parts_.MinuteVcl1);
    watch(parts_.TechVcl1);
    watchVisibility();
    // Comes after buildCompositeTabs, which sets FRedGreenState to false, so the user's setting is
    // not overwritten.
    applyUserRedGreenState();
    FSaveHisData = std::make_unique<TSaveAndEmptyHisData>();
}

// Teardown: the history saver stops first, then the keys and notices before
// the parts they work on; the centre and the data module go last.
TIntradayChartL2WL::~TIntradayChartL2WL()
{
    FSaveHisData.reset();
    // Done before the resets so that an event of a part cannot reach a handler whose object is
    // already gone. The parts must still be alive here, as each is called directly.
    for (QWidget* part : watched_)
        part->removeEventFilter(this);
    keys_.reset();
    // Without this the queue would keep a pointer to a timer that the next line destroys.
    ShortLineQueue().SetTimer(nullptr);
    notices_.reset();
    overlays_.reset();
    codeChange_.reset();
}

// True when the first panel is shown and is itself in its L2 state, or when the separate L2 panel
// is shown.
bool TIntradayChartL2WL::GetIsL2() const
{
    return (!parts_.L1VclLOne->isHidden() && parts_.L1VclLOne->GetIsL2()) || GetIsL2HQ();
}

bool TIntradayChartL2WL::GetIsL2HQ() const
{
    // isHidden asks for the panel's own flag. isVisible would also be false while the window or a
    // parent is not on screen, and the answer would change with that.
    return !parts_.L2Vcl1->isHidden();
}

void TIntradayChartL2WL::DoVisibleChanged()
{
    docks_->DoVisibleChanged();
}

// Chooses the hint window type for the control about to show a hint. The type is a global that
// keeps its last value, so every branch sets it, the normal one included.
void TIntradayChartL2WL::FOnZorShowHint(const QWidget& control) const
{
    const QWidget* mineStyled[] = {parts_.MinuteVcl1, parts_.L1VclLOne, parts_.L1VclLTwo,
                                   parts_.L2Vcl1,     parts_.KLineOne,  parts_.KLineTwo};
    // Compares addresses: the control must be one of these six parts itself, not a child of one.
    if (std::find(std::begin(mineStyled), std::end(mineStyled), &control) != std::end(mineStyled))
        GraphKit::G_ZorHintWinType = GraphKit::hwtMine;
    else if (&control == parts_.FStringgridL2Bot)
        GraphKit::G_ZorHintWinType = GraphKit::hwtSaleBuy;
    else
        GraphKit::G_ZorHintWinType = GraphKit::hwtNormal;
}

void TIntradayChartL2WL::installHints()
{
    hints_ = std::make_unique<GraphKit::TZorHintInstaller>([this](QWidget& control) { FOnZorShowHint(control); });
}

// The three price panels: their data, switches and clicks, their related
// lists and the hint panels of the charts.
void TIntradayChartL2WL::wirePricePanels()
{
    using ZorControl::TL1Vcl;
    // The double-click callbacks carry no position, so it is read from the mouse cursor and
    // converted to the panel's own coordinates.
    const auto cursorIn = [](const QWidget& panel) { return panel.mapFromGlobal(QCursor::pos()); };
    for (TL1Vcl* panel : {parts_.L1VclLOne, parts_.L1VclLTwo, parts_.L2Vcl1}) {
        panel->SetOnGetAccount(detail::FormGuarded("FOnGetAccount",
            [this](QObject* sender, TUIFinacyList& finance) { panelData_->FOnGetAccount(sender, finance); }));
        // deals is passed on by reference, so what panelData_ fills in reaches the panel that
        // asked; finance above works the same way.
        panel->SetOnGetDealData(detail::FormGuarded(
            "FOnGetDealData", [this](QObject* sender, int count, bool isIndex, TDealDataParams& deals) {
                panelData_->FOnGetDealData(sender, count, isIndex, deals);
            }));
        panel->SetOnCheckMinuteGraph(
            detail::FormGuarded("FOnCheckMinuteGraph", [this](QObject*) { panelEvents_->FOnCheckMinuteGraph(); }));
        // Showing or hiding a price panel then reaches DoVisibleChanged through the filter.
        watch(panel);
    }
    auto& l2 = *parts_.L2Vcl1;
    l2.SetOnBillReviewChanged(
        detail::FormGuarded("FOnBillReviewChanged", [this](QObject*) { panelEvents_->FOnBillReviewChanged(); }));
    l2.SetOnDblClickShortLine(detail::FormGuarded(
        "FOnShortLineGetStrProc", [](QString& code) { TPanelEvents::FOnShortLineGetStrProc(code); }));
    l2.SetOnHideClick(detail::FormGuarded("FOnHideL2Click", [this](QObject*) { panels_->FOnHideL2Click(); }));
    // The same setter leads the opposite way on each panel: here to L1, on L1VclLOne below to L2.
    l2.SetOnChangeL1L2Click(
        detail::FormGuarded("FOnChangeToL1Click", [this](QObject*) { panels_->FOnChangeToL1Click(); }));
    // allowChange goes through by reference, so panelEvents_ can refuse the new tab.
    l2.SetOnTabChange(
        detail::FormGuarded("FOnTabChange", [this](QObject* sender, int newTab, QPainter* canvas, bool& allowChange) {
            panelEvents_->FOnTabChange(sender, newTab, canvas, allowChange);
        }));
    l2.SetOnRelaClick(
        detail::FormGuarded("FOnRelaClick", [this](QObject* sender) { panelEvents_->FOnRelaClick(sender); }));
    l2.SetOnShortLineOptClick(
        detail::FormGuarded("FOnShortLineOptClick", [this](QObject*) { panelEvents_->FOnShortLineOptClick(); }));
    // The panels' mouse-downs come after their own handling, so a tab just clicked is the one read.
    l2.SetOnMouseDown(detail::FormGuarded("L2Vcl1MouseDown",
        [this](QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int x, int y) {
            panelEvents_->L2Vcl1MouseDown(QPoint(x, y));
        }));
    l2.SetOnClick(detail::FormGuarded("L2Vcl1Click", [this](QObject*) { panelEvents_->L2Vcl1Click(); }));
    l2.SetOnDblClick(detail::FormGuarded(
        "L2Vcl1DblClick", [this, cursorIn](QObject*) { panelEvents_->L2Vcl1DblClick(cursorIn(*parts_.L2Vcl1)); }));

    auto& one = *parts_.L1VclLOne;
    one.SetOnHideClick(detail::FormGuarded("FOnHideL1Click", [this](QObject*) { panels_->FOnHideL1Click(); }));
    one.SetOnChangeL1L2Click(
        detail::FormGuarded("FOnChangeToL2Click", [this](QObject*) { panels_->FOnChangeToL2Click(); }));
    one.SetOnRelaClick(
        detail::FormGuarded("FOnRelaClick", [this](QObject* sender) { panelEvents_->FOnRelaClick(sender); }));
    one.SetOnMouseDown(detail::FormGuarded("L1VclLOneMouseDown",
        [this](QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) { panelEvents_->L1VclLOneMouseDown(); }));
    one.SetOnDblClick(detail::FormGuarded("L1VclLOneDblClick",
        [this, cursorIn](QObject*) { panelEvents_->L1VclLOneDblClick(cursorIn(*parts_.L1VclLOne)); }));

    // The second L1 panel shares the hide handler of the first. It gets no switch or related-list
    // click here, and the loop below gives it no related list.
    auto& two = *parts_.L1VclLTwo;
    two.SetOnHideClick(detail::FormGuarded("FOnHideL1Click", [this](QObject*) { panels_->FOnHideL1Click(); }));
    two.SetOnMouseDown(detail::FormGuarded("L1VclLTwoMouseDown",
        [this](QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) { panelEvents_->L1VclLTwoMouseDown(); }));
    two.SetOnClick(detail::FormGuarded("L1VclLTwoClick", [this](QObject*) { panelEvents_->L1VclLTwoClick(); }));
    two.SetOnDblClick(detail::FormGuarded("L1VclLTwoDblClick",
        [this, cursorIn](QObject*) { panelEvents_->L1VclLTwoDblClick(cursorIn(*parts_.L1VclLTwo)); }));

    // The related lists of both panels and the charts' hint panels.
    for (TL1Vcl* panel : {parts_.L1VclLOne, parts_.L2Vcl1}) {
        // The list is made a sibling of its panel, so it is not clipped to the panel's area, and
        // the common parent deletes it. It stays hidden until something shows it.
        auto* list = new ZorControl::TPricePanRela(panel->parentWidget());
        list->hide();
        list->SetOnGetCodeCNum(detail::FormGuarded(
            "FOnRelaGetVarStrProc", [](QString& code) { TPanelEvents::FOnRelaGetVarStrProc(code); }));
        list->SetOnClickRow(
            detail::FormGuarded("FOnClickRow", [](QObject*, const QString& code) { TPanelEvents::FOnClickRow(code); }));
        list->Init();
        // Handed over last, when the list has its handlers and Init has run.
        panel->PricePanRela = list;
    }
    // Like the related lists, each hint panel is a hidden sibling of its chart and belongs to the
    // chart's parent.
    const auto makeHint = [](QWidget& chart) {
        auto* hint = new ZorControl::TPricePanHint(chart.parentWidget());
        hint->hide();
        return hint;
    };
    parts_.MinuteVcl1->FPricePanHint = makeHint(*parts_.MinuteVcl1);
    parts_.KLineOne->PricePanHint = makeHint(*parts_.KLineOne);
    parts_.KLineTwo->PricePanHint = makeHint(*parts_.KLineTwo);
}

void TIntradayChartL2WL::wireLowerGrid()
{
    auto& grid = *parts_.FStringgridL2Bot;
    grid.SetOnHideClick(detail::FormGuarded("FOnHideBotClick", [this](QObject*) { panels_->FOnHideBotClick(); }));
    grid.SetOnZBWTClick(detail::FormGuarded("FOnZBWTClick", [](QObject*) { TPanelEvents::FOnZBWTClick(); }));
    // Watched for mouse presses, which filterPartEvent turns into LTabIndexChange, as well as for
    // being shown or hidden.
    watch(&grid);
}

// The indicator group of the composite strip with "MACD" active, and the
// template group.
void TIntradayChartL2WL::buildCompositeTabs()
{
    auto& tabs = *parts_.FCompositeTabs;
    // Must run before the handlers are hooked, since GetTabParam(0) and GetTabParam(1) are used
    // right after it and need both groups.
    BuildCompositeTabGroups(tabs, detail::AddressExists, GraphKit::CreateTechParam().GetTechList());
    FRedGreenState = false;
    tabs.GetTabParam(0)->OnChange = detail::FormGuarded("FTechIndexTabOnChange", [this](QObject*, int newTab, bool& allowChange) {
        indicatorTabs_->FTechIndexTabOnChange(newTab, allowChange);
    });
    // Both groups share one handler, so a tab change in either goes to FTechIndexTabOnChange. The
    // copy has to follow the assignment above.
    tabs.GetTabParam(1)->OnChange = tabs.GetTabParam(0)->OnChange;
    // This reports a change of group, while the two handlers above report a change of tab within a
    // group.
    tabs.OnTitleChange = detail::FormGuarded("FOnTitleChange", [this](QObject*, int newGroup, bool& allowChange) {
        indicatorTabs_->FOnTitleChange(newGroup, allowChange);
    });
    tabs.setProperty("Tag", 99);
    parts_.FTechIndexTabs->setProperty("Tag", 99);
}

// The related-quote grid's group menu and more link, the industry grid's
// check boxes and double-click, and the member grid's dock button.
void TIntradayChartL2WL::wireRelatedGrids()
{
    auto& related = *parts_.FSGridRelationBid;
    related.OnMenuItemClick = detail::FormGuarded(
        "FOnBidMenuItemClick", [this](QObject*, const QString& codes) { related_->FOnBidMenuItemClick(codes); });
    related.OnMoreClick =
        detail::FormGuarded("FOnBidMoreClick", [](QObject* sender) { TRelatedSecurities::FOnBidMoreClick(sender); });
    auto& industries = *parts_.FSGridIndustIdx;
    // refused is a reference that the handler can set to answer the grid; checked in
    // SetOnCheckChecked below works the same way.
    industries.SetCheckedChanged(detail::FormGuarded("FOnIndustIndexCheckedChanged",
        [this](QObject*, int row, bool& refused) { industry_->FOnIndustIndexCheckedChanged(row, refused); }));
    industries.SetOnDblClickRow(detail::FormGuarded(
        "FOnIndustIndexDblClick", [this](const QString& code) { industry_->FOnIndustIndexDblClick(code); }));
    industries.SetOnCheckChecked(detail::FormGuarded("IndustGetStrProcOk", [this](const QString& code, bool& checked) {
        industry_->IndustGetStrProcOk(code, checked);
    }));
    parts_.FSGridIndustBid->OnDockClicked =
        detail::FormGuarded("FOnIndustBidDockClicked", [this](QObject*) { FOnIndustBidDockClicked(); });
    // A quote grid's double-click made a related security the current code: the host follows.
    for (GraphKit::TSGridRelationBid* quotes : {parts_.FSGridRelationBid, parts_.FSGridIndustBid})
        quotes->SendCodeNumNotice = detail::FormGuarded(
            "SendCodeNumNotice", [] { ZorPlugInterface::AddressServices->ChangeCurCode(QString(), 1, 0); });
}

// The fold buttons of the charts, the K-line cursor, the intraday tabs and the dock buttons of both tab strips.
void TIntradayChartL2WL::wireDocks()
{
    parts_.MinuteVcl1->OnHideClick =
        detail::FormGuarded("FOnMinuteFoldClick", [this](QObject*) { docks_->FOnMinuteFoldClick(); });
    // Both K-line charts share one fold handler, and the sender is dropped, so docks_ is not told
    // which chart was clicked.
    for (ZorControl::TKLineVcl* chart : {parts_.KLineOne, parts_.KLineTwo})
        chart->OnHideClick =
            detail::FormGuarded("FOnKLineDockBtnZoomClick", [this](QObject*) { docks_->FOnKLineDockBtnZoomClick(); });
    // Only the first K-line chart is hooked, and only the x position is passed on.
    parts_.KLineOne->CursorStateChanged = detail::FormGuarded(
        "FOnHistCursorStateChanged", [this](QObject*, int, int x) { docks_->FOnHistCursorStateChanged(x); });
    auto& minuteTabs = *parts_.FTechIndexTabs;
    minuteTabs.OnChange = detail::FormGuarded("FMinuteTabsOnChange", [this](QObject*, int newTab, bool& allowChange) {
        docks_->FMinuteTabsOnChange(newTab, allowChange);
    });
    minuteTabs.OnDockClick =
        detail::FormGuarded("FOnTeckMinuteDockClick", [this](QObject*) { docks_->FOnTeckMinuteDockClick(); });
    // The second dock button of either strip ends in FOnDock2Click; the TDockStrip value is what
    // tells docks_ which strip it was.
    minuteTabs.OnDock2Click = detail::FormGuarded(
        "imgInfoFormCtrlClick", [this](QObject*) { docks_->FOnDock2Click(TDockStrip::TechIndexTabs); });
    auto& tabs = *parts_.FCompositeTabs;
    tabs.OnDockClick =
        detail::FormGuarded("FOnTeckModuleDockClick", [this](QObject*) { docks_->FOnTeckModuleDockClick(); });
    tabs.OnDock2Click = detail::FormGuarded(
        "imgInfoFormCtrlClick", [this](QObject*) { docks_->FOnDock2Click(TDockStrip::CompositeTabs); });
}

void TIntradayChartL2WL::applyUserRedGreenState()
{
    // Without this address the stored parameter is not even read, and FRedGreenState keeps the
    // false it got in buildCompositeTabs.
    if (detail::AddressExists(QStringLiteral("红绿三角")))
        SetRedGreenState(ReadRedGreenParam());
}

// The window watches the show and hide events of the parts whose visibility the dock buttons follow.
void TIntradayChartL2WL::watchVisibility()
{
    // The casts give the braced list one element type, which the loop needs to deduce it.
    for (QWidget* part : {static_cast<QWidget*>(parts_.FSGridIndustIdx), static_cast<QWidget*>(parts_.FStringgridL2Bot),
                          static_cast<QWidget*>(parts_.FSGridRelationBid), static_cast<QWidget*>(parts_.FTechIndexTabs),
                          static_cast<QWidget*>(parts_.FCompositeTabs)})
        watch(part);
}

// Adds the window as event filter and remembers the part for the destructor. Watching a part
// twice, as happens with FStringgridL2Bot, does no harm: Qt keeps a single filter entry, and the
// second removal finds nothing to do.
void TIntradayChartL2WL::watch(QWidget* part)
{
    part->installEventFilter(this);
    watched_.push_back(part);
}

bool TIntradayChartL2WL::event(QEvent* event)
{
    // Events can arrive while the constructor is still at work or after the destructor has reset
    // notices_, hence the test of the pointer. An event that Receive accepts goes no further.
    if (notices_ && notices_->Dispatch.Receive(*event))
        return true;
    return QWidget::event(event);
}

bool TIntradayChartL2WL::eventFilter(QObject* watched, QEvent* event)
{
    detail::RunFormGuarded("eventFilter", [&] { filterPartEvent(watched, *event); });
    // The handlers' work does not decide the result, so a watched part still gets its event
    // afterwards.
    return QWidget::eventFilter(watched, event);
}

// Runs before the part handles the event itself, so a handler called from here still finds the
// part in its old state.
void TIntradayChartL2WL::filterPartEvent(QObject* watched, QEvent& event)
{
    switch (event.type()) {
    // These two follow the part's own show and hide calls, even while its parent is not on screen.
    // Show, used further down, comes only when the part really appears.
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
        DoVisibleChanged();
        break;
    case QEvent::Show:
        // A page lent again to the host often comes back at the size it left
        // with: expnl1 then gets no resize, and the layout made while the
        // panel was the window's own (1000 x 700) would stay.
        if (watched == parts_.Panel1)
            Panel1Resize();
        break;
    // Sizes travel in steps: Panel1 passes its rectangle to expnl1, whose own resize event then
    // comes back here and runs Panel1Resize. If expnl1 already has that size, Qt sends no event
    // and the chain ends.
    case QEvent::Resize:
        if (watched == parts_.Panel1)
            parts_.expnl1->setGeometry(parts_.Panel1->rect());
        else if (watched == static_cast<QObject*>(parts_.expnl1))
            Panel1Resize();
        else if (watched == parts_.panInfoForm)
            layout_->panInfoFormResize();
        break;
    case QEvent::ContextMenu:
        // The cast is valid because Qt sends this event type as a QContextMenuEvent.
        if (watched == static_cast<QObject*>(parts_.expnl1))
            expnl1ContextPopup(static_cast<QContextMenuEvent&>(event));
        break;
    case QEvent::MouseButtonRelease:
        // Clicks are taken from the release. Qt sends a double-click as press, release,
        // double-click, release, so the click handler runs both before and after the double-click
        // handler.
        if (watched == parts_.MinuteVcl1)
            events_->MinuteVcl1Click();
        else if (watched == static_cast<QObject*>(parts_.TechVcl1))
            events_->TechVcl1Click();
        break;
    case QEvent::MouseButtonDblClick:
        if (watched == parts_.MinuteVcl1)
            events_->MinuteVcl1DblClick();
        else if (watched == static_cast<QObject*>(parts_.TechVcl1))
            events_->TechVcl1DblClick();
        break;
    case QEvent::MouseButtonPress:
        // The press is seen ahead of the grid's own handling, unlike the mouse-down callbacks of
        // the price panels.
        if (watched == parts_.FStringgridL2Bot)
            panelEvents_->LTabIndexChange();
        break;
    default:
        break;
    }
}

}  // namespace IntradayChartL2
