/*
 * Fills and paints a small fixed-size panel with one of two sets of figures for the date under the
 * K-line cursor. The widget's size is the only record of which kind is active: PrepareData and
 * paintEvent both ask GetTransPanelType. Preparing reads the indicator pane's datasets and stores
 * texts and numbers in members; painting works from those members and never touches the datasets.
 * After a switch of kind, PrepareData has to run before the repaint, or the panel shows whatever
 * the members last held. Preparing the linkage figures also writes day values back into the
 * indicator pane.
 */
#include "IntradayChartL2/fly/TransPanel.h"

#include "ZorControl/kline/tech/vcl/TechVcl.h"
#include "ZorControl/kline/vcl/KLineVcl.h"
#include "classlib/ChinaClock.h"

#include <QPainter>
#include <QPolygon>

namespace IntradayChartL2 {

namespace {

constexpr int TransArrowSize = 14;
constexpr int TransLineStep = 20;
constexpr int TransTextLeft = 4;
constexpr int TransTop = 6;
constexpr int TransSkippedLine = 5;
constexpr int TransPercentGap = 44;

QPixmap TransArrow(bool up)
{
    QPixmap arrow(TransArrowSize, TransArrowSize);
    arrow.fill(Qt::transparent);
    QPainter painter(&arrow);
    painter.setPen(Qt::NoPen);
    painter.setBrush(up ? Qt::red : Qt::green);
    const int s = TransArrowSize;
    // With a size of 14 the upward triangle has its tip at (7, 1) and its base from (1, 12) to
    // (12, 12).
    painter.drawPolygon(up ? QPolygon({QPoint(s / 2, 1), QPoint(s - 2, s - 2), QPoint(1, s - 2)})
                           : QPolygon({QPoint(1, 1), QPoint(s - 2, 1), QPoint(s / 2, s - 2)}));
    return arrow;
}

// Lines that are titles or the period, never compared.
bool TransLineHasArrow(size_t line, int tag)
{
    return tag < TransPanelTexts::LinkTagUnchanged && line != 1 && line != 6 && line != 7;
}

}  // namespace

TfmTransPanel::TfmTransPanel(ZorControl::TTechVcl& techPane, ZorControl::TKLineVcl& kline, TToday today)
    : techPane_(techPane), kline_(kline), today_(today ? std::move(today) : [] { return classlib::chinaToday(); }),
      upArrow_(TransArrow(true)), downArrow_(TransArrow(false))
{
    setObjectName(QStringLiteral("fmTransPanel"));
    setWindowTitle(QStringLiteral("fmTransPanel"));
    setWindowOpacity(200 / 255.0);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(0x4D, 0x4D, 0x4D));
    setPalette(colours);
    setAutoFillBackground(true);
    QFont font(QStringLiteral("宋体"));
    font.setPixelSize(12);
    setFont(font);
    // Must precede PrepareData, which picks the figures to prepare from the height.
    setFixedSize(LinkageSize);
    PrepareData();
}

void TfmTransPanel::SetTransPanelType(TTransPanelType kind)
{
    const QSize size = kind == tptInvestIndex ? IciSize : LinkageSize;
    // The widths 260 and 210 differ, so comparing them is enough to detect a change of kind.
    // Figures are not rebuilt here.
    if (width() != size.width())
        setFixedSize(size);
}

TTransPanelType TfmTransPanel::GetTransPanelType() const
{
    return height() == LinkageSize.height() ? tptOutMarket : tptInvestIndex;
}

void TfmTransPanel::PrepareData()
{
    if (GetTransPanelType() == tptOutMarket)
        prepareLinkage();
    else
        prepareIci();
}

void TfmTransPanel::prepareLinkage()
{
    std::optional<TransPanelTexts::TLinkage> linkage = TransPanelTexts::PrepareLinkage(
        techPane_.ClientDataSetLDXX, kline_.Cursor.CursorDate, int(techPane_.Period), today_());
    if (!linkage)
        return;
    // Replaces the old lines even when the new list is empty, which leaves only the border to
    // paint. A closed or empty dataset returned above and keeps the old lines.
    FLinkLines = std::move(linkage->Lines);
    // A block that stopped early has no day value; the pane then keeps the one it had.
    if (linkage->DowDayValue)
        techPane_.GWWLDDaoVal = *linkage->DowDayValue;
    if (linkage->HengDayValue)
        techPane_.GWWLDHengVal = *linkage->HengDayValue;
}

void TfmTransPanel::prepareIci()
{
    const std::optional<TransPanelTexts::TIciFigures> ici =
        TransPanelTexts::PrepareIci(techPane_.ClientDataSetICI, kline_.Cursor.CursorDate);
    if (!ici)
        return;
    FICIPeriodText = ici->PeriodText;
    FPrevICI = ici->PrevICI;
    FCurICI = ici->CurICI;
    const int at = kline_.Cursor.CursorPos;
    if (at >= 0 && at < kline_.Data.View.KLineLen) {
        FPrevClose = kline_.Data.GetData(at - 1).Close;
        FCurClose = kline_.Data.GetData(at).Close;
    }
}

void TfmTransPanel::paintEvent(QPaintEvent*)
{
    QPainter canvas(this);
    const QColor window = palette().color(QPalette::Base);
    canvas.setPen(window);
    // A one-pixel outline reaches one pixel past the rectangle's right and bottom, so the
    // rectangle is shrunk to keep those edges inside the widget.
    canvas.drawRect(rect().adjusted(0, 0, -1, -1));
    canvas.setFont(font());
    canvas.setBackgroundMode(Qt::TransparentMode);
    if (GetTransPanelType() == tptOutMarket)
        paintLinkage(canvas);
    else
        paintIci(canvas);
}

void TfmTransPanel::paintLinkage(QPainter& canvas) const
{
    if (FLinkLines.empty())
        return;
    const QFontMetrics metrics(font());
    const auto text = [&](int x, int y, const QString& line) {
        // drawText expects the baseline; adding the ascent makes y the top of the line, as it is
        // for the arrow pixmap.
        canvas.drawText(x, y + metrics.ascent(), line);
    };
    canvas.setPen(Qt::yellow);
    text(TransTextLeft, TransTop, FLinkLines[0].Text);
    canvas.setPen(palette().color(QPalette::Base));
    int y = TransTop;
    for (size_t i = 1; i < FLinkLines.size(); ++i) {
        y += TransLineStep;
        if (i == TransSkippedLine)
            continue;
        const TransPanelTexts::TLinkLine& line = FLinkLines[i];
        text(TransTextLeft, y, line.Text);
        if (TransLineHasArrow(i, line.Tag))
            drawArrow(canvas, metrics.horizontalAdvance(line.Text) + TransTextLeft, y,
                      line.Tag == TransPanelTexts::LinkTagStronger);
    }
}

void TfmTransPanel::paintIci(QPainter& canvas) const
{
    const QFontMetrics metrics(font());
    const auto text = [&](int x, int y, const QString& line) { canvas.drawText(x, y + metrics.ascent(), line); };
    canvas.setPen(Qt::yellow);
    text(TransTextLeft, TransTop, FICIPeriodText);
    canvas.setPen(palette().color(QPalette::Base));
    const QString iciLabel = QStringLiteral("投资者信心指数：");
    // The 14-pixel arrow starts 18 pixels from the right edge, leaving a margin of 4.
    const int arrowX = width() - 18;
    text(TransTextLeft, 30, iciLabel);
    // Equal values also get the up arrow.
    drawArrow(canvas, arrowX, 30, !(FPrevICI > FCurICI));
    const int x = metrics.horizontalAdvance(iciLabel) + TransTextLeft;
    // The index is held as a fraction: 0.5321 is shown as 53.21.
    text(x, 30, TransPanelTexts::FigureText(FCurICI * 100));
    text(x + TransPercentGap, 30, TransPanelTexts::PercentText(FCurICI, FPrevICI));
    text(TransTextLeft, 54, QStringLiteral("上证指数涨跌："));
    text(x, 54, TransPanelTexts::FigureText(FCurClose - FPrevClose));
    text(x + TransPercentGap, 54, TransPanelTexts::PercentText(FCurClose, FPrevClose));
    drawArrow(canvas, arrowX, 54, !(FPrevClose > FCurClose));
}

void TfmTransPanel::drawArrow(QPainter& canvas, int x, int y, bool up) const
{
    canvas.drawPixmap(x, y, up ? upArrow_ : downArrow_);
}

}  // namespace IntradayChartL2
