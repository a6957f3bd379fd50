#include "host/LocalAddresses.h"

#include "classlib/RegularFile.h"
#include "classlib/SafeFile.h"

#include <QFileInfo>
#include <QList>
#include <QUrl>

#include <optional>

// The file is read as bytes, UTF-8 or GBK alike: the bytes looked at ("=",
// ";", "[", "]" and the ASCII names) are never part of a GBK character where
// they are looked for, and an address is ASCII.
namespace host {
namespace {

// The settings file holds a few KiB; a larger one is no settings file.
constexpr qint64 MostSettingsBytes = 1024 * 1024;

constexpr QByteArrayView RecordSection = "LocalServer";
constexpr QByteArrayView RecordKey = "HttpBase";
constexpr QByteArrayView Utf8Bom = "\xEF\xBB\xBF";

// The line without the byte-order mark the first line may start with.
qsizetype contentStart(QByteArrayView line)
{
    return line.startsWith(Utf8Bom) ? Utf8Bom.size() : 0;
}

bool sameName(QByteArrayView name, QByteArrayView wanted)
{
    return name.compare(wanted, Qt::CaseInsensitive) == 0;
}

// The name of a "[section]" line.
std::optional<QByteArrayView> sectionOf(QByteArrayView line)
{
    const QByteArrayView content = line.sliced(contentStart(line)).trimmed();
    if (content.size() < 2 || !content.startsWith('[') || !content.endsWith(']'))
        return std::nullopt;
    return content.sliced(1, content.size() - 2).trimmed();
}

// The key of a "key=value" line; none for a comment or a line without one.
std::optional<QByteArrayView> keyOf(QByteArrayView line)
{
    const qsizetype start = contentStart(line);
    const QByteArrayView content = line.sliced(start).trimmed();
    const qsizetype equals = line.indexOf('=', start);
    if (content.startsWith(';') || content.startsWith('[') || equals < 0)
        return std::nullopt;
    const QByteArrayView key = line.sliced(start, equals - start).trimmed();
    return key.isEmpty() ? std::nullopt : std::optional(key);
}

// Where the value of a "key=value" line starts, past the blanks after "=".
std::optional<qsizetype> valueStart(QByteArrayView line)
{
    if (!keyOf(line))
        return std::nullopt;
    qsizetype at = line.indexOf('=', contentStart(line)) + 1;
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t'))
        ++at;
    return at;
}

// The first "HttpBase" of a "LocalServer" section.
std::optional<QByteArray> recordedBase(const QList<QByteArray>& lines)
{
    bool inRecordSection = false;
    for (const QByteArray& line : lines) {
        if (const std::optional<QByteArrayView> section = sectionOf(line)) {
            inRecordSection = sameName(*section, RecordSection);
            continue;
        }
        const std::optional<QByteArrayView> key = keyOf(line);
        if (inRecordSection && key && sameName(*key, RecordKey))
            return QByteArrayView(line).sliced(*valueStart(line)).trimmed().toByteArray();
    }
    return std::nullopt;
}

// "http://host[:port]/" in its one spelling, so that an address starts with
// it exactly when it lies below it.
bool isPlainBase(const QByteArray& base)
{
    const QUrl url(QString::fromLatin1(base), QUrl::StrictMode);
    return url.isValid() && url.scheme() == u"http" && !url.host().isEmpty() && url.userInfo().isEmpty()
           && url.path() == u"/" && !url.hasQuery() && !url.hasFragment() && url.toEncoded() == base;
}

}  // namespace

QByteArray movedLocalAddresses(const QByteArray& text, const QByteArray& base)
{
    QList<QByteArray> lines = text.split('\n');
    const std::optional<QByteArray> recorded = recordedBase(lines);
    if (!recorded || *recorded == base || !isPlainBase(*recorded) || !isPlainBase(base))
        return text;
    for (QByteArray& line : lines) {
        const std::optional<qsizetype> value = valueStart(line);
        if (value && QByteArrayView(line).sliced(*value).startsWith(*recorded))
            line.replace(*value, recorded->size(), base);
    }
    return lines.join('\n');
}

bool moveLocalAddresses(const QString& path, const QString& base, QString* error)
{
    const auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    const QByteArray newBase = base.toLatin1();
    if (!isPlainBase(newBase))
        return fail(QStringLiteral("%1 is no base address").arg(base));
    if (!QFileInfo::exists(path))
        return true;
    const std::optional<QByteArray> text = classlib::readRegularFile(path, MostSettingsBytes);
    if (!text)
        return fail(QStringLiteral("cannot read it, or it is no file of at most %1 bytes").arg(MostSettingsBytes));
    const QByteArray moved = movedLocalAddresses(*text, newBase);
    return moved == *text || classlib::saveFileSafely(path, moved, error);
}

}  // namespace host
