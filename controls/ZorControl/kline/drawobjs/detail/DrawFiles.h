#pragma once

#include "ZorControl_export.h"

#include <QByteArray>
#include <QString>

#include <cstring>
#include <optional>
#include <vector>

// The drawing files: one per security and tool under the drawing folder, the
// records back to back with no header.
namespace ZorControl::DrawFiles {

// Larger files are refused: far more drawings than anyone makes.
inline constexpr qsizetype MaxFileBytes = 4 * 1024 * 1024;

// root/folder/<code>.dat, with root given Windows-style; nothing when the
// code is not positive or the path would leave the root.
ZORCONTROL_EXPORT std::optional<QString> FilePath(const QString& root, const QString& folder, int codeNum);

// A whole file's bytes: empty when there is no file; nothing when it cannot
// be read whole, is no plain file, is too large, or its size is no multiple of recordSize.
ZORCONTROL_EXPORT std::optional<QByteArray> ReadRecords(const QString& path, qsizetype recordSize);

// Creates the file's folders, then writes bytes as its whole contents
// through the safe-write path. Empty bytes rewrite an existing file to length 0 and
// create none.
ZORCONTROL_EXPORT bool WriteRecords(const QString& path, const QByteArray& bytes);

template <typename Rec>
std::vector<Rec> Decode(const QByteArray& bytes)
{
    std::vector<Rec> records(std::size_t(bytes.size()) / sizeof(Rec));
    if (!records.empty())
        std::memcpy(records.data(), bytes.constData(), records.size() * sizeof(Rec));
    return records;
}

template <typename Rec>
QByteArray Encode(const std::vector<Rec>& records)
{
    return QByteArray(reinterpret_cast<const char*>(records.data()), qsizetype(records.size() * sizeof(Rec)));
}

}  // namespace ZorControl::DrawFiles
