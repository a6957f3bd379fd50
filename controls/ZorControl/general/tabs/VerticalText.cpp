#include "ZorControl/general/tabs/detail/VerticalText.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextBoundaryFinder>

#include <cmath>
#include <numbers>

namespace ZorControl {

namespace {

// The caption's font as a turned text needs it: outlines only, antialiased.
QFont outlineFont(QFont font)
{
    font.setStyleStrategy(QFont::StyleStrategy(QFont::PreferAntialias | QFont::ForceOutline));
    return font;
}

// Each character stands upright, centred where the turned line would put it.
void drawUprightChars(QPainter& painter, const QString& text, int degree)
{
    const double radians = degree * std::numbers::pi / 180;
    const QPointF along(std::cos(radians), -std::sin(radians));
    const QPointF across(-along.y(), along.x());  // from the top of the line to its bottom
    const QFontMetricsF metrics(painter.font());
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    double advanced = 0;
    qsizetype start = 0;
    for (qsizetype end = graphemes.toNextBoundary(); end > 0; end = graphemes.toNextBoundary()) {
        const QString character = text.sliced(start, end - start);
        const QSizeF cell(metrics.horizontalAdvance(character), metrics.height());
        const QPointF centre = along * (advanced + cell.width() / 2) + across * (cell.height() / 2);
        painter.drawText(QRectF(centre - QPointF(cell.width() / 2, cell.height() / 2), cell),
                         Qt::AlignCenter | Qt::TextDontClip, character);
        advanced += cell.width();
        start = end;
    }
}

}  // namespace

int reducedDegree(int degree)
{
    // The same as taking 360 off while above 360, without looping over huge values.
    return degree > 360 ? (degree - 1) % 360 + 1 : degree;
}

void drawTextAlong(QPainter& painter, QPoint origin, const QString& text, int degree, bool uprightChars)
{
    painter.save();
    painter.setFont(outlineFont(painter.font()));
    painter.translate(origin);
    if (uprightChars) {
        drawUprightChars(painter, text, degree);
    } else {
        painter.rotate(-degree);
        painter.drawText(QPointF(0, QFontMetricsF(painter.font()).ascent()), text);
    }
    painter.restore();
}

}  // namespace ZorControl
