#pragma once

#include <QDialog>

#include <array>

class QCheckBox;
class QComboBox;
class QPushButton;

namespace IntradayChartL2 {

// The short-line options dialog "短线出击设置": the signal kinds shown and the
// securities watched, kept as the user parameters of the short-line section.
class TfmShortLineOpt : public QDialog {
public:
    explicit TfmShortLineOpt(QWidget* parent = nullptr);

    // Runs the dialog; true when it was confirmed, its choices then saved and
    // the watched codes rebuilt.
    static bool ShowX();

    // Fills the controls from the user parameters and the user modules.
    void LoadSettings(const QStringList& modules);
    // Writes every control back to its user parameter.
    void SaveSettings();

    QPushButton* Button1;
    QPushButton* Button2;
    QWidget* pnl1;
    QWidget* PnlGrp1;
    QWidget* PnlGrp2;
    // "股票", "基金", "权证", "自选股", "自定义".
    std::array<QCheckBox*, 5> chk;
    QComboBox* cbb1;
    // The kinds 1 to 6.
    std::array<QCheckBox*, 6> CheckBox;

private:
    void Button1Click();
    void MakeSkin();
};

}  // namespace IntradayChartL2
