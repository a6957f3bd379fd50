#pragma once

#include "classlib_export.h"

#include <QString>

#include <optional>

#include <sys/types.h>

class QFile;

// Where the terminal's files live, and how the Windows-style paths of its
// design and of outside input become paths on this machine.
namespace classlib {

// $ZOR_DATA_ROOT when set, else $XDG_DATA_HOME, else ~/.local/share.
CLASSLIB_EXPORT QString dataRoot();

// The common application-data folder: dataRoot()/ZorSoft.
CLASSLIB_EXPORT QString zorSoftFolder();

// A Windows-style path as a local one: backslashes become '/', and each
// component names the existing entry of its folder whatever its letter case.
// Components that do not exist keep the spelling given.
CLASSLIB_EXPORT QString localPath(QStringView windowsPath);

// The name of the file a Windows-style or local path ends with: what
// follows its last '\' or '/'.
CLASSLIB_EXPORT QString fileNameOf(QStringView path);

// One component of a path taken from downloaded data (a news item's ID, a
// folder name from a list): letters of any script, digits, '_', '-' and '.'
// only, never empty and never containing "..", and not "." itself.
CLASSLIB_EXPORT bool isPlainPathComponent(QStringView component);

// A relative path from outside input, joined to folder and cleaned, then
// resolved like localPath. Empty when the path is absolute, starts with a
// drive letter, has a ".." component or does not name something inside folder
// once links are followed: the result's real path (that of its deepest
// existing ancestor, for a file still to be written) must lie inside folder's
// real path. A link that stays inside folder is followed; a dangling link is
// refused, since nobody can tell where writing through it would land.
CLASSLIB_EXPORT std::optional<QString> safeJoin(QStringView folder, QStringView relative);

// As safeJoin, and empty too when any existing component of the result below
// folder is a symbolic link (a dangling one included), so that what is written
// to the result cannot land outside folder. Folder itself may be a link.
CLASSLIB_EXPORT std::optional<QString> safeJoinWithoutLinks(QStringView folder, QStringView relative);

// A regular file inside a folder, found as safeJoin finds it, that can be
// opened only as the very file that was checked: no link or renamed folder
// put on its path after the check, and no file put in its place, is opened
// instead.
class CLASSLIB_EXPORT CheckedFile {
public:
    // The file relative names inside folder; nothing when safeJoin refuses
    // the path or it names no regular file.
    static std::optional<CheckedFile> inside(QStringView folder, QStringView relative);

    // Its path with every link resolved.
    const QString& path() const { return path_; }
    // Opens the file for reading into file; false when it cannot be opened
    // or what the system opened at its path now is not the file checked.
    bool open(QFile& file) const;

private:
    CheckedFile(QString path, dev_t device, ino_t inode);

    QString path_;
    dev_t device_;
    ino_t inode_;
};

}  // namespace classlib
