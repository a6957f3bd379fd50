#pragma once

#include <QDialog>

class QPushButton;

namespace IntradayChartL2 {

// The common form of the chart window's small settings dialogs: the buttons
// "放弃", "确定", "取消" and "缺省" and a minimum size. Descendants attach the
// buttons' clicks. Esc and the title bar's close button both click "放弃", so a
// dialog that edits live values always takes its own way back.
class TfmBaseL2Dlg : public QDialog {
public:
    explicit TfmBaseL2Dlg(QWidget* parent = nullptr);

    QPushButton* sbtnBaseAbandon;
    QPushButton* sbtnBaseOk;
    QPushButton* sbtnBaseCancel;
    QPushButton* sbtnBaseDefault;

    void reject() override;
};

}  // namespace IntradayChartL2
