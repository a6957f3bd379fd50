/*
 * Turns one long line of text into 2048-pixel-wide pictures and copies the visible parts to a
 * painter. SetText measures the text and drops the old pictures; Draw converts the clip range into
 * offsets within the text and fetches each picture it touches from Stretch, which draws it on
 * first use.
 */
#include "StatusBarL2/statebar/MarqueeStrip.h"

#include "ZorControl/general/paint/Fonts.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cstdlib>

namespace StatusBarL2 {
namespace {

// A tick shows at most two stretches of a marquee narrower than a stretch;
// the next one is kept ready as well.
constexpr std::size_t KeptStretches = 4;

}  // namespace

const QImage& MeasureDevice()
{
    static const QImage device(1, 1, QImage::Format_ARGB32_Premultiplied);
    return device;
}

void TMarqueeStrip::SetText(const QString& text, const QFont& font, const QColor& color)
{
    text_ = text;
    font_ = font;
    color_ = color;
    width_ = ZorControl::textWidth(font_, text_, &MeasureDevice());
    stretches_.clear();
}

void TMarqueeStrip::Draw(QPainter& painter, int x, int y, int clipLeft, int clipRight)
{
    const int from = std::max(clipLeft - x, 0);
    const int to = std::min(clipRight - x, width_);
    if (from >= to)
        return;
    // With from 2000 and to 2500, index 0 gives columns 2000 to 2047 and index 1 columns 0 to 451,
    // so the pieces meet exactly.
    for (int index = from / StretchWidth; index * StretchWidth < to; ++index) {
        const int stretchLeft = index * StretchWidth;
        const int sourceFrom = std::max(from, stretchLeft) - stretchLeft;
        const int sourceTo = std::min(to, stretchLeft + StretchWidth) - stretchLeft;
        const QImage& stretch = Stretch(index);
        painter.drawImage(QPoint(x + stretchLeft + sourceFrom, y), stretch,
                          QRect(sourceFrom, 0, sourceTo - sourceFrom, stretch.height()));
    }
}

const QImage& TMarqueeStrip::Stretch(int index)
{
    if (const auto kept = stretches_.find(index); kept != stretches_.end())
        return kept->second;
    if (stretches_.size() >= KeptStretches) {
        // With 0 to 3 kept and 4 wanted, 0 is farthest and goes. Erasing ends any reference
        // returned for that picture, so a caller must finish with one stretch before asking for
        // the next.
        const auto farthest = std::ranges::max_element(
            stretches_, {}, [index](const auto& entry) { return std::abs(entry.first - index); });
        stretches_.erase(farthest);
    }
    const QFontMetrics metrics(font_, &MeasureDevice());
    QImage stretch(StretchWidth, metrics.height(), QImage::Format_ARGB32_Premultiplied);
    stretch.fill(Qt::transparent);
    {
        // The inner scope ends this painter before the picture is moved into the map.
        QPainter canvas(&stretch);
        canvas.setFont(font_);
        canvas.setPen(color_);
        ZorControl::textOut(canvas, -index * StretchWidth, 0, text_);
    }
    return stretches_.emplace(index, std::move(stretch)).first->second;
}

}  // namespace StatusBarL2
