/*
 * Breaks a text into lines that fit a width and draws them, keeping recent results so that
 * repainting is cheap. Lines and Paint both go through entryFor, which finds a kept entry or wraps
 * the text and drops the oldest. Paint then draws the lines directly or, on an unscaled raster
 * painter, copies an image of them that it renders again when pen colour or pixel ratio changes.
 * Image rendering and direct drawing share drawLines, so both place lines alike.
 */
#include "ZorControl/general/paint/WrappedText.h"

#include "ZorControl/general/paint/Fonts.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QtMath>

#include <algorithm>
#include <string_view>

namespace ZorControl {
namespace {

// The resolution key of the screen, which a font's own metrics are for.
constexpr int ScreenResolutionKey = -1;

bool isCarried(QChar c)
{
    static constexpr std::u16string_view carried = u",.;，．。；、“”：";
    return carried.find(c.unicode()) != std::u16string_view::npos;
}

qsizetype characterLength(QStringView text, qsizetype at)
{
    // A lone surrogate counts as one unit, so the wrapping loop moves on even through malformed
    // text.
    return at + 1 < text.size() && text[at].isHighSurrogate() && text[at + 1].isLowSurrogate() ? 2 : 1;
}

// The length of the break mark at at: "#13", or a carriage return with the
// line feed after it; 0 when there is none.
qsizetype breakMarkLength(QStringView text, qsizetype at)
{
    // The position must lie inside the text, since the character there is read without a check.
    if (text.sliced(at).startsWith(u"#13"))
        return 3;
    if (text[at] != u'\r')
        return 0;
    return at + 1 < text.size() && text[at + 1] == u'\n' ? 2 : 1;
}

constexpr double MetresPerInch = 0.0254;

// Room around the kept lines for the glyphs that reach past their advance.
int paddingOf(const QFontMetrics& metrics)
{
    return metrics.height();
}

// Lines kept drawn are copied as they were drawn: on an image, in whole
// pixels and at the same size.
bool keepsDrawnLines(const QPainter& painter)
{
    return painter.paintEngine()->type() == QPaintEngine::Raster
           && painter.transform().type() <= QTransform::TxTranslate;
}

}  // namespace

TWrappedTextPainter::TWrappedTextPainter(TWrapStyle style, TWidthFunction width)
    : style_(style), width_(std::move(width))
{
}

// The reference points into the cache and holds only until later calls with other texts, widths,
// fonts or resolutions push this entry out. Copy the result to keep it longer.
const TWrappedLines& TWrappedTextPainter::Lines(const QString& text, int width, const QFont& font,
                                                const QPaintDevice* device)
{
    return entryFor(text, width, font, device).layout;
}

int TWrappedTextPainter::LineStep(int lineHeight) const
{
    // The product is cut, not rounded: a height of 17 at 1.3 gives 22.1, so 22.
    return static_cast<int>(lineHeight * style_.lineStep);
}

void TWrappedTextPainter::Paint(QPainter& painter, QPoint topLeft, const QString& text, int width)
{
    TEntry& entry = entryFor(text, width, painter.font(), painter.device());
    if (!keepsDrawnLines(painter)) {
        drawLines(painter, topLeft, entry.layout.lines);
        return;
    }
    const qreal ratio = painter.device()->devicePixelRatioF();
    // A new entry has ratio 0, which matches no device, so its first paint renders. Colour and
    // ratio are stored even when the image comes back null, which spares an oversized text another
    // attempt at each paint.
    if (entry.drawnColor != painter.pen().color() || entry.drawnRatio != ratio) {
        entry.drawn = drawnLines(painter, entry.layout.lines);
        entry.drawnColor = painter.pen().color();
        entry.drawnRatio = ratio;
    }
    if (entry.drawn.isNull()) {
        drawLines(painter, topLeft, entry.layout.lines);
        return;
    }
    const int padding = paddingOf(QFontMetrics(painter.font(), painter.device()));
    // The image starts one padding above and left of the text, the same padding drawnLines used,
    // so both must keep taking it from paddingOf.
    painter.drawImage(topLeft - QPoint(padding, padding), entry.drawn);
}

void TWrappedTextPainter::drawLines(QPainter& painter, QPoint topLeft, const QStringList& lines) const
{
    const int step = LineStep(QFontMetrics(painter.font(), painter.device()).height());
    QPoint lineTopLeft = topLeft;
    for (const QString& line : lines) {
        textOut(painter, lineTopLeft.x(), lineTopLeft.y(), line);
        // The indent is counted from topLeft each time, so it does not grow from line to line.
        lineTopLeft = {topLeft.x() + style_.continuationIndent, lineTopLeft.y() + step};
    }
}

QImage TWrappedTextPainter::drawnLines(const QPainter& painter, const QStringList& lines) const
{
    const QFontMetrics metrics(painter.font(), painter.device());
    int widest = 0;
    for (qsizetype i = 0; i < lines.size(); ++i)
        widest = std::max(widest, (i > 0 ? style_.continuationIndent : 0) + metrics.horizontalAdvance(lines[i]));
    const int padding = paddingOf(metrics);
    const qreal ratio = painter.device()->devicePixelRatioF();
    const qint64 linesHeight = LineStep(metrics.height()) * std::max<qint64>(lines.size() - 1, 0) + metrics.height();
    const qint64 width = qCeil((widest + 2 * padding) * ratio);
    const qint64 height = qCeil((linesHeight + 2 * padding) * ratio);
    // Four bytes a pixel, in 64 bits so that a long text can't overflow the product. At the limit,
    // 1024 by 1024 pixels are still kept.
    if (width * height * 4 > MaxKeptImageBytes)
        return {};
    QImage image(static_cast<int>(width), static_cast<int>(height), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    // Gives the image the device's resolution, so a font sized in points comes out as large as on
    // the device and matches the measured widths.
    image.setDotsPerMeterX(qRound(painter.device()->logicalDpiX() / MetresPerInch));
    image.setDotsPerMeterY(qRound(painter.device()->logicalDpiY() / MetresPerInch));
    image.fill(Qt::transparent);
    QPainter canvas(&image);
    canvas.setFont(painter.font());
    canvas.setPen(painter.pen());
    drawLines(canvas, {padding, padding}, lines);
    return image;
}

TWrappedTextPainter::TEntry& TWrappedTextPainter::entryFor(const QString& text, int width, const QFont& font,
                                                           const QPaintDevice* device)
{
    const int dpi = device ? device->logicalDpiY() : ScreenResolutionKey;
    const auto found = std::ranges::find_if(entries_, [&](const TEntry& entry) {
        return entry.width == width && entry.dpi == dpi && entry.font == font && entry.text == text;
    });
    if (found != entries_.end()) {
        // Moves the entry to the front without copying its lines or image, and references to it
        // stay valid.
        entries_.splice(entries_.begin(), entries_, found);
        return entries_.front();
    }
    const QStringView wrapped = QStringView(text).first(std::min(text.size(), MaxLength));
    // The entry is keyed by the full text although only its first MaxLength units are wrapped, so
    // texts that differ later on get entries of their own.
    entries_.push_front({text, width, font, dpi, wrap(wrapped, width, measureFor(font, device)), {}});
    if (entries_.size() > CachedTexts)
        entries_.pop_back();
    return entries_.front();
}

TWrappedLines TWrappedTextPainter::wrap(QStringView text, int width,
                                        const std::function<int(QStringView)>& measure) const
{
    // A text exactly as wide as the width is not accepted here; it goes through the loop and
    // counts as wrapped even if one line results.
    if (measure(text) < width)
        return {{text.toString()}, false};
    const int budget = width - style_.breakMargin;
    TWrappedLines result{{}, true};
    QString line;
    int lineWidth = 0;
    const auto endLine = [&] {
        result.lines << line;
        line.clear();
        lineWidth = style_.continuationIndent;
    };
    for (qsizetype at = 0; at < text.size();) {
        if (const qsizetype mark = style_.breakMarks ? breakMarkLength(text, at) : 0) {
            // Ends the line even when it is empty, so two marks in a row leave a blank line.
            endLine();
            at += mark;
            continue;
        }
        const QStringView character = text.sliced(at, characterLength(text, at));
        line += character;
        lineWidth += measure(character);
        at += character.size();
        // Checked after the character is added, so the line keeps the one that crossed the budget:
        // width 100, margin 10 and characters 12 wide end a line at eight characters, 96 pixels.
        // The last character never ends a line.
        if (at < text.size() && lineWidth > budget) {
            // Takes one mark at most and does not measure it; a second one starts the next line.
            if (style_.carryPunctuation && isCarried(text[at]))
                line += text[at++];
            endLine();
        }
    }
    // Skips an empty remainder, so a break mark at the very end adds no blank line.
    if (!line.isEmpty())
        result.lines << line;
    return result;
}

std::function<int(QStringView)> TWrappedTextPainter::measureFor(const QFont& font, const QPaintDevice* device) const
{
    // The function returned here uses this object, so it must not outlive it; entryFor uses it up
    // within one call.
    if (width_)
        return [this, font](QStringView text) { return width_(font, text); };
    const QFontMetrics metrics = device ? QFontMetrics(font, device) : QFontMetrics(font);
    return [metrics](QStringView text) { return metrics.horizontalAdvance(text.toString()); };
}

}  // namespace ZorControl
