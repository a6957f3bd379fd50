/*
 * Collects the glyphs of many texts and draws them with one call. Add looks each character up in a
 * cache by ASCII code, then either queues the whole text or hands the whole text to textOut; Flush
 * draws the queue and empties it. Font and ascent are taken at construction, so a font set on the
 * painter later does not reach the queued glyphs. The destructor flushes too, so the painter must
 * still be usable then.
 */
#include "ZorControl/general/paint/TextBatch.h"

#include "ZorControl/general/paint/Fonts.h"

#include <QGlyphRun>
#include <QPainter>

namespace ZorControl {

TTextBatch::TTextBatch(QPainter& painter)
    : painter_(painter), font_(QRawFont::fromFont(painter.font())), ascent_(painter.fontMetrics().ascent())
{
}

// Whether every character of text has a glyph in the font, noting the glyphs
// of the characters met for the first time.
bool TTextBatch::lookUp(const QString& text)
{
    for (const QChar c : text) {
        const char16_t code = c.unicode();
        if (code >= AsciiCount)
            return false;
        if (known_[code])
            continue;
        if (!font_.isValid() || !font_.supportsCharacter(c))
            return false;
        const QList<quint32> index = font_.glyphIndexesForString(QString(c));
        if (index.size() != 1)
            return false;
        const QList<QPointF> advance = font_.advancesForGlyphIndexes(index);
        ascii_[code] = {index.front(), advance.value(0).x()};
        known_[code] = true;
    }
    return true;
}

void TTextBatch::Add(int x, int y, const QString& text)
{
    // The lookup finishes before anything is queued, so a text with one unsupported character is
    // never split between batch and textOut.
    if (!lookUp(text)) {
        textOut(painter_, x, y, text);
        return;
    }
    qreal left = x;
    for (const QChar c : text) {
        const TGlyph& glyph = ascii_[c.unicode()];
        glyphs_.append(glyph.index);
        positions_.append(QPointF(left, y + ascent_));
        // Advances add up unrounded: from x 10 with advances of 6.5, the third glyph sits at 23.
        left += glyph.advance;
    }
}

void TTextBatch::Flush()
{
    if (glyphs_.isEmpty())
        return;
    QGlyphRun run;
    run.setRawFont(font_);
    run.setGlyphIndexes(glyphs_);
    run.setPositions(positions_);
    painter_.drawGlyphRun(QPointF(0, 0), run);
    glyphs_.clear();
    positions_.clear();
}

}  // namespace ZorControl
