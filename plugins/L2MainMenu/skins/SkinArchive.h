#pragma once

#include <QString>

// A downloaded skin is a zip archive holding the skin's folder as it lies
// below the program folder ("Skin/Gsjd/SkinVersion" ...). It is installed
// only when its SHA-256 is the one "skinInfo.txt" gives and every entry is a
// plain file or folder inside that skin folder, within the bounds below.
namespace L2MainMenu {

struct TInstallableSkin;

// Whether text is a SHA-256 as "skinInfo.txt" gives it: 64 hexadecimal digits.
bool IsSha256Text(const QString& text);

// Checks the archive and unpacks it into the skin's folder under the data
// root, which it then replaces whole. False, with the reason, when the
// archive was refused or could not be installed; the installed skin is then
// as it was. Hashing and unpacking take a while: call it away from the
// interface's thread.
bool UnpackSkinArchive(const QString& archiveFile, const QString& sha256, const TInstallableSkin& skin,
                       QString* refusal);

}  // namespace L2MainMenu
