/*
 * Reads the status bar's settings from text files in the configuration folder. ReadWebInfo takes
 * single values through IniFile but gets the index lines from IniSectionLines, which works on the
 * raw bytes so that lines with equal keys survive. TvInfoText builds one line of text from the
 * entries of another file.
 */
#include "StatusBarL2/statebar/StateBarFiles.h"

#include "ZorPlugInterface/contract/ServiceGlobals.h"
#include "classlib/Gbk.h"
#include "classlib/IniFile.h"
#include "classlib/Paths.h"
#include "classlib/RegularFile.h"
#include "classlib/StringList.h"

#include <QStringDecoder>

#include <optional>

namespace StatusBarL2 {
namespace {

// Far more than any settings file of the status bar holds.
constexpr qint64 MostSettingsBytes = 1024 * 1024;

QString DecodedText(const QByteArray& bytes)
{
    // Stateless makes a sequence cut off at the end count as an error instead of being held back
    // for more input.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The decoder converts only when its result becomes a QString, so hasError means something
    // only after this assignment.
    QString text = utf8(bytes);
    if (utf8.hasError())
        return classlib::fromGbk(bytes);
    // Left in place, the byte order mark would keep a "[" on the first line from being recognised
    // as a header.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

bool IsSectionHeader(QStringView line)
{
    return line.startsWith(u'[') && line.endsWith(u']');
}

QString ConfigFile(const QString& configFolder, const QString& name)
{
    return classlib::localPath(configFolder + name);
}

}  // namespace

QString SystemConfigFolder()
{
    const auto paths = ZorPlugInterface::SysWorkDataPath.get();
    return paths ? paths->GetSysWorkConfigPath() : QString();
}

QStringList IniSectionLines(const QByteArray& file, const QString& section)
{
    QStringList lines;
    bool inSection = false;
    for (const QString& raw : DecodedText(file).split(u'\n')) {
        // Trimming also removes the "\r" that splitting at "\n" leaves in files with Windows line
        // ends.
        const QString line = raw.trimmed();
        if (IsSectionHeader(line)) {
            // A header of another section switches collecting off again; a section that occurs
            // twice gives the lines of both.
            inSection = line.sliced(1, line.size() - 2).trimmed().compare(section, Qt::CaseInsensitive) == 0;
            continue;
        }
        if (inSection && !line.isEmpty() && !line.startsWith(u';'))
            lines << line;
    }
    return lines;
}

TWebInfo ReadWebInfo(const QString& configFolder)
{
    const QString path = ConfigFile(configFolder, WebInfoFileName);
    const classlib::IniFile ini(path);
    TWebInfo info;
    // When no bytes are returned, StateCFG stays empty and the values below are still read.
    if (const std::optional<QByteArray> bytes = classlib::readRegularFile(path, MostSettingsBytes))
        info.StateCFG = IniSectionLines(*bytes, QStringLiteral("StateCFG"));
    // The struct's own values serve as defaults, so a missing entry leaves 12 seconds and "1".
    info.Speed = ini.readInteger(QStringLiteral("StateScrollSpeed"), QStringLiteral("Speed"), info.Speed);
    info.MessCenter = ini.readString(QStringLiteral("MessCenter"), QStringLiteral("MessCenter"), info.MessCenter);
    info.KefuAddress = ini.readString(QStringLiteral("电子客服"), QStringLiteral("WebAddr"), QString());
    return info;
}

QString TvInfoText(const QString& configFolder)
{
    const classlib::IniFile ini(ConfigFile(configFolder, QStringLiteral("tvinfo.txt")));
    QStringList lines = ini.sectionValues(QStringLiteral("直播"));
    if (!lines.isEmpty() && lines.first().startsWith(QStringLiteral("Address")))
        lines.removeFirst();
    QString text;
    for (const QString& line : lines) {
        // Everything after the first "=" is the value, further "=" included: "A=x=1,y" adds "
        // A:x=1".
        const QString value = line.section(u'=', 1);
        if (value.contains(u','))
            text += u' ' + classlib::nameOf(line) + u':' + value.section(u',', 0, 0);
    }
    return text;
}

}  // namespace StatusBarL2
