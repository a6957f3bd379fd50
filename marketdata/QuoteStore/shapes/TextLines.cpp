/*
 * Reads and writes small text files as lists of lines. ReadTextLines decodes the bytes of
 * ReadSmallFile as UTF-8, or as GBK for the whole file if that fails, while WriteTextLines writes
 * UTF-8, so rewriting a GBK file changes its encoding.
 */
#include "QuoteStore/shapes/detail/TextLines.h"

#include "classlib/Gbk.h"
#include "classlib/RegularFile.h"
#include "classlib/SafeFile.h"

#include <QFile>
#include <QStringDecoder>

namespace QuoteStore {

std::optional<QByteArray> ReadSmallFile(const QString& path)
{
    QFile file(path);
    if (!classlib::openRegularFile(file) || file.size() > LargestTextFile)
        return std::nullopt;
    // One byte above the limit is asked for, so a file that grew after the size check is still
    // refused.
    QByteArray bytes = file.read(LargestTextFile + 1);
    if (file.error() != QFileDevice::NoError || bytes.size() > LargestTextFile)
        return std::nullopt;
    return bytes;
}

QStringList SplitTextLines(const QString& text)
{
    QStringList lines = QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(u'\n');
    // The final line break leaves an empty last element: "a\r\nb\r\n" gives two lines, not three.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

std::optional<QStringList> ReadTextLines(const QString& path)
{
    const std::optional<QByteArray> bytes = ReadSmallFile(path);
    if (!bytes)
        return std::nullopt;
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(*bytes);
    if (utf8.hasError())
        text = classlib::fromGbk(*bytes);
    return SplitTextLines(text);
}

bool WriteTextLines(const QString& path, const QStringList& lines)
{
    QString text;
    for (const QString& line : lines)
        text += line + QStringLiteral("\r\n");
    return classlib::saveFileSafely(path, text.toUtf8());
}

}  // namespace QuoteStore
