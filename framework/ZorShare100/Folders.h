#pragma once

#include "ZorShare100_export.h"

#include <QString>

#include <optional>

// The suite's folders and the path arithmetic its packages share. Folder
// results end with '/', so a file name may be appended directly. Names given
// in the Windows style (backslashes, any letter case) are accepted.
namespace ZorShare100 {

// Shell folder ids understood by GetSpecialFolderLocation (their Windows values).
inline constexpr int CSIDL_DESKTOP = 0x0000;
inline constexpr int CSIDL_PERSONAL = 0x0005;
inline constexpr int CSIDL_MYMUSIC = 0x000d;
inline constexpr int CSIDL_MYVIDEO = 0x000e;
inline constexpr int CSIDL_DESKTOPDIRECTORY = 0x0010;
inline constexpr int CSIDL_FONTS = 0x0014;
inline constexpr int CSIDL_APPDATA = 0x001a;
inline constexpr int CSIDL_LOCAL_APPDATA = 0x001c;
inline constexpr int CSIDL_INTERNET_CACHE = 0x0020;
inline constexpr int CSIDL_COMMON_APPDATA = 0x0023;
inline constexpr int CSIDL_MYPICTURES = 0x0027;
inline constexpr int CSIDL_PROFILE = 0x0028;

// The folder of the running program.
ZORSHARE100_EXPORT QString AppPath();
// The common application-data folder's "ZorSoft/" (not created here).
ZORSHARE100_EXPORT QString SysDataPath();
// A file the suite keeps beside the program: the copy in SysDataPath when
// there is one, else the one in AppPath; nothing when neither exists. The
// name is found in any letter case.
ZORSHARE100_EXPORT std::optional<QString> FindProgramFile(const QString& fileName);
// Where such a file is written: in SysDataPath, since an installed program
// folder is read-only. The folder is not created here.
ZORSHARE100_EXPORT QString ProgramFileSavePath(const QString& fileName);
// SysDataPath + "Config/" and + "Log/", created when missing.
ZORSHARE100_EXPORT QString ConfigPath();
ZORSHARE100_EXPORT QString LogPath();

// The user's or machine's folder of that kind (XDG locations; the common
// application data is the suite's data root), without trailing '/'. Empty for
// ids not listed above.
ZORSHARE100_EXPORT QString GetSpecialFolderLocation(int csidl);
// Stand-ins of the Windows folders, without trailing '/': the system's library
// folder "/usr/lib" and its configuration folder "/etc".
ZORSHARE100_EXPORT QString GetSystemDir();
ZORSHARE100_EXPORT QString GetWindowsDir();
ZORSHARE100_EXPORT QString GetWindowsTempPath();
// "ProgramFilesDir" of the local machine's "Software\Microsoft\Windows\CurrentVersion"
// in the registry stand-in; empty when absent.
ZORSHARE100_EXPORT QString GetProgramFilesDir();
// The temporary folder + a random number below 2147483647 + ext, naming no
// existing file. The file is not created.
ZORSHARE100_EXPORT QString GetTempFileName(const QString& ext);

// path trimmed, with '/' appended unless empty or already ending with '/' or '\'.
ZORSHARE100_EXPORT QString MakePath(const QString& path);
// url trimmed, with '/' appended unless empty or already ending with '/'.
ZORSHARE100_EXPORT QString MakeURLPath(const QString& url);
// Creates the folder with its parents when missing; false when it still is.
ZORSHARE100_EXPORT bool CheckCreatePath(const QString& folder);

// Empty for an empty path; a path with a drive (absolute, or starting with a
// Windows drive letter) as it is, otherwise relative to the program folder;
// either way cleaned of "." and "..".
ZORSHARE100_EXPORT QString AbsoluteExePath(const QString& path);
// path unchanged unless baseFile has a drive; then path cleaned when it has a
// drive itself, else taken relative to baseFile's folder.
ZORSHARE100_EXPORT QString GetAbsolutePath(const QString& baseFile, const QString& path);
// The program's folder and file name without extension.
ZORSHARE100_EXPORT QString ExtractFileNameEx();

}  // namespace ZorShare100
