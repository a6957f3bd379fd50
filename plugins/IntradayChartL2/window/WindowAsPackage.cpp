// The chart window as its pages and commands drive it: the main panel, the
// focus, the code change and the requests of the current code.
#include "IntradayChartL2/window/IntradayChartL2WL.h"

#include "IntradayChartL2/notices/ChartNotices.h"
#include "IntradayChartL2/window/ChartKeys.h"
#include "IntradayChartL2/package/PageItems.h"
#include "IntradayChartL2/window/CodeChange.h"
#include "IntradayChartL2/window/CurrentCodeCharts.h"
#include "IntradayChartL2/window/NoticeBusPause.h"

#include "GraphKit/hintwindow/HintInstaller.h"

#include "ZorControl/general/address/ZorKeyPress.h"

#include "ZorPlugInterface/contract/ServiceGlobals.h"

#include <QApplication>
#include <QLineEdit>

namespace IntradayChartL2 {

void TIntradayChartL2WL::TakeBackPanel1()
{
    // setParent hides the widget, so the show below is needed even if the panel was visible
    // before. The geometry is set after the move because it is relative to the new parent.
    parts_.Panel1->setParent(this);
    parts_.Panel1->setGeometry(rect());
    parts_.Panel1->show();
}

bool TIntradayChartL2WL::IsShowing()
{
    // The panel can sit on another parent than this window, so its own visibility is asked, not
    // the window's.
    return parts_.Panel1->isVisible();
}

void TIntradayChartL2WL::FocusEdit()
{
    if (edt_Focus->isVisible() && edt_Focus->isEnabled())
        edt_Focus->setFocus();
}

void TIntradayChartL2WL::CodeNumChangeTo(int codeNum)
{
    codeChange_->CodeNumChangeTo(codeNum);
}

void TIntradayChartL2WL::RequestHQData()
{
    notices_->Requests.RequestHQData();
}

void TIntradayChartL2WL::UnsubCommand()
{
    notices_->Requests.UnsubCommand();
}

// Another security by the wheel: the next one for a turn towards the user.
void TIntradayChartL2WL::WheelChangeCodeNum(int wheelDelta)
{
    // The two-chart layout does not change its code by the wheel.
    if (IsMultKLine())
        return;
    // The pause lasts until the method returns, so it covers the code step, the redisplay and the
    // address change together.
    TNoticeBusPause pause;
    // A delta of -120 moves to the next code and 120 to the prior one; 0 counts as next. Without
    // the service the code stays as it is, and the steps below still run.
    if (const auto codes = ZorPlugInterface::CodeNumServices.get())
        wheelDelta <= 0 ? codes->NextCodeNum() : codes->PriorCodeNum();
    ShowCurrentCode(parts_);
    if (const auto addresses = ZorPlugInterface::AddressServices.get())
        addresses->ChangeCurCode(QString(), 1, 0);
}

int TIntradayChartL2WL::IntradayChartL2AddressNo() const
{
    return AddressNoOf(IntradayChartL2AddressItem);
}

void TIntradayChartL2WL::SetKeyPressActive(bool active)
{
    // Paging under way is given up before the key control is switched off. keys_ may not exist
    // yet, so it is tested.
    if (!active && keys_)
        keys_->AbandonPaging();
    parts_.zorkyprs1->SetActive(active);
}

void TIntradayChartL2WL::ResetCursor()
{
    // Override cursors form a stack and each restore removes one, so the loop runs until none is
    // left, whoever set them.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

void TIntradayChartL2WL::InstallHintHandler()
{
    installHints();
}

}  // namespace IntradayChartL2
