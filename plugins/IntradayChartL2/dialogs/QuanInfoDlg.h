#pragma once

#include "sharedtypes/Structure.h"

#include <QColor>
#include <QDialog>

class QLabel;
class QPushButton;
class QTableWidget;

namespace IntradayChartL2 {

// "除权除息记录": the read-only table of a security's ex-rights and dividend
// records; confirming takes the chosen row.
class TfmQuanInfo : public QDialog {
public:
    explicit TfmQuanInfo(QWidget* parent = nullptr);
    ~TfmQuanInfo() override;

    void SetStock(const QString& name, int codeNum);
    void SetQuanData(const TQuanData& records);
    // The header's text and background.
    void SetFontColor(const QColor& color);
    void SetBackgroundColor(const QColor& color);
    void SetLabelColor(const QColor& color);
    QColor GetLabelColor() const;

    void ClearContent();
    void FillContent();
    // The chosen row, 1-based; 0 before the table is shown.
    int SelRow() const { return FSelRow; }
    void SetSelRow(int row) { FSelRow = row; }

    QLabel* lblCodeName;
    QTableWidget* gridQuanInfo;
    QLabel* lblComments;
    QPushButton* btnOK;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ApplyHeaderColors();

    TQuanData FQuanData;
    QString stockName_;
    int codeNum_ = 0;
    int FSelRow = 1;
    QColor headerTextColor_;
    QColor headerBackground_;
};

}  // namespace IntradayChartL2
