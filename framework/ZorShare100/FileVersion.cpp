/*
 * Finds version numbers in two ways. For a program file it reads a text file of the same name with
 * ".version" appended and parses its four parts, returning a default number when anything is
 * missing or malformed. For a library it loads the module, calls its exported DllGetVersion
 * routine and unloads it again.
 */
#include "ZorShare100/FileVersion.h"

#include "classlib/Paths.h"
#include "classlib/RegularFile.h"

#include <QFile>
#include <QFileInfo>

#include <dlfcn.h>

#include <array>
#include <memory>
#include <optional>

namespace ZorShare100 {
namespace {

// A version file holds one "a.b.c.d" line.
constexpr qint64 MostVersionBytes = 4096;

std::optional<std::uint16_t> versionPart(QStringView text)
{
    bool ok = false;
    // The conversion fails for empty text and for values above 65535, so one bad part makes
    // parseVersion reject the whole version.
    const ushort value = text.toUShort(&ok);
    return ok ? std::optional<std::uint16_t>(value) : std::nullopt;
}

std::optional<TFileVersionNumber> parseVersion(QStringView text)
{
    const QList<QStringView> parts = text.trimmed().split(u'.');
    // split keeps empty parts, so "1..2.3" passes this count and is refused at its empty second
    // part, while "1.2.3" stops here.
    if (parts.size() != 4)
        return std::nullopt;
    std::array<std::uint16_t, 4> numbers{};
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const std::optional<std::uint16_t> number = versionPart(parts[i]);
        if (!number)
            return std::nullopt;
        numbers[i] = *number;
    }
    return TFileVersionNumber{numbers[0], numbers[1], numbers[2], numbers[3]};
}

// Lets unique_ptr unload the library on every way out of DllGetVersion, and only after the routine
// has returned.
struct LibraryCloser {
    void operator()(void* library) const { dlclose(library); }
};

using DllGetVersionRoutine = std::int32_t (*)(TDLLVERSIONINFO2*);

}  // namespace

TFileVersionNumber GetFileVersionNumber(const QString& fileName)
{
    const QString program = classlib::localPath(fileName);
    if (!QFileInfo(program).isFile())
        return {};
    const std::optional<QByteArray> version =
        classlib::readRegularFile(classlib::localPath(program + QStringLiteral(".version")), MostVersionBytes);
    if (!version)
        return {};
    return parseVersion(QString::fromUtf8(*version)).value_or(TFileVersionNumber{});
}

QString GetFileVersionStr(const QString& fileName)
{
    const TFileVersionNumber version = GetFileVersionNumber(fileName);
    return QStringLiteral("%1.%2.%3.%4").arg(version.Major).arg(version.Minor).arg(version.Release).arg(version.Build);
}

bool DllGetVersion(const QString& dllName, TDLLVERSIONINFO2& info)
{
    const std::unique_ptr<void, LibraryCloser> library(
        dlopen(QFile::encodeName(classlib::localPath(dllName)).constData(), RTLD_NOW | RTLD_LOCAL));
    if (!library)
        return false;
    const auto routine = reinterpret_cast<DllGetVersionRoutine>(dlsym(library.get(), "DllGetVersion"));
    if (!routine)
        return false;
    // Up to here a failure leaves the caller's info untouched. From now on old contents are
    // cleared, and cbSize is set before the call to tell the routine which structure it gets.
    info = TDLLVERSIONINFO2{};
    info.cbSize = sizeof(TDLLVERSIONINFO2);
    // The result follows the HRESULT convention, where negative values mean failure.
    return routine(&info) >= 0;
}

}  // namespace ZorShare100
