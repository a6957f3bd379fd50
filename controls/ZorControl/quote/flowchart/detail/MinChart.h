#pragma once

#include "ZorControl_export.h"

#include "ZorControl/general/paint/Colors.h"
#include "ZorControl/quote/flowchart/detail/FlowItems.h"

#include <QImage>
#include <QWidget>

#include <vector>

class QPainter;

namespace ZorControl {

// An intraday line chart of signed series around a zero line, one point every
// five minutes over the trading day of the active session. It draws into a
// back buffer and copies it to the screen at once; a change of its series
// repaints it.
class ZORCONTROL_EXPORT TMinChart : public QWidget {
public:
    static constexpr int LeftMargin = 70;
    static constexpr int RightMargin = 25;
    static constexpr int TopMargin = 30;
    static constexpr int BottomMargin = 23;

    explicit TMinChart(QWidget* parent = nullptr);
    ~TMinChart() override;

    TFlowItems& Items() { return items_; }
    const TFlowItems& Items() const { return items_; }

    TColor GetColor() const { return color_; }
    void SetColor(TColor value);

    // Draws everything into the back buffer for the current size and asks for a repaint.
    void DrawInterface();
    void DoDataChange(TFlowItems* sender);

    const QImage& GetBitmap() const { return bitmap_; }
    // The plot rectangle, as (left, top, right, bottom) edges, of a client rectangle.
    static QRect PlotRect(const QRect& client);
    // The zero line's y.
    int ZeroY() const;
    // The y of a value, scaled by the series' range and kept inside the plot.
    int CalcNowPriceY(double value, double base = 0) const;
    int DrawAreaHeight() const;
    int GetSectHeight() const;

    // A label of an axis: its text or value and where it goes.
    struct TCoorLabel {
        double value;
        int y;  // the top of the text; it ends at the plot's left edge
        TColor color;
    };
    struct TTimeLabel {
        QString text;
        int x;  // the left of the text, written at the plot's bottom
    };
    // The value axis labels of the last drawing's rectangle, in drawing order.
    std::vector<TCoorLabel> CoorLabels() const;
    // The time axis labels of the active session.
    std::vector<TTimeLabel> TimeLabels() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void render();
    void DrawBorder(QPainter& canvas);
    void DrawTitle(QPainter& canvas);
    void DrawTimeCoor(QPainter& canvas);
    void DrawGrid(QPainter& canvas);
    void DrawCoor(QPainter& canvas);
    void DrawLines(QPainter& canvas);
    void drawValueLabel(QPainter& canvas, double value, int y, TColor color);
    static void HorzLine(QPainter& canvas, int x1, int x2, int y, TColor color);
    static void VertLine(QPainter& canvas, int x, int y1, int y2, TColor color);

    QImage bitmap_;
    QRect drawRect_;
    TFlowItems items_;
    TColor color_ = clBlack;
    TColor borderColor_ = 262333;
    TColor gridColor_ = 50;
    TColor positiveColor_ = 5263615;
    TColor zeroColor_ = clWhite;
    TColor negativeColor_ = 0x00FF00;
    int minutesPerPoint_ = 5;
    int valueSections_ = 5;
    int timeSections_ = 8;
};

}  // namespace ZorControl
