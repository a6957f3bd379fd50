#pragma once

#include "ZorControl_export.h"

#include <QFont>
#include <QColor>
#include <QImage>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>
#include <list>

class QPaintDevice;
class QPainter;

namespace ZorControl {

// How a wrapped text breaks and steps its lines; the pages differ only here.
//   the login window's information label: breakMargin 10, lineStep 1.3, break marks, carried punctuation;
//   the company profile's long fields: lineStep 1.5;
//   the fund holdings note: lineStep 1.5, continuationIndent the width of eight blanks;
//   the institution ranking's tip: breakMargin 10, lineStep 1.5, continuationIndent as the note's.
struct TWrapStyle {
    // A line ends once it is wider than the width less this.
    int breakMargin = 0;
    // Pixels before every line but the first; they count in the line's width.
    int continuationIndent = 0;
    // The distance between line tops: Trunc(line height x lineStep).
    double lineStep = 1.5;
    // "#13", and a carriage return (with a line feed after it), end the line and are not drawn.
    bool breakMarks = false;
    // The character after a line that became too wide stays on it when it is one of
    // , . ; ， ． 。 ； 、 “ ” ：
    bool carryPunctuation = false;
};

// A text laid out in a width: the whole text on one line when it is narrower
// than the width (break marks and all), else the lines it breaks into.
struct TWrappedLines {
    QStringList lines;
    bool wrapped = false;
};

// Draws a text wrapped character by character into a width: characters go on
// the line one at a time (a surrogate pair is one character), and the line
// ends when it has become wider than the width less the style's margin and
// more text follows. A line's width is the sum of its characters' widths, so
// wrapping measures each character once. The lines of the texts laid out last
// are kept per text, width, font and resolution (a few, the least recently
// used going first), so a text drawn again is not laid out again; on an image
// painter without scaling they are kept drawn as well, once per pen colour,
// and drawn again by copying them. Texts are wrapped up to MaxLength
// characters; the rest is not drawn.
class ZORCONTROL_EXPORT TWrappedTextPainter {
public:
    // The width of a text in a font; by default its font metrics' advance.
    using TWidthFunction = std::function<int(const QFont& font, QStringView text)>;

    static constexpr qsizetype MaxLength = 64 * 1024;
    static constexpr int CachedTexts = 8;
    // Drawn lines larger than this are drawn each time instead.
    static constexpr qint64 MaxKeptImageBytes = 4 * 1024 * 1024;

    explicit TWrappedTextPainter(TWrapStyle style, TWidthFunction width = {});

    // device: the resolution the font is measured for, the screen's without one.
    const TWrappedLines& Lines(const QString& text, int width, const QFont& font, const QPaintDevice* device = nullptr);
    // The distance between the tops of two lines of a font whose lines are lineHeight high.
    int LineStep(int lineHeight) const;
    // Draws the text in the painter's font and pen, transparently, the first
    // line's top-left corner at topLeft. A page that places a text fitting on
    // one line otherwise (the notes centre it) asks Lines first.
    void Paint(QPainter& painter, QPoint topLeft, const QString& text, int width);

private:
    struct TEntry {
        QString text;
        int width = 0;
        QFont font;
        int dpi = 0;
        TWrappedLines layout;
        // The lines drawn on transparency with room around them, for a pen
        // colour and a device pixel ratio; null when too large.
        QImage drawn;
        QColor drawnColor;
        qreal drawnRatio = 0;
    };

    TEntry& entryFor(const QString& text, int width, const QFont& font, const QPaintDevice* device);
    TWrappedLines wrap(QStringView text, int width, const std::function<int(QStringView)>& measure) const;
    std::function<int(QStringView)> measureFor(const QFont& font, const QPaintDevice* device) const;
    void drawLines(QPainter& painter, QPoint topLeft, const QStringList& lines) const;
    // The entry's lines drawn in the painter's font and pen; null when too large.
    QImage drawnLines(const QPainter& painter, const QStringList& lines) const;

    TWrapStyle style_;
    TWidthFunction width_;
    std::list<TEntry> entries_;  // the most recently used first
};

}  // namespace ZorControl
