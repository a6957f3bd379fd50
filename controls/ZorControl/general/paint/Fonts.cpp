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
    int width(const QPainter& painter, const QString& text)
    {
        TKey key{painter.font(), painter.device()->logicalDpiY(), text};
        if (const auto found = widths_.constFind(key); found != widths_.cend())
            return *found;
        if (widths_.size() >= capacity)
            widths_.clear();
        const int width = painter.fontMetrics().horizontalAdvance(text);
        widths_.insert(std::move(key), width);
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

    QHash<TKey, int> widths_;
};

bool onGuiThread()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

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
    if (!painter.isActive() || !onGuiThread())
        return painter.fontMetrics().horizontalAdvance(text);
    static TTextWidths widths;
    return widths.width(painter, text);
}

}  // namespace ZorControl
