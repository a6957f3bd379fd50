/*
 * Paints the line chart into an image and copies that image to the widget. A change in the series
 * reaches DoDataChange through the handler set in the constructor, which renders and asks for a
 * repaint; paintEvent renders again, so a new size or colour needs no other preparation. The
 * geometry methods derive from drawRect_, which render sets first, so their results belong to the
 * last rendering. The value range comes from TFlowItems, the time axis from the active session.
 */
#include "ZorControl/quote/flowchart/detail/MinChart.h"

#include "ZorControl/general/paint/Fonts.h"
#include "ZorControl/quote/flowchart/detail/FlowLabels.h"
#include "ZorControl/quote/l1cells/NumberFormat.h"
#include "ZorShare100/TradeTime.h"
#include "classlib/DelphiMath.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace ZorControl {


namespace {

QFont chartFont(const QString& family, int pointSize, bool bold)
{
    QFont font(family, pointSize);
    font.setBold(bold);
    return font;
}

}  // namespace

TMinChart::TMinChart(QWidget* parent)
    : QWidget(parent)
{
    // Qt then skips erasing the background before a paint event; paintEvent covers the widget with
    // the image instead.
    setAttribute(Qt::WA_OpaquePaintEvent);
    items_.SetOnChange([this](TFlowItems* sender) { DoDataChange(sender); });
}

TMinChart::~TMinChart() = default;

void TMinChart::SetColor(TColor value)
{
    color_ = value;
    update();
}

QRect TMinChart::PlotRect(const QRect& client)
{
    // QRect's two-point constructor keeps these corners as its edges: a client of 600 by 403 gives
    // left 70, top 30, right 575 and bottom 380. Its width() would be 506, so the drawing code
    // uses right() - left(), here 505.
    return QRect(QPoint(client.left() + LeftMargin, client.top() + TopMargin),
                 QPoint(client.left() + client.width() - RightMargin, client.top() + client.height() - BottomMargin));
}

int TMinChart::DrawAreaHeight() const
{
    const QRect plot = PlotRect(drawRect_);
    return plot.bottom() - plot.top();
}

int TMinChart::GetSectHeight() const
{
    return classlib::roundToInt(DrawAreaHeight() / 2.0);
}

int TMinChart::ZeroY() const
{
    return PlotRect(drawRect_).top() + GetSectHeight();
}

int TMinChart::CalcNowPriceY(double value, double /*base*/) const
{
    const QRect plot = PlotRect(drawRect_);
    // An all-zero range would divide by zero; with 1 in its place a value of 0 falls on the zero
    // line.
    const double range = items_.AbsMax() == 0 ? 1 : items_.AbsMax();
    // Larger values lie higher, so the offset is subtracted: with the zero line at 205, a section
    // height of 175 and a range of 100, the value 40 gives 205 - 70 = 135.
    const int y = classlib::roundToInt(ZeroY() - GetSectHeight() * value / range);
    const int top = plot.top() + 1;
    const int bottom = plot.bottom() - 1;
    // std::clamp needs its lower bound not above its upper one, which a very small widget would
    // break.
    return bottom < top ? top : std::clamp(y, top, bottom);
}

void TMinChart::DrawInterface()
{
    render();
    update();
}

void TMinChart::DoDataChange(TFlowItems*)
{
    DrawInterface();
}

void TMinChart::paintEvent(QPaintEvent*)
{
    render();
    QPainter(this).drawImage(0, 0, bitmap_);
}

void TMinChart::render()
{
    // Comes before the drawing calls, since PlotRect(drawRect_) places everything they draw.
    drawRect_ = rect();
    // The image is replaced only when the size differs. It is at least 1 by 1, because QPainter
    // cannot paint on an empty image.
    if (bitmap_.size() != size())
        bitmap_ = QImage(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    bitmap_.fill(colorOf(color_));
    QPainter canvas(&bitmap_);
    DrawBorder(canvas);
    DrawTitle(canvas);
    DrawTimeCoor(canvas);
    DrawGrid(canvas);
    DrawCoor(canvas);
    // Comes last so that the curves lie over the grid and the zero line.
    DrawLines(canvas);
}

void TMinChart::HorzLine(QPainter& canvas, int x1, int x2, int y, TColor color)
{
    canvas.setPen(colorOf(color));
    canvas.drawLine(x1, y, x2, y);
}

void TMinChart::VertLine(QPainter& canvas, int x, int y1, int y2, TColor color)
{
    canvas.setPen(colorOf(color));
    canvas.drawLine(x, y1, x, y2);
}

void TMinChart::DrawBorder(QPainter& canvas)
{
    const QRect plot = PlotRect(drawRect_);
    canvas.setPen(colorOf(borderColor_));
    canvas.setBrush(Qt::NoBrush);
    // the outline of (left, top, right, bottom) with the right and bottom edges excluded
    canvas.drawRect(plot.left(), plot.top(), plot.right() - plot.left() - 1, plot.bottom() - plot.top() - 1);
    const int zero = ZeroY();
    HorzLine(canvas, plot.left() + 1, plot.right() - 1, zero, gridColor_);
    // A second row makes the zero line two pixels thick, unlike the grid lines.
    HorzLine(canvas, plot.left() + 1, plot.right() - 1, zero + 1, gridColor_);
}

void TMinChart::DrawTitle(QPainter& canvas)
{
    // Set before the loop because textWidth measures with the canvas font to place the next title.
    canvas.setFont(chartFont(QStringLiteral("宋体"), 9, false));
    int x = 5;
    for (int i = 0; i < items_.GetCount(); ++i) {
        const TFlowItem& item = *items_.GetItemByIndex(i);
        if (item.points.empty())
            continue;
        const QString text = item.name + FlowLabels::titleValue(item.points.back().value);
        canvas.setPen(colorOf(item.lineColor));
        textOut(canvas, x, 5, text);
        x += textWidth(canvas, text) + 10;
    }
}

std::vector<TMinChart::TTimeLabel> TMinChart::TimeLabels() const
{
    const ZorShare100::TAnceTradeTime* session = ZorShare100::GTradeTimeFactory().GetActiveTradeTime();
    if (!session)
        return {};
    const QStringList texts = session->TimeCoorLabel();
    const int count = session->GetTimeCoorCount();
    if (count < 1)
        return {};
    const QRect plot = PlotRect(drawRect_);
    // Whole pixels per section: a plot 505 wide with a count of 8 gives 63, so index 2 is written
    // at 55 + 126 = 181.
    const int step = (plot.right() - plot.left()) / count;
    const int x0 = plot.left() - 15;
    std::vector<TTimeLabel> labels;
    const auto add = [&](int index) {
        if (index < texts.size())
            labels.push_back({texts.at(index), x0 + index * step});
    };
    add(0);
    // Every second label is written, and the first and last in any case: a count of 5 gives the
    // indexes 0, 2, 4 and 5.
    for (int i = 2; i < count; i += 2)
        add(i);
    add(count);
    return labels;
}

void TMinChart::DrawTimeCoor(QPainter& canvas)
{
    canvas.setFont(chartFont(QStringLiteral("System"), 12, true));
    canvas.setPen(colorOf(positiveColor_));
    const int y = PlotRect(drawRect_).bottom();
    for (const TTimeLabel& label : TimeLabels())
        textOut(canvas, label.x, y, label.text);
}

void TMinChart::DrawGrid(QPainter& canvas)
{
    const QRect plot = PlotRect(drawRect_);
    // The plot height is cut into ten rows. The loop draws rows 1 to 4 and, five rows lower, 6 to
    // 9; row 5 is the zero line, which DrawBorder has drawn. With a height of 350 the first pair
    // lies 35 and 210 below the top.
    const double e = DrawAreaHeight() / 10.0;
    for (int d = 1; d <= 4; ++d) {
        const int y = plot.top() + classlib::roundToInt(e * d);
        HorzLine(canvas, plot.left() + 1, plot.right() - 1, y, gridColor_);
        HorzLine(canvas, plot.left() + 1, plot.right() - 2, y + classlib::roundToInt(e * 5), gridColor_);
    }
    const double g = (plot.right() - plot.left()) / double(timeSections_);
    for (int h = 1; h < timeSections_; ++h)
        VertLine(canvas, plot.left() + classlib::roundToInt(h * g), plot.top() + 1, plot.bottom() - 2, gridColor_);
}

void TMinChart::drawValueLabel(QPainter& canvas, double value, int y, TColor color)
{
    const FlowLabels::TValueLabel label = FlowLabels::axisLabel(value);
    QFont font = chartFont(QStringLiteral("System"), 10, false);
    canvas.setPen(colorOf(color));
    canvas.setFont(font);
    // The label is built from right to left: the left edge returned for one piece is the right
    // edge of the next, so the unit has to be drawn first.
    const int unitLeft = drawRightAligned(canvas, label.unit, PlotRect(drawRect_).left(), y);
    font.setBold(true);
    canvas.setFont(font);
    const int decimalsLeft = drawRightAligned(canvas, label.decimals, unitLeft, y);
    drawRightAligned(canvas, label.whole, decimalsLeft - 1, y);
}

std::vector<TMinChart::TCoorLabel> TMinChart::CoorLabels() const
{
    if (items_.GetCount() == 0)
        return {};
    const int mid = drawRect_.height() / 2;
    std::vector<TCoorLabel> labels{{0, mid - 3, zeroColor_}};
    if (items_.high == 0 && items_.low == 0)
        return labels;
    const double step = items_.AbsMax() / valueSections_;
    const int row = DrawAreaHeight() / 10;
    for (int i = 1; i <= valueSections_; ++i) {
        // With a range of 100 and a widget 403 high, step is 20, row is 35 and mid is 201: 20 goes
        // to y 163 and -20 to 233. The last step is labelled on the positive side only, so the
        // labels run from 100 down to -80.
        labels.push_back({i * step, mid - row * i - 3, positiveColor_});
        if (i < valueSections_)
            labels.push_back({-(i * step), mid + row * i - 3, negativeColor_});
    }
    return labels;
}

void TMinChart::DrawCoor(QPainter& canvas)
{
    for (const TCoorLabel& label : CoorLabels())
        drawValueLabel(canvas, label.value, label.y, label.color);
}

void TMinChart::DrawLines(QPainter& canvas)
{
    const ZorShare100::TAnceTradeTime* session = ZorShare100::GTradeTimeFactory().GetActiveTradeTime();
    // The chart's own minutesPerPoint_ sets the spacing, not the field of that name in each
    // series. A time count of 240 at 5 minutes gives 48 intervals; without a session the result is
    // 0 and no curve is drawn.
    const int perDay = session && minutesPerPoint_ > 0 ? session->GetTimeCount() / minutesPerPoint_ : 0;
    if (perDay < 1)
        return;
    const QRect plot = PlotRect(drawRect_);
    const int width = plot.right() - plot.left() - 2;
    for (int i = 0; i < items_.GetCount(); ++i) {
        const TFlowItem& item = *items_.GetItemByIndex(i);
        if (item.points.empty())
            break;
        canvas.setPen(colorOf(item.lineColor));
        QPoint from(plot.left(), CalcNowPriceY(item.points.front().value));
        for (std::size_t j = 1; j < item.points.size(); ++j) {
            // Points are placed by their position in the series, not by their moment: with a width
            // of 503 and 48 intervals, point 12 lies at 70 + 125.75, rounded to 196.
            const QPoint to(classlib::roundToInt(double(width) * j / perDay + plot.left()), CalcNowPriceY(item.points[j].value));
            canvas.drawLine(from, to);
            from = to;
        }
    }
}

}  // namespace ZorControl
