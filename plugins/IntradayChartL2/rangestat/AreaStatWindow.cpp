/*
 * Paints the range statistics of the chart's selection into a small tool window. Each paint asks
 * the security callback for circulation and mark type, gathers the chart's state into inputs,
 * computes the figures and hands them to GraphKit's result box with a fixed layout. Nothing
 * computed is kept between paints; only the theme colours are stored, read once when the window is
 * made. Keys are posted on to the main form, and a left press starts a system move.
 */
#include "IntradayChartL2/rangestat/AreaStatWindow.h"

#include "IntradayChartL2/rangestat/AreaStatFigures.h"

#include "GraphKit/datamodule/MinuteGraphDM.h"
#include "GraphKit/klinefigures/RangeResultBox.h"
#include "ZorControl/general/paint/Canvas.h"
#include "ZorControl/kline/vcl/KLineVcl.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"
#include "classlib/ChinaClock.h"
#include "palettehub/ColorThemeInterface.h"

#include <QCoreApplication>
#include <QDate>
#include <QKeyEvent>
#include <QPainter>
#include <QWindow>

namespace IntradayChartL2 {

namespace {

using ZorControl::EdgeRect;

constexpr int AreaStatValueX = 141;

}  // namespace

// The window keeps a guarded pointer to the chart, which it does not own. The security callback
// may be empty; circulation and mark type then count as 0.
TfmAreaStat::TfmAreaStat(ZorControl::TKLineVcl& chart, std::function<TAreaStatSecurity()> security,
                         const TAreaStatColours& colours, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint), chart_(&chart), security_(std::move(security)),
      colours_(colours)
{
    setObjectName(QStringLiteral("fmAreaStat"));
    setFixedSize(ClientSize);
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(11);
    setFont(font);
}

void TfmAreaStat::paintEvent(QPaintEvent*)
{
    QPainter canvas(this);
    DrawAreaStatResult(canvas);
}

std::optional<TAreaStatFigures> TfmAreaStat::Figures() const
{
    // The QPointer turns null when the chart is destroyed, so the window may outlive it.
    if (!chart_)
        return std::nullopt;
    return figuresOf(security_ ? security_() : TAreaStatSecurity{});
}

// Dereferences chart_ without a check, so callers test it first.
TAreaStatFigures TfmAreaStat::figuresOf(const TAreaStatSecurity& security) const
{
    const ZorControl::TKLineVcl& chart = *chart_;
    TAreaStatInputs inputs;
    inputs.Period = chart.Data.GetPeriod();
    inputs.IsIndex = chart.Data.IsIndex;
    inputs.UseQuanDate = chart.Data.UseQuanDate;
    inputs.Circulation = security.Circulation;
    // The date in China, not the local one, supplies the year.
    inputs.CurrentYear = classlib::chinaToday().year();
    return AreaStatFigures(chart.Data.HisData, chart.Data.IndexHisData, SelectionOf(chart), inputs);
}

// The box GraphKit's K-line graph draws on its canvas, here filling the
// window a pixel in, its title inside the frame.
void TfmAreaStat::DrawAreaStatResult(QPainter& canvas)
{
    if (!chart_)
        return;
    const ZorControl::TKLineVcl& chart = *chart_;
    const auto& colors = chart.Colors;
    // Fetched once per paint, so that the turnover and the price decimals come from the same
    // reading.
    const TAreaStatSecurity security = security_ ? security_() : TAreaStatSecurity{};
    const TAreaStatFigures figures = figuresOf(security);

    GraphKit::TRangeResultLayout layout;
    // With the client size of 153 by 377, edges 1, 1, 152 and 376 leave a pixel free on each side.
    layout.Frame = EdgeRect(1, 1, 152, 376);
    // The band's lower edge follows the chart's AreaStatResultTop, while the rest of the layout is
    // fixed.
    layout.Band = EdgeRect(2, 20, 149, chart.AreaStatResultTop + 42);
    layout.Title = {6, 3};
    layout.Dates = {7, 18};
    layout.Labels = {8, 52};
    layout.Values = {AreaStatValueX, 52};
    layout.Divider = QLine(1, 293, 151, 293);

    GraphKit::TRangeResultColours colours;
    colours.Back = colors.Color_FlyDataBackgd;
    colours.Border = colors.Color_GridColor;
    colours.Title = colours_.FUpColor;
    colours.Band = colours_.FBandColor;
    colours.Labels = colors.Color_LabelsColor;
    colours.Captions = colors.Color_Normal;
    colours.IndexTitle = colours_.FUpColor;
    colours.Divider = colors.Color_GridColor;
    colours.Volume = colors.Color_VolumeColor;
    colours.Up = colours_.FUpColor;
    colours.Down = colours_.FDownColor;

    const auto period = THistoryPeriod(chart.Data.GetPeriod());
    // Dates are looked up by the span's bar positions, not by the selection's indices, which may
    // differ from them.
    const auto dateOf = [&](int bar) { return std::int32_t(chart.Data.GetData(bar).Date); };
    const GraphKit::TRangeResultContent content{figures.Stock,
                                                figures.Index,
                                                chart.Data.IsIndex,
                                                GraphKit::RangePriceDecimals(chart.Data.IsIndex, security.MarkType),
                                                GraphKit::RangeDateText(dateOf(figures.Span.First), period),
                                                GraphKit::RangeDateText(dateOf(figures.Span.Last), period),
                                                chart.Data.AreaStat.GetIndexCount()};
    GraphKit::DrawRangeResultBox(canvas, layout, colours, content);
}

// Sends a fresh copy of the key through the event queue, which takes ownership of it and delivers
// it later. The copy carries only type and key: modifiers and text are dropped. Without the system
// service or a main form the key is ignored.
void TfmAreaStat::postToMainForm(const QKeyEvent& event)
{
    const auto system = ZorPlugInterface::PlugSystemInfo.get();
    if (QWidget* mainForm = system ? system->GetMainForm() : nullptr)
        QCoreApplication::postEvent(mainForm, new QKeyEvent(event.type(), event.key(), Qt::NoModifier));
}

void TfmAreaStat::keyPressEvent(QKeyEvent* event) { postToMainForm(*event); }
void TfmAreaStat::keyReleaseEvent(QKeyEvent* event) { postToMainForm(*event); }

void TfmAreaStat::mousePressEvent(QMouseEvent* event)
{
    // The native window handle is null until the window has been created. The window system then
    // carries out the drag, so no move handler is needed here.
    if (event->button() == Qt::LeftButton && windowHandle())
        windowHandle()->startSystemMove();
}

void TfmAreaStat::enterEvent(QEnterEvent*) { setCursor(Qt::PointingHandCursor); }
void TfmAreaStat::leaveEvent(QEvent*) { unsetCursor(); }

namespace {

// A colour set the theme service does not supply leaves its fields at their default of 0.
TAreaStatColours ReadAreaStatColours()
{
    TAreaStatColours colours;
    const auto theme = palettehub::ColorThemeServices.get();
    const auto colors = theme ? theme->GetCurColorSet() : nullptr;
    const auto named = theme ? theme->GetCurColorSet2() : nullptr;
    if (colors) {
        colours.FTitleColor = colors->GetFlyDataTitleText();
        colours.FUpColor = colors->GetPriceUp();
        colours.FDownColor = colors->GetPriceDown();
    }
    if (named)
        colours.FBandColor = named->GetColor(QStringLiteral("Backgd"));
    return colours;
}

}  // namespace

// The callback holds dataModule by reference and runs at each paint, so the module must outlive
// the window. The window has no parent, so the returned pointer is its owner. A later theme change
// does not reach its stored colours.
std::unique_ptr<QWidget> MakeAreaStatWindow(ZorControl::TKLineVcl& chart, GraphKit::TMinuteGraphDM& dataModule)
{
    const auto security = [&dataModule] {
        return TAreaStatSecurity{dataModule.GetCirculation(0), dataModule.GetMarkType(0)};
    };
    return std::make_unique<TfmAreaStat>(chart, security, ReadAreaStatColours());
}

}  // namespace IntradayChartL2
