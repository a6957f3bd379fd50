/*
 * Reduces a caption to what is drawn: blanks go first, then ideographic spaces, and last a leading
 * icon mark is split off.
 */
#include "L2MainMenu/rows/CaptionText.h"

namespace L2MainMenu {

namespace {

constexpr QChar CaptionTextIdeographicSpace = QChar(0x3000);

QStringView CaptionTextStripped(QStringView text, auto strips)
{
    while (!text.isEmpty() && strips(text.front()))
        text = text.sliced(1);
    while (!text.isEmpty() && strips(text.back()))
        text.chop(1);
    return text;
}

}  // namespace

QString TrimBlanks(QStringView text)
{
    return CaptionTextStripped(text, [](QChar c) { return c <= u' '; }).toString();
}

QString DisplayCaption(QStringView caption)
{
    const QString trimmed = TrimBlanks(caption);
    // One pass each: a blank uncovered by removing an ideographic space stays.
    return CaptionTextStripped(trimmed, [](QChar c) { return c == CaptionTextIdeographicSpace; }).toString();
}

TShownCaption ShownCaption(const QString& displayCaption)
{
    if (displayCaption.startsWith(IconCaptionMark))
        return {displayCaption.sliced(IconCaptionMark.size()), true};
    return {displayCaption, false};
}

}  // namespace L2MainMenu
