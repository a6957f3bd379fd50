#include "L2MainMenu/rows/CustomButtons.h"

#include "L2MainMenu/rows/CaptionText.h"

#include "classlib/Gbk.h"
#include "classlib/Paths.h"
#include "classlib/RegularFile.h"
#include "classlib/StringList.h"

#include <QFileInfo>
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
    for (int i = int(lines.size()) - 1; i >= 0; --i) {
        const QString address = TrimBlanks(CustomButtonsValue(lines, i).section(u',', 0, 0));
        if (address.isEmpty() || !addressExists(address))
            lines.removeAt(i);
    }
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
