#pragma once

#include "ZorControl_export.h"

#include "ZorControl/general/paint/Colors.h"

#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>

#include <array>
#include <cstddef>
#include <functional>
#include <limits>
#include <optional>
#include <type_traits>
#include <vector>

class QPainter;

namespace ZorControl {

// The minimum and maximum a reset gives, before any value widens them.
struct TChartEmptyRange {
    double min = 0;
    double max = 0;
};

// The painter a chart draws on: one fixed when it is given, or one asked for at
// each drawing, which answers nullptr while there is none (as outside the paint
// of the widget a chart draws on), so that the chart then draws nothing.
class TChartCanvas {
public:
    TChartCanvas(std::nullptr_t = nullptr) {}
    TChartCanvas(QPainter* painter) : source_([painter] { return painter; }) {}
    template <typename Source>
        requires std::is_invocable_r_v<QPainter*, Source>
    TChartCanvas(Source source) : source_(std::move(source)) {}

    QPainter* Get() const { return source_ ? source_() : nullptr; }

private:
    std::function<QPainter*()> source_;
};

// A small chart that draws itself on a painter it is given; its owner decides
// when (and whether, see Visible) to draw it.
class ZORCONTROL_EXPORT TPricePanChartBase {
public:
    static constexpr int DefaultMargin = 16;
    static constexpr TColor SpareSectionColor = 0x0000C4;  // a section beyond the colour list
    // The price panel's empty range: 1.7e308 and the smallest positive double.
    static constexpr TChartEmptyRange PricePanEmptyRange{1.7e308, std::numeric_limits<double>::denorm_min()};

    explicit TPricePanChartBase(TChartCanvas canvas, TChartEmptyRange emptyRange = PricePanEmptyRange);
    virtual ~TPricePanChartBase() = default;

    TPricePanChartBase(const TPricePanChartBase&) = delete;
    TPricePanChartBase& operator=(const TPricePanChartBase&) = delete;

    // Back to the defaults: an empty range, margins 16, eight zeros, the default colours.
    void Reset();
    void ClearData() { Reset(); }

    // The data becomes a copy of values; the range only widens.
    void SetData(const std::vector<double>& values);
    // Entry index takes value (an index outside the data is ignored); the range only widens.
    void UpdateData(int index, double value);
    const std::vector<double>& GetData() const { return data_; }
    // The smallest and largest values seen since the last reset (1.7e308 and the
    // smallest positive double before any).
    double GetMin() const { return min_; }
    double GetMax() const { return max_; }

    TColor GetSectionColor(int index) const;
    // Setting beyond the list first extends it with SpareSectionColor; a negative index is ignored.
    void SetSectionColor(int index, TColor color);
    int GetSectionCount() const { return static_cast<int>(sectionColors_.size()); }

    // index 0 left, 1 top, 2 right, 3 bottom; any other reads 0 and writes nothing.
    int GetMargin(int index) const;
    void SetMargin(int index, int value);

    QRect GetBoundsRect() const { return bounds_; }
    // A new rectangle redraws the chart when it redraws on changes (SetRedrawOnChange).
    void SetBoundsRect(const QRect& rect);
    void SetLeft(int value);
    void SetTop(int value);
    void SetWidth(int value);
    void SetHeight(int value);
    int GetLeft() const { return bounds_.left(); }
    int GetTop() const { return bounds_.top(); }
    int GetWidth() const { return bounds_.width(); }
    int GetHeight() const { return bounds_.height(); }

    TColor GetColor() const { return color_; }
    void SetColor(TColor value) { color_ = value; }
    TColor GetAxisLineColor() const { return axisLineColor_; }
    void SetAxisLineColor(TColor value) { axisLineColor_ = value; }
    // Stored for the owner; the chart never tests it. A change redraws the
    // chart when it redraws on changes.
    bool GetVisible() const { return visible_; }
    void SetVisible(bool value);

    // The painter the chart draws on (not owned); without one it draws nothing.
    QPainter* GetCanvas() const { return canvas_.Get(); }
    void SetCanvas(TChartCanvas canvas) { canvas_ = std::move(canvas); }

    // Draws the chart: here the background fill of the bounds.
    virtual void Invalidate();

protected:
    // The information pages' charts (QMXSYShare) redraw themselves when their
    // bounds, visibility or look change; the price panel's only store them.
    void SetRedrawOnChange(bool value) { redrawOnChange_ = value; }
    // Draws the chart again when it redraws on changes.
    void redrawOnChange();
    void fillBackground();
    void widenRange(double value);

private:
    TChartCanvas canvas_;
    TChartEmptyRange emptyRange_;
    double min_ = 0;
    double max_ = 0;
    std::array<int, 4> margins_{};
    std::vector<double> data_;
    std::vector<TColor> sectionColors_;
    TColor axisLineColor_ = clBlack;
    QRect bounds_{0, 0, -1, 0};
    TColor color_ = clWhite;
    bool visible_ = false;
    bool redrawOnChange_ = false;
};

// How the pie ends: the price panel's last entry closes the circle at the first
// point; other pies round each slice on its own and may leave a gap or overlap.
enum class TPieClosing { LastClosesCircle, EachSliceRounded };

// The data as a pie, starting at the top and turning counter-clockwise.
class ZORCONTROL_EXPORT TPricePanChart : public TPricePanChartBase {
public:
    explicit TPricePanChart(TChartCanvas canvas);

    void Invalidate() override;

protected:
    TPricePanChart(TChartCanvas canvas, TChartEmptyRange emptyRange, TPieClosing closing);

private:
    TPieClosing closing_ = TPieClosing::LastClosesCircle;
};

// One slice of the pie: its section index, start angle and span in degrees
// (counter-clockwise, 0 at three o'clock).
struct TPieSlice {
    int section = 0;
    int startAngle = 0;
    int spanAngle = 0;

    friend bool operator==(const TPieSlice&, const TPieSlice&) = default;
};

// The slices the pie of data draws (entries of 0, and non-finite ones, draw none).
ZORCONTROL_EXPORT std::vector<TPieSlice> pieSlices(const std::vector<double>& data,
                                                   TPieClosing closing = TPieClosing::LastClosesCircle);

// Where a bar chart puts its bars, grid and texts. The price panel's bar chart
// (the defaults) draws from the canvas origin, centres each bar on its column,
// draws its grid in AxisLineColor and writes its value over a rising bar
// centred on the column and its label 2 pixels left of the bar. The
// information pages' bar chart (QMXSYShare::TZorBarChartSimple) draws inside
// its bounds, ends each bar at its column's centre line, draws its grid in
// AxisColor and writes that value 8 pixels further left and the label at the bar.
struct TBarChartLayout {
    bool inBounds = false;         // coordinates count from the bounds' top-left, else from the canvas origin
    bool barEndsAtColumn = false;  // a bar spans x - c .. x, else it is centred on x
    bool gridInAxisColor = false;  // the dotted grid lines in AxisColor, else in AxisLineColor
    int risingValueDx = 0;         // the value over a bar of data without negatives: centred on x, moved by this
    int risingLabelDx = -2;        // the label under such a bar: at the bar's left, moved by this
};

// The data as bars over a value axis with labelled ticks.
class ZORCONTROL_EXPORT TBarChartSimple : public TPricePanChartBase {
public:
    // The width of one look in the rating mode's pole strip.
    static constexpr int PoleWidth = 22;

    explicit TBarChartSimple(TChartCanvas canvas, TChartEmptyRange emptyRange = PricePanEmptyRange,
                             const TBarChartLayout& layout = {});

    TColor GetAxisColor() const { return axisColor_; }
    void SetAxisColor(TColor value) { axisColor_ = value; }
    bool GetAxisLineVisible() const { return axisLineVisible_; }
    void SetAxisLineVisible(bool value) { axisLineVisible_ = value; }
    // The number of value intervals; below 1 only the background is drawn, and
    // data of both signs takes at least 2.
    int GetAxisXNum() const { return axisXNum_; }
    void SetAxisXNum(int value) { axisXNum_ = value; }
    const QStringList& GetAxisXLabels() const { return axisXLabels_; }
    void SetAxisXLabels(const QStringList& value) { axisXLabels_ = value; }
    bool GetLabelVisible() const { return labelVisible_; }
    void SetLabelVisible(bool value) { labelVisible_ = value; }
    bool GetIntegered() const { return integered_; }
    void SetIntegered(bool value) { integered_ = value; }
    bool GetGridXVisible() const { return gridXVisible_; }
    void SetGridXVisible(bool value) { gridXVisible_ = value; }
    bool GetGridYVisible() const { return gridYVisible_; }
    void SetGridYVisible(bool value) { gridYVisible_ = value; }
    // The colour of the tick, value and label texts: AxisColor until one is set.
    TColor GetTextColor() const { return textColor_.value_or(axisColor_); }
    void SetTextColor(TColor value) { textColor_ = value; }

    // The rating mode: each bar takes one of three looks (ratingLook), painted
    // from that look's column of PoleImage, a strip of PoleWidth-pixel columns,
    // or without a strip filled in the colour of the look's number.
    bool GetCtl3D() const { return ctl3D_; }
    void SetCtl3D(bool value);
    const QImage& GetPoleImage() const { return poleImage_; }
    void SetPoleImage(const QImage& value) { poleImage_ = value; }

    void DrawLine(int x1, int y1, int x2, int y2, TColor color);
    void Invalidate() override;

protected:
    // The axis, ticks, grid, bars and texts over the background.
    void drawChart();

private:
    struct Scale;
    Scale scale() const;
    void drawTicks(const Scale& s);
    void drawBar(const Scale& s, int j);
    void paintBar(const QRect& bar, int j, const QString& label, bool allNegative);
    void paintPole(const QRect& bar, int look);

    TBarChartLayout layout_;
    TColor axisColor_ = 0x808080;
    int axisXNum_ = 5;
    QStringList axisXLabels_;
    bool axisLineVisible_ = true;
    bool labelVisible_ = true;
    bool integered_ = false;
    bool gridXVisible_ = false;
    bool gridYVisible_ = true;
    std::optional<TColor> textColor_;
    bool ctl3D_ = false;
    QImage poleImage_;
};

// The rating mode's look of a bar: 2 for a label of five GBK bytes whose fifth
// is "A", or "中性" (trimmed); 1 for "减持" or "卖出"; otherwise its section colour
// when that is below 3 (a page may set the looks as colours), else 0.
ZORCONTROL_EXPORT int ratingLook(const QString& label, TColor sectionColor);
// The look a section colour gives by itself: the colour when it is below 3, else 0.
ZORCONTROL_EXPORT int sectionLook(TColor sectionColor);

// Texts of the bar chart.
// A tick f intervals from the zero tick (negative below it), u the value per tick.
ZORCONTROL_EXPORT QString barTickText(int f, double u, bool integered, bool unitTicks);
// The value text over or under a bar.
ZORCONTROL_EXPORT QString barValueText(double v, bool integered);

}  // namespace ZorControl
