#pragma once

#include "IntradayChartL2/fly/FloatingForm.h"
#include "IntradayChartL2/fly/TransPanelTexts.h"
#include "IntradayChartL2/parts/TransPanelType.h"

#include <QDate>
#include <QPixmap>

#include <functional>

namespace ZorControl {
class TKLineVcl;
class TTechVcl;
}  // namespace ZorControl

namespace IntradayChartL2 {

// The translucent panel over the K-line chart of the Shanghai composite
// index: the linkage coefficients or the investor confidence index at the
// K-line cursor, from the indicator pane's datasets. Its kind is its size.
// Main thread only.
class TfmTransPanel : public TFloatingForm {
public:
    using TToday = std::function<QDate()>;

    TfmTransPanel(ZorControl::TTechVcl& techPane, ZorControl::TKLineVcl& kline, TToday today = {});

    void SetTransPanelType(TTransPanelType kind);
    TTransPanelType GetTransPanelType() const;
    // Rebuilds the figures of the current kind; the caller repaints.
    void PrepareData();
    void ShowX() {}

    TransPanelTexts::TLinkLines FLinkLines;
    QWidget* FChartWindow = nullptr;
    QString FICIPeriodText;
    double FPrevICI = 0;
    double FCurICI = 0;
    double FPrevClose = 0;
    double FCurClose = 0;

    static constexpr QSize LinkageSize{260, 228};
    static constexpr QSize IciSize{210, 85};

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void prepareLinkage();
    void prepareIci();
    void paintLinkage(QPainter& canvas) const;
    void paintIci(QPainter& canvas) const;
    void drawArrow(QPainter& canvas, int x, int y, bool up) const;

    ZorControl::TTechVcl& techPane_;
    ZorControl::TKLineVcl& kline_;
    TToday today_;
    QPixmap upArrow_;
    QPixmap downArrow_;
};

}  // namespace IntradayChartL2
