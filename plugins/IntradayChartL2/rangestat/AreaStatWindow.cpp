#include "IntradayChartL2/rangestat/AreaStatWindow.h"

#include "IntradayChartL2/rangestat/AreaStatFigures.h"

#include "GraphKit/datamodule/MinuteGraphDM.h"
#include "GraphKit/drawing/HQDrawColor.h"
#include "GraphKit/drawing/TwoPartsNumbers.h"
#include "ZorControl/general/paint/Canvas.h"
#include "ZorControl/general/paint/Fonts.h"
#include "ZorControl/kline/vcl/KLineVcl.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"
#include "palettehub/ColorThemeInterface.h"

#include <QCoreApplication>
#include <QDate>
#include <QKeyEvent>
#include <QPainter>
#include <QWindow>

#include <array>

namespace IntradayChartL2 {

namespace {

using ZorControl::TColor;
using ZorControl::EdgeRect;

constexpr int AreaStatValueX = 141;
constexpr int AreaStatPoints = 11;

struct TAreaStatLabel {
    int y;
    const char* text;
};
constexpr std::array<TAreaStatLabel, 16> AreaStatLabels{{{52, "开盘价"},
                                                      {70, "最高价"},
                                                      {88, "最低价"},
                                                      {106, "收盘价"},
                                                      {124, "成交量"},
                                                      {142, "成交额"},
                                                      {160, "涨跌幅"},
                                                      {178, "涨  跌"},
                                                      {196, "振  幅"},
                                                      {214, "均  价"},
                                                      {232, "换手率"},
                                                      {250, "阳  线"},
                                                      {268, "阴  线"},
                                                      {322, "涨跌幅"},
                                                      {340, "涨  跌"},
                                                      {358, "振  幅"}}};

}  // namespace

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
    if (!chart_)
        return std::nullopt;
    return figuresOf(security_ ? security_() : TAreaStatSecurity{});
}

TAreaStatFigures TfmAreaStat::figuresOf(const TAreaStatSecurity& security) const
{
    const ZorControl::TKLineVcl& chart = *chart_;
    TAreaStatInputs inputs;
    inputs.Period = chart.Data.GetPeriod();
    inputs.IsIndex = chart.Data.IsIndex;
    inputs.UseQuanDate = chart.Data.UseQuanDate;
    inputs.Circulation = security.Circulation;
    inputs.CurrentYear = QDate::currentDate().year();
    return AreaStatFigures(chart.Data.HisData, chart.Data.IndexHisData, SelectionOf(chart), inputs);
}

void TfmAreaStat::DrawAreaStatResult(QPainter& canvas)
{
    if (!chart_)
        return;
    const ZorControl::TKLineVcl& chart = *chart_;
    const auto& colors = chart.Colors;
    const TAreaStatSecurity security = security_ ? security_() : TAreaStatSecurity{};
    const TAreaStatFigures figures = figuresOf(security);
    const auto& stock = figures.Stock;
    const int decimals = GraphKit::RangePriceDecimals(chart.Data.IsIndex, security.MarkType);

    ZorControl::Canvas::FillRect(canvas, EdgeRect(1, 1, 152, 376), colors.Color_FlyDataBackgd);
    ZorControl::Canvas::FrameRect(canvas, EdgeRect(1, 1, 152, 376), colors.Color_GridColor);

    ZorControl::Canvas::SelectFont(canvas, QStringLiteral("宋体"), AreaStatPoints, false, colours_.FUpColor);
    const QString title = QStringLiteral("区域统计");
    ZorControl::textOut(canvas, 6, 3, title);
    canvas.setPen(ZorControl::colorOf(colors.Color_LabelsColor));
    ZorControl::textOut(canvas, 6 + ZorControl::textWidth(canvas, title), 3,
                        QStringLiteral("(共%1周期)").arg(chart.Data.AreaStat.GetIndexCount()));
    ZorControl::Canvas::FillRect(canvas, EdgeRect(2, 20, 149, chart.AreaStatResultTop + 42), colours_.FBandColor);

    const auto period = THistoryPeriod(chart.Data.GetPeriod());
    const auto dateOf = [&](int bar) { return std::int32_t(chart.Data.GetData(bar).Date); };
    canvas.setPen(ZorControl::colorOf(colors.Color_LabelsColor));
    ZorControl::textOut(canvas, 7, 18,
                        GraphKit::RangeDateText(dateOf(figures.Span.First), period) + QStringLiteral("～"));
    ZorControl::textOut(canvas, 7, 36, GraphKit::RangeDateText(dateOf(figures.Span.Last), period));

    canvas.setPen(ZorControl::colorOf(colors.Color_Normal));
    for (const TAreaStatLabel& label : AreaStatLabels)
        ZorControl::textOut(canvas, 8, label.y, QString::fromUtf8(label.text));
    canvas.setPen(ZorControl::colorOf(colors.Color_GridColor));
    canvas.drawLine(1, 293, 151, 293);
    canvas.setPen(ZorControl::colorOf(colours_.FUpColor));
    ZorControl::Canvas::TextOutRight(canvas, 64, QStringLiteral("同期大盘"), 296);

    const auto price = [&](double value, int y, TColor color) {
        GraphKit::DrawTwoPartsFloat0Point(canvas, value, AreaStatValueX, y, color, decimals, false);
    };
    const auto percent = [&](double value, int y, TColor color) {
        GraphKit::DrawTwoPartsFloat0Point(canvas, value, AreaStatValueX, y, color, 2, true);
    };
    const TColor priceColor = GraphKit::THQDrawColor::ColorByPriceEx(stock.Close, stock.Open);
    price(stock.Open, 52, priceColor);
    price(stock.High, 70, priceColor);
    price(stock.Low, 88, priceColor);
    price(stock.Close, 106, priceColor);
    ZorControl::Canvas::SelectFont(canvas, QStringLiteral("System"), 10, false, colors.Color_VolumeColor);
    ZorControl::Canvas::TextOutRight(canvas, AreaStatValueX,
                                     GraphKit::VolumeText(stock.Volume, GraphKit::TVolumeUnits::RangeBox), 126);
    ZorControl::Canvas::TextOutRight(canvas, AreaStatValueX, GraphKit::AmountText(stock.Amount), 144);

    const TColor changeColor = GraphKit::THQDrawColor::ColorByPriceEx(stock.ChangePercent, 0);
    percent(stock.ChangePercent, 160, changeColor);
    price(stock.Change, 178, changeColor);
    percent(stock.AmplitudePercent, 196, changeColor);
    if (chart.Data.IsIndex)
        price(0, 214, colors.Color_LabelsColor);
    else
        price(stock.Mean, 214, GraphKit::THQDrawColor::ColorByPriceEx(stock.Mean, stock.Open));
    percent(stock.Turnover, 232, colors.Color_LabelsColor);

    const auto& index = figures.Index;
    const TColor indexColor = GraphKit::THQDrawColor::ColorByPriceEx(index.ChangePercent, 0);
    percent(index.ChangePercent, 322, indexColor);
    GraphKit::DrawTwoPartsFloat0Point(canvas, index.Change, AreaStatValueX, 340, indexColor, 2, false);
    percent(index.AmplitudePercent, 358, indexColor);

    ZorControl::Canvas::SelectFont(canvas, QStringLiteral("System"), 9, false, colours_.FUpColor);
    ZorControl::Canvas::TextOutRight(canvas, AreaStatValueX, QString::number(stock.UpCount), 250);
    canvas.setPen(ZorControl::colorOf(colours_.FDownColor));
    ZorControl::Canvas::TextOutRight(canvas, AreaStatValueX, QString::number(stock.DownCount), 268);
}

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
    if (event->button() == Qt::LeftButton && windowHandle())
        windowHandle()->startSystemMove();
}

void TfmAreaStat::enterEvent(QEnterEvent*) { setCursor(Qt::PointingHandCursor); }
void TfmAreaStat::leaveEvent(QEvent*) { unsetCursor(); }

namespace {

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

std::unique_ptr<QWidget> MakeAreaStatWindow(ZorControl::TKLineVcl& chart, GraphKit::TMinuteGraphDM& dataModule)
{
    const auto security = [&dataModule] {
        return TAreaStatSecurity{dataModule.GetCirculation(0), dataModule.GetMarkType(0)};
    };
    return std::make_unique<TfmAreaStat>(chart, security, ReadAreaStatColours());
}

}  // namespace IntradayChartL2
