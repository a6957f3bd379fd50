#pragma once

#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace palettehub {

// A picture of the key list: its key (a skin file: its file name), its size
// and how MakeThemePictures draws it.
struct ThemePicture {
    QString name;
    QSize size;  // invalid for a picture the sets ship already
    QString look;
    QStringList arguments;

    bool shippedAlready() const { return look.isEmpty(); }
};

// The theme keys that the shell plug-ins and the information pages read, as
// themes/PageThemeKeys.txt lists them.
struct ThemeKeyList {
    QStringList colors;
    QStringList fonts;
    std::vector<ThemePicture> pictures;   // by key, in every colour set
    std::vector<ThemePicture> skinFiles;  // the login window's skin folder, one for every theme
};

// The list of a file; none, with the file's line that cannot be read in *error.
std::optional<ThemeKeyList> readThemeKeyList(const QString& path, QString* error);

}  // namespace palettehub
