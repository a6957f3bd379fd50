/*
 * Passes the parameter dialogs' chart requests on to the indicator pane, the K-line data and the
 * host's address service. Where a pane, chart or service held by pointer is absent, the request
 * does nothing.
 */
#include "IntradayChartL2/dialogs/TechParamChartsVcl.h"

#include "IntradayChartL2/commands/GraphCommands.h"
#include "IntradayChartL2/package/PageItems.h"
#include "ZorControl/kline/tech/vcl/TechVcl.h"
#include "ZorControl/kline/vcl/KLineVcl.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"

namespace IntradayChartL2 {

// Without a pane the name is empty, which the editor's big-order check does not match.
QString TTechParamChartsVcl::ShownTechName() const { return techVcl_ ? techVcl_->GetTechName() : QString(); }

void TTechParamChartsVcl::SetTechName(const QString& name)
{
    if (techVcl_)
        techVcl_->SetTechName(name);
}

void TTechParamChartsVcl::RepaintTech()
{
    if (techVcl_)
        techVcl_->update();
}

void TTechParamChartsVcl::ChangeVMAGroup()
{
    if (kLineVcl_)
        kLineVcl_->Data.ChangeVMAGroup();
}

void TMACfgChartVcl::ChangePMAGroup(int n) { kLineVcl_.Data.ChangePMAGroup(n); }

void TMACfgChartVcl::EnterPeriodAddress(const QString& text)
{
    if (const auto addresses = ZorPlugInterface::AddressServices.get())
        addresses->EnterAddressByNo(AddressNoOf(HistoryPrioidAddressItem), text);
}

}  // namespace IntradayChartL2
