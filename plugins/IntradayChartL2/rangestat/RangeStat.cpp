/*
 * Offers statistics over a selected range of chart bars and shows their results. The constructor
 * fills the menu and hooks four chart callbacks; a mouse release on the selection pops the menu
 * up, and its items either open an address or set the chart's scope type. The big-order item and
 * the chart's show callback both go through ShowSGridScopeAggr, which prepares the grid and,
 * through its steps, a selection to work on. The chart's result callback then fills that grid. The
 * state they share is the chart's AreaStat and the window's grid slot.
 */
#include "IntradayChartL2/rangestat/RangeStat.h"

#include "IntradayChartL2/rangestat/RangeStatWindow.h"
#include "IntradayChartL2/rangestat/ScopeSelection.h"

#include "IntradayChartL2/parts/detail/FormGuard.h"

#include "GraphKit/infogrids/SGridScopeAggr.h"
#include "L2QuoteStore/module/L2QuoteStore.h"
#include "L2QuoteStore/package/L2QuoteStoreGlobal.h"
#include "ZorControl/kline/areastat/ScopeStatGridShow.h"
#include "ZorControl/kline/overlays/AreaStatDisplay.h"
#include "ZorControl/kline/vcl/KLineVcl.h"
#include "ZorControl/kline/vcl/KLinePositions.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"

#include <QAction>
#include <QCursor>
#include <QMenu>

namespace IntradayChartL2 {

namespace {

const QString RangeFundAddress = QStringLiteral("区域资金统计");
constexpr int ScopeAggrRows = 19;

// Empty when no code service is published.
QString RangeCurrentCode()
{
    const auto codes = ZorPlugInterface::CodeNumServices.get();
    return codes ? codes->GetCurCodeNum() : QString();
}

// Null when no address service is published; the popup then hides and disables the fund item.
ZorPlugInterface::IAddressItemPtr RangeFundItem()
{
    const auto addresses = ZorPlugInterface::AddressServices.get();
    return addresses ? addresses->GetAddressItemByName(RangeFundAddress, 1) : nullptr;
}

// Splits a decimal yyyymmdd number: 20240315 gives 20240315 / 10000 = 2024, 202403 % 100 = 3 and
// 20240315 % 100 = 15.
QDate RangeDateOf(std::int32_t date) { return QDate(date / 10000, date / 100 % 100, date % 100); }

}  // namespace

// KLineOne must already point at a chart, because its callbacks are bound here.
TRangeStat::TRangeStat(const TRangeStatParts& parts, IRangeStatWindow& window, QMenu& menu)
    : parts_(parts), window_(window), menu_(menu)
{
    addItem("MiAreaFund", QStringLiteral("区域资金统计"), &TRangeStat::MiAreaFundClick);
    addItem("MenuItem1", QStringLiteral("区域大单统计"), &TRangeStat::MenuItem1Click);
    addItem("MenuItem2", QStringLiteral("区域统计"), &TRangeStat::MenuItem2Click);
    menu_.addSeparator()->setObjectName(QStringLiteral("MenuItem3"));
    addItem("MenuItem4", QStringLiteral("取消"), &TRangeStat::MenuItem4Click);
    // aboutToShow comes before each opening, so the items' states are worked out afresh from the
    // chart's current period and code.
    QObject::connect(&menu_, &QMenu::aboutToShow, &menu_, [this] { ppmHistoryStatPopup(); });

    auto& chart = *parts_.KLineOne;
    // popup returns at once, unlike exec, so the chart's mouse handler finishes while the menu is
    // still open. QCursor::pos gives the screen coordinates popup expects.
    chart.OnAreaStatMouseUp =
        detail::FormGuarded("FOnAreaStatMouseUp", [this](QObject*) { menu_.popup(QCursor::pos()); });
    chart.OnShowScopeStat = detail::FormGuarded("ShowScopeAggr", [this](bool show) { ShowScopeAggr(show); });
    chart.OnDrawScopeStatHugeBillResultEvent =
        detail::FormGuarded("OnDrawScopeStatHugeBillResult", [this] { OnDrawScopeStatHugeBillResult(); });
    chart.OnDrawAreaStatResultEvent =
        detail::FormGuarded("OnDrawAreaStatResultEvent", [this] { OnDrawAreaStatResultEvent(); });
}

// The chart outlives this collaborator in the window's teardown.
TRangeStat::~TRangeStat()
{
    // The callbacks capture this, so they must be cleared before the object goes, or the next
    // chart event would call into a dead object. The slot is read now and may be null if the
    // window has already cleared its chart.
    if (auto* chart = parts_.KLineOne) {
        chart->OnAreaStatMouseUp = nullptr;
        chart->OnShowScopeStat = nullptr;
        chart->OnDrawScopeStatHugeBillResultEvent = nullptr;
        chart->OnDrawAreaStatResultEvent = nullptr;
    }
}

void TRangeStat::addItem(const char* name, const QString& caption, void (TRangeStat::*handler)())
{
    QAction* item = menu_.addAction(caption);
    // The object name is the key Item searches by; the caption is display text only.
    item->setObjectName(QString::fromLatin1(name));
    QObject::connect(item, &QAction::triggered, &menu_, [this, handler] { (this->*handler)(); });
}

QAction& TRangeStat::Item(const char* name) const
{
    // name must be one the constructor gave to an item, since the result is dereferenced directly.
    // Searching direct children is enough because addAction makes the menu the item's parent.
    return *menu_.findChild<QAction*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
}

void TRangeStat::ppmHistoryStatPopup()
{
    const auto& chart = *parts_.KLineOne;
    const int period = chart.Data.GetPeriod();
    // The periods are compared as a range, so this relies on the order of the enumerators from
    // hpDay to hpMonth.
    Item("MenuItem1").setEnabled(chart.IsLevle2 && period >= ZorControl::hpDay && period <= ZorControl::hpMonth);
    const auto fund = RangeFundItem();
    Item("MiAreaFund").setVisible(fund && fund->GetIsVisible(QString()));
    // The tests run left to right, so the window is asked about the code only when the fund item
    // exists, is enabled and the chart shows day bars.
    Item("MiAreaFund").setEnabled(fund && fund->GetIsEnabled(QString()) && period == ZorControl::hpDay &&
                                  window_.SupportCodeNum(RangeCurrentCode()));
}

void TRangeStat::MiAreaFundClick()
{
    const auto& chart = *parts_.KLineOne;
    const auto& area = chart.Data.AreaStat;
    // The address takes code, first index and last index joined by bars: code 600000 with indexes
    // 100 and 119 gives "600000|100|119".
    const QString param =
        QStringLiteral("%1|%2|%3").arg(chart.GetCodeNum()).arg(area.GetIndex(0)).arg(area.GetIndex(1));
    if (const auto addresses = ZorPlugInterface::AddressServices.get())
        addresses->EnterAddressByName(RangeFundAddress, param);
}

void TRangeStat::MenuItem1Click()
{
    auto& chart = *parts_.KLineOne;
    chart.SetScopeStatType(ZorControl::sstHugeBill);
    if (const auto store = L2QuoteStore::L2QuoteStoreModule.get())
        store->SendParaL2Data(RangeCurrentCode().toInt(), THistoryPeriod(chart.Data.GetPeriod()), -1, false);
    // There is no level-2 test here as in ShowScopeAggr, because the popup enables this item only
    // on level-2 charts.
    ShowSGridScopeAggr(*parts_.Panel1, window_.ScopeAggrRect(), window_.ScopeAggrPole(), true);
}

void TRangeStat::MenuItem2Click()
{
    auto& chart = *parts_.KLineOne;
    window_.RegHisIndexData(chart.GetCodeNum(), THistoryPeriod(chart.Data.GetPeriod()));
    chart.SetScopeStatType(ZorControl::sstStockInfo);
    // Shows the statistics window at once with the handler that is also bound to the chart's
    // result event, so both ways place it alike.
    OnDrawAreaStatResultEvent();
}

void TRangeStat::MenuItem4Click()
{
    // The type is cleared before the redraw, so that the chart is drawn with no statistic chosen.
    parts_.KLineOne->SetScopeStatType(ZorControl::sstNone);
    parts_.KLineOne->DrawInterface();
}

void TRangeStat::ShowScopeAggr(bool show)
{
    // Showing on a chart without level-2 data changes nothing: the grid stays as it is and the
    // statistics window is not closed.
    if (show) {
        if (parts_.KLineOne->IsLevle2)
            ShowSGridScopeAggr(*parts_.Panel1, window_.ScopeAggrRect(), window_.ScopeAggrPole(), true);
        return;
    }
    // The grid may never have been made. It is only hidden, so a later show finds the same one in
    // the slot.
    if (parts_.FSGridScopeAggr)
        parts_.FSGridScopeAggr->hide();
    window_.ShowAreaStatDlg(false, 0);
}

// The rule GraphKit's K-line graph follows too, here leaving an existing
// grid where it was first placed and recolouring it when hidden as well.
void TRangeStat::ShowSGridScopeAggr(QWidget& parent, const QRect& rect, const QImage& pole, bool show)
{
    const ZorControl::TScopeStatGridRequest request{
        .Rect = rect, .Show = show, .Pole = pole, .MoveExistingGrid = false, .ColourWhenHiding = true};
    // The steps must run within this call, because the first one holds parent by reference.
    const ZorControl::TScopeStatGridSteps<GraphKit::TSGridScopeAggr> steps{
        .Make =
            [&parent] {
                auto* grid = new GraphKit::TSGridScopeAggr(&parent);
                grid->SetRowCount(ScopeAggrRows);
                grid->SetColCount(1);
                return grid;
            },
        .Colour =
            [this](GraphKit::TSGridScopeAggr& grid) {
                const TScopeAggrColours colours = window_.ScopeAggrColours();
                grid.SetColor(ZorControl::colorOf(colours.Backgd));
                grid.SetNormalColor(colours.StatNormal);
                grid.SetHighlighColor(colours.Highlight);
            },
        .StartStatistic =
            [this] {
                // The selection has to exist before its first index is read for CheckAreaStatInit;
                // the other way round, the index would be the one from before startSelection.
                startSelection();
                ZorControl::KLineOverlays::CheckAreaStatInit(
                    *parts_.KLineOne, parts_.KLineOne->Data.AreaStat.GetIndex(0), ZorControl::sstHugeBill);
            },
    };
    ZorControl::ShowScopeStatGrid(parts_.FSGridScopeAggr, request, steps);
}

// A chart without a selection gets one over its last visible bars.
void TRangeStat::startSelection()
{
    auto& chart = *parts_.KLineOne;
    auto& area = chart.Data.AreaStat;
    // An active selection is left untouched, so the statistic covers the range already chosen.
    if (area.Active)
        return;
    const auto& view = chart.Data.View;
    const auto& price = chart.Geometry.KLineRect;
    // The view is filled by position: start, end, highest price, lowest price, top, bottom.
    // Swapping two neighbours of the same type would still compile and give a wrong scope.
    const TInitialScope scope = InitialScope(
        chart.Data.HisData, {view.ViewStartPos, view.ViewEndPos, chart.Data.MaxPrice, chart.Data.MinPrice,
                             price.Top, price.Bottom});
    area.SetIndexs(scope.First, scope.Last);
    area.Active = true;
    if (scope.TopBottom) {
        // Only the top and bottom are replaced. Bounds 0 and 2 are read after SetIndexs and handed
        // back unchanged. Without a TopBottom the bounds are not touched at all.
        ZorControl::TPixelRect bounds{area.GetBound(0), scope.TopBottom->first, area.GetBound(2),
                                      scope.TopBottom->second};
        area.SetBounds(bounds);
    }
}

void TRangeStat::OnDrawScopeStatHugeBillResult()
{
    auto* grid = parts_.FSGridScopeAggr;
    // The chart can raise this event before the grid was first made; there is nothing to fill
    // then.
    if (!grid)
        return;
    auto& chart = *parts_.KLineOne;
    const auto& area = chart.Data.AreaStat;
    const int first = area.GetIndex(0);
    const int last = area.GetIndex(1);
    // The indexes may run either way, so the dates are put in order before the data is asked for.
    const auto [from, to] = ScopeDates(chart.Data.GetData(first).Date, chart.Data.GetData(last).Date);
    // Starts zeroed, so that the grid gets zeros rather than stray values when no refresh handler
    // is set.
    ZorControl::TScopeStatData data{};
    if (chart.OnRefreshScopeStatDataEvent)
        chart.OnRefreshScopeStatDataEvent(from, to, data);
    grid->SetPeriodKind(chart.Data.GetPeriod());
    // Both ends count: indexes 100 and 119 give 20 bars. The subtraction is done in 64 bits.
    grid->SetBillValues(RangeDateOf(from), RangeDateOf(to), data, std::int64_t(last) - first + 1);
}

void TRangeStat::OnDrawAreaStatResultEvent()
{
    // The window is placed by where the cursor is at the time of the call, not by the selection's
    // position.
    window_.ShowAreaStatDlg(true, ZorControl::KLineInteraction::XOfCursorPos(*parts_.KLineOne));
}

}  // namespace IntradayChartL2
