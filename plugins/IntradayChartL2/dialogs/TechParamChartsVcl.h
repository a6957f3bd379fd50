#pragma once

#include "IntradayChartL2/dialogs/MACfgEditor.h"
#include "IntradayChartL2/dialogs/TechParamCharts.h"

namespace ZorControl {
class TKLineVcl;
class TTechVcl;
}

namespace IntradayChartL2 {

// The parameter dialogs' charts on the window's controls; either may be nullptr.
class TTechParamChartsVcl : public ITechParamCharts {
public:
    TTechParamChartsVcl(ZorControl::TTechVcl* techVcl, ZorControl::TKLineVcl* kLineVcl)
        : techVcl_(techVcl)
        , kLineVcl_(kLineVcl)
    {
    }

    QString ShownTechName() const override;
    void SetTechName(const QString& name) override;
    void RepaintTech() override;
    void ChangeVMAGroup() override;

private:
    ZorControl::TTechVcl* techVcl_;
    ZorControl::TKLineVcl* kLineVcl_;
};

// The moving-average dialog's chart: the K-line control, and the host's K-line
// period address.
class TMACfgChartVcl : public IMACfgChart {
public:
    explicit TMACfgChartVcl(ZorControl::TKLineVcl& kLineVcl)
        : kLineVcl_(kLineVcl)
    {
    }

    void ChangePMAGroup(int n) override;
    void EnterPeriodAddress(const QString& text) override;

private:
    ZorControl::TKLineVcl& kLineVcl_;
};

}  // namespace IntradayChartL2
