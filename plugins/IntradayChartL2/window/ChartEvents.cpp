/*
 * Turns clicks, cursor moves, scrolling and marker events of the chart controls into changes on
 * the neighbouring charts and requests to the window. Wire binds the chart callbacks, and the
 * handlers then reach the controls through parts_ and everything around them through window_. The
 * first K-line chart holds the view range and cursor that the indicator pane, or the second chart
 * in multi-K-line mode, copies. Rebuilding the K-line markers also fills klineMarkerTexts_, which
 * the hint handler reads later, so markers and texts have to change together. Quotes, the current
 * code and the key state come from global services, which may be absent and are tested before use.
 */
#include "IntradayChartL2/window/ChartEvents.h"

#include "IntradayChartL2/parts/ChartEventsWindow.h"
#include "IntradayChartL2/parts/ChartParts.h"
#include "IntradayChartL2/parts/detail/FormGuard.h"

#include "GraphKit/tabs/CompositeTabs.h"
#include "GraphKit/tabs/TabParam.h"
#include "QuoteStore/module/QuoteStore.h"
#include "QuoteStore/quotes/BaseData.h"
#include "L2QuoteStore/quotes/L2QuoteData.h"
#include "ZorShare100/DigitUtils.h"
#include "ZorControl/quote/panel/L1Vcl.h"
#include "ZorControl/general/markers/HintPrompt.h"
#include "ZorControl/kline/overlays/InfoMines.h"
#include "ZorControl/kline/tech/vcl/TechVcl.h"
#include "ZorControl/kline/vcl/KLineVcl.h"
#include "ZorControl/kline/vcl/KLinePositions.h"
#include "ZorControl/quote/intraday/vcl/MinuteVcl.h"
#include "ZorPlugInterface/contract/KeyCenterInterfaceUnit.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"
#include "ZorPlugInterface/ui/ZorMessageBox.h"
#include "classlib/DataFields.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace IntradayChartL2 {

using detail::FormGuarded;
using ZorControl::TKLineVcl;

namespace {

// These area numbers go both to GetMineHint, which reads markers, and to MineHintClick, which
// reports a click on one; the two calls for a chart must use the same number.
constexpr std::uint8_t EventsMinuteArea = 0;
constexpr std::uint8_t EventsKLineArea = 1;

// The quote object of a code: its index object for an index.
QuoteStore::TBaseDataPtr EventsQuoteObject(int codeNum)
{
    // Code 0 means no current code, which is also what EventsCurrentCode answers without its
    // service, so callers only have to test the result for null.
    const auto store = QuoteStore::QuoteStore5.get();
    if (!store || codeNum == 0)
        return nullptr;
    if (store->IsIndex(codeNum))
        return store->GetIndexData(codeNum);
    return store->GetStockData(codeNum);
}

int EventsCurrentCode()
{
    // toInt gives 0 for text that is no number, so a missing service and an unusable code look the
    // same to the callers.
    const auto codes = ZorPlugInterface::CodeNumServices.get();
    return codes ? codes->GetCurCodeNum().toInt() : 0;
}

void EventsSetKeyEnabled(bool enabled)
{
    if (const auto keys = ZorPlugInterface::KeyCodeServices.get())
        keys->SetKeyEnabled(enabled);
}

// The name of the indicator tab in front, empty when none is.
QString EventsActiveTechTab(const TChartParts& parts)
{
    // Two levels are looked up: the group in front, then the tab chosen inside it. The index is
    // checked against both ends because a group may have no tab chosen.
    const GraphKit::TTabParam* group = parts.FCompositeTabs ? parts.FCompositeTabs->GetActiveTabParam() : nullptr;
    if (!group)
        return {};
    const auto& tabs = group->Tabs().Strings();
    const int index = group->GetTabIndex();
    return index >= 0 && index < tabs.size() ? tabs[index] : QString();
}

// A marker as the hint lists it.
struct TEventsHintMine {
    QString Row;  // title "=" text
    QDateTime Time;
};

// Fills and shows the hint with the markers at the moment (format picks the
// part of the time compared); a hint already showing that moment stays.
void EventsShowHint(ZorControl::TPricePanHint& hint, const QString& title, int y, int x, const QDateTime& time,
                    const std::vector<TEventsHintMine>& mines, const QString& format)
{
    // The hint keeps its moment as a day number with the time as fraction, so noon ends in .5.
    // Comparing it exactly works because the stored value came from this same conversion.
    const double moment = classlib::toDelphiDateTime(time);
    if (!hint.isHidden() && hint.time == moment)
        return;
    hint.title = title;
    hint.time = moment;
    hint.move(x, y + 20);
    hint.Init();
    QStringList rows;
    // Times are compared as formatted text, so the format sets how coarse the match is: with
    // "hhmm", 09:31:05 and 09:31:40 both read 0931 and are listed together.
    for (const TEventsHintMine& mine : mines)
        if (mine.Time.toString(format) == time.toString(format))
            rows << mine.Row;
    // The widest row plus 4 pixels decides the width, but a result up to 152 leaves the hint's
    // width as it is.
    int widest = 0;
    for (const QString& row : rows)
        widest = std::max(widest, hint.fontMetrics().horizontalAdvance(row) + 4);
    if (widest > 152)
        hint.SetWidth(widest);
    // One cell more than there are markers, as row 0 is not filled here: three markers make four
    // cells and occupy rows 1 to 3.
    hint.SetCellCount(int(rows.size()) + 1);
    for (int row = 0; row < rows.size(); ++row)
        hint.SetCells(0, row + 1, rows[row]);
    // The height is taken from the cell count, so this has to come after SetCellCount.
    hint.resize(hint.width(), hint.GetDefaultRowHeight() * hint.GetCellCount());
    hint.SetRow(0);
    hint.show();
}

}  // namespace

QString TechNotesFile(const QString& techName)
{
    // The comparison is exact and case-sensitive: "DDX" gives "DDX.rtf", while "ddx" gives an
    // empty name, which TechVcl1TechInfoClickEvent takes as nothing to show.
    static const QString withNotes[] = {QStringLiteral("mainhold"), QStringLiteral("retailLine"),
                                        QStringLiteral("DDX"), QStringLiteral("DDY"), QStringLiteral("DDZ")};
    for (const QString& name : withNotes)
        if (techName == name)
            return name + QStringLiteral(".rtf");
    return {};
}

QString MarkerText(const QString& detail)
{
    // "7|text|rest" gives "text" and "7|" gives an empty string. The test for '|' is needed
    // because section would also answer empty for a text without one.
    return detail.contains(QLatin1Char('|')) ? detail.section(QLatin1Char('|'), 1, 1) : detail;
}

// Only references are kept, so the parts and the window must outlive this object. No chart calls
// it before Wire has run.
TChartEvents::TChartEvents(const TChartParts& parts, IChartEventsWindow& window) : parts_(parts), window_(window) {}

// The charts are dereferenced without a test, so they must exist before this call. Many of the
// callbacks capture this, so the object has to live as long as the charts can fire them.
void TChartEvents::Wire()
{
    TKLineVcl& one = *parts_.KLineOne;
    TKLineVcl& two = *parts_.KLineTwo;
    one.OnClick = FormGuarded("KLineOneClick", [this](QObject*) { KLineOneClick(); });
    two.OnClick = FormGuarded("KLineTwoClick", [this](QObject*) { KLineTwoClick(); });
    one.OnDblClick = FormGuarded("KLineOneDblClick", [this](QObject*) { KLineOneDblClick(); });
    two.OnDblClick = FormGuarded("KLineTwoDblClick", [this](QObject*) { KLineTwoDblClick(); });
    one.OnDrawFlyDataEvent =
        FormGuarded("KLineOneDrawFlyDataEvent", [this](QObject*, int pos) { KLineOneDrawFlyDataEvent(pos); });
    two.OnDrawFlyDataEvent =
        FormGuarded("KLineTwoDrawFlyDataEvent", [this](QObject*, int pos) { KLineTwoDrawFlyDataEvent(pos); });
    // The second chart reports its drawn range so that the first one can follow it; the first
    // chart has no such callback set here.
    two.OnKLineDrawPosEvent = FormGuarded("KLineTwoKLineDrawPosEvent", [this](QObject*, int start, int end, int offset) {
        KLineTwoKLineDrawPosEvent(start, end, offset);
    });
    one.Data.OnQuanChanged = FormGuarded("KLineOneQuanChanged", [this](QObject*) { KLineQuanChanged(); });
    two.Data.OnQuanChanged = FormGuarded("KLineTwoQuanChanged", [this](QObject*) { KLineQuanChanged(); });
    one.OnRefreshScopeStatDataEvent = FormGuarded("FOnRefreshScopeStatDataEvent",
        [](std::int32_t from, std::int32_t to, ZorControl::TScopeStatData& data) { FOnRefreshScopeStatDataEvent(from, to, data); });
    one.OnQuanDoubleClickEvent = FormGuarded("KLineOneQuanDoubleClickEvent",
                                             [this](QObject*, int quanNum) { KLineOneQuanDoubleClickEvent(quanNum); });
    // Both charts get the same handlers here; for the marker click only the name given to the
    // guard differs.
    for (TKLineVcl* chart : {&one, &two}) {
        const char* hintClick = chart == &one ? "KLineOneMineHintClickEvent" : "KLineTwoMineHintClickEvent";
        chart->OnMineHintClickEvent = FormGuarded(hintClick, [](QObject*, int code, const QString& id) {
            KLineMineHintClickEvent(code, id);
        });
        // The chart delivers x before y, while the handler takes y before x. All four are plain
        // ints, so the compiler would not notice a mix-up when either side is changed.
        chart->OnHintClick = FormGuarded("FOnHisHintClick",
            [this](QObject* sender, const QString& title, const QDateTime& time, int x, int y) {
                FOnHisHintClick(sender, title, y, x, time);
            });
        // A chart may have no hint window; FOnHisHintClick makes the same test before it fills
        // one.
        if (chart->PricePanHint)
            chart->PricePanHint->SetOnClickRow(
                FormGuarded("FOnHisHintClickRow", [](QObject*, const QString& id) { FOnHisHintClickRow(id); }));
        chart->OnKShapeClick = FormGuarded("FOnKShapeClick",
                                           [this](QObject*, int shape, int isRight) { FOnKShapeClick(shape, isRight); });
        // The two callbacks work as a pair: showing the text edit switches the key service off and
        // hiding it switches it on again. Without the second one the keys would stay off.
        chart->SetOnEditShow(FormGuarded("OnEditVisible", [] { OnEditVisible(); }));
        chart->SetOnEditHide(FormGuarded("OnEditNotVisible", [] { OnEditNotVisible(); }));
    }

    ZorControl::TMinuteVcl& minute = *parts_.MinuteVcl1;
    minute.OnDrawFlyDataEvent = FormGuarded("MinuteVcl1DrawFlyDataEvent", [this](QObject*) { MinuteVcl1DrawFlyDataEvent(); });
    minute.OnMineHintClickEvent = FormGuarded("MinuteVcl1MineHintClickEvent",
        [](QObject*, const QString& code, const QString& title) { MinuteVcl1MineHintClickEvent(code, title); });

    // As on the K-line charts, x and y change places between the callback and the handler.
    minute.OnHintClick = FormGuarded("FOnHintClick",
        [this](QObject*, const QString& title, const QDateTime& time, int x, int y) { FOnHintClick(title, y, x, time); });
    if (minute.FPricePanHint)
        minute.FPricePanHint->SetOnClickRow(
            FormGuarded("FOnHintClickRow", [this](QObject*, const QString& id) { FOnHintClickRow(id); }));

    ZorControl::TTechVcl& tech = *parts_.TechVcl1;
    tech.OnBeforeResize = FormGuarded("TechVcl1BeforeResize", [this](QObject*) { TechVcl1BeforeResize(); });
    tech.OnKLineDrawPosEvent = FormGuarded("TechVcl1KLineDrawPosEvent", [this](QObject*, int start, int end, int offset) {
        TechVcl1KLineDrawPosEvent(start, end, offset);
    });
    tech.OnMouseMovePosEvent = FormGuarded("TechVcl1MouseMovePosEvent",
        [this](QObject*, int pos, int x, std::uint32_t date) { TechVcl1MouseMovePosEvent(pos, x, date); });
    tech.OnTechAreaClickEvent = FormGuarded("TechVcl1TechAreaClickEvent",
                                            [this](QObject*, const QString& name) { TechVcl1TechAreaClickEvent(name); });
    tech.OnTechInfoClickEvent = FormGuarded("TechVcl1TechInfoClickEvent",
                                            [this](QObject*, const QString& name) { TechVcl1TechInfoClickEvent(name); });
}

// --- K-line charts ---

void TChartEvents::KLineOneClick()
{
    // In multi-K-line mode the two Active flags are always set together, so that one chart at a
    // time is the active one; KLineTwoClick does the reverse.
    if (window_.IsMultKLine()) {
        parts_.KLineOne->Active = true;
        parts_.KLineTwo->Active = false;
    }
    // The chart's own statistic type is reset along with the window's statistic. If it stayed set,
    // the next Escape would be spent on clearing it instead of turning the cursor off.
    if (window_.AreaStatShown()) {
        window_.FreeAreaStat();
        parts_.KLineOne->SetScopeStatType(ZorControl::sstNone);
    }
    window_.FocusEdit();
}

void TChartEvents::KLineTwoClick()
{
    if (window_.IsMultKLine()) {
        parts_.KLineTwo->Active = true;
        parts_.KLineOne->Active = false;
    }
    window_.FocusEdit();
}

// A candle opens the day's historical intraday chart; elsewhere the cursor
// goes on or off, and the second chart or the indicator pane follows.
void TChartEvents::KLineOneDblClick()
{
    // While another mouse cursor is set, the double click does nothing at all.
    if (!window_.CursorIsDefault())
        return;
    TKLineVcl& one = *parts_.KLineOne;
    if (one.InCandle) {
        // The bar under the mouse is marked before the checks below, so the candle is marked even
        // when no historical chart opens for it.
        one.MarkDate = std::int32_t(one.Data.LookForDate(one.HoverBar));
        one.update();
        const auto codes = ZorPlugInterface::CodeNumServices.get();
        // Market types from 20 upwards, and a missing code service, end here without a message; a
        // wrong period gets one below.
        if (!codes || codes->GetMarketType(one.GetCodeNum()) >= 20)
            return;
        if (one.Data.GetPeriod() != ZorControl::hpDay) {
            ZorPlugInterface::ZorMessageBox::Zor_MessageBox(QStringLiteral("只能在日K线上使用历史分时功能！"), QStringLiteral("提示"), 0, 128);
            return;
        }
        // Key handling is held off while the page changes and comes back right after. No return
        // may be put between the two calls, or it would stay off.
        window_.SetKeyPressActive(false);
        if (const auto addresses = ZorPlugInterface::AddressServices.get())
            addresses->EnterAddressByName(QStringLiteral("历史分时"), QString());
        window_.SetKeyPressActive(true);
        return;
    }
    // Outside a candle the double click toggles. Switching off goes through KLineCursorOff, so the
    // followers and the floating windows go too.
    if (one.Cursor.ShowCursor) {
        KLineCursorOff();
        window_.FocusEdit();
        return;
    }
    one.SetShowCursor(true);
    followKLineCursor(true);
}

void TChartEvents::KLineCursorOff()
{
    TKLineVcl& one = *parts_.KLineOne;
    one.SetShowCursor(false);
    // The cursor is put on the last visible bar before the followers are updated, since
    // followKLineCursor copies this position to them.
    one.SetCursorPos(one.Data.View.ViewEndPos);
    followKLineCursor(false);
    // In multi-K-line mode the translucent panel is left as it is.
    if (!window_.IsMultKLine())
        window_.HideTransPanel();
    window_.HideKLineFlyWindows();
}

// The second K-line chart (in multi-K-line mode) or else the indicator pane
// takes the first chart's cursor.
void TChartEvents::followKLineCursor(bool shown)
{
    const TKLineVcl& one = *parts_.KLineOne;
    // With two K-line charts the second one takes the position and the pane's cursor is turned
    // off; with one chart the pane takes the horizontal place as well as the bar position.
    if (window_.IsMultKLine()) {
        parts_.KLineTwo->SetShowCursor(shown);
        parts_.KLineTwo->SetCursorPos(one.Cursor.CursorPos);
        parts_.TechVcl1->SetShowCursor(false);
    } else {
        parts_.TechVcl1->SetShowCursor(shown);
        parts_.TechVcl1->CursorX = one.Cursor.CursorX;
        parts_.TechVcl1->SetCursorPos(one.Cursor.CursorPos);
    }
}

void TChartEvents::KLineTwoDblClick()
{
    TKLineVcl& two = *parts_.KLineTwo;
    // The new state is worked out once and given to both charts, so they end up alike even if the
    // first chart's cursor differed before.
    const bool shown = !two.Cursor.ShowCursor;
    two.SetShowCursor(shown);
    if (window_.IsMultKLine()) {
        parts_.KLineOne->SetShowCursor(shown);
        parts_.KLineOne->SetCursorPos(two.Cursor.CursorPos);
    }
    if (!shown)
        window_.HideKLineFlyWindows();
}

void TChartEvents::KLineOneDrawFlyDataEvent(int pos)
{
    const TKLineVcl& one = *parts_.KLineOne;
    // The chart may ask for floating data at any redraw; the window opens only with the cursor on,
    // the chart not hidden and the chart's mini display off.
    if (one.Cursor.ShowCursor && !one.isHidden() && !one.GetMiniFlyData())
        window_.ShowKLineFly(true, pos);
}

void TChartEvents::KLineTwoDrawFlyDataEvent(int pos)
{
    const TKLineVcl& two = *parts_.KLineTwo;
    // The second chart's window additionally needs multi-K-line mode, but does not look at the
    // mini display setting.
    if (window_.IsMultKLine() && two.Cursor.ShowCursor && !two.isHidden())
        window_.ShowKLineFlyTwo(true, pos);
}

void TChartEvents::KLineTwoKLineDrawPosEvent(int startPos, int endPos, int moveOffset)
{
    TKLineVcl& one = *parts_.KLineOne;
    // The start is written directly and before the end, so whatever the end's setter does already
    // finds the new start in place.
    one.Data.View.ViewStartPos = startPos;
    one.SetViewEndPos(endPos);
    one.Data.SetMoveOffset(moveOffset);
}

void TChartEvents::KLineQuanChanged() { window_.TechUpdateData(); }

void TChartEvents::KLineOneQuanDoubleClickEvent(int quanNum)
{
    window_.ShowQuanInfo(parts_.KLineOne->GetCodeNum(), quanNum);
}

void TChartEvents::KLineMineHintClickEvent(int codeNum, const QString& mineId)
{
    // The click goes back to the quote object the markers were read from, under the same area
    // number; without an object it is dropped.
    if (const auto object = EventsQuoteObject(codeNum))
        object->MineHintClick(EventsKLineArea, 0, mineId);
}

// --- Intraday chart and indicator pane ---

void TChartEvents::MinuteVcl1Click() { window_.FocusEdit(); }

void TChartEvents::MinuteVcl1DblClick()
{
    ZorControl::TMinuteVcl& minute = *parts_.MinuteVcl1;
    // The state is read back after the toggle instead of being assumed, so the floating window
    // follows what the chart really shows.
    minute.SetShowCursor(!minute.GetShowCursor());
    if (!minute.GetShowCursor())
        window_.HideMinuteFlyWindow();
    window_.FocusEdit();
}

void TChartEvents::MinuteVcl1DrawFlyDataEvent()
{
    const ZorControl::TMinuteVcl& minute = *parts_.MinuteVcl1;
    if (minute.GetShowCursor() && !minute.isHidden())
        window_.ShowMinuteFly();
}

void TChartEvents::MinuteVcl1MineHintClickEvent(const QString& codeNum, const QString& title)
{
    // From a hint row, title carries the marker's id. A code that is no number becomes 0, for
    // which no object is found, and the click is dropped.
    if (const auto object = EventsQuoteObject(codeNum.toInt()))
        object->MineHintClick(EventsMinuteArea, 0, title);
}

void TChartEvents::TechVcl1Click() { window_.FocusEdit(); }

void TChartEvents::TechVcl1DblClick()
{
    ZorControl::TTechVcl& tech = *parts_.TechVcl1;
    tech.SetShowCursor(!tech.GetShowCursor());
    // The K-line chart copies the state the pane ended up with; only visibility is passed on, not
    // the position.
    parts_.KLineOne->SetShowCursor(tech.GetShowCursor());
}

void TChartEvents::TechVcl1BeforeResize()
{
    // Before it is laid out anew, the pane takes the first chart's range as positions and as
    // dates, so both cover the same bars. Outside the K-line display there is no range to follow.
    if (!window_.IsKLineDisplay())
        return;
    const auto& data = parts_.KLineOne->Data;
    ZorControl::TTechVcl& tech = *parts_.TechVcl1;
    tech.ViewStartPos = data.View.ViewStartPos;
    tech.ViewEndPos = data.View.ViewEndPos;
    tech.ViewStartDate = std::uint32_t(data.GetViewStartDate());
    tech.ViewEndDate = std::uint32_t(data.GetViewEndDate());
}

// Scrolled to the oldest bar, the chart asks for older ones.
void TChartEvents::TechVcl1KLineDrawPosEvent(int startPos, int endPos, int moveOffset)
{
    TKLineVcl& one = *parts_.KLineOne;
    one.Data.View.ViewStartPos = startPos;
    one.SetViewEndPos(endPos);
    one.Data.SetMoveOffset(moveOffset);
    // A start of 0 or below means the oldest loaded bar is reached. Each such event sends a
    // request for the chart's code and period, while a start of 12, say, sends none.
    if (startPos <= 0)
        if (const auto store = QuoteStore::QuoteStore5.get())
            store->SendHistoryData(one.GetCodeNum(), ::THistoryPeriod(one.Data.GetPeriod()), -1, false, true);
    one.update();
    // The range is read back from the chart rather than taken from the arguments, so that the pane
    // matches whatever range the chart finally settled on.
    parts_.TechVcl1->ViewStartPos = one.Data.View.ViewStartPos;
    parts_.TechVcl1->ViewEndPos = one.Data.View.ViewEndPos;
}

void TChartEvents::TechVcl1MouseMovePosEvent(int pos, int, std::uint32_t cursorDate)
{
    TKLineVcl& one = *parts_.KLineOne;
    one.Cursor.CursorDate = cursorDate;
    // The cursor has to move before the panel is placed, because the panel's x is computed from
    // the chart's cursor position; the mouse x from the event is not used.
    one.SetCursorPos(pos);
    // Only two indicator tabs bring up the panel. For other tabs it is neither shown nor hidden
    // here.
    const QString tab = EventsActiveTechTab(parts_);
    if (tab == QStringLiteral("联动系数"))
        window_.ShowTransPanel(tptOutMarket, ZorControl::KLineInteraction::XOfCursorPos(one));
    else if (tab == QStringLiteral("ICI"))
        window_.ShowTransPanel(tptInvestIndex, ZorControl::KLineInteraction::XOfCursorPos(one));
}

void TChartEvents::TechVcl1TechAreaClickEvent(const QString& techName) { window_.ShowTechParam(techName); }

void TChartEvents::TechVcl1TechInfoClickEvent(const QString& name)
{
    const QString file = TechNotesFile(name);
    if (!file.isEmpty())
        window_.ShowTechNotes(file);
}

void TChartEvents::FOnHintClick(const QString& title, int y, int x, const QDateTime& time)
{
    ZorControl::TMinuteVcl& minute = *parts_.MinuteVcl1;
    if (!minute.FPricePanHint)
        return;
    std::vector<TEventsHintMine> mines;
    // A list line may hold no entry and is then skipped. The rest become "id=text" rows, whose id
    // comes back through FOnHintClickRow when a row is clicked.
    for (const auto& line : minute.MineList)
        if (line.Entry)
            mines.push_back({line.Entry->Id + u'=' + line.Entry->Text2, line.Entry->DateTime});
    EventsShowHint(*minute.FPricePanHint, title, y, x, time, mines, QStringLiteral("hhmm"));
}

void TChartEvents::FOnHisHintClick(QObject* chart, const QString& title, int y, int x, const QDateTime& time)
{
    // Any sender other than the second chart is treated as the first one.
    const bool twoChart = chart == parts_.KLineTwo;
    TKLineVcl& kline = twoChart ? *parts_.KLineTwo : *parts_.KLineOne;
    if (!kline.PricePanHint)
        return;
    // The chart's markers carry only key, time and type, so the text is looked up here. A key
    // without a text gives a row that ends at the '='.
    const auto& texts = klineMarkerTexts_[twoChart ? 1 : 0];
    std::vector<TEventsHintMine> mines;
    for (const auto& mine : kline.MineList)
        mines.push_back({mine.MineId + u'=' + texts.value(mine.MineId), mine.MineTime});
    EventsShowHint(*kline.PricePanHint, title, y, x, time, mines, QStringLiteral("yyyyMMdd"));
}

void TChartEvents::FOnHintClickRow(const QString& mineId)
{
    // The hint row brings only the marker's id, so the current code is added, as text because the
    // handler converts it back to a number.
    MinuteVcl1MineHintClickEvent(QString::number(EventsCurrentCode()), mineId);
}

void TChartEvents::FOnHisHintClickRow(const QString& mineId) { KLineMineHintClickEvent(EventsCurrentCode(), mineId); }

void TChartEvents::OnEditVisible() { EventsSetKeyEnabled(false); }
void TChartEvents::OnEditNotVisible() { EventsSetKeyEnabled(true); }

// --- Escape ---

// A range statistic goes first, the cursor with the next Escape; an open
// drawing takes the key.
void TChartEvents::AfterESC(int& key)
{
    // This runs in every display; the rest of the handler concerns the K-line display only.
    window_.ShowScopeAggr(false);
    if (!window_.IsKLineDisplay())
        return;
    TKLineVcl& one = *parts_.KLineOne;
    // The else branch makes one Escape undo one thing: with both a range statistic and a cursor
    // present, the first press clears the statistic and the second the cursor.
    if (one.ScopeStatType != ZorControl::sstNone) {
        one.SetScopeStatType(ZorControl::sstNone);
    } else if (one.Cursor.ShowCursor) {
        KLineCursorOff();
        one.Cursor.IsCrossCursor = false;
    }
    one.SetShowAreaStat(false);
    window_.ResetCursor();
    // Without a drawing the key keeps its value, so the caller can tell that Escape is still free
    // for other use.
    if (one.GetDrawingMode() == ZorControl::TDrawingMode::dmNone)
        return;
    if (QLineEdit* edit = one.TextEdit(); edit && edit->isVisible()) {
        // An open text edit gets an Escape of its own so that it can finish by its own rules.
        // sendEvent returns only after the event is handled, so the edit is done before the
        // drawing mode is reset, and the event can live on the stack.
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(edit, &escape);
    }
    one.SetDrawingMode(ZorControl::TDrawingMode::dmNone);
    key = 0;
}

// --- Layout, shapes and range statistics ---

void TChartEvents::ChangKLineType()
{
    if (!window_.IsKLineDisplay())
        return;
    TKLineVcl& one = *parts_.KLineOne;
    ZorControl::TTechVcl& tech = *parts_.TechVcl1;
    // The intraday chart's size serves as the whole chart area: at 800 by 600, a chart shown alone
    // is placed at 0,0 with that size.
    const QRect whole(0, 0, parts_.MinuteVcl1->width(), parts_.MinuteVcl1->height());
    switch (one.Data.GetKLineDisplayMode()) {
    case ZorControl::kdmKVT:
    case ZorControl::kdmKT:
        // Both controls are visible in these two modes, and the window divides the area between
        // them.
        tech.show();
        one.show();
        window_.SetTechPanleSize(tech.TechModuleType != 0);
        break;
    case ZorControl::kdmT:
        tech.show();
        one.hide();
        tech.setGeometry(whole);
        break;
    default:
        tech.hide();
        one.show();
        one.setGeometry(whole);
        break;
    }
    // This must follow the switch, since it reads the visibility chosen there. isHidden reports
    // the explicit hide, so the result holds even while the parent window is not on screen.
    one.ShowRectDate = tech.isHidden();
    one.DrawInterface();
}

void TChartEvents::FOnKShapeClick(int kShapeId, int isRight)
{
    ZorControl::TL1Vcl* panel = window_.CurPricePanel();
    if (!panel)
        return;
    // Each panel has its own tab index and drawing argument for the information area, so the three
    // uses of level2 belong together. The text is set before the panel is drawn.
    const bool level2 = panel == parts_.L2Vcl1;
    panel->SetInfoArea(QuoteStore::TQuoteStore::GetKShapeDesc(kShapeId, isRight));
    panel->SetTabIndex(level2 ? 8 : 4);
    panel->DrawInterface(level2 ? 1216 : 96);
}

void TChartEvents::FOnRefreshScopeStatDataEvent(std::int32_t dateFrom, std::int32_t dateTo,
                                                std::array<std::uint64_t, 9>& data)
{
    const auto store = QuoteStore::QuoteStore5.get();
    const int codeNum = EventsCurrentCode();
    const auto stock = store ? L2QuoteStore::FindL2Stock(*store, codeNum) : nullptr;
    // Without a store, a level-2 stock or its history, the caller's figures stay untouched.
    if (!stock || !stock->L2HisData())
        return;
    const TL2ParaItem sums = stock->L2HisData()->GetTotalBuySelOrder(dateFrom, dateTo);
    // The order here is the order of the result: buys fill data[0] to data[3] and sells data[4] to
    // data[7], leaving data[8] for the circulation.
    const float figures[] = {sums.BuyBigOrder, sums.BuyLargeOrder, sums.BuyMidOrder, sums.BuyMinOrder,
                             sums.SelBigOrder, sums.SelLargeOrder, sums.SelMidOrder, sums.SelMinOrder};
    const auto rounded = [](double value) {
        // Negative results are raised to 0 before the cast to unsigned; otherwise -3 would turn
        // into an enormous number.
        return std::uint64_t(std::max<std::int64_t>(0, ZorShare100::TDigitUtils::RoundReal(float(value))));
    };
    for (std::size_t i = 0; i < std::size(figures); ++i)
        data[i] = rounded(figures[i]);
    data[8] = rounded(store->GetLastCirculation(QString::number(codeNum)));
}

// --- Red-green triangles ---

// Shown, the trading line takes its colours and comes to the indicator pane
// when the indicator group offers it.
void TChartEvents::ShowRedGreen(bool shown)
{
    TKLineVcl& one = *parts_.KLineOne;
    ZorControl::TTechVcl& tech = *parts_.TechVcl1;
    // Chart and pane get the same pair of values, with the alert flag always opposite to shown,
    // and both are set before the pane is redrawn below.
    one.IndiFirstDate = tech.IndiFirstDate = shown ? 1 : -1;
    one.IndiKingAlert = tech.IndiKingAlert = !shown;
    const auto addresses = ZorPlugInterface::AddressServices.get();
    const QString page = addresses ? addresses->GetCurAddressName() : QString();
    if (shown) {
        const QString tradingLine = QStringLiteral("操盘线");
        GraphKit::TTabParam* indicators = parts_.FCompositeTabs ? parts_.FCompositeTabs->GetTabParam(0) : nullptr;
        // -1 covers both a missing indicator group and a group without this tab; the indicator
        // then stays as it is.
        const int tab = indicators ? int(indicators->Tabs().Strings().indexOf(tradingLine)) : -1;
        if (tab >= 0) {
            indicators->SetTabIndex(tab);
            tech.SetTechName(tradingLine);
            // On the intraday page the tab and the indicator are still changed, but the pane is
            // not redrawn.
            if (page != QStringLiteral("分时走势"))
                tech.DrawInterface();
        }
    } else if (page == QStringLiteral("K线走势")) {
        // Hiding keeps the chosen indicator; the pane is only redrawn, and only on the K-line
        // page.
        tech.DrawInterface();
    }
    parts_.MinuteVcl1->SetRedGreenState(shown);
}

// --- Information markers ---

void TChartEvents::CKKLineMineDataChange(int codeNum)
{
    // Only the charts of the current display are rebuilt. Both K-line charts may show the same
    // code, so each is tested by itself, the second only when it is not hidden.
    if (window_.IsKLineDisplay()) {
        if (parts_.KLineOne->GetCodeNum() == codeNum)
            rebuildKLineMarkers(codeNum, false);
        if (!parts_.KLineTwo->isHidden() && parts_.KLineTwo->GetCodeNum() == codeNum)
            rebuildKLineMarkers(codeNum, true);
    } else if (EventsCurrentCode() == codeNum) {
        rebuildMinuteMarkers();
    }
}

void TChartEvents::rebuildKLineMarkers(int chartCode, bool twoChart)
{
    const auto object = EventsQuoteObject(chartCode);
    if (!object)
        return;
    const QuoteStore::TMineInfoItems items = object->GetMineHint(EventsKLineArea);
    // With no items, the markers and texts already there stay.
    if (items.empty())
        return;
    TKLineVcl& chart = twoChart ? *parts_.KLineTwo : *parts_.KLineOne;
    auto& texts = klineMarkerTexts_[twoChart ? 1 : 0];
    // List and texts are emptied and filled together so that the hint finds a text for each
    // marker. If a key comes twice, the list holds both markers but the later text replaces the
    // earlier one.
    chart.MineList.clear();
    texts.clear();
    for (const auto& item : items) {
        chart.MineList.push_back({item.HintKey, classlib::fromDelphiDateTime(item.HintTime), int(item.HintType)});
        texts.insert(item.HintKey, MarkerText(item.HintParam));
    }
    // Done once the list is complete, as it works on the chart's markers and its loaded bars
    // together.
    ZorControl::KLineOverlays::RefreshMineToData(chart, chart.Data.HisData);
    chart.update();
}

void TChartEvents::rebuildMinuteMarkers()
{
    const auto object = EventsQuoteObject(EventsCurrentCode());
    if (!object)
        return;
    ZorControl::TMinuteVcl& minute = *parts_.MinuteVcl1;
    const QuoteStore::TMineInfoItems items = object->GetMineHint(EventsMinuteArea);
    // An empty answer keeps the present markers, but the chart is still redrawn at the end.
    if (!items.empty()) {
        minute.ClearMine();
        for (const auto& item : items) {
            const QDateTime moment = classlib::fromDelphiDateTime(item.HintTime);
            // Items of type 1 and those of another day are left out. The day is compared as a
            // yyyyMMdd number, the form RecDate has. This also lets the hint compare hours and
            // minutes alone.
            if (item.HintType == 1 || moment.toString(QStringLiteral("yyyyMMdd")).toInt() != minute.RecDate)
                continue;
            auto entry = std::make_unique<ZorControl::TMineEntry>();
            entry->Id = item.HintKey;
            entry->DateTime = moment;
            entry->Kind = item.HintType;
            entry->Text2 = MarkerText(item.HintParam);
            // The list takes over the entry, which must not be used afterwards; the key is
            // therefore taken from the item.
            minute.MineList.push_back({item.HintKey, std::move(entry)});
        }
    }
    minute.DrawInterface();
}

}  // namespace IntradayChartL2
