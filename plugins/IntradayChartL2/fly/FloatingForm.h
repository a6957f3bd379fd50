#pragma once

#include <QWidget>

namespace IntradayChartL2 {

// A borderless window floating beside the chart window: the keys typed in it
// go on to the application's main form, and the user drags it by any point.
// Main thread only.
class TFloatingForm : public QWidget {
public:
    explicit TFloatingForm(QWidget* owner = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
};

}  // namespace IntradayChartL2
