#include "QMXSYShare/grid/detail/CellText.h"

#include "classlib/Gbk.h"

#include <QPainter>
#include <QTextLayout>

#include <vector>

namespace QMXSYShare {

namespace {

// Where each character of text ends, in characters of the string and in GBK bytes.
struct TCharEnd {
    qsizetype chars;
    qsizetype bytes;
};

std::vector<TCharEnd> characterEnds(const QString& text)
{
    const QByteArray bytes = classlib::toGbk(text);
    std::vector<TCharEnd> ends;
    qsizetype chars = 0;
    qsizetype byte = 0;
    while (chars < text.size() && byte < bytes.size()) {
        chars += text[chars].isHighSurrogate() && chars + 1 < text.size() ? 2 : 1;
        byte += classlib::isGbkLeadByte(static_cast<unsigned char>(bytes[byte])) ? 2 : 1;
        ends.push_back({chars, std::min(byte, bytes.size())});
    }
    return ends;
}

// A text laid out on one line in a painter's font and resolution.
class TOneLine {
public:
    TOneLine(const QString& text, const QFont& font, const QPainter& painter)
        : layout_(text, font, painter.device())
    {
        layout_.setCacheEnabled(true);
        layout_.beginLayout();
        line_ = layout_.createLine();
        layout_.endLayout();
    }
    int Width(qsizetype chars) const { return qRound(line_.cursorToX(int(chars))); }
    void Draw(QPainter& canvas, QPointF at) const { layout_.draw(&canvas, at); }

private:
    QTextLayout layout_;
    QTextLine line_;
};

}  // namespace

QString ShortenedCellText(const QString& text, int room, const std::function<int(qsizetype)>& prefixWidth)
{
    if (prefixWidth(text.size()) <= room)
        return text;
    const std::vector<TCharEnd> ends = characterEnds(text);
    // The widths of the prefixes grow with their length: the first one too wide, by halving.
    std::size_t low = 0;
    std::size_t high = ends.empty() ? 0 : ends.size() - 1;
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        if (prefixWidth(ends[middle].chars) > room)
            high = middle;
        else
            low = middle + 1;
    }
    const qsizetype keptBytes = ends.empty() ? 0 : ends[low].bytes - 4;
    qsizetype keptChars = 0;
    for (const TCharEnd& end : ends) {
        if (end.bytes > keptBytes)
            break;
        keptChars = end.chars;
    }
    return text.left(keptChars) + QStringLiteral("…");
}

TCellTexts::TCellTexts(const QFont& font) : fonts_{font, font}
{
    fonts_[1].setUnderline(true);
}

const TCellPicture& TCellTexts::Fitted(const QString& text, int room, bool underline, const QColor& color,
                                       const QPainter& painter)
{
    const QPaintDevice& device = *painter.device();
    TKey key{text, room, color.rgba(), underline, device.logicalDpiY(), qRound(device.devicePixelRatioF() * 100)};
    if (const TCellPicture* kept = pictures_.object(key))
        return *kept;
    auto fitted = std::make_unique<TCellPicture>(fit(key, painter));
    if (fitted->picture.sizeInBytes() > CapacityBytes / 4)
        fitted->picture = QImage();  // a text wider than any screen: drawn each time instead
    const qsizetype cost = std::max<qsizetype>(fitted->picture.sizeInBytes(), 1);
    const TCellPicture* kept = fitted.get();
    pictures_.insert(key, fitted.release(), cost);
    return *kept;
}

// The text is laid out once, for its width, its prefixes' widths and its
// picture; a shortened one once more. Each picture is drawn on one scratch
// image and copied out of it: a painter begins far faster on an image it has
// painted before than on a new one.
TCellPicture TCellTexts::fit(const TKey& key, const QPainter& painter)
{
    const QFont& font = Font(key.underline);
    TCellPicture fitted;
    auto line = std::make_unique<TOneLine>(key.text, font, painter);
    fitted.shown = ShortenedCellText(key.text, key.room, [&line](qsizetype chars) { return line->Width(chars); });
    if (fitted.shown.size() != key.text.size())
        line = std::make_unique<TOneLine>(fitted.shown, font, painter);
    fitted.width = line->Width(fitted.shown.size());

    const QPaintDevice& device = *painter.device();
    const QFontMetrics metrics(font, &device);
    const qreal ratio = device.devicePixelRatioF();
    const QSize size(fitted.width + 2 * TCellPicture::Margin, metrics.height() + 2 * TCellPicture::Margin);
    const QSize pixels = (QSizeF(size) * ratio).toSize();
    const int dotsPerMeter = qRound(key.dpi / 0.0254);
    if (scratch_.width() < pixels.width() || scratch_.height() < pixels.height() ||
        scratch_.devicePixelRatio() != ratio || scratch_.dotsPerMeterY() != dotsPerMeter) {
        scratch_ = QImage(pixels.expandedTo(scratch_.size()), QImage::Format_ARGB32_Premultiplied);
        scratch_.setDevicePixelRatio(ratio);
        scratch_.setDotsPerMeterX(dotsPerMeter);
        scratch_.setDotsPerMeterY(dotsPerMeter);
    }
    {
        QPainter canvas(&scratch_);
        canvas.setCompositionMode(QPainter::CompositionMode_Source);
        canvas.fillRect(QRect(QPoint(), size), Qt::transparent);
        canvas.setCompositionMode(QPainter::CompositionMode_SourceOver);
        canvas.setRenderHints(painter.renderHints());
        canvas.setPen(QColor::fromRgba(key.color));
        line->Draw(canvas, QPointF(TCellPicture::Margin, TCellPicture::Margin));
    }
    fitted.picture = scratch_.copy(QRect(QPoint(), pixels));
    return fitted;
}

}  // namespace QMXSYShare
