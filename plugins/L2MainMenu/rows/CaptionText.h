#pragma once

#include <QString>
#include <QStringView>

// How the captions of the menu rows are shown.
namespace L2MainMenu {

// The mark that gives a caption the row's icon in front of it.
inline constexpr QStringView IconCaptionMark = u"/*";

// Blanks and control characters removed from both ends (ideographic spaces stay).
QString TrimBlanks(QStringView text);

// A caption as the second row shows it: trimmed, then without the ideographic
// spaces that keep otherwise equal captions apart, at either end. It may still
// start with the icon mark.
QString DisplayCaption(QStringView caption);

// The text drawn for a display caption, and whether it asks for the icon.
struct TShownCaption {
    QString text;
    bool withIcon = false;
};
TShownCaption ShownCaption(const QString& displayCaption);

}  // namespace L2MainMenu
