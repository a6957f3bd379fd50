#pragma once

#include <QString>

namespace IntradayChartL2 {

// The chart controls the parameter dialogs drive while the user edits: the
// indicator pane and the K-line chart.
class ITechParamCharts {
public:
    virtual ~ITechParamCharts() = default;

    // The indicator the pane shows.
    virtual QString ShownTechName() const = 0;
    virtual void SetTechName(const QString& name) = 0;
    virtual void RepaintTech() = 0;
    // The K-line chart recomputes its volume averages.
    virtual void ChangeVMAGroup() = 0;
};

}  // namespace IntradayChartL2
