#pragma once

#include "IntradayChartL2/fly/FloatingForm.h"

#include <cstdint>

class QPainter;

namespace ZorControl {
class TKLineVcl;
}

namespace IntradayChartL2 {

// The K-line data window: the figures of one bar of its chart, painted from
// the chart's fly-data box, bars, decimals and colours. It holds no data; the
// caller sets the fields before showing or repainting it. Main thread only.
class TfmFlyWindow : public TFloatingForm {
public:
    explicit TfmFlyWindow(QWidget* owner = nullptr);

    bool FMiniFlyData = false;
    int FFlyPos = 0;
    ZorControl::TKLineVcl* FKLineVcl = nullptr;  // not owned

    // Resizes for the chart's layout; true when bar FFlyPos has figures to show.
    bool FitToChart();
    void DrawFlyData(QPainter& canvas, int index) const;
    static QString MinuteDayLineTitleString(std::int64_t date);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void drawTitles(QPainter& canvas, int x, int top, bool minute) const;
    void drawDateRow(QPainter& canvas, int index, int right, int top, bool minute) const;
    void drawFigures(QPainter& canvas, int index, int shown, int right, int top) const;
};

}  // namespace IntradayChartL2
