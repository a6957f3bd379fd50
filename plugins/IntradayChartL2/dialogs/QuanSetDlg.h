#pragma once

#include "sharedtypes/Structure.h"

#include <QColor>
#include <QDialog>

#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace IntradayChartL2 {

class TfmQuanInfo;

// The security whose records the records table shows.
struct TQuanStock {
    QString Name;
    int CodeNum = 0;
    TQuanData Records;
};

// "定点复权设置": one ex-rights date of the security and the direction of the
// fixed-date adjustment.
class TfmQuanSet : public QDialog {
public:
    static inline const QString MethodUp = QStringLiteral("uqmUp");
    static inline const QString MethodDown = QStringLiteral("uqmDown");

    explicit TfmQuanSet(QWidget* parent = nullptr);

    void SetQuanData(const TQuanData& records) { FQuanData = records; }
    void SetFontColor(const QColor& color) { fontColor_ = color; }
    void SetBackgroundColor(const QColor& color) { backgroundColor_ = color; }
    void SetLabelColor(const QColor& color);
    QColor GetLabelColor() const { return labelColor_; }

    // yyyymmdd; 0 or less for none. Preset by the caller, the choice after OK.
    int FQuanDate = 0;
    // MethodUp or MethodDown.
    QString FQuanMethod;
    // The current security for the records table; by default the one of the
    // code service in the quote store.
    std::function<std::optional<TQuanStock>()> CurrentStock;
    // Shows the records table modally; by default exec().
    std::function<int(TfmQuanInfo&)> ShowQuanInfo;

    QComboBox* cbb1;
    QLabel* lblPayDay;
    QLabel* lblHistory;
    QLabel* lblRestoreMode;
    QRadioButton* rb1LeftRestory;
    QRadioButton* rb1RightRestore;
    QPushButton* btn1;
    QPushButton* btn2;

    void lblHistoryClick();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void btn1Click();

    QColor backgroundColor_;
    QColor fontColor_;
    TQuanData FQuanData;
    QColor labelColor_ = QColor(0, 0, 0);
};

}  // namespace IntradayChartL2
