// The chart window as the events of its chart controls use it: the events
// themselves are the chart events', the window lends its floating windows
// and dialogs.
#include "IntradayChartL2/window/IntradayChartL2WL.h"

#include "IntradayChartL2/dialogs/TechInfoDlg.h"
#include "IntradayChartL2/dialogs/TechParamDlg.h"
#include "IntradayChartL2/window/ChartEvents.h"
#include "IntradayChartL2/window/PricePanels.h"
#include "IntradayChartL2/window/QuanDialogs.h"
#include "IntradayChartL2/theme/ChartTheme.h"

#include "ZorPlugInterface/contract/Guard.h"

#include <QApplication>

namespace IntradayChartL2 {

// Joins the chart events to the objects that answer them, mostly by handing each call on. Events
// go to events_, the price panel is asked of panels_, and the two indicator dialogs are opened
// directly, one of them on the window's own charts. The colours for the dialog of quanDialogs_ are
// read from the theme on each opening, so a changed theme shows at the next one.
TChartEvents& TIntradayChartL2WL::Events() { return *events_; }

void TIntradayChartL2WL::ShowTechParam(const QString& techName)
{
    TfmTechParam::ShowX(parts_.TechVcl1, parts_.KLineOne, techName);
}

void TIntradayChartL2WL::ShowTechNotes(const QString& file)
{
    // A failure comes back as false with its reason in error, and goes to the guarded-error
    // report.
    QString error;
    if (!TFrmInfo::ShowNotes(file, QStringLiteral("指标说明"), &error))
        ZorPlugInterface::ReportGuardedError(QStringLiteral("IntradayChartL2"), QStringLiteral("wnTechInfo"),
                                             QStringLiteral("ShowNotes"), error);
}

ZorControl::TL1Vcl* TIntradayChartL2WL::CurPricePanel() { return panels_->GetCurPricePanel(); }

// Looks only at the application-wide override cursor; a cursor set on a single widget does not
// count.
bool TIntradayChartL2WL::CursorIsDefault() { return !QApplication::overrideCursor(); }

void TIntradayChartL2WL::AfterESC()
{
    // Whatever the handler makes of the key ends here, as nothing reads it afterwards.
    int key = Qt::Key_Escape;
    events_->AfterESC(key);
}

void TIntradayChartL2WL::asyndwndtntcrlDataDownCKKLineMineDataChange(QObject*, int value)
{
    events_->CKKLineMineDataChange(value);
}

void TIntradayChartL2WL::ShowQuanInfo(int codeNum, int quanNum)
{
    quanDialogs_->QuanRecords(codeNum, quanNum, QuanDialogColours());
}

TQuanDialogColours TIntradayChartL2WL::QuanDialogColours() const
{
    return {ZorControl::colorOf(theme_->FFontColor()), ZorControl::colorOf(theme_->FBackColor()),
            ZorControl::colorOf(theme_->FLabelColor())};
}

}  // namespace IntradayChartL2
