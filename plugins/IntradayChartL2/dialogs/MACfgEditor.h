#pragma once

#include "GraphKit/techparam/TechParamData.h"

#include <QString>

#include <optional>
#include <vector>

namespace GraphKit {
class TTechParam;
}

namespace IntradayChartL2 {

// The K-line chart and the host as the moving-average dialog drives them.
class IMACfgChart {
public:
    virtual ~IMACfgChart() = default;

    // The chart draws average group n (1 to 5) and switches to its period.
    virtual void ChangePMAGroup(int n) = 0;
    // The host enters the K-line period address with text.
    virtual void EnterPeriodAddress(const QString& text) = 0;
};

// The moving-average dialog without its widgets: five average groups "MA1" to
// "MA5" of the store edited live, backed up at creation.
class TMACfgEditor {
public:
    static constexpr int GroupNameLength = 10;

    // priorPeriod: the chart's period when the dialog opens, as the period address takes it.
    TMACfgEditor(GraphKit::TTechParam& store, IMACfgChart& chart, int priorPeriod);

    // Opens the group of name, "MA1" when name names none.
    void SetTechName(const QString& name);
    // Index 0 to 4 of the group box.
    void ChooseGroup(int index);

    const QString& TechName() const { return techName_; }
    int Group() const { return group_; }
    // 0 day, 1 week, 2 month; nullopt for another letter.
    std::optional<int> PeriodIndex() const;
    QString GroupName() const;
    // The lengths the group has (up to seven).
    std::vector<int> Lengths() const;

    void SetPeriod(int index);
    void SetGroupName(const QString& name);
    // An index outside the group's values changes nothing.
    void ChangePMAValue(int index, int value);

    // "缺省".
    void RestoreDefaults();
    // "确定": the user set to the database (EDatabaseProcError when refused),
    // then the period address with periodIndex + 1.
    void Save(int periodIndex);
    // "放弃".
    void Abandon();

private:
    void Store();

    GraphKit::TTechParam& store_;
    IMACfgChart& chart_;
    int priorPeriod_;
    GraphKit::TTechParamSet backup_;
    QString techName_ = QStringLiteral("MA1");
    int group_ = 1;
    GraphKit::TTechParamData paramData_;
};

}  // namespace IntradayChartL2
