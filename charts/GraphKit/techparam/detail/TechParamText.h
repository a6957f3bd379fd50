#pragma once

#include <QString>

// The lengths the parameter records hold their texts in.
namespace GraphKit::detail {

inline constexpr qsizetype TitleLength = 10;
inline constexpr qsizetype ShowAttrLength = 6;

inline QString ClippedTitle(const QString& title) { return title.left(TitleLength); }
inline QString ClippedShowAttr(const QString& showAttr) { return showAttr.left(ShowAttrLength); }

// Every EXPMA entry is shown under the one full name of the exponential average.
inline QString DisplayFullName(const QString& fullName)
{
    return fullName.startsWith(QStringLiteral("EXPMA")) ? QStringLiteral("EXPMA平均移动线") : fullName;
}

}  // namespace GraphKit::detail
