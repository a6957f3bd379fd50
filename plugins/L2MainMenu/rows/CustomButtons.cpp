#include "L2MainMenu/rows/CustomButtons.h"

#include "L2MainMenu/rows/CaptionText.h"

#include "classlib/Gbk.h"
#include "classlib/Paths.h"
#include "classlib/RegularFile.h"
#include "classlib/StringList.h"

#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

namespace L2MainMenu {

namespace {

// A few lines of buttons; a larger file is not read.
constexpr qint64 CustomButtonsMostBytes = 64 * 1024;

QStringList CustomButtonsLines(const QByteArray& bytes)
{
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
    QStringList lines = classlib::fromGbk(bytes).split(lineBreak);
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    return lines;
}

// The value of the line's caption, as the first line of that caption holds it.
QString CustomButtonsValue(const QStringList& lines, int index)
{
    return classlib::valueOf(lines, classlib::nameOf(lines[index]));
}

// The value of every caption as the first line of that caption, in any letter
// case, holds it: looked up once for the whole file, as a line's own lookup
// would read every line before it.
QHash<QString, QString> CustomButtonsFirstValues(const QStringList& lines)
{
    QHash<QString, QString> values;
    for (const QString& line : lines) {
        const qsizetype separator = line.indexOf(u'=');
        if (separator < 0)
            continue;
        const QString caption = line.first(separator).toCaseFolded();
        if (!values.contains(caption))
            values.insert(caption, line.sliced(separator + 1));
    }
    return values;
}

}  // namespace

std::optional<QStringList> ReadCustomButtons(const QString& configFolder,
                                             const std::function<bool(const QString&)>& addressExists)
{
    const QString path = configFolder + QString::fromUtf16(CustomButtonFileName);
    if (!QFileInfo::exists(path))
        return std::nullopt;
    const std::optional<QByteArray> bytes = classlib::readRegularFile(path, CustomButtonsMostBytes);
    if (!bytes)
        return QStringList{};
    QStringList lines = CustomButtonsLines(*bytes);
    const QHash<QString, QString> values = CustomButtonsFirstValues(lines);
    lines.removeIf([&](const QString& line) {
        const QString caption = classlib::nameOf(line).toCaseFolded();
        const QString address = TrimBlanks(values.value(caption).section(u',', 0, 0));
        return address.isEmpty() || !addressExists(address);
    });
    return lines;
}

std::optional<TCustomButtonTarget> CustomButtonTarget(const QStringList& lines, int index)
{
    if (index < 0 || index >= lines.size())
        return std::nullopt;
    const QString value = CustomButtonsValue(lines, index);
    const qsizetype comma = value.indexOf(u',');
    if (comma < 0)
        return std::nullopt;
    return TCustomButtonTarget{value.first(comma), value.sliced(comma + 1)};
}

std::optional<QString> CustomButtonPictureName(const QString& line)
{
    const qsizetype mark = IconCaptionMark.size();
    const qsizetype equals = line.indexOf(u'=');
    const QString name = equals > mark ? line.sliced(mark, equals - mark) : QString();
    if (name.isEmpty() || classlib::isPlainPathComponent(name))
        return name;
    return std::nullopt;
}

}  // namespace L2MainMenu
