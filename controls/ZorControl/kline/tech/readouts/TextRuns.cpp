/*
 * Measures text and paints lists of positioned texts for the read-outs. Select the font first,
 * then measure, then paint with the same font, or positions worked out from widths no longer fit.
 */
#include "ZorControl/kline/tech/readouts/detail/TextRuns.h"

#include "ZorControl/general/paint/Fonts.h"

#include <QPainter>

namespace ZorControl::TechReadouts {

TMeasure PainterMeasure(const QPainter& canvas)
{
    // Holds the canvas by reference, so the measure must not outlive it and follows later font
    // changes.
    return [&canvas](const QString& text) { return textWidth(canvas, text); };
}

TTextRun RightAligned(const TMeasure& measure, int x, int y, const QString& text, TColor color)
{
    return {QPoint(x - measure(text), y), text, color};
}

void SelectRunFont(QPainter& canvas, const QString& family, int points)
{
    QFont font(family, points);
    font.setStyleStrategy(QFont::NoAntialias);
    canvas.setFont(font);
}

void PaintRuns(QPainter& canvas, std::span<const TTextRun> runs)
{
    const QFont font = canvas.font();
    canvas.setBrush(Qt::NoBrush);
    for (const TTextRun& run : runs) {
        // Each run starts from the saved font, so an underline does not carry over to the next;
        // the font is put back at the end, the pen and brush are not.
        QFont runFont = font;
        runFont.setUnderline(run.Underline);
        canvas.setFont(runFont);
        canvas.setPen(colorOf(run.Color));
        textOut(canvas, run.At.x(), run.At.y(), run.Text);
    }
    canvas.setFont(font);
}

}  // namespace ZorControl::TechReadouts
