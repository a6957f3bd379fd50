// Draws the pictures of the theme-key list at build time:
//   MakeThemePictures <key list> <theme folder> <skin folder> <colour-set source> ...
// Every picture key is drawn in the colours of each colour set, made from its
// source table, into the file that set names for the key under the theme
// folder; the skin files are drawn into the skin folder.
#include "palettehub/ColorTheme.h"
#include "palettehub/pictures/ColorSetSource.h"
#include "palettehub/pictures/PictureLooks.h"
#include "palettehub/pictures/ThemeKeyList.h"

#include "classlib/SafeFile.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

using palettehub::ThemeColorOf;
using palettehub::ThemeKeyList;
using palettehub::ThemePicture;

// The suffix is in lower case, because save() lowers the path's suffix before comparing. A quality
// of -1 leaves the choice to Qt.
struct Format {
    const char* suffix;
    const char* name;
    int quality;
};
constexpr Format Formats[] = {{"bmp", "BMP", -1}, {"png", "PNG", -1}, {"jpg", "JPEG", 92}};

// The suffix picks the format: "Back.JPG" is written as JPEG with quality 92. A suffix that is not
// in the list fails.
bool save(const QImage& image, const QString& path, QString* error)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    for (const Format& format : Formats) {
        if (suffix != QLatin1String(format.suffix))
            continue;
        // Encoded in memory first, so a picture that cannot be encoded leaves the file at path
        // untouched.
        QByteArray bytes;
        QBuffer buffer(&bytes);
        if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, format.name, format.quality)) {
            *error = path + QStringLiteral(": cannot encode the picture");
            return false;
        }
        if (!QDir().mkpath(QFileInfo(path).path())) {
            *error = path + QStringLiteral(": cannot make its folder");
            return false;
        }
        return classlib::saveFileSafely(path, bytes, error);
    }
    *error = path + QStringLiteral(": no picture format for this name");
    return false;
}

bool drawInto(const ThemePicture& picture, const QString& path, const ThemeColorOf& colorOf, QString* error)
{
    const std::optional<QImage> image = palettehub::drawThemePicture(picture, colorOf, error);
    return image && save(*image, path, error);
}

// A set's colours; a key the set lacks is reported through the theme log.
ThemeColorOf colorsOf(palettehub::TColorSet& set, const QStringList& missing)
{
    // A missing key shows in the growth of the message list: with 2 messages before GetColor and 3
    // after it, the key has no colour. This works only while the theme log appends to that list,
    // as drawEverySetsPictures arranges. The set and the list must outlive the returned function.
    return [&set, &missing](const QString& key) -> std::optional<QColor> {
        const qsizetype reported = missing.size();
        const palettehub::TColor colour = set.GetColor(key);
        if (missing.size() > reported)
            return std::nullopt;
        return palettehub::toQColor(colour);
    };
}

bool drawSetPictures(const ThemeKeyList& list, const QString& source, const QString& themeFolder,
                     const QStringList& missing, QString* error)
{
    // Declared before the colour set, so the folder outlives it; the folder and the set file in it
    // are removed on return.
    const QTemporaryDir work;
    // The source "Dark.txt" becomes "Dark.suc"; as that name does not end in ".suc4", the store
    // writes a plain data packet.
    const QString setFile = work.filePath(QFileInfo(source).completeBaseName() + QStringLiteral(".suc"));
    if (!work.isValid() || !palettehub::writeColorSetFromSource(source, setFile, error))
        return false;
    palettehub::TColorSet set(setFile, themeFolder + u'/');
    const ThemeColorOf colorOf = colorsOf(set, missing);
    for (const ThemePicture& picture : list.pictures) {
        if (picture.shippedAlready())
            continue;
        // The set itself names the target file, so a picture key it gives no path for stops the
        // run.
        const QString path = set.GetParamValue(QStringLiteral("Image"), picture.name);
        if (path.isEmpty()) {
            *error = source + QStringLiteral(" has no picture \"") + picture.name + u'"';
            return false;
        }
        if (!drawInto(picture, path, colorOf, error)) {
            *error = source + QStringLiteral(": ") + *error;
            return false;
        }
    }
    return true;
}

bool drawEverySetsPictures(const ThemeKeyList& list, const QStringList& sources, const QString& themeFolder,
                           QString* error)
{
    QStringList missing;
    // The handler refers to the local list, so it has to be taken out again before this function
    // returns. One list serves all the sources, because colorsOf looks only at its growth.
    palettehub::SetThemeLog([&missing](const QString& text) { missing << text; });
    const bool drawn = std::all_of(sources.begin(), sources.end(), [&](const QString& source) {
        return drawSetPictures(list, source, themeFolder, missing, error);
    });
    palettehub::SetThemeLog({});
    return drawn;
}

bool drawSkinFiles(const ThemeKeyList& list, const QString& skinFolder, QString* error)
{
    // Skin files are drawn without a colour set, so looking up a theme key finds no colour.
    const ThemeColorOf noSet = [](const QString&) { return std::optional<QColor>(); };
    for (const ThemePicture& file : list.skinFiles) {
        if (!drawInto(file, skinFolder + u'/' + file.name, noSet, error))
            return false;
    }
    return true;
}

}  // namespace

int main(int argc, char* argv[])
{
    const QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    // The program name counts as well, so 5 means the three fixed arguments and at least one
    // source. The sources start at index 4.
    if (arguments.size() < 5) {
        std::fprintf(stderr,
                     "usage: MakeThemePictures <key list> <theme folder> <skin folder> <colour-set source> ...\n");
        return 2;
    }
    QString error;
    const std::optional<ThemeKeyList> list = palettehub::readThemeKeyList(arguments[1], &error);
    // Each step runs only if the one before it succeeded, so error holds the reason of the step
    // that failed.
    if (!list || !drawEverySetsPictures(*list, arguments.mid(4), arguments[2], &error)
        || !drawSkinFiles(*list, arguments[3], &error)) {
        std::fprintf(stderr, "MakeThemePictures: %s\n", qPrintable(error));
        return 1;
    }
    return 0;
}
