/*
 * Four notice receivers are wired to change keys on construction, and their handlers push the new
 * state straight into the charts and panels. Follow does the wiring and wraps each handler in the
 * form guard. One handler empties the panes and the shared deal counters, two hand red-green marks
 * from the security to the charts, and the K-line mine notice goes on to the window. The charts
 * are reached through the parts, so these must be in place before a notice arrives.
 */
#include "IntradayChartL2/notices/NoticeReceivers.h"

#include "IntradayChartL2/notices/ChartSecurity.h"
#include "IntradayChartL2/notices/NoticeCentre.h"
#include "IntradayChartL2/notices/NoticeWindow.h"
#include "IntradayChartL2/parts/ChartParts.h"
#include "IntradayChartL2/parts/detail/FormGuard.h"
#include "IntradayChartL2/parts/detail/Shown.h"

#include "GraphKit/l2lower/StringgridL2Bot.h"
#include "GraphKit/listgrids/SGridIndustIdx.h"
#include "GraphKit/techengine/Level2Globals.h"
#include "ZorControl/kline/tech/vcl/TechVcl.h"
#include "ZorControl/kline/vcl/KLineVcl.h"
#include "ZorControl/quote/intraday/vcl/MinuteVcl.h"
#include "ZorControl/quote/panel/L1Vcl.h"

namespace IntradayChartL2 {

namespace {

// From this index moment on (15:00:00) the day has closed.
constexpr int CloseMoment = 150000;

void Follow(ZorControl::TAsynDownDataNoticeRole& receiver, const char* name, ZorCommandKey::TChangeKey key,
            ZorControl::TChangeDataEvent handler)
{
    // The name is kept as a bare pointer in the callback below as well, so it must outlive the
    // receiver; the callers pass string literals.
    receiver.setObjectName(QLatin1String(name));
    receiver.SetOnDataChange([name, handler = std::move(handler)](QObject* sender, qint32 value) {
        detail::RunFormGuarded(name, [&] { handler(sender, value); });
    });
    // Activation comes last, when the handler and the key are already set, so that the receiver
    // does not go live half configured.
    receiver.SetChangeKey(key);
    receiver.SetActive(true);
}

}  // namespace

TNoticeReceivers::TNoticeReceivers(const TChartParts& parts, IChartSecurity& security, INoticeWindow& window,
                                   INoticeCentre& centre)
    : parts_(parts), security_(security), centre_(centre)
{
    using namespace ZorCommandKey;
    Follow(CSH, "CSH", CKCSH, [this](QObject* sender, qint32 value) { CSHDataChange(sender, value); });
    Follow(asyndwndtntcrlDataDownCKKLineMine, "asyndwndtntcrlDataDownCKKLineMine", CKKLineMine,
           [&window](QObject* sender, qint32 value) {
               // Captured by reference, as the window is not kept as a member; it must outlive
               // this receiver.
               window.asyndwndtntcrlDataDownCKKLineMineDataChange(sender, value);
           });
    Follow(AddnrRedGreen, "AddnrRedGreen", CKRedGreen,
           [this](QObject* sender, qint32 value) { AddnrRedGreenDataChange(sender, value); });
    Follow(AddnrHideRedGreenFore, "AddnrHideRedGreenFore", CKIndexData,
           [this](QObject* sender, qint32 value) { AddnrHideRedGreenForeDataChange(sender, value); });
}

void TNoticeReceivers::CSHDataChange(QObject*, int value)
{
    if (value != 0)
        return;
    GraphKit::TSGridIndustIdx& industries = *parts_.FSGridIndustIdx;
    industries.ClearData();
    // The grid's data goes in either case; just the repaint depends on its being shown.
    if (IsShown(&industries))
        industries.update();
    parts_.FStringgridL2Bot->ClearData();
    parts_.L2Vcl1->ClearData();
    parts_.TechVcl1->ClearData();
    parts_.L1VclLOne->ClearData();
    // Unlike the first price panel, the second is cleared only while it is shown.
    if (IsShown(parts_.L1VclLTwo))
        parts_.L1VclLTwo->ClearData();
    parts_.L2Vcl1->ClearShortLine();
    // These counters are GraphKit globals, not state of a pane, so clearing the panes does not
    // reset them.
    GraphKit::GBillDealCountBuy = 0;
    GraphKit::GBillDealCountSel = 0;
}

void TNoticeReceivers::AddnrRedGreenDataChange(QObject*, int value)
{
    // One match is enough for all three charts to take the marks of this code. The minute chart
    // holds its code as text, and toInt gives 0 for text that is no number.
    if (value == parts_.KLineOne->GetCodeNum() || value == parts_.MinuteVcl1->GetCodeNum().toInt()
        || value == parts_.TechVcl1->GetCodeNum()) {
        const TRedGreenMarks marks = security_.GetRedGreen(value);
        parts_.KLineOne->SetRedGreen(marks.List);
        parts_.KLineOne->SetRedGreenFore(marks.Forecast, security_.GetIndexMoment());
        parts_.MinuteVcl1->SetRedGreen(marks.List);
        parts_.TechVcl1->SetRedGreen(marks.List);
    }
    // Tested apart from the charts above, since the second K-line chart has its own code and
    // counts only in the multi-chart layout.
    if (centre_.IsMultKLine() && value == parts_.KLineTwo->GetCodeNum()) {
        const TRedGreenMarks marks = security_.GetRedGreen(value);
        parts_.KLineTwo->SetRedGreen(marks.List);
        parts_.KLineTwo->SetRedGreenFore(marks.Forecast, security_.GetIndexMoment());
    }
}

void TNoticeReceivers::AddnrHideRedGreenForeDataChange(QObject*, int)
{
    // Read once, so that both charts get the same moment: 145959 returns below, 150000 goes on.
    const int moment = security_.GetIndexMoment();
    if (moment < CloseMoment)
        return;
    // The notice's value is not used; each chart looks up the forecast by its own code.
    for (ZorControl::TKLineVcl* chart : {parts_.KLineOne, parts_.KLineTwo})
        chart->SetRedGreenFore(security_.GetRedGreen(chart->GetCodeNum()).Forecast, moment);
}

}  // namespace IntradayChartL2
