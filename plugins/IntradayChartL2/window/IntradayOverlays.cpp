/*
 * Fills and clears the overlay slots of the intraday chart and sets how many days it draws. An
 * overlay action changes the slots, sets the overlay mode, lets showDays rebuild a multi-day
 * display, and then asks the window for data, which works from what the earlier steps left. No
 * list of overlays is kept here: the chart's slots are the record, and searches for a code go
 * through multDays_. The overlay menu clicks send a named command or call one of the two Add
 * methods, and then refresh the delete item.
 */
#include "IntradayChartL2/window/IntradayOverlays.h"

#include "IntradayChartL2/parts/ChartParts.h"
#include "IntradayChartL2/parts/IntradayOverlaysWindow.h"
#include "IntradayChartL2/window/MultDayMinutes.h"

#include "GraphKit/datamodule/MinuteGraphDM.h"
#include "GraphKit/listgrids/SGridIndustIdx.h"
#include "GraphKit/techtabs/TechIndexTabs.h"
#include "QuoteStore/module/QuoteStore.h"
#include "ZorControl/quote/intraday/vcl/MinuteVcl.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"

namespace IntradayChartL2 {

using ZorPlugInterface::AddressServices;
using ZorPlugInterface::CodeNumServices;

namespace {

// Both are numeric keys in the form MinuteVcl1MultCodeClickNotifyEvent also uses: a Shenzhen code
// has a 1 before its six digits, so 399001 becomes 1399001, while Shanghai's 000001 is plain 1.
constexpr int OverlaysShenzhenIndex = 1399001;
constexpr int OverlaysShanghaiIndex = 1;

void OverlaysEnterByName(const QString& name, const QString& param)
{
    // Without an address service the command is dropped silently.
    if (const auto addresses = AddressServices.get())
        addresses->EnterAddressByName(name, param);
}

}  // namespace

TIntradayOverlays::TIntradayOverlays(TChartParts& parts, GraphKit::TMinuteGraphDM& dm, TMultDayMinutes& multDays,
                                     IIntradayOverlaysWindow& window)
    : parts_(parts), dm_(dm), multDays_(multDays), window_(window)
{
}

void TIntradayOverlays::SetMultStockMultDays(bool value, const QString& codes)
{
    ZorControl::TMinuteVcl& chart = *parts_.MinuteVcl1;
    // Slots run from 0 to MaxMultStock inclusive. Emptying them first keeps a shorter new list
    // from leaving old codes behind it.
    for (int slot = 0; slot <= chart.MaxMultStock; ++slot)
        chart.SetMultStock(slot, QString());
    chart.ResetMultstockInfoPos();
    // This branch returns before showDays and the request, so switching off asks for no data.
    if (codes == u'.') {
        chart.SetMultStockMultDays(false);
        chart.MultStockWarrant = false;
        chart.MultIndex = false;
        return;
    }
    if (value)
        switchOverlaysOn();
    else
        chart.SetMultStockMultDays(false);
    // Codes beyond the last slot are dropped. An empty entry, as in "a,,b", still uses up its
    // position and writes an empty string, which firstEmptySlot then counts as free.
    const QStringList list = codes.split(u',');
    for (int slot = 0; slot < list.size() && slot <= chart.MaxMultStock; ++slot)
        chart.SetMultStock(slot, list[slot]);
    showDays(dm_.GetCodeNum(0));
    window_.ReqMultStock();
}

int TIntradayOverlays::firstEmptySlot() const
{
    const ZorControl::TMinuteVcl& chart = *parts_.MinuteVcl1;
    for (int slot = 0; slot <= chart.MaxMultStock; ++slot)
        if (chart.GetMultStock(slot).isEmpty())
            return slot;
    return -1;
}

bool TIntradayOverlays::isOverlaid(int codeNum) const
{
    // CheckExistMultStock also reports the position it found; it is of no use for a yes or no
    // answer.
    int slot = 0;
    return multDays_.CheckExistMultStock(codeNum, slot);
}

// The last slot is left for an index or warrant only when the current
// security is overlaid already: otherwise both would not fit.
int TIntradayOverlays::slotForNewOverlay(int currentCode)
{
    const int slot = firstEmptySlot();
    if (slot < 0 || (slot == parts_.MinuteVcl1->MaxMultStock && !isOverlaid(currentCode))) {
        window_.Zor_MessageBox(QStringLiteral("最多只能叠加5只股票"), QStringLiteral("提示信息"), 0, 128);
        return -1;
    }
    return slot;
}

// The chart keeps the overlays' minutes in tables of ten days, made as the
// overlays are switched on, whatever the days shown.
void TIntradayOverlays::switchOverlaysOn()
{
    ZorControl::TMinuteVcl& chart = *parts_.MinuteVcl1;
    // The mode goes on before the tables are made; see the note above on their size.
    chart.SetMultStockMultDays(true);
    chart.InitMultMinuteData();
}

// With more than one day the quote store's multi-day buffer starts again.
void TIntradayOverlays::showDays(int currentCode)
{
    // A one-day chart needs neither the store's buffer reset nor the change of display, so callers
    // may call this whatever the day count.
    if (parts_.MinuteVcl1->GetMinuteGraphDays() <= 1)
        return;
    if (const auto store = QuoteStore::QuoteStore5.get())
        store->InitMultMinuteData();
    window_.ChangeToMinuteDisplay(currentCode);
}

void TIntradayOverlays::AddMultIndex()
{
    ZorControl::TMinuteVcl& chart = *parts_.MinuteVcl1;
    const int current = dm_.GetCodeNum(0);
    int slot = slotForNewOverlay(current);
    if (slot < 0)
        return;
    // The current security goes in ahead of its index. With slot 2 free it takes 2 and the index
    // 3; if it is overlaid already, the index takes 2 itself.
    if (!isOverlaid(current))
        chart.SetMultStock(slot++, TMultDayMinutes::OverlayKey(current));
    const int index = CodeNumServices->IsSz(current) ? OverlaysShenzhenIndex : OverlaysShanghaiIndex;
    // The search covers the slot just written, so a current security that is itself the index is
    // not entered twice.
    if (isOverlaid(index))
        return;
    chart.SetMultStock(slot, TMultDayMinutes::OverlayKey(index));
    switchOverlaysOn();
    chart.MultIndex = true;
    showDays(current);
    window_.UpdateData();
}

// Works like AddMultIndex, but finds and checks the warrant before it writes a slot, and ends by
// requesting the overlays through ReqMultStock.
void TIntradayOverlays::AddWarrantToStockRela()
{
    ZorControl::TMinuteVcl& chart = *parts_.MinuteVcl1;
    const int current = dm_.GetCodeNum(0);
    const int slot = slotForNewOverlay(current);
    if (slot < 0)
        return;
    // The answer may be a comma-separated list; the first entry is taken.
    const QString warrant = CodeNumServices->GetWarrantFromACode(current).section(u',', 0, 0);
    const int warrantCode = warrant.toInt();
    // No warrant, a warrant without a name, or one already overlaid ends the call here with slots
    // and flags unchanged.
    if (warrant.isEmpty() || CodeNumServices->GetCodeName(warrant).isEmpty() || isOverlaid(warrantCode))
        return;
    if (isOverlaid(current)) {
        chart.SetMultStock(slot, TMultDayMinutes::OverlayKey(warrantCode));
    } else {
        chart.SetMultStock(slot, TMultDayMinutes::OverlayKey(current));
        chart.SetMultStock(slot + 1, TMultDayMinutes::OverlayKey(warrantCode));
    }
    switchOverlaysOn();
    chart.MultStockWarrant = true;
    showDays(current);
    window_.ReqMultStock();
}

void TIntradayOverlays::UpdateCurrMultStock(const QString& codeNum)
{
    const int code = codeNum.toInt();
    // What slot 0 held is replaced, not moved to another slot.
    if (!isOverlaid(code))
        parts_.MinuteVcl1->SetMultStock(0, TMultDayMinutes::OverlayKey(code));
}

void TIntradayOverlays::UpdateMultStockIndex(const QString& oldIndex, const QString& newIndex)
{
    const int fresh = newIndex.toInt();
    int slot = 0;
    // The new index is looked for first so that replacing the old one can't put the same code in
    // two slots. The second search then sets slot to the place of the old index.
    if (isOverlaid(fresh) || !multDays_.CheckExistMultStock(oldIndex.toInt(), slot))
        return;
    parts_.MinuteVcl1->SetMultStock(slot, TMultDayMinutes::OverlayKey(fresh));
}

void TIntradayOverlays::updateDelItem()
{
    // Asks for the state at the time of the call, so the click handlers call it after their
    // action.
    window_.SetDelMultStockEnabled(multDays_.CheckIsMultStockMultDays());
}

void TIntradayOverlays::N40Click()
{
    OverlaysEnterByName(QStringLiteral("叠加品种"), QString());
    updateDelItem();
}

void TIntradayOverlays::N43Click()
{
    OverlaysEnterByName(QStringLiteral("删除叠加品种"), QString());
    parts_.FSGridIndustIdx->ClearCheckers();
    updateDelItem();
}

void TIntradayOverlays::N44Click()
{
    AddMultIndex();
    updateDelItem();
}

void TIntradayOverlays::N45Click()
{
    AddWarrantToStockRela();
    updateDelItem();
}

void TIntradayOverlays::N36Click(int tag, bool checked)
{
    if (checked)
        return;
    ZorControl::TMinuteVcl& chart = *parts_.MinuteVcl1;
    // Tags start at 0: tag 0 is one day, tag 4 is five. The day count is set before the minute
    // tables are made again.
    chart.SetMinuteGraphDays(tag + 1);
    chart.InitMultMinuteData();
    // The mtGatherCompetePrice tab is not kept across a change of days; the chart falls back to
    // volume and the indicator tabs to their first entry, so that the two agree.
    if (chart.GetTabIndex() == ZorControl::mtGatherCompetePrice) {
        chart.SetTabIndex(ZorControl::mtVolume);
        parts_.FTechIndexTabs->SetTabIndex(0);
    }
    // The count is read back from the chart, so the command carries what the chart accepted; five
    // days give "D5".
    OverlaysEnterByName(QStringLiteral("工具条"), u'D' + QString::number(chart.GetMinuteGraphDays()));
    window_.ChangeToMinuteDisplay(CodeNumServices->GetCurCodeNum().toInt());
    window_.UpdateData();
}

void TIntradayOverlays::MinuteVcl1MultCodeClickNotifyEvent(int codeNum)
{
    if (codeNum == parts_.MinuteVcl1->GetCodeNum().toInt())
        return;
    // Rebuilds the text code from the numeric key. 1399001 leaves 399001 and, being Shenzhen,
    // becomes "1399001"; 1 is padded to "000001". Without the padding, Shanghai codes would lose
    // their leading zeros.
    const QString digits = QStringLiteral("%1").arg(codeNum % 1000000, 6, 10, QLatin1Char('0'));
    // The current code is set before the command goes out, so whatever handles the command already
    // finds the new security.
    CodeNumServices->SetCurCodeNum(CodeNumServices->IsSz(codeNum) ? u'1' + digits : digits);
    OverlaysEnterByName(QStringLiteral("分时走势"), QString::number(codeNum));
}

void TIntradayOverlays::FOnAfterPaintMultStockEvent()
{
    if (window_.GetDisplayType() == 0)
        window_.MinuteMultStock();
}

}  // namespace IntradayChartL2
