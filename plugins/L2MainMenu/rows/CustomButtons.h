#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// The custom buttons of the third menu row: the lines of "CustomButton.cfg",
// each "caption=address name,parameter", where the caption may be "/*" and
// the name of a picture file of the current skin.
namespace L2MainMenu {

inline constexpr char16_t CustomButtonFileName[] = u"CustomButton.cfg";

// The lines of the file in the configuration folder whose address exists, in
// file order; none when there is no file. A line's address is that of the
// first line of its caption.
std::optional<QStringList> ReadCustomButtons(const QString& configFolder,
                                             const std::function<bool(const QString&)>& addressExists);

// The address a click on the button of line `index` enters, and its parameter.
struct TCustomButtonTarget {
    QString addressName;
    QString param;
};
std::optional<TCustomButtonTarget> CustomButtonTarget(const QStringList& lines, int index);

// The picture file a "/*" line names: empty when it names none, nothing when
// the name is not a plain file name (such a button draws nothing).
std::optional<QString> CustomButtonPictureName(const QString& line);

}  // namespace L2MainMenu
