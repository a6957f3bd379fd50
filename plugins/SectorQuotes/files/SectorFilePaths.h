#pragma once

#include <QString>

#include <optional>

namespace SectorQuotes {

// Where the downloaded files of the quote tables lie on this machine: the
// folder "QMX\SectorQuotes\" of the work data folder, and the main-trace file
// under "KTLV\MyStock\MainTrace\". Names from outside (a role's event) are
// only ever matched against the folder, never joined to it.
class TSectorFilePaths {
public:
    // rootPath is the work data folder, with or without its trailing separator.
    explicit TSectorFilePaths(const QString& rootPath);

    // The local folder, ending with '/'.
    const QString& LocalFolder() const { return localFolder_; }
    // A file of the local folder by its plain name ("QQZS.Dat"); empty for a
    // name that would leave the folder.
    QString LocalFile(const QString& name) const;
    // The name of a file directly inside the local folder; none for a path
    // anywhere else (another folder, a subfolder, one leaving through "..").
    std::optional<QString> NameInLocalFolder(const QString& localFile) const;
    QString MainTraceFile() const { return mainTraceFile_; }

private:
    QString localFolder_;
    QString mainTraceFile_;
};

}  // namespace SectorQuotes
