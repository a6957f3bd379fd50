#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QSaveFile>
#include <QString>

#include <optional>

// Whole-file reads and writes of the library's file routines (internal).
namespace ZorCompresse100::detail {

// The whole contents of a file; nullopt when it cannot be read.
inline std::optional<QByteArray> readWholeFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray contents = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return contents;
}

// Writes a temporary file and renames it over path, so that a failed write
// keeps the previous file.
inline bool replaceFileContents(const QString& path, QByteArrayView contents)
{
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(contents.data(), contents.size()) == contents.size()
           && file.commit();
}

}  // namespace ZorCompresse100::detail
