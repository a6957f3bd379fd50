#include "ZorControl/general/paint/Fonts.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QHash>
#include <QPaintDevice>
#include <QPainter>
#include <QThread>

namespace ZorControl {

namespace {

// The widths of texts measured on the GUI thread, per font (with the
// resolution it was resolved for) and text. Bounded: once full it starts again
// empty, which the few hundred texts of a page's panels do not reach.
class TTextWidths {
public:
    // dpi names the device measure() measures for.
    template <typename Measure>
    int width(const QFont& font, int dpi, const QString& text, Measure measure)
    {
        TKey key{font, dpi, text};
        if (const auto found = widths_.constFind(key); found != widths_.cend())
            return *found;
        if (widths_.size() >= capacity)
            widths_.clear();
        const int width = measure();
        widths_.insert(owning(std::move(key)), width);
        return width;
    }

private:
    struct TKey {
        QFont font;
        int dpi = 0;
        QString text;

        friend bool operator==(const TKey&, const TKey&) = default;
        friend size_t qHash(const TKey& key, size_t seed) { return qHashMulti(seed, key.font, key.dpi, key.text); }
    };
    static constexpr qsizetype capacity = 4096;

    // A text or font family may be a literal of a package, which is unloaded
    // while the widths live on: a kept key holds copies of its own.
    static QString ownCopy(const QString& text) { return QString(text.constData(), text.size()); }
    static TKey owning(TKey key)
    {
        QStringList families;
        for (const QString& family : key.font.families())
            families += ownCopy(family);
        key.font.setFamilies({});  // setting equal families keeps the old strings
        key.font.setFamilies(families);
        key.text = ownCopy(key.text);
        return key;
    }

    QHash<TKey, int> widths_;
};

bool onGuiThread()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

TTextWidths& textWidths()
{
    static TTextWidths widths;
    return widths;
}

// The key of the screen's resolution, which a font's own metrics are for.
constexpr int ScreenDpi = -1;

}  // namespace

TFont makeFont(const QString& family, int pointSize, TColor color)
{
    return TFont{QFont(family, pointSize), color};
}

void textOut(QPainter& painter, int x, int y, const QString& text)
{
    const Qt::BGMode mode = painter.backgroundMode();
    painter.setBackgroundMode(Qt::TransparentMode);
    painter.drawText(x, y + painter.fontMetrics().ascent(), text);
    painter.setBackgroundMode(mode);
}

int textWidth(const QPainter& painter, const QString& text)
{
    const auto measure = [&] { return painter.fontMetrics().horizontalAdvance(text); };
    if (!painter.isActive() || !onGuiThread())
        return measure();
    return textWidths().width(painter.font(), painter.device()->logicalDpiY(), text, measure);
}

int textWidth(const QFont& font, const QString& text, const QPaintDevice* device)
{
    const auto measure = [&] {
        const QFontMetrics metrics = device ? QFontMetrics(font, device) : QFontMetrics(font);
        return metrics.horizontalAdvance(text);
    };
    if (!onGuiThread())
        return measure();
    return textWidths().width(font, device ? device->logicalDpiY() : ScreenDpi, text, measure);
}

}  // namespace ZorControl
