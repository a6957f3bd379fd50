#pragma once

#include "IntradayChartL2/dialogs/BaseL2Dlg.h"
#include "IntradayChartL2/dialogs/TechParamEditor.h"

class QComboBox;
class QLabel;
class QSpinBox;

namespace ZorControl {
class TKLineVcl;
class TTechVcl;
}

namespace IntradayChartL2 {

// "技术指标参数设定": the periods of one indicator (or of the volume averages),
// applied to the chart while they are typed.
class TfmTechParam : public TfmBaseL2Dlg {
public:
    TfmTechParam(GraphKit::TTechParam& store, ITechParamCharts* charts, QWidget* parent = nullptr);
    ~TfmTechParam() override;

    // Shows the dialog modally; nothing for "ICI".
    static void ShowX(ZorControl::TTechVcl* techVcl, ZorControl::TKLineVcl* kLineVcl, const QString& techName);

    void SetTechName(const QString& name);

    QComboBox* comboTechName;
    QComboBox* comboTechParamList;
    QSpinBox* edtTechValue;
    QLabel* lblComments;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FillTechParamsIntoListBox();
    void comboTechNameChange();
    void comboTechParamListChange();
    void edtTechValueChange(int value);
    void sbtnBaseOkClick();
    void sbtnBaseAbandonClick();
    void sbtnBaseDefaultClick();
    void ShowEditor();

    TTechParamEditor editor_;
    // While a key is down in the name box, the box's own changes are not choices.
    bool nameKeyDown_ = false;
    // While the dialog fills its boxes, their changes are not edits.
    bool filling_ = false;
};

}  // namespace IntradayChartL2
