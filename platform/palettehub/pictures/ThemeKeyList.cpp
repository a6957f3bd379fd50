/*
 * Reads the key list, a text file with one row per line, into lists of colours, fonts, pictures
 * and skin files. Each line is trimmed, split at its blanks and handed to addRow, which files it
 * by its first word and has picture rows read by pictureOf. One row that cannot be read ends the
 * whole reading, so a caller gets a complete list or an error.
 */
#include "palettehub/pictures/ThemeKeyList.h"

#include "classlib/Paths.h"
#include "classlib/RegularFile.h"

#include <QFile>
#include <QRegularExpression>

namespace palettehub {
namespace {

// Larger than any picture the pages show whole.
constexpr int LargestSide = 1024;

std::optional<QSize> sizeOf(const QString& text)
{
    static const QRegularExpression form(QStringLiteral("^([0-9]{1,4})x([0-9]{1,4})$"));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const QSize size(match.captured(1).toInt(), match.captured(2).toInt());
    // Four digits pass the form above, so the limit is checked here: "1024x16" is taken, "1025x16"
    // and "0x16" are not.
    if (size.isEmpty() || size.width() > LargestSide || size.height() > LargestSide)
        return std::nullopt;
    return size;
}

// The picture of a row's fields (kind, name, size, look, arguments); "*" in
// place of size and look when the sets ship it already.
std::optional<ThemePicture> pictureOf(const QStringList& fields, bool mayBeShipped)
{
    if (fields.size() == 3 && fields[2] == u"*" && mayBeShipped)
        return ThemePicture{fields[1], {}, {}, {}};
    if (fields.size() < 4)
        return std::nullopt;
    const std::optional<QSize> size = sizeOf(fields[2]);
    if (!size)
        return std::nullopt;
    // The look's name and the number of arguments are not checked here; drawThemePicture does
    // that.
    return ThemePicture{fields[1], *size, fields[3], fields.mid(4)};
}

bool addRow(ThemeKeyList& list, const QStringList& fields)
{
    const QString& kind = fields.front();
    if (kind == u"Color" && fields.size() == 2) {
        list.colors << fields[1];
        return true;
    }
    if (kind == u"Font" && fields.size() == 2) {
        list.fonts << fields[1];
        return true;
    }
    if (kind == u"Image") {
        const std::optional<ThemePicture> picture = pictureOf(fields, true);
        if (picture)
            list.pictures.push_back(*picture);
        return picture.has_value();
    }
    // The length is tested before fields[1] is read. The name serves as a file name, so one that
    // is no plain path component falls through to the refusal at the end.
    if (kind == u"Skin" && fields.size() > 1 && classlib::isPlainPathComponent(fields[1])) {
        const std::optional<ThemePicture> picture = pictureOf(fields, false);
        if (picture)
            list.skinFiles.push_back(*picture);
        return picture.has_value();
    }
    return false;
}

}  // namespace

std::optional<ThemeKeyList> readThemeKeyList(const QString& path, QString* error)
{
    QFile file(path);
    if (!classlib::openRegularFile(file)) {
        *error = path + QStringLiteral(": ") + file.errorString();
        return std::nullopt;
    }
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    ThemeKeyList list;
    for (qsizetype index = 0; index < lines.size(); ++index) {
        const QString line = lines[index].trimmed();
        // A '#' makes a comment at the start of a line only; later in a row it begins a colour.
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        if (!addRow(list, line.split(blanks))) {
            *error = QStringLiteral("%1:%2: cannot read \"%3\"").arg(path).arg(index + 1).arg(line);
            return std::nullopt;
        }
    }
    return list;
}

}  // namespace palettehub
