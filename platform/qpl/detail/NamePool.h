#pragma once

#include "qpl_export.h"

#include <QString>
#include <QStringView>

#include <cstddef>
#include <cstdint>
#include <optional>

// The process's numbered field names. Numbers are handed out once and never
// taken back; the texts never move, so that any thread reads a name whose
// number it holds without a lock.
namespace qpl::name_pool {

inline constexpr std::uint32_t Capacity = 1u << 16;
// Names a peer sent take at most this many numbers, so that the program's own
// names always find room.
inline constexpr std::uint32_t PeerCapacity = Capacity / 2;

struct Name {
    QString text;
    std::size_t hash;     // hashOf(text)
    bool shortAscii;      // at most LongestShortName characters, all ASCII (pooled names only)
};

inline constexpr qsizetype LongestShortName = 64;

QPL_EXPORT std::size_t hashOf(QStringView text);
// The name's number, given one when new while fewer than limit are numbered;
// nothing when the pool has no room for it.
QPL_EXPORT std::optional<std::uint32_t> intern(QStringView text, std::uint32_t limit = Capacity);
// The number a name already has.
QPL_EXPORT std::optional<std::uint32_t> find(QStringView text);
QPL_EXPORT const Name& name(std::uint32_t number);

}  // namespace qpl::name_pool
