#pragma once

#include "IntradayChartL2/dialogs/BaseL2Dlg.h"
#include "IntradayChartL2/dialogs/MACfgEditor.h"

#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;

namespace IntradayChartL2 {

// "均线系统参数设置": the group, period, name and seven lengths of the K-line
// chart's price averages, applied to the chart as they are typed.
class TfmMACfg : public TfmBaseL2Dlg {
public:
    static constexpr int LengthCount = 7;

    TfmMACfg(GraphKit::TTechParam& store, IMACfgChart& chart, int priorPeriod, QWidget* parent = nullptr);
    ~TfmMACfg() override;

    // True when the dialog closed by "确定".
    static bool ShowX(IMACfgChart& chart, int priorPeriod, const QString& name);

    void SetTechName(const QString& name);
    const TMACfgEditor& Editor() const { return editor_; }

    QComboBox* comboMAGroup;
    QComboBox* comboMAPeriod;
    QLineEdit* edtMAGroupName;
    std::array<QSpinBox*, LengthCount> edtPMA;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LocatePMA();
    void comboMAGroupChange();
    void sbtnBaseDefaultClick();

    TMACfgEditor editor_;
    // While the dialog fills its controls, their changes are not edits.
    bool filling_ = false;
};

}  // namespace IntradayChartL2
