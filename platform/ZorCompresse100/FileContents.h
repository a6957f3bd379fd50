#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <optional>

// Whole-file reads of the library's file routines (internal); they write
// through classlib::saveFileSafely.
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

}  // namespace ZorCompresse100::detail
