#pragma once

#include "IntradayChartL2/fly/FloatingForm.h"

#include "ZorControl/quote/intraday/model/MinuteTypes.h"

class QPainter;

namespace ZorControl {
class TMinuteVcl;
}

namespace IntradayChartL2 {

// The intraday data window: the figures of the minute under the intraday
// chart's cursor, painted from the chart's own fly-data record, box and
// colours. The caller sets the fields before showing or repainting it; the
// position and the record copy are kept for it. Main thread only.
class TfmMinFlyWindow : public TFloatingForm {
public:
    explicit TfmMinFlyWindow(QWidget* owner = nullptr);

    ZorControl::TMinuteVcl* FMinuteVcl = nullptr;  // not owned
    int FFlyPos = 0;
    ZorControl::TMinuteFlyData FFlyData;

    // Resizes to the chart's fly-data box; false without a chart.
    bool FitToChart();
    void DrawFlyData(QPainter& canvas, int index) const;
    ZorControl::TTimeCoorType NowTimeCoorType() const;
    static QString OffStr(int offset, ZorControl::TTimeCoorType kind, bool units);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool multiDay() const;
    void drawLabels(QPainter& canvas, const QRect& box) const;
    void drawFigures(QPainter& canvas, const QRect& box) const;
};

}  // namespace IntradayChartL2
