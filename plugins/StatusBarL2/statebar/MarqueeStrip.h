#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>

#include <map>

class QPainter;

// The marquee's text drawn once into pictures, a stretch of it at a time,
// which each tick only places: a tick lays out no text. Only the stretches
// around the shown part are kept.
namespace StatusBarL2 {

class TMarqueeStrip {
public:
    // Forgets the pictures; the width is measured at once.
    void SetText(const QString& text, const QFont& font, const QColor& color);
    int Width() const { return width_; }

    // Draws the text whose left edge is at x and top at y, only where it
    // falls in [clipLeft, clipRight).
    void Draw(QPainter& painter, int x, int y, int clipLeft, int clipRight);

    static constexpr int StretchWidth = 2048;

private:
    const QImage& Stretch(int index);

    QString text_;
    QFont font_;
    QColor color_;
    int width_ = 0;
    std::map<int, QImage> stretches_;
};

// The device every width of the strip's texts is measured on: the strip
// draws into pictures of this resolution.
const QImage& MeasureDevice();

}  // namespace StatusBarL2
