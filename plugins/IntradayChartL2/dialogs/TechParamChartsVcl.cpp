#include "IntradayChartL2/dialogs/TechParamChartsVcl.h"

#include "ZorControl/kline/tech/vcl/TechVcl.h"
#include "ZorControl/kline/vcl/KLineVcl.h"

namespace IntradayChartL2 {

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

}  // namespace IntradayChartL2
