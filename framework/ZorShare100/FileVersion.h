#pragma once

#include "ZorShare100_export.h"

#include <QString>

#include <cstdint>

// Version numbers of programs and libraries. A file X carries its version in
// the text file "X.version" beside it, holding "major.minor.release.build".
namespace ZorShare100 {

struct TFileVersionNumber {
    std::uint16_t Major = 0;
    std::uint16_t Minor = 0;
    std::uint16_t Release = 0;
    std::uint16_t Build = 0;

    bool operator==(const TFileVersionNumber&) const = default;
};

// All 0 when the file, its version file or a readable version in it is missing.
ZORSHARE100_EXPORT TFileVersionNumber GetFileVersionNumber(const QString& fileName);
// GetFileVersionNumber as "major.minor.release.build".
ZORSHARE100_EXPORT QString GetFileVersionStr(const QString& fileName);

// The record a library's "DllGetVersion" routine fills in.
#pragma pack(push, 1)
struct TDLLVERSIONINFO2 {
    std::uint32_t cbSize;
    std::uint32_t dwMajorVersion;
    std::uint32_t dwMinorVersion;
    std::uint32_t dwBuildNumber;
    std::uint32_t dwPlatformID;
    std::uint32_t dwFlags;
    std::uint64_t ullVersion;
};
#pragma pack(pop)
static_assert(sizeof(TDLLVERSIONINFO2) == 32);

// Loads the library and calls its exported
//   extern "C" std::int32_t DllGetVersion(TDLLVERSIONINFO2* info)
// with info cleared and info.cbSize 32; true when that answers success (a
// result of 0 or above). False when the library or the routine is missing.
ZORSHARE100_EXPORT bool DllGetVersion(const QString& dllName, TDLLVERSIONINFO2& info);

}  // namespace ZorShare100
