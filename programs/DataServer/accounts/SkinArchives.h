#pragma once

#include "dataserver_export.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace dataserver {

class ContentFiles;

// The three installable skins and their archives, served under "Skin\": each
// archive holds the skin's folder below the program folder ("Skin/Gsjd/")
// with its "SkinVersion" (the version, a line) and a note. "Skin\skinInfo.txt"
// gives, in section "皮肤设置", each skin's name with its archive's address,
// the name followed by "_sha256" with the archive's SHA-256 (64 lower-case
// hexadecimal digits), and "皮肤版本" with the version. The terminal
// ships the same "skinInfo.txt" in its configuration folder. The archives are
// made the same way every time: entries stored in a fixed order with one fixed
// time, so their hashes never change unless their content does.
struct SkinArchive {
    QString name;      // "股市经典"
    QString folder;    // "Gsjd", below "Skin" of the program folder
    QByteArray bytes;  // the zip archive
    QString fileName() const { return folder + QStringLiteral(".zip"); }
};

// By theme index: 0 股市经典, 1 夏日激情, 2 金秋清凉.
DATASERVER_EXPORT const std::vector<SkinArchive>& skinArchives();
// The version every archive's "SkinVersion" holds.
DATASERVER_EXPORT QString skinVersion();
DATASERVER_EXPORT QByteArray skinInfoFile();
DATASERVER_EXPORT void addSkinFiles(ContentFiles& files);

}  // namespace dataserver
