#pragma once

#include "ZorShare100_export.h"

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QStringList>
#include <QWidget>

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

class QPainter;

// Two small self-painting chart controls: bars on a value axis and a flat pie.
namespace ZorShare100 {

// A colour as the system stores it: $BBGGRR, red in the low byte.
using TColor = std::uint32_t;

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clGreen = 0x008000;
inline constexpr TColor clGray = 0x808080;
inline constexpr TColor clWhite = 0xFFFFFF;

ZORSHARE100_EXPORT QColor toQColor(TColor color);

// The area inside the margins: left and top are the left and top margins,
// right = width - right margin, bottom = height - bottom margin.
struct PlotArea {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// Pixel positions of the value axis ticks and of the bars.
struct BarLayout {
    PlotArea area;
    int step = 0;            // pixels per value interval
    std::vector<int> tickY;  // tick 0 at the top, the last one at area.bottom
    int slotWidth = 0;       // the width of a bar and of the gap between bars
    std::vector<int> barX;   // bar centres
};

// intervals must be at least 1.
ZORSHARE100_EXPORT BarLayout layOutBars(const PlotArea& area, int intervals, int barCount);

// The tick that stands for 0, the value of one tick interval, and the
// extremes as the scale leaves them (integer mode may widen one of them).
struct BarScale {
    int zeroTick = 0;
    double unit = 0;
    double min = 0;
    double max = 0;
};

// Nothing for fewer than 1 interval, or 1 interval with values on both sides
// of 0: no scale can be divided up there.
ZORSHARE100_EXPORT std::optional<BarScale> scaleBars(double min, double max, int intervals, bool integered);

// The label of every tick, the top one first.
ZORSHARE100_EXPORT QStringList barTickLabels(const BarScale& scale, int intervals, bool integered);

struct BarTextMetrics {
    int textHeight = 0;  // the height of a line of text
    int valueWidth = 0;  // the width of the bar's value text
};

// Where bar index of value is filled and where its texts start (top-left).
struct BarPlacement {
    QRect bar;
    QPoint valueText;
    QPoint categoryText;
};

ZORSHARE100_EXPORT BarPlacement placeBar(const BarLayout& layout, const BarScale& scale, int index, double value,
                                         const BarTextMetrics& metrics);

// A pie sector in whole degrees, counter-clockwise from 3 o'clock.
struct PieSector {
    int startAngle = 0;
    int spanAngle = 0;

    friend bool operator==(const PieSector&, const PieSector&) = default;
};

// One sector per value, zero values included, starting at the top; empty when
// the values sum to 0. Each span is rounded on its own, so the spans need not
// add up to 360.
ZORSHARE100_EXPORT std::vector<PieSector> pieSectors(std::span<const double> data);

// A data series with its extremes, margins and section colours, painted
// entirely by the derived chart: no background is erased before painting.
class ZORSHARE100_EXPORT TZorChartBase : public QWidget {
public:
    // Colour of a section that was never given one.
    static constexpr TColor DefaultSectionColor = 196;
    static constexpr double ResetMin = 9999999999999.0;
    static constexpr double ResetMax = -9999999999999.0;

    explicit TZorChartBase(QWidget* parent = nullptr);

    // Does not repaint.
    void AddData(double value, TColor color);
    // Resets the extremes, keeps section colours and margins.
    void ClearData();
    // Widens the extremes held so far; never narrows them.
    void SetData(std::span<const double> values);

    // Index 0 left, 1 top, 2 right, 3 bottom.
    int GetMargin(int index) const;
    void SetMargin(int index, int value);
    int MarginLeft() const { return GetMargin(0); }
    int MarginTop() const { return GetMargin(1); }
    int MarginRight() const { return GetMargin(2); }
    int MarginBottom() const { return GetMargin(3); }
    void SetMarginLeft(int value) { SetMargin(0, value); }
    void SetMarginTop(int value) { SetMargin(1, value); }
    void SetMarginRight(int value) { SetMargin(2, value); }
    void SetMarginBottom(int value) { SetMargin(3, value); }

    TColor GetSectionColor(int index) const;
    // Grows the list to index + 1 entries first, new entries DefaultSectionColor.
    void SetSectionColor(int index, TColor color);

    TColor AxisLineColor() const { return axisLineColor_; }
    void SetAxisLineColor(TColor value);

    // The smallest and largest values since the last ClearData.
    double Min() const { return min_; }
    double Max() const { return max_; }
    const std::vector<double>& Data() const { return data_; }
    const std::vector<TColor>& SectionColors() const { return sectionColors_; }

protected:
    // The background colour; white unless set.
    TColor Color() const { return color_; }
    void SetColor(TColor value);

    PlotArea AreaInsideMargins() const;
    void SetExtremes(double min, double max);

    // Draws a line with the canvas' current pen style in color.
    static void DrawLine(QPainter& canvas, int x1, int y1, int x2, int y2, TColor color);

    // Paints over the background, which is already filled with Color.
    virtual void Paint(QPainter& canvas) = 0;

    void paintEvent(QPaintEvent* event) override;

private:
    void Widen(double value);

    double min_ = ResetMin;
    double max_ = ResetMax;
    std::array<int, 4> margins_{16, 16, 16, 16};
    std::vector<double> data_;
    std::vector<TColor> sectionColors_;
    TColor axisLineColor_ = clBlack;
    TColor color_ = clWhite;
};

// Bars on a value axis with tick labels, optional grid lines, value texts and
// category labels. Painting may widen the stored extremes in integer mode.
class ZORSHARE100_EXPORT TZorBarChart : public TZorChartBase {
public:
    static constexpr TColor DefaultAxisLineColor = 0xAED4D9;

    explicit TZorBarChart(QWidget* parent = nullptr);

    using TZorChartBase::Color;
    using TZorChartBase::SetColor;

    TColor AxisColor() const { return axisColor_; }
    void SetAxisColor(TColor value) { axisColor_ = value; }
    // Stored only: the chart draws its axis in AxisColor.
    bool AxisLineVisible() const { return axisLineVisible_; }
    void SetAxisLineVisible(bool value) { axisLineVisible_ = value; }
    bool LabelVisible() const { return labelVisible_; }
    void SetLabelVisible(bool value) { labelVisible_ = value; }
    bool Integered() const { return integered_; }
    void SetIntegered(bool value) { integered_ = value; }
    bool GridXVisible() const { return gridXVisible_; }
    void SetGridXVisible(bool value) { gridXVisible_ = value; }
    bool GridYVisible() const { return gridYVisible_; }
    void SetGridYVisible(bool value) { gridYVisible_ = value; }

    // The number of value intervals on the axis.
    int AxisYNum() const { return axisYNum_; }
    void SetAxisXNum(int value) { axisYNum_ = value; }

    const QStringList& AxisXLabels() const { return axisXLabels_; }
    void SetAxisXLabels(const QStringList& value);

protected:
    void Paint(QPainter& canvas) override;

private:
    void DrawTicks(QPainter& canvas, const BarLayout& layout) const;
    void DrawGridX(QPainter& canvas, const BarLayout& layout) const;
    void DrawTickLabel(QPainter& canvas, int y, const QString& text) const;
    void DrawBars(QPainter& canvas, const BarLayout& layout, const BarScale& scale) const;
    void DrawText(QPainter& canvas, QPoint topLeft, const QString& text, std::optional<TColor> fill) const;

    TColor axisColor_ = clGray;
    int axisYNum_ = 5;
    QStringList axisXLabels_;
    bool axisLineVisible_ = true;
    bool labelVisible_ = true;
    bool integered_ = false;
    bool gridYVisible_ = true;
    bool gridXVisible_ = false;
};

// A flat pie of the absolute values, outlined in AxisLineColor.
class ZORSHARE100_EXPORT TZorPieChart : public TZorChartBase {
public:
    explicit TZorPieChart(QWidget* parent = nullptr);

protected:
    void Paint(QPainter& canvas) override;
};

}  // namespace ZorShare100
