/*
 * Works out where the suite reads and writes its files, and turns Windows-style paths into local
 * ones. The folder functions end their results with '/', so lookup and save functions build a full
 * path by plain concatenation. Such names then go through classlib::localPath, which gives them
 * the spelling used on disk. Paths from callers have their backslashes turned into slashes before
 * they are tested or split, because Qt's path functions expect '/'.
 */
#include "ZorShare100/Folders.h"

#include "ZorShare100/Registry.h"

#include "classlib/Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStandardPaths>

#include <algorithm>
#include <array>

namespace ZorShare100 {
namespace {

struct ShellFolder {
    int csidl;
    QStandardPaths::StandardLocation location;
};

// Searched by csidl for the first match. CSIDL_COMMON_APPDATA has no entry because
// GetSpecialFolderLocation answers it before the search.
constexpr std::array kShellFolders{
    ShellFolder{CSIDL_DESKTOP, QStandardPaths::DesktopLocation},
    ShellFolder{CSIDL_DESKTOPDIRECTORY, QStandardPaths::DesktopLocation},
    ShellFolder{CSIDL_PERSONAL, QStandardPaths::DocumentsLocation},
    ShellFolder{CSIDL_MYMUSIC, QStandardPaths::MusicLocation},
    ShellFolder{CSIDL_MYVIDEO, QStandardPaths::MoviesLocation},
    ShellFolder{CSIDL_MYPICTURES, QStandardPaths::PicturesLocation},
    ShellFolder{CSIDL_FONTS, QStandardPaths::FontsLocation},
    ShellFolder{CSIDL_APPDATA, QStandardPaths::GenericConfigLocation},
    ShellFolder{CSIDL_LOCAL_APPDATA, QStandardPaths::GenericDataLocation},
    ShellFolder{CSIDL_INTERNET_CACHE, QStandardPaths::GenericCacheLocation},
    ShellFolder{CSIDL_PROFILE, QStandardPaths::HomeLocation},
};

// bounded() excludes its limit, so the numbers run from 0 to 2147483646.
constexpr int kTempNameLimit = 2147483647;

bool endsWithDelimiter(QStringView path)
{
    return path.endsWith(u'/') || path.endsWith(u'\\');
}

bool startsWithDriveLetter(QStringView path)
{
    // The size test must come first, as it guards both index accesses. isLetter accepts letters of
    // any script, so the last test narrows it to ASCII.
    return path.size() >= 2 && path[1] == u':' && path[0].isLetter() && path[0].unicode() < 0x80;
}

QString withSlashes(QString path)
{
    return path.replace(u'\\', u'/');
}

bool hasDrive(const QString& path)
{
    // Converted first so that "\data\a.txt" counts as absolute, just like "/data/a.txt".
    const QString slashed = withSlashes(path);
    return QDir::isAbsolutePath(slashed) || startsWithDriveLetter(slashed);
}

// "." and ".." resolved, then spelled as on disk; a trailing '/' is kept,
// since it marks a folder.
QString expandFileName(const QString& path)
{
    const QString slashed = withSlashes(path);
    const QString cleaned = QDir::cleanPath(slashed);
    // cleanPath drops a trailing '/' except for the root, so the second test keeps "/" from
    // becoming "//".
    const bool keepSlash = slashed.endsWith(u'/') && !cleaned.endsWith(u'/');
    return classlib::localPath(keepSlash ? cleaned + u'/' : cleaned);
}

QString folderOf(const QString& fileName)
{
    const QString slashed = withSlashes(fileName);
    // For "/a/b.ini" the last '/' is at 2, so left(3) gives "/a/". Without any '/' the index is -1
    // and the result is empty.
    return slashed.left(slashed.lastIndexOf(u'/') + 1);
}

// The folder below the system data folder, created when missing.
QString createdDataFolder(const QString& name)
{
    const QString folder = classlib::localPath(SysDataPath() + name);
    // The outcome is not passed on: the path is returned whether or not the folder could be
    // created.
    CheckCreatePath(folder);
    return folder + u'/';
}

}  // namespace

QString AppPath()
{
    return QCoreApplication::applicationDirPath() + u'/';
}

QString SysDataPath()
{
    return classlib::zorSoftFolder() + u'/';
}

std::optional<QString> FindProgramFile(const QString& fileName)
{
    // The order matters: ProgramFileSavePath writes to SysDataPath, so a saved copy has to win
    // over the one beside the program.
    for (const QString& folder : {SysDataPath(), AppPath()}) {
        const QString path = classlib::localPath(folder + fileName);
        if (QFileInfo(path).isFile())
            return path;
    }
    return std::nullopt;
}

QString ProgramFileSavePath(const QString& fileName)
{
    return classlib::localPath(SysDataPath() + fileName);
}

QString ConfigPath()
{
    return createdDataFolder(QStringLiteral("Config"));
}

QString LogPath()
{
    return createdDataFolder(QStringLiteral("Log"));
}

QString GetSpecialFolderLocation(int csidl)
{
    if (csidl == CSIDL_COMMON_APPDATA)
        return QDir::cleanPath(classlib::dataRoot());
    const auto known = std::ranges::find(kShellFolders, csidl, &ShellFolder::csidl);
    return known == kShellFolders.end() ? QString() : QStandardPaths::writableLocation(known->location);
}

QString GetSystemDir()
{
    return QStringLiteral("/usr/lib");
}

QString GetWindowsDir()
{
    return QStringLiteral("/etc");
}

QString GetWindowsTempPath()
{
    return QDir::tempPath() + u'/';
}

QString GetProgramFilesDir()
{
    return RegReadStringDef(TRegistryRoot::LocalMachine, QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion"),
                            QStringLiteral("ProgramFilesDir"), QString());
}

QString GetTempFileName(const QString& ext)
{
    const QString folder = GetWindowsTempPath();
    QString name;
    do {
        name = folder + QString::number(QRandomGenerator::global()->bounded(kTempNameLimit)) + ext;
    } while (QFileInfo::exists(name));
    return name;
}

QString MakePath(const QString& path)
{
    const QString trimmed = path.trimmed();
    // A closing '\' counts too, so "C:\a\" does not turn into "C:\a\/".
    return trimmed.isEmpty() || endsWithDelimiter(trimmed) ? trimmed : trimmed + u'/';
}

QString MakeURLPath(const QString& url)
{
    const QString trimmed = url.trimmed();
    return trimmed.isEmpty() || trimmed.endsWith(u'/') ? trimmed : trimmed + u'/';
}

bool CheckCreatePath(const QString& folder)
{
    return QDir().mkpath(classlib::localPath(folder));
}

QString AbsoluteExePath(const QString& path)
{
    if (path.isEmpty())
        return {};
    // With the program in "/opt/x/", "..\Data\a.ini" is joined to "/opt/x/..\Data\a.ini" and
    // cleaned to "/opt/Data/a.ini", before its letter case is matched to the disk.
    return expandFileName(hasDrive(path) ? path : AppPath() + path);
}

QString GetAbsolutePath(const QString& baseFile, const QString& path)
{
    // Without an absolute base there is nothing to resolve against, so even the backslashes in
    // path stay.
    if (!hasDrive(baseFile))
        return path;
    // baseFile "/data/set/a.ini" and path "..\b.ini" lead to "/data/b.ini".
    return expandFileName(hasDrive(path) ? path : folderOf(baseFile) + path);
}

QString ExtractFileNameEx()
{
    const QFileInfo program(QCoreApplication::applicationFilePath());
    // completeBaseName cuts only the last extension: "a.b.exe" yields "a.b".
    return program.path() + u'/' + program.completeBaseName();
}

}  // namespace ZorShare100
